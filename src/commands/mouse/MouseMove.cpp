// The rubber bands, drag steps and border rules of a mouse move.
#include "commands/mouse/MouseMove.h"

#include "commands/mouse/MouseModes.h"
#include "commands/states/StateCodes.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripMove.h"
#include "editing/polylines/PolylineClose.h"
#include "editing/transforms/ElementTransform.h"

namespace commands::mouse {
namespace {

// The palette and transparency of the rubber bands.
constexpr RubberLook kInsideWindow{5, 85, 1, false};
constexpr RubberLook kCrossingWindow{1, 85, 1, true};
constexpr RubberLook kZoomWindow{2, 85, 7, false};
constexpr RubberLook kBridgeWindow{5, 85, 7, false};
constexpr RubberLook kInsidePolygon{5, 90, 1, false};
constexpr RubberLook kCrossingPolygon{1, 90, 1, true};
// Scroll codes of one line towards either end of a bar, and no code.
constexpr unsigned kLineUp = 0x00, kLineDown = 0x01, kNoCode = 0xFF;

// Used after SetRegion has succeeded, so a target that holds no region never gets a look.
void Apply(CCadElement& e, const RubberLook& look) {
  e.SetFillColor(look.fill);
  e.SetFillTransparency(look.transparency);
  e.SetColor(look.colour);
  e.Select(look.selected, kSelectPlain);
}

// Runs a temporary polyline through the outline and turns it into target's region. The outline
// must hold at least one point, since element 0 is read unchecked; both callers pass a path that
// ends on its first point again.
bool FilledRegion(CCadElement& target, const std::vector<CPunto2D>& outline, const RubberLook& look) {
  CCadElement boundary(0);
  StartPolyline(boundary, outline[0].x, outline[0].y);
  for (std::size_t i = 1; i < outline.size(); ++i) boundary.AddVertexXY(outline[i].x, outline[i].y);
  if (target.SetRegion(boundary, false, false, 0) == 0) return false;
  Apply(target, look);
  return true;
}

// The axis that stays still carries 0xFF: Horizontal(0x01) gives 0xFF01 and Vertical(0x01) gives
// 0x01FF.
unsigned Horizontal(unsigned code) { return (kNoCode << 8) | code; }
unsigned Vertical(unsigned code) { return (code << 8) | kNoCode; }

}  // namespace

RubberLook WindowLook(int runningCommand, const CPunto2D& corner, const CPunto2D& cursor) {
  if (runningCommand != running::kSelectionWindow) return kZoomWindow;
  // A cursor exactly above or below the corner gives 0 and so takes the crossing look.
  return cursor.x - corner.x > 0 ? kInsideWindow : kCrossingWindow;
}

bool UpdateWindowRubberBand(CCadElement& rubber, int state, int runningCommand, const CPunto2D& corner,
                            const CPunto2D& cursor) {
  // The reset comes before the state test, so a band left from an earlier state disappears on the
  // next update.
  rubber.Reset(false, false);
  if (state != SelectionWindowCorner && state != BridgeParamsWindowCorner) return false;
  CPunto2D a = corner, b = corner, c = cursor, d = cursor;
  // b and d become the two remaining corners: corner (1, 2) and cursor (5, 7) give a (1, 2), b (5,
  // 2), c (5, 7), d (1, 7).
  b.x = cursor.x, d.x = corner.x;
  const RubberLook look =
      state == BridgeParamsWindowCorner ? kBridgeWindow : WindowLook(runningCommand, corner, cursor);
  return FilledRegion(rubber, {a, b, c, d, a}, look);
}

bool UpdatePolygonFill(CCadElement& fill, const std::vector<CPunto2D>& vertices, int windowPolygon,
                       const CPunto2D& cursor) {
  fill.Reset(false, false);
  if (vertices.empty()) return false;
  std::vector<CPunto2D> outline = vertices;
  outline.push_back(cursor);
  outline.push_back(vertices.front());
  return FilledRegion(fill, outline, windowPolygon == 1 ? kInsidePolygon : kCrossingPolygon);
}

void UpdateRubberLine(CCadElement& rubber, const CPunto2D& base, const CPunto2D& cursor) {
  SetLine(rubber, base, cursor, kTypeLine);
}

// Grips are sent to the cursor position itself, while a dragged selection moves by the difference
// since the last step. A step that falls through to the end records the new origin; the early
// returns leave it untouched.
bool DragSelectionOrGrips(DragStep& step) {
  CommandSession& s = step.session;
  selection::DragState& drag = step.drag;
  if (drag.dragMode == selection::kDragGrips) {
    if (step.stretchActive) return false;
    // Code 8 is kept because the grips then follow without a held button; whatever else was
    // running becomes 7.
    if (s.runningCommand != running::kGripsFollow) s.runningCommand = running::kGripsGrabbed;
    const VessaPoint cursor{step.cursor.x, step.cursor.y};
    editing::GripMoveFeedback feedback;
    feedback.state = &drag.gripWorkSet;
    const editing::GripHitLists& hits = drag.gripHits;
    for (std::size_t i = 0; i < hits.pointIds.size(); ++i) {
      CCadElement* copy = drag.dragCopies.FindById(hits.pointIds[i]);
      // A missing copy is skipped, but i still advances, so ids, grip numbers and work-set entries
      // stay matched.
      if (copy == nullptr) continue;
      drag.gripWorkSet.SetCurrentEntry(static_cast<int>(i));
      MoveGripAndUpdate(*copy, cursor, hits.pointGrips[i], -1, step.gripView, feedback);
    }
    for (std::size_t i = 0; i < hits.handleIds.size(); ++i) {
      CCadElement* copy = drag.dragCopies.FindById(hits.handleIds[i]);
      if (copy == nullptr) continue;
      // Read before the move, because moving a handle can leave the polyline open. ClosePath then
      // restores the closure and is told whether handle 0 was the one moved.
      const bool wasClosed = copy->GetType() == kTypePolyline && copy->IsClosed();
      // Work-set entries number the point grips first and the handles after them: with 3 point
      // grips, handle 0 is entry 3.
      drag.gripWorkSet.SetCurrentEntry(static_cast<int>(hits.pointIds.size() + i));
      MoveGripAndUpdate(*copy, cursor, -1, hits.handleGrips[i], step.gripView, feedback);
      if (wasClosed && !copy->IsClosed()) ClosePath(*copy, hits.handleGrips[i] == 0);
    }
    for (std::size_t i = 0; i < hits.radiusIds.size(); ++i) {
      CCadElement* copy = drag.dragCopies.FindById(hits.radiusIds[i]);
      if (copy != nullptr) MoveArcRadiusGrip(*copy, cursor, hits.radiusGrips[i], feedback);
    }
    if (step.rubberLine != nullptr) UpdateRubberLine(*step.rubberLine, s.lastPoint, step.cursor);
  } else if (drag.dragMode == selection::kDragSelection) {
    if (!step.leftHeld) {
      drag.dragMode = selection::kDragNone;  // released without a drag
      return true;
    }
    // Until the drag result is 1 the move counts as handled but nothing shifts, and pressCopy1 is
    // not advanced here.
    if (step.dragResult != 1) return true;
    s.runningCommand = running::kSelectionDrag;
    // With pressCopy1 (10, 10) and cursor (12, 9) the copies shift by (2, -1). pressCopy1 then
    // becomes (12, 9); without that update the next step would add the same distance again.
    const double dx = step.cursor.x - step.pressCopy1.x, dy = step.cursor.y - step.pressCopy1.y;
    for (int i = 0; i < drag.dragCopies.GetSize(); ++i) Move(*drag.dragCopies.GetAt(i), dx, dy);
    // The line starts at pressCopy2, which stays where the drag began, so it shows the whole
    // displacement and not just the last step.
    if (step.rubberLine != nullptr) UpdateRubberLine(*step.rubberLine, step.pressCopy2, step.cursor);
  } else {
    return false;
  }
  step.dragOrigin = step.at;
  step.pressCopy1 = step.cursor;
  s.pointStage = kPointStageDrag;
  return true;
}

// The order of the tests is the priority: the horizontal rules come before the vertical ones, so a
// pointer in a corner of the window scrolls sideways.
BorderAction BorderScrollOrPan(const BorderInput& in) {
  // The scroll bars are taken off first, so the right and bottom border strips lie beside the bars
  // and not under them.
  const int right = in.window.right - in.verticalBarWidth;
  const int bottom = in.window.bottom - in.horizontalBarHeight;
  // On the left edge itself n equals kBorderScrollPixels, and it grows by one for each pixel the
  // pointer goes further out.
  if (in.pointer.x < in.window.left + kBorderScrollPixels)
    return {false, Horizontal(kLineDown), in.window.left - in.pointer.x + kBorderScrollPixels};
  // total minus client is the far end of the scroll range: 1000 wide with 600 visible ends at 400.
  if (in.scroll.x == in.total.x - in.client.x && in.delta.x > 0) return {false, Horizontal(kLineDown), in.delta.x};
  if (in.pointer.x > right - kBorderScrollPixels)
    return {false, Horizontal(kLineUp), in.pointer.x - right + kBorderScrollPixels};
  if (in.scroll.x == 0 && in.delta.x < 0) return {false, Horizontal(kLineUp), in.delta.x};
  if (in.pointer.y < in.window.top + kBorderScrollPixels)
    return {false, Vertical(kLineDown), in.window.top - in.pointer.y + kBorderScrollPixels};
  if (in.scroll.y == in.total.y - in.client.y && in.delta.y > 0) return {false, Vertical(kLineDown), in.delta.y};
  if (in.pointer.y > bottom - kBorderScrollPixels)
    return {false, Vertical(kLineUp), in.pointer.y - bottom + kBorderScrollPixels};
  if (in.scroll.y == 0 && in.delta.y < 0) return {false, Vertical(kLineUp), in.delta.y};
  return {true, 0, 0};
}

}  // namespace commands::mouse
