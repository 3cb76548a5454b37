// The program's wiring (see ProgramWiring.h): the shell hooks, the user-interface services and
// their removal at the end of the run.
#include "startup/ProgramWiring.h"

#include "app/frame/MainFrame.h"
#include "app/progress/ProgressDialogs.h"
#include "app/shell/ShellHooks.h"
#include "drawing/text/RichTextEngine.h"
#include "platform/Message.h"
#include "platform/Progress.h"
#include "preview3d/InstallaAnteprima.h"
#include "render/RichTextRenderer.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/projects/DialProgetti.h"

namespace startup {

ProgramWiring::ProgramWiring(ProgramOptions options) {
  if (options.messages) platform::SetMessageSink(options.messages);
  app::ShellHooks& hooks = app::GetShellHooks();
  hooks.createMainFrame = [this] {
    frame_ = std::make_unique<CMainFrame>();
    // Dropped files and other processes' open requests: no document window can take them yet.
    frame_->SetDocumentOpener(documents::RefuseToOpen);
    return true;
  };
  if (options.openWindows) {
    hooks.showMainWindow = [this] { frame_->showMaximized(); };
  } else {
    hooks.showMainWindow = nullptr;
  }
  wingui::InstallProjectDialog([this]() -> QWidget* { return frame_.get(); }, options.onProjectsOpen);
  // Without windows the Projects command stays available from the frame, but the start-up opens
  // nothing: the start-up runs the hook only when it is set at that moment.
  if (!options.openWindows) hooks.runProjectsDialog = nullptr;
  hooks.runAirfoilArchive = [] { wingui::BrowseAirfoilArchive(nullptr); };
  app::InstallProgressDialogs();
  InstallaAnteprimaStl();  // the wing's "3D Preview" runs the "Stl Preview" dialog
  // Rich-text boxes of drawings (also those shown as a wing's picture) are laid out and drawn
  // through the toolkit's text engine.
  render::InstallRichTextRenderer();
}

ProgramWiring::~ProgramWiring() {
  SetRichTextEngine(nullptr);
  DisinstallaAnteprimaStl();
  app::ShellHooks& hooks = app::GetShellHooks();
  hooks.runProjectsDialog = nullptr;  // it reaches the frame about to go
  hooks.runAirfoilArchive = nullptr;
  hooks.showMainWindow = nullptr;
  hooks.createMainFrame = nullptr;
  frame_.reset();
  platform::SetProgressFactory(nullptr);
  platform::SetMessageSink(nullptr);
}

}  // namespace startup
