// The event-loop boundary of the error report: the application object catches what an event
// handler throws and hands it to the report, so one failing command does not end the program;
// and the start-up's part of the crash handling (the fatal-signal record and its offer).
#pragma once
#include <QApplication>
#include <functional>
#include <string>

namespace app {
// Runs dispatch; what it throws is reported as caught at `where` and the answer is false.
bool RunGuarded(const std::string& where, const std::function<bool()>& dispatch);
}  // namespace app

class CGuardedApplication : public QApplication {
 public:
  CGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  // An exception out of an event's handler is reported ("<receiver class>::event") and the event
  // counts as not handled.
  bool notify(QObject* receiver, QEvent* event) override;
};

namespace app {
// Fills the report's display facts from the primary screen and asks the user's consent in a
// message box whose details show the whole report.
void InstallCrashReportUi();
}  // namespace app
