// The CAD view's host of the command core (see CadViewHost.h).
#include "commands/views/CadViewHost.h"

#include <QCursor>

#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "commands/views/DrawingViewMouse.h"
#include "commands/views/HostContainer.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "editing/picking/ContainerPicking.h"
#include "platform/Message.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace commands {
namespace {

// Lets the command core work on a CAD view without knowing about windows. Calls for selection,
// undo, zoom and redraw are passed to the view, its drawing or the drawing's container, while
// typed points and temporary elements go to the view's mouse. Drawing, container and mouse are
// looked up anew at each use and may be missing, in which case many calls do nothing or give a
// neutral value. Keywords the core cannot run itself leave through the runAction callback.
// LoadSwitches and StoreSwitches carry the snap and grid state between view and core.
class CadViewHost : public CommandHost {
 public:
  // The view is held by reference and must outlive the host. The runAction and mouse callbacks may
  // be empty, but showMessage must be callable, since RunAction calls it without a test.
  CadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage,
              std::function<bool(const std::string&)> runAction, std::function<DrawingViewMouse*()> mouse)
      : view_(view), showMessage_(std::move(showMessage)), runAction_(std::move(runAction)), mouse_(std::move(mouse)) {}

  int CountSelected() const override { return Container() ? Container()->CountSelected() : 0; }
  void DeselectAll() override { hosts::SelectAllElements(Container(), false); }
  void SelectAll() override { hosts::SelectAllElements(Container(), true); }
  void SelectCurrentLayer() override {
    // Without a mouse the request is dropped, as it is for moves and clicks.
    if (DrawingViewMouse* mouse = Mouse()) mouse->SelectCurrentLayer();
  }
  void InvertSelection() override { hosts::InvertSelection(Container()); }
  void SelectLastChanged() override {}
  void SetGripsOnSelected(bool on) override { hosts::SetGripsOnSelected(Container(), on); }
  void ReselectSelected() override { SetGripsOnSelected(false); }
  void ClearChangedFlags() override {}
  bool HasCurrentLayer() const override { return hosts::HasCurrentLayer(Container()); }
  std::vector<ElementLayerSwitches> SelectedElementLayers() const override {
    return hosts::SelectedElementLayers(Container());
  }
  ElementLayerSwitches LayerOfElement(std::int32_t id) const override { return hosts::LayerOfElement(Container(), id); }
  void RefreshCombosFromSelection() override { view_.RefillCombos(); }
  bool CanUndo() const override { return Drawing() && Drawing()->GetUndoStack().CanUndo(); }
  // Needs a drawing, so CanUndo, which is false without one, has to be asked first; the same holds
  // for Undo, and for RedoName and Redo after CanRedo.
  std::string UndoName() const override { return Drawing()->GetUndoStack().GetUndoName(); }
  void Undo() override { Drawing()->Undo(); }
  bool CanRedo() const override { return Drawing() && Drawing()->GetUndoStack().CanRedo(); }
  std::string RedoName() const override { return Drawing()->GetUndoStack().GetRedoName(); }
  void Redo() override { Drawing()->Redo(); }
  void ResetUndo() override {
    if (Drawing()) Drawing()->ResetUndo();
  }
  void ResetDrawingUsers() override {}
  void RecomputeExtents() override {
    if (Container()) Container()->RecomputeExtents(false);
  }
  void ZoomExtents() override { view_.OnZoomExtents(); }
  void ZoomPrevious() override {}
  void ZoomFactor(double factor) override { view_.ZoomFattore(factor, false); }
  void Redraw(bool force) override { view_.Ridisegna(force); }
  void RedrawAtOnce() override { view_.Ridisegna(true); }
  // Clearing this mark makes the view no longer count as zoomed to the extents; nothing is
  // redrawn.
  void ClearAtExtents() override { view_.State().zoomExtentsDone = 0; }
  void Regenerate() override { view_.Ridisegna(true); }
  void ToggleObjectSnap(ObjectSnap mode) override { hosts::ToggleObjectSnap(view_.m_SnapAttivi, mode); }
  void SnapNone() override { hosts::SnapNone(view_.m_SnapAttivi); }
  void ToggleApplyLineweight() override {
    // Any nonzero value counts as on, so 0 becomes 1, and both 1 and 2 become 0.
    view_.m_Switches.applyLineweight = view_.m_Switches.applyLineweight != 0 ? 0 : 1;
    view_.Ridisegna(false);
  }
  void RefreshStatusBar() override {}
  void ClearTemporaryElements() override {
    // Both stores are emptied, because DraggedCopies hands out the host's own container whenever
    // there is no mouse, and copies may have been put there earlier.
    dragged_.RemoveAll();
    if (DrawingViewMouse* mouse = Mouse()) mouse->ClearTemporaryElements();
  }
  CPunto2D CursorPoint() const override { return {view_.State().cursorX, view_.State().cursorY}; }
  // Without a container the factor is 1.0, which leaves lengths unchanged.
  double UnitsFactor() const override { return Container() ? Container()->GetUnitsFactor() : 1.0; }
  void MouseMoveAt(const CPunto2D& world) override {
    if (DrawingViewMouse* mouse = Mouse()) mouse->MoveTo(world);
  }
  void ClickAt(const CPunto2D& world) override {
    if (DrawingViewMouse* mouse = Mouse()) mouse->ClickAt(world);
  }
  void RefreshRubberBand() override {}
  // The leading colons select the global function; without them the method would call itself.
  void AddTraceLine(const std::string& text) override { ::AddTraceLine(text); }
  void ReportException(const std::string& traceText, const std::string& what) override {
    app::GetCrashReporter().ReportException(traceText, what);
  }
  void OpenHelp() override {}
  // The dialogs run through runAction; the clipboard and erasing are not reachable from this
  // window yet.
  void RunAction(const std::string& keyword) override {
    // An action that returns false counts the same as no callback: the user is told that the
    // command does not apply.
    if (runAction_ && runAction_(keyword)) return;
    showMessage_(platform::LoadString(platform::kStrCommandNotApplicable));
  }
  void SelectByPolygon(const std::vector<CPunto2D>& polygon, int windowPolygon) override {
    // The view kind is fixed to Cad here, since this host serves no other view.
    hosts::SelectByPolygon(Container(), ViewKind::Cad, polygon, windowPolygon);
  }
  CRettangolo VisibleArea() const override { return view_.GetAreaVisibile(); }
  void ZoomWindow(const CRettangolo& world) override { view_.ZoomFinestra(world, true); }
  void MovePointerTo(const CPunto2D& world) override {
    const app::ScrollPoint p = view_.WorldToClient(world.x, world.y);
    // QCursor takes screen coordinates, so the point goes from world to viewport pixels and from
    // there to the screen.
    QCursor::setPos(view_.viewport()->mapToGlobal(QPoint(p.x, p.y)));
  }
  void SetCursorResource(int resource) override { view_.ImpostaCursoreClasse(resource); }
  CDisegnoCore* EditedDrawing() override { return Drawing(); }
  // The mouse's dragged copies, which the view draws; without a mouse, the host's own.
  CVessaCurves* DraggedCopies() override {
    // The caller borrows the pointer and should fetch it again for each use, because the answer
    // changes when a mouse appears or goes away.
    if (DrawingViewMouse* mouse = Mouse()) return &mouse->Drag().dragCopies;
    return &dragged_;
  }
  bool AskYesNo(const std::string& question) override {
    // Only an explicit Yes gives true; another answer counts as a refusal.
    return platform::ShowMessage(question, platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                                 platform::MessageIcon::Question) == platform::MessageAnswer::Yes;
  }

 private:
  // Asking the view each time avoids keeping a pointer to a drawing that the view has since
  // replaced.
  CDisegno* Drawing() const { return view_.GetDisegno(); }
  CVessaCurves* Container() const { return Drawing() ? Drawing()->GetContainer() : nullptr; }

  // An empty callback and a callback that finds no mouse both give null, so callers need one test.
  DrawingViewMouse* Mouse() const { return mouse_ ? mouse_() : nullptr; }

  CViewCad& view_;
  std::function<void(const std::string&)> showMessage_;
  std::function<bool(const std::string&)> runAction_;
  std::function<DrawingViewMouse*()> mouse_;
  // Stands in for the mouse's copies while there is no mouse; DraggedCopies lends it out and
  // ClearTemporaryElements empties it.
  CVessaCurves dragged_;
};

}  // namespace

// Copies five switches out of the view. The object snaps are not among them: ToggleObjectSnap and
// SnapNone change those directly in the view.
void LoadSwitches(const CViewBase& view, CommandSwitches& switches) {
  const CSnapAttivi& snaps = view.m_SnapAttivi;
  switches.gridSnap = snaps.GridSnap;
  switches.polar = snaps.PolarSnap;
  switches.smartPolar = snaps.SmartPolarSnap;
  switches.ortho = snaps.OrthoSnap;
  switches.showGrid = view.State().gridShown;
}

// The mirror of LoadSwitches, and the two must cover the same fields: a switch that is loaded but
// not stored would lose the core's change. Values changed in the view since the last load are
// overwritten here, and no redraw follows.
void StoreSwitches(const CommandSwitches& switches, CViewBase& view) {
  CSnapAttivi& snaps = view.m_SnapAttivi;
  snaps.GridSnap = switches.gridSnap;
  snaps.PolarSnap = switches.polar;
  snaps.SmartPolarSnap = switches.smartPolar;
  snaps.OrthoSnap = switches.ortho;
  view.State().gridShown = switches.showGrid;
}

std::unique_ptr<CommandHost> MakeCadViewHost(CViewCad& view, std::function<void(const std::string&)> showMessage,
                                             std::function<bool(const std::string&)> runAction,
                                             std::function<DrawingViewMouse*()> mouse) {
  // The caller owns the host and sees just the CommandHost interface, as the class is local to
  // this source.
  return std::make_unique<CadViewHost>(view, std::move(showMessage), std::move(runAction), std::move(mouse));
}

}  // namespace commands
