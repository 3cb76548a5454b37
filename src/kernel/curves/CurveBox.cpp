// The close box of an offset polynomial spline. Its derivative is a positive combination of the
// steps between consecutive control points, so the unit tangent's angle stays between the steps'
// smallest and largest angles (when those lie within half a turn), the right-hand normal a quarter
// turn clockwise from it, and the offset point P + d*N within the control box moved by d*N.
#include "kernel/curves/CurveBox.h"

#include <algorithm>
#include <cmath>

#include "kernel/splines/Spline.h"

namespace {

constexpr double kPi = 3.141592653589793;
// Angles and the box are widened by these to cover rounding (radians; fraction of the size).
constexpr double kAngleSlack = 1e-9;
constexpr double kRelativeSlack = 1e-9;

// Box of the points r*(cos a, sin a) for a from a0 to a1 (a1 - a0 below a whole turn).
VessaBox ArcBox(double r, double a0, double a1) {
  VessaBox b{r * std::cos(a0), r * std::sin(a0), r * std::cos(a0), r * std::sin(a0)};
  auto add = [&](double a) {
    const double x = r * std::cos(a), y = r * std::sin(a);
    b = {std::min(b.minX, x), std::min(b.minY, y), std::max(b.maxX, x), std::max(b.maxY, y)};
  };
  add(a1);
  // The quarter-turn directions the sweep passes: where the arc reaches its extremes in x or y.
  for (double q = std::ceil(a0 / (kPi / 2)) * (kPi / 2); q < a1; q += kPi / 2) add(q);
  return b;
}

// The smallest and largest angle of the control polygon's steps, as offsets from the first step's
// angle; false when there is no step or they spread over half a turn or more.
bool StepAngles(const VessaSpline& s, double& base, double& lo, double& hi) {
  bool found = false;
  lo = hi = 0.0;
  for (int i = 1; i < s.count; ++i) {
    const double dx = s.points[3 * i] - s.points[3 * i - 3], dy = s.points[3 * i + 1] - s.points[3 * i - 2];
    if (dx == 0.0 && dy == 0.0) continue;
    const double a = std::atan2(dy, dx);
    if (!found) {
      base = a;
      found = true;
      continue;
    }
    double rel = a - base;
    if (rel > kPi) rel -= 2 * kPi;
    if (rel <= -kPi) rel += 2 * kPi;
    lo = std::min(lo, rel);
    hi = std::max(hi, rel);
  }
  return found && hi - lo + 2 * kAngleSlack < kPi;
}

bool Polynomial(const VessaSpline& s) {
  for (int i = 1; i < s.count; ++i) {
    if (s.points[3 * i + 2] != s.points[2]) return false;
  }
  return s.count > 0 && s.points[2] > g_vessaBaseTolerance;
}

}  // namespace

VessaBox VessaCurveCloseBox(const VessaCurve* curve) {
  const VessaBox& extents = curve->extents;
  if (!VessaKindIsSpline(curve->kind) || !curve->geometry) return extents;
  const VessaSpline& s = *VessaCurveSpline(curve);
  VessaBox box;
  if (!s.points || !Polynomial(s) || !VessaSplineControlBox(s.points, s.count, box)) return extents;
  if (VessaSplineOffsetApplies(s.offset)) {
    double base = 0.0, lo = 0.0, hi = 0.0;
    if (!StepAngles(s, base, lo, hi)) return extents;
    // The right-hand normal is the tangent turned a quarter clockwise; a negative distance points
    // the other way.
    const double turn = s.offset > 0 ? -kPi / 2 : kPi / 2;
    const VessaBox sweep = ArcBox(std::fabs(s.offset), base + lo + turn - kAngleSlack, base + hi + turn + kAngleSlack);
    box = {box.minX + sweep.minX, box.minY + sweep.minY, box.maxX + sweep.maxX, box.maxY + sweep.maxY};
  }
  const double size = std::max({std::fabs(box.minX), std::fabs(box.minY), std::fabs(box.maxX), std::fabs(box.maxY)});
  const double slack = kRelativeSlack * (1.0 + size);
  return {std::max(box.minX - slack, extents.minX), std::max(box.minY - slack, extents.minY),
          std::min(box.maxX + slack, extents.maxX), std::min(box.maxY + slack, extents.maxY)};
}
