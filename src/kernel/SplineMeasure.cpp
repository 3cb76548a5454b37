// Span loops of the spline measures: visit the knot spans of a range in order, turn each into its
// Bezier piece (cut at the range's ends), run the per-piece routine and combine the results.
#include "kernel/SplineMeasure.h"

#include <cmath>

#include "kernel/Bezier.h"
#include "kernel/HitTest.h"
#include "kernel/Spline.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"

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

// Calls fn(piece, u0, u1, span) for each non-empty piece of [start.t, end.t] in order; the piece is
// the span's Bezier form cut to [u0, u1]. fn returns false to stop. False when memory runs out or a
// span cannot be converted.
template <class Fn>
bool ForEachPiece(const double* points, int n, int k, const double* knots, const VessaParam& start,
                  const VessaParam& end, Fn fn) {
  if (!points || !knots || k < 2 || n < k || !(end.t >= start.t)) return true;
  const double base = g_vessaBaseTolerance;
  VessaWorkArray<double> piece(3 * k);
  if (!piece) return false;
  const int first = SpanOf(n, k, knots, start);
  const int last = SpanOf(n, k, knots, end);
  for (int i = first; i <= last; ++i) {
    const double a = knots[i], b = knots[i + 1];
    if (!(b - a > base)) continue;
    if (i == last && i != first && !(end.t - a > base)) continue;
    if (!VessaSpanToBezier(points + 3 * (i - k + 1), k, knots + (i - k + 1), 3, piece.get())) return false;
    double u0 = a, u1 = b;
    if (i == first && start.t - a > base) {
      VessaBezierKeepAfter(piece.get(), k, 3, (start.t - a) / (b - a), piece.get());
      u0 = start.t;
    }
    if (i == last && b - end.t > base) {
      if (!(end.t > u0)) continue;  // start and end at one parameter: nothing to visit
      VessaBezierKeepBefore(piece.get(), k, 3, (end.t - u0) / (u1 - u0), piece.get());
      u1 = end.t;
    }
    if (!fn(piece.get(), u0, u1, i)) break;
  }
  return true;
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
  const bool visited = ForEachPiece(points, n, k, knots, start, end, [&](const double* piece, double u0, double u1, int) {
    if (!VessaBezierIntegrate(piece, k, offset, u0, u1, m, r, tolerance, 0.0, integrand, part.get())) complete = false;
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

bool VessaSplineProject(const double* points, int n, int k, const double* knots, double offset,
                        const VessaParam& start, const VessaParam& end, const VessaPoint& point,
                        VessaParam& position, VessaPoint* foot, double* distance) {
  bool found = false;
  double best = 0.0;
  VessaParam bestPosition{0.0, 0};
  VessaPoint bestFoot{0.0, 0.0};
  ForEachPiece(points, n, k, knots, start, end, [&](const double* piece, double u0, double u1, int span) {
    double s, d;
    VessaPoint f;
    if (!VessaBezierClosestPoint(piece, k, offset, point, s, &f, &d)) return true;
    if (!found || d < best) {
      found = true;
      best = d;
      bestPosition = VessaParam{u0 + (u1 - u0) * s, span};
      bestFoot = f;
    }
    return true;
  });
  if (!found) return false;
  position = bestPosition;
  if (foot) *foot = bestFoot;
  if (distance) *distance = best;
  return true;
}

bool VessaSplineHitTest(const double* points, int n, int k, const double* knots, double offset,
                        const VessaParam& start, const VessaParam& end, const VessaPoint& point, double tolerance,
                        VessaParam* position, double* best) {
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
