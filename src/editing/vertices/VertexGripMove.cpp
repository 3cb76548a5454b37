// The arc-keeping vertex move. Both neighbouring arcs are rebuilt to one new vertex position, so
// a move that one arc refuses leaves the vertex, and both arcs, where they were.
#include "editing/vertices/VertexGripMove.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/grips/GripDragState.h"
#include "editing/grips/GripMoveSupport.h"
#include "editing/polylines/PathSegments.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

using gripmove::ArcBulgeThrough;
using gripmove::ArcSegmentMiddle;
using gripmove::RememberedMiddle;

// The region's inner point after its outline changed: to be computed again when asked for.
constexpr std::uint8_t kInnerPointStale = 0;

VessaPoint VertexAt(const VessaVertexArray& a, int i) { return {a.vertices[3 * i], a.vertices[3 * i + 1]}; }
double& BulgeAt(VessaVertexArray& a, int i) { return a.vertices[3 * i + 2]; }

bool IsPathCurve(const VessaCurve* c) { return c && c->kind == kVessaPath && c->geometry; }

void MarkMoved(CCadElement& element) {
  element.SetModifiedFlag(true);
  element.InvalidateCaches();
}

bool MoveRegionVertexGrip(CCadElement& element, const VessaPoint& cursor, int grip, CGripDragState* state) {
  int loop = -1, base = 0;
  VessaCurve* path = nullptr;
  if (!element.LocateRegionVertex(grip, loop, path, base) || !IsPathCurve(path)) return false;
  CCadElement saved(element.GetId());
  saved.Copy(element);
  const int index = grip - base;
  const int last = VessaCurvePath(path)->main.count - 1;
  if (!MovePathVertex(path, index, cursor, state)) return false;
  // A loop's first and closing vertex are one point: the other follows where this one went.
  const VessaPoint moved = VertexAt(VessaCurvePath(path)->main, index);
  if (index == 0 && last > 0) MovePathVertex(path, last, moved, state);
  if (index == last && last > 0) MovePathVertex(path, 0, moved, state);
  // A loop that crosses itself or another, or a hole that left the boundary, is no region.
  if (!element.IsValidRegion()) {
    element.Copy(saved);
    return false;
  }
  if (CRegionData* region = element.GetRegionData(); region && region->IsInnerPointValid()) {
    region->innerPoint.flag = kInnerPointStale;
  }
  MarkMoved(element);
  return true;
}

}  // namespace

bool editing::MovePathVertex(VessaCurve* path, int index, const VessaPoint& cursor, CGripDragState* state) {
  if (!IsPathCurve(path)) return false;
  VessaVertexArray& a = VessaCurvePath(path)->main;
  if (index < 0 || index >= a.count) return false;
  const VessaPoint old = VertexAt(a, index);
  const bool arcBefore = index > 0 && IsArcBulge(BulgeAt(a, index - 1));
  const bool arcAfter = index + 1 < a.count && IsArcBulge(BulgeAt(a, index));
  const double tolerance = GetModelTolerance();
  VessaPoint target = cursor;
  if (arcBefore && gripmove::Manhattan(cursor, VertexAt(a, index - 1)) < tolerance) target = old;
  if (arcAfter && gripmove::Manhattan(cursor, VertexAt(a, index + 1)) < tolerance) target = old;
  // Both arcs are worked out before either is written: one that would come out straight (the
  // cursor on the line through its far end and its remembered middle) refuses the whole move.
  double bulgeBefore = 0, bulgeAfter = 0;
  if (arcBefore) {
    const VessaPoint from = VertexAt(a, index - 1);
    const VessaPoint middle = RememberedMiddle(state, true, ArcSegmentMiddle(from, BulgeAt(a, index - 1), old));
    if (!ArcBulgeThrough(from, middle, target, bulgeBefore)) return false;
  }
  if (arcAfter) {
    const VessaPoint to = VertexAt(a, index + 1);
    const VessaPoint middle = RememberedMiddle(state, false, ArcSegmentMiddle(old, BulgeAt(a, index), to));
    if (!ArcBulgeThrough(target, middle, to, bulgeAfter)) return false;
  }
  if (arcBefore) BulgeAt(a, index - 1) = bulgeBefore;
  if (arcAfter) BulgeAt(a, index) = bulgeAfter;
  a.vertices[3 * index] = target.x;
  a.vertices[3 * index + 1] = target.y;
  VessaCurveUpdateExtents(path);
  return true;
}

bool editing::MoveVertexGrip(CCadElement& element, const VessaPoint& cursor, int grip, CGripDragState* state) {
  if (grip < 0) return false;
  if (element.GetType() == kTypeRegion) return MoveRegionVertexGrip(element, cursor, grip, state);
  if (element.GetType() != kTypePolyline || !MovePathVertex(element.GetCurve(), grip, cursor, state)) return false;
  MarkMoved(element);
  return true;
}
