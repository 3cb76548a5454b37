// halvanemold: the program's entry. Runs the start-up around an empty main window, the event
// loop until the window closes, and the shut-down.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "app/Bootstrap.h"
#include "app/QtMessageSink.h"
#include "app/ShellHooks.h"

namespace {

constexpr const char* kQuitAfterStartArg = "--quit-after-start";
constexpr const char* kQuitAfterEnv = "HALVANEMOLD_QUIT_AFTER_MS";
constexpr int kQuitAfterStartMs = 500;

constexpr const char* kUsage =
    "Usage: halvanemold [--help] [--quit-after-start]\n"
    "  --help              this text\n"
    "  --quit-after-start  close the main window half a second after start-up (tests, scripts);\n"
    "                      HALVANEMOLD_QUIT_AFTER_MS=<ms> does the same after <ms> milliseconds.\n"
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

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
  }
  QApplication qt(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Halvane Mold"));
  const int quitAfterMs = QuitAfterMs(argc, argv);
  if (quitAfterMs < 0) platform::SetMessageSink(std::make_shared<QtMessageSink>());

  std::unique_ptr<QMainWindow> frame;
  ShellHooks& hooks = GetShellHooks();
  hooks.createMainFrame = [&frame] {
    frame = std::make_unique<QMainWindow>();
    frame->setWindowTitle(QStringLiteral("Halvane Mold"));
    return true;
  };
  hooks.showMainWindow = [&frame] { frame->showMaximized(); };

  CHalvaneMoldApp app;
  if (!app.InitInstance()) return app.ExitInstance();
  if (quitAfterMs >= 0) QTimer::singleShot(quitAfterMs, frame.get(), &QMainWindow::close);
  const int loop = QApplication::exec();
  const int exitCode = app.ExitInstance();
  platform::SetMessageSink(nullptr);
  return loop != 0 ? loop : exitCode;
}
