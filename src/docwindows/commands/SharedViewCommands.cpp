// The view commands both views share (see SharedViewCommands.h).
#include "docwindows/commands/SharedViewCommands.h"

#include <QMdiSubWindow>

#include "app/frame/AppWindow.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/print/AppPrinter.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/DisegnoCore.h"
#include "platform/StringTable.h"

namespace docwindows {

namespace {

// The help command that opens the application's help at its contents.
constexpr int kHelpContentsCommand = 11;
// The Zoom Window command's running-command code.
constexpr int kZoomWindowCommand = 3;
// Enlarge working area: the world grows by this percentage on each side.
constexpr int kEnlargeWorkingAreaPercent = 50;

void Toggle(int& flag) { flag = flag != 0 ? 0 : 1; }

CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(app::AppMainWindow()); }

void ZoomWindow(CViewBase& view, const std::function<void(const std::string&)>& prompt) {
  const bool running = view.State().runningCommand != 0;
  if (prompt) prompt(platform::LoadString(platform::kStrZoomWindowCorner));
  view.State().commandStep = 1;
  view.State().runningCommand = kZoomWindowCommand;
  if (running) {
    view.Ridisegna(false);
  } else {
    view.RepaintNow();
  }
}

bool RunDisplaySwitch(CViewBase& view, int id) {
  ViewSwitches& sw = view.m_Switches;
  switch (id) {
    case kCmdShowCursorTooltip: Toggle(g_GlobalOptions.VisualizzaTooltipSuCursore); break;
    case kCmdShowReferenceLines: Toggle(g_GlobalOptions.VisualizzaLineediRiferimento); break;
    case kCmdShowOrigin: Toggle(sw.originShown); break;
    case kCmdShowPrintArea: Toggle(sw.printAreaShown); break;
    case kCmdShowTilingGrid:
      Toggle(sw.tilingGridShown);
      if (sw.tilingGridShown) sw.printAreaShown = 1;
      break;
    case kCmdSynchronizeViews:
      if (CDisegnoCore* d = view.GetDisegnoCore()) Toggle(d->redrawAllViews);
      break;
    default: return false;
  }
  view.Ridisegna(false);
  return true;
}

}  // namespace

bool RunSharedViewCommand(CViewBase& view, int id, const std::function<void(const std::string&)>& prompt) {
  switch (id) {
    case kCmdZoomIn: view.OnZoomIn(); return true;
    case kCmdZoomOut: view.OnZoomOut(); return true;
    case kCmdZoomExtents: view.OnZoomExtents(); return true;
    case kCmdZoomPrevious: view.OnZoomPrevious(); return true;
    case kCmdZoomWindow: ZoomWindow(view, prompt); return true;
    case kCmdEnlargeWorkingArea:
      view.ZoomPercentuale(kEnlargeWorkingAreaPercent);
      view.ZoomFattore(kMenuZoomIn, false);
      return true;
    case kCmdRedraw:
      view.State().pageCount = 0;
      view.Ridisegna(false);
      return true;
    case kCmdPrintSetup:
      print::GetAppPrinter().OnFilePrintSetup(&view);
      view.Ridisegna(false);
      return true;
    case kCmdClose: CloseViewFrame(view); return true;
    default: return RunDisplaySwitch(view, id);
  }
}

bool RunToolbarCommand(int id, std::span<const ToolbarCommandRow> rows) {
  CMainFrame* frame = Frame();
  for (const ToolbarCommandRow& r : rows) {
    if (id != r.show && id != r.customise) continue;
    if (frame == nullptr) return true;
    if (id == r.show) {
      frame->MostraToolbar(r.toolbar, kToggle, true);
    } else {
      SetCursorDrawingAllowed(0);
      frame->AttivaToolbar(r.toolbar);
      SetCursorDrawingAllowed(1);
    }
    return true;
  }
  return false;
}

void OpenCommandHelp(const CViewBase& view, const std::string& topic) {
  if (view.State().runningCommand == 0) {
    WinHelp(0, kHelpContentsCommand);
    return;
  }
  OpenHelpPage(CommandHelpPage(topic));
}

void CloseViewFrame(CViewBase& view) {
  // The frame of the view (up through its splitters): closing it asks about unsaved changes.
  for (QWidget* w = view.parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
      frame->close();
      return;
    }
  }
}

}  // namespace docwindows
