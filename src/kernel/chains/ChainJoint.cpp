// Joint repair: moves the end of one line or arc and the start of the next onto one common point
// (the carriers' crossing, a tangent contact, a biarc contact or a midpoint), rebuilding lines on
// their parameter range and arcs from their far end so that the far ends never move.
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Roots.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/splines/Spline.h"

namespace {

// Lines whose directions differ by less than this sine join along the segment between their far
// ends instead of at a crossing far away.
constexpr double kNearlyParallelSine = 0.001;

// One side of a joint. The first curve's edge runs F -> J, the second curve's J -> F.
struct Side {
  VessaCurve* curve;
  int direction;          // of the curve's edge
  bool jointAtCurveEnd;   // the joint is the curve's end position
  VessaParam joint, far;  // positions on the curve
  VessaPoint j, f;        // points there
};

bool MakeSide(VessaCurve* c, int d, bool first, Side& s) {
  s.curve = c;
  s.direction = d < 0 ? -1 : 1;
  s.jointAtCurveEnd = first ? s.direction > 0 : s.direction < 0;
  s.joint = s.jointAtCurveEnd ? c->end : c->start;
  s.far = s.jointAtCurveEnd ? c->start : c->end;
  VessaParam a = s.joint, b = s.far;
  return VessaCurvePointAt(c, a, s.j) && VessaCurvePointAt(c, b, s.f);
}

// Unit curve tangent at a position, turned to point along the edge.
bool EdgeTangent(const Side& s, const VessaParam& position, VessaPoint& out) {
  VessaParam p = position;
  if (!VessaCurveTangentAt(s.curve, p, out) || !VessaVectorNormalize(out, out)) return false;
  if (s.direction < 0) out = VessaPoint{-out.x, -out.y};
  return true;
}

double SumTo(const VessaPoint& x, const Side& a, const Side& b) {
  return VessaPointDistance(x, a.j) + VessaPointDistance(x, b.j);
}

// The line keeps its parameter range: its far parameter still gives F, its joint parameter x.
void MoveLineJoint(Side& s, const VessaPoint& x) {
  const double tj = s.joint.t, tf = s.far.t;
  if (!(std::fabs(tj - tf) > g_vessaBaseTolerance)) return;
  const VessaPoint step{(x.x - s.f.x) / (tj - tf), (x.y - s.f.y) / (tj - tf)};
  VessaLine& line = *VessaCurveLine(s.curve);
  line.x0 = s.f.x - tf * step.x;
  line.y0 = s.f.y - tf * step.y;
  line.x1 = s.f.x + (1.0 - tf) * step.x;
  line.y1 = s.f.y + (1.0 - tf) * step.y;
  VessaCurveUpdateExtents(s.curve);
}

// The arc from the far point with the far tangent (pointing towards the joint) to x. The record then
// spans exactly that arc, so the range becomes 0..1: a range kept from the old record would name
// points of the new circle that are not the edge's ends.
void RebuildArc(Side& s, const VessaPoint& x) {
  VessaPoint tangent;
  VessaParam far = s.far;
  if (!VessaCurveTangentAt(s.curve, far, tangent)) return;
  if (!s.jointAtCurveEnd) tangent = VessaPoint{-tangent.x, -tangent.y};
  VessaArcGeom g;
  if (!VessaArcFromStartTangent(s.f, tangent, x, g)) return;
  if (!s.jointAtCurveEnd) VessaArcReverse(g, g);
  VessaArcSetGeom(g, *VessaCurveArc(s.curve));
  VessaParam a{0.0, 0}, b{1.0, 0};
  VessaCurveParamSegment(s.curve, a);
  VessaCurveParamSegment(s.curve, b);
  VessaCurveSetRange(s.curve, &a, &b);
}

void LineLine(Side& a, Side& b) {
  VessaPoint u1, u2;
  VessaPointSubtract(a.j, a.f, u1);
  VessaPointSubtract(b.f, b.j, u2);
  const bool unit = VessaVectorNormalize(u1, u1) && VessaVectorNormalize(u2, u2);
  const double cross = unit ? VessaVectorCross(u1, u2) : 0.0;
  const double s = std::fabs(cross);
  VessaPoint x;
  VessaPointMidpoint(a.j, b.j, x);
  if (unit && s <= g_vessaBaseTolerance && VessaVectorDot(u1, u2) < 0.0) {
    // a spike: the midpoint
  } else if (s > kNearlyParallelSine) {
    // The carriers' crossing, from the unit directions: a test of the lines for being parallel
    // within W would take two edges of a finely divided curve (a few degrees apart) for one line
    // and move their joint onto the chord of its neighbours.
    VessaPoint gap;
    VessaPointSubtract(b.j, a.j, gap);
    VessaPointAddScaled(a.j, u1, VessaVectorCross(gap, u2) / cross, x);
  } else {
    // Nearly parallel: on the segment between the far ends, unless that moves the joint further
    // than the gap it closes (a real vertex, however flat); then the midpoint.
    const double l1 = VessaPointDistance(a.f, a.j), l2 = VessaPointDistance(b.j, b.f);
    if (l1 + l2 > 0.0) {
      VessaPoint d, onChord;
      VessaPointSubtract(b.f, a.f, d);
      VessaPointAddScaled(a.f, d, l1 / (l1 + l2), onChord);
      const double reach = std::fmax(VessaPointDistance(a.j, b.j), g_vessaBaseTolerance);
      if (VessaPointDistance(onChord, a.j) <= reach && VessaPointDistance(onChord, b.j) <= reach) x = onChord;
    }
  }
  MoveLineJoint(a, x);
  MoveLineJoint(b, x);
}

// The line comes first along the edges.
void LineArc(Side& line, Side& arc) {
  if (VessaCurveArc(arc.curve)->degenerate) return;
  VessaPoint u, t;
  VessaPointSubtract(line.j, line.f, u);
  if (!VessaVectorNormalize(u, u) || !EdgeTangent(arc, arc.joint, t)) return;
  VessaPoint candidates[2];
  bool found = false;
  if (std::fabs(VessaVectorCross(u, t)) > g_vessaBaseTolerance) {
    double lp[2], ap[2];
    int m[2];
    found = VessaLineArcIntersect(*VessaCurveLine(line.curve), VessaArcGeomOf(*VessaCurveArc(arc.curve)), lp, ap,
                                  candidates, m, nullptr) == 2;
  }
  if (!found) {
    VessaPoint g, d;
    if (!EdgeTangent(arc, arc.far, g)) return;
    VessaPointSubtract(arc.f, line.f, d);
    const double a = VessaVectorDot(g, u), gd = VessaVectorDot(g, d), h = VessaVectorDot(u, d);
    if (std::fabs(a) >= 1.0 - g_vessaBaseTolerance) {
      RebuildArc(arc, line.j);
      return;
    }
    // Points of the line where an arc keeping F2 and its tangent there touches the line.
    VessaPointAddScaled(line.f, u, (h + gd) / (a + 1.0), candidates[0]);
    VessaPointAddScaled(line.f, u, (h - gd) / (1.0 - a), candidates[1]);
  }
  const VessaPoint x =
      SumTo(candidates[1], line, arc) <= SumTo(candidates[0], line, arc) ? candidates[1] : candidates[0];
  MoveLineJoint(line, x);
  RebuildArc(arc, x);
}

// Unit normal at a far point towards the arc's centre: the edge tangent turned left, negated when
// the edge turns clockwise (the record's bulge seen in the edge's direction).
VessaPoint CentreNormal(const Side& s, const VessaPoint& g) {
  const double turning = VessaCurveArc(s.curve)->bulge * s.direction;
  return turning < 0.0 ? VessaPoint{g.y, -g.x} : VessaPoint{-g.y, g.x};
}

// The contact of a biarc from F1 (tangent G1) to F2 (tangent G2) whose circles touch with a
// common tangent perpendicular to the mean joint tangent t.
VessaPoint TangentJoint(const Side& a, const Side& b, const VessaPoint& t1, const VessaPoint& t2) {
  const double base = g_vessaBaseTolerance;
  VessaPoint mid;
  VessaPointMidpoint(a.j, b.j, mid);
  VessaPoint g1, g2, t{t1.x + t2.x, t1.y + t2.y}, d;
  if (!EdgeTangent(a, a.far, g1) || !EdgeTangent(b, b.far, g2)) return mid;
  if (!VessaVectorNormalize(t, t)) t = t1;
  const VessaPoint n1 = CentreNormal(a, g1), n2 = CentreNormal(b, g2);
  VessaPointSubtract(b.f, a.f, d);
  const double tn1 = VessaVectorDot(t, n1), tn2 = VessaVectorDot(t, n2), td = VessaVectorDot(t, d);
  const double k = VessaVectorDot(n1, n2) + 1.0, p = VessaVectorDot(d, n1), q = VessaVectorDot(d, n2);
  const double e = VessaVectorDot(d, d) / 2.0;
  VessaPoint found[2];
  int count = 0;
  if (std::fabs(tn1) > base || std::fabs(tn2) > base) {
    const bool solveR1 = std::fabs(tn1) >= std::fabs(tn2);
    double roots[2];
    int n;
    double ratio, shift;  // the eliminated radius = ratio * other + shift
    if (solveR1) {
      ratio = tn2 / tn1;
      shift = td / tn1;
      n = VessaQuadraticRoots(k * ratio, k * shift + p * ratio - q, p * shift - e, roots, nullptr);
    } else {
      ratio = tn1 / tn2;
      shift = -td / tn2;
      n = VessaQuadraticRoots(k * ratio, k * shift + p - q * ratio, -(q * shift + e), roots, nullptr);
    }
    for (int i = 0; i < n; ++i) {
      const double other = roots[i], eliminated = ratio * other + shift;
      const double r1 = solveR1 ? eliminated : other, r2 = solveR1 ? other : eliminated;
      if (r1 < -base || r2 < -base || std::fmax(r1, r2) < base) continue;
      const double w = r1 + r2;
      found[count++] = VessaPoint{(r2 * a.f.x + r1 * b.f.x + r1 * r2 * (n1.x + n2.x)) / w,
                                  (r2 * a.f.y + r1 * b.f.y + r1 * r2 * (n1.y + n2.y)) / w};
    }
  }
  if (count == 2) return SumTo(found[1], a, b) < SumTo(found[0], a, b) ? found[1] : found[0];
  if (count == 1) return SumTo(mid, a, b) < SumTo(found[0], a, b) ? mid : found[0];
  // No biarc: the midpoint moved radially onto the circle of the larger arc.
  double ra = 0.0, rb = 0.0;
  VessaCurveGetArcRadius(a.curve, ra);
  VessaCurveGetArcRadius(b.curve, rb);
  const Side& big = ra > rb ? a : b;
  VessaPoint centre, v;
  const double r = ra > rb ? ra : rb;
  if (r <= 0.0 || !VessaCurveGetArcCentre(big.curve, centre)) return mid;
  VessaPointSubtract(mid, centre, v);
  if (!VessaVectorNormalize(v, v)) return mid;
  VessaPointAddScaled(centre, v, r, mid);
  return mid;
}

void ArcArc(Side& a, Side& b) {
  if (VessaCurveArc(a.curve)->degenerate || VessaCurveArc(b.curve)->degenerate) return;
  VessaPoint t1, t2;
  if (!EdgeTangent(a, a.joint, t1) || !EdgeTangent(b, b.joint, t2)) return;
  VessaPoint x;
  VessaPoint points[2];
  double p1[2], p2[2];
  int m[2];
  if (std::fabs(VessaVectorCross(t1, t2)) > g_vessaBaseTolerance &&
      VessaArcArcIntersect(*VessaCurveArc(a.curve), *VessaCurveArc(b.curve), p1, p2, points, m, nullptr) == 2) {
    x = SumTo(points[1], a, b) <= SumTo(points[0], a, b) ? points[1] : points[0];
  } else if (VessaVectorDot(t1, t2) >= 0.0) {
    x = TangentJoint(a, b, t1, t2);
  } else {
    VessaPointMidpoint(a.j, b.j, x);  // a cusp
  }
  RebuildArc(a, x);
  RebuildArc(b, x);
}

}  // namespace

void VessaCurvesRepairJoint(VessaCurve* c1, int d1, VessaCurve* c2, int d2) {
  if (!c1 || !c2 || c1 == c2 || !c1->geometry || !c2->geometry) return;
  const bool line1 = c1->kind == kVessaLine, line2 = c2->kind == kVessaLine;
  const bool arc1 = c1->kind == kVessaArc, arc2 = c2->kind == kVessaArc;
  if (!(line1 || arc1) || !(line2 || arc2)) return;
  Side a, b;
  if (arc1 && line2) {
    // An arc followed by a line is the line followed by the arc, both run backwards.
    if (!MakeSide(c2, -d2, true, a) || !MakeSide(c1, -d1, false, b)) return;
    LineArc(a, b);
    return;
  }
  if (!MakeSide(c1, d1, true, a) || !MakeSide(c2, d2, false, b)) return;
  if (line1 && line2) {
    LineLine(a, b);
  } else if (line1) {
    LineArc(a, b);
  } else {
    ArcArc(a, b);
  }
}
