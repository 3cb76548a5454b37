// Helpers of the construction and measure tests: a fixture at the start-up tolerances that checks
// no kernel curve record is left alive, the vertices of a path, and a point comparison.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/values/ModelTolerances.h"
#include "kernel/Records.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"

class ConstructionTest : public testing::Test {
 protected:
  void SetUp() override {
    VessaSetStartupTolerances();
    SetModelTolerance(0.02);
    curves_ = g_vessaCurvePool.live.load();
  }
  void TearDown() override { EXPECT_EQ(g_vessaCurvePool.live.load(), curves_) << "curve records leaked"; }

 private:
  VessaToleranceScope kernelTolerances_;
  ModelToleranceScope modelTolerances_;
  long curves_ = 0;
};

// The vertices of a path's main outline; empty for anything else.
inline std::vector<VessaPoint> MainVertices(const VessaCurve* path) {
  std::vector<VessaPoint> out;
  if (!path || path->kind != kVessaPath || !path->geometry) return out;
  const VessaVertexArray& a = VessaCurvePath(path)->main;
  for (int i = 0; i < a.count; ++i) out.push_back({a.vertices[3 * i], a.vertices[3 * i + 1]});
  return out;
}

inline double MainBulge(const VessaCurve* path, int i) { return VessaCurvePath(path)->main.vertices[3 * i + 2]; }

inline testing::AssertionResult Near(const VessaPoint& p, double x, double y, double tol) {
  if (std::fabs(p.x - x) <= tol && std::fabs(p.y - y) <= tol) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not within " << tol << " of (" << x << ", "
                                     << y << ")";
}
