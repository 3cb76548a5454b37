// What a left click does (GestisciClick): the entry step that stores the point and lays the snap
// hints for the next one, the step of the command state (window corners, polygon vertices, zoom,
// grid origin, ID, DIST, AREA, the CAM origin) and the step of the mouse mode (pick selection,
// zoom and selection windows, the end of a pan, dropping the dragged selection or grips).
#pragma once
#include <cstdint>
#include <string>

#include "commands/mouse/ClickDetection.h"
#include "commands/mouse/MouseModes.h"
#include "commands/selection/PressHitTest.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"
#include "drawing/element/CadElement.h"

class CSnapHintList;

namespace commands::mouse {

// What the click machine asks of its view beyond the command core's host.
class ClickHost {
 public:
  virtual ~ClickHost() = default;
  virtual void ZoomWindow(const CRettangolo& world) = 0;
  // Adds the pixel offset to the scroll position and scrolls the window.
  virtual void ScrollBy(int dx, int dy) = 0;
  virtual Pixel WorldToClient(const CPunto2D& world) const = 0;
  // The mouse-move pass every click ends with.
  virtual void MouseMoveAfterClick(const CPunto2D& cursor) = 0;
  virtual void SetGridOrigin(double x, double y) = 0;
  // Moves the whole CAM drawing by the offset.
  virtual void MoveDrawing(double dx, double dy) = 0;
  virtual void AddTracePoint(const std::string& text) = 0;
  // Where the current left or middle drag started.
  virtual Pixel DragOrigin() const = 0;
  // The height of the visible world area.
  virtual double VisibleHeight() const = 0;
  // One undo step of the operation kind around a change of the drawing; the recorder takes the
  // element ids changed and names the step when it closes.
  virtual void BeginUndo(int operationKind) = 0;
  virtual void RecordElement(std::int32_t id) = 0;
  // The displacement of a move step.
  virtual void RecordMove(double dx, double dy) = 0;
  virtual void EndUndo(const std::string& name) = 0;
};

// The CAM view's chosen bridge, which the bridge clicks keep between two clicks.
struct BridgeChoice {
  std::int32_t regionId = -1;  // the region of the chosen bridge
  std::int32_t targetId = -1;  // the region under a MOVE_BRIDGE target
  int bridgeIndex = -1;        // in the region's bridge list, -1 none
};

// The view's members of the click machine and its one entry.
class ClickStateMachine {
 public:
  ClickStateMachine(CommandSession& session, selection::SelectionView& view, selection::DragState& drag,
                    ClickHost& host, CSnapHintList& hints, const bool& buttonDown)
      : session_(session), view_(view), drag_(drag), host_(host), hints_(hints), buttonDown_(buttonDown) {}

  // x, y the world point; at its pixel or (-1, -1); flags the key flags; drag 0 click, 1 drag.
  void GestisciClick(double x, double y, Pixel at, unsigned flags, int drag);
  // A left drag that grabbed nothing draws the window the first click would start: in the idle
  // state a selection window, at the zoom window's first corner the zoom window, each from the
  // press point. True while the drag draws a window (it does not pan); its release closes it.
  bool DragWindow(const CPunto2D& pressPoint);

  CommandSession& Session() { return session_; }
  selection::SelectionView& View() { return view_; }
  CSnapHintList& Hints() { return hints_; }

  // The click handlers of the machine's own states' rows (the window corners, the polygon, the
  // grid origin, the zoom, ID, DIST, AREA and the CAM origin); each needs the click's machine.
  static bool IdleClick(const StateClick& c);
  static bool ZoomWindowCornerClick(const StateClick& c);
  static bool SelectionWindowCornerClick(const StateClick& c);
  static bool PolygonVertexClick(const StateClick& c);
  static bool SnapOriginClick(const StateClick& c);
  static bool ZoomOptionsClick(const StateClick& c);
  static bool DynamicZoomClick(const StateClick& c);
  static bool ZoomCenterClick(const StateClick& c);
  static bool IdPointClick(const StateClick& c);
  static bool DistFirstClick(const StateClick& c);
  static bool DistSecondClick(const StateClick& c);
  static bool AreaVertexClick(const StateClick& c);
  static bool AreaSelectClick(const StateClick& c);
  static bool UcsOriginClick(const StateClick& c);

  CPunto2D cursorPoint;
  CPunto2D windowCorner1;
  CPunto2D windowCorner2;
  double segmentAngle = 0.0;
  int previousRunning = 0;
  bool polar45 = false;           // switch "AbilitaSmartPolarSnap45"
  int maxPolylineSegments = 100;  // option "MaxNumLineePolilineaPerVT2PuntiMezzo"
  CPunto2D gripPoint;             // where the grabbed grips began to follow the cursor
  editing::GripView gripView;
  CCadElement windowRubber{0};    // temporary element 1
  CCadElement polygonOutline{0};  // temporary element 4
  BridgeChoice bridgeChoice;      // the CAM view's chosen bridge

 private:
  // True when the state step ended the command or started another state.
  bool StateStep(const CPunto2D& p, unsigned flags);
  void ModeStep(const CPunto2D& p, Pixel at, unsigned flags);
  bool AreaSelect(const CPunto2D& p);
  void PickSelection(const CPunto2D& p, unsigned flags);
  void MoveSelection();
  void DropGrips(const CPunto2D& p);

  CommandSession& session_;
  selection::SelectionView& view_;
  selection::DragState& drag_;
  ClickHost& host_;
  CSnapHintList& hints_;
  const bool& buttonDown_;
};

}  // namespace commands::mouse
