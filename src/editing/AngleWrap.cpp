// Angle and range wrapping. The documented loops subtract or add one period at a time; the inputs
// are bounded first (value and bounds within -100..100, a period of at least kMinimumPeriod) so
// the loops end after a bounded number of steps whatever the caller passes.
#include "editing/AngleWrap.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A period below this would need millions of steps to cross the -100..100 window.
constexpr double kMinimumPeriod = 1e-6;

bool IsWrappable(double value) { return std::isfinite(value) && std::fabs(value) <= kWrappableLimit; }

}  // namespace

bool NormalizeAngle(double& angle, double base) {
  if (!IsWrappable(angle)) {
    angle = 0.0;
    return false;
  }
  if (!IsWrappable(base)) return false;
  while (angle > base + kTwoPi) angle -= kTwoPi;
  while (angle < base) angle += kTwoPi;
  return true;
}

bool WrapIntoRange(double& value, double low, double high) {
  if (!IsWrappable(value)) {
    value = 0.0;
    return false;
  }
  const double period = std::fabs(high - low);
  if (!IsWrappable(low) || !IsWrappable(high) || period < kMinimumPeriod) return false;
  while (value > high) value -= period;
  while (value < low) value += period;
  return true;
}
