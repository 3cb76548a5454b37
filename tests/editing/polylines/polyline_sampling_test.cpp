// Sampling N points along elements and dividing them with Point elements.
#include <gtest/gtest.h>

#include <numbers>

#include "../AngleTestSupport.h"
#include "../PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "editing/polylines/PolylineSampling.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/HitTest.h"

namespace polyline_sampling_test {

// SamplePoints is checked by measuring its points back along the curve: a hit test finds each
// point's parameter and the arc length up to it must match an even step. Divide is checked through
// the Point elements it adds to a container. Closed and open paths differ in how many points a
// division needs, and unbounded lines give none.
class PolylineSampling : public EditingTest {};

TEST_F(PolylineSampling, SamplesByType) {
  struct Case {
    const char* name;
    std::unique_ptr<CCadElement> element;
    int n, returned;
    double firstX, firstY, lastX, lastY;
  };
  CCadElement* none = nullptr;
  (void)none;
  Case cases[] = {
      {"line, two points are its ends", MakeLine({0, 0}, {10, 0}), 2, 2, 0, 0, 10, 0},
      {"circle from one step past angle 0", MakeCircle({0, 0}, 5), 4, 4, 0, 5, 5, 0},
      {"construction line", MakeLine({0, 0}, {10, 0}, kTypeConstructionLine), 3, 0, 0, 0, 0, 0},
      {"short line along its chord", MakeLine({0, 0}, {0.5, 0}), 3, 3, 0, 0, 0.5, 0},
  };
  for (Case& c : cases) {
    CPointList points;
    EXPECT_EQ(SamplePoints(*c.element, points, c.n), c.returned) << c.name;
    if (c.returned == 0) continue;
    ASSERT_EQ(points.GetSize(), c.n) << c.name;
    EXPECT_NEAR(points[0]->x, c.firstX, 1e-9) << c.name;
    EXPECT_NEAR(points[0]->y, c.firstY, 1e-9) << c.name;
    EXPECT_NEAR(points[c.n - 1]->x, c.lastX, 1e-9) << c.name;
    EXPECT_NEAR(points[c.n - 1]->y, c.lastY, 1e-9) << c.name;
  }
  CPointList points;
  // A single point is refused: even spacing puts n - 1 steps between the two ends, which has no
  // meaning for n = 1.
  EXPECT_EQ(SamplePoints(*MakeLine({0, 0}, {10, 0}), points, 1), 0);
}

TEST_F(PolylineSampling, EverySampleLiesOnThePolylineAtEvenSteps) {
  auto e = MakePolyline({{0, 0}, {10, 0, 0.4}, {20, 5}, {20, 15}, {3, 15}});
  const VessaCurve* c = e->GetCurve(0);
  const double length = VessaCurveLength(c);
  for (int n : {2, 3, 7, 50}) {
    CPointList points;
    ASSERT_EQ(SamplePoints(*e, points, n), n);
    ASSERT_EQ(points.GetSize(), n);
    double previous = 0;
    for (int k = 0; k < n; ++k) {
      VessaParam at{0, 0};
      double distance = 1;
      ASSERT_TRUE(VessaCurveHitTest(c, {points[k]->x, points[k]->y}, 1e-6, &at, &distance)) << n << " " << k;
      EXPECT_LT(distance, 1e-9);
      VessaParam start = c->start;
      const double along = VessaCurveLengthBetween(c, &start, &at);
      // With n = 3 the expected distances are 0, half the length and the full length. Length is
      // measured along the arc as well, so spacing by parameter or by chord would fail here.
      EXPECT_NEAR(along, length * k / (n - 1), 1e-6) << n << " " << k;
      EXPECT_GE(along, previous);
      previous = along;
    }
  }
}

TEST_F(PolylineSampling, DividingAddsPointElements) {
  CVessaCurves container;
  auto square = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  editing::DivideSettings settings;
  settings.align = true;
  // The perimeter of 40 in four parts gives a step of 10, so the points fall on the corners. The
  // closing vertex repeats the first corner and gets no second point.
  ASSERT_EQ(Divide(*square, container, 4, settings), 4);
  ASSERT_EQ(container.GetSize(), 4);
  VessaPoint p;
  container.GetAt(0)->GetEndPoint(0, p);
  EXPECT_EQ(container.GetAt(0)->GetType(), kTypePoint);
  const double expected[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i) {
    VessaPoint centre;
    double r = 0, s = 0, w = 0;
    ASSERT_TRUE(container.GetAt(i)->GetCircleDefinition(centre, r, s, w));
    EXPECT_NEAR(centre.x, expected[i][0], 1e-9) << i;
    EXPECT_NEAR(centre.y, expected[i][1], 1e-9) << i;
  }
  auto line = MakeLine({0, 0}, {9, 0});
  // Dividing an open line in three needs only the two inner points, since its ends are not marked.
  // They join the four already in the container, which makes six.
  EXPECT_EQ(Divide(*line, container, 3, settings), 2);
  EXPECT_EQ(container.GetSize(), 6);
  EXPECT_EQ(Divide(*MakeLine({0, 0}, {1, 0}, kTypeRay), container, 3, settings), 0);
}

}  // namespace polyline_sampling_test
