// Cubic interpolation through points: parametrisations, estimated end derivatives,
// the open system (tridiagonal) and the closed one (cyclic, C2 at the closure), solved on a knot
// vector clamped at both ends and re-expressed for unclamped end knots afterwards.
#include "kernel/splines/Interpolate.h"

#include <cmath>
#include <cstring>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/WorkArray.h"
#include "kernel/splines/Spline.h"

namespace {

constexpr double kThird = 0.3333333333333333;
constexpr int kOrder = 4;

// Running sums of the chords (or their square roots) into knots[4 ...], scaled so that the last sum
// equals `last`, which is then repeated three more times. chords = number of chords taken.
bool ChordKnots(const VessaPoint* q, int n, int chords, bool centripetal, double last, double* knots) {
  for (int i = 0; i < 4; ++i) knots[i] = 0.0;
  double sum = 0.0;
  for (int j = 0; j < chords; ++j) {
    const double chord = VessaPointDistance(q[(j + 1) % n], q[j]);
    if (!(chord > g_vessaBaseTolerance)) return false;
    sum += centripetal ? std::sqrt(chord) : chord;
    knots[4 + j] = sum;
  }
  const double scale = last / sum;
  for (int j = 0; j < chords; ++j) knots[4 + j] *= scale;
  for (int i = 3 + chords; i < 3 + chords + 4; ++i) knots[i] = last;  // exact last value
  return true;
}

// The two outer non-zero cubic basis values at the simple knot u_m = knots[m]: alpha belongs to the
// control point before, gamma to the one after; the middle one is 1 - alpha - gamma.
void BasisAtKnot(const double* u, int m, double& alpha, double& gamma) {
  const double base = g_vessaBaseTolerance;
  const double a = u[m + 1] - u[m];
  const double da = (u[m + 1] - u[m - 2]) * (u[m + 1] - u[m - 1]);
  const double c = u[m] - u[m - 1];
  const double dc = (u[m + 2] - u[m - 1]) * (u[m + 1] - u[m - 1]);
  alpha = da > base ? a * a / da : 0.0;
  gamma = dc > base ? c * c / dc : 0.0;
}

VessaPoint Add(const VessaPoint& p, const VessaPoint& v, double s) { return {p.x + s * v.x, p.y + s * v.y}; }

bool AllFinite(const double* values, int count) {
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(values[i])) return false;
  }
  return true;
}

// An end vector is read only by the conditions that take one (1 the vector, 2 its direction).
bool EndVectorUsable(const VessaPoint* vector, int type) {
  return (type != 1 && type != 2) || !vector || VessaPointIsFinite(*vector);
}

// A copy of the knots clamped at each end that is not clamped (count control points): the range
// ends knots[3] and knots[count] repeated on the outside. Tells which ends were changed.
void ClampCopy(const double* knots, int count, double* work, bool& start, bool& end) {
  std::memcpy(work, knots, sizeof(double) * (count + kOrder));
  const double base = g_vessaBaseTolerance;
  start = knots[3] - knots[1] > base;
  end = knots[count + 2] - knots[count] > base;
  if (start) work[1] = work[2] = work[3];
  if (end) work[count + 1] = work[count + 2] = work[count];
}

// Re-expresses the end control points solved on the clamped work knots for the original knots, the
// start first (the end then reads the restored start knots where a short spline shares them).
void UnclampEnds(VessaPoint* d, int count, const double* knots, double* work, bool start, bool end) {
  if (start) {
    VessaUnclampEnd(d[0], d[1], d[2], knots[1], knots[2], work[3], work[4], work[5], d[0], d[1]);
    work[1] = knots[1];
    work[2] = knots[2];
  }
  if (end) {
    const int m = count - 1;
    VessaUnclampEnd(d[m], d[m - 1], d[m - 2], knots[m + 3], knots[m + 2], work[m + 1], work[m], work[m - 1], d[m],
                    d[m - 1]);
  }
}

// The open system on knots clamped at both ends.
bool SolveOpenClamped(const VessaPoint* q, int n, const double* u, const VessaPoint& t0, const VessaPoint& t1,
                      VessaPoint* d) {
  d[0] = q[0];
  d[n + 1] = q[n - 1];
  d[1] = Add(q[0], t0, (u[4] - u[3]) * kThird);
  d[n] = Add(q[n - 1], t1, -(u[n + 2] - u[n + 1]) * kThird);
  const int m = n - 2;  // unknowns D2 ... D(n-1)
  if (m <= 0) return true;
  VessaWorkArray<double> sub(m), diag(m), super(m), rhs(2 * static_cast<std::size_t>(m));
  if (!sub || !diag || !super || !rhs) return false;
  for (int i = 0; i < m; ++i) {
    const int j = i + 1;  // Q_j at u_j = knots[j+3] = alpha*D_j + beta*D_(j+1) + gamma*D_(j+2)
    double alpha, gamma;
    BasisAtKnot(u, j + 3, alpha, gamma);
    sub[i] = alpha;
    diag[i] = 1.0 - alpha - gamma;
    super[i] = gamma;
    VessaPoint r = q[j];
    if (i == 0) r = Add(r, d[1], -alpha);
    if (i == m - 1) r = Add(r, d[n], -gamma);
    rhs[2 * i] = r.x;
    rhs[2 * i + 1] = r.y;
  }
  if (!VessaTridiagonalSolve(sub.get(), diag.get(), super.get(), rhs.get(), m, 2, rhs.get())) return false;
  for (int i = 0; i < m; ++i) d[i + 2] = {rhs[2 * i], rhs[2 * i + 1]};
  return true;
}

}  // namespace

bool VessaInterpolationKnots(const VessaPoint* q, int n, int type, double* knots) {
  if (!q || !knots || n < 2) return false;
  switch (type) {
    case 0:
    case 3:
      return ChordKnots(q, n, n - 1, type == 0, static_cast<double>(n - 1), knots);
    case 1:
      VessaUniformKnots(n + 2, kOrder, knots);
      return true;
    case 2:
      VessaClampedKnots(n + 2, kOrder, knots);
      return true;
    case 4:
      return true;
    default:
      return false;
  }
}

bool VessaClosedInterpolationKnots(const VessaPoint* q, int n, int type, double* knots) {
  if (!q || !knots || n < 2) return false;
  switch (type) {
    case 0:
    case 3:
      return ChordKnots(q, n, n, type == 0, static_cast<double>(n), knots);
    case 1:
      VessaUniformKnots(n + 3, kOrder, knots);
      return true;
    case 2:
      VessaClampedKnots(n + 3, kOrder, knots);
      return true;
    default:
      return false;
  }
}

bool VessaParabolaDerivative(const VessaPoint& A, const VessaPoint& B, const VessaPoint& C, double a, double b,
                             double c, VessaPoint& out) {
  const double base = g_vessaBaseTolerance;
  if (!(std::fabs(b - a) > base) || !(std::fabs(c - b) > base)) return false;
  const double fb = (c - a) / ((b - a) * (c - b));
  const double fc = (b - a) / ((c - b) * (c - a));
  out = {(B.x - A.x) * fb - (C.x - A.x) * fc, (B.y - A.y) * fb - (C.y - A.y) * fc};
  return true;
}

void VessaProjectChordOnDirection(const VessaPoint& A, const VessaPoint& B, const VessaPoint& V, VessaPoint& out) {
  const double f = ((B.x - A.x) * V.x + (B.y - A.y) * V.y) / (V.x * V.x + V.y * V.y);
  out = {V.x * f, V.y * f};
}

namespace {

// The end condition at one end: p0 the end point, p1 and p2 the next ones inwards, u0 ... u2 their
// parameters.
bool EndDerivative(int n, const VessaPoint& p0, const VessaPoint& p1, const VessaPoint* p2, double u0, double u1,
                   double u2, const VessaPoint* vector, int type, bool atStart, VessaPoint& out) {
  switch (type) {
    case 0:
      if (n == 2) {
        out = atStart ? VessaPoint{p1.x - p0.x, p1.y - p0.y} : VessaPoint{p0.x - p1.x, p0.y - p1.y};
        return true;
      }
      return VessaParabolaDerivative(p0, p1, *p2, u0, u1, u2, out);
    case 1:
      if (!vector) return false;
      out = *vector;
      return true;
    case 2: {
      if (!vector || !(std::fabs(vector->x) + std::fabs(vector->y) > g_vessaBaseTolerance)) return false;
      // The chord in the direction of travel: Q1 - Q0 at the start, Q(n-1) - Q(n-2) at the end.
      if (atStart) {
        VessaProjectChordOnDirection(p0, p1, *vector, out);
      } else {
        VessaProjectChordOnDirection(p1, p0, *vector, out);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool VessaStartDerivative(const VessaPoint* q, int n, const double* knots, const VessaPoint* vector, int type,
                          VessaPoint& out) {
  if (!q || n < 2) return false;
  const double* u = knots + 3;
  return EndDerivative(n, q[0], q[1], n > 2 ? &q[2] : nullptr, u[0], u[1], n > 2 ? u[2] : 0.0, vector, type, true, out);
}

bool VessaEndDerivative(const VessaPoint* q, int n, const double* knots, const VessaPoint* vector, int type,
                        VessaPoint& out) {
  if (!q || n < 2) return false;
  const double* u = knots + 3;
  return EndDerivative(n, q[n - 1], q[n - 2], n > 2 ? &q[n - 3] : nullptr, u[n - 1], u[n - 2], n > 2 ? u[n - 3] : 0.0,
                       vector, type, false, out);
}

void VessaUnclampEnd(const VessaPoint& A, const VessaPoint& B, const VessaPoint& C, double a, double b, double c,
                     double d, double e, VessaPoint& first, VessaPoint& second) {
  // Blossom values: A = f(c,c,c), B = f(c,c,d), C = f(c,d,e) become f(a,b,c) and f(b,c,d).
  const double h = (d - b) / (d - c);
  const double h1 = (e - b) / (e - c);
  const double h2 = (d - a) / (d - c);
  const VessaPoint X = {h * A.x + (1.0 - h) * B.x, h * A.y + (1.0 - h) * B.y};
  const VessaPoint Y = {h1 * B.x + (1.0 - h1) * C.x, h1 * B.y + (1.0 - h1) * C.y};
  first = {h2 * X.x + (1.0 - h2) * Y.x, h2 * X.y + (1.0 - h2) * Y.y};
  second = Y;
}

bool VessaSolveOpenInterpolation(const VessaPoint* q, int n, const double* knots, const VessaPoint& t0,
                                 const VessaPoint& t1, VessaPoint* control) {
  if (!q || !knots || !control || n < 2) return false;
  const int count = n + 2;
  VessaWorkArray<double> work(static_cast<std::size_t>(count + kOrder));
  if (!work) return false;
  bool start, end;
  ClampCopy(knots, count, work.get(), start, end);
  if (!SolveOpenClamped(q, n, work.get(), t0, t1, control)) return false;
  UnclampEnds(control, count, knots, work.get(), start, end);
  return true;
}

bool VessaSolveClampedClosedInterpolation(const VessaPoint* q, int n, const double* u, VessaPoint* d) {
  if (!q || !u || !d || n < 2) return false;
  const double base = g_vessaBaseTolerance;
  const double first = u[4] - u[3], second = u[5] - u[4];
  const double lastInterval = u[n + 3] - u[n + 2], beforeLast = u[n + 2] - u[n + 1];
  if (!(first > base) || !(lastInterval > base)) return false;
  const double r = lastInterval / first;  // D(n+1) = Q0 + r*(Q0 - D1): tangent continuity at Q0
  const VessaPoint q0 = q[0];
  d[0] = q0;
  d[n + 2] = q0;
  const int m = n;  // unknowns X_i = D_(i+1), i = 0 ... n-1
  VessaWorkArray<double> sub(m), diag(m), super(m), rhs(2 * static_cast<std::size_t>(m));
  if (!sub || !diag || !super || !rhs) return false;
  // Row 0: equal second derivatives at both ends of the clamped curve (both at Q0).
  const double A = 1.0 / (first * (first + second));
  const double B = 1.0 / (first * first);
  const double C = 1.0 / (lastInterval * (lastInterval + beforeLast));
  const double E = 1.0 / (lastInterval * first);
  diag[0] = A + B + C * r + E;
  super[0] = -A;
  sub[0] = C;  // corner: D_n = X_(n-1)
  const double f0 = B + C * (1.0 + r) + E;
  rhs[0] = f0 * q0.x;
  rhs[1] = f0 * q0.y;
  // Rows j = 1 ... n-1: Q_j = alpha*D_j + beta*D_(j+1) + gamma*D_(j+2); D_(n+1) is tied to D1.
  for (int j = 1; j < n; ++j) {
    double alpha, gamma;
    BasisAtKnot(u, j + 3, alpha, gamma);
    sub[j] = alpha;
    diag[j] = 1.0 - alpha - gamma;
    VessaPoint rj = q[j];
    if (j == n - 1) {
      super[j] = -gamma * r;  // corner: X_0
      rj = Add(rj, q0, -gamma * (1.0 + r));
    } else {
      super[j] = gamma;
    }
    rhs[2 * j] = rj.x;
    rhs[2 * j + 1] = rj.y;
  }
  if (!VessaCyclicTridiagonalSolve(sub.get(), diag.get(), super.get(), rhs.get(), m, 2, rhs.get())) return false;
  for (int i = 0; i < m; ++i) d[i + 1] = {rhs[2 * i], rhs[2 * i + 1]};
  d[n + 1] = Add(q0, VessaPoint{q0.x - d[1].x, q0.y - d[1].y}, r);
  return true;
}

bool VessaSolveClosedInterpolation(const VessaPoint* q, int n, const double* knots, VessaPoint* control) {
  if (!q || !knots || !control || n < 2) return false;
  const int count = n + 3;
  VessaWorkArray<double> work(static_cast<std::size_t>(count + kOrder));
  if (!work) return false;
  bool start, end;
  ClampCopy(knots, count, work.get(), start, end);
  if (!VessaSolveClampedClosedInterpolation(q, n, work.get(), control)) return false;
  UnclampEnds(control, count, knots, work.get(), start, end);
  return true;
}

// NaN and infinity are refused on the way in (points, the end vectors that are used, the caller's
// knots) and on the way out: points far apart can overflow the chord sums or the solve.
bool VessaInterpolateOpen(const VessaPoint* q, int n, int type, const VessaPoint* startVector, int startType,
                          const VessaPoint* endVector, int endType, VessaPoint* control, double* knots) {
  if (!q || !control || !knots || n < 2 || !VessaPointsAreFinite(q, n)) return false;
  if (!EndVectorUsable(startVector, startType) || !EndVectorUsable(endVector, endType)) return false;
  VessaPoint t0, t1;
  return VessaInterpolationKnots(q, n, type, knots) && AllFinite(knots, n + 2 + kOrder) &&
         VessaStartDerivative(q, n, knots, startVector, startType, t0) &&
         VessaEndDerivative(q, n, knots, endVector, endType, t1) && VessaPointIsFinite(t0) && VessaPointIsFinite(t1) &&
         VessaSolveOpenInterpolation(q, n, knots, t0, t1, control) && VessaPointsAreFinite(control, n + 2);
}

bool VessaInterpolateClosed(const VessaPoint* q, int n, int type, VessaPoint* control, double* knots) {
  if (!q || !control || !knots || n < 2 || !VessaPointsAreFinite(q, n)) return false;
  return VessaClosedInterpolationKnots(q, n, type, knots) && AllFinite(knots, n + 3 + kOrder) &&
         VessaSolveClosedInterpolation(q, n, knots, control) && VessaPointsAreFinite(control, n + 3);
}
