// Dragging the middle handle of one path segment: a straight segment is translated and the arcs
// beside it keep passing through the middle points they had when the drag began; an arc segment
// is bent through the cursor. Regions move the loop that holds the segment and stay valid.
#include <cmath>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/grips/GripMoveSupport.h"
#include "editing/polylines/PathSegments.h"
#include "editing/vertices/VertexGripMove.h"
#include "kernel/Point.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

using namespace gripmove;

// The region's inner point after its outline changed: to be computed again when asked for.
constexpr std::uint8_t kInnerPointStale = 0;
// A loop needs two segments before its first and last segments are neighbours.
constexpr int kMinimumLoopSegments = 2;

struct Vertex {
  VessaPoint at;
  double bulge;
};

// The last vertex of a path's storage has no bulge slot: it is read as 0 and never written.
std::vector<Vertex> ReadVertices(const VessaVertexArray& a) {
  std::vector<Vertex> v(a.count);
  for (int i = 0; i < a.count; ++i)
    v[i] = {{a.vertices[3 * i], a.vertices[3 * i + 1]}, i + 1 < a.count ? a.vertices[3 * i + 2] : 0.0};
  return v;
}

void WriteVertices(VessaVertexArray& a, const std::vector<Vertex>& v) {
  for (int i = 0; i < a.count; ++i) {
    a.vertices[3 * i] = v[i].at.x;
    a.vertices[3 * i + 1] = v[i].at.y;
    if (i + 1 < a.count) a.vertices[3 * i + 2] = v[i].bulge;
  }
}

// Arc segment i bent through the cursor; the old middle stays when the cursor comes within the
// drawing tolerance of either end. False when nothing changes or the arc would come out straight.
bool BendArc(std::vector<Vertex>& v, int i, const VessaPoint& cursor) {
  const double t = GetModelTolerance();
  if (Manhattan(cursor, v[i].at) < t || Manhattan(cursor, v[i + 1].at) < t) return false;
  return ArcBulgeThrough(v[i].at, cursor, v[i + 1].at, v[i].bulge);
}

// Straight segment i translated by d; in a closed loop the first and closing vertex move as one.
// Each arc beside it is rebuilt through the middle it had when the drag began (point before for
// the arc ending at the segment, point after for the one starting there).
bool TranslateStraight(std::vector<Vertex>& v, int i, const VessaPoint& d, bool closed, CGripDragState* state) {
  const int segments = static_cast<int>(v.size()) - 1;
  const int previous = i > 0 ? i - 1 : (closed ? segments - 1 : -1);
  const int next = i + 1 < segments ? i + 1 : (closed ? 0 : -1);
  VessaPoint middleBefore{0, 0}, middleAfter{0, 0};
  const bool arcBefore = previous >= 0 && previous != i && IsArcBulge(v[previous].bulge);
  const bool arcAfter = next >= 0 && next != i && IsArcBulge(v[next].bulge);
  if (arcBefore) {
    middleBefore =
        RememberedMiddle(state, true, ArcSegmentMiddle(v[previous].at, v[previous].bulge, v[previous + 1].at));
  }
  if (arcAfter)
    middleAfter = RememberedMiddle(state, false, ArcSegmentMiddle(v[next].at, v[next].bulge, v[next + 1].at));
  for (int k : {i, i + 1}) v[k].at.x += d.x, v[k].at.y += d.y;
  if (closed && i == 0) v[segments].at = v[0].at;
  if (closed && i + 1 == segments) v[0].at = v[segments].at;
  if (arcBefore && !ArcBulgeThrough(v[previous].at, middleBefore, v[previous + 1].at, v[previous].bulge)) return false;
  if (arcAfter && !ArcBulgeThrough(v[next].at, middleAfter, v[next + 1].at, v[next].bulge)) return false;
  return true;
}

// A straight neighbour whose far end the moved vertex landed on: the segment would be lost.
bool LosesSegment(const std::vector<Vertex>& v) {
  for (std::size_t k = 0; k + 1 < v.size(); ++k)
    if (VessaSameVertex(v[k].at, v[k + 1].at)) return true;
  return false;
}

bool IsPath(const VessaCurve* c) { return c && c->kind == kVessaPath && c->geometry; }

}  // namespace

bool editing::MovePathSegmentHandle(VessaCurve* path, int segment, const VessaPoint& cursor, const VessaPoint& d,
                                    bool arcsOnly, CGripDragState* state) {
  if (!IsPath(path)) return false;
  VessaVertexArray& a = VessaCurvePath(path)->main;
  if (segment < 0 || segment + 1 >= a.count) return false;
  std::vector<Vertex> v = ReadVertices(a);
  const int segments = a.count - 1;
  const bool closed = segments >= kMinimumLoopSegments && VessaSameVertex(v.front().at, v.back().at);
  if (IsArcBulge(v[segment].bulge)) {
    if (!BendArc(v, segment, cursor)) return false;
  } else if (arcsOnly || VessaSameVertex(d, VessaPoint{0, 0})) {
    return false;
  } else if (!TranslateStraight(v, segment, d, closed, state) || LosesSegment(v)) {
    return false;
  }
  WriteVertices(a, v);
  VessaCurveUpdateExtents(path);
  return true;
}

bool editing::MoveSegmentHandle(CCadElement& element, int segment, const VessaPoint& cursor, const VessaPoint& d,
                                bool arcsOnly, CGripDragState* state) {
  if (element.GetType() != kTypeRegion) {
    if (!MovePathSegmentHandle(element.GetCurve(), segment, cursor, d, arcsOnly, state)) return false;
    element.SetModifiedFlag(true);
    element.InvalidateCaches();
    return true;
  }
  int loop = -1, base = 0;
  VessaCurve* path = nullptr;
  if (!element.LocateRegionSegment(segment, loop, path, base)) return false;
  Attempt attempt(element);
  if (!MovePathSegmentHandle(path, segment - base, cursor, d, false, state)) return attempt.Refuse();
  // A loop that crosses itself or another, or a hole that left the boundary, is no region.
  if (!element.IsValidRegion()) return attempt.Refuse();
  if (CRegionData* region = element.GetRegionData(); region && region->IsInnerPointValid()) {
    region->innerPoint.flag = kInnerPointStale;
  }
  element.InvalidateCaches();
  return attempt.Keep();
}
