// The hosts' shared part (see ViewHostBase.h).
#include "commands/views/ViewHostBase.h"

#include <QCursor>

#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "commands/views/DrawingViewMouse.h"
#include "commands/views/HostContainer.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"

namespace commands {

// Carries out command requests on one drawing view: selection, undo, zoom, snaps, pointer and
// simulated mouse input. The drawing and its container are fetched from the view on each call and
// not kept here, so a request acts on the drawing the view has at that moment. Selection work goes
// to helpers in hosts, which receive the container pointer even when it is null. Mouse requests go
// to the view's mouse and are dropped when there is none.
ViewHostBase::ViewHostBase(CViewBase& view, std::function<void(const std::string&)> showMessage,
                           std::function<DrawingViewMouse*()> mouse)
    : base_(view), showMessage_(std::move(showMessage)), mouse_(std::move(mouse)) {}

CDisegnoCore* ViewHostBase::Drawing() const { return base_.GetDisegnoCore(); }
// Null when the view has no drawing, so the callers below either test it or pass it on.
CVessaCurves* ViewHostBase::Container() const { return Drawing() ? Drawing()->GetContainer() : nullptr; }

int ViewHostBase::CountSelected() const { return Container() ? Container()->CountSelected() : 0; }
void ViewHostBase::DeselectAll() { hosts::SelectAllElements(Container(), false); }
void ViewHostBase::SelectAll() { hosts::SelectAllElements(Container(), true); }
void ViewHostBase::SelectCurrentLayer() {
  if (DrawingViewMouse* mouse = Mouse()) mouse->SelectCurrentLayer();
}
void ViewHostBase::InvertSelection() { hosts::InvertSelection(Container()); }
void ViewHostBase::SetGripsOnSelected(bool on) { hosts::SetGripsOnSelected(Container(), on); }
bool ViewHostBase::HasCurrentLayer() const { return hosts::HasCurrentLayer(Container()); }
std::vector<ElementLayerSwitches> ViewHostBase::SelectedElementLayers() const {
  return hosts::SelectedElementLayers(Container());
}
ElementLayerSwitches ViewHostBase::LayerOfElement(std::int32_t id) const {
  return hosts::LayerOfElement(Container(), id);
}

bool ViewHostBase::CanUndo() const { return Drawing() && Drawing()->GetUndoStack().CanUndo(); }
// UndoName, Undo, RedoName and Redo use the drawing without a null test: call them only after
// CanUndo or CanRedo has returned true.
std::string ViewHostBase::UndoName() const { return Drawing()->GetUndoStack().GetUndoName(); }
void ViewHostBase::Undo() { Drawing()->Undo(); }
bool ViewHostBase::CanRedo() const { return Drawing() && Drawing()->GetUndoStack().CanRedo(); }
std::string ViewHostBase::RedoName() const { return Drawing()->GetUndoStack().GetRedoName(); }
void ViewHostBase::Redo() { Drawing()->Redo(); }
void ViewHostBase::ResetUndo() {
  if (Drawing()) Drawing()->ResetUndo();
}
void ViewHostBase::RecomputeExtents() {
  if (Container()) Container()->RecomputeExtents(false);
}

void ViewHostBase::ZoomExtents() { base_.OnZoomExtents(); }
void ViewHostBase::ZoomFactor(double factor) { base_.ZoomFattore(factor, false); }
// Clears only the flag in the view's state; the zoom itself does not change.
void ViewHostBase::ClearAtExtents() { base_.State().zoomExtentsDone = 0; }
void ViewHostBase::ToggleObjectSnap(ObjectSnap mode) { hosts::ToggleObjectSnap(base_.m_SnapAttivi, mode); }
void ViewHostBase::SnapNone() { hosts::SnapNone(base_.m_SnapAttivi); }
// The position last stored in the view's state; the system pointer is not asked.
CPunto2D ViewHostBase::CursorPoint() const { return {base_.State().cursorX, base_.State().cursorY}; }
// Without a container the factor is 1.0, so scaling by it changes nothing.
double ViewHostBase::UnitsFactor() const { return Container() ? Container()->GetUnitsFactor() : 1.0; }

void ViewHostBase::MouseMoveAt(const CPunto2D& world) {
  if (DrawingViewMouse* mouse = Mouse()) mouse->MoveTo(world);
}
void ViewHostBase::ClickAt(const CPunto2D& world) {
  if (DrawingViewMouse* mouse = Mouse()) mouse->ClickAt(world);
}

// The leading :: selects the global function. Without it the name would find this member, which
// would call itself without end.
void ViewHostBase::AddTraceLine(const std::string& text) { ::AddTraceLine(text); }
void ViewHostBase::ReportException(const std::string& traceText, const std::string& what) {
  app::GetCrashReporter().ReportException(traceText, what);
}
CDisegnoCore* ViewHostBase::EditedDrawing() { return Drawing(); }
CRettangolo ViewHostBase::VisibleArea() const { return base_.GetAreaVisibile(); }
void ViewHostBase::ZoomWindow(const CRettangolo& world) { base_.ZoomFinestra(world, true); }

// QCursor works in screen coordinates, so the point is converted twice: world to client pixels,
// then from the viewport to the screen.
void ViewHostBase::MovePointerTo(const CPunto2D& world) {
  const app::ScrollPoint p = base_.WorldToClient(world.x, world.y);
  QCursor::setPos(base_.viewport()->mapToGlobal(QPoint(p.x, p.y)));
}
void ViewHostBase::SetCursorResource(int resource) { base_.ImpostaCursoreClasse(resource); }

}  // namespace commands
