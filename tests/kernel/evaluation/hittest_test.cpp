// Hit tests: points on Bezier pieces of every turning kind (left, right, inflected, beyond a half
// turn, rational, offset) at and beyond the tolerance; the curve-level test per kind with its
// positions; moved and turned copies equal to the transformed originals, without leaks.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/HitTest.h"
#include "kernel/splines/Bezier.h"

namespace hittest_test {

// Feeds the hit tests points whose distance from the curve is known and checks both the verdict
// and the position reported. The first tests work on single Bezier pieces from Pieces(): they
// evaluate a point on a piece, move it sideways where needed, and expect it to be found again or
// missed. The later ones go through VessaCurveHitTest on whole curves, and the last compares moved
// and turned copies with their originals point by point. Curves are held in VessaCurvePtr, so the
// tests make no free calls.
constexpr double kPi = std::numbers::pi;

class HitTestTest : public kernel_test::KernelFixture {};

// Control points are stored flat as x, y, weight with weight 1, so a piece has size / 3 of them.
std::vector<double> Homogeneous(std::initializer_list<VessaPoint> points) {
  std::vector<double> out;
  for (const VessaPoint& p : points) out.insert(out.end(), {p.x, p.y, 1.0});
  return out;
}

struct Piece {
  const char* name;
  std::vector<double> points;
  double offset;
};

// Pieces of each turning class. The clockwise ones failed when the tangent-cone rejection was
// taken with the signs of a counter-clockwise piece: every inner point lies on the other side.
std::vector<Piece> Pieces() {
  std::vector<Piece> pieces = {
      {"left-turning cubic", Homogeneous({{0, 0}, {10, 0}, {20, 5}, {25, 15}}), 0.0},
      {"right-turning cubic", Homogeneous({{0, 0}, {10, 0}, {20, -5}, {25, -15}}), 0.0},
      {"inflected cubic", Homogeneous({{0, 0}, {10, 10}, {20, -10}, {30, 0}}), 0.0},
      {"loop beyond a half turn", Homogeneous({{0, 0}, {30, 20}, {-30, 20}, {2, 0}}), 0.0},
      {"straight quadratic", Homogeneous({{0, 0}, {5, 5}, {10, 10}}), 0.0},
      {"offset cubic", Homogeneous({{0, 0}, {10, 0}, {20, -5}, {25, -15}}), 1.5},
  };
  for (double bulge : {0.5, -0.5}) {
    // A quarter circle (counter-clockwise, then clockwise) as a rational quadratic.
    std::vector<double> arc(9);
    // The factor turns 0.5 into sqrt(2) - 1 = tan(pi / 8), the bulge of a quarter turn, and -0.5
    // into its mirror image. The call fills three control points of three numbers, which is why
    // the vector holds nine.
    VessaArcControlPoints(VessaArcGeom{{10, 0}, bulge * (std::sqrt(2.0) - 1.0) * 2.0, {0, 10}}, arc.data());
    pieces.push_back({bulge > 0 ? "counter-clockwise arc" : "clockwise arc", arc, 0.0});
  }
  return pieces;
}

TEST_F(HitTestTest, PointsOnEveryKindOfPieceAreHitAndFoundAtTheirParameter) {
  const double tolerance = 0.01;
  for (const Piece& p : Pieces()) {
    SCOPED_TRACE(p.name);
    const int k = static_cast<int>(p.points.size() / 3);
    for (double u : {0.0, 0.1, 0.3, 0.5, 0.77, 0.95, 1.0}) {
      // Evaluating to order 1 writes the point and the first derivative, so two entries are needed
      // even though this test uses just the point.
      VessaPoint on[2];
      ASSERT_TRUE(VessaBezierEvaluate(p.points.data(), k, p.offset, u, 1, on));
      double t = -1, distance = -1;
      // The piece is said to cover 2 .. 4, so its own u comes back as 2 + 2u, for example 2.6 for
      // u = 0.3. A result left in 0 .. 1 would fail the range checks below.
      ASSERT_TRUE(VessaBezierHitTestPiece(p.points.data(), k, p.offset, on[0], 2.0, 4.0, tolerance, t, &distance))
          << "u " << u;
      VessaPoint found;
      // Undoes the mapping to 2 .. 4. The points are compared rather than the parameters, since a
      // hit promises a place within the tolerance, not the exact u.
      VessaBezierPointAt(p.points.data(), k, p.offset, (t - 2.0) / 2.0, found);
      EXPECT_LE(std::hypot(found.x - on[0].x, found.y - on[0].y), tolerance) << "u " << u;
      EXPECT_LE(distance, tolerance);
      EXPECT_GE(t, 2.0 - 1e-9);
      EXPECT_LE(t, 4.0 + 1e-9);
    }
  }
}

// Moved off the piece along its normal: within the tolerance a hit (|dx| + |dy| of the moved point
// is at most 1.42 times the Euclidean move), at twice the tolerance a miss.
TEST_F(HitTestTest, PointsNearThePieceAreHitWithinTheToleranceOnly) {
  const double tolerance = 0.05;
  for (const Piece& p : Pieces()) {
    SCOPED_TRACE(p.name);
    const int k = static_cast<int>(p.points.size() / 3);
    for (double u : {0.25, 0.5, 0.75}) {
      VessaPoint on[2];
      ASSERT_TRUE(VessaBezierEvaluate(p.points.data(), k, p.offset, u, 1, on));
      // The derivative's length is divided out so that the normal has length 1 and the moves below
      // are true distances.
      const double speed = std::hypot(on[1].x, on[1].y);
      const VessaPoint normal{on[1].y / speed, -on[1].x / speed};
      for (double side : {1.0, -1.0}) {
        double t, distance;
        // The move is 0.6 * 0.05 = 0.03. Even on a diagonal normal |dx| + |dy| stays near 0.0426,
        // below 0.05, so the point is a hit in every direction.
        const VessaPoint near{on[0].x + side * 0.6 * tolerance * normal.x, on[0].y + side * 0.6 * tolerance * normal.y};
        EXPECT_TRUE(VessaBezierHitTestPiece(p.points.data(), k, p.offset, near, 0, 1, tolerance, t, &distance))
            << "u " << u << " side " << side;
        // The reported distance is the Euclidean one, 0.03 whatever the direction of the normal,
        // although a hit is decided on |dx| + |dy|.
        EXPECT_NEAR(distance, 0.6 * tolerance, 1e-6);
        // At 0.1 the point is outside by either measure, as |dx| + |dy| is at least the straight
        // distance.
        const VessaPoint far{on[0].x + side * 2 * tolerance * normal.x, on[0].y + side * 2 * tolerance * normal.y};
        EXPECT_FALSE(VessaBezierHitTestPiece(p.points.data(), k, p.offset, far, 0, 1, tolerance, t, nullptr))
            << "u " << u << " side " << side;
      }
    }
  }
}

TEST_F(HitTestTest, PieceWithAWeightThatIsNotPositiveIsNeverHit) {
  std::vector<double> piece = Homogeneous({{0, 0}, {10, 0}, {20, 5}});
  // Index 5 is the weight of the second control point: one full triple, then x and y.
  piece[5] = 0.0;
  double t;
  // The query is the first control point, where the piece starts, so the zero weight is what turns
  // a certain hit into a miss.
  EXPECT_FALSE(VessaBezierHitTestPiece(piece.data(), 3, 0, {0, 0}, 0, 1, 0.1, t, nullptr));
  EXPECT_FALSE(VessaBezierHitTest(piece.data(), 3, 0, {0, 0}, 0, 1, 0.1, 0, t, nullptr));
}

TEST_F(HitTestTest, LineArcPathAndCornerAtAndBeyondTheTolerance) {
  const double tol = 0.01;
  VessaCurvePtr line(VessaCurveNewLine({0, 0}, {10, 0}));
  VessaCurvePtr circle(VessaCurveNewCircle({0, 0}, 10));  // stored half 0..1, complement 1..2
  // Three quarters of a turn from (10, 0), counter-clockwise, ending at (0, -10). The gap is the
  // lower right quarter, where the case past the end lies.
  VessaCurvePtr arc(VessaCurveNewArcByAngles({0, 0}, 10, 0, 1.5 * kPi, 1));
  const VessaPoint vertices[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(vertices, 4));
  VessaCurvePtr corner(VessaCurveNewZeroArc({3, 4}, {1, 0}, {0, 1}));
  struct Case {
    const char* name;
    const VessaCurve* curve;
    VessaPoint point;
    bool hit;
    double t;
    int segment;
  };
  // Worked rows: on the line, x = 10.005 gives t = 1.0005, so the parameter is not clamped to the
  // end. At the corner, 0.4 + 0.4 = 0.8 tolerances is a hit and 0.6 + 0.6 = 1.2 a miss, though its
  // straight distance is about 0.85; the limit is on |dx| + |dy|.
  const Case cases[] = {
      {"line inside", line.get(), {4, 0.5 * tol}, true, 0.4, 1},
      {"line half a tolerance beyond its end", line.get(), {10 + 0.5 * tol, 0}, true, 1.0005, 1},
      {"line beyond the tolerance", line.get(), {10 + 1.5 * tol, 0}, false, 0, 0},
      {"line beside, beyond the tolerance", line.get(), {5, 1.5 * tol}, false, 0, 0},
      {"circle on the stored half", circle.get(), {0, 10 + 0.5 * tol}, true, 0.5, 0},
      {"circle on the complement", circle.get(), {0, -10}, true, 1.5, 1},
      {"arc at its end", arc.get(), {0, -10 - 0.5 * tol}, true, 1.0, 1},
      {"arc past its end", arc.get(), {10 * std::cos(1.75 * kPi), 10 * std::sin(1.75 * kPi)}, false, 0, 0},
      {"path third segment", path.get(), {5, 10 + 0.5 * tol}, true, 2.5, 2},
      {"path beyond the tolerance", path.get(), {5, 10 + 1.5 * tol}, false, 0, 0},
      {"corner at its point", corner.get(), {3 + 0.4 * tol, 4 + 0.4 * tol}, true, 0, 0},
      {"corner beyond", corner.get(), {3 + 0.6 * tol, 4 + 0.6 * tol}, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at values that no case expects, so a hit must have written the position.
    VessaParam position{-7, -7};
    double distance = -1;
    ASSERT_EQ(VessaCurveHitTest(c.curve, c.point, tol, &position, &distance), c.hit);
    // For a miss the t and segment in the table are fillers and are not compared.
    if (!c.hit) continue;
    EXPECT_NEAR(position.t, c.t, 1e-6);
    EXPECT_EQ(position.segment, c.segment);
    EXPECT_LE(distance, tol);
    // Both outputs are optional, and leaving them out must not change the verdict.
    EXPECT_TRUE(VessaCurveHitTest(c.curve, c.point, tol, nullptr, nullptr));
  }
  EXPECT_FALSE(VessaCurveHitTest(nullptr, {0, 0}, tol, nullptr, nullptr));
}

TEST_F(HitTestTest, SplinePointsAreFoundOnTheirSpanAndAJunctionOnTheFirst) {
  const VessaPoint fit[] = {{0, 0}, {10, 8}, {20, -4}, {30, 6}, {40, 0}};
  VessaCurvePtr spline(VessaCurveNewSplineThrough(fit, 5));
  // Refers to data inside the curve, so it is valid as long as spline is.
  const VessaSpline& s = *VessaCurveSpline(spline.get());
  for (double t = spline->start.t; t <= spline->end.t; t += (spline->end.t - spline->start.t) / 13) {
    VessaParam at{t, 0};
    VessaPoint p;
    ASSERT_TRUE(VessaCurvePointAt(spline.get(), at, p));
    VessaParam found{};
    double distance = 1;
    ASSERT_TRUE(VessaCurveHitTest(spline.get(), p, 0.01, &found, &distance)) << t;
    EXPECT_NEAR(found.t, t, 1e-4);
    // For a spline the segment is the index of a knot span, so the parameter found must lie
    // between knots[segment] and knots[segment + 1], both ends included.
    EXPECT_LE(s.knots[found.segment], found.t + 1e-9);
    EXPECT_GE(s.knots[found.segment + 1], found.t - 1e-9);
    // Raised by five times the tolerance, the point has to be missed.
    EXPECT_FALSE(VessaCurveHitTest(spline.get(), {p.x, p.y + 0.05}, 0.01, nullptr, nullptr)) << t;
  }
  // An inner knot: the span that ends there accepts it first.
  const int k = s.order;
  // With order k the first span runs from knots[k - 1] to knots[k], so knots[k] is where spans k -
  // 1 and k meet. Both contain the point, and the expected segment is k - 1.
  VessaParam junction{s.knots[k], 0};
  VessaPoint p;
  ASSERT_TRUE(VessaCurvePointAt(spline.get(), junction, p));
  VessaParam found{};
  ASSERT_TRUE(VessaCurveHitTest(spline.get(), p, 0.01, &found, nullptr));
  EXPECT_NEAR(found.t, s.knots[k], 1e-6);
  EXPECT_EQ(found.segment, k - 1);
}

// The copies are what transforming a clone gives, and the originals stay as they were.
TEST_F(HitTestTest, MovedAndTurnedCopiesEqualTransformedOriginals) {
  const VessaPoint fit[] = {{0, 0}, {10, 8}, {20, -4}, {30, 6}};
  const VessaPoint vertices[] = {{0, 0}, {10, 0}, {10, 10}};
  std::vector<VessaCurvePtr> curves;
  curves.emplace_back(VessaCurveNewLine({1, 2}, {5, 7}));
  curves.emplace_back(VessaCurveNewArcByAngles({3, 3}, 4, 0.2, 4.0, -1));
  curves.emplace_back(VessaCurveNewPathFromVertices(vertices, 3));
  // Relies on the path being the last curve added. The arc gives it a curved segment besides the
  // straight ones.
  VessaCurvePathArcTo(curves.back().get(), {15, 15}, {10, 20});
  curves.emplace_back(VessaCurveNewSplineThrough(fit, 4));
  curves.emplace_back(VessaCurveNewEllipse({2, 1}, 6, 3, 0.4));
  const VessaPoint move{12.5, -3.25};
  const VessaPoint centre{-4, 9};
  const double angle = 0.7;
  for (const VessaCurvePtr& c : curves) {
    SCOPED_TRACE(c->kind);
    VessaCurvePtr moved(VessaCurveCopyTranslated(c.get(), move));
    // The rotation is passed as cosine and sine, while the expected point below is turned by the
    // angle itself, so the two routes check each other.
    VessaCurvePtr turned(VessaCurveCopyRotated(c.get(), centre, std::cos(angle), std::sin(angle)));
    ASSERT_TRUE(moved);
    ASSERT_TRUE(turned);
    // A copy must own its geometry; sharing it would let a change to one curve reach the other.
    EXPECT_NE(moved->geometry, c->geometry);
    EXPECT_EQ(moved->kind, c->kind);
    EXPECT_EQ(turned->kind, c->kind);
    for (int i = 0; i <= 8; ++i) {
      // Nine evenly spaced positions from start to end. The segment stays that of the start, so
      // evaluation has to find the piece from t.
      VessaParam at{c->start.t + (c->end.t - c->start.t) * i / 8.0, c->start.segment};
      // The three evaluations get separate copies of the parameter, so that an adjustment made for
      // one curve cannot reach the next.
      VessaParam at2 = at, at3 = at;
      VessaPoint p, q, r;
      ASSERT_TRUE(VessaCurvePointAt(c.get(), at, p));
      ASSERT_TRUE(VessaCurvePointAt(moved.get(), at2, q));
      ASSERT_TRUE(VessaCurvePointAt(turned.get(), at3, r));
      // The comparison is made at equal parameters, so a copy must keep the parametrisation and
      // not just the shape.
      EXPECT_POINT_NEAR(q, VessaPoint({p.x + move.x, p.y + move.y}), 1e-9);
      VessaPoint expected;
      VessaPointRotateAbout(p, centre, angle, expected);
      EXPECT_POINT_NEAR(r, expected, 1e-9);
    }
  }
  // Copying no curve gives null.
  EXPECT_EQ(VessaCurveCopyTranslated(nullptr, move), nullptr);
  EXPECT_EQ(VessaCurveCopyRotated(nullptr, centre, 1, 0), nullptr);
}

}  // namespace hittest_test
