// Bezier pieces: de Casteljau derivatives and subdivision, evaluation with and without
// offset, end points and directions, curvature, turning class, thickness, piece split and Bernstein
// products. The offset threshold is the spline evaluator's (|d| above the base tolerance).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../spline_test_support.h"
#include "kernel/Tolerance.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"

namespace bezier_test {

// Checks Bezier pieces stored as flat arrays of homogeneous triples (x*w, y*w, w), so a piece of k
// control points holds 3k doubles. Results are compared with closed forms on a quarter of the unit
// circle, with the spline evaluator on the same cubic, or with one another after a split. The
// routines report degenerate input through a false return, which the tests check alongside the
// values. An offset d moves a point to the right of the direction of travel, outwards on the
// counter-clockwise quarter, whose radius becomes 1 + d.
const double kHalfRoot2 = std::sqrt(0.5);

// Counter-clockwise quarter of the unit circle from (1, 0) to (0, 1).
const std::vector<double> kQuarter = {1, 0, 1, kHalfRoot2, kHalfRoot2, kHalfRoot2, 0, 1, 1};
// A non-rational cubic turning left.
const std::vector<double> kCubic = {0, 0, 1, 1, 2, 1, 3, 3, 1, 5, 2, 1};

// Gives each point weight 1, so the coordinates need no multiplying by w; rational pieces such as
// kQuarter have to be written out with x and y already multiplied.
std::vector<double> Homogeneous(const std::vector<VessaPoint>& pts) {
  std::vector<double> out;
  for (const VessaPoint& p : pts) out.insert(out.end(), {p.x, p.y, 1.0});
  return out;
}

// p starts as NaN so that a failed evaluation also fails any later comparison: NaN is not within
// any tolerance.
VessaPoint At(const std::vector<double>& piece, double u, double d = 0.0) {
  VessaPoint p{NAN, NAN};
  EXPECT_TRUE(VessaBezierPointAt(piece.data(), static_cast<int>(piece.size() / 3), d, u, p));
  return p;
}

// The tolerances are set afresh for each test because the offset threshold and the degenerate
// cases depend on them.
class BezierTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

TEST_F(BezierTest, PolynomialDerivatives) {
  // Bernstein (0, 0, 1) is u^2: value u^2, first 2u, second 2, third 0.
  const double square[] = {0, 0, 1};
  for (double u : {0.0, 0.3, 1.0}) {
    double out[4];
    // Three coefficients of one component, differentiated up to order 3, fill four outputs: the
    // value and three derivatives. The third exceeds the degree 2 and has to be exactly zero.
    VessaBezierDerivatives(square, 3, 1, u, 3, out);
    EXPECT_NEAR(out[0], u * u, 1e-15);
    EXPECT_NEAR(out[1], 2 * u, 1e-15);
    EXPECT_NEAR(out[2], 2.0, 1e-15);
    EXPECT_EQ(out[3], 0.0);
  }
}

TEST_F(BezierTest, CubicDirectFormMatchesTheSplineEvaluator) {
  // The same cubic as a clamped one-span spline goes through the de Boor evaluator instead.
  VessaSplinePtr s(VessaSplineNew(4, 4));
  VessaCopyDoubles(kCubic.data(), 12, s->points);
  VessaClampedKnots(4, 4, s->knots);
  for (double u : {0.0, 0.2, 0.5, 0.9, 1.0}) {
    VessaPoint b[5], ref[5];
    // Four points of order 4 with clamped knots leave one span of nonzero length, at index order -
    // 1 = 3; it runs from 0 to 1, so u serves as the spline parameter unchanged.
    VessaParam p{u, 3};
    ASSERT_TRUE(VessaBezierEvaluate(kCubic.data(), 4, 0.0, u, 4, b));
    ASSERT_TRUE(VessaSplineEvaluate(s.get(), p, 4, ref));
    // Order 4 is one above the cubic's degree, so both evaluators must also agree on a vanishing
    // derivative.
    for (int r = 0; r <= 4; ++r) EXPECT_POINT_NEAR(b[r], ref[r], 1e-12) << "u " << u << " order " << r;
  }
}

// The weights matter here: at u = 0.5 the same three points with equal weights would give (0.75,
// 0.75), at radius 1.06 instead of 1. On a circle about the origin the tangent is perpendicular to
// the position, hence the zero dot product.
TEST_F(BezierTest, RationalPieceLiesOnTheCircle) {
  for (double u : {0.0, 0.25, 0.5, 1.0}) {
    VessaPoint d[3];
    ASSERT_TRUE(VessaBezierEvaluate(kQuarter.data(), 3, 0.0, u, 2, d));
    EXPECT_NEAR(std::hypot(d[0].x, d[0].y), 1.0, 1e-12);
    EXPECT_NEAR(d[0].x * d[1].x + d[0].y * d[1].y, 0.0, 1e-12);
    double kappa;
    ASSERT_TRUE(VessaBezierCurvature(kQuarter.data(), 3, 0.0, u, kappa));
    EXPECT_NEAR(kappa, 1.0, 1e-12);
  }
}

// applied says whether the evaluators are expected to use d or to treat it as zero.
struct OffsetCase {
  const char* name;
  double d;
  bool applied;
};

TEST_F(BezierTest, OneOffsetThresholdForEveryEvaluator) {
  // Deliberate: end points, point-and-direction forms, evaluation and curvature all apply an
  // offset above the base tolerance (1e-6 here), including 0.005 below the working tolerance 0.01.
  const OffsetCase cases[] = {{"d = 0.5", 0.5, true},
                              {"d = 0.005 (below the working tolerance)", 0.005, true},
                              {"d = -0.005", -0.005, true},
                              {"d = 1e-6 (not above the base tolerance)", 1e-6, false},
                              {"d = 0", 0.0, false}};
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    // For d = 0.5 the radius is 1.5 and the curvature 1/1.5. For d = 1e-6 the radius must stay 1:
    // an applied offset would move the end points by 1e-6, far beyond the 1e-15 allowed.
    // Directions are the same either way, as an offset curve runs parallel to its source.
    const double r = c.applied ? 1.0 + c.d : 1.0;
    VessaPoint p, dir;
    ASSERT_TRUE(VessaBezierStartPoint(kQuarter.data(), 3, c.d, p));
    EXPECT_POINT_NEAR(p, (VessaPoint{r, 0}), 1e-15);
    ASSERT_TRUE(VessaBezierEndPoint(kQuarter.data(), 3, c.d, p));
    EXPECT_POINT_NEAR(p, (VessaPoint{0, r}), 1e-15);
    ASSERT_TRUE(VessaBezierStartPointDirection(kQuarter.data(), 3, c.d, p, dir));
    EXPECT_POINT_NEAR(p, (VessaPoint{r, 0}), 1e-15);
    EXPECT_POINT_NEAR(dir, (VessaPoint{0, 1}), 1e-15);
    ASSERT_TRUE(VessaBezierEndPointDirection(kQuarter.data(), 3, c.d, p, dir));
    EXPECT_POINT_NEAR(p, (VessaPoint{0, r}), 1e-15);
    EXPECT_POINT_NEAR(dir, (VessaPoint{-1, 0}), 1e-15);
    VessaPoint mid;
    ASSERT_TRUE(VessaBezierPointAt(kQuarter.data(), 3, c.d, 0.5, mid));
    EXPECT_NEAR(std::hypot(mid.x, mid.y), r, 1e-12);
    double kappa;
    ASSERT_TRUE(VessaBezierCurvature(kQuarter.data(), 3, c.d, 0.3, kappa));
    EXPECT_NEAR(kappa, 1.0 / r, 1e-12);
  }
}

TEST_F(BezierTest, OffsetEvaluationMatchesTheSplineEvaluator) {
  VessaSplinePtr s(VessaSplineNew(4, 4));
  VessaCopyDoubles(kCubic.data(), 12, s->points);
  VessaClampedKnots(4, 4, s->knots);
  // The spline carries its offset in the record, while the Bezier call takes it as an argument;
  // both have to be -0.3 for the results to match.
  s->offset = -0.3;
  for (double u : {0.1, 0.5, 0.8}) {
    VessaPoint b[3], ref[3];
    VessaParam p{u, 3};
    ASSERT_TRUE(VessaBezierEvaluate(kCubic.data(), 4, -0.3, u, 2, b));
    ASSERT_TRUE(VessaSplineEvaluate(s.get(), p, 2, ref));
    for (int r = 0; r <= 2; ++r) EXPECT_POINT_NEAR(b[r], ref[r], 1e-12) << "order " << r;
  }
}

// An offset of -1 shrinks the unit circle to its centre, so the first derivative vanishes and no
// curvature exists.
TEST_F(BezierTest, OffsetCuspMakesCurvatureFail) {
  double kappa;
  EXPECT_FALSE(VessaBezierCurvature(kQuarter.data(), 3, -1.0, 0.5, kappa));
}

TEST_F(BezierTest, SplittingKeepsTheCurve) {
  for (const std::vector<double>* piece : {&kCubic, &kQuarter}) {
    const int k = static_cast<int>(piece->size() / 3);
    for (double at : {0.5, 0.3}) {
      // The halves share the control point where they meet, so 2k - 1 triples are enough: 7 for
      // the cubic, 5 for the quarter circle.
      std::vector<double> both(3 * (2 * k - 1));
      if (at == 0.5)
        VessaBezierSplitHalf(piece->data(), k, 3, both.data());
      else
        VessaBezierSplitAt(piece->data(), k, 3, at, both.data());
      const std::vector<double> first(both.begin(), both.begin() + 3 * k);
      // The second half starts at the shared triple, index k - 1, which is also the last triple of
      // the first half.
      const std::vector<double> second(both.begin() + 3 * (k - 1), both.end());
      for (double u : {0.0, 0.4, 1.0}) {
        EXPECT_POINT_NEAR(At(first, u), At(*piece, at * u), 1e-12);
        // Each half has its own parameter from 0 to 1. With at = 0.3 and u = 0.4 the first half is
        // compared at 0.12 of the whole piece and the second at 0.3 + 0.7 * 0.4 = 0.58.
        EXPECT_POINT_NEAR(At(second, u), At(*piece, at + (1 - at) * u), 1e-12);
      }
      std::vector<double> before = *piece, after = *piece;
      // Source and destination are the same buffer, so the routine must not overwrite values it
      // still needs. The comparisons below are exact, which ties the arithmetic of the keep
      // routines to that of both split routines down to the last bit.
      VessaBezierKeepBefore(before.data(), k, 3, at, before.data());  // in place
      VessaBezierKeepAfter(after.data(), k, 3, at, after.data());
      EXPECT_EQ(before, first);
      EXPECT_EQ(after, second);
    }
  }
}

TEST_F(BezierTest, DirectionsSkipDegenerateEdges) {
  // First two and last two control points coincide.
  const std::vector<double> piece = Homogeneous({{0, 0}, {0, 0}, {2, 1}, {3, 3}, {3, 3}});
  VessaPoint dir;
  // The zero-length edge is skipped and the next one, (0, 0) to (2, 1), is returned at its own
  // length, not normalised. At the end the last usable edge is (2, 1) to (3, 3), giving (1, 2).
  ASSERT_TRUE(VessaBezierStartDirection(piece.data(), 5, dir));
  EXPECT_POINT_NEAR(dir, (VessaPoint{2, 1}), 1e-15);
  ASSERT_TRUE(VessaBezierEndDirection(piece.data(), 5, dir));
  EXPECT_POINT_NEAR(dir, (VessaPoint{1, 2}), 1e-15);
  VessaPoint p;
  ASSERT_TRUE(VessaBezierStartPoint(piece.data(), 5, 1.0, p));
  // The right-hand unit normal of (2, 1) is (1, -2) / sqrt 5, so the offset point relies on the
  // same skipping of edges.
  EXPECT_POINT_NEAR(p, (VessaPoint{1 / std::sqrt(5.0), -2 / std::sqrt(5.0)}), 1e-12);

  // With all points equal no edge gives a direction. Whatever needs one fails: an offset end
  // point, or the point-and-direction form even at d = 0.
  const std::vector<double> dot = Homogeneous({{1, 1}, {1, 1}, {1, 1}});
  EXPECT_FALSE(VessaBezierStartDirection(dot.data(), 3, dir));
  EXPECT_FALSE(VessaBezierEndDirection(dot.data(), 3, dir));
  ASSERT_TRUE(VessaBezierStartPoint(dot.data(), 3, 0.0, p)) << "no offset needs no direction";
  EXPECT_FALSE(VessaBezierStartPoint(dot.data(), 3, 0.5, p));
  EXPECT_FALSE(VessaBezierEndPointDirection(dot.data(), 3, 0.0, p, dir));
}

TEST_F(BezierTest, ZeroWeightFails) {
  // At u = 0 the piece reduces to its first triple, so the division by weight has nothing but 0 to
  // divide by.
  const std::vector<double> piece = {1, 0, 0, 1, 1, 1, 0, 1, 1};  // first weight 0
  VessaPoint p;
  EXPECT_FALSE(VessaBezierStartPoint(piece.data(), 3, 0.0, p));
  EXPECT_FALSE(VessaBezierPointAt(piece.data(), 3, 0.0, 0.0, p));
  double kappa;
  EXPECT_FALSE(VessaBezierCurvature(piece.data(), 3, 0.0, 0.0, kappa));
}

// given is the class handed in and expected the class left in the same variable, since the
// classifier reads and rewrites it.
struct ClassCase {
  const char* name;
  std::vector<VessaPoint> points;
  int given;
  int expected;
};

// The sign of the class is the side turned to, positive for left. Magnitude 1 means less than a
// half turn and 2 a half turn or more; 0 covers straight and inflected pieces. Edges (1, 0), (0,
// 1), (-1, 0) turn by exactly 180 degrees and already count as 2, and a line doubling back on
// itself is expected as -2.
TEST_F(BezierTest, TurningClass) {
  const ClassCase cases[] = {
      {"left-turning cubic", {{0, 0}, {1, 0}, {2, 1}, {2, 2}}, 0, 1},
      {"right-turning cubic", {{0, 0}, {1, 0}, {2, -1}, {2, -2}}, 0, -1},
      {"straight", {{0, 0}, {1, 1}, {2, 2}, {4, 4}}, 0, 0},
      {"inflected (S)", {{0, 0}, {1, 1}, {2, -1}, {3, 0}}, 0, 0},
      {"half turn to the left", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 2},
      {"more than a half turn", {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 1}}, 0, 2},
      {"half turn to the right", {{0, 0}, {1, 0}, {1, -1}, {0, -1}}, 0, -2},
      {"given 1, still within a half turn", {{0, 0}, {1, 0}, {2, 1}, {2, 2}}, 1, 1},
      {"given 1, ends turned back", {{0, 0}, {2, 0}, {2, 2}, {1, 1.5}, {0, 0.5}}, 1, 2},
      {"given -1, ends turned back", {{0, 0}, {2, 0}, {2, -2}, {1, -1.5}, {0, -0.5}}, -1, -2},
      {"straight line back", {{0, 0}, {2, 0}, {1, 0}}, 0, -2},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> piece = Homogeneous(c.points);
    int cls = c.given;
    VessaBezierDescription desc;
    ASSERT_TRUE(VessaBezierClassify(piece.data(), static_cast<int>(c.points.size()), cls, desc));
    EXPECT_EQ(cls, c.expected);
    // Unit directions are required for classes -1 to 1; for the half-turn classes the test makes
    // no demand on the description.
    if (cls >= -1 && cls <= 1) {
      EXPECT_NEAR(std::hypot(desc.startDirection.x, desc.startDirection.y), 1.0, 1e-12);
      EXPECT_NEAR(std::hypot(desc.endDirection.x, desc.endDirection.y), 1.0, 1e-12);
    }
  }
  const std::vector<double> cubic = Homogeneous({{0, 0}, {1, 0}, {2, 1}, {2, 2}});
  int cls = 0;
  VessaBezierDescription desc;
  ASSERT_TRUE(VessaBezierClassify(cubic.data(), 4, cls, desc));
  EXPECT_POINT_NEAR(desc.startDirection, (VessaPoint{1, 0}), 1e-15);
  EXPECT_POINT_NEAR(desc.endDirection, (VessaPoint{0, 1}), 1e-15);
}

TEST_F(BezierTest, Thickness) {
  // Quarter circle: tangent triangle (1,0), (1,1), (0,1) over the chord x + y = 1: height 1/sqrt 2.
  int cls = 0;
  VessaBezierDescription desc;
  ASSERT_TRUE(VessaBezierClassify(kQuarter.data(), 3, cls, desc));
  EXPECT_EQ(cls, 1);
  EXPECT_NEAR(VessaBezierThickness({1, 0}, {0, 1}, cls, desc), kHalfRoot2, 1e-12);
  // The mirrored, right-turning quarter has the same thickness.
  const VessaBezierDescription mirrored{{0, -1}, {-1, 0}};
  EXPECT_NEAR(VessaBezierThickness({1, 0}, {0, -1}, -1, mirrored), kHalfRoot2, 1e-12);
  // Straight piece: parallel directions, about 0.
  const std::vector<double> straight = Homogeneous({{0, 0}, {1, 1}, {3, 3}});
  // cls still holds 1 from the quarter circle and is an input as well, so it is reset before the
  // next piece.
  cls = 0;
  ASSERT_TRUE(VessaBezierClassify(straight.data(), 3, cls, desc));
  EXPECT_EQ(cls, 0);
  EXPECT_NEAR(VessaBezierThickness({0, 0}, {3, 3}, cls, desc), 0.0, 1e-12);
  // Opposite directions: the chord length; half-turn classes are not measured.
  EXPECT_NEAR(VessaBezierThickness({0, 0}, {3, 4}, 0, VessaBezierDescription{{1, 0}, {-1, 0}}), 5.0, 1e-12);
  // -1 cannot be a height, so a caller can tell it from a measured thickness.
  EXPECT_EQ(VessaBezierThickness({0, 0}, {3, 4}, 2, desc), -1.0);
  EXPECT_EQ(VessaBezierThickness({0, 0}, {3, 4}, -2, desc), -1.0);
}

TEST_F(BezierTest, PieceSplitDescribesBothHalves) {
  std::vector<double> buffer(3 * 5);
  VessaBezierHalves halves{};
  // The caller supplies the storage for both halves, 2 * 3 - 1 = 5 triples, and must keep it alive
  // as long as halves is used.
  halves.points = buffer.data();
  const double d = 0.5;
  // The piece covers parameters 2 to 3, hence the middle 2.5. The class and the end points are
  // passed in, and the end points already include the offset: (1.5, 0) and (0, 1.5).
  ASSERT_TRUE(VessaBezierPieceSplit(kQuarter.data(), 3, d, 2.0, 3.0, 1, {1.5, 0}, {0, 1.5}, halves));
  EXPECT_EQ(halves.middle, 2.5);
  EXPECT_POINT_NEAR(halves.middlePoint, (VessaPoint{1.5 * kHalfRoot2, 1.5 * kHalfRoot2}), 1e-12);
  // Each half is a 45-degree arc of radius 1.5: tangent-triangle height r*(1/cos 22.5 - cos 22.5).
  const double c = std::cos(M_PI / 8);
  for (int h = 0; h < 2; ++h) {
    EXPECT_EQ(halves.classes[h], 1);
    // With r = 1.5 this is 1.5 * (1.0824 - 0.9239), about 0.238. The thickness therefore belongs
    // to the offset curve, not to the unit circle stored in the control points.
    EXPECT_NEAR(halves.thicknesses[h], 1.5 * (1 / c - c), 1e-12);
  }
  EXPECT_POINT_NEAR(halves.descriptions[0].endDirection, (VessaPoint{-kHalfRoot2, kHalfRoot2}), 1e-12);
  EXPECT_POINT_NEAR(halves.descriptions[1].startDirection, (VessaPoint{-kHalfRoot2, kHalfRoot2}), 1e-12);
  VessaPoint axis;
  // The axis is the unit bisector of the two end directions: the first half goes from 90 to 135
  // degrees, so it points at 112.5 degrees.
  ASSERT_TRUE(VessaBezierAxis(halves.descriptions[0], axis));
  EXPECT_POINT_NEAR(axis, (VessaPoint{-std::sin(M_PI / 8), std::cos(M_PI / 8)}), 1e-12);
}

TEST_F(BezierTest, AxisOfOppositeDirectionsFails) {
  VessaPoint axis;
  // Opposite unit directions cancel, which leaves no bisector to return.
  EXPECT_FALSE(VessaBezierAxis(VessaBezierDescription{{1, 0}, {-1, 0}}, axis));
}

TEST_F(BezierTest, BernsteinProduct) {
  // (1 - t) * t = t(1 - t): Bernstein coefficients 0, 1/2, 0.
  const double a[] = {1, 0}, b[] = {0, 1};
  double out[3];
  VessaBernsteinProduct(a, 2, b, 2, out);
  EXPECT_NEAR(out[0], 0.0, 1e-15);
  EXPECT_NEAR(out[1], 0.5, 1e-15);
  EXPECT_NEAR(out[2], 0.0, 1e-15);
  // A quadratic times a cubic: the product's value is the product of the values.
  const double p[] = {1, -2, 3}, q[] = {0.5, 4, -1, 2};
  // Degrees 2 and 3 add up to 5, so the product needs 3 + 4 - 1 = 6 coefficients. At u = 1 the
  // values are the last coefficients, 3 * 2 = 6.
  double pq[6];
  VessaBernsteinProduct(p, 3, q, 4, pq);
  for (double u : {0.0, 0.35, 0.7, 1.0}) {
    double vp, vq, vpq;
    // Order 0 asks for the value alone, so the address of one double is enough room.
    VessaBezierDerivatives(p, 3, 1, u, 0, &vp);
    VessaBezierDerivatives(q, 4, 1, u, 0, &vq);
    VessaBezierDerivatives(pq, 6, 1, u, 0, &vpq);
    EXPECT_NEAR(vpq, vp * vq, 1e-12) << u;
  }
}

}  // namespace bezier_test
