// The cubic splines under the airfoil panel geometry: arc length, first-derivative splines with
// chosen end conditions (restarted at doubled points, which mark corners), their Hermite
// evaluation and the curvature of a parametric contour.
#include <algorithm>
#include <cmath>
#include <vector>

#include "wing/airfoils/FoilGeometry.h"

void wing::FoilContour::Resize(int n) {
  const auto size = static_cast<std::size_t>(std::max(n, 0));
  x.resize(size);
  y.resize(size);
  xp.resize(size);
  yp.resize(size);
  s.resize(size);
}

void wing::FoilContour::Spline() {
  const int n = Count();
  if (n == 0) return;
  CFoilGeometry::ArcLength(x.data(), y.data(), s.data(), n);
  CFoilGeometry::SplineSegments(x.data(), xp.data(), s.data(), n);
  CFoilGeometry::SplineSegments(y.data(), yp.data(), s.data(), n);
}

void CFoilGeometry::ArcLength(const double* x, const double* y, double* s, int n) {
  if (n <= 0) return;
  s[0] = 0.0;
  for (int i = 1; i < n; ++i) s[i] = s[i - 1] + std::hypot(x[i] - x[i - 1], y[i] - y[i - 1]);
}

void CFoilGeometry::SplineSegments(const double* x, double* xs, const double* s, int n) {
  int start = 0;
  for (int i = 0; i + 1 < n; ++i) {
    if (s[i + 1] != s[i]) continue;
    // Points i and i+1 coincide: a corner, where the slope may jump.
    splind(x + start, xs + start, s + start, i - start + 1, kZeroThird, kZeroThird);
    start = i + 1;
  }
  splind(x + start, xs + start, s + start, n - start, kZeroThird, kZeroThird);
}

namespace {

// The first row of an end condition: diagonal, off-diagonal and right-hand side.
void EndRow(double condition, double delta, double h, double& diag, double& off, double& rhs) {
  if (condition == CFoilGeometry::kZeroSecond) {
    diag = 2.0, off = 1.0, rhs = 3.0 * delta / h;
  } else if (condition == CFoilGeometry::kZeroThird) {
    diag = 1.0, off = 1.0, rhs = 2.0 * delta / h;
  } else {
    diag = 1.0, off = 0.0, rhs = condition;
  }
}

}  // namespace

void CFoilGeometry::splind(const double* x, double* xs, const double* s, int n, double xs1, double xs2) {
  if (n <= 0) return;
  if (n == 1) {
    xs[0] = 0.0;
    return;
  }
  const double h0 = s[1] - s[0];
  const double hn = s[n - 1] - s[n - 2];
  if (n == 2 && xs1 == kZeroThird && xs2 == kZeroThird) {
    // Two zero-third-derivative ends on one interval make a singular system: the line it is.
    const double slope = h0 > 0.0 ? (x[1] - x[0]) / h0 : 0.0;
    xs[0] = xs[1] = slope;
    return;
  }
  std::vector<double> a(n), b(n), c(n);
  EndRow(xs1, x[1] - x[0], h0, a[0], c[0], xs[0]);
  for (int i = 1; i + 1 < n; ++i) {
    const double dsm = s[i] - s[i - 1];
    const double dsp = s[i + 1] - s[i];
    b[i] = dsp;
    a[i] = 2.0 * (dsm + dsp);
    c[i] = dsm;
    xs[i] = 3.0 * ((x[i + 1] - x[i]) * dsm / dsp + (x[i] - x[i - 1]) * dsp / dsm);
  }
  EndRow(xs2, x[n - 1] - x[n - 2], hn, a[n - 1], b[n - 1], xs[n - 1]);
  c[n - 1] = 0.0;
  b[0] = 0.0;
  SolveTridiagonal(a.data(), b.data(), c.data(), xs, n);
}

void CFoilGeometry::SplineAverageSlopes(const double* x, double* xs, const double* s, int n) {
  bool restart = true;
  double previous = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    const double ds = s[i + 1] - s[i];
    if (std::abs(ds) < 1e-10) {
      // A zero-length segment starts the averaging afresh; the point keeps the last slope.
      xs[i] = previous;
      restart = true;
      continue;
    }
    const double slope = (x[i + 1] - x[i]) / ds;
    xs[i] = restart ? slope : 0.5 * (previous + slope);
    previous = slope;
    restart = false;
  }
  if (n > 0) xs[n - 1] = previous;
}

void CFoilGeometry::SolveTridiagonal(double* a, const double* b, double* c, double* d, int n) {
  for (int k = 1; k < n; ++k) {
    const int km = k - 1;
    c[km] /= a[km];
    d[km] /= a[km];
    a[k] -= b[k] * c[km];
    d[k] -= b[k] * d[km];
  }
  d[n - 1] /= a[n - 1];
  for (int k = n - 2; k >= 0; --k) d[k] -= c[k] * d[k + 1];
}

namespace {

// The interval [lo, lo + 1] holding ss, found by bisection; ss outside the table takes the end one.
int Interval(double ss, const double* s, int n) {
  int lo = 0;
  int hi = n - 1;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    if (ss < s[mid]) {
      hi = mid;
    } else {
      lo = mid;
    }
  }
  return lo;
}

struct Hermite {
  double t = 0, ds = 0, x0 = 0, x1 = 0, cx1 = 0, cx2 = 0;
};

Hermite Piece(double ss, const double* x, const double* xs, const double* s, int n) {
  Hermite h;
  const int lo = Interval(ss, s, n);
  const int hi = lo + 1;
  h.ds = s[hi] - s[lo];
  h.x0 = x[lo];
  h.x1 = x[hi];
  if (h.ds == 0.0) {
    h.t = 1.0;  // a corner's zero-length interval: its far point
    return h;
  }
  h.t = (ss - s[lo]) / h.ds;
  h.cx1 = h.ds * xs[lo] - h.x1 + h.x0;
  h.cx2 = h.ds * xs[hi] - h.x1 + h.x0;
  return h;
}

}  // namespace

double CFoilGeometry::SplineValue(double ss, const double* x, const double* xs, const double* s, int n) {
  if (n == 1) return x[0];
  const Hermite h = Piece(ss, x, xs, s, n);
  const double t = h.t;
  return t * h.x1 + (1.0 - t) * h.x0 + (t - t * t) * ((1.0 - t) * h.cx1 - t * h.cx2);
}

double CFoilGeometry::SplineDerivative(double ss, const double* x, const double* xs, const double* s, int n) {
  if (n == 1) return 0.0;
  const Hermite h = Piece(ss, x, xs, s, n);
  if (h.ds == 0.0) return xs[Interval(ss, s, n) + 1];
  const double t = h.t;
  const double d = h.x1 - h.x0 + (1.0 - 4.0 * t + 3.0 * t * t) * h.cx1 + t * (3.0 * t - 2.0) * h.cx2;
  return d / h.ds;
}

double CFoilGeometry::SplineSecondDerivative(double ss, const double* x, const double* xs, const double* s, int n) {
  if (n == 1) return 0.0;
  const Hermite h = Piece(ss, x, xs, s, n);
  if (h.ds == 0.0) return 0.0;
  const double t = h.t;
  const double d2 = (6.0 * t - 4.0) * h.cx1 + (6.0 * t - 2.0) * h.cx2;
  return d2 / (h.ds * h.ds);
}

double CFoilGeometry::Curvature(double ss, const wing::FoilContour& c) {
  const int n = c.Count();
  if (n < 2) return 0.0;
  const double xd = SplineDerivative(ss, c.x.data(), c.xp.data(), c.s.data(), n);
  const double yd = SplineDerivative(ss, c.y.data(), c.yp.data(), c.s.data(), n);
  const double xdd = SplineSecondDerivative(ss, c.x.data(), c.xp.data(), c.s.data(), n);
  const double ydd = SplineSecondDerivative(ss, c.y.data(), c.yp.data(), c.s.data(), n);
  // A vanishing speed (a stalled parameter) would blow the curvature up: take it at least 0.001.
  const double speed = std::max(std::sqrt(xd * xd + yd * yd), 0.001);
  return (xd * ydd - yd * xdd) / (speed * speed * speed);
}

double CFoilGeometry::ContinuousAtan(double y, double x, double thetaOld) {
  const double theta = std::atan2(y, x);
  const double turns = std::round((thetaOld - theta) / (2.0 * kPi));
  return theta + turns * 2.0 * kPi;
}
