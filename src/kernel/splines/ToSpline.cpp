// Exact conic spline forms of arcs, paths and ellipses. The arc's own parametrisation is the
// rational quadratic Bezier, so halving at t = 0.5 (de Casteljau on homogeneous points) keeps every
// position; no form here approximates.
#include "kernel/splines/ToSpline.h"

#include <cmath>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"

namespace {

// (w*x, w*y, w) of the arc's start, middle and end control points.
void ArcControlPoints(const VessaArcGeom& arc, double* out) {
  const double b = arc.bulge;
  const double dx = arc.end.x - arc.start.x;
  const double dy = arc.end.y - arc.start.y;
  const double s = 2.0 * b / (1.0 + b * b);        // sin(sweep/2)
  const double w = (1.0 - b * b) / (1.0 + b * b);  // cos(sweep/2)
  const double mx = 0.5 * (arc.start.x + arc.end.x);
  const double my = 0.5 * (arc.start.y + arc.end.y);
  out[0] = arc.start.x;
  out[1] = arc.start.y;
  out[2] = 1.0;
  out[3] = w * mx + 0.5 * s * dy;
  out[4] = w * my - 0.5 * s * dx;
  out[5] = w;
  out[6] = arc.end.x;
  out[7] = arc.end.y;
  out[8] = 1.0;
}

// Splits the homogeneous quadratic p[0..8] at 1/2 into five points out[0..14]; out may not be p.
void HalveQuadratic(const double* p, double* out) {
  for (int j = 0; j < 3; ++j) {
    const double a = p[j], m = p[3 + j], e = p[6 + j];
    out[j] = a;
    out[3 + j] = 0.5 * (a + m);
    out[6 + j] = 0.25 * (a + 2.0 * m + e);
    out[9 + j] = 0.5 * (m + e);
    out[12 + j] = e;
  }
}

bool ArcIsAtMostHalf(const VessaArcGeom& arc) { return std::fabs(arc.bulge) <= 1.0 - g_vessaBaseTolerance; }

VessaArcGeom GeomOf(const VessaArc& arc) { return VessaArcGeom{arc.start, arc.bulge, arc.end}; }

VessaArcGeom SegmentOf(const VessaVertexArray& array, int i) {
  const double* v = array.vertices + 3 * i;
  return VessaArcGeom{VessaPoint{v[0], v[1]}, v[2], VessaPoint{v[3], v[4]}};
}

// Calls fn(segment) for every segment of every outline, main first.
template <class Fn>
void ForEachSegment(const VessaPath* path, Fn fn) {
  auto outline = [&](const VessaVertexArray& a) {
    for (int i = 0; i + 1 < a.count; ++i) fn(SegmentOf(a, i));
  };
  outline(path->main);
  for (VessaListNode* n = VessaListFirst(path->subpaths); n; n = VessaListNext(n)) {
    outline(*static_cast<const VessaVertexArray*>(VessaListData(n)));
  }
}

void WriteConicKnots(int count, double* knots) {
  static const double k3[] = {0, 0, 0, 1, 1, 1};
  static const double k5[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1};
  static const double k9[] = {0, 0, 0, 0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2, 2};
  const double* src = count == 3 ? k3 : count == 5 ? k5 : k9;
  for (int i = 0; i < count + 3; ++i) knots[i] = src[i];
}

}  // namespace

int VessaArcToSplinePoints(const VessaArcGeom& arc, double* out) {
  double p[9];
  ArcControlPoints(arc, p);
  if (ArcIsAtMostHalf(arc)) {
    for (int i = 0; i < 9; ++i) out[i] = p[i];
    return 3;
  }
  HalveQuadratic(p, out);
  return 5;
}

int VessaArcConicPoints(const VessaArcGeom& arc, bool fullCircle, double* out) {
  if (!fullCircle) return VessaArcToSplinePoints(arc, out);
  // The stored half and its complement (end to start, bulge 1/b), each halved; the complement's
  // first point is the half's last and is written once.
  const VessaArcGeom rest{arc.end, arc.bulge != 0.0 ? 1.0 / arc.bulge : 0.0, arc.start};
  double p[9];
  ArcControlPoints(arc, p);
  HalveQuadratic(p, out);
  double q[9], h[15];
  ArcControlPoints(rest, q);
  HalveQuadratic(q, h);
  for (int i = 3; i < 15; ++i) out[12 + i] = h[i];
  return 9;
}

VessaSpline* VessaArcToSpline(const VessaArc* arc, bool fullCircle) {
  if (!arc) return nullptr;
  double pts[27];
  const int n = VessaArcConicPoints(GeomOf(*arc), fullCircle, pts);
  VessaSpline* s = VessaSplineNew(n, 3);
  if (!s) return nullptr;
  for (int i = 0; i < 3 * n; ++i) s->points[i] = pts[i];
  WriteConicKnots(n, s->knots);
  return s;
}

int VessaPathSplinePointCount(const VessaPath* path) {
  if (!path) return 0;
  int segments = 0, split = 0;
  ForEachSegment(path, [&](const VessaArcGeom& g) {
    ++segments;
    if (!ArcIsAtMostHalf(g)) ++split;
  });
  return segments == 0 ? 0 : 2 * (segments + split) + 1;
}

int VessaPathToSplinePoints(const VessaPath* path, double* points, double* knots) {
  if (!path) return 0;
  int written = 0;  // control points written so far
  int k = 0;        // knots written so far
  int i = 0;        // segment index
  knots[k++] = 0.0;
  ForEachSegment(path, [&](const VessaArcGeom& g) {
    double seg[15];
    const int m = VessaArcToSplinePoints(g, seg);
    // A segment's first point overwrites the previous segment's last: they are the same vertex.
    const int at = written == 0 ? 0 : written - 1;
    for (int j = 0; j < 3 * m; ++j) points[3 * at + j] = seg[j];
    written = at + m;
    knots[k++] = i;
    knots[k++] = i;
    if (m == 5) {
      knots[k++] = i + 0.5;
      knots[k++] = i + 0.5;
    }
    ++i;
  });
  if (i == 0) return 0;
  for (int j = 0; j < 3; ++j) knots[k++] = i;
  return written;
}

VessaSpline* VessaPathToSpline(const VessaPath* path) {
  const int n = VessaPathSplinePointCount(path);
  if (n == 0) return nullptr;
  VessaSpline* s = VessaSplineNew(n, 3);
  if (!s) return nullptr;
  VessaPathToSplinePoints(path, s->points, s->knots);
  return s;
}

void VessaEllipseSplinePoints(const VessaPoint& c, double a, double b, double phi, double* points, double* knots) {
  // The upper half as a quadratic with its middle point at infinity, (A,0,1) (0,B,0) (-A,0,1),
  // halved; the lower half is the upper one turned by 180 degrees.
  const double upper[15] = {a, 0, 1, a / 2, b / 2, 0.5, 0, b / 2, 0.5, -a / 2, b / 2, 0.5, -a, 0, 1};
  for (int i = 0; i < 15; ++i) points[i] = upper[i];
  for (int j = 5; j <= 8; ++j) {
    points[3 * j] = -upper[3 * (j - 4)];
    points[3 * j + 1] = -upper[3 * (j - 4) + 1];
    points[3 * j + 2] = upper[3 * (j - 4) + 2];
  }
  const double cs = std::cos(phi), sn = std::sin(phi);
  for (int j = 0; j < 9; ++j) {
    double* p = points + 3 * j;
    const double x = p[0], y = p[1], w = p[2];
    p[0] = cs * x - sn * y + w * c.x;
    p[1] = sn * x + cs * y + w * c.y;
  }
  WriteConicKnots(9, knots);
}

bool VessaEllipseFromSpline(const double* points, VessaPoint& centre, double& axis1, double& axis2, double& angle) {
  const double w0 = points[2], w1 = points[5], w2 = points[8];
  const double base = g_vessaBaseTolerance;
  if (std::fabs(w1) <= base || std::fabs(w0) <= base || std::fabs(w2) <= base || w0 * w2 <= 0.0) return false;
  const double beta = std::sqrt(w0 * w2) / w1;
  if (beta <= 1.0 + base) return false;  // a parabola, hyperbola or a straight piece
  const VessaPoint p0{points[0] / w0, points[1] / w0};
  const VessaPoint p1{points[3] / w1, points[4] / w1};
  const VessaPoint p2{points[6] / w2, points[7] / w2};
  const VessaPoint a{p0.x - p1.x, p0.y - p1.y};
  const VessaPoint c{p2.x - p1.x, p2.y - p1.y};
  const double o2 = beta * beta - 1.0;
  const double f = (1.0 / o2 + 1.0) / 2.0;
  centre = VessaPoint{p1.x + f * (a.x + c.x), p1.y + f * (a.y + c.y)};
  // In standard form (end weights 1) the middle weight is cos(alpha), where 2*alpha is the
  // piece's sweep in the ellipse's own angle: p0 = C + U, p2 = C + U cos 2a + V sin 2a.
  const double cosA = 1.0 / beta;
  const double sinA = std::sqrt(std::fmax(0.0, 1.0 - cosA * cosA));
  const double cos2 = 2.0 * cosA * cosA - 1.0, sin2 = 2.0 * sinA * cosA;
  if (std::fabs(sin2) <= base) return false;
  const VessaPoint u{p0.x - centre.x, p0.y - centre.y};
  const VessaPoint v{(p2.x - centre.x - u.x * cos2) / sin2, (p2.y - centre.y - u.y * cos2) / sin2};
  // Axis ends of C + U cos t + V sin t: tan 2t = 2 U.V / (|U|^2 - |V|^2); take the first one at or
  // after the start in the direction of travel.
  // The critical angles repeat every quarter turn; one within rounding of a quarter turn is the
  // start itself (an axis end at the start, whichever axis it is).
  double t0 = 0.5 * std::atan2(2.0 * VessaVectorDot(u, v), VessaVectorDot(u, u) - VessaVectorDot(v, v));
  while (t0 < 0.0) t0 += M_PI / 2.0;
  if (t0 >= M_PI / 2.0 - 1e-9) t0 = 0.0;
  const VessaPoint e1{u.x * std::cos(t0) + v.x * std::sin(t0), u.y * std::cos(t0) + v.y * std::sin(t0)};
  const double t1 = t0 + M_PI / 2.0;
  const VessaPoint e2{u.x * std::cos(t1) + v.x * std::sin(t1), u.y * std::cos(t1) + v.y * std::sin(t1)};
  axis1 = VessaVectorLength(e1);
  axis2 = VessaVectorLength(e2);
  angle = VessaVectorDirectionAngle(e1);
  return true;
}
