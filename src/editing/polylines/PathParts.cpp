// Path pieces before and after a point. Whole segments are copied with their bulges, so arcs stay
// the arcs they were; the split arc keeps its circle, its two parts getting the bulges of their
// share of the sweep, measured by angle about the centre.
#include "editing/polylines/PathParts.h"

#include <cmath>
#include <numbers>

#include "editing/polylines/PathVertexList.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"

using namespace editing;

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The share (0..1) of the arc a -> b (bulge) that lies before point, by angle about the centre.
double ArcShareBefore(const VessaPoint& a, const VessaPoint& b, double bulge, const VessaPoint& point) {
  const double sweep = 4.0 * std::atan(bulge);
  VessaPoint centre;
  VessaArcCentre(VessaArcGeom{a, bulge, b}, centre);
  double phi = std::atan2(point.y - centre.y, point.x - centre.x) - std::atan2(a.y - centre.y, a.x - centre.x);
  // Measured the way the arc runs, into [0, 2*pi).
  if (sweep < 0) phi = -phi;
  phi = std::fmod(phi, kTwoPi);
  if (phi < 0) phi += kTwoPi;
  const double span = std::fabs(sweep);
  if (phi <= span) return phi / span;
  // Off the arc (rounding at its ends): the nearer end.
  return phi - span < kTwoPi - phi ? 1.0 : 0.0;
}

// Bulge of the part of segment a -> b (bulge) before (first) or after the point.
double PartBulge(const VessaPoint& a, const VessaPoint& b, double bulge, const VessaPoint& point, bool first) {
  if (std::fabs(bulge) < tolerance::kStraightBulge) return 0.0;
  const double share = ArcShareBefore(a, b, bulge, point);
  const double sweep = 4.0 * std::atan(bulge);
  return std::tan((first ? share : 1.0 - share) * sweep / 4.0);
}

// The main outline when path is a path of at least one segment and segment is one of them.
bool ReadSegments(const VessaCurve* path, int segment, PathVertexList& vertices) {
  if (!vertices.ReadFrom(path) || vertices.GetCount() < 2) return false;
  return segment >= 0 && segment <= vertices.GetCount() - 2;
}

// Appends segment i of source whole, unless it has no length.
void AppendWhole(const PathVertexList& source, int i, PathVertexList& out) {
  if (VessaSameVertex(out.Last(), source.Point(i + 1))) return;
  out.AddBulge(source.Point(i + 1), source[i].bulge);
}

VessaCurvePtr Finish(const PathVertexList& out) { return out.GetCount() >= 2 ? out.ToCurve() : VessaCurvePtr{}; }

// The segment a position falls in and its point.
bool LocatePosition(const VessaCurve* path, const VessaParam& position, int& segment, VessaPoint& point) {
  if (!path || path->kind != kVessaPath || !path->geometry || !std::isfinite(position.t)) return false;
  const int count = VessaCurveGetPathVertexCount(path);
  if (count < 2) return false;
  VessaParam at = position;
  if (!VessaCurvePointAt(path, at, point)) return false;
  const double t = std::floor(position.t);
  segment = t < 0 ? 0 : (t > count - 2 ? count - 2 : static_cast<int>(t));
  return true;
}

}  // namespace

VessaCurvePtr editing::PathPartToPoint(const VessaCurve* path, int segment, const VessaPoint& point) {
  PathVertexList source;
  if (!ReadSegments(path, segment, source)) return {};
  PathVertexList out;
  out.AddPoint(source.Point(0), false);
  for (int i = 0; i < segment; ++i) AppendWhole(source, i, out);
  const VessaPoint a = source.Point(segment), b = source.Point(segment + 1);
  if (VessaSameVertex(point, b)) {
    AppendWhole(source, segment, out);
  } else if (!VessaSameVertex(out.Last(), point)) {
    out.AddBulge(point, PartBulge(a, b, source[segment].bulge, point, true));
  }
  return Finish(out);
}

VessaCurvePtr editing::PathPartFromPoint(const VessaCurve* path, int segment, const VessaPoint& point) {
  PathVertexList source;
  if (!ReadSegments(path, segment, source)) return {};
  PathVertexList out;
  const VessaPoint a = source.Point(segment), b = source.Point(segment + 1);
  if (VessaSameVertex(point, a)) {
    out.AddPoint(a, false);
    AppendWhole(source, segment, out);
  } else {
    out.AddPoint(point, false);
    if (!VessaSameVertex(point, b)) out.AddBulge(b, PartBulge(a, b, source[segment].bulge, point, false));
  }
  for (int i = segment + 1; i <= source.GetCount() - 2; ++i) AppendWhole(source, i, out);
  return Finish(out);
}

VessaCurvePtr PathPartTo(const VessaCurve* path, const VessaParam& position) {
  int segment = 0;
  VessaPoint point;
  if (!LocatePosition(path, position, segment, point)) return {};
  return PathPartToPoint(path, segment, point);
}

VessaCurvePtr PathPartFrom(const VessaCurve* path, const VessaParam& position) {
  int segment = 0;
  VessaPoint point;
  if (!LocatePosition(path, position, segment, point)) return {};
  return PathPartFromPoint(path, segment, point);
}

VessaCurvePtr editing::PathPartBetweenPoints(const VessaCurve* path, int firstSegment, const VessaPoint& firstPoint,
                                             int secondSegment, const VessaPoint& secondPoint) {
  PathVertexList source;
  if (!ReadSegments(path, firstSegment, source) || secondSegment < 0 || secondSegment > source.GetCount() - 2)
    return {};
  if (secondSegment < firstSegment)
    return PathPartBetweenPoints(path, secondSegment, secondPoint, firstSegment, firstPoint);
  const VessaPoint a = source.Point(firstSegment), b = source.Point(firstSegment + 1);
  const double bulge = source[firstSegment].bulge;
  PathVertexList out;
  if (firstSegment == secondSegment) {
    if (VessaSameVertex(firstPoint, secondPoint)) return {};
    // Both on one segment: the share of its sweep between them, in the segment's own direction.
    double from = 0.0, to = 1.0;
    if (std::fabs(bulge) >= tolerance::kStraightBulge) {
      from = ArcShareBefore(a, b, bulge, firstPoint);
      to = ArcShareBefore(a, b, bulge, secondPoint);
    } else {
      from = VessaPointDistance(a, firstPoint), to = VessaPointDistance(a, secondPoint);
    }
    const bool swapped = to < from;
    out.AddPoint(swapped ? secondPoint : firstPoint, false);
    const double share = std::fabs(to - from);
    // A share of the sweep keeps the circle: bulge = tan(sweep / 4) with sweep = 4 atan(bulge).
    out.AddBulge(swapped ? firstPoint : secondPoint,
                 std::fabs(bulge) < tolerance::kStraightBulge ? 0.0 : std::tan(share * std::atan(bulge)));
    return Finish(out);
  }
  out.AddPoint(firstPoint, false);
  if (!VessaSameVertex(firstPoint, b)) out.AddBulge(b, PartBulge(a, b, bulge, firstPoint, false));
  for (int i = firstSegment + 1; i < secondSegment; ++i) AppendWhole(source, i, out);
  const VessaPoint c = source.Point(secondSegment), d = source.Point(secondSegment + 1);
  if (VessaSameVertex(secondPoint, d)) {
    AppendWhole(source, secondSegment, out);
  } else if (!VessaSameVertex(out.Last(), secondPoint)) {
    out.AddBulge(secondPoint, PartBulge(c, d, source[secondSegment].bulge, secondPoint, true));
  }
  return Finish(out);
}

VessaCurvePtr PathPartBetween(const VessaCurve* path, const VessaParam& first, const VessaParam& second) {
  int firstSegment = 0, secondSegment = 0;
  VessaPoint firstPoint, secondPoint;
  if (!LocatePosition(path, first, firstSegment, firstPoint) ||
      !LocatePosition(path, second, secondSegment, secondPoint))
    return {};
  return PathPartBetweenPoints(path, firstSegment, firstPoint, secondSegment, secondPoint);
}
