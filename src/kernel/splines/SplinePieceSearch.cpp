// Searches on a rational Bernstein function of one variable: its global minimum or maximum and all
// of its interior extrema. Both prune with the convex-hull bound of the control ratios and refine
// with Newton on the derivative; the closest point and the offset searches build on them.
#include <cmath>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/SplinePiece.h"

namespace {

// Value and first two derivatives of N/D at u from the pair coefficients. False when D fails.
bool RationalAt(const double* c, int m, double u, double& f, double& f1, double& f2) {
  double h[6];
  VessaBezierDerivatives(c, m, 2, u, 2, h);
  const double N = h[0], D = h[1];
  if (!(std::fabs(D) > g_vessaBaseTolerance)) return false;
  f = N / D;
  f1 = (h[2] * D - N * h[3]) / (D * D);
  f2 = (h[4] * D - N * h[5]) / (D * D) - 2.0 * h[3] * f1 / D;
  return std::isfinite(f) && std::isfinite(f1) && std::isfinite(f2);
}

enum NewtonResult { kConverged, kRanOut, kLeft };

// Newton on the derivative (f' = 0) from u over the whole function, at most 10 steps. On kLeft
// (an iterate outside [0, 1] or a flat second derivative) u keeps the start guess.
NewtonResult NewtonOnSlope(const double* c, int m, double& u) {
  const double start = u;
  double t = u;
  for (int i = 0; i < 10; ++i) {
    double f, f1, f2;
    if (!RationalAt(c, m, t, f, f1, f2) || f2 == 0.0) break;
    const double step = f1 / f2;
    const double next = t - step;
    if (!(next >= 0.0 && next <= 1.0)) break;
    t = next;
    if (std::fabs(step) <= g_vessaFineTolerance) {
      u = t;
      return kConverged;
    }
    if (i == 9) {
      u = t;
      return kRanOut;
    }
  }
  u = start;
  return kLeft;
}

// Control ratios of a part; false when a denominator is not above the base tolerance.
bool Ratios(const double* part, int m, double* r) {
  for (int i = 0; i < m; ++i) {
    const double D = part[2 * i + 1];
    if (!(D > g_vessaBaseTolerance)) return false;
    r[i] = part[2 * i] / D;
  }
  return true;
}

struct MinimumSearch {
  const double* whole;
  int m;
  double sign;  // +1 minimising, -1 maximising: every comparison is made on sign*value
  double best;
  double bestU;
  bool failed;
};

void MinimumStep(MinimumSearch& s, const double* part, double a, double b, int depth) {
  const int m = s.m;
  VessaWorkArray<double> r(m);
  if (!r || !Ratios(part, m, r.get())) {
    s.failed = true;
    return;
  }
  int j = 0;
  for (int i = 1; i < m; ++i)
    if (s.sign * r[i] < s.sign * r[j]) j = i;
  // Nothing in this part can beat the best by more than the working tolerance.
  if (s.sign * s.best - g_vessaWorkingTolerance <= s.sign * r[j]) return;
  if (m < 3 || depth >= kVessaPieceMaxDepth) return;
  const double spacing = (b - a) / (m - 1);
  double u = a + j * spacing;
  NewtonOnSlope(s.whole, m, u);
  if (u < a + spacing) u = a + spacing;
  if (u > b - spacing) u = b - spacing;
  const double local = (u - a) / (b - a);
  VessaWorkArray<double> halves(2 * (2 * m - 1));
  if (!halves) {
    s.failed = true;
    return;
  }
  VessaBezierSplitAt(part, m, 2, local, halves.get());
  const double* middle = halves.get() + 2 * (m - 1);
  if (!(middle[1] > g_vessaBaseTolerance)) {
    s.failed = true;
    return;
  }
  const double value = middle[0] / middle[1];
  if (s.sign * value < s.sign * s.best) {
    s.best = value;
    s.bestU = u;
  }
  MinimumStep(s, halves.get(), a, u, depth + 1);
  if (!s.failed) MinimumStep(s, halves.get() + 2 * (m - 1), u, b, depth + 1);
}

// True when the ratios rise and then fall (or fall and then rise) by more than tolerance: only then
// can the part hold an interior extremum.
bool RisesAndFalls(const double* r, int m, double tolerance) {
  for (int j = 1; j + 1 < m; ++j) {
    double lowBefore = r[0], highBefore = r[0], lowAfter = r[m - 1], highAfter = r[m - 1];
    for (int i = 0; i < j; ++i) {
      lowBefore = std::fmin(lowBefore, r[i]);
      highBefore = std::fmax(highBefore, r[i]);
    }
    for (int i = j + 1; i < m; ++i) {
      lowAfter = std::fmin(lowAfter, r[i]);
      highAfter = std::fmax(highAfter, r[i]);
    }
    if (r[j] - lowBefore > tolerance && r[j] - lowAfter > tolerance) return true;
    if (highBefore - r[j] > tolerance && highAfter - r[j] > tolerance) return true;
  }
  return false;
}

struct ExtremaSearch {
  const double* whole;
  int m;
  double from, to;
  int span;
  VessaList* list;
  VessaCandidate* last;  // last candidate this search added
  int added;
  bool failed;
};

void AddCandidate(ExtremaSearch& s, double u, int kind) {
  if (s.last && std::fabs(u - s.last->parameter) <= g_vessaBaseTolerance * std::fabs(s.to - s.from)) {
    if (kind == 0) s.last->kind = 0;
    return;
  }
  double f = 0.0, f1, f2;
  RationalAt(s.whole, s.m, u, f, f1, f2);
  auto* c = static_cast<VessaCandidate*>(VessaAlloc(sizeof(VessaCandidate)));
  if (!c) {
    s.failed = true;
    return;
  }
  *c = VessaCandidate{s.from + (s.to - s.from) * u, s.span, f, kind};
  if (!VessaListAppend(s.list, c)) {
    VessaFree(c);
    s.failed = true;
    return;
  }
  s.last = c;
  ++s.added;
}

void ExtremaStep(ExtremaSearch& s, const double* part, double a, double b, int depth) {
  const int m = s.m;
  const double tolerance = g_vessaWorkingTolerance;
  VessaWorkArray<double> r(m);
  if (!r || !Ratios(part, m, r.get())) {
    s.failed = true;
    return;
  }
  if (!RisesAndFalls(r.get(), m, tolerance)) return;
  int low = 0, high = 0;
  for (int i = 1; i < m; ++i) {
    if (r[i] < r[low]) low = i;
    if (r[i] > r[high]) high = i;
  }
  if (!(b - a > tolerance && r[high] - r[low] > tolerance) || depth >= kVessaPieceMaxDepth) {
    AddCandidate(s, a, 0);
    AddCandidate(s, b, 0);
    return;
  }
  const double centre = 0.5 * (m - 1);
  const bool fromLow = std::fabs(low - centre) <= std::fabs(high - centre);
  double u = a + (fromLow ? low : high) * (b - a) / (m - 1);
  const bool converged = NewtonOnSlope(s.whole, m, u) == kConverged;
  double local = (u - a) / (b - a);
  const bool inside = converged && local > g_vessaBaseTolerance && local < 1.0 - g_vessaBaseTolerance;
  if (!inside) {
    local = 0.5;
    u = 0.5 * (a + b);
  }
  VessaWorkArray<double> halves(2 * (2 * m - 1));
  if (!halves) {
    s.failed = true;
    return;
  }
  VessaBezierSplitAt(part, m, 2, local, halves.get());
  ExtremaStep(s, halves.get(), a, u, depth + 1);
  if (inside && !s.failed) AddCandidate(s, u, fromLow ? -1 : 1);
  if (!s.failed) ExtremaStep(s, halves.get() + 2 * (m - 1), u, b, depth + 1);
}

// Direction of the function leaving the start (forward) or arriving at the end: the sign of the
// first ratio that differs from the end's own by more than the base tolerance; 0 when none does.
int EndDirection(const double* c, int m, bool atStart) {
  const int e = atStart ? 0 : m - 1;
  const double Ne = c[2 * e], De = c[2 * e + 1];
  for (int step = 1; step < m; ++step) {
    const int i = atStart ? step : m - 1 - step;
    const double Ni = c[2 * i], Di = c[2 * i + 1];
    if (std::fabs(Ni / Di - Ne / De) > g_vessaBaseTolerance) {
      const double rise = De * Ni - Ne * Di;  // sign of r_i - r_e
      const int sign = rise > 0.0 ? 1 : -1;
      return atStart ? sign : -sign;
    }
  }
  return 0;
}

}  // namespace

bool VessaRationalMinimum(const double* coefficients, int m, bool maximize, double& parameter, double& value) {
  if (!coefficients || m < 2 || !(g_vessaWorkingTolerance > 0.0)) return false;
  const double D0 = coefficients[1], D1 = coefficients[2 * m - 1];
  if (!(D0 > g_vessaBaseTolerance) || !(D1 > g_vessaBaseTolerance)) return false;
  MinimumSearch s{coefficients, m, maximize ? -1.0 : 1.0, coefficients[0] / D0, 0.0, false};
  const double endValue = coefficients[2 * m - 2] / D1;
  if (s.sign * endValue < s.sign * s.best) {
    s.best = endValue;
    s.bestU = 1.0;
  }
  MinimumStep(s, coefficients, 0.0, 1.0, 0);
  if (s.failed) return false;
  // The pruning stops once no part can beat the best by the working tolerance, so the best is
  // only a split point or an end near the extremum (a closest point came out up to a tenth of a
  // piece away, or at an end whose perpendicular misses the point). Newton from there finds the
  // stationary point itself; it is kept only when it really is better.
  double u = s.bestU, f, f1, f2;
  if (NewtonOnSlope(coefficients, m, u) != kLeft && RationalAt(coefficients, m, u, f, f1, f2) &&
      s.sign * f < s.sign * s.best) {
    s.best = f;
    s.bestU = u;
  }
  parameter = s.bestU;
  value = s.best;
  return true;
}

int VessaRationalExtrema(const double* coefficients, int m, double from, double to, int span, VessaList* list) {
  if (!coefficients || m < 2 || !list || !(g_vessaWorkingTolerance > 0.0)) return 0;
  for (int i = 0; i < m; ++i)
    if (!(coefficients[2 * i + 1] > 0.0)) return 0;
  ExtremaSearch s{coefficients, m, from, to, span, list, nullptr, 0, false};
  const double base = g_vessaBaseTolerance;
  const int startDirection = EndDirection(coefficients, m, true);
  if (startDirection == 0) {
    AddCandidate(s, 0.0, 0);
    AddCandidate(s, 1.0, 0);
    return s.added;
  }
  const int endDirection = EndDirection(coefficients, m, false);
  const double* c = coefficients;
  auto slopeVanishes = [&](int i, int j) {
    return std::fabs(c[2 * i + 1] * c[2 * j] - c[2 * i] * c[2 * j + 1]) <= base * c[2 * i + 1] * c[2 * j + 1];
  };
  auto endKind = [&](int direction, int i) { return c[2 * i + 1] > base ? direction : 2 * direction; };
  if (slopeVanishes(0, 1)) AddCandidate(s, 0.0, endKind(startDirection, 0));
  if (!s.failed) ExtremaStep(s, coefficients, 0.0, 1.0, 0);
  if (!s.failed && slopeVanishes(m - 2, m - 1)) AddCandidate(s, 1.0, endKind(endDirection, m - 1));
  return s.added;
}
