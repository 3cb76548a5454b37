// Locating a parameter and evaluating a spline: de Boor derivatives of one span, the
// quotient rule of the rational form, the derivatives of the offset curve P + d*N, point and
// tangent, curvature. Whether the offset applies is decided by VessaSplineOffsetApplies only.
#include <cmath>

#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/splines/Spline.h"

// The hint only saves walking, since the two loops reach the right span from any start. Knots
// 0,0,0,1,2,2,2 with n = 4 and k = 3: t = 1 walks from span 2 to 3, because a parameter on a knot
// belongs to the span that starts there; t = 2 also ends in 3, where the bound n-1 stops the walk.
bool VessaSplineFindSpan(int n, int k, const double* knots, VessaParam& position) {
  const double t = position.t;
  if (t < knots[k - 1] || t > knots[n]) return false;
  int i = position.segment;
  // The hint may be any integer, so it is clamped before it is used as a knot index.
  if (i < k - 1) i = k - 1;
  if (i > n - 1) i = n - 1;
  while (i < n - 1 && t >= knots[i + 1]) ++i;
  while (i >= k && t < knots[i]) --i;
  position.segment = i;
  return true;
}

// The whole triangle is kept, not just its last level, because the derivative of order r starts
// from the r+1 points of level k-1-r.
bool VessaDeBoorDerivatives(const double* points, int k, const double* w, int dim, double t, int m, double* out) {
  const double base = g_vessaBaseTolerance;
  VessaWorkArray<double> triangle(static_cast<std::size_t>(k) * k * dim);
  VessaWorkArray<double> diff(static_cast<std::size_t>(k) * dim);
  if (!triangle || !diff) return false;
  auto at = [&](int level, int j) { return triangle.get() + (level * k + j) * dim; };
  for (int j = 0; j < k; ++j)
    for (int c = 0; c < dim; ++c) at(0, j)[c] = points[j * dim + c];
  // Level L, point j blends the pair bounded by window[k+j] and window[L+j].
  for (int level = 1; level < k; ++level) {
    for (int j = 0; j <= k - 1 - level; ++j) {
      const double a = w[k + j];
      const double b = w[level + j];
      // alpha weights the left point. For k = 3, window 0,0,0,1,1,1 and t = 0.25 it is 0.75 at
      // each step, so scalar points 0,1,0 give 0.25 and 0.75, then 0.375. A pair of coinciding
      // knots would divide by zero, so its two points are averaged instead.
      const double alpha = std::fabs(a - b) <= base ? 0.5 : (a - t) / (a - b);
      const double* p = at(level - 1, j);
      const double* q = at(level - 1, j + 1);
      double* r = at(level, j);
      for (int c = 0; c < dim; ++c) r[c] = alpha * p[c] + (1.0 - alpha) * q[c];
    }
  }
  for (int c = 0; c < dim; ++c) out[c] = at(k - 1, 0)[c];
  for (int r = 1; r <= m; ++r) {
    double* row = out + r * dim;
    // A span is a polynomial of degree k-1, so these orders vanish; the level k-1-r read below
    // would also be negative.
    if (r >= k) {
      for (int c = 0; c < dim; ++c) row[c] = 0.0;
      continue;
    }
    // r passes of divided differences over the points of level k-1-r; pass q, point j uses the
    // same knot pair as the de Boor step of level k-1-r+q.
    for (int j = 0; j <= r; ++j)
      for (int c = 0; c < dim; ++c) diff[j * dim + c] = at(k - 1 - r, j)[c];
    for (int q = 1; q <= r; ++q) {
      for (int j = 0; j <= r - q; ++j) {
        const double span = w[k + j] - w[k - 1 - r + q + j];
        // Coinciding knots leave the difference unscaled rather than dividing by zero.
        const double f = span > base ? 1.0 / span : 1.0;
        for (int c = 0; c < dim; ++c) diff[j * dim + c] = (diff[(j + 1) * dim + c] - diff[j * dim + c]) * f;
      }
    }
    // The factor is (k-1)(k-2)...(k-r). In the example with points 0,1,0, order 1 gives (0.75 -
    // 0.25) * 2 = 1.
    double factor = 1.0;
    for (int s = 1; s <= r; ++s) factor *= static_cast<double>(k - s);
    for (int c = 0; c < dim; ++c) row[c] = diff[c] * factor;
  }
  return true;
}

bool VessaSpanDerivatives(const double* points, int k, const double* window, int dim, double t, int m, double* out) {
  return VessaDeBoorDerivatives(points, k, window, dim, t, m, out);
}

// Differentiates X = W*x by the Leibniz rule and solves for the highest derivative of x, so the
// orders must be filled upwards. For order 2 this is (X'' - 2*W'*x' - W''*x) / W.
bool VessaRationalDerivatives(const double* h, int m, VessaPoint* out) {
  const double w = h[2];
  // The negated comparison also rejects a NaN weight.
  if (!(std::fabs(w) > g_vessaBaseTolerance)) return false;
  out[0] = {h[0] / w, h[1] / w};
  if (m < 1) return true;
  // Order 1 needs no binomials, so this common case avoids the table and its allocation.
  if (m == 1) {
    out[1] = {(h[3] - h[5] * out[0].x) / w, (h[4] - h[5] * out[0].y) / w};
    return true;
  }
  VessaWorkArray<double> binom(static_cast<std::size_t>(m + 1) * (m + 1));
  if (!binom) return false;
  VessaBinomialTable(m + 1, binom.get());
  for (int r = 1; r <= m; ++r) {
    double x = h[3 * r];
    double y = h[3 * r + 1];
    for (int j = 1; j <= r; ++j) {
      const double f = binom[r * (m + 1) + j] * h[3 * j + 2];
      x -= f * out[r - j].x;
      y -= f * out[r - j].y;
    }
    out[r] = {x / w, y / w};
  }
  return true;
}

bool VessaSpeedDerivatives(const VessaPoint* c, int m, double* out) {
  const double s = std::hypot(c[1].x, c[1].y);
  if (!(s > g_vessaBaseTolerance)) return false;
  out[0] = s;
  if (m < 1) return true;
  VessaWorkArray<double> binom(static_cast<std::size_t>(m + 1) * (m + 1));
  if (!binom) return false;
  VessaBinomialTable(m + 1, binom.get());
  // s^2 = C'.C' differentiated r times by the Leibniz rule, solved for s(r).
  for (int r = 1; r <= m; ++r) {
    double sum = 0.0;
    for (int j = 0; j <= r; ++j) {
      const double b = binom[r * (m + 1) + j];
      sum += b * (c[j + 1].x * c[r - j + 1].x + c[j + 1].y * c[r - j + 1].y);
    }
    // The terms j = 0 and j = r are left out because both contain the unknown s(r); together they
    // make the divisor 2*s. With C' = (3,4) and C'' = (1,0), s = 5 and s(1) = 6/10 = 0.6.
    for (int j = 1; j <= r - 1; ++j) sum -= binom[r * (m + 1) + j] * out[j] * out[r - j];
    out[r] = sum / (2.0 * s);
  }
  return true;
}

// Uses the same recurrence as the rational quotient, with the speed in the role of the weight. The
// speed derivatives come first because their failure is what keeps s away from zero here.
bool VessaNormalDerivatives(const VessaPoint* c, int m, VessaPoint* out) {
  VessaWorkArray<double> speed(static_cast<std::size_t>(m + 1));
  VessaWorkArray<double> binom(static_cast<std::size_t>(m + 1) * (m + 1));
  if (!speed || !binom) return false;
  if (!VessaSpeedDerivatives(c, m, speed.get())) return false;
  VessaBinomialTable(m + 1, binom.get());
  const double s = speed[0];
  // N*s = R with R = (Y', -X'), so R(r) = (Y(r+1), -X(r+1)).
  for (int r = 0; r <= m; ++r) {
    double x = c[r + 1].y;
    double y = -c[r + 1].x;
    for (int j = 1; j <= r; ++j) {
      const double f = binom[r * (m + 1) + j] * speed[j];
      x -= f * out[r - j].x;
      y -= f * out[r - j].y;
    }
    out[r] = {x / s, y / s};
  }
  return true;
}

// out first receives the normals and is then overwritten with the offset points, while c is still
// being read; hence the two arrays must be distinct.
bool VessaOffsetDerivatives(const VessaPoint* c, int m, double d, VessaPoint* out) {
  if (!VessaNormalDerivatives(c, m, out)) return false;
  for (int r = 0; r <= m; ++r) out[r] = {c[r].x + d * out[r].x, c[r].y + d * out[r].y};
  return true;
}

// hx and ly are W*W times the Cartesian derivative, and the W1 terms cancel in the cross product,
// leaving one factor W*W to restore. A circle of radius 2 with unit weights, at (2,0) with
// derivatives (0,2) and (-2,0), gives 4/8 = 0.5.
bool VessaCurvatureOfDerivatives(const double* h, double& out) {
  const double X = h[0], Y = h[1], W = h[2];
  const double X1 = h[3], Y1 = h[4], W1 = h[5];
  const double X2 = h[6], Y2 = h[7], W2 = h[8];
  if (!(std::fabs(W) > g_vessaBaseTolerance)) return false;  // no curve point where W vanishes
  const double hx = W * X1 - W1 * X;
  const double ly = W * Y1 - W1 * Y;
  const double mu = std::hypot(hx, ly);
  if (!(mu > g_vessaBaseTolerance)) return false;
  out = W * W * (hx * (W * Y2 - Y * W2) - ly * (W * X2 - X * W2)) / (mu * mu * mu);
  return true;
}

namespace {

// Homogeneous rows (X, Y, W) of orders 0 ... m at the position, after locating it.
bool SplineHomogeneousRows(const VessaSpline* s, VessaParam& position, int m, double* rows) {
  if (!s || !VessaSplineFindSpan(s->count, s->order, s->knots, position)) return false;
  // Span i depends on points i-k+1 ... i and on 2k knots from the same index. For k = 4 and span 5
  // both start at 2. The locate keeps the span at k-1 or more, so first is never negative.
  const int first = position.segment - s->order + 1;
  return VessaSpanDerivatives(s->points + 3 * first, s->order, s->knots + first, 3, position.t, m, rows);
}

}  // namespace

bool VessaSplineEvaluate(const VessaSpline* spline, VessaParam& position, int m, VessaPoint* out) {
  if (!spline || m < 0) return false;
  const bool offset = VessaSplineOffsetApplies(spline->offset);
  // The normal is built from C', so each offset derivative needs the curve one order higher.
  const int orders = offset ? m + 1 : m;
  VessaWorkArray<double> rows(3 * static_cast<std::size_t>(orders + 1));
  if (!rows || !SplineHomogeneousRows(spline, position, orders, rows.get())) return false;
  if (!offset) return VessaRationalDerivatives(rows.get(), m, out);
  VessaWorkArray<VessaPoint> c(static_cast<std::size_t>(orders + 1));
  if (!c || !VessaRationalDerivatives(rows.get(), orders, c.get())) return false;
  return VessaOffsetDerivatives(c.get(), m, spline->offset, out);
}

bool VessaSplinePointTangent(const VessaSpline* spline, VessaParam& position, VessaPoint* point, VessaPoint* tangent) {
  if (!spline) return false;
  const bool offset = VessaSplineOffsetApplies(spline->offset);
  const bool derivative = tangent || offset;
  double rows[6] = {0, 0, 0, 0, 0, 0};
  if (!SplineHomogeneousRows(spline, position, derivative ? 1 : 0, rows)) return false;
  const double X = rows[0], Y = rows[1], W = rows[2];
  // This is W*W times the true derivative, so it needs no division and a negative weight does not
  // reverse it. When only an offset-free point is wanted, rows 3 to 5 keep their zeros and t goes
  // unused.
  const VessaPoint t = {W * rows[3] - rows[5] * X, W * rows[4] - rows[5] * Y};
  if (point) {
    if (!(std::fabs(W) > g_vessaBaseTolerance)) return false;
    VessaPoint p = {X / W, Y / W};
    if (offset) {
      const double length = std::hypot(t.x, t.y);
      if (!(length > g_vessaWorkingTolerance)) return false;
      // Dividing by length removes the W*W scale. Travelling along (1,0), a distance of 2 lowers y
      // by 2, which is to the right.
      p.x += spline->offset * t.y / length;
      p.y -= spline->offset * t.x / length;
    }
    *point = p;
  }
  // Written last, so a false return leaves both outputs as they were, though the position's span
  // may already be updated.
  if (tangent) *tangent = t;
  return true;
}

bool VessaSplineCurvature(const VessaSpline* spline, VessaParam& position, double& out) {
  if (!spline) return false;
  double rows[9];
  if (!SplineHomogeneousRows(spline, position, 2, rows)) return false;
  double kappa = 0.0;
  if (!VessaCurvatureOfDerivatives(rows, kappa)) return false;
  if (VessaSplineOffsetApplies(spline->offset)) {
    // A counter-clockwise circle of radius 2 offset by 2 grows to radius 4: g = 1 + 2*0.5 = 2 and
    // 0.5/2 = 0.25.
    const double g = 1.0 + spline->offset * kappa;
    if (!(std::fabs(g) > g_vessaWorkingTolerance)) return false;
    kappa /= g;
  }
  out = kappa;
  return true;
}
