// The hosts' shared part (see ViewHostBase.h).
#include "commandviews/views/ViewHostBase.h"

#include "drawing/element/CadElementTypes.h"

#include <QCursor>

#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "app/help/ContextHelp.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "commandviews/views/HostContainer.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "editing/picking/ContainerPicking.h"

namespace commands {

namespace {
// The main window's Help command (the manual's default page).
constexpr int kHelpIndexCommand = 57667;
}  // namespace

// Keeps a reference to the view, which must therefore outlive the host. Either callback may be
// empty: Mouse() then gives null and ShowMessage does nothing. The mouse comes through a function
// and not a stored pointer, so it is looked up again at each use.
ViewHostBase::ViewHostBase(CViewBase& view, std::function<void(const std::string&)> showMessage,
                           std::function<DrawingViewMouse*()> mouse)
    : base_(view), showMessage_(std::move(showMessage)), mouse_(std::move(mouse)) {}

// Asked of the view on each call and not cached, so the host follows the view if its drawing is
// replaced.
CDisegnoCore* ViewHostBase::Drawing() const { return base_.GetDisegnoCore(); }
// Null when the view has no drawing. The methods here either test for that or hand the null on to
// the hosts functions.
CVessaCurves* ViewHostBase::Container() const { return Drawing() ? Drawing()->GetContainer() : nullptr; }

int ViewHostBase::CountSelected() const { return Container() ? Container()->CountSelected() : 0; }
void ViewHostBase::DeselectAll() { hosts::SelectAllElements(Container(), false); }
void ViewHostBase::SelectAll() { hosts::SelectAllElements(Container(), true); }
void ViewHostBase::SelectCurrentLayer() {
  if (DrawingViewMouse* mouse = Mouse()) mouse->SelectCurrentLayer();
}
void ViewHostBase::InvertSelection() { hosts::InvertSelection(Container()); }
// Works from the elements' modified flags, so the selection matches the last editing step only if
// ClearChangedFlags ran before that step; otherwise changes of earlier steps are selected too.
void ViewHostBase::SelectLastChanged() {
  CVessaCurves* container = Container();
  if (container == nullptr) return;
  for (int i = 0; i < container->GetSize(); ++i) {
    CCadElement* e = container->GetAt(i);
    if (e == nullptr) continue;
    // Print areas are never part of a selection made at once (the view makes and changes them
    // itself); selected, no deselection would drop them and every edit would be refused for them.
    const bool take = e->IsModified() && !e->IsErased() && e->GetType() != kTypePrintArea;
    // Called for unchanged elements as well, which drops the selection made before. With A
    // modified, B selected but unmodified and C modified and then erased, only A ends up selected.
    e->Select(take, take ? kSelectWithGrips : kSelectPlain);
  }
  // Comes after the loop because the number of selected elements is known only then.
  LimitGrips(*container, kGripDisplayLimit);
}
void ViewHostBase::ClearChangedFlags() {
  // After this SelectLastChanged selects nothing until another edit marks elements as modified.
  if (Container()) Container()->SetModifiedFlagAll(false);
}
void ViewHostBase::SetGripsOnSelected(bool on) { hosts::SetGripsOnSelected(Container(), on); }
bool ViewHostBase::HasCurrentLayer() const { return hosts::HasCurrentLayer(Container()); }
std::vector<ElementLayerSwitches> ViewHostBase::SelectedElementLayers() const {
  return hosts::SelectedElementLayers(Container());
}
ElementLayerSwitches ViewHostBase::LayerOfElement(std::int32_t id) const {
  return hosts::LayerOfElement(Container(), id);
}

bool ViewHostBase::CanUndo() const { return Drawing() && Drawing()->GetUndoStack().CanUndo(); }
// Uses the drawing without a test, as do Undo, RedoName and Redo: call them only after CanUndo or
// CanRedo has returned true, which also establishes that there is a drawing.
std::string ViewHostBase::UndoName() const { return Drawing()->GetUndoStack().GetUndoName(); }
void ViewHostBase::Undo() { Drawing()->Undo(); }
bool ViewHostBase::CanRedo() const { return Drawing() && Drawing()->GetUndoStack().CanRedo(); }
std::string ViewHostBase::RedoName() const { return Drawing()->GetUndoStack().GetRedoName(); }
void ViewHostBase::Redo() { Drawing()->Redo(); }
void ViewHostBase::ResetUndo() {
  if (Drawing()) Drawing()->ResetUndo();
}
// The count an exception left behind: the commands it cut short never end their use.
void ViewHostBase::ResetDrawingUsers() {
  // Several uses may be open at once, so one EndUse might not be enough: a count of 2 takes two
  // calls. At zero the loop does nothing.
  if (CDisegnoCore* drawing = Drawing())
    while (drawing->GetUsers() > 0) drawing->EndUse();
}
void ViewHostBase::RecomputeExtents() {
  if (Container()) Container()->RecomputeExtents(false);
}

void ViewHostBase::ZoomExtents() { base_.OnZoomExtents(); }
void ViewHostBase::ZoomPrevious() { base_.OnZoomPrevious(); }
void ViewHostBase::ZoomFactor(double factor) { base_.ZoomFattore(factor, false); }
// Only resets the mark that the view stands at its extents; the zoom itself does not change.
void ViewHostBase::ClearAtExtents() { base_.State().zoomExtentsDone = 0; }
void ViewHostBase::ToggleObjectSnap(ObjectSnap mode) { hosts::ToggleObjectSnap(base_.activeSnaps_, mode); }
void ViewHostBase::SnapNone() { hosts::SnapNone(base_.activeSnaps_); }
// Changes the switches without redrawing. The result tells the caller whether the display is out
// of date: with the print area shown and the tiling grid hidden the first call returns true, a
// second one false.
bool ViewHostBase::HidePrintAreaDisplay() {
  docwindows::ViewSwitches& shown = base_.switches_;
  if (shown.printAreaShown == 0 && shown.tilingGridShown == 0) return false;
  shown.printAreaShown = 0;
  shown.tilingGridShown = 0;
  return true;
}
CPunto2D ViewHostBase::CursorPoint() const { return {base_.State().cursorX, base_.State().cursorY}; }
// Without a container the factor is 1.0, so values multiplied or divided by it stay as they are.
double ViewHostBase::UnitsFactor() const { return Container() ? Container()->GetUnitsFactor() : 1.0; }

void ViewHostBase::MouseMoveAt(const CPunto2D& world) {
  if (DrawingViewMouse* mouse = Mouse()) mouse->MoveTo(world);
}
void ViewHostBase::ClickAt(const CPunto2D& world) {
  if (DrawingViewMouse* mouse = Mouse()) mouse->ClickAt(world);
}

void ViewHostBase::RefreshRubberBand() {
  if (DrawingViewMouse* mouse = Mouse()) mouse->MoveTo(mouse->CursorWorld());
}

void ViewHostBase::Regenerate() {
  // The elements are regenerated before the redraw so that it shows their new shapes. The combos
  // and the redraw follow even when there is no container.
  if (Container()) Container()->RegenerateAll();
  RefillLayerCombo();
  Redraw(true);
}
void ViewHostBase::ApplyTypeFilter(std::uint32_t mask) {
  if (Container()) Container()->SetTypeFilter(mask);
}

// The leading :: picks the global function. Without it the name would find this method again and
// the call would recurse without end.
void ViewHostBase::AddTraceLine(const std::string& text) { ::AddTraceLine(text); }
void ViewHostBase::ReportException(const std::string& traceText, const std::string& what) {
  app::GetCrashReporter().ReportException(traceText, what);
}
void ViewHostBase::OpenHelp() { WinHelp(kHelpIndexCommand, 0); }
CDisegnoCore* ViewHostBase::EditedDrawing() { return Drawing(); }
CRettangolo ViewHostBase::VisibleArea() const { return base_.GetAreaVisibile(); }
void ViewHostBase::ZoomWindow(const CRettangolo& world) { base_.ZoomFinestra(world, true); }

void ViewHostBase::MovePointerTo(const CPunto2D& world) {
  // WorldToClient gives a position within the viewport, while QCursor::setPos expects screen
  // coordinates, hence the mapping through the viewport on the next line.
  const app::ScrollPoint p = base_.WorldToClient(world.x, world.y);
  QCursor::setPos(base_.viewport()->mapToGlobal(QPoint(p.x, p.y)));
}
void ViewHostBase::SetCursorResource(int resource) { base_.ImpostaCursoreClasse(resource); }

}  // namespace commands
