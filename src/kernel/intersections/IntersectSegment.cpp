// Intersections of path segments (lines or arcs in the five-number form) in their own parameters
// 0..1. Substituting one segment's rational quadratic into the other's circle, or into the radical
// line of two circles, leaves a quadratic, so tangencies come back as double roots.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Roots.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/intersections/IntersectPrim.h"

namespace {

// Finds where two path segments meet by solving a quadratic along one of them and projecting each
// root onto the other. VessaSegmentSegmentIntersect picks the method: if either segment is
// straight, the other is met with its chord line and the results are cut to the chord; two arcs go
// to VessaSegmentArcSolve. A result of -1 means both arcs share one circle, and the caller can
// then ask VessaSegmentSegmentOverlap for the ends of the common stretch. The caller's arrays need
// room for two results, and swapped arguments are paired with swapped parameter arrays so that
// each side keeps its own values.
bool Straight(const VessaArcGeom& arc) { return !(std::fabs(4.0 * arc.bulge) > g_vessaBaseTolerance); }
double Chord(const VessaArcGeom& s) { return std::fabs(s.end.x - s.start.x) + std::fabs(s.end.y - s.start.y); }
// Roots a rounding error outside an end are accepted but not clamped, so a returned parameter may
// lie slightly below 0 or above 1.
bool InUnit(double u) { return u >= -g_vessaBaseTolerance && u <= 1.0 + g_vessaBaseTolerance; }
VessaLine ChordLine(const VessaArcGeom& s) { return VessaLine{s.start.x, s.start.y, s.end.x, s.end.y}; }

// Keeps the results whose second parameter lies within 0..1 (the first already does).
int KeepSecondInUnit(double* p1, double* p2, VessaPoint* points, int* codes, int n) {
  // Compacts in place: out never passes i, so no unread result is overwritten.
  int out = 0;
  for (int i = 0; i < n; ++i) {
    if (!InUnit(p2[i])) continue;
    p1[out] = p1[i];
    p2[out] = p2[i];
    points[out] = points[i];
    codes[out] = codes[i];
    ++out;
  }
  return out;
}

}  // namespace

int VessaSegmentLineIntersect(const VessaArcGeom& segment, const VessaLine& line, double* segmentParams,
                              double* lineParams, VessaPoint* points, int* codes) {
  const VessaPoint a{line.x0, line.y0}, b{line.x1, line.y1};
  VessaPoint normal;
  // With a unit normal the coefficients below measure height over the line, whatever the line's
  // length. A line without length has no normal and gives no results.
  if (!VessaVectorNormalize(VessaPoint{line.y0 - line.y1, line.x1 - line.x0}, normal)) return 0;
  double cp[9];
  VessaArcControlPoints(segment, cp);
  double c[3];
  // Control points are stored multiplied by their weight, so the line's start is scaled by the
  // same weight before subtracting. The result is the numerator of the height, which is zero where
  // the height is. With unit weights, heights 1, -1, 1 give (1 - 2u)^2, a double root at 0.5: the
  // arc touches the line.
  for (int i = 0; i < 3; ++i) {
    c[i] = normal.x * (cp[3 * i] - cp[3 * i + 2] * a.x) + normal.y * (cp[3 * i + 1] - cp[3 * i + 2] * a.y);
  }
  double roots[2];
  int mult[2];
  const int n = VessaBernsteinQuadraticRoots(c[0], c[1], c[2], roots, mult);
  // A negative count means the height vanishes all along the segment, so there are no single roots
  // and the ends of the common stretch are returned instead.
  if (n < 0) {
    return VessaLineLineOverlap(ChordLine(segment), 0.0, 1.0, line, 0.0, 1.0, segmentParams, lineParams, points, codes);
  }
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (!InUnit(roots[i])) continue;
    VessaPoint p;
    VessaArcPointTangent(segment, roots[i], &p, nullptr);
    segmentParams[count] = roots[i];
    lineParams[count] = VessaPointProjectOnLine(a, b, p, nullptr);
    points[count] = p;
    codes[count] = mult[i];
    ++count;
  }
  return count;
}

int VessaSegmentArcSolve(const VessaArcGeom& circleSide, const VessaArcGeom& other, double* circleParams,
                         double* otherParams, VessaPoint* points, int* codes) {
  const double tol = g_vessaWorkingTolerance;
  const double r1 = VessaArcRadius(circleSide);
  if (r1 < 0.0) return 0;
  VessaPoint c1;
  VessaArcCentre(circleSide, c1);
  double roots[2];
  int mult[2];
  int n;
  if (Straight(other)) {
    // |P0 + u*d - C|^2 - r^2 = 0 along the chord.
    const VessaPoint d{other.end.x - other.start.x, other.end.y - other.start.y};
    const VessaPoint e{other.start.x - c1.x, other.start.y - c1.y};
    n = VessaQuadraticRoots(VessaVectorDot(d, d), 2.0 * VessaVectorDot(e, d), VessaVectorDot(e, e) - r1 * r1, roots,
                            mult);
    if (n < 0) return 0;  // a zero chord
  } else {
    // Both circular: the common points lie on the radical line
    // L(P) = 2 d.(P - C1) - |d|^2 - r1^2 + r2^2, d = C2 - C1, a quadratic along the rational arc.
    const double r2 = VessaArcRadius(other);
    VessaPoint c2;
    VessaArcCentre(other, c2);
    const VessaPoint d{c2.x - c1.x, c2.y - c1.y};
    // Circles with one centre have no radical line: equal radii make them the same circle (-1),
    // different radii never meet (0).
    if (std::fabs(d.x) <= tol && std::fabs(d.y) <= tol) return std::fabs(r1 - r2) <= tol ? -1 : 0;
    // For centres (0,0) and (6,0) with both radii 5, k is -36 and L is 12x - 36, so the common
    // points lie on x = 3.
    const double k = -VessaVectorDot(d, d) - r1 * r1 + r2 * r2;
    double cp[9], c[3];
    VessaArcControlPoints(other, cp);
    for (int i = 0; i < 3; ++i) {
      const double w = cp[3 * i + 2];
      c[i] = 2.0 * (d.x * (cp[3 * i] - w * c1.x) + d.y * (cp[3 * i + 1] - w * c1.y)) + k * w;
    }
    n = VessaBernsteinQuadraticRoots(c[0], c[1], c[2], roots, mult);
    if (n < 0) return 0;
  }
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (!InUnit(roots[i])) continue;
    VessaPoint p, foot;
    VessaArcPointTangent(other, roots[i], &p, nullptr);
    double t;
    if (!VessaArcProject(circleSide, p, t, &foot)) continue;
    // A root lies on the full circle of circleSide, but perhaps beyond the ends of its arc. It
    // counts only when its projection lands back on the point itself.
    if (std::fabs(foot.x - p.x) > tol || std::fabs(foot.y - p.y) > tol) continue;
    circleParams[count] = t;
    otherParams[count] = roots[i];
    points[count] = p;
    codes[count] = mult[i];
    ++count;
  }
  return count;
}

int VessaSegmentSegmentIntersect(const VessaArcGeom& segment1, const VessaArcGeom& segment2, double* params1,
                                 double* params2, VessaPoint* points, int* codes) {
  const bool straight1 = Straight(segment1), straight2 = Straight(segment2);
  int n;
  if (straight2) {
    n = VessaSegmentLineIntersect(segment1, ChordLine(segment2), params1, params2, points, codes);
    return KeepSecondInUnit(params1, params2, points, codes, n);
  }
  if (straight1) {
    n = VessaSegmentLineIntersect(segment2, ChordLine(segment1), params2, params1, points, codes);
    // The arrays are exchanged here too, so the filter tests the parameter on segment1, the chord
    // side of this call.
    return KeepSecondInUnit(params2, params1, points, codes, n);
  }
  // The arc with the longer chord supplies the circle and the roots are solved along the other.
  // Both are already limited to their arcs, so no filter follows.
  if (Chord(segment1) >= Chord(segment2))
    return VessaSegmentArcSolve(segment1, segment2, params1, params2, points, codes);
  return VessaSegmentArcSolve(segment2, segment1, params2, params1, points, codes);
}

int VessaSegmentSegmentOverlap(const VessaArcGeom& segment1, const VessaArcGeom& segment2, double* params1,
                               double* params2, VessaPoint* points, int* codes) {
  const bool straight1 = Straight(segment1), straight2 = Straight(segment2);
  if (straight1 && straight2) {
    return VessaLineLineOverlap(ChordLine(segment1), 0.0, 1.0, ChordLine(segment2), 0.0, 1.0, params1, params2, points,
                                codes);
  }
  // A straight segment and an arc can share points but no stretch.
  if (straight1 || straight2) return 0;
  return VessaArcArcOverlap(segment1, 0.0, 1.0, segment2, 0.0, 1.0, params1, params2, points, codes);
}
