// Flattening control polygons into polylines: the polyline follows the Bezier curve within the
// drawing tolerance (also where the curve overshoots its chord), halving stops at its depth cap,
// weights are used and refused when they are no finite positive numbers, and the degrees and
// point counts that make no segment fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "../ConstructionTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"

namespace {

class BezierFlattening : public ConstructionTest {};

CPointList Points(std::initializer_list<VessaPoint> points) {
  CPointList list;
  for (const VessaPoint& p : points) list.AddXY(p.x, p.y, 1);
  return list;
}

// The plain Bezier curve of the control points at t.
VessaPoint Bezier(std::vector<VessaPoint> p, double t) {
  for (std::size_t level = p.size() - 1; level > 0; --level) {
    for (std::size_t i = 0; i < level; ++i)
      p[i] = {p[i].x + t * (p[i + 1].x - p[i].x), p[i].y + t * (p[i + 1].y - p[i].y)};
  }
  return p[0];
}

double DistanceToPolyline(const VessaPoint& q, const std::vector<VessaPoint>& v) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const double dx = v[i + 1].x - v[i].x, dy = v[i + 1].y - v[i].y;
    const double l2 = dx * dx + dy * dy;
    double t = l2 > 0 ? ((q.x - v[i].x) * dx + (q.y - v[i].y) * dy) / l2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    best = std::min(best, std::hypot(q.x - v[i].x - t * dx, q.y - v[i].y - t * dy));
  }
  return best;
}

TEST_F(BezierFlattening, CubicSegmentsFollowTheCurveWithinTheTolerance) {
  const std::vector<std::vector<VessaPoint>> polygons = {
      {{0, 0}, {30, 40}, {70, -40}, {100, 0}},
      // Every control point beyond the chord's start: the chord alone would call this flat.
      {{0, 0}, {-100, 50}, {-100, 50}, {10, 0}},
      // A closed loop: the chord is a point.
      {{0, 0}, {100, 100}, {-100, 100}, {0, 0}},
  };
  const double tolerance = GetModelTolerance();
  for (const auto& control : polygons) {
    CCadElement e(1);
    CPointList points;
    for (const VessaPoint& p : control) points.AddXY(p.x, p.y, 1);
    ASSERT_EQ(SetPolylineFromControlPolygon(e, points, nullptr, 0, 3, 0), 1);
    EXPECT_EQ(e.GetType(), kTypePolyline);
    const std::vector<VessaPoint> v = MainVertices(e.GetCurve());
    ASSERT_GE(v.size(), 3u);
    EXPECT_TRUE(Near(v.front(), control.front().x, control.front().y, 0));
    EXPECT_TRUE(Near(v.back(), control.back().x, control.back().y, 0));
    double worst = 0;
    for (int k = 0; k <= 200; ++k) worst = std::max(worst, DistanceToPolyline(Bezier(control, k / 200.0), v));
    EXPECT_LE(worst, 2 * tolerance) << "control point 1 at (" << control[1].x << ", " << control[1].y << ")";
  }
}

TEST_F(BezierFlattening, HalvingStopsAtEightLevels) {
  // A tolerance nothing can meet: every split is halved until the cap, 256 pieces, 257 vertices.
  SetModelTolerance(1e-12);
  CCadElement e(1);
  CPointList points = Points({{0, 0}, {300, 4000}, {700, -4000}, {1000, 0}});
  ASSERT_EQ(SetPolylineFromControlPolygon(e, points, nullptr, 0, 3, 0), 1);
  EXPECT_EQ(MainVertices(e.GetCurve()).size(), 257u);
}

TEST_F(BezierFlattening, WeightsPullTheMiddlePointOntoTheCircle) {
  // A rational quadratic quarter circle of radius 10: its middle point lies on the circle only
  // when the weight is used.
  const double weights[] = {1.0, std::sqrt(0.5), 1.0};
  CCadElement e(1);
  CPointList points = Points({{10, 0}, {10, 10}, {0, 10}});
  ASSERT_EQ(SetPolylineFromControlPolygon(e, points, weights, 3, 2, kSplineFlagRational), 1);
  const std::vector<VessaPoint> v = MainVertices(e.GetCurve());
  const double m = 10 / std::sqrt(2.0);
  EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const VessaPoint& p) { return Near(p, m, m, 1e-9); }));
}

TEST_F(BezierFlattening, WeightsThatAreNoFinitePositiveNumbersAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (double bad : {nan, inf, 0.0, -1.0}) {
    const double weights[] = {1.0, bad, 1.0};
    CCadElement e(1);
    CPointList points = Points({{10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(SetPolylineFromControlPolygon(e, points, weights, 3, 2, kSplineFlagRational), 0) << bad;
    EXPECT_EQ(e.GetType(), kTypeNone) << bad;
    EXPECT_EQ(e.GetCurve(), nullptr) << bad;
  }
}

TEST_F(BezierFlattening, DegreesAndCountsThatMakeNoSegmentFail) {
  struct Case {
    int degree;
    int count;
    int result;
  } cases[] = {{3, 4, 1}, {3, 3, 0}, {9, 10, 0}, {0, 2, 0}, {8, 9, 1}};
  for (const Case& c : cases) {
    CPointList points;
    for (int i = 0; i < c.count; ++i) points.AddXY(10.0 * i, (i % 2) * 10.0, 1);
    CCadElement e(1);
    EXPECT_EQ(SetPolylineFromControlPolygon(e, points, nullptr, 0, c.degree, 0), c.result)
        << "degree " << c.degree << ", " << c.count << " points";
    EXPECT_EQ(e.GetType(), c.result ? kTypePolyline : kTypeNone);
  }
}

TEST_F(BezierFlattening, NonRationalPolygonsGetTheirSegmentMidpoints) {
  // Degree 2 over five points: midpoints after points 1 and 3 make three segments sharing ends.
  CPointList quadratic = Points({{0, 0}, {10, 10}, {20, 0}, {30, 10}, {40, 0}});
  CCadElement e(1);
  ASSERT_EQ(SetPolylineFromControlPolygon(e, quadratic, nullptr, 0, 2, 0), 1);
  EXPECT_EQ(quadratic.GetSize(), 7);
  EXPECT_TRUE(Near({quadratic[2]->x, quadratic[2]->y}, 15, 5, 0));
  EXPECT_TRUE(Near(MainVertices(e.GetCurve()).back(), 40, 0, 0));
  // Degree 1: the last insertion would need a point past the end of the list.
  CPointList lines = Points({{0, 0}, {10, 0}, {10, 10}});
  ASSERT_EQ(SetPolylineFromControlPolygon(e, lines, nullptr, 0, 1, 0), 1);
  const std::vector<VessaPoint> v = MainVertices(e.GetCurve());
  EXPECT_TRUE(Near(v.front(), 0, 0, 0));
  EXPECT_TRUE(Near(v.back(), 10, 10, 0));
}

}  // namespace
