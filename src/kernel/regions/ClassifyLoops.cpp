// Even-odd ray test of a point against a list of chains with a turning ray: when the ray towards
// +x is ambiguous (it passes an end point or runs along an edge), rays at finer and finer angles are
// tried. A ray at angle theta is handled by turning each curve about the point by -theta.
#include <cmath>
#include <numbers>

#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Roots.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/chains/Chain.h"
#include "kernel/chains/ChainPieces.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/IntersectPrim.h"
#include "kernel/intersections/SplineIntersect.h"
#include "kernel/regions/Classify.h"

namespace {

// Counts of one curve: crossings (>= 0), or these two codes.
constexpr int kOnBoundary = -1;
constexpr int kAmbiguousRay = -2;

// The refinement halves the step about twenty times before the base tolerance stops it, which
// is millions of rays for a point no ray can decide. This many directions resolve every practical
// case (rays about 0.2 degrees apart at the last round); past it the test answers undecided.
constexpr int kMaxRayDirections = 4096;

struct Frame {
  VessaPoint q;
  double c, s;  // cosine and sine of -theta
  bool turned;
  VessaPoint Turn(const VessaPoint& p) const {
    if (!turned) return p;
    VessaPoint out;
    VessaPointRotateAboutCosSin(p, q, c, s, out);
    return out;
  }
};

// A straight piece R -> S over curve parameters a..b, in the turned frame.
int TurnedLine(const Frame& f, VessaPoint r, VessaPoint s, double a, double b) {
  const double w = g_vessaWorkingTolerance, base = g_vessaBaseTolerance;
  const VessaPoint& q = f.q;
  r = f.Turn(r);
  s = f.Turn(s);
  auto at = [&](const VessaPoint& p) { return std::fabs(p.x - q.x) <= w && std::fabs(p.y - q.y) <= w; };
  if (at(r) || at(s)) return kOnBoundary;
  if ((r.y > q.y + w && s.y > q.y + w) || (r.y < q.y - w && s.y < q.y - w) || (r.x < q.x - w && s.x < q.x - w))
    return 0;
  if (std::fabs(s.y - r.y) > w) {
    const double g = a + (q.y - r.y) / (s.y - r.y) * (b - a);
    if (std::fabs(g - a) <= base || std::fabs(g - b) <= base) return kAmbiguousRay;
    if (g < std::fmin(a, b) || g > std::fmax(a, b)) return 0;
    const double x = r.x + (s.x - r.x) * (g - a) / (b - a);
    if (x < q.x - w) return 0;
    return x > q.x + w ? 1 : kOnBoundary;
  }
  // Level with the ray: along it, or q lies on it.
  return r.x > q.x - w && s.x > q.x - w ? kAmbiguousRay : kOnBoundary;
}

// One circular piece (local window lo..hi) in the turned frame; atStart/atEnd tell whether lo and hi
// are ends of the curve's range or path vertices. The only other split, an arc's passage into its
// complement at parameter 1, is smooth: a root there belongs to the earlier piece.
int TurnedArcPiece(const Frame& f, const VessaArcGeom& piece, double lo, double hi, bool atStart, bool atEnd) {
  const double w = g_vessaWorkingTolerance, base = g_vessaBaseTolerance;
  VessaArcGeom g{f.Turn(piece.start), piece.bulge, f.Turn(piece.end)};
  if (vessa_chain::IsStraight(g)) {
    VessaPoint r, s;
    VessaArcPointTangent(g, lo, &r, nullptr);
    VessaArcPointTangent(g, hi, &s, nullptr);
    return TurnedLine(f, r, s, lo, hi);
  }
  double h[9];
  VessaArcControlPoints(g, h);
  double roots[2];
  int multiplicities[2];
  const double qy = f.q.y;
  const int n =
      VessaBernsteinQuadraticRoots(h[1] - qy * h[2], h[4] - qy * h[5], h[7] - qy * h[8], roots, multiplicities);
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double u = roots[i];
    if (u < lo - base || u > hi + base) continue;
    const bool nearLo = std::fabs(u - lo) <= base, nearHi = std::fabs(u - hi) <= base;
    if ((nearLo && atStart) || (nearHi && atEnd)) return kAmbiguousRay;
    if (nearLo && !atStart) continue;  // counted by the earlier piece
    VessaPoint p;
    VessaArcPointTangent(g, u, &p, nullptr);
    const double ahead = p.x - f.q.x;
    if (ahead > w) {
      count += multiplicities[i];
    } else if (ahead >= -10.0 * w) {
      return kOnBoundary;
    }
  }
  return count;
}

int TurnedCircular(const VessaCurve* c, const Frame& f) {
  if (c->kind == kVessaArc && VessaCurveArc(c)->degenerate) {
    // A zero-radius arc is a corner point; its neighbours decide a ray through it.
    VessaPoint centre;
    VessaArcCentre(VessaArcGeomOf(*VessaCurveArc(c)), centre);
    centre = f.Turn(centre);
    const double w = g_vessaWorkingTolerance;
    if (std::fabs(centre.y - f.q.y) > w || centre.x < f.q.x - w) return 0;
    return std::fabs(centre.x - f.q.x) <= w ? kOnBoundary : kAmbiguousRay;
  }
  int total = 0;
  const double a = c->start.t, b = c->end.t;
  bool failed = false;
  vessa_chain::ForEachCircularPiece(c, a, b, [&](const VessaArcGeom& g, double lo, double hi, double base) {
    if (failed) return;
    const bool vertices = c->kind == kVessaPath;
    const bool atStart = vertices || std::fabs(base + lo - a) <= g_vessaBaseTolerance;
    const bool atEnd = vertices || std::fabs(base + hi - b) <= g_vessaBaseTolerance;
    const int n = TurnedArcPiece(f, g, lo, hi, atStart, atEnd);
    if (n < 0) {
      total = n;
      failed = true;
    } else {
      total += n;
    }
  });
  return total;
}

// Lines and arcs against the unturned ray: closed-form crossings with the line through q.
int UnturnedLineArc(const VessaCurve* c, const VessaPoint& q) {
  const double base = g_vessaBaseTolerance, t100 = 100.0 * base;
  const double a = c->start.t, b = c->end.t;
  VessaParam p0 = c->start, p1{a + t100, c->start.segment};
  VessaPoint x0, x1;
  double eps = base;
  if (VessaCurvePointAt(c, p0, x0) && VessaCurvePointAt(c, p1, x1)) {
    const double d = VessaPointDistance(x0, x1);
    if (d > 0.0) eps = base * t100 / d;
  }
  const VessaLine ray{q.x, q.y, q.x + 1.0, q.y};
  double curveParams[2], rayParams[2];
  VessaPoint points[2];
  int multiplicities[2];
  int n = 0;
  VessaLine carrier{};
  bool straight = c->kind == kVessaLine;
  if (straight) {
    carrier = *VessaCurveLine(c);
  } else {
    const VessaArc& arc = *VessaCurveArc(c);
    if (vessa_chain::IsStraight(VessaArcGeomOf(arc))) {
      straight = true;
      carrier = VessaLine{arc.start.x, arc.start.y, arc.end.x, arc.end.y};
    }
  }
  if (straight) {
    n = VessaLineLineIntersect(carrier, ray, curveParams[0], rayParams[0], &points[0], multiplicities[0], nullptr);
    if (n < 0) {
      // Along the ray's line: on the boundary when q falls within the range, else no crossing.
      const VessaPoint s{carrier.x0, carrier.y0}, e{carrier.x1, carrier.y1};
      const double t = VessaPointProjectOnLine(s, e, q, nullptr);
      return t >= a - eps && t <= b + eps ? kOnBoundary : 0;
    }
  } else {
    n = VessaLineArcIntersect(ray, VessaArcGeomOf(*VessaCurveArc(c)), rayParams, curveParams, points, multiplicities,
                              nullptr);
    if (n < 0) return kAmbiguousRay;
  }
  int count = 0;
  for (int i = 0; i < n; ++i) {
    const double t = curveParams[i], s = rayParams[i];
    if (t < a - eps || t > b + eps) continue;
    if (std::fabs(s) <= eps) return kOnBoundary;  // the crossing is q itself
    if (s < -eps) continue;
    // Through an end point the ray may cross the boundary or only touch it; that depends on the
    // neighbouring edge, so the ray is ambiguous there.
    if (std::fabs(t - a) <= eps || std::fabs(t - b) <= eps) return kAmbiguousRay;
    count += multiplicities[i] % 2 == 1 ? 1 : 2;
  }
  return count;
}

int SplineCount(const VessaCurve* c, const Frame& f) {
  VessaCurve* turned = VessaCurveClone(c);
  if (!turned) return kAmbiguousRay;
  if (f.turned) VessaCurveRotateCosSin(turned, f.q, f.c, f.s);
  const double w = g_vessaWorkingTolerance, base = g_vessaBaseTolerance;
  int result = 0;
  const VessaBox& box = turned->extents;
  if (!(box.maxX < f.q.x - w || box.maxY < f.q.y - w || box.minY > f.q.y + w)) {
    VessaList* list = VessaListNew();
    const VessaLine ray{f.q.x, f.q.y, f.q.x + 1.0, f.q.y};
    const int n =
        list ? VessaSplineIntersectRay(VessaCurveSpline(turned), turned->start, turned->end, &ray, 1, list) : 0;
    result = n > 0 ? n : 0;
    for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node)) {
      const auto* x = static_cast<const VessaIntersection*>(VessaListData(node));
      if (std::fabs(x->param1.t - turned->start.t) <= base || std::fabs(x->param1.t - turned->end.t) <= base) {
        result = kAmbiguousRay;
        break;
      }
      if (std::fabs(x->point.x - f.q.x) <= w && std::fabs(x->point.y - f.q.y) <= w) {
        result = kOnBoundary;
        break;
      }
    }
    VessaListFreeAll(list, VessaFree);
  }
  VessaCurveFree(turned);
  return result;
}

int CurveCount(const VessaCurve* c, const Frame& f) {
  if (!c || !c->geometry) return 0;
  const double w = g_vessaWorkingTolerance;
  if (VessaKindIsSpline(c->kind)) return SplineCount(c, f);
  if (!f.turned) {
    const VessaBox& box = c->extents;
    if (box.maxX < f.q.x - w || box.maxY < f.q.y - w || box.minY > f.q.y + w) return 0;
    if (c->kind == kVessaLine || (c->kind == kVessaArc && !VessaCurveArc(c)->degenerate))
      return UnturnedLineArc(c, f.q);
  }
  switch (c->kind) {
    case kVessaLine: {
      VessaParam a = c->start, b = c->end;
      VessaPoint r, s;
      if (!VessaCurvePointAt(c, a, r) || !VessaCurvePointAt(c, b, s)) return 0;
      return TurnedLine(f, r, s, a.t, b.t);
    }
    case kVessaArc:
    case kVessaPath:
      return TurnedCircular(c, f);
    default:
      return 0;  // corners and unknown kinds give no crossings
  }
}

// Total crossings over all chains, or the first negative code met.
int RayCount(const VessaList* chains, const Frame& f) {
  int total = 0;
  bool ambiguous = false;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
    const auto* chain = static_cast<const VessaChain*>(VessaListData(n));
    for (VessaListNode* e = VessaListFirst(chain ? chain->edges : nullptr); e; e = VessaListNext(e)) {
      const int k = CurveCount(static_cast<VessaEdge*>(VessaListData(e))->curve, f);
      if (k == kOnBoundary) return kOnBoundary;
      if (k < 0) {
        ambiguous = true;
      } else {
        total += k;
      }
    }
  }
  return ambiguous ? kAmbiguousRay : total;
}

int Decide(int count) {
  if (count == kOnBoundary) return kVessaSideOn;
  return count % 2 == 1 ? kVessaSideLeft : kVessaSideRight;
}

}  // namespace

int VessaLoopsClassifyPoint(const VessaList* chains, const VessaPoint& q) {
  Frame f{q, 1.0, 0.0, false};
  const int first = RayCount(chains, f);
  if (first != kAmbiguousRay) return Decide(first);
  const double base = g_vessaBaseTolerance, pi = std::numbers::pi;
  if (base >= pi / 2.0) return kVessaSideUndecided;
  int tried = 0;
  for (double step = pi / 2.0; step > base; step *= 0.51) {
    for (double theta = step; theta < 2.0 * pi - base; theta += step) {
      if (++tried > kMaxRayDirections) return kVessaSideUndecided;
      f = Frame{q, std::cos(-theta), std::sin(-theta), true};
      const int count = RayCount(chains, f);
      if (count != kAmbiguousRay) return Decide(count);
    }
  }
  return kVessaSideUndecided;
}
