// Keeping a reader's messages for its caller: while a ScopedMessageCapture lives, the messages
// with only an OK button that its thread shows are kept instead of shown (questions still go to
// the sink), so that a file reader's own complaints can be told once, with the file's name, by
// the caller when the read fails, and shown as they were when it succeeds. Scopes nest: the
// innermost keeps them.
#pragma once
#include <string>
#include <vector>

#include "platform/messages/Message.h"

namespace platform {

class ScopedMessageCapture {
 public:
  ScopedMessageCapture();
  ~ScopedMessageCapture();
  ScopedMessageCapture(const ScopedMessageCapture&) = delete;
  ScopedMessageCapture& operator=(const ScopedMessageCapture&) = delete;

  struct Kept {
    std::string text;
    MessageIcon icon;
  };
  const std::vector<Kept>& Messages() const { return kept_; }
  // Ends the capture and shows the kept messages now, in their order.
  void ShowKept();
  // Ends the capture, keeping what it kept for Messages().
  void End();

  // The capture in force on this thread, or null (the message sink's entry asks).
  static ScopedMessageCapture* Current();
  void Keep(std::string text, MessageIcon icon) { kept_.push_back({std::move(text), icon}); }

 private:
  std::vector<Kept> kept_;
  ScopedMessageCapture* outer_ = nullptr;
  bool active_ = true;
};

}  // namespace platform
