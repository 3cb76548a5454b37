// Linear, power-form quadratic and Bernstein quadratic root finders. Nearly vanishing
// coefficients are routed to the lower-degree branches first, so no division by a vanishing
// leading coefficient happens, and tangencies come back as double roots.
#include "kernel/Roots.h"

#include <cmath>
#include <utility>

#include "kernel/Tolerance.h"

namespace {

void ClearMultiplicities(int* multiplicities, int n) {
  if (!multiplicities) return;
  for (int i = 0; i < n; ++i) multiplicities[i] = 0;
}

int WriteOne(double r, int m, double* roots, int* multiplicities) {
  roots[0] = r;
  if (multiplicities) multiplicities[0] = m;
  return 1;
}

int WriteTwo(double r0, double r1, double* roots, int* multiplicities) {
  if (r1 < r0) std::swap(r0, r1);
  roots[0] = r0;
  roots[1] = r1;
  if (multiplicities) multiplicities[0] = multiplicities[1] = 1;
  return 2;
}

// Steps 3 to 5 of the power-form solver on coefficients already divided by |a| + |b| + |c|.
int QuadraticNormalised(double a, double b, double c, double* roots, int* multiplicities) {
  const double base = g_vessaBaseTolerance;
  if (std::fabs(a) <= base) return VessaLinearRoot(b, c, roots, multiplicities);
  if (std::fabs(b) > base) {
    const double o = b / 2.0;
    const double h = o * o - a * c;
    if (std::fabs(h) < base * std::fabs(a) * 0.5) return WriteOne(-o / a, 2, roots, multiplicities);
    if (h < 0.0) return 0;
    const double root = std::sqrt(h);
    return WriteTwo((-o - root) / a, (-o + root) / a, roots, multiplicities);
  }
  if (std::fabs(c) <= base) return WriteOne(0.0, 2, roots, multiplicities);
  if ((a > 0.0) == (c > 0.0)) return 0;
  const double r = std::sqrt(-c / a);
  return WriteTwo(-r, r, roots, multiplicities);
}

}  // namespace

int VessaLinearRoot(double a, double b, double* root, int* multiplicity) {
  if (multiplicity) *multiplicity = 0;
  const double working = g_vessaWorkingTolerance;
  if (std::fabs(a) <= working) return std::fabs(b) <= working ? -1 : 0;
  *root = -b / a;
  if (multiplicity) *multiplicity = 1;
  return 1;
}

int VessaQuadraticRoots(double a, double b, double c, double* roots, int* multiplicities) {
  ClearMultiplicities(multiplicities, 2);
  const double s = std::fabs(a) + std::fabs(b) + std::fabs(c);
  if (s <= g_vessaWorkingTolerance) return -1;
  return QuadraticNormalised(a / s, b / s, c / s, roots, multiplicities);
}

int VessaBernsteinQuadraticRoots(double a, double b, double c, double* roots, int* multiplicities) {
  ClearMultiplicities(multiplicities, 2);
  const double s = std::fabs(a) + std::fabs(b) + std::fabs(c);
  if (s <= g_vessaWorkingTolerance) return -1;
  a /= s;
  b /= s;
  c /= s;
  // A Bernstein coefficient counts as zero within ten base tolerances (step 2 of the root rule).
  const double eps = 10.0 * g_vessaBaseTolerance;
  const bool aZero = std::fabs(a) <= eps;
  const bool bZero = std::fabs(b) <= eps;
  const bool cZero = std::fabs(c) <= eps;
  if (!aZero && !cZero) return VessaQuadraticRoots(a - 2.0 * b + c, 2.0 * (b - a), a, roots, multiplicities);
  if (!aZero) {  // t = 1 is a root
    if (bZero) return WriteOne(1.0, 2, roots, multiplicities);
    const double d = a - 2.0 * b;
    if (std::fabs(d) <= eps) return WriteOne(1.0, 1, roots, multiplicities);
    return WriteTwo(1.0, a / d, roots, multiplicities);
  }
  // t = 0 is a root
  if (bZero) return WriteOne(0.0, 2, roots, multiplicities);
  const double d = 2.0 * b - c;
  if (std::fabs(d) <= eps) return WriteOne(0.0, 1, roots, multiplicities);
  return WriteTwo(0.0, 2.0 * b / d, roots, multiplicities);
}
