// Cubic spline curves through given points, open with end conditions or closed. The control
// points are computed into a work array, stored with weight 1, and the range set from the knots.
#include <vector>

#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/splines/Interpolate.h"
#include "kernel/splines/Spline.h"

namespace {

// Wraps control points and knots of an order-4 interpolation into a finished kind-4 curve.
VessaCurve* CubicCurve(const std::vector<VessaPoint>& control, const std::vector<double>& knots) {
  const int n = static_cast<int>(control.size());
  VessaCurve* c = VessaCurveNew();
  if (!c) return nullptr;
  if (!VessaCurveMakeSpline(c, n, 4)) {
    VessaCurveFree(c);
    return nullptr;
  }
  VessaSpline* s = VessaCurveSpline(c);
  VessaSplineSetPoints(s, control.data());
  VessaSplineSetKnots(knots.data(), s);
  return VessaCurveFinishSpline(c);
}

}  // namespace

VessaCurve* VessaCurveNewInterpolatedSpline(const VessaPoint* points, int n, int parametrisation,
                                            const VessaPoint* startTangent, int startCondition,
                                            const VessaPoint* endTangent, int endCondition) {
  // Parametrisation 4 means knots supplied by the caller, which this constructor has no way to take.
  if (!points || n < 2 || parametrisation == 4) return nullptr;
  std::vector<VessaPoint> control(static_cast<size_t>(n) + 2);
  std::vector<double> knots(static_cast<size_t>(n) + 6);
  if (!VessaInterpolateOpen(points, n, parametrisation, startTangent, startCondition, endTangent, endCondition,
                            control.data(), knots.data())) {
    return nullptr;
  }
  return CubicCurve(control, knots);
}

VessaCurve* VessaCurveNewSplineThrough(const VessaPoint* points, int n) {
  return VessaCurveNewInterpolatedSpline(points, n, 0, nullptr, 0, nullptr, 0);
}

VessaCurve* VessaCurveNewSplineThroughType(const VessaPoint* points, int n, int parametrisation) {
  return VessaCurveNewInterpolatedSpline(points, n, parametrisation, nullptr, 0, nullptr, 0);
}

VessaCurve* VessaCurveNewClosedSpline(const VessaPoint* points, int n, int parametrisation) {
  if (!points || n < 2) return nullptr;
  std::vector<VessaPoint> control(static_cast<size_t>(n) + 3);
  std::vector<double> knots(static_cast<size_t>(n) + 7);
  if (!VessaInterpolateClosed(points, n, parametrisation, control.data(), knots.data())) return nullptr;
  return CubicCurve(control, knots);
}
