// Shared by the kernel tests: a fixture that runs each test under the start-up tolerances (put back
// afterwards) and proves that every curve, line and arc record made during the test is freed, and
// the point helpers of the curve tests.
#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

namespace kernel_test {

class KernelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    VessaSetStartupTolerances();
    curves_ = g_vessaCurvePool.live.load();
    lines_ = g_vessaLinePool.live.load();
    arcs_ = g_vessaArcPool.live.load();
  }
  // A fixture that owns records of its own frees them first, then calls this.
  void TearDown() override {
    EXPECT_EQ(g_vessaCurvePool.live.load(), curves_) << "curve records leaked";
    EXPECT_EQ(g_vessaLinePool.live.load(), lines_) << "line records leaked";
    EXPECT_EQ(g_vessaArcPool.live.load(), arcs_) << "arc records leaked";
  }
  VessaToleranceScope scope_;
  long curves_ = 0, lines_ = 0, arcs_ = 0;
};

// The curve's point at t, located from the curve's start segment; a failed evaluation fails the test.
inline VessaPoint At(const VessaCurve* c, double t) {
  VessaParam p{t, c->start.segment};
  VessaPoint out{NAN, NAN};
  EXPECT_TRUE(VessaCurvePointAt(c, p, out)) << "t = " << t;
  return out;
}

inline void ExpectPoint(const VessaPoint& p, double x, double y, double eps = 1e-9) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

}  // namespace kernel_test
