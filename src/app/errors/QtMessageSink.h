// The GUI's message sink: headless code's messages shown as message boxes over the main window.
#pragma once
#include <QString>

#include "platform/messages/Message.h"

namespace app {
// The program's name, the caption of its message boxes.
QString ProgramName();

class QtMessageSink : public platform::MessageSink {
 public:
  platform::MessageAnswer Show(const std::string& text, platform::MessageButtons buttons,
                               platform::MessageAnswer defaultAnswer, platform::MessageIcon icon) override;
};
}  // namespace app
