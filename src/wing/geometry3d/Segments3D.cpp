// Point and segment predicates of the 3-D code and the segment-segment intersection, solved in
// a coordinate plane; the collinear case is judged in 3-D so that parallel segments on distinct
// lines never project onto one line.
#include "wing/geometry3d/Segments3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "wing/geometry3d/Vector3D.h"

using wing3d::kPointEqual;
using wing3d::kSlack;

namespace {

double Coord(const CPunto3D& p, int axis) { return axis == 0 ? p.x : (axis == 1 ? p.y : p.z); }

CPunto3D Along(const CPunto3D& origin, const CPunto3D& direction, double t) {
  return CPunto3D(origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z);
}

// The two axes kept when the axis whose component of u x v is largest is dropped (x first on
// near ties), so the segments' plane projects with the least distortion.
struct ProjectionPlane {
  int first;
  int second;
  double Cross(const CPunto3D& a, const CPunto3D& b) const {
    return Coord(a, first) * Coord(b, second) - Coord(a, second) * Coord(b, first);
  }
};

ProjectionPlane ChoosePlane(const CPunto3D& u, const CPunto3D& v) {
  CPunto3D n;
  ProdottoVettoriale3D(n, u, v);
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  const double m = std::max({ax, ay, az});
  if (ax > m - kPointEqual) return {1, 2};
  if (ay > m - kPointEqual) return {0, 2};
  return {0, 1};
}

bool IsExactlyZero(const CPunto3D& c) { return c.x == 0.0 && c.y == 0.0 && c.z == 0.0; }

// Collinear (or degenerate) segments: the overlap, the contact point or nothing.
int CollinearOverlap(const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& q0, const CPunto3D& q1, CPunto3D& out1,
                     CPunto3D& out2) {
  const CPunto3D u = CPunto3D::Differenza(p1, p0);
  const CPunto3D v = CPunto3D::Differenza(q1, q0);
  const bool uZero = wing::Dot3D(u, u) == 0.0, vZero = wing::Dot3D(v, v) == 0.0;
  if (uZero) {
    const bool on = vZero ? p0.DistanzaManhattan(q0) <= kPointEqual : TraDueValori(p0, q0, q1);
    if (!on) return wing::kSegmentsApart;
    out1 = p0;
    return wing::kSegmentsOnePoint;
  }
  if (vZero) {
    if (!TraDueValori(q0, p0, p1)) return wing::kSegmentsApart;
    out1 = q0;
    return wing::kSegmentsTwoOrAtEnd;
  }
  // Parameters along Q0 Q1 from the first axis along which the second segment moves; a segment
  // parallel to z has no x or y extent and is measured along z.
  const int axis = v.x != 0.0 ? 0 : (v.y != 0.0 ? 1 : 2);
  const double along = Coord(v, axis);
  double t0 = (Coord(p0, axis) - Coord(q0, axis)) / along;
  double t1 = (Coord(p1, axis) - Coord(q0, axis)) / along;
  if (t0 > t1) std::swap(t0, t1);
  if (t0 > 1.0 || t1 < 0.0) return wing::kSegmentsApart;
  t0 = std::max(t0, 0.0);
  t1 = std::min(t1, 1.0);
  out1 = Along(q0, v, t0);
  if (t0 == t1) return wing::kSegmentsOnePoint;
  out2 = Along(q0, v, t1);
  return wing::kSegmentsTwoOrAtEnd;
}

}  // namespace

bool PuntoSuSegmento(const CPunto3D& p, const CPunto3D& a, const CPunto3D& b, double tolerance) {
  const CPunto3D ab = CPunto3D::Differenza(b, a);
  CPunto3D c;
  ProdottoVettoriale3D(c, CPunto3D::Differenza(p, a), ab);
  return Lunghezza3D(c) <= tolerance && wing::Dot3D(ab, CPunto3D::Differenza(p, a)) >= -tolerance &&
         wing::Dot3D(ab, CPunto3D::Differenza(p, b)) <= tolerance;
}

bool ProiezioneSuSegmento(const CPunto3D& p, const CPunto3D& a, const CPunto3D& b, double& area) {
  const CPunto3D ab = CPunto3D::Differenza(b, a);
  CPunto3D c;
  ProdottoVettoriale3D(c, CPunto3D::Differenza(p, a), ab);
  area = Lunghezza3D(c);
  return wing::Dot3D(ab, CPunto3D::Differenza(p, a)) >= -kSlack &&
         wing::Dot3D(ab, CPunto3D::Differenza(p, b)) <= kSlack;
}

bool IsPuntoIntermedioAllineato(const CPunto3D& a, const CPunto3D& p, const CPunto3D& b) {
  const double spacing = wing3d::kAlignedMinSpacing;
  if (a.DistanzaManhattan(p) < spacing || p.DistanzaManhattan(b) < spacing || a.DistanzaManhattan(b) < spacing)
    return false;
  double area = 0.0;
  return ProiezioneSuSegmento(p, a, b, area) && area < kPointEqual;
}

double AngoloSvolta3D(const CPunto3D& p, const CPunto3D& q, const CPunto3D& r, const CPunto3D& s, const CPunto3D& n) {
  CPunto3D d1 = CPunto3D::Differenza(q, p);
  CPunto3D d2 = CPunto3D::Differenza(s, r);
  Normalizza3D(d1);
  Normalizza3D(d2);
  // Unit vectors can give a dot product a rounding step beyond -1..1 (two copies of (1, 1, 1)
  // normalised give 1 + 2.2e-16), and acos of that is NaN.
  const double theta = std::acos(std::clamp(wing::Dot3D(d1, d2), -1.0, 1.0));
  CPunto3D c;
  ProdottoVettoriale3D(c, d1, d2);
  return wing::Dot3D(c, n) > 0.0 ? std::numbers::pi - theta : std::numbers::pi + theta;
}

bool TraDueValori(const CPunto3D& p, const CPunto3D& a, const CPunto3D& b) {
  // z too, so that points on a segment parallel to z are not all "between" its ends.
  const int axis = a.x != b.x ? 0 : (a.y != b.y ? 1 : 2);
  const double c = Coord(p, axis), lo = std::min(Coord(a, axis), Coord(b, axis)),
               hi = std::max(Coord(a, axis), Coord(b, axis));
  return lo <= c && c <= hi;
}

int IntersecaSegmenti3D(const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& q0, const CPunto3D& q1, CPunto3D& out1,
                        CPunto3D& out2) {
  const CPunto3D u = CPunto3D::Differenza(p1, p0);
  const CPunto3D v = CPunto3D::Differenza(q1, q0);
  const CPunto3D w = CPunto3D::Differenza(p0, q0);
  const ProjectionPlane plane = ChoosePlane(u, v);
  const double denom = plane.Cross(u, v);
  if (std::fabs(denom) >= kPointEqual) {
    const double t = plane.Cross(v, w) / denom;
    const double s = plane.Cross(u, w) / denom;
    if (t < 0.0 || t > 1.0 || s < 0.0 || s > 1.0) return wing::kSegmentsApart;
    out1 = Along(p0, u, t);
    return s == 1.0 ? wing::kSegmentsTwoOrAtEnd : wing::kSegmentsOnePoint;
  }
  // Parallel: collinear only when w lies on both directions in 3-D. The projection plane of
  // parallel segments is arbitrary (u x v is null), and in it distinct parallel lines can
  // project onto one line.
  CPunto3D uw, vw;
  ProdottoVettoriale3D(uw, u, w);
  ProdottoVettoriale3D(vw, v, w);
  if (!IsExactlyZero(uw) || !IsExactlyZero(vw)) return wing::kSegmentsApart;
  return CollinearOverlap(p0, p1, q0, q1, out1, out2);
}
