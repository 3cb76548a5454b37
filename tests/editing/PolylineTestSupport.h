// Helpers of the element-operation tests: a fixture that starts at the start-up tolerances and
// proves no kernel curve leaked, and builders of the small elements the tables use.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/polylines/PathVertexList.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"

class EditingTest : public testing::Test {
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

// A vertex with the bulge of the segment that starts there.
struct TestVertex {
  double x, y, bulge = 0.0;
};

inline std::unique_ptr<CCadElement> MakePath(std::int16_t type, const std::vector<TestVertex>& vertices) {
  editing::PathVertexList list;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (i == 0) {
      list.AddPoint({vertices[0].x, vertices[0].y}, false);
    } else {
      list.AddBulge({vertices[i].x, vertices[i].y}, vertices[i - 1].bulge);
    }
  }
  auto e = std::make_unique<CCadElement>(1);
  e->SetGeometry(type, list.ToCurve(), ElementPayload{});
  return e;
}

inline std::unique_ptr<CCadElement> MakePolyline(const std::vector<TestVertex>& vertices) {
  return MakePath(kTypePolyline, vertices);
}

inline std::unique_ptr<CCadElement> MakeLine(VessaPoint a, VessaPoint b, std::int16_t type = kTypeLine) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetGeometry(type, VessaCurvePtr(VessaCurveNewLine(a, b)), ElementPayload{});
  return e;
}

inline std::unique_ptr<CCadElement> MakeCircle(VessaPoint centre, double radius) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetCircleCurve(centre, radius);
  return e;
}

// The main outline of a path as vertices with bulges.
inline std::vector<editing::PathVertexList::Vertex> VerticesOf(const VessaCurve* path) {
  editing::PathVertexList list;
  list.ReadFrom(path);
  std::vector<editing::PathVertexList::Vertex> out;
  for (int i = 0; i < list.GetCount(); ++i) out.push_back(list[i]);
  return out;
}

inline CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}
