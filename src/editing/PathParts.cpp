// Path pieces before and after a point. Whole segments are copied with their bulges, so arcs stay
// the arcs they were; the split arc keeps its circle, its two parts getting the bulges of their
// share of the sweep, measured by angle about the centre.
#include "editing/PathParts.h"

#include <cmath>
#include <numbers>

#include "editing/EditingTolerances.h"
#include "editing/PathVertexList.h"
#include "kernel/Arc.h"
#include "kernel/Evaluate.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A bulge this small is a straight segment (the kernel's own threshold is of this order).
constexpr double kStraightBulge = 1e-12;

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
  if (std::fabs(bulge) < kStraightBulge) return 0.0;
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
  if (SameVertex(out.Last(), source.Point(i + 1))) return;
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

VessaCurvePtr PathPartToPoint(const VessaCurve* path, int segment, const VessaPoint& point) {
  PathVertexList source;
  if (!ReadSegments(path, segment, source)) return {};
  PathVertexList out;
  out.AddPoint(source.Point(0), false);
  for (int i = 0; i < segment; ++i) AppendWhole(source, i, out);
  const VessaPoint a = source.Point(segment), b = source.Point(segment + 1);
  if (SameVertex(point, b)) {
    AppendWhole(source, segment, out);
  } else if (!SameVertex(out.Last(), point)) {
    out.AddBulge(point, PartBulge(a, b, source[segment].bulge, point, true));
  }
  return Finish(out);
}

VessaCurvePtr PathPartFromPoint(const VessaCurve* path, int segment, const VessaPoint& point) {
  PathVertexList source;
  if (!ReadSegments(path, segment, source)) return {};
  PathVertexList out;
  const VessaPoint a = source.Point(segment), b = source.Point(segment + 1);
  if (SameVertex(point, a)) {
    out.AddPoint(a, false);
    AppendWhole(source, segment, out);
  } else {
    out.AddPoint(point, false);
    if (!SameVertex(point, b)) out.AddBulge(b, PartBulge(a, b, source[segment].bulge, point, false));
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
