// What the CAD and CAM document windows do alike on activation (see DocumentFrame.h).
#include "docwindows/frame/DocumentFrame.h"

#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/frame/StatusBarPanes.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/view/ViewBase.h"

namespace docwindows {

// The shared steps by which document windows take over and give up the main frame's status bar and
// toolbars. Letting go restores the program's defaults even without a main frame or a view; taking
// over clears the status panels before the first pane is sized.
void LetGoOfWindow(CMainFrame* mainFrame, ICadDocumentView* view) {
  if (mainFrame != nullptr) mainFrame->RimuoviPannelliStatusBar();
  RestoreProgramDefaults();
  if (view == nullptr) return;
  view->ImpostaCursoreClasse(kViewOtherCursorResource);
  view->SetViewActive(false);
  view->Ridisegna(true);
}

void TakeMessagePane(CMainFrame& mainFrame, int margin) {
  mainFrame.RimuoviPannelliStatusBar();
  CStatusBarPanes& bar = mainFrame.StatusBarPanes();
  app::PaneInfo info;
  if (bar.GetPaneInfo(0, info)) {
    // Clamped because a frame 400 wide less a margin of 460 would be negative.
    info.width = std::max(0, mainFrame.width() - margin);
    bar.SetPaneInfo(0, info);
  }
}

void ShowWindowToolbars(CMainFrame& mainFrame, std::span<const int> ids) {
  mainFrame.EnableActiveDocumentCommands(true);
  mainFrame.NascondiToolbar();
  // With three ids only i = 2 passes true; an empty span makes no call.
  for (std::size_t i = 0; i < ids.size(); ++i) mainFrame.MostraToolbar(ids[i], kShowStored, i + 1 == ids.size());
}

}  // namespace docwindows
