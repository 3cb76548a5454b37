// Points of one element: feet and tangent angles, points at distances, centres, perpendicular
// feet, tangent points, anchors and the small line builders.
#include <gtest/gtest.h>

#include <numbers>

#include "../AngleTestSupport.h"
#include "../PolylineTestSupport.h"
#include "editing/queries/ElementQueries.h"
#include "editing/queries/LineBuilders.h"
#include "kernel/evaluation/Evaluate.h"

namespace element_queries_test {

// Checks point queries on single elements, and the builders that fill an element with a line or
// sector, against coordinates worked out by hand. The queries write their results through
// reference arguments, and those that can fail also return a bool, so a test asserts success
// before it reads the outputs. Each test makes its own elements, so no test depends on another.
// Refused input, such as a foot past the end of a line or a missing segment, is checked beside the
// cases that succeed.
class ElementQueries : public EditingTest {};

// The foot of (0, 10) on the line y = x is (5, 5). For (20, 30) it would be (25, 25), past the end
// at (10, 10), so the query fails instead of clamping to the end.
TEST_F(ElementQueries, FootAndTangentAngle) {
  auto line = MakeLine({0, 0}, {10, 10});
  double x = 0, y = 0, angle = 0;
  ASSERT_TRUE(NearestPointAndAngle(*line, 0, 10, x, y, angle));
  EXPECT_NEAR(x, 5, 1e-9);
  EXPECT_NEAR(y, 5, 1e-9);
  EXPECT_NEAR(angle, kPi / 4, 1e-9);
  EXPECT_FALSE(NearestPointAndAngle(*line, 20, 30, x, y, angle));  // foot beyond the end
}

TEST_F(ElementQueries, PointAtDistanceAlongAPath) {
  // 10 along x, then a half circle of radius 5 turning left back over the line.
  auto path = MakePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}});
  // The half circle of radius 5 adds 5 * pi, about 15.708, to the straight 10, so the path is
  // about 25.708 long. Half the arc is 2.5 * pi, which puts the distance 17.854 at (15, 5),
  // heading straight up.
  const double length = 10 + 5 * kPi;
  struct Case {
    const char* name;
    double s, x, y, angle;
  };
  const Case cases[] = {{"start", 0, 0, 0, 0},
                        {"on the line", 4, 4, 0, 0},
                        {"top of the half circle", 10 + 2.5 * kPi, 15, 5, kPi / 2},
                        {"end", length, 10, 10, kPi}};
  for (const Case& c : cases) {
    double x = 0, y = 0, angle = 0;
    ASSERT_TRUE(PointAtDistance(*path, c.s, x, y, angle)) << c.name;
    EXPECT_NEAR(x, c.x, 1e-7) << c.name;
    EXPECT_NEAR(y, c.y, 1e-7) << c.name;
    // The remainder folds the difference into half a turn either way, so an angle reported as -pi
    // still matches the expected pi at the end.
    EXPECT_NEAR(std::remainder(angle - c.angle, 2 * kPi), 0, 1e-6) << c.name;
  }
  double x = 0, y = 0, angle = 0;
  EXPECT_FALSE(PointAtDistance(*path, length + 1, x, y, angle));
  auto line = MakeLine({0, 0}, {10, 0});
  EXPECT_FALSE(PointAtDistance(*line, 5, x, y, angle));  // paths only
}

// The second argument picks a segment of a path: 1 is the half circle from (10, 0) to (10, 10),
// centred midway at (10, 5). A straight segment, an index past the last segment and a plain line
// have no centre.
TEST_F(ElementQueries, CentreByType) {
  auto polyline = MakePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}});
  auto circle = MakeCircle({3, 4}, 2);
  CCadElement point(1);
  PointArgs args;
  args.position = {-1, 7};
  point.SetPoint(args);
  CCadElement ellipse(1);
  ellipse.SetEllipse({5, 6}, 4, 2, 0.3);
  VessaPoint c;
  ASSERT_TRUE(GetCentre(*polyline, 1, c));
  EXPECT_NEAR(c.x, 10, 1e-9);
  EXPECT_NEAR(c.y, 5, 1e-9);
  EXPECT_FALSE(GetCentre(*polyline, 0, c));  // straight
  EXPECT_FALSE(GetCentre(*polyline, 5, c));  // missing
  ASSERT_TRUE(GetCentre(*circle, 0, c));
  EXPECT_NEAR(c.x, 3, 1e-9);
  ASSERT_TRUE(GetCentre(point, 0, c));
  EXPECT_NEAR(c.y, 7, 1e-9);
  ASSERT_TRUE(GetCentre(ellipse, 0, c));
  EXPECT_NEAR(c.x, 5, 1e-9);
  EXPECT_FALSE(GetCentre(*MakeLine({0, 0}, {1, 0}), 0, c));
}

// On a circle the perpendicular through the point crosses twice, and the reference decides which
// crossing is returned. From (9, 1) the crossing (5, 0) is about 4.1 away and (-5, 0) about 14, so
// the first wins.
TEST_F(ElementQueries, PerpendicularFeet) {
  struct Case {
    const char* name;
    std::unique_ptr<CCadElement> element;
    VessaPoint p, reference;
    bool found;
    double x, y;
  };
  Case cases[] = {
      {"line", MakeLine({0, 0}, {10, 0}), {3, 5}, {0, 0}, true, 3, 0},
      {"line, foot outside", MakeLine({0, 0}, {10, 0}), {13, 5}, {0, 0}, false, 0, 0},
      {"circle, nearer crossing", MakeCircle({0, 0}, 5), {10, 0}, {9, 1}, true, 5, 0},
      {"circle, farther crossing", MakeCircle({0, 0}, 5), {10, 0}, {-9, 1}, true, -5, 0},
      {"polyline arc", MakePolyline({{0, 0}, {10, 0, 1.0}, {10, 10}}), {20, 5}, {20, 5}, true, 15, 5},
      {"foot 50 m from the reference", MakeLine({0, 0}, {100000, 0}), {60000, 5}, {10000, 0}, true, 60000, 0},
  };
  for (Case& c : cases) {
    double x = 0, y = 0;
    ASSERT_EQ(PerpendicularFoot(*c.element, c.p, c.reference, x, y), c.found) << c.name;
    // Where no foot is expected, the zeros in the table are only fillers and are not compared.
    if (!c.found) continue;
    EXPECT_NEAR(x, c.x, 1e-7) << c.name;
    EXPECT_NEAR(y, c.y, 1e-7) << c.name;
  }
}

TEST_F(ElementQueries, TangentPoints) {
  VessaPoint t1, t2;
  ASSERT_TRUE(TangentPointsToCircle({10, 0}, {0, 0}, 5, t1, t2));
  for (const VessaPoint& t : {t1, t2}) {
    EXPECT_NEAR(std::hypot(t.x, t.y), 5, 1e-9);
    // For the point (10, 0) the tangent points are (2.5, 4.33) and (2.5, -4.33), and -7.5 * 2.5 +
    // 18.75 = 0.
    EXPECT_NEAR((t.x - 10) * t.x + t.y * t.y, 0, 1e-9);  // radius perpendicular to the tangent
  }
  EXPECT_LT(t1.y, 0);  // counter-clockwise from the direction to the centre (pointing -x)
  EXPECT_FALSE(TangentPointsToCircle({5, 0}, {0, 0}, 5, t1, t2));  // on the circle
  EXPECT_FALSE(TangentPointsToCircle({1, 0}, {0, 0}, 5, t1, t2));
}

// The point (4, 0.005) counts as on the line and is kept, while (4, 3) is off it and gives way to
// the end chosen by the second argument. On a ray the off-line point is kept.
TEST_F(ElementQueries, AnchorOnOrOffTheElement) {
  auto line = MakeLine({0, 0}, {10, 0});
  double x = 0, y = 0;
  AnchorForPoint(*line, 1, 4, 0.005, x, y);
  EXPECT_EQ(x, 4);
  AnchorForPoint(*line, 1, 4, 3, x, y);
  EXPECT_EQ(x, 10);
  AnchorForPoint(*line, 0, 4, 3, x, y);
  EXPECT_EQ(x, 0);
  auto ray = MakeLine({0, 0}, {10, 0}, kTypeRay);
  AnchorForPoint(*ray, 1, 4, 3, x, y);
  EXPECT_EQ(y, 3);
}

TEST_F(ElementQueries, LineBuilders) {
  CCadElement e(1);
  VessaPoint s, t;
  // The length argument is a half length: 3 either side of (1, 1) puts the start at y = 4, ahead
  // in the given direction, and the end at y = -2.
  ASSERT_TRUE(SetLineCentred(e, {1, 1}, kPi / 2, 3));
  VessaCurveStartPoint(e.GetCurve(0), s);
  VessaCurveEndPoint(e.GetCurve(0), t);
  EXPECT_NEAR(s.y, 4, 1e-12);
  EXPECT_NEAR(t.y, -2, 1e-12);
  EXPECT_EQ(e.GetType(), kTypeLine);
  ASSERT_TRUE(SetLinePolar(e, {1, 1}, 0, 3));
  VessaCurveEndPoint(e.GetCurve(0), t);
  EXPECT_NEAR(t.x, 4, 1e-12);
  ASSERT_TRUE(SetLongLineThrough(e, {0, 0}, {3, 4}, 1));  // m = 7 + 10
  VessaCurveEndPoint(e.GetCurve(0), t);
  EXPECT_NEAR(t.x, 17 * 0.6, 1e-12);
  EXPECT_FALSE(SetLongLineThrough(e, {2, 2}, {2, 2}, 1));
  // The outline is two radii of 10 and a quarter arc of 5 * pi. A full turn is refused.
  ASSERT_TRUE(SetSector(e, {0, 0}, 10, 0, kPi / 2));
  EXPECT_EQ(e.GetType(), kTypePolyline);
  EXPECT_TRUE(e.IsClosed());
  EXPECT_NEAR(VessaCurveLength(e.GetCurve(0)), 20 + 5 * kPi, 1e-9);
  EXPECT_FALSE(SetSector(e, {0, 0}, 10, 0, 2 * kPi));
}

TEST_F(ElementQueries, ArcCentreFromThreePoints) {
  VessaPoint c;
  ASSERT_TRUE(ArcCentreFrom3Points({5, 0}, {0, 5}, {-5, 0}, c));
  EXPECT_NEAR(c.x, 0, 1e-12);
  EXPECT_NEAR(c.y, 0, 1e-12);
  // With equal first and last points, the middle one is taken as diametrically opposite, so the
  // centre is halfway between (5, 0) and (-5, 0).
  ASSERT_TRUE(ArcCentreFrom3Points({5, 0}, {-5, 0}, {5, 0}, c));  // a whole circle
  EXPECT_NEAR(c.x, 0, 1e-12);
  EXPECT_FALSE(ArcCentreFrom3Points({0, 0}, {1, 1}, {2, 2}, c));
  EXPECT_FALSE(ArcCentreFrom3Points({0, 0}, {0, 0}, {0, 0}, c));
}

}  // namespace element_queries_test
