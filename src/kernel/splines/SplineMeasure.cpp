// Span loops of the spline measures: visit the knot spans of a range in order, turn each into its
// Bezier piece (cut at the range's ends), run the per-piece routine and combine the results.
#include "kernel/splines/SplineMeasure.h"

#include <algorithm>
#include <cmath>

#include "kernel/Box.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/evaluation/HitTest.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"

namespace {

// The span of t, from the hint; a parameter outside the knots keeps the hint clamped to the spans.
int SpanOf(int n, int k, const double* knots, const VessaParam& position) {
  VessaParam p = position;
  if (VessaSplineFindSpan(n, k, knots, p)) return p.segment;
  int s = position.segment;
  if (s < k - 1) s = k - 1;
  if (s > n - 1) s = n - 1;
  return s;
}

// The Bezier form of knot span i (first <= i <= last, the spans of start and end) cut to the range:
// piece receives 3*k doubles, [u0, u1] its global parameters. False when the span adds nothing (too
// short, or the range only touches it); failed is set when the span cannot be converted.
bool SpanPiece(const double* points, int k, const double* knots, const VessaParam& start, const VessaParam& end,
               int first, int last, int i, double* piece, double& u0, double& u1, bool& failed) {
  const double base = g_vessaBaseTolerance;
  const double a = knots[i], b = knots[i + 1];
  if (!(b - a > base)) return false;
  if (i == last && i != first && !(end.t - a > base)) return false;
  if (!VessaSpanToBezier(points + 3 * (i - k + 1), k, knots + (i - k + 1), 3, piece)) {
    failed = true;
    return false;
  }
  u0 = a;
  u1 = b;
  if (i == first && start.t - a > base) {
    VessaBezierKeepAfter(piece, k, 3, (start.t - a) / (b - a), piece);
    u0 = start.t;
  }
  if (i == last && b - end.t > base) {
    if (!(end.t > u0)) return false;  // start and end at one parameter: nothing to visit
    VessaBezierKeepBefore(piece, k, 3, (end.t - u0) / (u1 - u0), piece);
    u1 = end.t;
  }
  return true;
}

bool UsableRange(const double* points, int n, int k, const double* knots, const VessaParam& start,
                 const VessaParam& end) {
  return points && knots && k >= 2 && n >= k && end.t >= start.t;
}

// Calls fn(piece, u0, u1, span) for each non-empty piece of [start.t, end.t] in order; the piece is
// the span's Bezier form cut to [u0, u1]. fn returns false to stop. False when memory runs out or a
// span cannot be converted.
template <class Fn>
bool ForEachPiece(const double* points, int n, int k, const double* knots, const VessaParam& start,
                  const VessaParam& end, Fn fn) {
  if (!UsableRange(points, n, k, knots, start, end)) return true;
  VessaWorkArray<double> piece(3 * k);
  if (!piece) return false;
  const int first = SpanOf(n, k, knots, start);
  const int last = SpanOf(n, k, knots, end);
  for (int i = first; i <= last; ++i) {
    double u0, u1;
    bool failed = false;
    if (!SpanPiece(points, k, knots, start, end, first, last, i, piece.get(), u0, u1, failed)) {
      if (failed) return false;
      continue;
    }
    if (!fn(piece.get(), u0, u1, i)) break;
  }
  return true;
}

// Squared distance from q to the box of span i's control points grown by |offset|: no point of the
// span's curve (offset curve included) is nearer. 0 when a weight fails (the span is then tried).
double SpanBoundSquared(const double* points, int k, double offset, int i, const VessaPoint& q) {
  VessaBox box;
  if (!VessaSplineControlBox(points + 3 * (i - k + 1), k, box)) return 0.0;
  VessaBoxInflate(box, std::fabs(offset));
  const double dx = q.x < box.minX ? box.minX - q.x : (q.x > box.maxX ? q.x - box.maxX : 0.0);
  const double dy = q.y < box.minY ? box.minY - q.y : (q.y > box.maxY ? q.y - box.maxY : 0.0);
  return dx * dx + dy * dy;
}

}  // namespace

void VessaZeroDoubles(double* array, int n) {
  for (int i = 0; i < n; ++i) array[i] = 0.0;
}

void VessaOrderPair(double a, double b, double& smaller, double& larger) {
  const double lo = a <= b ? a : b, hi = a <= b ? b : a;
  smaller = lo;
  larger = hi;
}

void VessaAddDoubles(const double* x, const double* y, int n, double* out) {
  for (int i = 0; i < n; ++i) out[i] = x[i] + y[i];
}

void VessaScaleDoubles(const double* x, double f, int n, double* out) {
  for (int i = 0; i < n; ++i) out[i] = f * x[i];
}

void VessaAddScaledDoubles(const double* x, const double* y, double f, int n, double* out) {
  for (int i = 0; i < n; ++i) out[i] = x[i] + f * y[i];
}

void VessaDifferenceDoubles(const double* x, int n, double* out) {
  for (int i = 0; i + 1 < n; ++i) out[i] = x[i + 1] - x[i];
}

bool VessaDoublesClose(const double* x, const double* y, int n, double tolerance) {
  for (int i = 0; i < n; ++i)
    if (!(std::fabs(x[i] - y[i]) <= tolerance)) return false;
  return true;
}

// A VessaIntegrandFn: the derivative count goes unread, the first derivative suffices.
void VessaCurveLengthIntegrand(const VessaPoint* derivatives, int, double* out) {
  out[0] = std::hypot(derivatives[1].x, derivatives[1].y);
}

bool VessaSplineIntegrate(const double* points, int n, int k, const double* knots, double offset,
                          const VessaParam& start, const VessaParam& end, int m, int r, double tolerance,
                          VessaIntegrandFn integrand, double* result) {
  if (!result || r < 1) return false;
  VessaZeroDoubles(result, r);
  if (!(tolerance > 0.0) || !integrand || m < 0) return false;
  VessaWorkArray<double> part(r);
  if (!part) return false;
  bool complete = true;
  const bool visited =
      ForEachPiece(points, n, k, knots, start, end, [&](const double* piece, double u0, double u1, int) {
        if (!VessaBezierIntegrate(piece, k, offset, u0, u1, m, r, tolerance, 0.0, integrand, part.get()))
          complete = false;
        // A piece that stopped halving still holds its best estimate; a failed one holds zeros.
        for (int i = 0; i < r; ++i)
          if (std::isfinite(part[i])) result[i] += part[i];
        return true;
      });
  return visited && complete;
}

double VessaSplineLength(const double* points, int n, int k, const double* knots, double offset,
                         const VessaParam& start, const VessaParam& end) {
  double length = 0.0;
  VessaSplineIntegrate(points, n, k, knots, offset, start, end, 1, 1, 0.001, VessaCurveLengthIntegrand, &length);
  return length;
}

bool VessaSplineProject(const double* points, int n, int k, const double* knots, double offset, const VessaParam& start,
                        const VessaParam& end, const VessaPoint& point, VessaParam& position, VessaPoint* foot,
                        double* distance) {
  if (!UsableRange(points, n, k, knots, start, end)) return false;
  const int first = SpanOf(n, k, knots, start);
  const int last = SpanOf(n, k, knots, end);
  if (last < first) return false;
  // Spans are tried nearest control box first, so that a good foot comes early and every span whose
  // box lies farther than it is never converted: on a long spline only a few are. The result is
  // still that of a walk in order (the nearest foot, the earliest span on a tie): a span is skipped
  // only when none of its points could be as near as the best foot.
  struct Span {
    double bound;
    int span;
  };
  const int count = last - first + 1;
  VessaWorkArray<Span> order(count);
  VessaWorkArray<double> piece(3 * k);
  if (!order || !piece) return false;
  for (int i = first; i <= last; ++i) order[i - first] = Span{SpanBoundSquared(points, k, offset, i, point), i};
  auto farther = [](const Span& x, const Span& y) {
    return x.bound > y.bound || (x.bound == y.bound && x.span > y.span);
  };
  std::make_heap(order.get(), order.get() + count, farther);
  bool found = false;
  double best = 0.0;
  VessaParam bestPosition{0.0, 0};
  VessaPoint bestFoot{0.0, 0.0};
  // Rounding of the bound and of a piece's distance must not drop a span that ties the best.
  const double slack = g_vessaBaseTolerance;
  for (int left = count; left > 0; --left) {
    std::pop_heap(order.get(), order.get() + left, farther);
    const Span next = order[left - 1];
    if (found && std::sqrt(next.bound) > best + slack) break;
    double u0, u1, s, d;
    bool failed = false;
    VessaPoint f;
    if (!SpanPiece(points, k, knots, start, end, first, last, next.span, piece.get(), u0, u1, failed)) continue;
    if (!VessaBezierClosestPoint(piece.get(), k, offset, point, s, &f, &d)) continue;
    if (!found || d < best || (d == best && next.span < bestPosition.segment)) {
      found = true;
      best = d;
      bestPosition = VessaParam{u0 + (u1 - u0) * s, next.span};
      bestFoot = f;
    }
  }
  if (!found) return false;
  position = bestPosition;
  if (foot) *foot = bestFoot;
  if (distance) *distance = best;
  return true;
}

bool VessaSplineHitTest(const double* points, int n, int k, const double* knots, double offset, const VessaParam& start,
                        const VessaParam& end, const VessaPoint& point, double tolerance, VessaParam* position,
                        double* best) {
  bool found = false;
  VessaParam hit{0.0, 0};
  ForEachPiece(points, n, k, knots, start, end, [&](const double* piece, double u0, double u1, int span) {
    double t, d;
    if (!VessaBezierHitTestPiece(piece, k, offset, point, u0, u1, tolerance, t, &d)) return true;
    if (!best) {
      hit = VessaParam{t, span};
      found = true;
      return false;  // the first accepting piece ends the search
    }
    if (d < *best) {
      *best = d;
      hit = VessaParam{t, span};
      found = true;
    }
    return true;
  });
  if (found && position) *position = hit;
  return found;
}
