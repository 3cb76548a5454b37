// Spline curves: ellipses, bare splines for the caller to fill, and the conversion of any curve
// to spline form (VessaCurveToSpline), which keeps the used part's parameters as they are.
#include <algorithm>
#include <cmath>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/ToSpline.h"

namespace {

// Takes ownership of s and frees it if no curve can be allocated, so callers must not free it
// after a failure. A null s passes through as null. Range and extents are left for the caller to
// set.
VessaCurve* WrapSpline(VessaSpline* s, int kind) {
  if (!s) return nullptr;
  VessaCurve* c = VessaCurveNew();
  if (!c) {
    VessaSplineFree(s);
    return nullptr;
  }
  c->kind = kind;
  c->geometry = s;
  return c;
}

// The same used part as source, on the new spline geometry.
VessaCurve* WithSourceRange(VessaCurve* c, const VessaCurve* source, int startSegment, int endSegment) {
  if (!c) return nullptr;
  // The spline traces the same used part, so the source's box is copied, not computed again.
  c->extents = source->extents;
  c->start = VessaParam{source->start.t, startSegment};
  c->end = VessaParam{source->end.t, endSegment};
  c->userWord = 0;
  return c;
}

VessaCurve* SplinePiece(const VessaCurve* source) {
  const VessaSpline& s = *VessaCurveSpline(source);
  const int k = s.order, n = s.count;
  const double base = g_vessaBaseTolerance;
  // Only a range strictly inside the knot domain at both ends is cut out. With a domain of 0 to 5,
  // the range 1 to 4 is extracted, while 0 to 4 is cloned.
  if (!(source->start.t > s.knots[k - 1] + base && source->end.t < s.knots[n] - base)) {
    return VessaCurveClone(source);
  }
  // The span search gets copies, so the const source cannot be changed by it.
  VessaParam a = source->start, b = source->end;
  if (!VessaSplineFindSpan(n, k, s.knots, a) || !VessaSplineFindSpan(n, k, s.knots, b)) return nullptr;
  VessaCurve* c = WrapSpline(VessaSplineExtract(&s, a, b), kVessaBSpline);
  if (!c) return nullptr;
  VessaSpline& piece = *VessaCurveSpline(c);
  piece.offset = s.offset;
  // Parameter values carry over from the source, but segments are numbered by the piece's own
  // knots: order 4 with 7 control points runs from segment 3 to 6.
  c->start = VessaParam{a.t, k - 1};
  c->end = VessaParam{b.t, piece.count - 1};
  VessaCurveUpdateExtents(c);
  return c;
}

}  // namespace

VessaCurve* VessaCurveNewEllipse(const VessaPoint& centre, double a, double b, double rotation) {
  if (!VessaPointIsFinite(centre) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(rotation)) {
    return nullptr;
  }
  // Nine control points of order 3, stored as three doubles each with the weight last. Weighted
  // quadratic pieces can represent an ellipse exactly, which unweighted ones cannot.
  VessaSpline* s = VessaSplineNew(9, 3);
  if (!s) return nullptr;
  VessaEllipseSplinePoints(centre, a, b, rotation, s->points, s->knots);
  // Finite axes can still overflow in the control points (a huge centre plus a huge axis).
  if (!std::all_of(s->points, s->points + 3 * s->count, [](double v) { return std::isfinite(v); })) {
    VessaSplineFree(s);
    return nullptr;
  }
  VessaCurve* c = WrapSpline(s, kVessaRationalSpline);
  if (!c) return nullptr;
  // The segments are order - 1 = 2 and count - 1 = 8, the same rule as in VessaCurveFinishSpline.
  c->start = VessaParam{0.0, 2};
  c->end = VessaParam{2.0, 8};
  VessaCurveUpdateExtents(c);
  return c;
}

// The new spline is allocated before the old geometry is released, so a failure leaves the curve
// as it was and still owned by the caller. Start, end and extents are not set here: fill points
// and knots, then call VessaCurveFinishSpline.
VessaCurve* VessaCurveMakeSpline(VessaCurve* c, int n, int k) {
  if (!c) return nullptr;
  VessaSpline* s = VessaSplineNew(n, k);
  if (!s) return nullptr;
  VessaCurveFreeGeometry(c);
  c->kind = kVessaBSpline;
  c->geometry = s;
  return c;
}

VessaCurve* VessaCurveFinishSpline(VessaCurve* c) {
  if (!c || !VessaKindIsSpline(c->kind) || !c->geometry) return nullptr;
  const VessaSpline& s = *VessaCurveSpline(c);
  // Reads the knots, so they must be filled first. Order 4 with 6 points has 10 knots and runs
  // from knots[3] to knots[6], segments 3 to 5.
  c->start = VessaParam{s.knots[s.order - 1], s.order - 1};
  c->end = VessaParam{s.knots[s.count], s.count - 1};
  VessaCurveUpdateExtents(c);
  return c;
}

// Layout 1 gives uniform knots and 2 clamped ones, with the range set to match. Any other value
// leaves knots and range to the caller. The extents stay zero until points are set and the curve
// is finished.
VessaCurve* VessaCurveNewSpline(int n, int k, int layout) {
  if (n < k || k < 1) return nullptr;
  VessaCurve* c = VessaCurveNew();
  if (!c) return nullptr;
  if (!VessaCurveMakeSpline(c, n, k)) {
    VessaCurveFree(c);
    return nullptr;
  }
  VessaSpline* s = VessaCurveSpline(c);
  c->extents = VessaBox{0.0, 0.0, 0.0, 0.0};
  if (layout == 1 || layout == 2) {
    if (layout == 1)
      VessaSplineSetUniformKnots(s);
    else
      VessaSplineSetClampedKnots(s);
    c->start = VessaParam{s->knots[k - 1], k - 1};
    c->end = VessaParam{s->knots[n], n - 1};
  }
  return c;
}

VessaCurve* VessaCurveToSpline(const VessaCurve* c) {
  if (!c || !c->geometry) return nullptr;
  switch (c->kind) {
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return SplinePiece(c);
    case kVessaLine: {
      const VessaLine& l = *VessaCurveLine(c);
      VessaSpline* s = VessaSplineNew(2, 2);
      if (!s) return nullptr;
      const double pts[6] = {l.x0, l.y0, 1.0, l.x1, l.y1, 1.0};
      // With unit weights and these knots the spline is (1 - t)*P0 + t*P1, so the line's own start
      // and end parameters stay valid unchanged.
      const double knots[4] = {0.0, 0.0, 1.0, 1.0};
      VessaCopyDoubles(pts, 6, s->points);
      VessaCopyDoubles(knots, 4, s->knots);
      return WithSourceRange(WrapSpline(s, kVessaBSpline), c, 1, 2);
    }
    case kVessaArc: {
      const VessaArc* arc = VessaCurveArc(c);
      // The proxy of a zero-radius arc is no geometry of the curve: there is nothing to convert.
      if (arc->degenerate) return nullptr;
      // Arc parameters above 1 lie on the complement, so a range ending there, such as a full
      // circle's 2, needs the rest of the circle converted too.
      VessaSpline* s = VessaArcToSpline(arc, c->end.t >= 1.0 + g_vessaBaseTolerance);
      if (!s) return nullptr;
      const int n = s->count;
      return WithSourceRange(WrapSpline(s, kVessaRationalSpline), c, 2, n - 1);
    }
    case kVessaPath: {
      VessaSpline* s = VessaPathToSpline(VessaCurvePath(c));
      if (!s) return nullptr;
      const int n = s->count;
      return WithSourceRange(WrapSpline(s, kVessaBSpline), c, c->start.segment + 2, n - 1);
    }
    // Kinds with no case above, zero-radius corners among them, have no spline form here.
    default:
      return nullptr;
  }
}
