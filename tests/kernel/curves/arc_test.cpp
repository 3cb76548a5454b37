// Arc geometry: derived values of known arcs, the rational parametrisation and its derivatives,
// the constructors (three points, tangent, centre, angles, circles, zero radius), projection,
// boxes, pieces, spline control points, transforms and offsets. Start-up tolerances throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../KernelTestSupport.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

using kernel_test::ExpectPoint;

constexpr double kPi = std::numbers::pi;
// A bulge is tan(sweep / 4), positive when counter-clockwise. It is 0 for a straight record,
// 0.4142 for a quarter, 1 for a half circle, and grows without limit towards a full turn.
const double kQuarter = std::tan(kPi / 8);  // bulge of a counter-clockwise quarter circle
// Both coordinates of the 45 degree point on the unit circle, about 0.7071.
const double kR2 = std::sqrt(0.5);

class ArcTest : public kernel_test::KernelFixture {};

// Evaluates a bare arc record, whose own parameter runs from 0 to 1. The null argument skips the
// tangent.
VessaPoint At(const VessaArcGeom& a, double t) {
  VessaPoint p;
  VessaArcPointTangent(a, t, &p, nullptr);
  return p;
}

TEST_F(ArcTest, DerivedValuesOfKnownArcs) {
  struct Case {
    const char* name;
    VessaArcGeom arc;
    VessaPoint centre;
    // Sweep and curvature carry the turning sense, while radius and length do not. The last row
    // fixes the convention for a straight record: radius -1, curvature 0, and the end point
    // reported as its centre.
    double radius, length, sweep, curvature;
  };
  const Case cases[] = {
      {"ccw quarter", {{1, 0}, kQuarter, {0, 1}}, {0, 0}, 1, kPi / 2, kPi / 2, 1},
      {"cw quarter", {{0, 1}, -kQuarter, {1, 0}}, {0, 0}, 1, kPi / 2, -kPi / 2, -1},
      {"ccw half of radius 2", {{2, 0}, 1, {-2, 0}}, {0, 0}, 2, 2 * kPi, kPi, 0.5},
      {"three quarters", {{1, 0}, std::tan(3 * kPi / 8), {0, -1}}, {0, 0}, 1, 1.5 * kPi, 1.5 * kPi, 1},
      {"offset centre", {{6, 3}, kQuarter, {5, 4}}, {5, 3}, 1, kPi / 2, kPi / 2, 1},
      {"straight", {{0, 0}, 0, {3, 4}}, {3, 4}, -1, 5, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaPoint c;
    VessaArcCentre(k.arc, c);
    ExpectPoint(c, k.centre.x, k.centre.y);
    EXPECT_NEAR(VessaArcRadius(k.arc), k.radius, 1e-9);
    EXPECT_NEAR(VessaArcLength(k.arc), k.length, 1e-9);
    // This undoes the definition of the bulge: tan(3 * pi / 8) = 2.4142 leads back to 4 *
    // atan(2.4142) = 1.5 * pi. The sweep function returns an unsigned angle, so it is compared
    // with the absolute value.
    EXPECT_NEAR(4 * std::atan(k.arc.bulge), k.sweep, 1e-9);
    EXPECT_NEAR(VessaArcCurvature(k.arc), k.curvature, 1e-9);
    EXPECT_NEAR(VessaArcSweep(k.arc, 0, 1), std::fabs(k.sweep), 1e-9);
  }
}

TEST_F(ArcTest, QuarterArcParametrisationIsNotAngular) {
  const VessaArcGeom q{{1, 0}, kQuarter, {0, 1}};
  ExpectPoint(At(q, 0), 1, 0);
  ExpectPoint(At(q, 0.5), kR2, kR2);  // angular midpoint
  // A quarter of the parameter is not a quarter of the angle: this point lies at about 21.6
  // degrees, not 22.5. Code that needs equal angles must not step t evenly.
  ExpectPoint(At(q, 0.25), 0.92979, 0.36809, 1e-5);
  ExpectPoint(At(q, 1), 0, 1);
  VessaPoint s, e;
  VessaArcStartDirection(q, s);
  VessaArcEndDirection(q, e);
  ExpectPoint(s, 0, std::sqrt(2.0));  // tangent directions of chord length
  ExpectPoint(e, -std::sqrt(2.0), 0);
}

TEST_F(ArcTest, EveryPointLiesOnTheCircleAndDerivativesMatchDifferences) {
  // The bulges cover both directions, less and more than a half circle, exactly one half and the
  // straight case. Beyond magnitude 1 the centre changes sides of the chord, which is where sign
  // mistakes show up.
  const VessaArcGeom arcs[] = {
      {{1, 0}, kQuarter, {0, 1}}, {{2, -1}, -0.3, {-4, 5}}, {{0, 0}, 1, {0, 10}},
      {{3, 3}, 2.5, {4, 1}},      {{-1, 2}, -4.0, {1, 2}},  {{0, 0}, 0, {5, 5}},
  };
  const double h = 1e-4;
  for (const VessaArcGeom& a : arcs) {
    SCOPED_TRACE(::testing::Message() << "bulge " << a.bulge);
    VessaPoint c;
    VessaArcCentre(a, c);
    const double r = VessaArcRadius(a);
    for (double t : {0.0, 0.1, 0.37, 0.5, 0.8, 1.0}) {
      // Slot 0 receives the point and slots 1 to 3 its derivatives, so asking for order 3 needs
      // four entries.
      VessaPoint d[4];
      ASSERT_TRUE(VessaArcEvaluate(a, t, 3, d));
      // The straight record reports radius -1 and has no circle to lie on, so its distance check
      // is skipped.
      if (r > 0) {
        EXPECT_NEAR(std::hypot(d[0].x - c.x, d[0].y - c.y), r, 1e-9 * r);
      }
      VessaPoint lo[3], hi[3];
      // At t = 0 and t = 1 one of the two samples falls outside the arc, so evaluation has to
      // continue smoothly past the ends and must not clamp.
      VessaArcEvaluate(a, t - h, 2, lo);
      VessaArcEvaluate(a, t + h, 2, hi);
      const double scale = 1 + std::hypot(d[1].x, d[1].y);
      // Each derivative is compared with the central difference of the one below it. Tolerances
      // grow with the size of the derivative and loosen from 1e-5 to 1e-3 with its order, because
      // the difference error depends on still higher derivatives.
      EXPECT_NEAR(d[1].x, (hi[0].x - lo[0].x) / (2 * h), 1e-5 * scale);
      EXPECT_NEAR(d[1].y, (hi[0].y - lo[0].y) / (2 * h), 1e-5 * scale);
      EXPECT_NEAR(d[2].x, (hi[1].x - lo[1].x) / (2 * h), 1e-4 * (1 + std::hypot(d[2].x, d[2].y)));
      EXPECT_NEAR(d[3].y, (hi[2].y - lo[2].y) / (2 * h), 1e-3 * (1 + std::hypot(d[3].x, d[3].y)));
    }
  }
}

TEST_F(ArcTest, ThreePointsCollinearAndRoundTrip) {
  VessaArcGeom g;
  VessaArcFrom3Points({1, 0}, {kR2, kR2}, {0, 1}, g);
  EXPECT_NEAR(g.bulge, kQuarter, 1e-12);
  VessaArcFrom3Points({0, 0}, {1, 1}, {3, 3}, g);
  EXPECT_EQ(g.bulge, 0.0);
  VessaArcFrom3Points({2, 2}, {5, 1}, {2, 2}, g);  // no chord: straight, never NaN
  EXPECT_EQ(g.bulge, 0.0);
  // The middle point is taken at t = 0.3, not at the symmetric 0.5, so the rebuilt bulge cannot
  // depend on being handed the midpoint. A bulge of -6 is a clockwise sweep of about 322 degrees,
  // and the tolerance grows with the bulge.
  for (double b : {0.2, -0.7, 1.0, 3.0, -6.0}) {
    const VessaArcGeom a{{1, -2}, b, {4, 2}};
    VessaArcFrom3Points(a.start, At(a, 0.3), a.end, g);
    EXPECT_NEAR(g.bulge, b, 1e-9 * (1 + std::fabs(b)));
  }
}

TEST_F(ArcTest, StartTangentBuildsAndRefuses) {
  VessaArcGeom g;
  // The tangent has length 3 to show that its direction alone matters. The argument order is
  // start, tangent, end.
  ASSERT_TRUE(VessaArcFromStartTangent({1, 0}, {0, 3}, {0, 1}, g));
  EXPECT_NEAR(g.bulge, kQuarter, 1e-12);
  struct Refused {
    const char* name;
    VessaPoint p0, t, p1;
  };
  // Coincidence is judged with a tolerance: ends 0.005 apart and a tangent about 0.0022 long both
  // count as zero. In the third row the tangent points directly away from the end, and no finite
  // circle leaves that way and still arrives.
  const Refused refused[] = {
      {"coincident ends", {1, 1}, {1, 0}, {1.005, 1}},
      {"zero tangent", {0, 0}, {0.001, -0.002}, {5, 0}},
      {"tangent back along the chord", {0, 0}, {-1, 0}, {5, 0}},
  };
  for (const Refused& k : refused) {
    // The stale 9 shows that a refusal also resets the bulge to 0, so a caller that ignores the
    // result is left with a straight record.
    g.bulge = 9;
    EXPECT_FALSE(VessaArcFromStartTangent(k.p0, k.t, k.p1, g)) << k.name;
    EXPECT_EQ(g.bulge, 0.0) << k.name;
    EXPECT_EQ(VessaArcNewStartTangentEnd(k.p0, k.t, k.p1), nullptr) << k.name;
  }
  // This form takes start, end and the direction of travel at the end. Moving left on arrival at
  // (0, 1) makes it the counter-clockwise unit quarter.
  VessaArc* a = VessaArcNewEndTangentStart({1, 0}, {0, 1}, {-1, 0});
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->bulge, kQuarter, 1e-12);
  ExpectPoint(a->start, 1, 0);
  VessaArcFree(a);
}

TEST_F(ArcTest, FromCentreTakesTheRequestedWayRound) {
  struct Case {
    const char* name;
    VessaPoint p0, p1;
    int orientation;
    double bulge;
  };
  // The same two ends give different arcs depending on the orientation: from (1, 0) to (0, 1) it
  // is 90 degrees counter-clockwise or 270 clockwise, bulge 0.4142 or -2.4142. For opposite ends
  // the chord alone cannot tell the sides apart, so the orientation decides the sign.
  const Case cases[] = {
      {"short way ccw", {1, 0}, {0, 1}, 1, kQuarter},
      {"long way cw", {1, 0}, {0, 1}, -1, -std::tan(3 * kPi / 8)},
      {"long way ccw", {0, 1}, {1, 0}, 1, std::tan(3 * kPi / 8)},
      {"opposite ccw", {1, 0}, {-1, 0}, 1, 1},
      {"opposite cw", {1, 0}, {-1, 0}, -1, -1},
  };
  for (const Case& k : cases) {
    VessaArcGeom g;
    ASSERT_TRUE(VessaArcFromCentre(k.p0, k.p1, {0, 0}, k.orientation, g)) << k.name;
    EXPECT_NEAR(g.bulge, k.bulge, 1e-9) << k.name;
  }
  // Ends not on one circle: leaves p0 square to its radius and ends exactly at p1.
  VessaArcGeom g;
  // The start is 1 from the centre and the end 3, so no circle about that centre holds both. The
  // end point and the start direction are kept and the centre gives way: the arc leaves (1, 0)
  // straight up.
  ASSERT_TRUE(VessaArcFromCentre({1, 0}, {0, 3}, {0, 0}, 1, g));
  ExpectPoint(g.end, 0, 3);
  VessaPoint s;
  VessaArcStartDirection(g, s);
  EXPECT_NEAR(s.x, 0.0, 1e-12);
  EXPECT_GT(s.y, 0.0);
  VessaArc* a = VessaArcNewCentreStartEnd({0, 0}, {1, 0}, {0, 1}, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->degenerate, 0);
  VessaArcFree(a);
}

TEST_F(ArcTest, ArcsByAnglesAndCircles) {
  struct Case {
    const char* name;
    double r, sweep;
    int orientation;
    double endParameter, bulge;
    bool degenerate;
    double radius;
  };
  // The expected proxy radius is computed from the current factor, so this row follows the
  // tolerance settings in force.
  const double factor = GetToleranceFactor();
  // The last row asks for radius 0 and gets a flagged record with a real radius that keeps the
  // directions. Its chord is 2 * radius * sin(pi / 4), which comes to factor * 0.1. The 1e-7 row
  // is snapped to a full turn, while 6.28 falls short by about 0.0032 and stays an arc.
  const Case cases[] = {
      {"quarter ccw", 2, kPi / 2, 1, 1, kQuarter, false, 2},
      {"quarter cw", 2, kPi / 2, -1, 1, -kQuarter, false, 2},
      {"full circle", 2, 2 * kPi, 1, 2, 1, false, 2},
      {"just under 2 pi counts as full", 2, 2 * kPi - 1e-7, 1, 2, 1, false, 2},
      {"6.28 is not full", 2, 6.28, 1, 1, std::tan(6.28 / 4), false, 2},
      {"zero radius uses the proxy", 0, kPi / 2, 1, 1, kQuarter, true, factor * 0.05 / std::sin(kPi / 4)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    double endParameter = 0;
    VessaArc* a = VessaArcNewByAngles({1, 1}, k.r, 0, k.sweep, k.orientation, &endParameter);
    ASSERT_NE(a, nullptr);
    // An end parameter of 2 marks a full circle. The record then holds just its first half, with
    // bulge 1, and the second half is derived as the complement, so neither value describes the
    // curve alone.
    EXPECT_EQ(endParameter, k.endParameter);
    EXPECT_NEAR(a->bulge, k.bulge, 1e-9);
    EXPECT_EQ(a->degenerate != 0, k.degenerate);
    // The tolerance is relative because the proxy radius is far larger than the others in the
    // table.
    EXPECT_NEAR(VessaArcRadius(VessaArcGeomOf(*a)), k.radius, 1e-6 * k.radius);
    VessaArcFree(a);
  }
  VessaArc* c = VessaCircleNew({0, 0}, 2);
  ASSERT_NE(c, nullptr);
  const VessaArcGeom g = VessaArcGeomOf(*c);
  VessaArcGeom rest;
  // Parameters 1 to 2 of a circle are read from this second record, with 1 subtracted. It has to
  // begin at (-2, 0), where the first half ends, and return to (2, 0).
  ASSERT_TRUE(VessaArcComplement(g, rest));
  ExpectPoint(At(g, 0), 2, 0);
  ExpectPoint(At(g, 0.5), 0, 2);
  ExpectPoint(At(g, 1), -2, 0);
  ExpectPoint(At(rest, 0.5), 0, -2);  // curve parameter 1.5
  ExpectPoint(At(rest, 1), 2, 0);
  VessaArcFree(c);
  VessaArc* zero = VessaCircleNew({3, 4}, 0);
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->degenerate, 1);
  // The record has a proxy radius of 1000 although the circle asked for has none, so code reading
  // the geometry must look at the degenerate flag first.
  EXPECT_NEAR(VessaArcRadius(VessaArcGeomOf(*zero)), 1000, 1e-9);
  VessaArcFree(zero);
  // The point is 0.004 from the centre, which counts as radius 0.
  VessaArc* through = VessaCircleNewThroughPoint({3, 4}, {3.004, 4});
  ASSERT_NE(through, nullptr);
  EXPECT_EQ(through->degenerate, 1);
  // Reusing a flagged record must clear the flag, or the new circle of radius 5 would still be
  // treated as a point. The stored end is opposite the given point: (0, -5).
  VessaCircleSetThroughPoint({0, 0}, {0, 5}, *through);
  EXPECT_EQ(through->degenerate, 0);
  ExpectPoint(through->end, 0, -5);
  VessaArcFree(through);
}

TEST_F(ArcTest, ProjectionOntoArcAndComplement) {
  const VessaArcGeom q{{1, 0}, kQuarter, {0, 1}};
  VessaArcGeom rest;
  ASSERT_TRUE(VessaArcComplement(q, rest));
  struct Case {
    const char* name;
    const VessaArcGeom* arc;
    VessaPoint point;
    bool ok;
    // A direction from the centre, not yet a point on the circle. It is scaled to length 1 below,
    // so the row with {1, 0.02} stands for the point where that ray meets the unit circle.
    VessaPoint foot;
  };
  // Projection goes along the ray from the centre and fails where that ray misses the arc, instead
  // of falling back to the nearer end. A point at the centre has no such ray. The quarter and its
  // complement share the circle, so they accept opposite sides.
  const Case cases[] = {
      {"outside on the bisector", &q, {2, 2}, true, {kR2, kR2}},
      {"inside near the start", &q, {0.5, 0.01}, true, {1, 0.02}},
      {"far side is not on the arc", &q, {-1, -1}, false, {}},
      {"centre", &q, {0, 0}, false, {}},
      {"far side lies on the complement", &rest, {-1, -1}, true, {-kR2, -kR2}},
      {"complement misses the arc's own points", &rest, {3, 3}, false, {}},
      {"complement end", &rest, {5, 0}, true, {1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    double t = -7;
    VessaPoint foot{};
    ASSERT_EQ(VessaArcProject(*k.arc, k.point, t, &foot), k.ok);
    // Refused rows have an empty foot, and scaling it below would divide by zero.
    if (!k.ok) continue;
    const double fx = k.foot.x / std::hypot(k.foot.x, k.foot.y), fy = k.foot.y / std::hypot(k.foot.x, k.foot.y);
    ExpectPoint(foot, fx, fy, 1e-9);
    ExpectPoint(At(*k.arc, t), fx, fy, 1e-9);
  }
  double t = 0, d = 0;
  EXPECT_TRUE(VessaArcHitTest(q, {kR2 + 0.003, kR2}, 0.01, t, &d));
  // The point is moved by 0.003 in x, but the distance is measured along the radius: 0.003 *
  // 0.7071 = 0.0021. The next point, moved by 0.02, is 0.0141 away and misses the 0.01 tolerance.
  EXPECT_NEAR(d, 0.003 * kR2, 1e-4);
  EXPECT_FALSE(VessaArcHitTest(q, {kR2 + 0.02, kR2}, 0.01, t, &d));
}

TEST_F(ArcTest, BoxesIncludeTurningPoints) {
  struct Case {
    const char* name;
    VessaArcGeom arc;
    // The parameter range whose box is wanted. Half of a half circle, 0 to 0.5, runs from (1, 0)
    // to (0, 1), so its box must stop at x = 0 although the whole arc reaches -1.
    double a, x;
    VessaBox box;
  };
  const Case cases[] = {
      {"ccw half circle", {{1, 0}, 1, {-1, 0}}, 0, 1, {-1, 0, 1, 1}},
      {"cw half circle", {{1, 0}, -1, {-1, 0}}, 0, 1, {-1, -1, 1, 0}},
      {"three quarters", {{1, 0}, std::tan(3 * kPi / 8), {0, -1}}, 0, 1, {-1, -1, 1, 1}},
      {"first half of a half circle", {{1, 0}, 1, {-1, 0}}, 0, 0.5, {0, 0, 1, 1}},
      {"straight", {{0, 0}, 0, {3, -4}}, 0, 1, {0, -4, 3, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaBox b;
    VessaArcBox(k.arc, k.a, k.x, b);
    EXPECT_NEAR(b.minX, k.box.minX, 1e-9);
    EXPECT_NEAR(b.minY, k.box.minY, 1e-9);
    EXPECT_NEAR(b.maxX, k.box.maxX, 1e-9);
    EXPECT_NEAR(b.maxY, k.box.maxY, 1e-9);
  }
}

// Arcs of radius 5 about (10, 0) over a table of sweeps, both ways round and from two start
// angles: each turning parameter is where the coordinate's derivative vanishes, and the box
// holds every axis point the sweep passes, however close the arc comes to a full circle.
TEST_F(ArcTest, TurningPointsAndBoxesFollowTheSweepUpToAFullCircle) {
  const VessaPoint centre{10, 0};
  const double r = 5, deg = kPi / 180;
  for (const double from : {0.0, 37.0}) {
    for (const double sweep : {0.01, 1.0, 90.0, 179.9, 180.0, 180.1, 270.0, 358.0, 359.0, 359.9}) {
      for (const int way : {1, -1}) {
        const double a0 = from * deg, a1 = (from + way * sweep) * deg;
        SCOPED_TRACE(::testing::Message() << "from " << from << " sweep " << way * sweep);
        // The bulge comes from the sweep and not from the ends. At 359.9 degrees it is tan(89.975
        // degrees), about 2292, while the ends are less than 0.01 apart.
        const VessaArcGeom arc{{centre.x + r * std::cos(a0), centre.y + r * std::sin(a0)},
                               std::tan(way * sweep * deg / 4),
                               {centre.x + r * std::cos(a1), centre.y + r * std::sin(a1)}};
        // Expected: the ends and each quarter-turn direction strictly inside the sweep.
        VessaBox expected{arc.start.x, arc.start.y, arc.start.x, arc.start.y};
        int axisPoints[2] = {0, 0};
        auto add = [&](double x, double y) {
          expected = {std::min(expected.minX, x), std::min(expected.minY, y), std::max(expected.maxX, x),
                      std::max(expected.maxY, y)};
        };
        add(arc.end.x, arc.end.y);
        // The loop covers two turns either way, enough for angles that run from about -323 to 397
        // degrees.
        for (int q = -8; q <= 8; ++q) {
          const double a = q * kPi / 2, lo = std::min(a0, a1), hi = std::max(a0, a1);
          // Directions on an end are left out of the count since the ends are already in the box.
          // From 0 to 90 degrees counter-clockwise, no direction lies strictly inside and both
          // counts stay 0.
          if (a <= lo || a >= hi) continue;
          add(centre.x + r * std::cos(a), centre.y + r * std::sin(a));
          ++axisPoints[q % 2 == 0 ? 0 : 1];  // x turns at multiples of 180 degrees, y between them
        }
        for (int coordinate = 0; coordinate < 2; ++coordinate) {
          // Two slots are enough, because a coordinate turns at most twice in less than a full
          // circle.
          double u[2] = {-9, -9};
          const int n = VessaArcExtremeParams(arc, coordinate, u);
          for (int i = 0; i < n; ++i) {
            VessaPoint d;
            VessaArcPointTangent(arc, u[i], nullptr, &d);
            // The tolerance is relative to the tangent itself, whose length varies widely over the
            // arc when the bulge is large.
            EXPECT_NEAR(coordinate == 0 ? d.x : d.y, 0, 1e-7 * (std::fabs(d.x) + std::fabs(d.y))) << u[i];
          }
          // A turn that falls exactly on an end may be reported although the count above leaves it
          // out, so more parameters are allowed but fewer are not.
          EXPECT_GE(n, axisPoints[coordinate]);
          if (n == 2) {
            // Two parameters come in ascending order, so a caller can walk the arc piece by piece
            // without sorting.
            EXPECT_LT(u[0], u[1]);
          }
        }
        VessaBox box;
        VessaArcBox(arc, 0, 1, box);
        // Close to a full circle the far half crowds into a small parameter window round 0.5,
        // where the rational form evaluates less exactly.
        EXPECT_NEAR(box.minX, expected.minX, 1e-7);
        EXPECT_NEAR(box.minY, expected.minY, 1e-7);
        EXPECT_NEAR(box.maxX, expected.maxX, 1e-7);
        EXPECT_NEAR(box.maxY, expected.maxY, 1e-7);
      }
    }
  }
}

TEST_F(ArcTest, PiecesReversalComplementAndSweep) {
  const VessaArcGeom q{{1, 0}, kQuarter, {0, 1}};
  VessaArcGeom p;
  // The middle parameter is also the middle angle, so the piece sweeps 45 degrees and its bulge is
  // tan(45 / 4 degrees) = tan(pi / 16).
  VessaArcPiece(q, 0, 0.5, p);
  ExpectPoint(p.end, kR2, kR2);
  EXPECT_NEAR(p.bulge, std::tan(kPi / 16), 1e-12);
  VessaArcReverse(q, p);
  ExpectPoint(p.start, 0, 1);
  // Reversal swaps the ends and negates the bulge without arithmetic that could round, hence the
  // exact comparison.
  EXPECT_EQ(p.bulge, -kQuarter);
  // A sweep s and its rest 360 - s have reciprocal bulges, as in 0.4142 and 2.4142. A half circle
  // therefore keeps exactly 1, while a straight record with bulge 0 has no reciprocal and is
  // refused.
  ASSERT_TRUE(VessaArcComplement({{1, 0}, 1, {-1, 0}}, p));
  EXPECT_EQ(p.bulge, 1.0);
  ExpectPoint(p.start, -1, 0);
  EXPECT_FALSE(VessaArcComplement({{0, 0}, 0, {1, 0}}, p));
  const VessaArcGeom half{{1, 0}, 1, {-1, 0}};
  // Sweep takes parameters up to 2, where those above 1 run along the complement. From 0 to 1.5 is
  // the whole first half plus half of the second: pi + pi / 2.
  EXPECT_NEAR(VessaArcSweep(half, 0, 2), 2 * kPi, 1e-12);
  EXPECT_NEAR(VessaArcSweep(half, 0, 1.5), 1.5 * kPi, 1e-9);
  EXPECT_NEAR(VessaArcSweep(half, 0.5, 1.5), kPi, 1e-9);
  EXPECT_NEAR(VessaArcSweep(half, 1.5, 2), kPi / 2, 1e-9);
  VessaPoint c, e;
  double r = 0, start = 0, sweep = 0;
  int o = 0;
  // The data of a clockwise arc keeps its sign: the start angle is that of (0, 1), pi / 2, and the
  // sweep is -pi / 2.
  ASSERT_TRUE(VessaArcGetData({{0, 1}, -kQuarter, {1, 0}}, &c, &e, &r, &start, &sweep, &o));
  EXPECT_NEAR(r, 1, 1e-12);
  EXPECT_NEAR(start, kPi / 2, 1e-12);
  EXPECT_NEAR(sweep, -kPi / 2, 1e-12);
  EXPECT_EQ(o, -1);
  // A straight record has neither centre nor radius to report, so the call fails whichever outputs
  // are asked for.
  EXPECT_FALSE(VessaArcGetData({{0, 0}, 0, {1, 0}}, &c, nullptr, nullptr, nullptr, nullptr, nullptr));
}

// The homogeneous control points must describe the same circle: every Bezier piece evaluated as a
// rational quadratic lies at the radius, and the pieces join end to end.
TEST_F(ArcTest, BezierPointsDescribeTheCircle) {
  struct Case {
    const char* name;
    VessaArcGeom arc;
    bool full;
    int count;
  };
  // Neighbouring pieces share a control point, so n pieces need 2n + 1 points: one for the
  // quarter, two of 135 degrees for three quarters, four for a full circle. The full rows pass a
  // half circle record, and the flag is what extends it to the whole turn.
  const Case cases[] = {
      {"quarter", {{1, 0}, kQuarter, {0, 1}}, false, 3},
      {"three quarters", {{1, 0}, std::tan(3 * kPi / 8), {0, -1}}, false, 5},
      {"full circle", {{3, 0}, 1, {-3, 0}}, true, 9},
      {"clockwise full circle", {{3, 0}, -1, {-3, 0}}, true, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Room for the largest case: nine points of x * w, y * w and w.
    double pts[27];
    ASSERT_EQ(VessaArcBezierPoints(k.arc, k.full, pts), k.count);
    VessaPoint c;
    VessaArcCentre(k.arc, c);
    const double r = VessaArcRadius(k.arc);
    EXPECT_NEAR(pts[0] / pts[2], k.arc.start.x, 1e-12);
    // Stepping by two makes the last point of one piece the first of the next.
    for (int piece = 0; piece + 2 < k.count; piece += 2) {
      const double* h = pts + 3 * piece;
      for (double u : {0.0, 0.3, 0.5, 1.0}) {
        const double b0 = (1 - u) * (1 - u), b1 = 2 * u * (1 - u), b2 = u * u;
        // The weights are blended with the same quadratic basis as the coordinates, and the
        // division comes last. Dividing each control point first would give a parabola and not the
        // circle.
        const double w = b0 * h[2] + b1 * h[5] + b2 * h[8];
        const double x = (b0 * h[0] + b1 * h[3] + b2 * h[6]) / w;
        const double y = (b0 * h[1] + b1 * h[4] + b2 * h[7]) / w;
        EXPECT_NEAR(std::hypot(x - c.x, y - c.y), r, 1e-9);
      }
    }
  }
}

TEST_F(ArcTest, TransformsKeepCirclesAndFlipOnReflection) {
  const VessaArcGeom q{{1, 0}, kQuarter, {0, 1}};
  VessaArcGeom out;
  // The second argument is the normal of the mirror line and not its direction: with (1, 0) the
  // line is vertical and x changes sign, taking (1, 0) to (-1, 0). Reflection reverses the turn,
  // so the bulge is negated.
  VessaArcMirror(q, {0, 0}, {1, 0}, out);
  ExpectPoint(out.start, -1, 0);
  EXPECT_EQ(out.bulge, -kQuarter);
  VessaArcScale(q, {0, 0}, -2, out);  // a half turn keeps the turning sense
  ExpectPoint(out.end, 0, -2);
  EXPECT_EQ(out.bulge, kQuarter);
  const double c = std::cos(0.5) * 3, s = std::sin(0.5) * 3;
  // The matrix is written row by row as a, b, x shift, c, d, y shift. This one rotates by 0.5 and
  // scales by 3, and since a bulge does not depend on size or rotation it stays exactly equal.
  ASSERT_TRUE(VessaArcTransform(q, VessaMatrix{c, -s, 1, s, c, 2}, out));
  EXPECT_EQ(out.bulge, kQuarter);
  EXPECT_NEAR(VessaArcRadius(out), 3, 1e-9);
  // Here the determinant is -9, so the map reflects while scaling by 3, and the bulge has to
  // change sign.
  ASSERT_TRUE(VessaArcTransform(q, VessaMatrix{c, s, 0, s, -c, 0}, out));
  EXPECT_EQ(out.bulge, -kQuarter);
  // Recognisable values show that a refused transform leaves the output untouched. An unequal
  // scale would turn the circle into an ellipse, which this record cannot hold.
  out = {{9, 9}, 0.5, {8, 8}};
  EXPECT_FALSE(VessaArcTransform(q, VessaMatrix{2, 0, 0, 0, 1, 0}, out));
  ExpectPoint(out.start, 9, 9);
  EXPECT_EQ(out.bulge, 0.5);
}

TEST_F(ArcTest, OffsetsGrowShrinkAndCollapse) {
  struct Case {
    const char* name;
    VessaArc arc;
    double x;
    bool ok;
    unsigned char degenerate;
    double radius;  // of the result (ignored when degenerate)
  };
  const VessaArc ccw5{{5, 0}, kQuarter, {0, 5}, 0};
  const VessaArc cw5{{0, 5}, -kQuarter, {5, 0}, 0};
  // Positive offsets go to the right of the direction of travel. That is outwards for a
  // counter-clockwise arc, 5 + 1 = 6, and inwards for a clockwise one. At the centre or beyond it,
  // as in 5 - 7 = -2, the result is marked degenerate and not turned inside out.
  const Case cases[] = {
      {"ccw outwards", ccw5, 1, true, 0, 6},         {"ccw inwards", ccw5, -2, true, 0, 3},
      {"ccw onto the centre", ccw5, -5, true, 1, 0}, {"ccw past the centre", ccw5, -7, true, 1, 0},
      {"cw outwards is left", cw5, -1, true, 0, 6},  {"cw onto the centre", cw5, 5, true, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaArc out{};
    ASSERT_EQ(VessaArcOffset(k.arc, k.x, out), k.ok);
    EXPECT_EQ(out.degenerate, k.degenerate);
    // An offset keeps the sweep, so the bulge survives even a collapse.
    EXPECT_EQ(out.bulge, k.arc.bulge);
    if (k.degenerate) {
      ExpectPoint(out.start, k.arc.start.x, k.arc.start.y);  // the source arc kept for its directions
      continue;
    }
    EXPECT_NEAR(VessaArcRadius(VessaArcGeomOf(out)), k.radius, 1e-9);
    VessaPoint c;
    VessaArcCentre(VessaArcGeomOf(out), c);
    ExpectPoint(c, 0, 0);
  }
  // Zero-radius arc: rounds to the outside of its turn only.
  VessaArc corner{};
  // A corner at (2, 2) with radius 0, turning counter-clockwise by 90 degrees. Offsetting it to
  // the right gives a rounding of radius 0.5, while the left side has no arc to give and is
  // refused.
  VessaArcSetByAngles({2, 2}, 0, kPi / 2, kPi / 2, 1, corner);
  VessaArc out{};
  ASSERT_TRUE(VessaArcOffset(corner, 0.5, out));
  EXPECT_EQ(out.degenerate, 0);
  EXPECT_NEAR(VessaArcRadius(VessaArcGeomOf(out)), 0.5, 1e-9);
  EXPECT_FALSE(VessaArcOffset(corner, -0.5, out));
  // A straight record moves parallel instead of collapsing.
  ASSERT_TRUE(VessaArcOffset(VessaArc{{0, 0}, 0, {4, 0}, 0}, 1, out));
  EXPECT_EQ(out.degenerate, 0);
  // Travel is along +x, so the right-hand side is -y and both ends move down by 1.
  ExpectPoint(out.start, 0, -1);
  ExpectPoint(out.end, 4, -1);
}

}  // namespace

namespace {

// An arc record of the given centre, radius, start angle and signed sweep, its ends computed
// from the angles as a caller would.
VessaArcGeom ArcOf(const VessaPoint& c, double r, double a0, double sweep) {
  VessaArcGeom g;
  g.start = {c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
  g.end = {c.x + r * std::cos(a0 + sweep), c.y + r * std::sin(a0 + sweep)};
  // The bulge is taken from the angle because ends this close together carry too little precision
  // to recover a nearly full sweep from them.
  g.bulge = std::tan(sweep / 4.0);
  return g;
}

// Arcs within a thousandth of a degree of a full turn, near and far from the origin, both ways
// round: the box is the circle's box (to the accuracy the record's ends allow), and the hit test
// finds the arc's own points.
TEST_F(ArcTest, ArcsCloseToAFullTurnKeepTheirBoxAndAreHit) {
  constexpr double kDegree = std::numbers::pi / 180.0;
  const struct {
    VessaPoint centre;
    // Accuracy is both the box tolerance and the hit radius. In the last row the ends are about
    // 8.7e-6 apart, while doubles near 1e7 are spaced about 1.9e-9, so the direction of the chord
    // is already uncertain and the error grows across the circle. That is why 0.05 is allowed
    // there.
    double r, gapDegrees, accuracy;
  } cases[] = {
      {{0, 0}, 1, 1e-3, 1e-9},
      {{1000, 1000}, 100, 1e-5, 1e-5},
      {{1e7, 1e7}, 5, 1e-4, 0.05},
  };
  for (const auto& c : cases) {
    for (double turn : {1.0, -1.0}) {
      SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << ", r " << c.r << ", turn " << turn);
      const double sweep = turn * (2 * std::numbers::pi - c.gapDegrees * kDegree);
      const VessaArcGeom g = ArcOf(c.centre, c.r, 0.3, sweep);
      VessaBox box;
      VessaArcBox(g, 0.0, 1.0, box);
      EXPECT_NEAR(box.minX, c.centre.x - c.r, c.accuracy);
      EXPECT_NEAR(box.maxX, c.centre.x + c.r, c.accuracy);
      EXPECT_NEAR(box.minY, c.centre.y - c.r, c.accuracy);
      EXPECT_NEAR(box.maxY, c.centre.y + c.r, c.accuracy);
      // These are fractions of the angle. With ends this close they correspond to quite different
      // parameters crowded around 0.5, so t is checked for lying inside the arc and not for a
      // value.
      for (double along : {0.25, 0.5, 0.9}) {
        const double a = 0.3 + along * sweep;
        const VessaPoint q{c.centre.x + c.r * std::cos(a), c.centre.y + c.r * std::sin(a)};
        double t = -1.0, distance = -1.0;
        EXPECT_TRUE(VessaArcHitTest(g, q, c.accuracy, t, &distance)) << "point " << along << " of the way";
        EXPECT_LE(distance, c.accuracy);
        EXPECT_GT(t, 0.0);
        EXPECT_LT(t, 1.0);
      }
      // The gap itself is no part of the arc.
      const double gap = 0.3 - turn * 0.5 * c.gapDegrees * kDegree;
      const VessaPoint missing{c.centre.x + c.r * std::cos(gap), c.centre.y + c.r * std::sin(gap)};
      double t = 0.0;
      // The point sits half a gap from either end, at least several millionths in each case, so a
      // tolerance of 1e-12 cannot reach the arc from it.
      EXPECT_FALSE(VessaArcHitTest(g, missing, 1e-12, t, nullptr));
    }
  }
}

// Three points whose ends coincide within the base tolerance ask for a whole turn: the path
// refuses the segment instead of drawing the short way; ends just apart keep the long way round.
TEST_F(ArcTest, PathArcThroughAWholeTurnIsRefusedAndANearTurnStaysNear) {
  VessaCurve* path = VessaCurveNewPathAtPoint({0.3, 0});
  const double gap = 0.0001 * std::numbers::pi / 180.0;  // 359.9999 degrees about the origin
  // The end is about 5.2e-7 from the start and the middle point lies opposite, so the request is
  // practically a whole circle. A refused append must leave the path with its single vertex.
  EXPECT_EQ(VessaCurvePathArcTo(path, {-0.3, 0}, {0.3 * std::cos(gap), -0.3 * std::sin(gap)}), nullptr);
  EXPECT_EQ(VessaCurveGetPathVertexCount(path), 1);
  const double wider = 0.01 * std::numbers::pi / 180.0;
  // A hundred times wider, the ends are about 5.2e-5 apart and the segment is accepted.
  ASSERT_NE(VessaCurvePathArcTo(path, {-0.3, 0}, {0.3 * std::cos(wider), -0.3 * std::sin(wider)}), nullptr);
  // The long way round is about 1.8849. An arc drawn the short way would be only about 5e-5 long,
  // so the length tells the two apart.
  EXPECT_NEAR(VessaCurveLength(path), 0.3 * (2 * std::numbers::pi - wider), 1e-6);
  VessaCurveFree(path);
}

}  // namespace
