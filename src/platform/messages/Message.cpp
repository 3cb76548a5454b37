// Message sink: default stderr sink, installation, and the recording sink for tests.
#include "platform/messages/Message.h"

#include "platform/messages/MessageCapture.h"

#include <cstdio>

#include "platform/strings/StringTable.h"

namespace platform {
namespace {

// Sends a message either to a capture on the calling thread or to the one process-wide sink.
// ShowMessage tries the thread's innermost capture first, which takes OK-only messages; the rest
// go to the sink held in Current(), which SinkMutex guards. SetMessageSink swaps that sink and
// hands back the old one, which ScopedRecordingSink reinstalls when it is destroyed. Captures form
// a per-thread stack linked by outer_, so they must end innermost first.
class StderrSink : public MessageSink {
 public:
  // A console has no buttons or icons to show, so those go unread.
  MessageAnswer Show(const std::string& text, MessageButtons, MessageAnswer defaultAnswer, MessageIcon) override {
    std::fprintf(stderr, "halvanemold: %s\n", text.c_str());
    return defaultAnswer;
  }
};

// Neither is ever destroyed: objects destroyed at exit (caches that save themselves) may still
// show a message after every function-local static made before them is gone.
std::mutex& SinkMutex() {
  static auto* mutex = new std::mutex;
  return *mutex;
}
std::shared_ptr<MessageSink>& Current() {
  static auto* sink = new std::shared_ptr<MessageSink>(std::make_shared<StderrSink>());
  return *sink;
}

thread_local ScopedMessageCapture* t_capture = nullptr;

}  // namespace

ScopedMessageCapture::ScopedMessageCapture() : outer_(t_capture) { t_capture = this; }

ScopedMessageCapture* ScopedMessageCapture::Current() { return t_capture; }

ScopedMessageCapture::~ScopedMessageCapture() { End(); }

void ScopedMessageCapture::End() {
  // The destructor calls End again after an explicit End or ShowKept, so a repeated call has to do
  // nothing.
  if (!active_) return;
  active_ = false;
  if (t_capture == this) t_capture = outer_;
}

void ScopedMessageCapture::ShowKept() {
  // Must come before the loop: while this capture is in force, ShowMessage would hand its own
  // messages back to Keep. With an enclosing capture, they are kept there instead of shown.
  End();
  std::vector<Kept> kept;
  kept.swap(kept_);
  for (const Kept& k : kept) ShowMessage(k.text, MessageButtons::Ok, MessageAnswer::Ok, k.icon);
}

std::shared_ptr<MessageSink> SetMessageSink(std::shared_ptr<MessageSink> sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  std::shared_ptr<MessageSink> previous = Current();
  // Null is replaced here so that Current() holds a sink at all times and ShowMessage can call
  // through it unchecked.
  Current() = sink ? std::move(sink) : std::make_shared<StderrSink>();
  return previous;
}

bool MessageSinkInstalled() {
  std::lock_guard<std::mutex> lock(SinkMutex());
  return dynamic_cast<StderrSink*>(Current().get()) == nullptr;
}

MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons, MessageAnswer defaultAnswer,
                          MessageIcon icon) {
  if (t_capture != nullptr && buttons == MessageButtons::Ok) {
    t_capture->Keep(text, icon);
    return MessageAnswer::Ok;
  }
  std::shared_ptr<MessageSink> sink;
  {
    // The lock covers only the copy. The copy keeps the sink alive if another thread replaces it
    // during Show, and a Show that itself calls ShowMessage does not deadlock.
    std::lock_guard<std::mutex> lock(SinkMutex());
    sink = Current();
  }
  return sink->Show(text, buttons, defaultAnswer, icon);
}

MessageAnswer ShowMessage(int id, MessageButtons buttons, MessageAnswer defaultAnswer, MessageIcon icon) {
  return ShowMessage(LoadString(id), buttons, defaultAnswer, icon);
}

MessageAnswer RecordingMessageSink::Show(const std::string& text, MessageButtons buttons, MessageAnswer defaultAnswer,
                                         MessageIcon icon) {
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.push_back({text, buttons, icon});
  // With Yes queued and No as the default, the first call returns Yes and the next one No.
  if (answers_.empty()) return defaultAnswer;
  MessageAnswer a = answers_.front();
  answers_.erase(answers_.begin());
  return a;
}

void RecordingMessageSink::QueueAnswer(MessageAnswer a) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back(a);
}

std::vector<RecordingMessageSink::Entry> RecordingMessageSink::Messages() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return messages_;
}

void RecordingMessageSink::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Prepared answers stay queued; only the record is emptied.
  messages_.clear();
}

ScopedRecordingSink::ScopedRecordingSink()
    : sink_(std::make_shared<RecordingMessageSink>()), previous_(SetMessageSink(sink_)) {}

ScopedRecordingSink::~ScopedRecordingSink() { SetMessageSink(previous_); }

}  // namespace platform
