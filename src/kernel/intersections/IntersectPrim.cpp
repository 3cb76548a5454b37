// Closed forms of line/line, line/arc and arc/arc on carrier lines and whole circles, the
// whole-circle projection they share, the result sort and three predicates. Near-tangent flags
// tell the list level that two results may be one touching point split by rounding.
#include "kernel/intersections/IntersectPrim.h"

#include <cmath>
#include <utility>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"

namespace {

// Arcs this flat are treated as having no usable circle, which is why the whole-circle projection
// refuses them.
bool Straight(const VessaArcGeom& arc) { return !(std::fabs(4.0 * arc.bulge) > g_vessaBaseTolerance); }

// Compared per component, so two points on a diagonal may be up to 1.41 tolerances apart and still
// be the same.
bool SamePoint(const VessaPoint& a, const VessaPoint& b) {
  return std::fabs(a.x - b.x) <= g_vessaWorkingTolerance && std::fabs(a.y - b.y) <= g_vessaWorkingTolerance;
}

void Put(int i, double t1, double t2, const VessaPoint& p, int m, unsigned char f, double* params1, double* params2,
         VessaPoint* points, int* multiplicities, unsigned char* flags) {
  params1[i] = t1;
  params2[i] = t2;
  points[i] = p;
  multiplicities[i] = m;
  if (flags) flags[i] = f;
}

// The piecewise form for zero-radius arcs: stored arcs and complements against each other, a
// complement result kept only strictly inside it (its ends are the stored arc's ends).
int ArcArcPiecewise(const VessaArc& arc1, const VessaArc& arc2, double* params1, double* params2, VessaPoint* points,
                    int* multiplicities, unsigned char* flags) {
  // Each piece is solved in its own 0..1 and a complement adds 1, so 0.25 on a complement is
  // stored as 1.25. The arrays hold two results, and the order of the pairs decides which come
  // first.
  const double base = g_vessaBaseTolerance;
  VessaArcGeom pieces1[2] = {VessaArcGeomOf(arc1), {}};
  VessaArcGeom pieces2[2] = {VessaArcGeomOf(arc2), {}};
  const bool has1 = VessaArcComplement(pieces1[0], pieces1[1]);
  const bool has2 = VessaArcComplement(pieces2[0], pieces2[1]);
  int count = 0;
  for (int k = 0; k < 4; ++k) {
    const int i = k & 1, j = k >> 1;  // order: (0,0), (1,0), (0,1), (1,1)
    if ((i && !has1) || (j && !has2)) continue;
    double u[2], v[2];
    VessaPoint p[2];
    int c[2];
    const int n = VessaSegmentSegmentIntersect(pieces1[i], pieces2[j], u, v, p, c);
    // A negative count means one common circle. It is passed on for the two stored arcs only; for
    // pairs with a complement it just skips the pair.
    if (n < 0) {
      if (k == 0) return n;
      continue;
    }
    for (int r = 0; r < n && count < 2; ++r) {
      // A complement begins where the stored arc ends, so without this test a shared end would be
      // reported by both pieces.
      if (i && !(u[r] > base && u[r] < 1.0 - base)) continue;
      if (j && !(v[r] > base && v[r] < 1.0 - base)) continue;
      Put(count++, u[r] + i, v[r] + j, p[r], c[r], 0, params1, params2, points, multiplicities, flags);
    }
  }
  return count;
}

}  // namespace

// The stored arc is asked first, so a foot on an end shared by both pieces gets the stored arc's
// parameter. Only when that fails is the complement tried, and its 0.25 becomes 1.25.
bool VessaArcProjectWholeCircle(const VessaArcGeom& arc, const VessaPoint& q, double& t, VessaPoint* foot) {
  if (Straight(arc)) return false;
  if (VessaArcProject(arc, q, t, foot)) return true;
  VessaArcGeom rest;
  if (!VessaArcComplement(arc, rest) || !VessaArcProject(rest, q, t, foot)) return false;
  t += 1.0;
  return true;
}

void VessaArcPointWholeCircle(const VessaArcGeom& arc, double t, VessaPoint& out) {
  VessaArcGeom rest;
  // Reverses the shift of the projection: 1.25 is evaluated at 0.25 of the complement. Exactly 1
  // still belongs to the stored arc.
  if (t > 1.0 && VessaArcComplement(arc, rest)) {
    VessaArcPointTangent(rest, t - 1.0, &out, nullptr);
  } else {
    VessaArcPointTangent(arc, t, &out, nullptr);
  }
}

int VessaLineLineIntersect(const VessaLine& line1, const VessaLine& line2, double& t1, double& t2, VessaPoint* point,
                           int& multiplicity, unsigned char* flag) {
  const double tol = g_vessaWorkingTolerance;
  const VessaPoint d1{line1.x1 - line1.x0, line1.y1 - line1.y0};
  const VessaPoint d2{line2.x1 - line2.x0, line2.y1 - line2.y0};
  const VessaPoint u{line2.x0 - line1.x0, line2.y0 - line1.y0};
  const double m = VessaVectorCross(d1, d2);
  const double r = std::fabs(d1.x) + std::fabs(d1.y), s = std::fabs(d2.x) + std::fabs(d2.y);
  // The cross product grows with both lengths, so it is measured against the shorter line's size,
  // not a bare tolerance. Parallel lines then share a carrier if line2's start lies on line1, and
  // the outputs are left unset for both -1 and 0.
  if (std::fabs(m) <= tol * std::fmin(r, s)) {
    return std::fabs(VessaVectorCross(d1, u)) <= r * tol ? -1 : 0;
  }
  // Crossing line1 + t1 * d1 = line2 + t2 * d2 with d2 and with d1 removes one unknown each. For
  // (0,0)-(4,0) and (1,-1)-(1,1), m is 8, t1 = 2 / 8 = 0.25 and t2 = 4 / 8 = 0.5, which is the
  // point (1,0).
  t1 = VessaVectorCross(u, d2) / m;
  t2 = VessaVectorCross(u, d1) / m;
  if (point) *point = VessaPoint{line1.x0 + t1 * d1.x, line1.y0 + t1 * d1.y};
  multiplicity = 1;
  if (flag) *flag = 0;
  return 1;
}

int VessaLineArcIntersect(const VessaLine& line, const VessaArcGeom& arc, double* lineParams, double* arcParams,
                          VessaPoint* points, int* multiplicities, unsigned char* flags) {
  const double tol = g_vessaWorkingTolerance;
  const double r = VessaArcRadius(arc);
  if (r < 0.0) return 0;
  const VessaPoint a{line.x0, line.y0}, b{line.x1, line.y1};
  const VessaPoint d{b.x - a.x, b.y - a.y};
  const double len = VessaVectorLength(d);
  if (!(len > 0.0)) return 0;  // a zero-length line has no direction
  VessaPoint centre, foot;
  VessaArcCentre(arc, centre);
  VessaPointProjectOnLine(a, b, centre, &foot);
  const double c = VessaPointDistance(foot, centre);
  const double delta = r - c;
  if (delta < -tol) return 0;
  // A line just outside the circle but within tolerance gets h = 0 and so counts as touching; fmax
  // keeps rounding from handing sqrt a negative value.
  const double h = delta > 0.0 ? std::sqrt(std::fmax(r * r - c * c, 0.0)) : 0.0;
  VessaPoint cand[2];
  VessaPointAddScaled(foot, d, -h / len, cand[0]);
  VessaPointAddScaled(foot, d, h / len, cand[1]);
  int n = 0;
  // h shrinks far more slowly than delta: with r = 1 and delta = 0.00005 the half chord is still
  // 0.01. Such a pair is kept as two crossings but flagged, so that the list level can decide
  // whether to merge it.
  if (2.0 * h > tol) {
    const unsigned char flag = delta < tol ? 1 : 0;
    for (const VessaPoint& p : cand) {
      double at;
      if (!VessaArcProjectWholeCircle(arc, p, at, nullptr)) continue;
      Put(n++, VessaPointProjectOnLine(a, b, p, nullptr), at, p, 1, flag, lineParams, arcParams, points, multiplicities,
          flags);
    }
    return n;
  }
  // The candidates are too close to tell apart, so their midpoint is stored as one touching
  // result. It needs no near-tangent flag because it has no partner.
  VessaPoint mid;
  VessaPointMidpoint(cand[0], cand[1], mid);
  double at;
  if (!VessaArcProjectWholeCircle(arc, mid, at, nullptr)) return 0;
  Put(0, VessaPointProjectOnLine(a, b, mid, nullptr), at, mid, 2, 0, lineParams, arcParams, points, multiplicities,
      flags);
  return 1;
}

int VessaArcArcIntersect(const VessaArc& arc1, const VessaArc& arc2, double* params1, double* params2,
                         VessaPoint* points, int* multiplicities, unsigned char* flags) {
  if (arc1.degenerate || arc2.degenerate) {
    return ArcArcPiecewise(arc1, arc2, params1, params2, points, multiplicities, flags);
  }
  const double tol = g_vessaWorkingTolerance;
  const VessaArcGeom g1 = VessaArcGeomOf(arc1), g2 = VessaArcGeomOf(arc2);
  const double r1 = VessaArcRadius(g1), r2 = VessaArcRadius(g2);
  if (r1 < 0.0 || r2 < 0.0) return 0;
  VessaPoint c1, c2;
  VessaArcCentre(g1, c1);
  VessaArcCentre(g2, c2);
  const VessaPoint d{c2.x - c1.x, c2.y - c1.y};
  // Concentric circles either coincide or do not meet. Returning here also keeps the divisions by
  // dd below away from zero.
  if (std::fabs(d.x) <= tol && std::fabs(d.y) <= tol) return std::fabs(r1 - r2) <= tol ? -1 : 0;
  const double dd = d.x * d.x + d.y * d.y;
  // v is the foot of the common chord as a fraction of the centre line, and q is half the chord in
  // the same unit. With both radii 5 and centres (0,0) and (6,0), v = 0.5 and q = 0.667, so m =
  // (3,0) and the candidates are (3,4) and (3,-4).
  const double v = (r1 * r1 - r2 * r2 + dd) / (2.0 * dd);
  const double q2 = r1 * r1 / dd - v * v;
  // q2 falls below zero when the circles are apart or one lies within the other. Both candidates
  // then collapse onto m, and the comparison of the feet below decides whether the gap is within
  // tolerance.
  const double q = q2 < 0.0 ? 0.0 : std::sqrt(q2);
  const VessaPoint m{c1.x + v * d.x, c1.y + v * d.y};
  const VessaPoint cand[2] = {{m.x - q * d.y, m.y + q * d.x}, {m.x + q * d.y, m.y - q * d.x}};
  double t1[2], t2[2];
  VessaPoint p[2];
  int n = 0;
  for (const VessaPoint& c : cand) {
    VessaPoint f1, f2;
    double u1, u2;
    if (!VessaArcProjectWholeCircle(g1, c, u1, &f1) || !VessaArcProjectWholeCircle(g2, c, u2, &f2)) continue;
    // A candidate counts only if its feet on both circles agree; this is what rejects circles that
    // do not meet.
    if (!SamePoint(f1, f2)) continue;
    t1[n] = u1;
    t2[n] = u2;
    VessaPointMidpoint(f1, f2, p[n]);
    ++n;
  }
  if (n == 2 && SamePoint(p[0], p[1])) {
    // One touching point: average the parameters, but never across the circle's start (0 ~ 2).
    auto merge = [](double a, double b) {
      if (a < 0.5 && b > 1.5) return a;
      if (b < 0.5 && a > 1.5) return b;
      return (a + b) / 2.0;
    };
    VessaPoint mid;
    VessaPointMidpoint(p[0], p[1], mid);
    Put(0, merge(t1[0], t1[1]), merge(t2[0], t2[1]), mid, 2, 0, params1, params2, points, multiplicities, flags);
    return 1;
  }
  const double dl = std::sqrt(dd);
  // True when the centre distance is within tolerance of the sum of the radii (touching from
  // outside) or of their difference (one inside the other). The flag is set only with two results,
  // since merging works on pairs.
  const bool nearTangent =
      std::fabs(dl - r1 - r2) <= tol || std::fabs(dl - r1 + r2) <= tol || std::fabs(dl + r1 - r2) <= tol;
  for (int i = 0; i < n; ++i) {
    Put(i, t1[i], t2[i], p[i], 1, n == 2 && nearTangent ? 1 : 0, params1, params2, points, multiplicities, flags);
  }
  return n;
}

void VessaSortIntersectionArrays(double* params1, double* params2, VessaPoint* points, int* multiplicities, int n) {
  bool exchanged = true;
  while (exchanged) {
    exchanged = false;
    for (int i = 0; i + 1 < n; ++i) {
      // Strict comparison leaves equal parameters in their order and lets the passes come to an
      // end. Near-tangent flags are not among the arrays, so they do not follow the exchange.
      if (params1[i + 1] < params1[i]) {
        std::swap(params1[i], params1[i + 1]);
        std::swap(params2[i], params2[i + 1]);
        std::swap(points[i], points[i + 1]);
        std::swap(multiplicities[i], multiplicities[i + 1]);
        exchanged = true;
      }
    }
  }
}

bool VessaLineHitTest(const VessaLine& line, double a, double b, const VessaPoint& point, double tolerance,
                      double* parameter, double* distance) {
  const VessaPoint p0{line.x0, line.y0}, p1{line.x1, line.y1};
  const double dx = line.x1 - line.x0, dy = line.y1 - line.y0;
  const double larger = std::fmax(std::fabs(dx), std::fabs(dy));
  if (!(larger > 0.0)) return false;
  VessaPoint foot;
  const double u = VessaPointProjectOnLine(p0, p1, point, &foot);
  // Turns the length tolerance into a parameter margin. On a line from (0,0) to (10,0) with
  // tolerance 0.1 it is 0.01, so a window of 0..1 accepts feet up to 1.01. The outputs are written
  // only on a hit.
  const double g = tolerance / larger;
  if (u < a - g || u > b + g) return false;
  const double dist = VessaPointDistance(point, foot);
  if (dist > tolerance) return false;
  if (parameter) *parameter = u;
  if (distance) *distance = dist;
  return true;
}

bool VessaSegmentsCross(const VessaPoint& p1, const VessaPoint& p2, const VessaPoint& p3, const VessaPoint& p4) {
  const double tol = g_vessaWorkingTolerance;
  const VessaPoint d1{p2.x - p1.x, p2.y - p1.y}, d2{p4.x - p3.x, p4.y - p3.y}, u{p3.x - p1.x, p3.y - p1.y};
  const double l1 = std::fabs(d1.x) + std::fabs(d1.y), l2 = std::fabs(d2.x) + std::fabs(d2.y);
  if (!(l1 > 0.0)) return false;  // a point is no segment to cross
  const double e1 = tol / l1, e2 = l2 > 0.0 ? tol / l2 : 0.0;
  const double m = VessaVectorCross(d1, d2);
  // Same solution as in VessaLineLineIntersect, but here the cross product is held against the
  // bare tolerance, and both parameters must lie in 0..1 widened by the tolerance over each
  // segment's size.
  if (std::fabs(m) > tol) {
    const double s = VessaVectorCross(u, d2) / m, t = VessaVectorCross(u, d1) / m;
    return s >= -e1 && s <= 1.0 + e1 && t >= -e2 && t <= 1.0 + e2;
  }
  // Parallel segments can meet only if p3 lies on the line through p1 and p2.
  if (std::fabs(VessaVectorCross(u, d1)) > tol) return false;
  // Collinear: the second segment's ends in the first one's parameter along its longer axis.
  const bool alongX = std::fabs(d1.x) + std::fabs(d2.x) >= std::fabs(d1.y) + std::fabs(d2.y);
  const double den = alongX ? d1.x : d1.y;
  if (!(std::fabs(den) > 0.0)) return false;
  // a and z are the positions of p3 and p4 measured along p1-p2, where 0 is p1 and 1 is p2.
  const double a = (alongX ? u.x : u.y) / den;
  const double z = (alongX ? p4.x - p1.x : p4.y - p1.y) / den;
  auto inside = [e1](double x) { return x >= -e1 && x <= 1.0 + e1; };
  if (inside(a) || inside(z)) return true;
  // Neither end is inside when the second segment covers the first. For (0,0)-(4,0) against
  // (-1,0)-(5,0), a = -0.25 and z = 1.25, and this line reports the overlap.
  return (a <= e1 && z >= 1.0 - e1) || (z <= e1 && a >= 1.0 - e1);
}

// Multiplying across avoids dividing by a weight, but it scales the difference by both weights:
// with weights of 2 each, x values 0.01 apart are compared as 0.04.
bool VessaHomogeneousPointsEqual(const double* a, const double* b) {
  const double tol = g_vessaWorkingTolerance;
  return std::fabs(a[0] * b[2] - a[2] * b[0]) <= tol && std::fabs(b[2] * a[1] - a[2] * b[1]) <= tol;
}
