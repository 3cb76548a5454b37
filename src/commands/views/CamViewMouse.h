// The mouse of a CAM view while a contour or bridge command waits for a click: a left click goes
// through the click state machine of the command core at the world point under the cursor. The
// view keeps every other press and release.
#pragma once
#include <functional>

#include "commands/mouse/ClickStateMachine.h"
#include "commands/selection/PressHitTest.h"
#include "docwindows/view/ViewMouse.h"
#include "editing/snap/SnapHints.h"

class CViewCam;

namespace commands {

class CamViewMouse : private mouse::ClickHost {
 public:
  // view and session are borrowed and outlive the mouse; refresh shows the pane again after a click.
  CamViewMouse(CViewCam& view, CommandSession& session, std::function<void()> refresh);
  ~CamViewMouse() override;
  CamViewMouse(const CamViewMouse&) = delete;
  CamViewMouse& operator=(const CamViewMouse&) = delete;

  // True when the event was taken: a left press or release in a state of those commands.
  bool OnMouse(const docwindows::ViewMouseEvent& event);

 private:
  // ---- ClickHost: the contour and bridge clicks use none of the view's drags, zooms or drops.
  void ZoomWindow(const CRettangolo&) override {}
  void ScrollBy(int, int) override {}
  mouse::Pixel WorldToClient(const CPunto2D& world) const override;
  void MouseMoveAfterClick(const CPunto2D&) override {}
  void SetGridOrigin(double, double) override {}
  void MoveDrawing(double dx, double dy) override;
  void AddTracePoint(const std::string& text) override;
  mouse::Pixel DragOrigin() const override { return {0, 0}; }
  double VisibleHeight() const override { return 0.0; }
  void BeginUndo(int) override {}
  void RecordElement(std::int32_t) override {}
  void RecordMove(double, double) override {}
  void EndUndo(const std::string&) override {}

  // The view's drawing, mapping and pick settings, refreshed before each click.
  void Refresh();

  CViewCam& view_;
  CommandSession& session_;
  std::function<void()> refresh_;
  selection::SelectionView selection_;
  selection::DragState drag_;
  CSnapHintList hints_;
  bool buttonDown_ = false;
  mouse::ClickStateMachine machine_;
};

}  // namespace commands
