// Spline forms of lines, arcs, circles, paths and spline pieces: control points, weights and
// knots of known cases, and that a position on the source is the same position on its spline.
// Also the ellipse data read back from conic splines.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../KernelTestSupport.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"
#include "kernel/splines/ToSpline.h"

namespace tospline_test {

using kernel_test::At;

// Curves are built with the kernel's constructors, converted by VessaCurveToSpline and compared
// with the result at equal parameter values, so the tests pin down both the shape and the
// parametrisation. Known cases also fix the exact counts and knots. Conversion yields a separate
// curve, which is why source and spline are freed one by one, and null where no spline form
// exists. The last tests go the other way and recover centre, axes and angle from control points.
constexpr double kPi = std::numbers::pi;

class ToSplineTest : public kernel_test::KernelFixture {};

// Compares positions at the same t on both curves, so a spline with the right shape but a
// different speed along it still fails. The values in ts must lie in the range of both curves.
void ExpectSameAlong(const VessaCurve* a, const VessaCurve* b, const std::vector<double>& ts) {
  for (double t : ts) {
    const VessaPoint p = At(a, t), q = At(b, t);
    EXPECT_NEAR(p.x, q.x, 1e-9) << "t = " << t;
    EXPECT_NEAR(p.y, q.y, 1e-9) << "t = " << t;
  }
}

// A spline of count points and order k has count + k knots, for example 3 + 3 = 6 for a quarter
// arc. The values are copied into the vector, so it stays valid after the curve is freed.
std::vector<double> Knots(const VessaCurve* c) {
  const VessaSpline& s = *VessaCurveSpline(c);
  return std::vector<double>(s.knots, s.knots + s.count + s.order);
}

TEST_F(ToSplineTest, LineBecomesTwoPointOrderTwoSpline) {
  VessaCurve* line = VessaCurveNewLine({0, 0}, {4, 0});
  VessaCurve* s = VessaCurveToSpline(line);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, kVessaBSpline);
  const VessaSpline& sp = *VessaCurveSpline(s);
  ASSERT_EQ(sp.count, 2);
  EXPECT_EQ(sp.order, 2);
  const std::vector<double> pts(sp.points, sp.points + 6);
  // Points are stored as triples of weighted x, weighted y and weight, so two points take six
  // doubles and both weights here are 1.
  EXPECT_EQ(pts, (std::vector<double>{0, 0, 1, 4, 0, 1}));
  EXPECT_EQ(Knots(s), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(s->start.t, 0.0);
  EXPECT_EQ(s->start.segment, 1);
  EXPECT_EQ(s->end.t, 1.0);
  EXPECT_EQ(s->end.segment, 2);
  ExpectSameAlong(line, s, {0.0, 0.3, 1.0});
  VessaCurveFree(s);
  VessaCurveFree(line);
}

// The bulge is the tangent of a quarter of the sweep, negative for clockwise: 90 degrees gives
// tan(pi/8), 180 degrees gives 1.
struct ArcCase {
  const char* name;
  double bulge;
  int points;
  std::vector<double> knots;
};

TEST_F(ToSplineTest, ArcsBecomeConicsThatKeepTheirParameters) {
  const ArcCase cases[] = {
      {"quarter", std::tan(kPi / 8), 3, {0, 0, 0, 1, 1, 1}},
      {"half", 1.0, 5, {0, 0, 0, 0.5, 0.5, 1, 1, 1}},
      {"three quarters", std::tan(3 * kPi / 8), 5, {0, 0, 0, 0.5, 0.5, 1, 1, 1}},
      {"clockwise quarter", -std::tan(kPi / 8), 3, {0, 0, 0, 1, 1, 1}},
  };
  // A quarter fits one conic piece of 3 points. The half and three-quarter arcs take two pieces
  // that share a point, 3 + 3 - 1 = 5, with a double knot at 0.5 where they meet.
  for (const ArcCase& k : cases) {
    SCOPED_TRACE(k.name);
    VessaCurve* arc = VessaCurveNewArcBulge({1, 0}, {0, 1}, k.bulge);
    VessaCurve* s = VessaCurveToSpline(arc);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, kVessaRationalSpline);
    EXPECT_EQ(VessaCurveSpline(s)->count, k.points);
    EXPECT_EQ(Knots(s), k.knots);
    EXPECT_EQ(s->start.segment, 2);
    EXPECT_EQ(s->end.segment, k.points - 1);
    ExpectSameAlong(arc, s, {0.0, 0.1, 0.25, 0.5, 0.8, 1.0});
    VessaCurveFree(s);
    VessaCurveFree(arc);
  }
}

TEST_F(ToSplineTest, QuarterArcMiddleWeightIsCosineOfHalfTheSweep) {
  VessaCurve* arc = VessaCurveNewArcBulge({1, 0}, {0, 1}, std::tan(kPi / 8));
  VessaCurve* s = VessaCurveToSpline(arc);
  const double* p = VessaCurveSpline(s)->points;
  // The sweep is 90 degrees, so the weight is cos(45 degrees), about 0.7071. The stored x and y
  // are multiplied by it and must be divided out to find the corner (1, 1).
  EXPECT_NEAR(p[5], std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(p[3] / p[5], 1.0, 1e-12);  // the corner of the control triangle
  EXPECT_NEAR(p[4] / p[5], 1.0, 1e-12);
  const VessaPoint mid = At(s, 0.5);
  EXPECT_NEAR(mid.x, std::sqrt(0.5), 1e-12);
  EXPECT_NEAR(mid.y, std::sqrt(0.5), 1e-12);
  VessaCurveFree(s);
  VessaCurveFree(arc);
}

TEST_F(ToSplineTest, FullCircleBecomesNinePointsOverZeroToTwo) {
  VessaCurve* circle = VessaCurveNewCircle({2, -1}, 3);
  VessaCurve* s = VessaCurveToSpline(circle);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(VessaCurveSpline(s)->count, 9);
  // Four quarter pieces of length 0.5 each give 2 * 4 + 1 = 9 points and 9 + 3 = 12 knots, with
  // double knots at the three inner joints.
  EXPECT_EQ(Knots(s), (std::vector<double>{0, 0, 0, 0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2, 2}));
  EXPECT_EQ(s->end.t, 2.0);
  ExpectSameAlong(circle, s, {0.0, 0.4, 1.0, 1.25, 1.5, 1.9, 2.0});
  VessaCurveFree(s);
  VessaCurveFree(circle);
}

TEST_F(ToSplineTest, PathWithLongArcHasSharedJointsAndMatchingPositions) {
  VessaCurve* path = VessaCurveNewPathAtPoint({0, 0});
  VessaCurvePathLineTo(path, {10, 0});
  // A 270-degree arc from (10, 0) to (15, 5) about (15, 0), counter-clockwise.
  ASSERT_NE(VessaCurvePathArcTo(path, {15, -5}, {15, 5}), nullptr);
  VessaCurve* s = VessaCurveToSpline(path);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, kVessaBSpline);
  // The line takes 3 points at order three and the arc 5 in two pieces; the shared joint at (10,
  // 0) counts once, so 3 + 5 - 1 = 7.
  EXPECT_EQ(VessaCurveSpline(s)->count, 7);
  EXPECT_EQ(Knots(s), (std::vector<double>{0, 0, 0, 1, 1, 1.5, 1.5, 2, 2, 2}));
  ExpectSameAlong(path, s, {0.0, 0.5, 1.0, 1.25, 1.5, 1.75, 2.0});
  VessaCurveFree(s);
  VessaCurveFree(path);
}

TEST_F(ToSplineTest, SplinePieceIsCutToTheUsedRange) {
  VessaCurve* e = VessaCurveNewEllipse({0, 0}, 4, 2, 0.3);
  e->start = VessaParam{0.3, 2};
  e->end = VessaParam{1.6, 7};
  VessaCurve* piece = VessaCurveToSpline(e);
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->kind, kVessaBSpline);
  // The piece keeps the source's own parameters instead of restarting at 0, which lets both be
  // sampled at the same t below.
  EXPECT_EQ(piece->start.t, 0.3);
  EXPECT_EQ(piece->end.t, 1.6);
  ExpectSameAlong(e, piece, {0.3, 0.5, 1.0, 1.4, 1.6});
  VessaCurveFree(piece);

  // Used over its whole range, a spline converts to a plain copy.
  e->start = VessaParam{0.0, 2};
  e->end = VessaParam{2.0, 8};
  VessaCurve* copy = VessaCurveToSpline(e);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->kind, kVessaRationalSpline);
  // The copy must have geometry of its own, because the two curves are freed separately.
  EXPECT_NE(copy->geometry, e->geometry);
  VessaCurveFree(copy);
  VessaCurveFree(e);
}

TEST_F(ToSplineTest, CornersAndZeroRadiusArcsHaveNoSplineForm) {
  VessaCurve* corner = VessaCurveNewZeroArc({1, 1}, {1, 0}, {0, 1});
  EXPECT_EQ(VessaCurveToSpline(corner), nullptr);
  VessaCurveFree(corner);
  VessaCurve* dot = VessaCurveNewCircle({1, 1}, 0);
  EXPECT_EQ(VessaCurveToSpline(dot), nullptr);
  VessaCurveFree(dot);
  EXPECT_EQ(VessaCurveToSpline(nullptr), nullptr);
}

struct EllipseCase {
  VessaPoint centre;
  double a, b, phi;
};

TEST_F(ToSplineTest, EllipseDataReadsBackWhatBuiltIt) {
  const EllipseCase cases[] = {
      {{1, 2}, 5, 2, 0}, {{-3, 4}, 6, 1, 0.7}, {{0, 0}, 2, 2, 0}, {{5, 5}, 1, 3, 2.0}, {{0, 0}, 3, 1, 5.5},
  };
  for (const EllipseCase& k : cases) {
    // Nine points of three doubles each, and 9 + 3 = 12 knots.
    double pts[27], knots[12];
    VessaEllipseSplinePoints(k.centre, k.a, k.b, k.phi, pts, knots);
    VessaPoint c;
    double a1, a2, angle;
    ASSERT_TRUE(VessaEllipseFromSpline(pts, c, a1, a2, angle));
    EXPECT_NEAR(c.x, k.centre.x, 1e-9);
    EXPECT_NEAR(c.y, k.centre.y, 1e-9);
    EXPECT_NEAR(a1, k.a, 1e-9);
    EXPECT_NEAR(a2, k.b, 1e-9);
    // With equal axes the ellipse is a circle and no direction stands out, so the angle is not
    // compared. Elsewhere it must return unreduced: 5.5 may not come back as 5.5 - pi, although
    // that describes the same ellipse.
    if (k.a != k.b) {
      EXPECT_NEAR(angle, k.phi, 1e-9);
    }
  }
}

TEST_F(ToSplineTest, NonEllipticPiecesAreNotEllipses) {
  // A straight conic (middle weight 1 on a straight triangle) and a parabola (all weights 1).
  const double parabola[9] = {0, 0, 1, 1, 2, 1, 2, 0, 1};
  VessaPoint c;
  double a1, a2, angle;
  EXPECT_FALSE(VessaEllipseFromSpline(parabola, c, a1, a2, angle));
  VessaCurve* line = VessaCurveNewLine({0, 0}, {1, 0});
  EXPECT_FALSE(VessaCurveGetEllipseData(line, c, a1, a2, angle));
  VessaCurveFree(line);
}

}  // namespace tospline_test
