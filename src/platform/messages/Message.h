// The message sink: how headless code shows a message box. The GUI installs a dialog sink, tests a
// recording sink; the default prints to stderr and answers the default button.
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual MessageAnswer Show(const std::string& text, MessageButtons buttons, MessageAnswer defaultAnswer,
                             MessageIcon icon) = 0;
};

// Shows text through the installed sink (thread-safe).
MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                          MessageAnswer defaultAnswer = MessageAnswer::Ok, MessageIcon icon = MessageIcon::None);
// Shows the string-table text of id.
MessageAnswer ShowMessage(int id, MessageButtons buttons = MessageButtons::Ok,
                          MessageAnswer defaultAnswer = MessageAnswer::Ok, MessageIcon icon = MessageIcon::None);

// Installs a sink and returns the previous one; null restores the default stderr sink.
std::shared_ptr<MessageSink> SetMessageSink(std::shared_ptr<MessageSink> sink);
// True while a sink other than the default stderr sink is installed.
bool MessageSinkInstalled();

// Records every message and answers with a queue of prepared answers (then the default).
class RecordingMessageSink : public MessageSink {
 public:
  struct Entry {
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
  };
  MessageAnswer Show(const std::string& text, MessageButtons buttons, MessageAnswer defaultAnswer,
                     MessageIcon icon) override;
  void QueueAnswer(MessageAnswer a);
  std::vector<Entry> Messages() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> messages_;
  std::vector<MessageAnswer> answers_;
};

// Installs a recording sink for the life of the object (tests).
class ScopedRecordingSink {
 public:
  ScopedRecordingSink();
  ~ScopedRecordingSink();
  RecordingMessageSink& operator*() { return *sink_; }
  RecordingMessageSink* operator->() { return sink_.get(); }

 private:
  std::shared_ptr<RecordingMessageSink> sink_;
  std::shared_ptr<MessageSink> previous_;
};

}  // namespace platform
