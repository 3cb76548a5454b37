// Where a spline's offset folds back: the parameter at which g = 1 + D*kappa changes sign inside
// a bracket, by Newton on g (kappa' from the third derivative) with halving as the fallback. Both
// loops are capped; a found cusp is always reported on the side where g >= 0.
#include <cmath>
#include <limits>

#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/offsets/SplineOffset.h"
#include "kernel/splines/Spline.h"

namespace {

constexpr int kNewtonSteps = 10;
constexpr int kNudgeSteps = 50;
constexpr int kMaxHalvings = 60;  // 2^-60 of any bracket is below every parameter tolerance

VessaSpline OffsetFree(const VessaSpline* spline) {
  VessaSpline plain = *spline;  // shares the arrays; only the offset differs
  plain.offset = 0.0;
  return plain;
}

bool FactorAt(const VessaSpline& plain, double total, VessaParam& position, double& g) {
  double kappa = 0.0;
  if (!VessaSplineCurvature(&plain, position, kappa)) return false;
  g = 1.0 + total * kappa;
  return true;
}

VessaParam Middle(const VessaSpline& plain, const VessaParam& a, const VessaParam& b) {
  VessaParam m{0.5 * (a.t + b.t), (a.segment + b.segment) / 2};
  VessaSplineFindSpan(plain.count, plain.order, plain.knots, m);
  return m;
}

bool BisectDepth(const VessaSpline* spline, double offset, double distance, const VessaParam& from,
                 const VessaParam& to, VessaParam& result, int depth) {
  const VessaSpline plain = OffsetFree(spline);
  const double total = offset + distance;
  VessaParam middle = Middle(plain, from, to);
  if (VessaOffsetCuspNewton(spline, offset, distance, from, to, middle, result)) return true;
  VessaParam a = from, b = to, m = middle;
  double ga = 0.0, gb = 0.0, gm = 0.0;
  const bool ok = FactorAt(plain, total, a, ga) && FactorAt(plain, total, b, gb) && FactorAt(plain, total, m, gm);
  if (depth >= kMaxHalvings || to.t - from.t <= g_vessaBaseTolerance) {
    // The bracket cannot be narrowed any more: its valid end is the cusp.
    if (!ok) return false;
    if (ga >= 0.0 && gb < 0.0)
      result = a;
    else if (gb >= 0.0 && ga < 0.0)
      result = b;
    else
      return false;
    return true;
  }
  if (!ok) {
    return BisectDepth(spline, offset, distance, from, middle, result, depth + 1) ||
           BisectDepth(spline, offset, distance, middle, to, result, depth + 1);
  }
  if (gm == 0.0) {
    result = m;
    return true;
  }
  if ((ga < 0.0) != (gm < 0.0)) return BisectDepth(spline, offset, distance, from, middle, result, depth + 1);
  if ((gm < 0.0) != (gb < 0.0)) return BisectDepth(spline, offset, distance, middle, to, result, depth + 1);
  return false;
}

}  // namespace

bool VessaOffsetCuspNewton(const VessaSpline* spline, double offset, double distance, const VessaParam& from,
                           const VessaParam& to, const VessaParam& start, VessaParam& result) {
  result = start;
  if (!spline) return false;
  const double working = g_vessaWorkingTolerance;
  const VessaSpline plain = OffsetFree(spline);
  const double total = offset + distance;
  VessaParam p = start;
  double step = std::numeric_limits<double>::infinity();
  double previousAbs = std::numeric_limits<double>::infinity();
  double growth = 1.0;  // sign of dg/dt = D*kappa'
  for (int iteration = 1; iteration <= kNewtonSteps && std::fabs(step) > tolerance::kZeroFactor; ++iteration) {
    VessaPoint c[4];
    if (!VessaSplineEvaluate(&plain, p, 3, c)) return false;
    const double speed2 = VessaVectorDot(c[1], c[1]);
    if (!(speed2 > working)) return false;
    const double speed = std::sqrt(speed2);
    const double kappa = VessaVectorCross(c[1], c[2]) / (speed2 * speed);
    const double g = 1.0 + total * kappa;
    if (std::fabs(g) > previousAbs) {
      result = start;
      return false;
    }
    previousAbs = std::fabs(g);
    const double kappaPrime =
        VessaVectorCross(c[1], c[3]) / (speed2 * speed) - 3.0 * VessaVectorDot(c[1], c[2]) * kappa / speed2;
    if (!(std::fabs(kappaPrime) > working)) return false;
    // Far from a zero offset, Newton on g; with no offset to speak of, on kappa itself.
    step = std::fabs(total) > working ? g / (total * kappaPrime) : kappa / kappaPrime;
    growth = total * kappaPrime >= 0.0 ? 1.0 : -1.0;
    const double next = p.t - step;
    if (next < from.t || next > to.t) {
      if (iteration == 1) {
        result = start;
        return false;
      }
      if (iteration > 2) {
        result = Middle(plain, from, to);
        return false;
      }
      // Half-way from the iterate to the end it jumped over: the new t and that end shifted
      // back by the step, averaged.
      p.t = 0.5 * (p.t + (next < from.t ? from.t : to.t));
    } else {
      p.t = next;
    }
  }
  if (std::fabs(step) > tolerance::kZeroFactor) {
    result = start;
    return false;
  }
  // Converged onto the cusp, maybe a hair on the side where the offset has turned back: step
  // towards growing g until it is not negative.
  // The nudge starts at the size of the last step and doubles every few tries, so that a last
  // step of almost nothing still gets across within the cap.
  const double nudge = std::fmax(std::fabs(step), 1e-12);
  for (int i = 0; i < kNudgeSteps; ++i) {
    double g = 0.0;
    if (!FactorAt(plain, total, p, g)) break;
    if (g >= 0.0) {
      result = p;
      return true;
    }
    p.t += growth * nudge * (1 << (i < 20 ? i / 4 : 5));
    if (p.t < from.t) p.t = from.t;
    if (p.t > to.t) p.t = to.t;
  }
  result = start;
  return false;
}

bool VessaOffsetCuspBisect(const VessaSpline* spline, double offset, double distance, const VessaParam& from,
                           const VessaParam& to, VessaParam& result) {
  if (!spline || to.t < from.t) return false;
  return BisectDepth(spline, offset, distance, from, to, result, 0);
}
