// The arc-keeping vertex move. Both neighbouring arcs are rebuilt to one new vertex position, so
// a move that one arc refuses leaves the vertex, and both arcs, where they were.
#include "editing/VertexGripMove.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/payloads/RegionData.h"
#include "drawing/payloads/RegionFill.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/GripDragState.h"
#include "editing/PathSegments.h"
#include "kernel/Arc.h"
#include "kernel/Evaluate.h"

namespace {

// The arc parameter of an arc segment's middle point (the arc runs from 0 to 1).
constexpr double kArcMiddleParameter = 0.5;
// The region's inner point after its outline changed: to be computed again when asked for.
constexpr std::uint8_t kInnerPointStale = 0;

VessaPoint VertexAt(const VessaVertexArray& a, int i) { return {a.vertices[3 * i], a.vertices[3 * i + 1]}; }
double& BulgeAt(VessaVertexArray& a, int i) { return a.vertices[3 * i + 2]; }

double ManhattanDistance(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) + std::fabs(a.y - b.y);
}

VessaPoint ArcMiddle(const VessaPoint& start, double bulge, const VessaPoint& end) {
  VessaPoint middle = start;
  VessaArcPointTangent(VessaArcGeom{start, bulge, end}, kArcMiddleParameter, &middle, nullptr);
  return middle;
}

// The middle point the arc must keep passing through: the one the drag remembered, or, on the
// drag's first move, the arc's present middle point, which the drag then remembers.
VessaPoint RememberedMiddle(CGripDragState* state, bool before, const VessaPoint& present) {
  if (!state) return present;
  bool taken = false;
  CPunto2D* point = before ? state->GetPointBefore(taken) : state->GetPointAfter(taken);
  if (!point) return present;
  if (!taken) {
    point->x = present.x;
    point->y = present.y;
    if (before) {
      state->SetTakenBefore();
    } else {
      state->SetTakenAfter();
    }
  }
  return {point->x, point->y};
}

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
  if (!RegionIsSimpleClosed(element.GetCurve())) {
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

bool MovePathVertex(VessaCurve* path, int index, const VessaPoint& cursor, CGripDragState* state) {
  if (!IsPathCurve(path)) return false;
  VessaVertexArray& a = VessaCurvePath(path)->main;
  if (index < 0 || index >= a.count) return false;
  const VessaPoint old = VertexAt(a, index);
  const bool arcBefore = index > 0 && IsArcBulge(BulgeAt(a, index - 1));
  const bool arcAfter = index + 1 < a.count && IsArcBulge(BulgeAt(a, index));
  const double tolerance = GetModelTolerance();
  VessaPoint target = cursor;
  if (arcBefore && ManhattanDistance(cursor, VertexAt(a, index - 1)) < tolerance) target = old;
  if (arcAfter && ManhattanDistance(cursor, VertexAt(a, index + 1)) < tolerance) target = old;
  VessaArcGeom arc{};
  if (arcBefore) {
    const VessaPoint from = VertexAt(a, index - 1);
    const VessaPoint middle = RememberedMiddle(state, true, ArcMiddle(from, BulgeAt(a, index - 1), old));
    VessaArcFrom3Points(from, middle, target, arc);
    BulgeAt(a, index - 1) = arc.bulge;
  }
  if (arcAfter) {
    const VessaPoint to = VertexAt(a, index + 1);
    const VessaPoint middle = RememberedMiddle(state, false, ArcMiddle(old, BulgeAt(a, index), to));
    VessaArcFrom3Points(target, middle, to, arc);
    BulgeAt(a, index) = arc.bulge;
  }
  a.vertices[3 * index] = target.x;
  a.vertices[3 * index + 1] = target.y;
  VessaCurveUpdateExtents(path);
  return true;
}

bool MoveVertexGrip(CCadElement& element, const VessaPoint& cursor, int grip, CGripDragState* state) {
  if (grip < 0) return false;
  if (element.GetType() == kTypeRegion) return MoveRegionVertexGrip(element, cursor, grip, state);
  if (element.GetType() != kTypePolyline || !MovePathVertex(element.GetCurve(), grip, cursor, state)) return false;
  MarkMoved(element);
  return true;
}
