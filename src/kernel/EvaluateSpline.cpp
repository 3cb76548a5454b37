// The curve-level queries for spline kinds 3, 4 and 5: forwarders to the spline evaluator, and
// span-by-span length (adaptive Gauss-Legendre on the speed) and closest point (control-box
// pruning, sampling and Newton on (C - Q).C' = 0). Offsets are honoured throughout.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kernel/Box.h"
#include "kernel/EvaluateInternal.h"
#include "kernel/Point.h"
#include "kernel/Spline.h"

namespace {

const VessaSpline& SplineOf(const VessaCurve* c) { return *VessaCurveSpline(c); }

// Speed |C'| at t (offset curve included); 0 where the spline cannot be evaluated.
double Speed(const VessaSpline& s, VessaParam& p, double t) {
  VessaPoint d[2];
  p.t = t;
  if (!VessaSplineEvaluate(&s, p, 1, d)) return 0.0;
  return std::hypot(d[1].x, d[1].y);
}

// 5-point Gauss-Legendre on [a, b].
double Gauss5(const VessaSpline& s, VessaParam& p, double a, double b) {
  static const double x[] = {0.0, 0.5384693101056831, 0.9061798459386640};
  static const double w[] = {0.5688888888888889, 0.4786286704993665, 0.2369268850561891};
  const double m = 0.5 * (a + b), h = 0.5 * (b - a);
  double sum = w[0] * Speed(s, p, m);
  for (int i = 1; i < 3; ++i) sum += w[i] * (Speed(s, p, m - h * x[i]) + Speed(s, p, m + h * x[i]));
  return sum * h;
}

double Adaptive(const VessaSpline& s, VessaParam& p, double a, double b, double whole, double tol, int depth) {
  const double m = 0.5 * (a + b);
  const double left = Gauss5(s, p, a, m), right = Gauss5(s, p, m, b);
  if (depth <= 0 || std::fabs(left + right - whole) <= tol) return left + right;
  return Adaptive(s, p, a, m, left, tol / 2, depth - 1) + Adaptive(s, p, m, b, right, tol / 2, depth - 1);
}

// Box of the k control points of span i grown by |offset|: the piece lies inside it.
bool SpanBox(const VessaSpline& s, int i, VessaBox& box) {
  const int first = i - s.order + 1;
  if (!VessaSplineControlBox(s.points + 3 * first, s.order, box)) return false;
  VessaBoxInflate(box, std::fabs(s.offset));
  return true;
}

double BoxDistanceSquared(const VessaBox& b, const VessaPoint& q) {
  const double dx = q.x < b.minX ? b.minX - q.x : (q.x > b.maxX ? q.x - b.maxX : 0.0);
  const double dy = q.y < b.minY ? b.minY - q.y : (q.y > b.maxY ? q.y - b.maxY : 0.0);
  return dx * dx + dy * dy;
}

// Newton on f(t) = (C(t) - q).C'(t) inside [lo, hi], starting from t.
double Refine(const VessaSpline& s, VessaParam& p, const VessaPoint& q, double t, double lo, double hi) {
  for (int it = 0; it < 20; ++it) {
    VessaPoint d[3];
    p.t = t;
    if (!VessaSplineEvaluate(&s, p, 2, d)) break;
    const VessaPoint r{d[0].x - q.x, d[0].y - q.y};
    const double f = VessaVectorDot(r, d[1]);
    const double df = VessaVectorDot(d[1], d[1]) + VessaVectorDot(r, d[2]);
    if (df <= 0.0) break;
    double next = t - f / df;
    if (next < lo) next = lo;
    if (next > hi) next = hi;
    const double step = std::fabs(next - t);
    t = next;
    if (step <= g_vessaFineTolerance * (1.0 + std::fabs(t))) break;
  }
  return t;
}

}  // namespace

namespace vessa_eval {

bool SplineLocate(const VessaCurve* c, VessaParam& position) {
  const VessaSpline& s = SplineOf(c);
  return VessaSplineFindSpan(s.count, s.order, s.knots, position);
}

bool SplineEvaluate(const VessaCurve* c, VessaParam& position, int m, VessaPoint* out) {
  return VessaSplineEvaluate(&SplineOf(c), position, m, out);
}

bool SplinePointTangent(const VessaCurve* c, VessaParam& position, VessaPoint* point, VessaPoint* tangent) {
  return VessaSplinePointTangent(&SplineOf(c), position, point, tangent);
}

bool SplineCurvature(const VessaCurve* c, VessaParam& position, double& out) {
  return VessaSplineCurvature(&SplineOf(c), position, out);
}

void SplineExtents(VessaCurve* c) {
  const VessaSpline& s = SplineOf(c);
  VessaBox box;
  if (!VessaSplineControlBox(s.points, s.count, box)) return;
  VessaBoxInflate(box, std::fabs(s.offset));
  c->extents = box;
}

double SplineLength(const VessaCurve* c, const VessaParam& from, const VessaParam& to) {
  const VessaSpline& s = SplineOf(c);
  const double base = g_vessaBaseTolerance;
  const double lo = std::fmax(from.t, s.knots[s.order - 1]);
  const double hi = std::fmin(to.t, s.knots[s.count]);
  if (hi - lo <= base) return 0.0;
  VessaParam p{lo, from.segment};
  if (!VessaSplineFindSpan(s.count, s.order, s.knots, p)) return 0.0;
  double sum = 0.0;
  for (int i = p.segment; i < s.count; ++i) {
    const double a = std::fmax(lo, s.knots[i]), b = std::fmin(hi, s.knots[i + 1]);
    if (b - a > base) {
      VessaParam q{a, i};
      sum += Adaptive(s, q, a, b, Gauss5(s, q, a, b), 1e-6 * (1.0 + std::fabs(b - a)), 24);
    }
    if (s.knots[i + 1] >= hi) break;
  }
  return sum;
}

bool SplineProject(const VessaCurve* c, const VessaPoint& q, VessaParam& position, VessaPoint& foot) {
  const VessaSpline& s = SplineOf(c);
  const double base = g_vessaBaseTolerance;
  const double lo = std::fmax(c->start.t, s.knots[s.order - 1]);
  const double hi = std::fmin(c->end.t, s.knots[s.count]);
  if (hi < lo) return false;
  VessaParam p{lo, c->start.segment};
  if (!VessaSplineFindSpan(s.count, s.order, s.knots, p)) return false;
  // Spans in the used range, nearest control box first, so that the first good foot prunes the
  // rest: a span whose box lies farther than the best foot cannot hold a nearer one.
  struct Candidate {
    double bound;
    int span;
    double a, b;
  };
  std::vector<Candidate> spans;
  for (int i = p.segment; i < s.count; ++i) {
    const double a = std::fmax(lo, s.knots[i]), b = std::fmin(hi, s.knots[i + 1]);
    if (b - a > base || (a == lo && b == hi)) {
      VessaBox box;
      spans.push_back(Candidate{SpanBox(s, i, box) ? BoxDistanceSquared(box, q) : 0.0, i, a, b});
    }
    if (s.knots[i + 1] >= hi) break;
  }
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Candidate& x, const Candidate& y) { return x.bound < y.bound; });
  bool any = false;
  double bestD2 = 0.0, bestT = lo;
  int bestSpan = p.segment;
  const int samples = 4 + 2 * s.order;
  for (const Candidate& cand : spans) {
    if (any && cand.bound > bestD2) break;
    const double a = cand.a, b = cand.b;
    VessaParam sp{a, cand.span};
    // Local minima of the sampled distance, each refined by Newton inside the span.
    double prev2 = -1.0, prev1 = -1.0;
    for (int j = 0; j <= samples + 1; ++j) {
      double d2 = -1.0;
      if (j <= samples) {
        VessaPoint pt;
        sp.t = a + (b - a) * j / samples;
        if (VessaSplineEvaluate(&s, sp, 0, &pt)) d2 = VessaPointDistanceSquared(pt, q);
      }
      const bool isMin = prev1 >= 0.0 && (prev2 < 0.0 || prev1 <= prev2) && (d2 < 0.0 || prev1 <= d2);
      if (isMin) {
        const double t = Refine(s, sp, q, a + (b - a) * (j - 1) / samples, a, b);
        VessaPoint pt;
        sp.t = t;
        if (VessaSplineEvaluate(&s, sp, 0, &pt)) {
          const double e2 = VessaPointDistanceSquared(pt, q);
          // Equal distances: the earlier position wins, as in a walk from the start.
          if (!any || e2 < bestD2 || (e2 == bestD2 && t < bestT)) {
            any = true;
            bestD2 = e2;
            bestT = t;
            bestSpan = sp.segment;
            foot = pt;
          }
        }
      }
      prev2 = prev1;
      prev1 = d2;
    }
  }
  if (!any) return false;
  position = VessaParam{bestT, bestSpan};
  // A foot at an end of the used part counts only where the curve is perpendicular to the point.
  if (bestT - lo <= base || hi - bestT <= base) {
    VessaPoint d[2];
    VessaParam e = position;
    if (VessaSplineEvaluate(&s, e, 1, d)) {
      const VessaPoint r{q.x - d[0].x, q.y - d[0].y};
      const double scale = (std::fabs(d[1].x) + std::fabs(d[1].y)) * (std::fabs(r.x) + std::fabs(r.y));
      if (std::fabs(VessaVectorDot(r, d[1])) > 1e-9 * scale + base) return false;
    }
  }
  return true;
}

}  // namespace vessa_eval
