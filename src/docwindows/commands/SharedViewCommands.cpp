// The handlers both views' command tables share (see SharedViewCommands.h).
#include "docwindows/commands/SharedViewCommands.h"

#include <QMdiSubWindow>

#include "app/frame/AppWindow.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/dialogs/FileInfoDialog.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/document/MyDocument.h"
#include "docwindows/printer/AppPrinter.h"
#include "docwindows/status/SnapToggles.h"
#include "docwindows/view/ViewBase.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/DisegnoCore.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

namespace {

// The help command that opens the application's help at its contents.
constexpr int kHelpContentsCommand = 11;
// The Zoom Window command's running-command code.
constexpr int kZoomWindowCommand = 3;
// Enlarge working area: the world grows by this percentage on each side.
constexpr int kEnlargeWorkingAreaPercent = 50;

// Any nonzero value counts as on, so the flag always ends as exactly 0 or 1: a stored 5 becomes 0,
// and the next call makes it 1.
void Toggle(int& flag) { flag = flag != 0 ? 0 : 1; }

// Null when there is no main window or it is of another type, so callers test the result before
// using it.
CMainFrame* Frame() { return dynamic_cast<CMainFrame*>(app::AppMainWindow()); }

// A switch of the view toggled, then the view redrawn.
bool ToggleAndRedraw(CommandTarget& target, int& flag) {
  // The flag flips before the redraw, so the redraw already runs with the new state.
  Toggle(flag);
  target.View().Ridisegna(false);
  return true;
}

// Flips one snap and stops there: unlike the handlers that end in SnapSwitched, it neither
// refreshes the status strip nor repaints the window.
bool SnapBit(CommandTarget& target, std::int32_t bit) {
  ToggleSnapMode(target.View().activeSnaps_, bit);
  return true;
}

// A snap switch changed: the strip shows it; the tracking snaps repaint the window at once.
bool SnapSwitched(CommandTarget& target, bool repaint) {
  target.RefreshStatusStrip();
  if (repaint) target.View().RepaintNow();
  return true;
}

// Finds the toolbar row that has the id in either role, show or customise; the first match wins.
// Null means the id belongs to none of the target's toolbars, and the callers turn that into a
// false result.
const ToolbarCommandRow* ToolbarOf(const CommandTarget& target, int id) {
  for (const ToolbarCommandRow& r : target.Toolbars()) {
    if (id == r.show || id == r.customise) return &r;
  }
  return nullptr;
}

}  // namespace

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
    // The walk starts at the view's parent and stops at the first QMdiSubWindow, so only the
    // nearest frame is closed. A view with no such ancestor is left as it is.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
      frame->close();
      return;
    }
  }
}

void ShowFileInfo(CDialFileInfo& dialog, const CViewBase& view) {
  // A document of another class leaves fileName_ as the caller had it.
  if (const auto* document = dynamic_cast<const CMyDocument*>(&view.Document()))
    dialog.fileName_ = document->GetPathName();
  // The name and the drawing must be set before exec, because the dialog copies both into its
  // controls when it is first shown. A null drawing is accepted there: the path still appears.
  dialog.SetDisegno(view.GetDisegnoCore());
  dialog.exec();
}

namespace handlers {

// Knows is asked first, and the short circuit keeps an unknown keyword from reaching the
// interpreter. The result is also false when ParseKeyword itself returns false.
bool ParseKeywordRow(CommandTarget& target, const CadCommand& row) {
  return target.Knows(row.keyword) && target.ParseKeyword(row.keyword);
}

// Same guard as ParseKeywordRow, but the keyword goes through TypeKeyword.
bool TypeKeywordRow(CommandTarget& target, const CadCommand& row) {
  return target.Knows(row.keyword) && target.TypeKeyword(row.keyword);
}

bool ZoomIn(CommandTarget& target, const CadCommand&) {
  target.View().OnZoomIn();
  return true;
}

bool ZoomOut(CommandTarget& target, const CadCommand&) {
  target.View().OnZoomOut();
  return true;
}

bool ZoomExtents(CommandTarget& target, const CadCommand&) {
  target.View().OnZoomExtents();
  return true;
}

bool ZoomPrevious(CommandTarget& target, const CadCommand&) {
  target.View().OnZoomPrevious();
  return true;
}

bool ZoomWindow(CommandTarget& target, const CadCommand&) {
  CViewBase& view = target.View();
  // objectPick_ belongs to the CAD view alone; for another kind of view the cast gives null and
  // the step is skipped.
  if (auto* cad = dynamic_cast<CViewCad*>(&view)) cad->objectPick_ = 0;
  // Must be read before runningCommand is overwritten below: once it holds 3 the test would be
  // true every time and the RepaintNow branch would never run.
  const bool running = view.State().runningCommand != 0;
  target.ShowPrompt(platform::LoadString(platform::kStrZoomWindowCorner));
  view.State().commandStep = 1;
  view.State().runningCommand = kZoomWindowCommand;
  if (running) {
    view.Ridisegna(false);
  } else {
    view.RepaintNow();
  }
  return true;
}

bool EnlargeWorkingArea(CommandTarget& target, const CadCommand&) {
  target.View().ZoomPercentuale(kEnlargeWorkingAreaPercent);
  target.View().ZoomFattore(kMenuZoomIn, false);
  return true;
}

bool Redraw(CommandTarget& target, const CadCommand&) {
  // Cleared before the redraw, so that the redraw starts with a page count of 0.
  target.View().State().pageCount = 0;
  target.Redraw();
  return true;
}

// The view is redrawn whatever the setup dialog led to, as its outcome is not looked at here.
bool PrintSetup(CommandTarget& target, const CadCommand&) {
  print::GetAppPrinter().OnFilePrintSetup(&target.View());
  target.View().Ridisegna(false);
  return true;
}

bool Print(CommandTarget& target, const CadCommand&) {
  // Print and PrintPreview share one call of the target; the flag alone tells them apart, false
  // for printing and true for the preview.
  target.Print(false);
  return true;
}

bool PrintPreview(CommandTarget& target, const CadCommand&) {
  target.Print(true);
  return true;
}

// True means the command was handled, not that the view is gone: the user can still keep the frame
// open at the save question.
bool Close(CommandTarget& target, const CadCommand&) {
  CloseViewFrame(target.View());
  return true;
}

// Does the steps itself instead of using ToggleAndRedraw, because the status strip is refreshed
// too and the redraw goes through the target rather than straight to the view.
bool ShowGrid(CommandTarget& target, const CadCommand&) {
  Toggle(target.View().State().gridShown);
  target.RefreshStatusStrip();
  target.Redraw();
  return true;
}

// The flag lives in the global options, so it is shared beyond this view, yet only the target's
// view is redrawn here. ShowReferenceLines works the same way.
bool ShowCursorTooltip(CommandTarget& target, const CadCommand&) {
  return ToggleAndRedraw(target, g_GlobalOptions.VisualizzaTooltipSuCursore);
}

bool ShowReferenceLines(CommandTarget& target, const CadCommand&) {
  return ToggleAndRedraw(target, g_GlobalOptions.VisualizzaLineediRiferimento);
}

// Unlike the two switches above, this one is kept in the view's own switches_.
bool ShowOrigin(CommandTarget& target, const CadCommand&) {
  return ToggleAndRedraw(target, target.View().switches_.originShown);
}

bool ShowPrintArea(CommandTarget& target, const CadCommand&) {
  return ToggleAndRedraw(target, target.View().switches_.printAreaShown);
}

bool ShowTilingGrid(CommandTarget& target, const CadCommand&) {
  ViewSwitches& sw = target.View().switches_;
  Toggle(sw.tilingGridShown);
  // Only switching on touches the print area. From 0 and 0 the first call gives grid 1 and area 1;
  // the second gives grid 0 and leaves the area at 1.
  if (sw.tilingGridShown) sw.printAreaShown = 1;
  target.View().Ridisegna(false);
  return true;
}

bool SynchronizeViews(CommandTarget& target, const CadCommand&) {
  // The switch is stored in the drawing, not in the view. Without a drawing there is nothing to
  // flip, but the view is still redrawn.
  if (CDisegnoCore* d = target.View().GetDisegnoCore()) Toggle(d->redrawAllViews);
  target.View().Ridisegna(false);
  return true;
}

bool RenderHatches(CommandTarget& target, const CadCommand&) {
  // The flag sits on the view's screen device context, so each view has its own.
  Toggle(target.View().screenDc_.m_bRiempimenti);
  target.RefreshStatusStrip();
  target.View().Ridisegna(false);
  return true;
}

bool SnapEndPoint(CommandTarget& target, const CadCommand&) { return SnapBit(target, kSnapEndPoint); }
bool SnapMidPoint(CommandTarget& target, const CadCommand&) { return SnapBit(target, kSnapMidPoint); }
bool SnapNearest(CommandTarget& target, const CadCommand&) { return SnapBit(target, kSnapNearest); }
bool SnapNode(CommandTarget& target, const CadCommand&) { return SnapBit(target, kSnapNode); }
bool SnapVertex(CommandTarget& target, const CadCommand&) { return SnapBit(target, kSnapVertex); }

bool SnapNone(CommandTarget& target, const CadCommand&) {
  // The qualifier is needed: inside handlers the plain name is looked up here first and finds this
  // handler instead of the free function.
  docwindows::SnapNone(target.View().activeSnaps_, target.SnapMode());
  return SnapSwitched(target, false);
}

bool ObjectSnap(CommandTarget& target, const CadCommand&) {
  ToggleObjectSnap(target.View().activeSnaps_);
  return SnapSwitched(target, false);
}

bool GridSnap(CommandTarget& target, const CadCommand&) {
  ToggleGridSnap(target.View().activeSnaps_, target.SnapMode());
  return SnapSwitched(target, false);
}

bool PolarSnap(CommandTarget& target, const CadCommand&) {
  TogglePolarSnap(target.View().activeSnaps_);
  return SnapSwitched(target, true);
}

bool SmartPolarSnap(CommandTarget& target, const CadCommand&) {
  ToggleSmartPolarSnap(target.View().activeSnaps_);
  return SnapSwitched(target, true);
}

bool OrthoSnap(CommandTarget& target, const CadCommand&) {
  ToggleOrthoSnap(target.View().activeSnaps_);
  return SnapSwitched(target, true);
}

// The keyword is fixed, so the row is ignored and Knows is not asked; the interpreter's own answer
// is returned. Layers does the same.
bool Colours(CommandTarget& target, const CadCommand&) { return target.ParseKeyword("COLOR"); }
bool Layers(CommandTarget& target, const CadCommand&) { return target.ParseKeyword("LAYER"); }

bool FileInfo(CommandTarget& target, const CadCommand&) {
  target.FileInfo();
  return true;
}

bool Help(CommandTarget& target, const CadCommand&) {
  OpenCommandHelp(target.View(), target.HelpTopic());
  return true;
}

bool ShowToolbar(CommandTarget& target, const CadCommand& row) {
  const ToolbarCommandRow* r = ToolbarOf(target, row.id);
  if (r == nullptr) return false;
  // Without a main frame nothing is toggled, but a known id still returns true, since the command
  // was recognised.
  if (CMainFrame* frame = Frame()) frame->MostraToolbar(r->toolbar, kToggle, true);
  return true;
}

bool CustomizeToolbar(CommandTarget& target, const CadCommand& row) {
  const ToolbarCommandRow* r = ToolbarOf(target, row.id);
  if (r == nullptr) return false;
  if (CMainFrame* frame = Frame()) {
    // The two cursor calls must stay on either side of AttivaToolbar and inside the frame test, so
    // that drawing is switched on again whenever it was switched off.
    SetCursorDrawingAllowed(0);
    frame->AttivaToolbar(r->toolbar);
    SetCursorDrawingAllowed(1);
  }
  return true;
}

}  // namespace handlers

}  // namespace docwindows
