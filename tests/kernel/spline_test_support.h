// Shared by the spline, Bezier and interpolation tests: a point comparison that reports both points
// and accepts a streamed message, and owning pointers for spline and curve records.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "kernel/Curve.h"
#include "kernel/Records.h"

namespace spline_test {

inline ::testing::AssertionResult PointNear(const VessaPoint& a, const VessaPoint& b, double tolerance) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") differs from (" << b.x << ", " << b.y
                                       << ") by more than " << tolerance;
}

struct SplineDeleter {
  void operator()(VessaSpline* s) const { VessaSplineFree(s); }
};
using SplinePtr = std::unique_ptr<VessaSpline, SplineDeleter>;

struct CurveDeleter {
  void operator()(VessaCurve* c) const { VessaCurveFree(c); }
};
using CurvePtr = std::unique_ptr<VessaCurve, CurveDeleter>;

}  // namespace spline_test

#define EXPECT_POINT_NEAR(a, b, tolerance) EXPECT_TRUE(::spline_test::PointNear((a), (b), (tolerance)))
