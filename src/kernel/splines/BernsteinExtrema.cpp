// Curvature extrema of one Bezier piece: the polynomial E whose sign is that of the derivative
// of the curvature, built in Bernstein form from the hodograph, and its roots turned into
// curvature-extremum cache entries in spline parameters.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/SplineOffset.h"
#include "kernel/splines/Bernstein.h"
#include "kernel/splines/Bezier.h"

namespace {

using Poly = std::vector<double>;

double Binomial(int n, int r) {
  double value = 1.0;
  for (int i = 1; i <= r; ++i) value = value * (n - r + i) / i;
  return value;
}

Poly Product(const Poly& a, const Poly& b) {
  Poly out(a.size() + b.size() - 1);
  VessaBernsteinProduct(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), out.data());
  return out;
}

// Forward differences of the coefficients: the derivative up to the degree factor.
Poly Difference(const Poly& a) {
  Poly out(a.size() - 1);
  for (std::size_t i = 0; i + 1 < a.size(); ++i) out[i] = a[i + 1] - a[i];
  return out;
}

Poly Scaled(Poly a, double s) {
  for (double& v : a) v *= s;
  return a;
}

Poly Combine(const Poly& a, double sa, const Poly& b, double sb) {
  Poly out(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) out[i] = sa * a[i] + sb * b[i];
  return out;
}

// The cross product of a plane curve's derivative with its own derivative loses its leading
// power term, so the product comes out degree-elevated by one. Undo the elevation exactly:
// c_i = (i/N) b_{i-1} + (1 - i/N) b_i, solved from the front for the first half and from the
// back for the second so that neither recursion runs long enough to amplify rounding.
Poly ReduceDegree(const Poly& c) {
  const int N = static_cast<int>(c.size()) - 1;
  Poly b(N);
  const int half = (N - 1) / 2;
  b[0] = c[0];
  for (int i = 1; i <= half; ++i) b[i] = (c[i] - (double(i) / N) * b[i - 1]) / (1.0 - double(i) / N);
  b[N - 1] = c[N];
  for (int i = N - 1; i > half + 1; --i) b[i - 1] = (c[i] - (1.0 - double(i) / N) * b[i]) / (double(i) / N);
  return b;
}

double LargestMagnitude(const Poly& a) {
  double m = 0.0;
  for (double v : a) m = std::max(m, std::fabs(v));
  return m;
}

int SignOf(double v) {
  if (std::fabs(v) <= g_vessaWorkingTolerance) return 0;
  return v > 0.0 ? 1 : -1;
}

// Appends the entry unless the cache's last entry lies within the base tolerance of it, or the
// curvature cannot be evaluated there. Returns 1 when appended, 0 when not, -1 on memory failure.
int AddEntry(const double* piece, int k, double u, double rangeStart, double rangeEnd, int span, VessaList* cache) {
  const double t = rangeStart + u * (rangeEnd - rangeStart);
  auto* last = static_cast<VessaCurvatureExtremum*>(VessaListNextData(cache));
  if (last && std::fabs(last->position.t - t) <= g_vessaBaseTolerance) return 0;
  double kappa = 0.0;
  if (!VessaBezierCurvature(piece, k, 0.0, u, kappa)) return 0;
  VessaCurvatureExtremum* entry = VessaCurvatureExtremumNew(t, span, kappa);
  if (!entry) return -1;
  if (!VessaListAppend(cache, entry)) {
    VessaFree(entry);
    return -1;
  }
  return 1;
}

// Steps 3 and 4 shared by both forms: roots of E become entries, a sign flip at the span start
// is an extremum there, and the sign at the span end is handed on.
int EntriesFromExtremumPolynomial(const Poly& e, const double* piece, int k, double rangeStart, double rangeEnd,
                                  int span, int& sign, VessaList* cache) {
  VessaList* roots = VessaListNew();
  if (!roots) return -1;
  const int found = VessaBernsteinRoots(e.data(), static_cast<int>(e.size()), roots);
  int count = 0;
  bool failed = found < 0;
  if (!failed && sign * SignOf(e.front()) < 0) {
    const int r = AddEntry(piece, k, 0.0, rangeStart, rangeEnd, span, cache);
    failed = r < 0;
    count += std::max(r, 0);
  }
  for (VessaListNode* node = roots->first; node && !failed; node = node->next) {
    const auto* root = static_cast<const VessaBernsteinRoot*>(node->data);
    if (root->multiplicity < 0) continue;  // constant curvature over a stretch: no point extremum
    const int r = AddEntry(piece, k, root->t, rangeStart, rangeEnd, span, cache);
    failed = r < 0;
    count += std::max(r, 0);
  }
  VessaListFreeAll(roots, VessaFree);
  sign = SignOf(e.back());
  return failed ? -1 : count;
}

// Every term of E is a product of one A-like, one C-like (and in the rational form one weight)
// factor, so dividing by the product of their largest coefficients makes E independent of the
// piece's size and of how strongly it bends; the root finder's absolute working tolerance then
// reads as a relative one. Zeros and signs do not change. A piece with C = 0 throughout is
// straight: no extrema, and no sign to hand on.
int NormalisedEntries(Poly e, double scale, const double* piece, int k, double rangeStart, double rangeEnd, int span,
                      int& sign, VessaList* cache) {
  const double largest = LargestMagnitude(e);
  if (!(scale > 0.0) || !std::isfinite(scale) || !(largest > 1e-14 * scale)) {
    sign = 0;
    return 0;
  }
  return EntriesFromExtremumPolynomial(Scaled(std::move(e), 1.0 / scale), piece, k, rangeStart, rangeEnd, span, sign,
                                       cache);
}

}  // namespace

VessaCurvatureExtremum* VessaCurvatureExtremumNew(double t, int span, double curvature) {
  auto* e = static_cast<VessaCurvatureExtremum*>(VessaAlloc(sizeof(VessaCurvatureExtremum)));
  if (e) *e = {curvature, {t, span}};
  return e;
}

namespace {

int PolynomialExtrema(const double* piece, int k, double rangeStart, double rangeEnd, int span, int& sign,
                      VessaList* cache) {
  // Hodograph D (the derivative over k - 1), A = D.D and C = D x D' (both up to positive
  // factors); the curvature is proportional to C / A^1.5.
  Poly dx(k - 1), dy(k - 1);
  for (int i = 0; i + 1 < k; ++i) {
    const double* p = piece + 3 * i;
    const double* q = p + 3;
    dx[i] = q[0] / q[2] - p[0] / p[2];
    dy[i] = q[1] / q[2] - p[1] / p[2];
  }
  const Poly a = Combine(Product(dx, dx), 1.0, Product(dy, dy), 1.0);
  Poly e, c;
  if (k == 3) {
    // A parabola: C is the constant D0 x D1 and the curvature C / A^1.5 is stationary where A'
    // vanishes, that is where the derivative is perpendicular to the second derivative. E =
    // -C * dA keeps the sign of the curvature's derivative, like the general form below (whose
    // factor (2k - 4)/(2k - 6) has no meaning for k = 3).
    c = {dx[0] * dy[1] - dy[0] * dx[1]};
    e = Scaled(Difference(a), -c[0]);
  } else {
    const Poly ddx = Difference(dx), ddy = Difference(dy);
    c = ReduceDegree(Combine(Product(dx, ddy), 1.0, Product(dy, ddx), -1.0));
    // E = A dC - 1.5 (2k - 4)/(2k - 6) dA C: the derivative of C / A^1.5 times A^2.5 over the
    // degree factor of dC.
    const double factor = 1.5 * (2.0 * k - 4.0) / (2.0 * k - 6.0);
    e = Combine(Product(a, Difference(c)), 1.0, Product(Difference(a), c), -factor);
  }
  return NormalisedEntries(std::move(e), LargestMagnitude(a) * LargestMagnitude(c), piece, k, rangeStart, rangeEnd,
                           span, sign, cache);
}

int RationalExtrema(const double* piece, int k, double rangeStart, double rangeEnd, int span, int& sign,
                    VessaList* cache) {
  const int n = k - 1;
  // D = w X' - w' X in Bernstein form of degree 2k - 4: the pair (i, j), i < j, contributes
  // (j - i)(X_j w_i - X_i w_j) C(n,i) C(n,j) / C(2n-2, i+j-1) to coefficient i + j - 1.
  Poly dx(2 * k - 3, 0.0), dy(2 * k - 3, 0.0), w(k);
  for (int i = 0; i < k; ++i) w[i] = piece[3 * i + 2];
  for (int i = 0; i < k; ++i) {
    for (int j = i + 1; j < k; ++j) {
      const int l = i + j - 1;
      const double f = (j - i) * Binomial(n, i) * Binomial(n, j) / Binomial(2 * n - 2, l);
      const double* pi = piece + 3 * i;
      const double* pj = piece + 3 * j;
      dx[l] += f * (pj[0] * pi[2] - pi[0] * pj[2]);
      dy[l] += f * (pj[1] * pi[2] - pi[1] * pj[2]);
    }
  }
  const Poly a = Combine(Product(dx, dx), 1.0, Product(dy, dy), 1.0);
  // C = D x D' with D' = (2k - 4) dD; the curvature is C w^2 / A^1.5.
  const Poly ddx = Scaled(Difference(dx), 2.0 * k - 4.0), ddy = Scaled(Difference(dy), 2.0 * k - 4.0);
  const Poly c = ReduceDegree(Combine(Product(dx, ddy), 1.0, Product(dy, ddx), -1.0));
  // E = A (C' w + 2 C w') - 1.5 A' C w with true derivatives (degree times forward differences).
  const Poly wPrime = Scaled(Difference(w), k - 1.0);
  const Poly cPrime = Scaled(Difference(c), 4.0 * k - 10.0);
  const Poly aPrime = Scaled(Difference(a), 4.0 * k - 8.0);
  const Poly inner = Combine(Product(cPrime, w), 1.0, Product(c, wPrime), 2.0);
  Poly e = Combine(Product(a, inner), 1.0, Product(Product(aPrime, c), w), -1.5);
  return NormalisedEntries(std::move(e), LargestMagnitude(a) * LargestMagnitude(c) * LargestMagnitude(w), piece, k,
                           rangeStart, rangeEnd, span, sign, cache);
}

}  // namespace

// The coefficient vectors are small but the kernel reports running out of memory as -1, never
// as an exception.
int VessaBezierCurvatureExtrema(const double* piece, int k, double rangeStart, double rangeEnd, int span, int& sign,
                                VessaList* cache) {
  if (!piece || !cache || k < 3) return 0;
  try {
    return PolynomialExtrema(piece, k, rangeStart, rangeEnd, span, sign, cache);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}

int VessaRationalCurvatureExtrema(const double* piece, int k, double rangeStart, double rangeEnd, int span, int& sign,
                                  VessaList* cache) {
  if (!piece || !cache || k < 3) return 0;
  try {
    return RationalExtrema(piece, k, rangeStart, rangeEnd, span, sign, cache);
  } catch (const std::bad_alloc&) {
    return -1;
  }
}
