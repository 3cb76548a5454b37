// The mouse of a drawing view, CAD or CAM: its button presses, releases and moves go through the
// window-free gestures, cursor constraints, selection and click state machine of the command
// core; this class lends them the view, its drawing and its scrolling.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "app/controls/DrawingAids.h"

#include "commands/constraints/CursorConstraints.h"
#include "commands/mouse/ClickDetection.h"
#include "commands/mouse/ClickStateMachine.h"
#include "commands/selection/PressHitTest.h"
#include "docwindows/view/ViewMouse.h"
#include "drawing/element/RenderContext.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/snap/SnapCandidates.h"
#include "editing/snap/SnapHints.h"

class CViewBase;

namespace commands {

// What the mouse asks of its command line: enter runs the pane's Enter, refresh shows the pane
// again after a click changed it, properties runs the PROPERTY command (a double click on an
// element).
struct ViewMouseHooks {
  std::function<void()> enter;
  std::function<void()> refresh;
  std::function<void()> properties;
};

// The view's kind is the session's: a CAM session has the CAM twins (trace names, the contour
// and bridge clicks, the origin move, the CAM previews and tooltip).
class DrawingViewMouse : private mouse::ButtonTarget, private mouse::ClickHost {
 public:
  // view and session are borrowed and outlive the mouse.
  DrawingViewMouse(CViewBase& view, CommandSession& session, ViewMouseHooks hooks);
  ~DrawingViewMouse() override;
  DrawingViewMouse(const DrawingViewMouse&) = delete;
  DrawingViewMouse& operator=(const DrawingViewMouse&) = delete;

  void OnMouse(const docwindows::ViewMouseEvent& event);
  // A typed point: a simulated move to it, then the click a press and release there give.
  void MoveTo(const CPunto2D& world);
  void ClickAt(const CPunto2D& world);
  // What the end and the cancel of a command empty: the drag state and the rubber bands.
  void ClearTemporaryElements();

  // One step of the drawing's object-snap search (the view's timers run it on every tick).
  void SearchForOSnap();
  const CElencoOSnap& Candidates() const { return candidates_; }
  // The cursor tooltip and the other information boxes the dynamic layer draws.
  const std::vector<CRiquadroInfo>& InfoBoxes() const { return infoBoxes_; }

  selection::SelectionView& Selection() { return selection_; }
  // Selects the elements of the drawing's current layer (also before the mouse's first event).
  void SelectCurrentLayer();
  selection::DragState& Drag() { return drag_; }
  const CPunto2D& CursorWorld() const { return cursor_; }
  // Temporary element 2: the rubber line of the running command, empty when it shows none.
  const CCadElement& RubberLine() const { return rubberLine_; }
  // Where a right click that is not Enter goes (the view's context menu at a client pixel).
  void SetContextMenu(std::function<void(mouse::Pixel)> menu) { contextMenu_ = std::move(menu); }
  // The window system's double-click time by default; tests set their own, and their clock on the view.
  void SetDoubleClickInterval(std::uint32_t milliseconds) { buttons_.SetDoubleClickInterval(milliseconds); }

 private:
  // ---- ButtonTarget
  bool CommandRuns() const override;
  int HitTest(mouse::Pixel at) override;
  mouse::Pixel CursorPixel() const override { return cursorPixel_; }
  CPunto2D CursorPoint() const override { return cursor_; }
  int SnapRelease(mouse::Pixel at) override;
  void Click(const CPunto2D& world, mouse::Pixel at, unsigned flags, int drag) override;
  void PressHints() override;
  void ClearPressMarkers() override;
  void Properties() override;
  void PanBy(int dx, int dy) override;
  void EndPan() override;
  void ZoomExtents() override;
  void Enter() override;
  void ContextMenu(mouse::Pixel at) override;
  // The redraw the view's timer owes a pan or scroll step is no longer due.
  void ClearDelayedRedraw() override;
  void ResetDragMode() override { drag_.dragMode = selection::kDragNone; }

  // ---- ClickHost
  void ZoomWindow(const CRettangolo& world) override;
  void ScrollBy(int dx, int dy) override { PanBy(dx, dy); }
  mouse::Pixel WorldToClient(const CPunto2D& world) const override;
  void MouseMoveAfterClick(const CPunto2D& cursor) override;
  void SetGridOrigin(double x, double y) override;
  // MOVE_UCS_ORIGIN's click in a CAM view: the whole drawing moves so that the click becomes the
  // origin, the view and its cursor moving with it, as one undo step.
  void MoveDrawing(double dx, double dy) override;
  void AddTracePoint(const std::string& text) override;
  mouse::Pixel DragOrigin() const override { return buttons_.dragOrigin; }
  double VisibleHeight() const override;
  void BeginUndo(int operationKind) override;
  void RecordElement(std::int32_t id) override;
  void RecordMove(double dx, double dy) override;
  void EndUndo(const std::string& name) override;

  // The view's state the selection and the constraints read, refreshed before each event.
  void Refresh(unsigned flags);
  // ApplicaSnapCursore at the client pixel; the cursor follows.
  int SnapAt(mouse::Pixel at, bool consume);
  // The mouse-move logic after the snap: rubber bands, drags and panning, readout, repaint.
  void MouseMove(mouse::Pixel at, unsigned flags, int drag, bool simulated);
  // The view's marked element follows the element under a slowly moving cursor.
  void HoverHighlight(mouse::Pixel at);
  void ShowReadout();
  // The markers the dynamic layer draws for the candidates, refreshed after each search step.
  void RefreshCandidateMarkers();
  // The cursor tooltip naming the snap in force, with distance and angle from the last point.
  void TestoTooltipSnap();
  void CursorTooltip();
  // The editing reference lines: a live dimension of the segment from picked point 0 to the cursor.
  void ReferenceLines();
  // kind 0: the cursor tooltip (pale yellow); 1: a reference label (light cyan).
  void AggiungiTooltip(int kind, const std::string& text, int x, int y);
  CScalaVideo ClientMapping() const;
  // The view class's name before a handler's trace name ("CViewCad::" or "CViewCam::").
  std::string TraceName(const char* handler) const;
  bool CamView() const;
  // The "Select single object" dialog over the candidates of a pick: the chosen index, or -1.
  int ChooseOne(const editing::HitsAt& hits);

  CViewBase& view_;
  QPointer<CViewBase> viewAlive_;  // null once the view went (a frame may delete it first)
  CommandSession& session_;
  ViewMouseHooks hooks_;
  std::function<void(mouse::Pixel)> contextMenu_;
  selection::SelectionView selection_;
  selection::DragState drag_;
  CSnapHintList hints_;
  CElencoOSnap candidates_;
  const void* searchedDrawing_ = nullptr;  // the drawing whose snap search the timers ran
  std::vector<SnapMarkerRecord> candidateMarkers_;
  std::vector<CRiquadroInfo> infoBoxes_;
  CVessaCurves referenceLines_;
  mouse::Pixel rawPixel_{0, 0};       // where the last real move left the pointer, before any snap
  mouse::Pixel lastMovePixel_{0, 0};  // the client pixel of the previous real move
  CIndicePunti stretchVertices_;
  CVessaCurves stretchCopies_;
  constraints::ConstraintOptions options_;
  constraints::CursorSnapState snapState_;
  CVessaCurves hintDisplay_;
  CPunto2D cursor_;
  mouse::Pixel cursorPixel_{0, 0};
  unsigned flags_ = 0;  // the key flags of the event being handled
  CPunto2D pressCopy1_, pressCopy2_;
  CCadElement rubberLine_{0};
  CCadElement polygonFill_{0};
  mouse::MouseButtons buttons_;
  mouse::ClickStateMachine machine_;
};

}  // namespace commands
