// Message boxes for the platform message sink: buttons, default button and icon mapped to Qt's.
#include "app/errors/QtMessageSink.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/strings/StringTable.h"

using namespace app;

// Shows the platform layer's messages as Qt message boxes and brings the answer back. Show
// translates icon, buttons and default answer on the way in, runs the box until it is closed, and
// translates the pressed button on the way out. ToQt and FromQt have to stay inverse to each
// other, so a new answer needs a case in both.
QString app::ProgramName() { return QString::fromStdString(platform::LoadString(platform::kStrToolbarMain)); }

namespace {

QMessageBox::StandardButton ToQt(platform::MessageAnswer a) {
  switch (a) {
    case platform::MessageAnswer::Ok:
      return QMessageBox::Ok;
    case platform::MessageAnswer::Cancel:
      return QMessageBox::Cancel;
    case platform::MessageAnswer::Yes:
      return QMessageBox::Yes;
    case platform::MessageAnswer::No:
      return QMessageBox::No;
    case platform::MessageAnswer::Retry:
      return QMessageBox::Retry;
  }
  // Reached only by a value outside the enumerators; the same holds for the returns that end the
  // next two functions.
  return QMessageBox::Ok;
}

// Every set offered here must consist of buttons FromQt knows, or a press would come back as the
// fallback.
QMessageBox::StandardButtons ButtonsOf(platform::MessageButtons b) {
  switch (b) {
    case platform::MessageButtons::Ok:
      return QMessageBox::Ok;
    case platform::MessageButtons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case platform::MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case platform::MessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case platform::MessageButtons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon IconOf(platform::MessageIcon i) {
  switch (i) {
    case platform::MessageIcon::None:
      return QMessageBox::NoIcon;
    case platform::MessageIcon::Information:
      return QMessageBox::Information;
    case platform::MessageIcon::Warning:
      return QMessageBox::Warning;
    case platform::MessageIcon::Error:
      // Qt's name for the error icon is Critical.
      return QMessageBox::Critical;
    case platform::MessageIcon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Takes an int because that is what exec returns.
platform::MessageAnswer FromQt(int button, platform::MessageAnswer fallback) {
  switch (button) {
    case QMessageBox::Ok:
      return platform::MessageAnswer::Ok;
    case QMessageBox::Cancel:
      return platform::MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return platform::MessageAnswer::Yes;
    case QMessageBox::No:
      return platform::MessageAnswer::No;
    case QMessageBox::Retry:
      return platform::MessageAnswer::Retry;
    default:
      return fallback;  // closed by the window manager
  }
}

}  // namespace

platform::MessageAnswer app::QtMessageSink::Show(const std::string& text, platform::MessageButtons buttons,
                                                 platform::MessageAnswer defaultAnswer, platform::MessageIcon icon) {
  QMessageBox box(IconOf(icon), app::ProgramName(), QString::fromStdString(text), ButtonsOf(buttons),
                  QApplication::activeWindow());
  // The default should be one of the buttons in the box; Qt ignores one that is not there.
  box.setDefaultButton(ToQt(defaultAnswer));
  // The default doubles as the fallback, so a result without a matching button gives the caller
  // the answer it named itself.
  return FromQt(box.exec(), defaultAnswer);
}
