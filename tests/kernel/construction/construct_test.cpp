// Curve constructors: lines, arcs and circles (full, zero radius, refused), paths grown vertex by
// vertex and split into segment curves, ellipses, degenerate inputs, and that building, cloning
// and freeing leave every record pool's live counter where it started.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../KernelTestSupport.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"

namespace construct_test {

using kernel_test::At;
using kernel_test::ExpectPoint;

constexpr double kPi = std::numbers::pi;

class ConstructTest : public kernel_test::KernelFixture {};

// The two ends are given in descending x, so the extents have to be sorted: x runs from 3 to -1
// and the box must still have minX -1 and maxX 3. Extents copied in start-to-end order would fail
// here.
TEST_F(ConstructTest, LineHasItsPositionsAndExtents) {
  VessaCurve* c = VessaCurveNewLine({3, 4}, {-1, 6});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, kVessaLine);
  EXPECT_EQ(c->start.t, 0.0);
  EXPECT_EQ(c->start.segment, 1);
  EXPECT_EQ(c->end.t, 1.0);
  EXPECT_EQ(c->end.segment, 2);
  EXPECT_EQ(c->userWord, 0u);
  EXPECT_DOUBLE_EQ(c->extents.minX, -1);
  EXPECT_DOUBLE_EQ(c->extents.minY, 4);
  EXPECT_DOUBLE_EQ(c->extents.maxX, 3);
  EXPECT_DOUBLE_EQ(c->extents.maxY, 6);
  VessaCurveFree(c);

  // This constructor takes a start and a displacement, not a second point: (1, 1) + (2, -3) gives
  // the end (3, -2).
  c = VessaCurveNewLineVector({1, 1}, {2, -3});
  ExpectPoint(At(c, 1.0), 3, -2);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, ZeroLengthLineIsAPointEverywhere) {
  VessaCurve* c = VessaCurveNewLine({2, 2}, {2, 2});
  ASSERT_NE(c, nullptr);
  ExpectPoint(At(c, 0.7), 2, 2);
  EXPECT_EQ(VessaCurveLength(c), 0.0);
  VessaPoint foot;
  VessaParam p;
  // Projection onto a segment divides by its squared length, which is 0 here. The result has to be
  // a successful foot at exactly t = 0, not a NaN parameter or a refusal.
  EXPECT_TRUE(VessaCurveProject(c, {5, 9}, &p, foot));
  EXPECT_EQ(p.t, 0.0);
  ExpectPoint(foot, 2, 2);
  EXPECT_EQ(c->extents.minX, c->extents.maxX);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, ArcByAnglesWithFullSweepIsAClosedCircle) {
  // A full turn is stored with the parameter range 0 to 2, where a partial arc ends at 1. The
  // start angle 0.5 is off the axes on purpose: the box then depends on the turning points, 1 - 3
  // = -2 and 1 + 3 = 4, and not on the ends.
  VessaCurve* c = VessaCurveNewArcByAngles({1, 1}, 3, 0.5, 2 * kPi, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, kVessaArc);
  EXPECT_EQ(c->end.t, 2.0);
  EXPECT_EQ(c->end.segment, 1);
  VessaPoint s, e;
  ASSERT_TRUE(VessaCurveStartPoint(c, s));
  ASSERT_TRUE(VessaCurveEndPoint(c, e));
  ExpectPoint(e, s.x, s.y, 1e-9);
  EXPECT_NEAR(c->extents.minX, -2, 1e-9);
  EXPECT_NEAR(c->extents.maxY, 4, 1e-9);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, ArcByAnglesTurnsClockwiseForOtherOrientations) {
  // The sweep is passed as a positive quarter turn and the last argument alone sets the direction.
  // From (2, 0), clockwise by 90 degrees, the arc ends at (0, -2); a counter-clockwise one would
  // end at (0, 2).
  VessaCurve* c = VessaCurveNewArcByAngles({0, 0}, 2, 0, kPi / 2, -1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->end.segment, 0);
  ExpectPoint(At(c, 1.0), 0, -2);
  int orientation = 0;
  ASSERT_TRUE(VessaCurveGetArcOrientation(c, orientation));
  EXPECT_EQ(orientation, -1);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, CentreStartEndWithCoincidentEndsIsTheFullCircle) {
  // The ends lie 0.001 apart, which counts as coincident. The request is therefore read as a whole
  // turn and not as a tiny arc, and t = 1, halfway through the range 0 to 2, lies opposite the
  // start at (0, -5).
  VessaCurve* c = VessaCurveNewArcCentreStartEnd({0, 0}, {0, 5}, {0.001, 5}, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->end.t, 2.0);
  EXPECT_TRUE(VessaCurveIsClosed(c));
  ExpectPoint(At(c, 1.0), 0, -5);
  VessaCurveFree(c);

  // With distinct ends the same constructor gives a partial arc ending at t = 1. Its middle
  // parameter falls on the 45 degree direction, at 5 * 0.7071 = 3.5355 in both coordinates.
  c = VessaCurveNewArcCentreStartEnd({0, 0}, {5, 0}, {0, 5}, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->end.t, 1.0);
  ExpectPoint(At(c, 0.5), 5 * std::sqrt(0.5), 5 * std::sqrt(0.5));
  VessaCurveFree(c);
}

TEST_F(ConstructTest, ZeroRadiusCircleReportsRadiusZeroAndTheCentre) {
  VessaCurve* c = VessaCurveNewCircle({4, -1}, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, kVessaArc);
  // The start value -5 is neither the answer nor a plausible radius, so a getter that returns true
  // without writing the output is caught.
  double r = -5;
  ASSERT_TRUE(VessaCurveGetArcRadius(c, r));
  EXPECT_EQ(r, 0.0);
  for (double t : {0.0, 0.3, 1.0, 1.7, 2.0}) ExpectPoint(At(c, t), 4, -1);
  VessaCurveFree(c);

  // A circle through its own centre has radius 0, so it takes on the same behaviour without a
  // radius being passed.
  c = VessaCurveNewCircleThroughPoint({4, -1}, {4, -1});
  ASSERT_NE(c, nullptr);
  ExpectPoint(At(c, 0.4), 4, -1);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, ImpossibleArcsAreRefused) {
  // Three ways to leave a tangent arc undefined: start equal to end, a tangent without direction,
  // and ends only 0.001 apart. The last call takes start, end and then the tangent at the end, a
  // different order from the two above it.
  EXPECT_EQ(VessaCurveNewArcStartTangentEnd({1, 1}, {1, 0}, {1, 1}), nullptr);
  EXPECT_EQ(VessaCurveNewArcStartTangentEnd({1, 1}, {0, 0}, {5, 1}), nullptr);
  EXPECT_EQ(VessaCurveNewArcEndTangentStart({1, 1}, {1.001, 1}, {1, 0}), nullptr);
  VessaCurve* line = VessaCurveNewLine({0, 0}, {1, 0});
  EXPECT_EQ(VessaCurveNewComplementArc(line), nullptr);
  VessaCurveFree(line);
  // Collinear points are not refused. They give an arc record with bulge 0 that evaluates like the
  // chord, so callers need not handle a null result for them. What such a record lacks is a
  // circle, which is why its complement is null below.
  VessaCurve* straight = VessaCurveNewArc3Points({0, 0}, {1, 0}, {2, 0});
  ASSERT_NE(straight, nullptr);
  EXPECT_EQ(VessaCurveArc(straight)->bulge, 0.0);
  ExpectPoint(At(straight, 0.5), 1, 0);
  EXPECT_EQ(VessaCurveNewComplementArc(straight), nullptr);
  VessaCurveFree(straight);
}

// With no chord and no circle through the points the bulge has to fall back to 0. The tangent
// constructors refuse coincident ends, while this one returns a usable curve of length 0.
TEST_F(ConstructTest, CoincidentPointsGiveAStraightRecordOfLengthZero) {
  VessaCurve* c = VessaCurveNewArc3Points({3, 3}, {3, 3}, {3, 3});
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(VessaCurveArc(c)->bulge, 0.0);
  EXPECT_NEAR(VessaCurveLength(c), 0.0, 1e-12);
  ExpectPoint(At(c, 0.5), 3, 3);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, TangentArcsStartAlongTheirTangent) {
  VessaCurve* c = VessaCurveNewArcStartTangentEnd({0, 0}, {0, 1}, {2, 0});
  ASSERT_NE(c, nullptr);
  ExpectPoint(At(c, 0.5), 1, 1);  // clockwise half circle about (1, 0)
  VessaCurveFree(c);
  // The tangent belongs to the end point here: arriving at (2, 0) while heading down gives the
  // same clockwise half circle as leaving (0, 0) heading up, hence the same midpoint (1, 1).
  c = VessaCurveNewArcEndTangentStart({0, 0}, {2, 0}, {0, -1});
  ASSERT_NE(c, nullptr);
  ExpectPoint(At(c, 0.0), 0, 0);
  ExpectPoint(At(c, 0.5), 1, 1);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, ComplementArcClosesTheCircle) {
  // The bulge is the tangent of a quarter of the sweep, so 90 degrees gives tan(22.5 degrees) =
  // 0.4142. The complement starts where the quarter ends, keeps its turning sense and covers the
  // remaining 270 degrees, 1.5 * pi at radius 1.
  VessaCurve* quarter = VessaCurveNewArcBulge({1, 0}, {0, 1}, std::tan(kPi / 8));
  VessaCurve* rest = VessaCurveNewComplementArc(quarter);
  ASSERT_NE(rest, nullptr);
  ExpectPoint(At(rest, 0.0), 0, 1);
  ExpectPoint(At(rest, 1.0), 1, 0);
  EXPECT_NEAR(VessaCurveLength(rest), 1.5 * kPi, 1e-9);
  VessaCurveFree(rest);
  VessaCurveFree(quarter);
}

TEST_F(ConstructTest, PathGrowsVertexByVertex) {
  VessaCurve* c = VessaCurveNewPathAtPoint({0, 0});
  ASSERT_NE(c, nullptr);
  // The end parameter of a path is its vertex count minus one, and the end segment is one less
  // again. A lone vertex therefore gives t = 0 and segment -1, and three vertices give t = 2 and
  // segment 1.
  EXPECT_EQ(c->end.t, 0.0);
  EXPECT_EQ(c->end.segment, -1);
  // Appends return the path they were given on success and null on refusal, so comparing with c
  // checks that the path was changed in place.
  ASSERT_EQ(VessaCurvePathLineTo(c, {10, 0}), c);
  ASSERT_EQ(VessaCurvePathLineTo(c, {10, 10}), c);
  EXPECT_EQ(VessaCurveGetPathVertexCount(c), 3);
  EXPECT_EQ(c->end.t, 2.0);
  EXPECT_EQ(c->end.segment, 1);
  // The tangent arc continues upwards and bends back to (0, 10): its top lies above 10.
  ASSERT_EQ(VessaCurvePathTangentArcTo(c, {0, 10}), c);
  EXPECT_EQ(c->end.t, 3.0);
  // The arc leaves (10, 10) heading up and ends 10 units to the left, so it is a half circle about
  // (5, 10) with radius 5 and its top is at 10 + 5 = 15.
  EXPECT_NEAR(c->extents.maxY, 15.0, 1e-9);
  ASSERT_EQ(VessaCurvePathArcTo(c, {-5, 5}, {0, 0}), c);
  EXPECT_NEAR(c->extents.minX, -5.0, 1e-9);
  EXPECT_TRUE(VessaCurveIsClosed(c));
  // Removing the last segment must recompute the extents, because a box that can grow but not
  // shrink would keep minX at -5 after the arc that reached it is gone.
  ASSERT_EQ(VessaCurvePathRemoveLast(c), c);
  EXPECT_EQ(c->end.t, 3.0);
  EXPECT_NEAR(c->extents.minX, 0.0, 1e-9);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, PathAppendsRefuseWhatTheyCannotDo) {
  VessaCurve* c = VessaCurveNewPathAtPoint({1, 1});
  // A single vertex has no segment to take away, and no last direction for a tangent arc to
  // continue. Both calls return null, and the end parameter checked next shows that the path kept
  // its state.
  EXPECT_EQ(VessaCurvePathRemoveLast(c), nullptr);
  EXPECT_EQ(VessaCurvePathTangentArcTo(c, {5, 5}), nullptr);
  EXPECT_EQ(c->end.t, 0.0);
  VessaCurve* line = VessaCurveNewLine({0, 0}, {1, 0});
  EXPECT_EQ(VessaCurvePathLineTo(line, {2, 2}), nullptr);
  EXPECT_EQ(VessaCurvePathSegmentCurve(line, 0), nullptr);
  EXPECT_EQ(VessaCurveExplodePath(line, nullptr), nullptr);
  VessaCurveFree(line);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, SegmentCurvesCoverThePathAndItsPartialEnds) {
  const VessaPoint pts[] = {{0, 0}, {10, 0}, {10, 10}};
  VessaCurve* c = VessaCurveNewPathFromVertices(pts, 3);
  VessaCurve* s0 = VessaCurvePathSegmentCurve(c, 0);
  VessaCurve* s1 = VessaCurvePathSegmentCurve(c, 1);
  ASSERT_NE(s0, nullptr);
  ASSERT_NE(s1, nullptr);
  // Three vertices make two segments, so 0 and 1 are the valid indices and 2 is already out of
  // range.
  EXPECT_EQ(VessaCurvePathSegmentCurve(c, 2), nullptr);
  EXPECT_EQ(s0->kind, kVessaLine);
  ExpectPoint(At(s1, 1.0), 10, 10);
  VessaCurveFree(s0);
  VessaCurveFree(s1);

  // A path used from 0.5 to 1.25: the first piece starts halfway, the last ends at a quarter.
  c->start = VessaParam{0.5, 0};
  // Path parameters count segments: 1.25 is a quarter of the way along segment 1. The used lengths
  // are 5 of the first 10 units and 2.5 of the second, hence the 7.5 expected below.
  c->end = VessaParam{1.25, 1};
  VessaList* pieces = VessaCurveExplodePath(c, nullptr);
  ASSERT_EQ(VessaListCount(pieces), 2);
  // The list keeps its own position, so the first element must be fetched before the next one.
  auto* first = static_cast<VessaCurve*>(VessaListFirstData(pieces));
  auto* last = static_cast<VessaCurve*>(VessaListNextData(pieces));
  EXPECT_EQ(first->start.t, 0.5);
  EXPECT_EQ(last->end.t, 0.25);
  EXPECT_EQ(last->end.segment, 1);
  EXPECT_NEAR(VessaCurveLength(first) + VessaCurveLength(last), 7.5, 1e-12);
  // The pieces are curves of their own, and the callback frees each one along with the list.
  VessaListFreeAll(pieces, VessaCurveFreeData);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, ZeroVertexPathIsEmptyButSafe) {
  VessaCurve* c = VessaCurveNewPathFromVertices(nullptr, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(VessaCurveGetPathVertexCount(c), 0);
  VessaPoint p, foot;
  VessaParam at{0, 0};
  EXPECT_FALSE(VessaCurvePointAt(c, at, p));
  EXPECT_FALSE(VessaCurveProject(c, {1, 1}, nullptr, foot));
  EXPECT_EQ(VessaCurveLength(c), 0.0);
  EXPECT_EQ(VessaCurvePathSegmentCurve(c, 0), nullptr);
  EXPECT_EQ(VessaCurveToSpline(c), nullptr);
  VessaMatrix m;
  // An unequal scale would force a circular arc to become a spline. With no vertices there is
  // nothing to convert, and the transform must still succeed and return the same curve.
  VessaMatrixSetScale({0, 0}, 2, 1, m);
  EXPECT_EQ(VessaCurveTransform(c, m), c);
  VessaCurve* copy = VessaCurveClone(c);
  ASSERT_NE(copy, nullptr);
  VessaCurveFree(copy);
  // Growing it from nothing: the first append is its first vertex.
  ASSERT_EQ(VessaCurvePathLineTo(c, {2, 3}), c);
  ASSERT_EQ(VessaCurvePathLineTo(c, {4, 3}), c);
  // Two appends make one segment, since the first supplied just the starting vertex (2, 3).
  EXPECT_EQ(c->end.t, 1.0);
  EXPECT_EQ(VessaCurveGetPathVertexCount(c), 2);
  EXPECT_NEAR(VessaCurveLength(c), 2.0, 1e-12);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, EllipseHasTheConicControlPoints) {
  VessaCurve* c = VessaCurveNewEllipse({1, 2}, 5, 2, 0);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, kVessaRationalSpline);
  EXPECT_EQ(c->start.t, 0.0);
  EXPECT_EQ(c->start.segment, 2);
  EXPECT_EQ(c->end.t, 2.0);
  EXPECT_EQ(c->end.segment, 8);
  const VessaSpline& s = *VessaCurveSpline(c);
  ASSERT_EQ(s.count, 9);
  ASSERT_EQ(s.order, 3);
  // Each row is x, y and weight, with x and y already divided by the weight. The points (1, 4) and
  // (1, 0) lie on the ellipse although they weigh 0.5. For the first quarter the middle weight
  // relative to its ends is 0.5 / sqrt(1 * 0.5) = 0.7071, the cosine of 45 degrees that a quarter
  // turn needs.
  const double expected[9][3] = {{6, 2, 1},   {6, 4, .5}, {1, 4, .5}, {-4, 4, .5}, {-4, 2, 1},
                                 {-4, 0, .5}, {1, 0, .5}, {6, 0, .5}, {6, 2, 1}};
  for (int i = 0; i < 9; ++i) {
    // Control points are stored as (x * w, y * w, w), three doubles each, so positions have to be
    // divided by the weight before they are compared.
    const double w = s.points[3 * i + 2];
    EXPECT_NEAR(w, expected[i][2], 1e-12) << i;
    EXPECT_NEAR(s.points[3 * i] / w, expected[i][0], 1e-12) << i;
    EXPECT_NEAR(s.points[3 * i + 1] / w, expected[i][1], 1e-12) << i;
  }
  ExpectPoint(At(c, 0.5), 1, 4);
  ExpectPoint(At(c, 1.0), -4, 2);
  ExpectPoint(At(c, 1.5), 1, 0);
  VessaPoint centre;
  double a1, a2, angle;
  ASSERT_TRUE(VessaCurveGetEllipseData(c, centre, a1, a2, angle));
  ExpectPoint(centre, 1, 2);
  EXPECT_NEAR(a1, 5, 1e-9);
  EXPECT_NEAR(a2, 2, 1e-9);
  EXPECT_NEAR(angle, 0, 1e-9);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, BareSplineGetsItsKnotLayout) {
  // Five control points of order 3 leave 5 - 3 + 1 = 3 spans, so the range is 0 to 3. The second
  // build changes the last argument and must arrive at the same range.
  VessaCurve* c = VessaCurveNewSpline(5, 3, 2);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, kVessaBSpline);
  EXPECT_EQ(c->start.t, 0.0);
  EXPECT_EQ(c->end.t, 3.0);
  EXPECT_EQ(c->end.segment, 4);
  VessaCurveFree(c);
  c = VessaCurveNewSpline(5, 3, 1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->start.t, 0.0);
  EXPECT_EQ(c->end.t, 3.0);
  VessaCurveFree(c);
}

TEST_F(ConstructTest, BuildCloneFreeSequencesLeaveNoRecordAlive) {
  const VessaPoint pts[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Repetition makes a leak of one record per round add up, and lets records freed in one round be
  // used again in the next.
  for (int round = 0; round < 50; ++round) {
    VessaCurve* curves[] = {
        VessaCurveNewLine({0, 0}, {1, 1}),          VessaCurveNewCircle({0, 0}, 1),
        VessaCurveNewArcBulge({0, 0}, {1, 0}, 0.4), VessaCurveNewPathFromVertices(pts, 4),
        VessaCurveNewEllipse({0, 0}, 3, 1, 0.2),    VessaCurveNewZeroArc({0, 0}, {1, 0}, {0, 1}),
    };
    for (VessaCurve* c : curves) {
      ASSERT_NE(c, nullptr);
      VessaCurve* copy = VessaCurveClone(c);
      VessaCurve* spline = VessaCurveToSpline(copy);
      // Just the path can be exploded. For the other five curves the list is null, so the loop
      // also relies on the list free accepting null.
      VessaList* pieces = c->kind == kVessaPath ? VessaCurveExplodePath(c, nullptr) : nullptr;
      VessaListFreeAll(pieces, VessaCurveFreeData);
      VessaCurveFree(spline);
      VessaCurveFree(copy);
      VessaCurveFree(c);
    }
  }
  // Transforms that swap the geometry record (arc -> spline) free the old one.
  VessaCurve* arc = VessaCurveNewArcBulge({1, 0}, {0, 1}, 0.4);
  VessaMatrix m;
  VessaMatrixSetScale({0, 0}, 2, 1, m);
  // A circle scaled by 2 in x alone is an ellipse, which a bulge cannot describe. The curve handle
  // stays the same while its geometry is exchanged, so the single free below must release the new
  // record.
  ASSERT_NE(VessaCurveTransform(arc, m), nullptr);
  VessaCurveFree(arc);
}

TEST_F(ConstructTest, InterpolatedSplinesPassThroughTheirPoints) {
  const VessaPoint pts[] = {{0, 0}, {3, 2}, {5, -1}, {9, 0}};
  VessaCurve* open = VessaCurveNewSplineThrough(pts, 4);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->kind, kVessaBSpline);
  // Four points give six control points at order 4, two more than the points interpolated. The
  // closed spline below gets 4 + 3 = 7.
  EXPECT_EQ(VessaCurveSpline(open)->count, 6);
  EXPECT_EQ(VessaCurveSpline(open)->order, 4);
  VessaPoint s, e;
  ASSERT_TRUE(VessaCurveStartPoint(open, s));
  ASSERT_TRUE(VessaCurveEndPoint(open, e));
  ExpectPoint(s, 0, 0, 1e-9);
  ExpectPoint(e, 9, 0, 1e-9);
  for (const VessaPoint& q : pts) {
    VessaPoint foot;
    // The interpolated points need not be control points, so each is projected back onto the curve
    // and its distance to the foot must vanish.
    VessaCurveProject(open, q, nullptr, foot);
    EXPECT_NEAR(VessaPointDistance(q, foot), 0.0, 1e-7);
  }
  VessaCurveFree(open);

  VessaCurve* closed = VessaCurveNewClosedSpline(pts, 4, 3);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(VessaCurveSpline(closed)->count, 7);
  EXPECT_TRUE(VessaCurveIsClosed(closed));
  VessaCurveFree(closed);

  // Two equal consecutive points have no centripetal parameter.
  const VessaPoint twice[] = {{0, 0}, {1, 1}, {1, 1}, {2, 0}};
  EXPECT_EQ(VessaCurveNewSplineThrough(twice, 4), nullptr);
  // One point cannot span a curve, so it is refused as well.
  EXPECT_EQ(VessaCurveNewSplineThrough(pts, 1), nullptr);
}

}  // namespace construct_test
