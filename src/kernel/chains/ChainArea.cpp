// Signed area of a chain (Green's integral 1/2 * (x*y' - y*x') edge by edge, about the centre of
// the chain's box so that far-away loops keep their digits) and the rightmost point of a chain,
// which ranks closed chains when regions are grouped.
#include <cmath>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/chains/Chain.h"
#include "kernel/chains/ChainPieces.h"
#include "kernel/curves/Arc.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/SplineMeasure.h"
#include "kernel/splines/SplinePiece.h"

using vessa_chain::ForEachCircularPiece;
using vessa_chain::IsStraight;

namespace {

// Twice the signed area of the triangle r, a, b, positive when it runs counter-clockwise: r =
// (0,0), a = (1,0), b = (0,1) gives 1.
double Cross(const VessaPoint& a, const VessaPoint& b, const VessaPoint& r) {
  return (a.x - r.x) * (b.y - r.y) - (a.y - r.y) * (b.x - r.x);
}

// Chord triangle plus the circular segment between chord and arc, r^2/2 * (theta - sin theta),
// theta signed: exact whatever the arc's parametrisation.
double ArcPieceArea(const VessaArcGeom& g, double lo, double hi, const VessaPoint& r) {
  VessaArcGeom piece;
  VessaArcPiece(g, lo, hi, piece);
  // The triangle has its apex at r, the segment does not depend on r. For a counter-clockwise half
  // circle of radius 1 with r at its centre the triangle is 0 and the segment gives (pi - sin pi)
  // / 2 = pi/2. A clockwise piece has negative theta, which makes the segment term negative too.
  double sum = 0.5 * Cross(piece.start, piece.end, r);
  if (IsStraight(g) || IsStraight(piece)) return sum;
  const double theta = VessaBulgeToAngle(piece.bulge);
  const double radius = VessaArcRadius(piece);
  return sum + 0.5 * radius * radius * (theta - std::sin(theta));
}

// A VessaIntegrandFn: the derivative count goes unread, the point and first derivative suffice.
void AreaIntegrand(const VessaPoint* d, int, double* out) { out[0] = 0.5 * (d[0].x * d[1].y - d[0].y * d[1].x); }

double SplineArea(const VessaCurve* c, const VessaPoint& r) {
  const VessaSpline* s = VessaCurveSpline(c);
  VessaWorkArray<double> shifted(3 * static_cast<std::size_t>(s->count));
  if (!shifted) return 0.0;
  // AreaIntegrand measures about the origin, so the control points are moved to make r the origin;
  // otherwise spline edges would not add up with the line and arc edges of the same loop.
  VessaHomogeneousShift(s->points, s->count, r, shifted.get());
  double result = 0.0;
  VessaSplineIntegrate(shifted.get(), s->count, s->order, s->knots, s->offset, c->start, c->end, 1, 1,
                       10.0 * g_vessaWorkingTolerance, AreaIntegrand, &result);
  return result;
}

// Signed area swept by the ray from r to the curve as it runs from start to end; the edge's
// direction is left to the caller. The value of a single curve depends on r, and only the sum
// round a closed loop does not, so every edge of a chain must be given the same r.
double CurveArea(const VessaCurve* c, const VessaPoint& r) {
  if (!c || !c->geometry) return 0.0;
  const double a = c->start.t, b = c->end.t;
  switch (c->kind) {
    case kVessaLine: {
      const VessaLine& l = *VessaCurveLine(c);
      // A trimmed line keeps the triangle's height and shortens its base, so the area goes with
      // the parameter range: 0.25 to 0.75 gives half of the full triangle.
      return 0.5 * (b - a) * Cross(VessaPoint{l.x0, l.y0}, VessaPoint{l.x1, l.y1}, r);
    }
    case kVessaArc:
      if (VessaCurveArc(c)->degenerate) return 0.0;
      [[fallthrough]];
    case kVessaPath: {
      double sum = 0.0;
      ForEachCircularPiece(
          c, a, b, [&](const VessaArcGeom& g, double lo, double hi, double) { sum += ArcPieceArea(g, lo, hi, r); });
      return sum;
    }
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return SplineArea(c, r);
    default:
      return 0.0;
  }
}

// ---- Rightmost point of one curve within its range

struct Best {
  double x;
  double t;
  bool found;
  // The first offer is taken whatever its x, so the initial 0 never competes with negative
  // coordinates. On a tie the earlier offer stays.
  void Offer(double cx, double ct) {
    if (!found || cx > x) *this = Best{cx, ct, true};
  }
};

void ArcRightmost(const VessaCurve* c, Best& best) {
  ForEachCircularPiece(c, c->start.t, c->end.t, [&](const VessaArcGeom& g, double lo, double hi, double base) {
    VessaPoint p;
    VessaArcPointTangent(g, lo, &p, nullptr);
    // lo and hi count within the piece; adding base gives the parameter on the whole curve.
    best.Offer(p.x, base + lo);
    VessaArcPointTangent(g, hi, &p, nullptr);
    best.Offer(p.x, base + hi);
    if (IsStraight(g)) return;  // no centre: the chord between the ends
    double u[2];
    const int n = VessaArcExtremeParams(g, 0, u);
    for (int i = 0; i < n; ++i) {
      // Extremes outside lo..hi lie on the part trimmed away. A leftmost extreme needs no test of
      // its own, as Offer turns it down against the ends.
      if (u[i] < lo || u[i] > hi) continue;
      VessaArcPointTangent(g, u[i], &p, nullptr);
      best.Offer(p.x, base + u[i]);
    }
  });
}

// Span by span on the Bezier form: the maximum of the rational x function, or, for an offset
// spline, the offset points at the span ends and at the base curve's x extrema.
void SplineRightmost(const VessaCurve* c, Best& best) {
  const VessaSpline* s = VessaCurveSpline(c);
  const int n = s->count, k = s->order;
  const double base = g_vessaBaseTolerance;
  if (!s->points || !s->knots || k < 2 || n < k) return;
  VessaWorkArray<double> piece(3 * static_cast<std::size_t>(k));
  VessaWorkArray<double> fx(2 * static_cast<std::size_t>(k));
  if (!piece || !fx) return;
  const bool offset = VessaSplineOffsetApplies(s->offset);
  const double from = c->start.t, to = c->end.t;
  // Span i is shaped by the k control points from i - k + 1 on: with k = 4 and n = 6 the spans are
  // 3 to 5, and span 3 uses points 0 to 3.
  for (int i = k - 1; i <= n - 1; ++i) {
    const double a = s->knots[i], b = s->knots[i + 1];
    // Repeated knots give empty spans, which would make the divisions by b - a below meaningless.
    if (!(b - a > base) || b <= from || a >= to) continue;
    if (!VessaSpanToBezier(s->points + 3 * (i - k + 1), k, s->knots + (i - k + 1), 3, piece.get())) return;
    double u0 = a, u1 = b;
    if (from - a > base) {
      VessaBezierKeepAfter(piece.get(), k, 3, (from - a) / (b - a), piece.get());
      u0 = from;
    }
    if (b - to > base) {
      // The piece may already begin at u0, so the fraction is taken over u0..u1, not a..b. For
      // span 0..10 and range 4..7 the first cut is at 0.4 and this one at (7 - 4) / (10 - 4) =
      // 0.5.
      VessaBezierKeepBefore(piece.get(), k, 3, (to - u0) / (u1 - u0), piece.get());
      u1 = to;
    }
    if (!(u1 - u0 > base)) continue;
    // Only w*x and w are kept, which makes x alone a one-dimensional rational function.
    for (int j = 0; j < k; ++j) {
      fx[2 * j] = piece[3 * j];
      fx[2 * j + 1] = piece[3 * j + 2];
    }
    Best span{0.0, 0.0, false};
    if (!offset) {
      double u, value;
      if (VessaRationalMinimum(fx.get(), k, true, u, value)) span.Offer(value, u0 + (u1 - u0) * u);
    } else {
      VessaPoint p;
      if (VessaBezierPointAt(piece.get(), k, s->offset, 0.0, p)) span.Offer(p.x, u0);
      if (VessaBezierPointAt(piece.get(), k, s->offset, 1.0, p)) span.Offer(p.x, u1);
      VessaList* list = VessaListNew();
      // An offset curve's tangent is parallel to the base curve's, so where the base x has an
      // extremum the offset x is stationary too. The ends were offered above, hence the strict
      // test on u.
      VessaRationalExtrema(fx.get(), k, 0.0, 1.0, i, list);
      for (VessaListNode* node = VessaListFirst(list); node; node = VessaListNext(node)) {
        const double u = static_cast<VessaCandidate*>(VessaListData(node))->parameter;
        if (u > 0.0 && u < 1.0 && VessaBezierPointAt(piece.get(), k, s->offset, u, p))
          span.Offer(p.x, u0 + (u1 - u0) * u);
      }
      VessaListFreeAll(list, VessaFree);
    }
    if (span.found && (!best.found || span.x > best.x)) best = span;
  }
}

// Parameters in the result are the curve's own, whatever the edge's direction; found stays false
// when no point could be evaluated.
Best CurveRightmost(const VessaCurve* c) {
  Best best{0.0, 0.0, false};
  if (!c || !c->geometry) return best;
  switch (c->kind) {
    case kVessaLine: {
      VessaPoint p;
      VessaParam a = c->start, b = c->end;
      if (VessaCurvePointAt(c, a, p)) best.Offer(p.x, a.t);
      if (VessaCurvePointAt(c, b, p)) best.Offer(p.x, b.t);
      break;
    }
    case kVessaArc:
      // A degenerate arc is represented by its start point alone.
      if (VessaCurveArc(c)->degenerate) {
        VessaPoint p;
        VessaParam a = c->start;
        if (VessaCurvePointAt(c, a, p)) best.Offer(p.x, a.t);
        break;
      }
      [[fallthrough]];
    case kVessaPath:
      ArcRightmost(c, best);
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      SplineRightmost(c, best);
      break;
    default: {
      VessaPoint p;
      if (VessaCurveStartPoint(c, p)) best.Offer(p.x, c->start.t);
    }
  }
  return best;
}

}  // namespace

double VessaChainArea(const VessaChain* chain) {
  if (!chain) return 0.0;
  VessaPoint r;
  // For a closed chain the choice of r affects rounding only. A unit square about its centre gets
  // 0.25 from each side, 1 in all.
  VessaBoxCentre(chain->extents, r);
  double sum = 0.0;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    const VessaEdge* e = static_cast<VessaEdge*>(VessaListData(n));
    const double a = CurveArea(e->curve, r);
    // CurveArea follows the curve, so an edge that runs it backwards sweeps the same area with the
    // opposite sign.
    sum += e->direction < 0 ? -a : a;
  }
  return sum;
}

// Clockwise islands count negative: an outer loop of 100 with an island of 20 gives 80.
double VessaChainsArea(const VessaList* chains) {
  double sum = 0.0;
  for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n))
    sum += VessaChainArea(static_cast<VessaChain*>(VessaListData(n)));
  return sum;
}

double VessaChainRightmostPoint(const VessaChain* chain, VessaChainPosition* position) {
  VessaEdge* first = VessaChainFirstEdge(chain);
  VessaPoint start;
  if (!first || !VessaEdgeStartPoint(first, start)) return -HUGE_VAL;
  double bestX = start.x;
  // The chain's start point is the first candidate; on a backward edge it lies at the curve's end
  // parameter.
  VessaChainPosition best{first, first->direction < 0 ? first->curve->end : first->curve->start};
  const double w = g_vessaWorkingTolerance;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    VessaEdge* e = static_cast<VessaEdge*>(VessaListData(n));
    // The box bounds the curve's x, so a curve whose box ends left of the best point is skipped
    // unevaluated. This relies on the curve's extents being up to date.
    if (!e->curve || e->curve->extents.maxX < bestX) continue;
    const Best b = CurveRightmost(e->curve);
    if (!b.found) continue;
    // An arc's extreme is found in closed form near the ends too; it must win clearly.
    const double margin = e->curve->kind == kVessaArc ? w : 0.0;
    if (b.x > bestX && b.x - bestX >= margin) {
      bestX = b.x;
      best.edge = e;
      // The search yields only t; the segment part starts at 0 and is left to
      // VessaCurveParamSegment.
      best.param = VessaParam{b.t, 0};
      VessaCurveParamSegment(e->curve, best.param);
    }
  }
  if (position) *position = best;
  return bestX;
}
