// Tests of the span loops over whole splines: lengths (straight, conic circles with and without an
// offset, ranges inside one span, an empty span) and projection (nearest piece, ties, misses).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../spline_test_support.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/SplineMeasure.h"
#include "kernel/splines/ToSpline.h"

namespace spline_measure_test {

constexpr double kPi = 3.14159265358979323846;

class SplineMeasureTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

VessaSplinePtr StraightCubic(int n, double step) {
  std::vector<VessaPoint> p;
  for (int i = 0; i < n; ++i) p.push_back({step * i, step * i});
  VessaSplinePtr s(VessaSplineNew(n, 4));
  VessaSplineSetPoints(s.get(), p.data());
  VessaSplineSetClampedKnots(s.get());
  return s;
}

// Full circle of radius r about c as the 9-point conic spline, parameters 0 ... 2.
VessaSplinePtr Circle(const VessaPoint& c, double r) {
  VessaArc arc;
  VessaCircleSet(c, r, arc);
  return VessaSplinePtr(VessaArcToSpline(&arc, true));
}

double Length(const VessaSpline* s, double from, double to) {
  return VessaSplineLength(s->points, s->count, s->order, s->knots, s->offset, VessaParam{from, s->order - 1},
                           VessaParam{to, s->order - 1});
}

double End(const VessaSpline* s) { return s->knots[s->count]; }

TEST_F(SplineMeasureTest, LengthsAgainstClosedForms) {
  VessaSplinePtr straight = StraightCubic(7, 1.0);
  EXPECT_NEAR(Length(straight.get(), 0.0, End(straight.get())), 6.0 * std::sqrt(2.0), 0.001);

  VessaSplinePtr circle = Circle({3.0, -2.0}, 10.0);
  EXPECT_NEAR(Length(circle.get(), 0.0, 2.0), 2.0 * kPi * 10.0, 0.004);
  circle->offset = 1.0;  // right of a counter-clockwise circle: outside
  EXPECT_NEAR(Length(circle.get(), 0.0, 2.0), 2.0 * kPi * 11.0, 0.004);
  circle->offset = -2.0;
  EXPECT_NEAR(Length(circle.get(), 0.0, 2.0), 2.0 * kPi * 8.0, 0.004);
}

TEST_F(SplineMeasureTest, RangeInsideOneSpanCutsBothEnds) {
  VessaSplinePtr circle = Circle({0.0, 0.0}, 10.0);
  const double a = 0.1, b = 0.3;  // both inside the first span [0, 0.5]
  VessaParam pa{a, 2}, pb{b, 2};
  VessaPoint qa, qb;
  ASSERT_TRUE(VessaSplinePointTangent(circle.get(), pa, &qa, nullptr));
  ASSERT_TRUE(VessaSplinePointTangent(circle.get(), pb, &qb, nullptr));
  const double angle = std::atan2(qb.y, qb.x) - std::atan2(qa.y, qa.x);
  EXPECT_NEAR(Length(circle.get(), a, b), 10.0 * angle, 1e-4);
  // Across a span boundary and across the empty spans of the conic layout.
  VessaParam pc{1.3, 2};
  VessaPoint qc;
  ASSERT_TRUE(VessaSplinePointTangent(circle.get(), pc, &qc, nullptr));
  double sweep = std::atan2(qc.y, qc.x) - std::atan2(qa.y, qa.x);
  if (sweep < 0) sweep += 2 * kPi;
  EXPECT_NEAR(Length(circle.get(), a, 1.3), 10.0 * sweep, 1e-3);
  EXPECT_EQ(Length(circle.get(), b, b), 0.0);
}

TEST_F(SplineMeasureTest, EmptyKnotSpanMeasuresNothing) {
  // A half circle as 5 conic points has knots 0,0,0,.5,.5,1,1,1: the span [.5, .5] is empty.
  VessaArc arc{{5.0, 0.0}, 1.0, {-5.0, 0.0}, 0};
  VessaSplinePtr half(VessaArcToSpline(&arc, false));
  ASSERT_EQ(half->count, 5);
  EXPECT_NEAR(Length(half.get(), 0.0, 1.0), 5.0 * kPi, 0.002);
  EXPECT_NEAR(Length(half.get(), 0.5, 0.5), 0.0, 1e-12);
}

void Speed(const VessaPoint* d, int, double* out) { out[0] = std::hypot(d[1].x, d[1].y); }

TEST_F(SplineMeasureTest, IntegrationRefusesAZeroTolerance) {
  VessaSplinePtr s = StraightCubic(5, 1.0);
  double result = 7.0;
  EXPECT_FALSE(VessaSplineIntegrate(s->points, s->count, s->order, s->knots, 0.0, {0.0, 3}, {End(s.get()), 3}, 1, 1,
                                    0.0, Speed, &result));
  EXPECT_EQ(result, 0.0);
}

struct ProjectCase {
  const char* name;
  double offset;
  VessaPoint point;
  bool found;
  VessaPoint foot;
  double distance;
};

TEST_F(SplineMeasureTest, ProjectionOntoACircleTable) {
  const double s = 1.0 / std::sqrt(5.0);
  const std::vector<ProjectCase> cases = {
      {"outside", 0.0, {20.0, 10.0}, true, {20.0 * s, 10.0 * s}, 10.0 * std::sqrt(5.0) - 10.0},
      {"inside", 0.0, {-2.0, -1.0}, true, {-20.0 * s, -10.0 * s}, 10.0 - std::sqrt(5.0)},
      {"offset outside", 1.0, {20.0, 10.0}, true, {22.0 * s, 11.0 * s}, 10.0 * std::sqrt(5.0) - 11.0},
      {"offset inside", -1.0, {0.0, -30.0}, true, {0.0, -9.0}, 21.0},
  };
  VessaSplinePtr circle = Circle({0.0, 0.0}, 10.0);
  for (const ProjectCase& c : cases) {
    VessaParam position{-1.0, -1};
    VessaPoint foot{0, 0};
    double distance = -1.0;
    EXPECT_EQ(VessaSplineProject(circle->points, circle->count, 3, circle->knots, c.offset, {0.0, 2}, {2.0, 10},
                                 c.point, position, &foot, &distance),
              c.found)
        << c.name;
    EXPECT_POINT_NEAR(foot, c.foot, 1e-6) << c.name;
    EXPECT_NEAR(distance, c.distance, 1e-6) << c.name;
    // The position names a span that holds its parameter (at a knot: the earlier piece's end).
    ASSERT_GE(position.segment, 2) << c.name;
    EXPECT_GE(position.t, circle->knots[position.segment] - 1e-12) << c.name;
    EXPECT_LE(position.t, circle->knots[position.segment + 1] + 1e-12) << c.name;
  }
}

TEST_F(SplineMeasureTest, EquidistantPointStaysOnTheEarlierPiece) {
  // Every point of the circle is as near to its centre: the first piece wins, at its start.
  VessaSplinePtr circle = Circle({0.0, 0.0}, 10.0);
  VessaParam position{-1.0, -1};
  double distance = 0.0;
  ASSERT_TRUE(VessaSplineProject(circle->points, circle->count, 3, circle->knots, 0.0, {0.0, 2}, {2.0, 10}, {0, 0},
                                 position, nullptr, &distance));
  EXPECT_EQ(position.segment, 2);
  EXPECT_NEAR(position.t, 0.0, 1e-9);
  EXPECT_NEAR(distance, 10.0, 1e-9);
}

TEST_F(SplineMeasureTest, ProjectionOfAnOpenSpline) {
  VessaSplinePtr s = StraightCubic(6, 2.0);  // from (0, 0) to (10, 10)
  VessaParam position;
  VessaPoint foot;
  double distance;
  const VessaParam start{0.0, 3}, end{End(s.get()), 5};
  ASSERT_TRUE(VessaSplineProject(s->points, 6, 4, s->knots, 0.0, start, end, {7.0, 3.0}, position, &foot, &distance));
  EXPECT_POINT_NEAR(foot, (VessaPoint{5.0, 5.0}), 1e-7);
  EXPECT_NEAR(distance, std::sqrt(8.0), 1e-7);
  // Beyond the end and off the line: the nearest point is the end, no foot of a perpendicular.
  EXPECT_FALSE(VessaSplineProject(s->points, 6, 4, s->knots, 0.0, start, end, {13.0, 11.0}, position, &foot, nullptr));
  // Restricted range: the foot must lie inside it.
  const VessaParam middle{1.0, 3};
  EXPECT_FALSE(VessaSplineProject(s->points, 6, 4, s->knots, 0.0, start, middle, {7.0, 3.0}, position, &foot, nullptr));
}

}  // namespace spline_measure_test
