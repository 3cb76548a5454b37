// Shared by the spline, Bezier and interpolation tests: a point comparison that reports both points
// and accepts a streamed message (owning pointers for spline and curve records: kernel/Handles.h).
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/Handles.h"
#include "kernel/Records.h"
#include "kernel/curves/Curve.h"

namespace spline_test {

inline ::testing::AssertionResult PointNear(const VessaPoint& a, const VessaPoint& b, double tolerance) {
  if (std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") differs from (" << b.x << ", " << b.y
                                       << ") by more than " << tolerance;
}

}  // namespace spline_test

#define EXPECT_POINT_NEAR(a, b, tolerance) EXPECT_TRUE(::spline_test::PointNear((a), (b), (tolerance)))
