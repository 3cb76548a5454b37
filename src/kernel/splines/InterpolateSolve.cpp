// The two banded solvers of the spline interpolation: tridiagonal (forward elimination
// and back substitution) and cyclic tridiagonal (the same with a fill column and an eliminated
// bottom row). Both solve every coordinate at once and fail on a pivot not above the base tolerance.
#include <cmath>

#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/splines/Interpolate.h"

namespace {

bool PivotOk(double p) { return std::fabs(p) > g_vessaBaseTolerance; }

}  // namespace

bool VessaTridiagonalFactor(const double* sub, const double* diag, const double* super, int m, double* pivots,
                            double* multipliers) {
  if (m < 1) return false;
  pivots[0] = diag[0];
  multipliers[0] = 0.0;
  for (int i = 1; i < m; ++i) {
    if (!PivotOk(pivots[i - 1])) return false;
    multipliers[i] = sub[i] / pivots[i - 1];
    pivots[i] = diag[i] - multipliers[i] * super[i - 1];
  }
  return PivotOk(pivots[m - 1]);
}

void VessaTridiagonalSubstitute(const double* super, const double* pivots, const double* multipliers, const double* rhs,
                                int m, int dim, double* out) {
  for (int c = 0; c < dim; ++c) out[c] = rhs[c];
  for (int i = 1; i < m; ++i)
    for (int c = 0; c < dim; ++c) out[i * dim + c] = rhs[i * dim + c] - multipliers[i] * out[(i - 1) * dim + c];
  for (int c = 0; c < dim; ++c) out[(m - 1) * dim + c] /= pivots[m - 1];
  for (int i = m - 2; i >= 0; --i)
    for (int c = 0; c < dim; ++c) out[i * dim + c] = (out[i * dim + c] - super[i] * out[(i + 1) * dim + c]) / pivots[i];
}

bool VessaTridiagonalSolve(const double* sub, const double* diag, const double* super, const double* rhs, int m,
                           int dim, double* out) {
  VessaWorkArray<double> pivots(static_cast<std::size_t>(m));
  VessaWorkArray<double> multipliers(static_cast<std::size_t>(m));
  if (!pivots || !multipliers) return false;
  if (!VessaTridiagonalFactor(sub, diag, super, m, pivots.get(), multipliers.get())) return false;
  VessaTridiagonalSubstitute(super, pivots.get(), multipliers.get(), rhs, m, dim, out);
  return true;
}

// Layout of the cyclic factors: five rows of m doubles.
//   pivot[i]     the pivot of row i after elimination
//   multiplier[i] the multiple of row i-1 taken from row i (rows 1 ... m-2)
//   fill[i]      row i's coefficient of X[m-1] after elimination (row m-2 includes its super-diagonal)
//   last[i]      the multiple of row i taken from the bottom row (i = 0 ... m-2)
//   super[i]     the super-diagonal of row i (i = 0 ... m-3) for the back substitution
bool VessaCyclicTridiagonalFactor(const double* sub, const double* diag, const double* super, int m, double* factors) {
  if (m < 1) return false;
  double* pivot = factors;
  double* multiplier = factors + m;
  double* fill = factors + 2 * m;
  double* last = factors + 3 * m;
  double* sup = factors + 4 * m;
  for (int i = 0; i < 5 * m; ++i) factors[i] = 0.0;
  if (m == 1) {
    pivot[0] = sub[0] + diag[0] + super[0];
    return PivotOk(pivot[0]);
  }
  if (m == 2) {  // the corners fall on the off-diagonal entries
    pivot[0] = diag[0];
    fill[0] = super[0] + sub[0];
    if (!PivotOk(pivot[0])) return false;
    last[0] = (sub[1] + super[1]) / pivot[0];
    pivot[1] = diag[1] - last[0] * fill[0];
    return PivotOk(pivot[1]);
  }
  for (int i = 0; i < m - 1; ++i) sup[i] = super[i];
  pivot[0] = diag[0];
  fill[0] = sub[0];
  for (int i = 1; i <= m - 2; ++i) {
    if (!PivotOk(pivot[i - 1])) return false;
    multiplier[i] = sub[i] / pivot[i - 1];
    pivot[i] = diag[i] - multiplier[i] * sup[i - 1];
    fill[i] = -multiplier[i] * fill[i - 1];
  }
  if (!PivotOk(pivot[m - 2])) return false;
  fill[m - 2] += super[m - 2];
  // Bottom row: a moving entry g starting in column 0 (the corner), a[m-1] in column m-2.
  double g = super[m - 1];
  double a = sub[m - 1];
  double b = diag[m - 1];
  for (int i = 0; i <= m - 3; ++i) {
    last[i] = g / pivot[i];
    b -= last[i] * fill[i];
    if (i + 1 == m - 2) {
      a -= last[i] * sup[i];
    } else {
      g = -last[i] * sup[i];
    }
  }
  last[m - 2] = a / pivot[m - 2];
  b -= last[m - 2] * fill[m - 2];
  pivot[m - 1] = b;
  return PivotOk(pivot[m - 1]);
}

void VessaCyclicTridiagonalSubstitute(const double* factors, const double* rhs, int m, int dim, double* out) {
  const double* pivot = factors;
  const double* multiplier = factors + m;
  const double* fill = factors + 2 * m;
  const double* last = factors + 3 * m;
  const double* sup = factors + 4 * m;
  for (int i = 0; i < m * dim; ++i) out[i] = rhs[i];
  if (m == 1) {
    for (int c = 0; c < dim; ++c) out[c] /= pivot[0];
    return;
  }
  for (int i = 1; i <= m - 2; ++i)
    for (int c = 0; c < dim; ++c) out[i * dim + c] -= multiplier[i] * out[(i - 1) * dim + c];
  for (int i = 0; i <= m - 2; ++i)
    for (int c = 0; c < dim; ++c) out[(m - 1) * dim + c] -= last[i] * out[i * dim + c];
  double* xl = out + (m - 1) * dim;
  for (int c = 0; c < dim; ++c) xl[c] /= pivot[m - 1];
  for (int c = 0; c < dim; ++c) out[(m - 2) * dim + c] = (out[(m - 2) * dim + c] - fill[m - 2] * xl[c]) / pivot[m - 2];
  for (int i = m - 3; i >= 0; --i)
    for (int c = 0; c < dim; ++c)
      out[i * dim + c] = (out[i * dim + c] - sup[i] * out[(i + 1) * dim + c] - fill[i] * xl[c]) / pivot[i];
}

bool VessaCyclicTridiagonalSolve(const double* sub, const double* diag, const double* super, const double* rhs, int m,
                                 int dim, double* out) {
  VessaWorkArray<double> factors(5 * static_cast<std::size_t>(m));
  if (!factors || !VessaCyclicTridiagonalFactor(sub, diag, super, m, factors.get())) return false;
  VessaCyclicTridiagonalSubstitute(factors.get(), rhs, m, dim, out);
  return true;
}
