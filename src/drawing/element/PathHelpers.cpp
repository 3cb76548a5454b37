// Path helpers shared by the element code: end points as the element sees them (a path's own
// first vertex and the end of its last segment), growing paths, and arcs given by angles.
#include "drawing/element/PathHelpers.h"

#include <cmath>

#include "drawing/element/CadElement.h"
#include "drawing/values/Segment.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

// The two limits are alternatives, so the larger one decides. The second test includes equality,
// so a length of exactly 0 passes even if both tolerances are 0, while a NaN length fails both.
bool IsNearlyZeroLength(double length) {
  const double magnitude = std::fabs(length);
  return magnitude < GetBaseTolerance() * GetToleranceFactor() || magnitude <= g_vessaWorkingTolerance;
}

bool GetCurveStartPoint(const VessaCurve* curve, VessaPoint& point) {
  if (!curve || !curve->geometry) return false;
  if (curve->kind == kVessaPath) {
    // A single vertex is enough here, whereas GetCurveEndPoint needs two, so a path just begun has
    // a start but no end.
    const VessaVertexArray& main = VessaCurvePath(curve)->main;
    if (main.count < 1) return false;
    point = VessaPoint{main.vertices[0], main.vertices[1]};
    return true;
  }
  return VessaCurveStartPoint(curve, point);
}

bool GetCurveEndPoint(const VessaCurve* curve, VessaPoint& point) {
  if (!curve || !curve->geometry) return false;
  if (curve->kind == kVessaPath) {
    const int vertices = VessaCurveGetPathVertexCount(curve);
    if (vertices < 2) return false;
    // Segments count from 0 and join neighbouring vertices, so the last is vertices - 2: with 3
    // vertices, segment 1.
    return VessaCurveGetPathSegment(curve, vertices - 2, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr);
  }
  return VessaCurveEndPoint(curve, point);
}

VessaCurvePtr NewPathCurve(double x, double y) { return VessaCurvePtr(VessaCurveNewPathAtPoint(VessaPoint{x, y})); }

bool AppendPathPoint(VessaCurve* path, double x, double y) {
  return VessaCurvePathLineTo(path, VessaPoint{x, y}) != nullptr;
}

bool IsArcTooShort(double radius, double sweep) {
  // Radius 5 with sweep 0.05 gives 0.25 and counts as too short; radius 100 gives 5 and stays an
  // arc. The negated form makes a NaN sweep too short as well.
  return !(std::fabs(radius * sweep) >= 1.0 || std::fabs(sweep) >= 0.1);
}

bool AppendPathArcOrLine(VessaCurve* path, bool /*isArc*/, const VessaPoint& centre, const VessaPoint& end,
                         double radius, double startAngle, double sweep, int /*orientation*/) {
  if (IsArcTooShort(radius, sweep)) return VessaCurvePathLineTo(path, end) != nullptr;
  VessaPoint s, m, e;
  // Only m and e are used: the arc starts wherever the path now ends, and the caller's end matters
  // only to the straight branch.
  ArcThreePoints(centre, radius, startAngle, sweep, s, m, e);
  return VessaCurvePathArcTo(path, m, e) != nullptr;
}

void ArcThreePoints(const VessaPoint& centre, double radius, double startAngle, double sweep, VessaPoint& start,
                    VessaPoint& middle, VessaPoint& end) {
  auto at = [&](double angle) {
    return VessaPoint{centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
  };
  start = at(startAngle);
  // Half the signed sweep picks the side: from angle 0 with radius 2 about the origin, sweeps of
  // pi and -pi share both ends, but pass through (0, 2) and (0, -2).
  middle = at(startAngle + sweep / 2.0);
  end = at(startAngle + sweep);
}

bool ArcSegmentThroughPoints(CSegmento& segment, const VessaPoint& first, const VessaPoint& through,
                             const VessaPoint& last) {
  // The arc is built on a temporary element just to read its segment 0 back as a record.
  CCadElement scratch(0);
  scratch.AddArc3P(first, through, last);
  return scratch.GetSegment(segment, 0, false);
}
