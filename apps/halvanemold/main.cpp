// halvanemold: the program's entry. Wires the program (startup/ProgramWiring.h), runs the
// start-up around the main frame, the event loop until the frame closes, and the shut-down.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "app/controls/Icons.h"
#include "app/errors/GuardedApplication.h"
#include "app/errors/QtMessageSink.h"
#include "app/frame/MainFrame.h"
#include "app/frame/SplashWnd.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"
#include "wingui/projects/DialProgetti.h"

namespace {

constexpr const char* kQuitAfterStartArg = "--quit-after-start";
constexpr const char* kQuitAfterEnv = "HALVANEMOLD_QUIT_AFTER_MS";
constexpr const char* kScreenshotEnv = "HALVANEMOLD_SCREENSHOT";
constexpr const char* kProjectsScreenshotEnv = "HALVANEMOLD_PROJECTS_SCREENSHOT";
constexpr int kQuitAfterStartMs = 500;

constexpr const char* kUsage =
    "Usage: halvanemold [--help] [--quit-after-start]\n"
    "  --help              this text\n"
    "  --quit-after-start  close the main window half a second after start-up (tests, scripts);\n"
    "                      HALVANEMOLD_QUIT_AFTER_MS=<ms> does the same after <ms> milliseconds;\n"
    "                      HALVANEMOLD_SCREENSHOT=<file.png> saves the window as a picture first;\n"
    "                      HALVANEMOLD_PROJECTS_SCREENSHOT=<file.png> saves the screen with the\n"
    "                      Projects dialog over the main window before the dialog closes.\n"
    "Messages then go to standard error instead of message boxes.\n"
    "HALVANEMOLD_HOME=<folder> keeps every per-user folder under <folder>.\n";

// Milliseconds after which the window closes by itself; negative to stay open.
int QuitAfterMs(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], kQuitAfterStartArg) == 0) return kQuitAfterStartMs;
  }
  if (const char* ms = std::getenv(kQuitAfterEnv)) return std::atoi(ms);
  return -1;
}

// With --quit-after-start the Projects dialog the start-up opens closes by itself as well, after
// the same time, leaving a picture of the whole screen (the dialog over the main window).
void CloseProjectsDialogAfter(int ms, wingui::CDialProgetti& dialog) {
  QTimer::singleShot(ms, &dialog, [&dialog] {
    const char* shot = std::getenv(kProjectsScreenshotEnv);
    if (shot != nullptr && *shot != '\0') {
      QScreen* screen = dialog.screen();
      if (screen == nullptr || !screen->grabWindow(0).save(QString::fromLocal8Bit(shot)))
        std::fprintf(stderr, "cannot save %s\n", shot);
    }
    dialog.reject();
  });
}

// Every event passes the splash first: once start-up is done a press hides it.
class SplashDismissFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    return CSplashWnd::PreTranslateAppMessage(*event) || QObject::eventFilter(watched, event);
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  // What an event handler throws is reported here instead of ending the program.
  CGuardedApplication qt(argc, argv);
  // No display name: the platform would append it to every window title, and the main frame's
  // title already begins with the program's name ("Halvane Mold - [drawing]").
  // The toolkit's own dialogs take their icons from the same themes as the program's buttons.
  icons::UseFallbackTheme();
  app::InstallCrashReportUi();
  const int quitAfterMs = QuitAfterMs(argc, argv);
  startup::ProgramOptions options;
  if (quitAfterMs < 0) options.messages = std::make_shared<app::QtMessageSink>();
  if (quitAfterMs >= 0)
    options.onProjectsOpen = [quitAfterMs](wingui::CDialProgetti& dialog) {
      CloseProjectsDialogAfter(quitAfterMs, dialog);
    };
  startup::ProgramWiring wiring(std::move(options));

  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen();
  SplashDismissFilter splashFilter;
  qt.installEventFilter(&splashFilter);

  CHalvaneMoldApp app;
  if (!app.InitInstance()) {
    CSplashWnd::HideSplashScreen();
    return app.ExitInstance();
  }
  CSplashWnd::SetDismissFlag(true);  // from now a click or key hides it
  CMainFrame* frame = wiring.Frame();
  if (quitAfterMs >= 0) {
    QTimer::singleShot(quitAfterMs, frame, [frame] {
      if (const char* shot = std::getenv(kScreenshotEnv); shot != nullptr && *shot != '\0') {
        if (!frame->grab().save(QString::fromLocal8Bit(shot))) std::fprintf(stderr, "cannot save %s\n", shot);
      }
      frame->close();
    });
  }
  const int loop = QApplication::exec();
  const int exitCode = app.ExitInstance();
  return loop != 0 ? loop : exitCode;
}
