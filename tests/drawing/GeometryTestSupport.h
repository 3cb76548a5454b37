// Small helpers of the element geometry tests: a fixture that proves the kernel pools are back
// where they started, and the vertices of a path read as points.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

// Every test starts at the start-up tolerances with the default model tolerance, and must leave
// no kernel record alive.
class ElementGeometryTest : public testing::Test {
 protected:
  void SetUp() override {
    VessaSetStartupTolerances();
    SetModelTolerance(0.02);
    curves_ = g_vessaCurvePool.live.load();
    lines_ = g_vessaLinePool.live.load();
    arcs_ = g_vessaArcPool.live.load();
  }
  void TearDown() override {
    EXPECT_EQ(g_vessaCurvePool.live.load(), curves_) << "curve records leaked or freed twice";
    EXPECT_EQ(g_vessaLinePool.live.load(), lines_);
    EXPECT_EQ(g_vessaArcPool.live.load(), arcs_);
  }

 private:
  VessaToleranceScope kernelTolerances_;
  ModelToleranceScope modelTolerances_;
  long curves_ = 0, lines_ = 0, arcs_ = 0;
};

// The vertices of a path's main outline (start point, then the end of every segment).
inline std::vector<VessaPoint> PathVertices(const VessaCurve* path) {
  std::vector<VessaPoint> out;
  if (!path || path->kind != kVessaPath) return out;
  const VessaVertexArray& a = VessaCurvePath(path)->main;
  for (int i = 0; i < a.count; ++i) out.push_back({a.vertices[3 * i], a.vertices[3 * i + 1]});
  return out;
}

// The bulge of segment i of a path's main outline.
inline double PathBulge(const VessaCurve* path, int i) { return VessaCurvePath(path)->main.vertices[3 * i + 2]; }

// Both coordinates within tol of (ex, ey); the message shows the point.
inline testing::AssertionResult PointNear(const VessaPoint& p, double ex, double ey, double tol) {
  if (std::fabs(p.x - ex) <= tol && std::fabs(p.y - ey) <= tol) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not within " << tol << " of (" << ex << ", "
                                     << ey << ")";
}
#define EXPECT_POINT_NEAR(p, ex, ey, tol) EXPECT_TRUE(PointNear((p), (ex), (ey), (tol)))
