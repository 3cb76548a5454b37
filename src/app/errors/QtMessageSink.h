// The GUI's message sink: headless code's messages shown as message boxes over the main window.
#pragma once
#include "platform/Message.h"

namespace app {
class QtMessageSink : public platform::MessageSink {
 public:
  platform::MessageAnswer Show(const std::string& text, platform::MessageButtons buttons,
                               platform::MessageAnswer defaultAnswer, platform::MessageIcon icon) override;
};
}  // namespace app
