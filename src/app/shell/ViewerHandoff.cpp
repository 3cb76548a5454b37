// The keeper lives as long as the program; its countdown is a single-shot timer of the
// user-interface thread, and a stale shot finds nothing due.
#include "app/shell/ViewerHandoff.h"

#include <unistd.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include "app/shell/AppGlobals.h"

using namespace app;

MappingKeeper& app::AppMappings() {
  static MappingKeeper keeper([] { return std::chrono::steady_clock::now(); });
  static const bool scheduled = [] {
    keeper.onCountdown = [](std::chrono::milliseconds delay) {
      QCoreApplication* app = QCoreApplication::instance();
      if (app == nullptr) return;  // no event loop: the exit closes what is kept
      QTimer::singleShot(delay, app, [] { AppMappings().CloseIfDue(); });
    };
    return true;
  }();
  (void)scheduled;
  return keeper;
}

bool Run3DViewer(const std::vector<char>& data, const std::string& blockName, const std::string& viewer) {
  const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  const bool started =
      HandOffBlock(AppMappings(), data, SharedMemoryName(blockName, geteuid()), g_strCartellaEseguibili / viewer);
  if (gui) QGuiApplication::restoreOverrideCursor();
  return started;
}
