// The click state machine: entry step, state step and mode step of a left click, and the final
// mouse-move pass that rebuilds the dynamic elements for the new state.
#include "commands/mouse/ClickStateMachine.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>

#include "commands/constraints/HintSnapping.h"
#include "commands/interpreter/TransparentWords.h"
#include "commands/mouse/DynamicZoom.h"
#include "commands/mouse/MouseTexts.h"
#include "commands/states/CommandTexts.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripMove.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/PolylineClose.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/snap/SnapHints.h"
#include "editing/transforms/ElementTransform.h"
#include "kernel/Tolerance.h"

namespace commands::mouse {
namespace {

// Carries a left click from its world point to its effect on the drawing. GestisciClick stores the
// point, lays snap hints and runs the click handler of the current state code; a handler returning
// true has settled the click, otherwise ModeStep acts on runningCommand. Windows use both steps:
// the second corner's handler sets the state to Idle, and ModeStep, in the same click, reads that
// Idle as the sign that the window is complete. previousRunning holds the mode to go back to when
// a selection window, a pan, a move or a grip edit ends.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// Undo operation kinds of the two drops.
constexpr int kUndoMove = 1;
constexpr int kUndoGripEdit = 4;
// A zoom window grows by this share of its size on each side.
constexpr double kZoomWindowMarginPercent = 5.0;

template <typename... Args>
std::string Format(const char* format, Args... args) {
  // Text longer than 255 characters is cut, not overrun. The arguments go through C varargs, so
  // they must be plain numbers or C strings that match the format.
  char text[256];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

}  // namespace

void ClickStateMachine::GestisciClick(double x, double y, Pixel at, unsigned flags, int drag) {
  // The flag is a reference to a member kept outside the machine. Without a button down nothing
  // happens, not even the closing mouse-move pass.
  if (!buttonDown_) return;
  CommandSession& s = session_;
  // Must come before pickedPoints[0] is overwritten below, since the angle runs from the previous
  // point to this one: from (0, 0) to (1, 1) it is pi/4.
  if (s.pointStage == 2 && drag == 0) segmentAngle = std::atan2(y - s.pickedPoints[0].y, x - s.pickedPoints[0].x);
  cursorPoint.x = x, cursorPoint.y = y;
  s.trackingBase = true;
  s.clickPoint = cursorPoint;
  const CPunto2D p = cursorPoint;
  if (drag == 0) {
    // While savedStateFlag is set the earlier base point stays, and the hint calls below get clear
    // as false.
    if (!s.savedStateFlag) s.pickedPoints[0] = p;
    const bool clear = !s.savedStateFlag;
    if (s.pointStage == 2) {
      constraints::AggiungiSuggerimentiSegmento(hints_, p, segmentAngle, clear);
    } else if (s.pointStage == 1) {
      constraints::AggiungiSuggerimentiOrto(hints_, p, clear);
      if (polar45) constraints::AggiungiSuggerimenti45(hints_, p, false);
    }
    constraints::AggiungiSuggerimentiElementi(hints_, *view_.container, p, false);
    // A fixed base point keeps lastPoint where it is, whatever is clicked.
    if (!drag_.baseFixed) s.lastPoint = p;
  }
  // (-1, -1) means the caller has no pixel; the pan in ModeStep needs a real one for its scroll
  // offset.
  if (at.x == -1 && at.y == -1) at = host_.WorldToClient(p);
  host_.AddTracePoint(Format("%.7lf, %.7lf", p.x, p.y));
  // The release of a drag that drew a window gives the window's second corner.
  const bool closesWindow = drag != 0 && s.stateCode == SelectionWindowCorner;
  // Any other drag skips the state step, so a pan or a drop made during a command is not taken as
  // one of its points. ended is then false and ModeStep handles the release.
  const bool ended = (drag == 0 || closesWindow) && StateStep(p, flags);
  if (!ended) ModeStep(p, at, flags);
  host_.MouseMoveAfterClick(cursorPoint);
}

bool ClickStateMachine::DragWindow(const CPunto2D& pressPoint) {
  CommandSession& s = session_;
  switch (s.stateCode) {
    // A window already open keeps its first corner, so asking again during the same drag does not
    // restart it.
    case SelectionWindowCorner:
      return s.runningCommand == running::kSelectionWindow || s.runningCommand == running::kZoomWindow;
    case Idle:
      // Only a press that grabbed nothing, with no mode running, may start a selection window.
      if (s.runningCommand != running::kNone || drag_.dragMode != selection::kDragNone) return false;
      s.runningCommand = running::kSelectionWindow;
      break;
    case ZoomWindowCorner:
      s.ShowMessage(text::kOppositeCorner);
      break;
    case ZoomOptions:
      s.runningCommand = running::kZoomWindow;
      s.ShowMessage(text::kOppositeCorner);
      break;
    default:
      return false;
  }
  windowCorner1 = pressPoint;
  s.stateCode = SelectionWindowCorner;
  return true;
}

bool ClickStateMachine::StateStep(const CPunto2D& p, unsigned flags) {
  return StateRowFor(session_.stateCode).click({session_, p, flags, this});
}

// Stores the corner before it is known to be needed: if PickSelection then finds nothing at the
// point, it opens a selection window that starts here. Returning false lets that pick run.
bool ClickStateMachine::IdleClick(const StateClick& c) {
  c.machine->windowCorner1 = c.point;
  return false;
}

bool ClickStateMachine::ZoomWindowCornerClick(const StateClick& c) {
  c.machine->windowCorner1 = c.point;
  // ModeStep still runs for this click, but it zooms only when the state is Idle, so the first
  // corner alone has no effect on the view.
  c.session.stateCode = SelectionWindowCorner;
  c.session.ShowMessage(text::kOppositeCorner);
  return false;
}

bool ClickStateMachine::SelectionWindowCornerClick(const StateClick& c) {
  CommandSession& s = c.session;
  c.machine->windowCorner2 = c.point;
  // Idle tells ModeStep that both corners are set; runningCommand stays, and decides whether the
  // window zooms or selects.
  s.stateCode = Idle;
  s.Pane().ShowPrompt("", false);
  c.machine->windowRubber.Reset(false, false);
  s.Host().RedrawAtOnce();
  return false;
}

bool ClickStateMachine::PolygonVertexClick(const StateClick& c) {
  CommandSession& s = c.session;
  const CPunto2D& p = c.point;
  // Tested before the push below, so only the first vertex starts the outline. The outline and
  // commandPoints grow together, one vertex a click.
  if (s.commandPoints.empty()) {
    StartPolyline(c.machine->polygonOutline, p.x, p.y);
  } else {
    c.machine->polygonOutline.AddVertexXY(p.x, p.y);
  }
  s.commandPoints.push_back(p);
  return false;
}

bool ClickStateMachine::SnapOriginClick(const StateClick& c) {
  c.machine->host_.SetGridOrigin(c.point.x, c.point.y);
  c.session.TerminaComando(kEndRedraw);
  return true;
}

bool ClickStateMachine::ZoomOptionsClick(const StateClick& c) {
  CommandSession& s = c.session;
  // A click at the options prompt counts as the first window corner. The mode must be set here,
  // because the second click looks at it to zoom instead of selecting.
  s.runningCommand = running::kZoomWindow;
  c.machine->windowCorner1 = c.point;
  s.stateCode = SelectionWindowCorner;
  s.ShowMessage(text::kOppositeCorner);
  return false;
}

bool ClickStateMachine::DynamicZoomClick(const StateClick& c) {
  zoom::DynamicZoomClick(c.session);
  return false;
}

bool ClickStateMachine::ZoomCenterClick(const StateClick& c) {
  // The centre waits in slot 7 until the height is entered; slot 0 would be overwritten by a later
  // click.
  c.session.pickedPoints[7] = c.point;
  c.session.AvviaStatoPrompt(ZoomHeight, Format(text::kZoomHeightPrompt, c.machine->host_.VisibleHeight()));
  return true;
}

bool ClickStateMachine::IdPointClick(const StateClick& c) {
  c.session.ShowMessage(Format(text::kIdAnswer, c.point.x, c.point.y));
  c.session.TerminaComando(kEndAnswer);
  return true;
}

bool ClickStateMachine::DistFirstClick(const StateClick& c) {
  CommandSession& s = c.session;
  // The first point needs its own slot: by the time DistSecondClick runs, GestisciClick may
  // already have put the second point in slot 0.
  s.pickedPoints[1] = c.point;
  s.pickedPoints[0] = c.point;  // the base point of the rubber band
  s.AvviaStatoPrompt(DistSecondPoint, text::kDistSecondPrompt);
  return true;
}

bool ClickStateMachine::DistSecondClick(const StateClick& c) {
  CommandSession& s = c.session;
  const CPunto2D& p = c.point;
  s.pickedPoints[2] = p;
  // From (0, 0) to (3, 4) the answer is distance 5, angle about 53.13 degrees, dx 3 and dy 4.
  // atan2 gives angles from -180 to 180 degrees.
  const double dx = p.x - s.pickedPoints[1].x, dy = p.y - s.pickedPoints[1].y;
  s.ShowMessage(Format(text::kDistAnswer, std::hypot(dx, dy), std::atan2(dy, dx) * kDegreesPerRadian, dx, dy));
  s.TerminaComando(kEndAnswer);
  return true;
}

bool ClickStateMachine::AreaVertexClick(const StateClick& c) {
  c.session.commandPoints.push_back(c.point);
  c.session.AvviaStatoPrompt(AreaNextVertex, text::kAreaNextPrompt);
  return true;
}

bool ClickStateMachine::AreaSelectClick(const StateClick& c) { return c.machine->AreaSelect(c.point); }

bool ClickStateMachine::UcsOriginClick(const StateClick& c) {
  const CPunto2D& p = c.point;
  // The opposite offset brings the clicked point to the origin: a click at (10, 5) moves the
  // drawing by (-10, -5). A point already at the origin within the tolerance moves nothing.
  if (std::fabs(p.x) + std::fabs(p.y) >= tolerance::kZeroLength) c.machine->host_.MoveDrawing(-p.x, -p.y);
  c.session.TerminaComando(kEndEdit);
  return true;
}

bool ClickStateMachine::AreaSelect(const CPunto2D& p) {
  CommandSession& s = session_;
  s.pickedPoints[1] = p;
  const selection::PickResult pick = selection::SelezionaEx(view_, p, false, kSelectPlain);
  CCadElement* e = pick.result == 1 ? view_.container->FindById(pick.id) : nullptr;
  // A miss leaves the state as it is, so the next click can try again.
  if (e == nullptr) return false;
  const double area = GetArea(*e), perimeter = GetLength(*e);
  s.DeselezionaTutto(false);
  s.ShowMessage(Format(text::kAreaAnswer, area, perimeter));
  // Mode 0 measures one element and ends. A positive mode adds and a negative one subtracts, then
  // both ask for the next element: a total of 100 less an area of 30 shows 70.
  if (s.areaMode == 0) {
    s.TerminaComando(kEndAnswer);
    return true;
  }
  std::string prefix;
  if (s.areaMode > 0) {
    s.totalArea += area;
    prefix = text::kAreaAddPrefix;
  } else {
    s.totalArea -= area;
    prefix = text::kAreaSubtractPrefix;
  }
  s.ShowMessage(Format(text::kTotalAreaAnswer, s.totalArea));
  s.AvviaStatoStringa(AreaSelectObjects, prefix + text::kSelectObjects, true);
  return true;
}

void ClickStateMachine::ModeStep(const CPunto2D& p, Pixel at, unsigned flags) {
  CommandSession& s = session_;
  const bool shift = (flags & kFlagShift) != 0;
  // Grips are asked for only when no command is named.
  const int mode = s.commandName.empty() ? kSelectWithGrips : kSelectPlain;
  switch (s.runningCommand) {
    case running::kNone:
      PickSelection(p, flags);
      break;
    case running::kZoomWindow:
      // False on the click that set the first corner, true on the one that set the second.
      if (s.stateCode == Idle) {
        CRettangolo window;
        window.SetFromPoints(windowCorner1, windowCorner2);
        window.InflatePercent(kZoomWindowMarginPercent);
        host_.ZoomWindow(window);
        s.runningCommand = running::kNone;
        s.RipristinaStatoComando(true);
      }
      break;
    case running::kSelectionWindow:
      if (s.stateCode == Idle) {
        selection::Seleziona(view_, windowCorner1, windowCorner2, shift, mode);
        ShowSelectedCount(s);
        // The mode is restored before the command ends, and previousRunning is zeroed so that a
        // later gesture does not return to a stale mode.
        s.runningCommand = previousRunning;
        previousRunning = 0;
        s.TerminaComando(kEndPromptOnly);
        s.Host().Redraw(false);
        // A command waiting for this selection (a toolpath dialog's Select button) keeps waiting:
        // its prompt says to press Enter, which brings the command back.
        if (s.pendingMarker == kPendingSelectionMarker) s.ShowMessage(s.pendingPrompt);
      }
      break;
    case running::kPanDrag: {
      const Pixel origin = host_.DragOrigin();
      // Origin minus release: a drag from (100, 100) to (130, 90) scrolls by (-30, 10).
      host_.ScrollBy(origin.x - at.x, origin.y - at.y);
    }
      s.runningCommand = previousRunning;
      previousRunning = 0;
      s.Host().Redraw(false);
      break;
    case running::kSelectionDrag:
      MoveSelection();
      break;
    case running::kGripsGrabbed:
      // Grips take two clicks: this one only lets them follow the cursor, and the next one drops
      // them through DropGrips.
      s.runningCommand = running::kGripsFollow;
      gripPoint = cursorPoint;
      break;
    case running::kGripsFollow:
      DropGrips(p);
      break;
    default:
      break;
  }
}

void ClickStateMachine::PickSelection(const CPunto2D& p, unsigned flags) {
  CommandSession& s = session_;
  // Grabbed grips belong to the grip modes; picking here would change the selection under them.
  if (drag_.dragMode == selection::kDragGrips) return;
  const int mode = s.commandName.empty() ? kSelectWithGrips : kSelectPlain;
  const selection::PickResult pick = selection::SelezionaEx(view_, p, (flags & kFlagShift) != 0, mode);
  // Nothing was hit, so the point IdleClick stored becomes the first corner of a selection window.
  if (pick.result == 0) {
    s.runningCommand = running::kSelectionWindow;
    s.stateCode = SelectionWindowCorner;
  } else if (pick.result == 1) {
    s.Host().Redraw(false);
    ShowSelectedCount(s);
    // A command waiting for a selection is not ended here; its prompt is shown again over the
    // selected count.
    if (s.pendingMarker == kPendingSelectionMarker) {
      s.Host().ClearTemporaryElements();
      s.Host().Redraw(false);
      s.ShowMessage(s.pendingPrompt);
    } else if (view_.stretchActive) {
      s.Host().ClearTemporaryElements();
      s.Host().Redraw(false);
    } else {
      s.TerminaComando(kEndPromptOnly);
    }
  }
}

void ClickStateMachine::MoveSelection() {
  CommandSession& s = session_;
  CVessaCurvesBase& container = *view_.container;
  // Without drag copies there is no displacement to read, so the command ends with no undo step.
  if (drag_.dragCopies.GetSize() == 0) {
    s.TerminaComando(kEndEdit);
    return;
  }
  s.runningCommand = previousRunning;
  previousRunning = 0;
  s.Host().ClearChangedFlags();
  s.ShowMessage(Format(text::kMovedObjects, drag_.dragCopyCount));
  host_.BeginUndo(kUndoMove);
  bool haveDisplacement = false;
  double dx = 0, dy = 0;
  for (int i = 0; i < container.GetSize(); ++i) {
    CCadElement* e = container.GetAt(i);
    if (e == nullptr || !e->IsSelected()) continue;
    if (!haveDisplacement) {
      VessaPoint from{0, 0}, to{0, 0};
      // The displacement is read once, from the first selected element and the first drag copy,
      // which must therefore belong together. Starts at (2, 3) and (7, 4) give (5, 1), and every
      // selected element is moved by it.
      if (e->GetEndPoint(0, from) && drag_.dragCopies.GetAt(0)->GetEndPoint(0, to)) {
        dx = to.x - from.x;
        dy = to.y - from.y;
      }
      haveDisplacement = true;
    }
    // An element that refused the move (its coordinates would overflow) stays out of the step.
    if (Move(*e, dx, dy)) host_.RecordElement(e->GetId());
  }
  // A move step carries one displacement for all the elements recorded in it.
  host_.RecordMove(dx, dy);
  host_.EndUndo(Format(text::kMovingObjects, drag_.dragCopyCount));
  SetGripsOnSelected(container, kSelectPlain);
  s.TerminaComando(kEndEdit);
}

void ClickStateMachine::DropGrips(const CPunto2D& p) {
  CommandSession& s = session_;
  CVessaCurvesBase& container = *view_.container;
  const editing::GripHitLists& hits = drag_.gripHits;
  s.runningCommand = previousRunning;
  previousRunning = 0;
  s.Host().ClearChangedFlags();
  // An element can have several grabbed grips; the set records it once, so point ids 5, 5 and
  // handle id 5 give one entry.
  std::set<std::int32_t> ids(hits.pointIds.begin(), hits.pointIds.end());
  ids.insert(hits.handleIds.begin(), hits.handleIds.end());
  ids.insert(hits.radiusIds.begin(), hits.radiusIds.end());
  host_.BeginUndo(kUndoGripEdit);
  // Recorded before the loops below change the elements, and inside the undo step that EndUndo
  // closes.
  for (std::int32_t id : ids) host_.RecordElement(id);
  const VessaPoint cursor{p.x, p.y};
  editing::GripMoveFeedback feedback;
  feedback.state = &drag_.gripWorkSet;
  auto polylineLike = [](const CCadElement& e) {
    return e.GetType() == kTypePolyline || e.GetType() == kTypeCurveText;
  };
  for (std::size_t i = 0; i < hits.pointIds.size(); ++i) {
    CCadElement* e = container.FindById(hits.pointIds[i]);
    if (e == nullptr) continue;
    const int grip = hits.pointGrips[i];
    // Read before the move, because moving an end vertex can open the outline and the answer would
    // be lost.
    const bool wasClosed = e->GetType() == kTypePolyline && e->IsClosed();
    // The work set numbers the point grips first and the handle grips after them: with 3 point
    // grips, the first handle is entry 3.
    drag_.gripWorkSet.SetCurrentEntry(static_cast<int>(i));
    MoveGripAndUpdate(*e, cursor, grip, -1, gripView, feedback);
    // A closed outline stays closed: the other end follows the moved first or last vertex.
    if (wasClosed && !e->IsClosed()) ClosePath(*e, grip == 0);
    e->Select(true, kSelectWithGrips);
    if (polylineLike(*e)) {
      if (grip != -1 || e->GetSegmentCount() > maxPolylineSegments) e->UpdateCurveExtents();
      // A vertex dropped on its neighbour would otherwise stay as a second vertex at the same
      // place.
      RemoveDuplicateVertices(*e);
    }
  }
  for (std::size_t i = 0; i < hits.handleIds.size(); ++i) {
    CCadElement* e = container.FindById(hits.handleIds[i]);
    if (e == nullptr) continue;
    const int grip = hits.handleGrips[i];
    const bool wasClosed = e->GetType() == kTypePolyline && e->IsClosed();
    drag_.gripWorkSet.SetCurrentEntry(static_cast<int>(hits.pointIds.size() + i));
    // The grip goes in the handle argument here and -1 in the point argument, the reverse of the
    // loop above.
    MoveGripAndUpdate(*e, cursor, -1, grip, gripView, feedback);
    e->Select(true, kSelectWithGrips);
    if (wasClosed && !e->IsClosed()) ClosePath(*e, grip == 0);
    if (polylineLike(*e) && e->GetSegmentCount() > maxPolylineSegments) e->UpdateCurveExtents();
  }
  for (std::size_t i = 0; i < hits.radiusIds.size(); ++i) {
    CCadElement* e = container.FindById(hits.radiusIds[i]);
    if (e == nullptr) continue;
    MoveArcRadiusGrip(*e, cursor, hits.radiusGrips[i], feedback);
    e->Select(true, kSelectWithGrips);
  }
  // Counts grips, not elements: three vertices of one polyline count as 3.
  const int n = static_cast<int>(hits.pointIds.size() + hits.handleIds.size() + hits.radiusIds.size());
  s.ShowMessage(Format(text::kMovedVertices, n));
  host_.EndUndo(Format(text::kMovingVertices, n));
  s.TerminaComando(kEndEdit);
}

}  // namespace commands::mouse
