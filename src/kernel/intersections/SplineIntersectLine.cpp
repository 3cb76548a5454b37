// A spline against a line (or a ray): the control points are turned into the line's frame and the
// roots of one coordinate are found per span (the arc case is in SplineIntersectArc.cpp).
#include <cmath>

#include "kernel/Box.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/intersections/SplineIntersectInternal.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/ToSpline.h"

namespace vsi = vessa_spline_intersect;

namespace {

// Where roots go: the span's range, the line frame (to turn points back) and the side filter.
struct RootSink {
  VessaList* list;
  int span;
  double length;      // of the line; its parameter is x / length
  VessaPoint origin;  // line start
  double cs, sn;      // the line's direction: turns frame points back
  double offset;
  int side;
  int added;
  double spanStart, spanEnd;  // range of the whole (clipped) span piece
};

void Record(RootSink& s, const double* piece, int k, double u, double ta, double tb, int multiplicity,
            double distance) {
  VessaPoint p;
  if (!VessaBezierPointAt(piece, k, s.offset, u, p)) return;
  const double working = g_vessaWorkingTolerance;
  if ((s.side == 1 && p.x < -working) || (s.side == -1 && p.x > working)) return;
  VessaPoint world{s.origin.x + p.x * s.cs - p.y * s.sn, s.origin.y + p.x * s.sn + p.y * s.cs};
  s.added +=
      VessaBezierIntersectionAdd(s.list, u, ta, tb, s.span, p.x / s.length, 0.0, 1.0, 1, world, distance, multiplicity);
}

// y of the (offset) piece and its derivatives at u.
bool Height(const double* piece, int k, double d, double u, int order, double* out) {
  VessaPoint e[3];
  if (!VessaBezierEvaluate(piece, k, d, u, order, e)) return false;
  for (int i = 0; i <= order; ++i) out[i] = e[i].y;
  return true;
}

// Newton for a simple root of a monotone piece from the chord's guess.
bool SimpleRoot(const double* piece, int k, double d, double y0, double y1, double& t, double& residual) {
  t = std::fmin(0.9, std::fmax(0.1, y1 != y0 ? -y0 / (y1 - y0) : 0.5));
  for (int it = 0; it < 10; ++it) {
    double h[2];
    if (!Height(piece, k, d, t, 1, h) || !(std::fabs(h[1]) > g_vessaBaseTolerance)) return false;
    double next = t - h[0] / h[1];
    bool cut = false;
    if (next > 1.0) {
      if (it > 0 && next > 1.2) return false;
      next = 1.0;
      cut = true;
    } else if (next < 0.0) {
      if (it > 0 && next < -0.2) return false;
      next = 0.0;
      cut = true;
    }
    const double step = std::fabs(next - t);
    t = next;
    if (step <= g_vessaBaseTolerance) {
      Height(piece, k, d, t, 0, h);
      residual = std::fabs(h[0]);
      // Held at an end by the cut, not at a root: the root lies beyond this piece.
      return !cut || residual <= g_vessaBaseTolerance;
    }
  }
  return false;
}

// Newton for a multiple root from the middle of a flat, non-monotone piece; m the estimated order.
bool TouchingRoot(const double* piece, int k, double d, double from, double& t, int& m, double& residual) {
  const double working = g_vessaWorkingTolerance;
  double best = from, bestValue = HUGE_VAL, lastEstimate = 0.0;
  t = from;
  m = 0;
  for (int it = 0; it < 10; ++it) {
    double h[3];
    if (!Height(piece, k, d, t, 2, h)) break;
    if (std::fabs(h[0]) < bestValue) {
      bestValue = std::fabs(h[0]);
      best = t;
    }
    if (!(std::fabs(h[1]) > working) || !(std::fabs(h[2]) > working)) break;
    const double estimate = 1.0 / (1.0 - h[0] * h[2] / (h[1] * h[1]));
    if (it == 0) m = static_cast<int>(std::lround(estimate));
    const double next = std::fmin(1.0, std::fmax(0.0, t - h[0] * h[1] / (h[1] * h[1] - h[0] * h[2])));
    const double step = std::fabs(next - t);
    if (it > 0 && step <= 1e-8 && std::fabs(estimate - lastEstimate) >= 0.2) break;
    lastEstimate = estimate;
    t = next;
    if (step <= g_vessaBaseTolerance) {
      Height(piece, k, d, t, 0, h);
      if (std::fabs(h[0]) < bestValue) {
        bestValue = std::fabs(h[0]);
        best = t;
      }
      break;
    }
  }
  if (!(bestValue <= working)) return false;
  t = best;
  residual = bestValue;
  if (m < 1) m = 2;
  return true;
}

// A monotone piece: its root at a near end, by Newton, or (near an end inside the span) a touching
// root. True when the piece is settled; false when it must be split further.
bool MonotoneRoots(RootSink& s, const double* piece, const double* y, int k, double ta, double tb, double h0,
                   double h1) {
  const double working = g_vessaWorkingTolerance, base = g_vessaBaseTolerance, d = s.offset;
  // An end within the working tolerance is a root there when it is an end of the span piece (or
  // hits the target to the base tolerance). At a point where this search split the piece, the
  // function may only approach the target: near a touching root every split lands beside the
  // root, and a near end taken at face value would report a crossing a few hundredths away.
  const bool near0 = std::fabs(h0) <= working, near1 = std::fabs(h1) <= working;
  if (near0 && (ta == s.spanStart || std::fabs(h0) <= base)) {
    int level = 1;
    while (level < k && std::fabs(y[level] - y[0]) <= working) ++level;
    Record(s, piece, k, 0.0, ta, tb, level, std::fabs(h0));
    return true;
  }
  if (near1 && (tb == s.spanEnd || std::fabs(h1) <= base)) {
    int level = 1;
    while (level < k && std::fabs(y[k - 1 - level] - y[k - 1]) <= working) ++level;
    Record(s, piece, k, 1.0, ta, tb, level, std::fabs(h1));
    return true;
  }
  double t, residual;
  if (SimpleRoot(piece, k, d, h0, h1, t, residual)) {
    Record(s, piece, k, t, ta, tb, 1, residual);
    return true;
  }
  // A near end inside the span: the touching root lies in this piece when the iteration from
  // that end comes to rest inside it or where the function is level; when it is held at the
  // end on a slope, the extremum lies in the neighbouring piece, which reports it.
  if (near0 || near1) {
    double h[2];
    int m;
    if (TouchingRoot(piece, k, d, near1 ? 1.0 : 0.0, t, m, residual) && Height(piece, k, d, t, 1, h) &&
        ((t > 1e-9 && t < 1.0 - 1e-9) || std::fabs(h[1]) <= working))
      Record(s, piece, k, t, ta, tb, m, residual);
    return true;
  }
  // A monotone piece whose ends lie on one side has no root; otherwise Newton only strayed.
  return (h0 > 0.0) == (h1 > 0.0);
}

void Roots(RootSink& s, const double* piece, int k, double ta, double tb, int depth) {
  const double working = g_vessaWorkingTolerance, base = g_vessaBaseTolerance, d = s.offset;
  VessaWorkArray<double> y(k);
  if (!y) return;
  bool weights = true;
  for (int i = 0; i < k; ++i) {
    const double w = piece[3 * i + 2];
    if (!(std::fabs(w) > base)) weights = false;
    y[i] = weights ? piece[3 * i + 1] / w : 0.0;
  }
  if (!weights) return;
  double lo = y[0], hi = y[0];
  bool rising = true, falling = true;
  for (int i = 1; i < k; ++i) {
    lo = std::fmin(lo, y[i]);
    hi = std::fmax(hi, y[i]);
    if (y[i] - y[i - 1] < -working) rising = false;
    if (y[i] - y[i - 1] > working) falling = false;
  }
  const double widen = std::fabs(d) + working;
  if (lo - widen > 0.0 || hi + widen < 0.0) return;
  double h0[1], h1[1];
  if (!Height(piece, k, d, 0.0, 0, h0) || !Height(piece, k, d, 1.0, 0, h1)) return;
  if (rising != falling) {
    if (MonotoneRoots(s, piece, y.get(), k, ta, tb, h0[0], h1[0])) return;
  } else if (hi - lo <= std::sqrt(working)) {
    if (std::fabs(h0[0]) <= working && std::fabs(h1[0]) <= working) {
      // The piece runs along the line.
      Record(s, piece, k, 0.0, ta, tb, -1, std::fabs(h0[0]));
      Record(s, piece, k, 1.0, ta, tb, -1, std::fabs(h1[0]));
      return;
    }
    double t, residual;
    int m;
    if (TouchingRoot(piece, k, d, 0.5, t, m, residual)) Record(s, piece, k, t, ta, tb, m, residual);
    return;
  }
  if (depth >= vsi::kMaxDepth) return;
  // Split at the control point that strays farthest from the straight run between the end values.
  int extreme = 0;
  double far = -1.0;
  for (int i = 1; i + 1 < k; ++i) {
    const double deviation = std::fabs(y[i] - (y[0] + (y[k - 1] - y[0]) * i / (k - 1)));
    if (deviation > far) {
      far = deviation;
      extreme = i;
    }
  }
  const double u = k > 2 ? std::fmin(0.9, std::fmax(0.1, static_cast<double>(extreme) / (k - 1))) : 0.5;
  VessaWorkArray<double> halves(3 * (2 * k - 1));
  if (!halves) return;
  VessaBezierSplitAt(piece, k, 3, u, halves.get());
  const double tm = ta + (tb - ta) * u;
  Roots(s, halves.get(), k, ta, tm, depth + 1);
  Roots(s, halves.get() + 3 * (k - 1), k, tm, tb, depth + 1);
}

}  // namespace

int VessaSplineIntersectRay(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                            const VessaLine* line, int side, VessaList* list) {
  if (!spline || !line || !list || !(g_vessaWorkingTolerance > 0.0)) return 0;
  const VessaPoint direction{line->x1 - line->x0, line->y1 - line->y0};
  const double length = std::hypot(direction.x, direction.y);
  if (!(length > g_vessaWorkingTolerance)) return 0;
  const int n = spline->count, k = spline->order;
  VessaWorkArray<double> frame(3 * n), piece(3 * k);
  if (!frame || !piece) return 0;
  const VessaPoint origin{line->x0, line->y0};
  const double cs = direction.x / length, sn = direction.y / length;
  VessaHomogeneousShift(spline->points, n, origin, frame.get());
  VessaHomogeneousRotate(frame.get(), n, VessaPoint{0.0, 0.0}, cs, -sn, frame.get());
  RootSink sink{list, 0, length, origin, cs, sn, spline->offset, side, 0, 0.0, 0.0};
  const int last = vsi::SpanOf(spline, end);
  for (int i = vsi::SpanOf(spline, start); i <= last; ++i) {
    VessaBezierPiece p;
    if (!vsi::ClippedSpanPiece(frame.get(), k, spline->knots, i, spline->offset, start, end, piece.get(), p)) continue;
    sink.span = i;
    sink.spanStart = p.a;
    sink.spanEnd = p.b;
    Roots(sink, piece.get(), k, p.a, p.b, 0);
  }
  return sink.added;
}

int VessaSplineIntersectLine(const VessaSpline* spline, const VessaParam& start, const VessaParam& end,
                             const VessaLine* line, VessaList* list) {
  return VessaSplineIntersectRay(spline, start, end, line, 0, list);
}
