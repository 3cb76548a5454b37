// The arc's radius grips, the per-mouse-move entry that runs the point and handle movers and
// drops the element's caches, and the end of a drag, which writes the dragged copy back into
// the drawing and records the element for undo only when its stored record changed.
#include <cmath>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/grips/GripMove.h"
#include "editing/grips/GripMoveSupport.h"
#include "kernel/Point.h"

using namespace editing;

namespace {

using namespace gripmove;

// Records per element the undo step's first memory file is sized for (one dragged element).
constexpr int kUndoRecordHint = 1;

}  // namespace

bool MoveArcRadiusGrip(CCadElement& element, const VessaPoint& cursor, int grip, GripMoveFeedback& feedback) {
  CSegmento arc;
  if (grip < 0 || element.GetType() != kTypeArc || !element.GetSegment(arc, 0, false, element.GetCurve()) ||
      !arc.IsArc()) {
    return false;
  }
  SetAnchor(feedback, arc.centre);
  SetReference(feedback, arc.centre);
  const double r = VessaPointDistance(arc.centre, cursor);
  if (!(r >= GetModelTolerance())) return false;
  const VessaPoint start = Along(arc.centre, arc.startAngle, r);
  Attempt attempt(element);
  double radius = 0, sweep = 0, chord = 0;
  if (!SetArcCentreSweep(element, ToPunto(start), ToPunto(arc.centre), arc.sweep, &radius, &sweep, &chord)) {
    return attempt.Refuse();
  }
  SetArcStatus(feedback, radius, std::fabs(sweep), chord);
  return attempt.Keep();
}

bool MoveGripAndUpdate(CCadElement& element, const VessaPoint& cursor, int pointGrip, int handleGrip,
                       const GripView& view, GripMoveFeedback& feedback) {
  if (!element.GetCurve()) return false;
  bool moved = MoveGrip(element, cursor, pointGrip, feedback);
  moved = MoveHandleGrip(element, cursor, handleGrip, view, feedback) || moved;
  element.FreeDisplayCurve();
  element.SetModifiedFlag(true);
  element.InvalidateCaches();
  return moved;
}

bool editing::ApplyGripDrag(CVessaCurves& container, const CCadElement& dragged, CUndoDisegno* undo) {
  CCadElement* target = container.FindById(dragged.GetId());
  if (!target || target->IsErased()) return false;
  if (RecordBytes(*target) == RecordBytes(dragged)) return false;
  if (undo) undo->RecordElement(*target, kUndoRecordHint);
  // Copy keeps the target's id; the erase mark is the drawing's, not the copy's.
  const std::int16_t erased = target->GetErased();
  target->Copy(dragged);
  target->SetErased(erased);
  target->SetModifiedFlag(true);
  target->InvalidateCaches();
  return true;
}
