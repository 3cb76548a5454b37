// The guarded event dispatch and the report's windowed parts (screen facts, consent box).
#include "app/errors/GuardedApplication.h"

#include <QMessageBox>
#include <QScreen>
#include <cmath>
#include <exception>

#include "app/errors/CrashReport.h"
#include "app/errors/QtMessageSink.h"

using namespace app;

// Keeps exceptions from leaving an event handler and gives the reporter its windowed parts. Each
// event passes through notify, which runs Qt's dispatch inside RunGuarded; a throw becomes a
// report and the answer false. InstallCrashReportUi puts the screen and consent callbacks into the
// shared reporter, replacing its plain consent message.
bool app::RunGuarded(const std::string& where, const std::function<bool()>& dispatch) {
  try {
    return dispatch();
  } catch (...) {
    ReportException(where, std::current_exception());
    return false;
  }
}

bool CGuardedApplication::notify(QObject* receiver, QEvent* event) {
  // The name is taken before the dispatch, since a handler may delete its receiver.
  const char* cls = receiver != nullptr ? receiver->metaObject()->className() : "QObject";
  return RunGuarded(std::string(cls) + "::event", [&] { return QApplication::notify(receiver, event); });
}

void app::InstallCrashReportUi() {
  CCrashReporter& reporter = GetCrashReporter();
  reporter.SetScreenFacts([](ReportFacts& facts) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Leaves display unset, so the description omits those lines.
    if (screen == nullptr) return;
    const QSize size = screen->size();
    facts.screenWidth = size.width();
    facts.screenHeight = size.height();
    // The rate is fractional: 59.94 is reported as 60.
    facts.display = ReportFacts::Display{screen->depth(), size.width(), size.height(),
                                         static_cast<int>(std::lround(screen->refreshRate()))};
  });
  reporter.SetConsentAsker([](const std::string& question, const std::string& report) {
    QMessageBox box(QMessageBox::Question, app::ProgramName(), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::No);
    box.setDetailedText(QString::fromStdString(report));  // what would be sent, line by line
    // Any result other than Yes counts as a refusal.
    return box.exec() == QMessageBox::Yes;
  });
}
