// Curve queries: points and derivatives, lengths, closest points, extents, closedness, arc and
// path data, sub-curves and step-along sampling, on worked cases for every kind; paths with
// several outlines (global segment numbering, nearest foot over all outlines).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../KernelTestSupport.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/curves/Path.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/evaluation/HitTest.h"
#include "kernel/splines/Spline.h"

namespace {

using kernel_test::At;
using kernel_test::ExpectPoint;

// Checks the curve queries by building small curves whose answers can be worked out by hand,
// asking for points, lengths, feet and hits, and comparing the results. A position is a
// VessaParam: t places it along the curve and segment names the piece, and on a path t counts
// through the segments, so 1.5 is the middle of the second. Curves are held by raw pointer, so a
// test frees what it or a helper has built. Some tests edit stored fields after construction;
// extents are stored too, so the path helpers recompute them after such edits.
constexpr double kPi = std::numbers::pi;

class EvaluateTest : public kernel_test::KernelFixture {};

// Main outline (0,0)-(100,0); one sub-path (100,0)-(100,50)-(0,50). Segments 0, 1, 2.
VessaCurve* TwoOutlinePath() {
  const VessaPoint main[] = {{0, 0}, {100, 0}};
  const VessaPoint sub[] = {{100, 0}, {100, 50}, {0, 50}};
  VessaCurve* c = VessaCurveNewPathFromVertices(main, 2);
  VessaPath* path = VessaCurvePath(c);
  // The list is created here because the append below needs one to add to.
  path->subpaths = VessaListNew();
  VessaVertexArray* a = VessaVertexArrayNew(nullptr, 3);
  VessaPathSetVertices(sub, 3, a);
  VessaListAppend(path->subpaths, a);
  // One main segment and two sub-path segments put the end at t = 1 + 2 = 3, on segment 2.
  // Projection ignores feet outside the used range, so the sub-path counts only once the end is
  // moved.
  c->end = VessaParam{3.0, 2};
  // The vertices were added behind the curve's back, so the stored box has to be rebuilt; a later
  // test expects its maxY to be 50, which comes from the sub-path.
  VessaCurveUpdateExtents(c);
  return c;
}

TEST_F(EvaluateTest, LineWorkedValues) {
  VessaCurve* c = VessaCurveNewLine({0, 0}, {10, 0});
  // A line is evaluated past its end without clamping: 0 + 1.5 * 10 = 15. Paths refuse such a
  // parameter.
  ExpectPoint(At(c, 1.5), 15, 0);
  EXPECT_DOUBLE_EQ(VessaCurveLength(c), 10.0);
  VessaPoint foot;
  VessaParam p;
  EXPECT_TRUE(VessaCurveProject(c, {5, 3}, &p, foot));
  EXPECT_DOUBLE_EQ(p.t, 0.5);
  ExpectPoint(foot, 5, 0);
  // The foot lies past the end, so the result is false, yet p is still written with the unclamped
  // parameter 12 / 10 = 1.2.
  EXPECT_FALSE(VessaCurveProject(c, {12, 0}, &p, foot));
  EXPECT_DOUBLE_EQ(p.t, 1.2);
  // Asking for derivatives up to order 2 fills three entries: the point, then the first and the
  // second derivative. For a line they are the end minus the start, (10, 0), and zero.
  VessaPoint d[3];
  VessaParam q{0.3, 1};
  ASSERT_TRUE(VessaCurveEvaluate(c, q, 2, d));
  ExpectPoint(d[1], 10, 0);
  ExpectPoint(d[2], 0, 0);
  // The parameters are given in falling order on purpose: the length between them is 10 * |0.2 -
  // 0.8| = 6, not negative.
  const VessaParam from{0.8, 1}, to{0.2, 1};
  EXPECT_NEAR(VessaCurveLengthBetween(c, &from, &to), 6.0, 1e-12);
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, QuarterArcPointIsNotAtTheProportionalAngle) {
  // A bulge is the tangent of a quarter of the sweep, so tan(pi / 8) gives a sweep of pi / 2, here
  // about the origin with radius 1.
  VessaCurve* c = VessaCurveNewArcBulge({1, 0}, {0, 1}, std::tan(kPi / 8));
  // A quarter of the sweep would be 22.5 degrees, the point (0.92388, 0.38268). The arc's own
  // parametrisation gives about 21.6 degrees instead; the two agree at the middle, t = 0.5, by
  // symmetry.
  ExpectPoint(At(c, 0.25), 0.92979, 0.36809, 1e-5);
  ExpectPoint(At(c, 0.5), std::sqrt(0.5), std::sqrt(0.5));
  EXPECT_NEAR(VessaCurveLength(c), kPi / 2, 1e-12);
  double k;
  VessaParam p{0.3, 0};
  ASSERT_TRUE(VessaCurveCurvatureAt(c, p, k));
  EXPECT_NEAR(k, 1.0, 1e-12);
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, FullCircleWorkedValues) {
  VessaCurve* c = VessaCurveNewCircle({0, 0}, 2);
  VessaPoint s, e;
  ASSERT_TRUE(VessaCurveStartPoint(c, s));
  ASSERT_TRUE(VessaCurveEndPoint(c, e));
  ExpectPoint(s, 2, 0);
  ExpectPoint(e, 2, 0);
  EXPECT_NEAR(VessaCurveLength(c), 4 * kPi, 1e-12);
  double sweep;
  ASSERT_TRUE(VessaCurveGetArcSweep(c, sweep));
  EXPECT_NEAR(sweep, 2 * kPi, 1e-12);
  EXPECT_TRUE(VessaCurveIsClosed(c));
  // A full circle runs over t = 0 .. 2, with the upper half on 0 .. 1 and the lower half on 1 ..
  // 2, so 1.5 is the lowest point.
  ExpectPoint(At(c, 1.5), 0, -2);
  VessaPoint foot;
  VessaParam p;
  EXPECT_TRUE(VessaCurveProject(c, {0, -5}, &p, foot));
  EXPECT_NEAR(p.t, 1.5, 1e-9);
  EXPECT_EQ(p.segment, 1);
  ExpectPoint(foot, 0, -2);
  EXPECT_TRUE(VessaCurveProject(c, {0, 5}, &p, foot));
  EXPECT_NEAR(p.t, 0.5, 1e-9);
  // The centre has no nearest point: the middle of the range stands in for it.
  EXPECT_TRUE(VessaCurveProject(c, {0, 0}, &p, foot));
  EXPECT_NEAR(p.t, 1.0, 1e-12);
  // The lowest point belongs to the second half, so the box must cover both halves of the circle.
  EXPECT_NEAR(c->extents.minY, -2, 1e-12);
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, HalfCircleArcData) {
  // Bulge 1 is tan(pi / 4), a half turn; being positive it runs counter-clockwise from (1, 0) over
  // (0, 1) to (-1, 0).
  VessaCurve* c = VessaCurveNewArcBulge({1, 0}, {-1, 0}, 1.0);
  VessaPoint centre;
  double radius, start, sweep;
  int orientation;
  ASSERT_TRUE(VessaCurveGetArcData(c, &centre, &radius, &start, &sweep, &orientation));
  ExpectPoint(centre, 0, 0);
  EXPECT_NEAR(radius, 1, 1e-12);
  EXPECT_NEAR(start, 0, 1e-12);
  EXPECT_NEAR(sweep, kPi, 1e-12);
  EXPECT_EQ(orientation, 1);
  ExpectPoint(At(c, 0.5), 0, 1);
  // Both ends have y = 0, so a maximum of 1 shows that the box takes in the top of the arc and not
  // just its ends.
  EXPECT_NEAR(c->extents.maxY, 1.0, 1e-12);
  EXPECT_FALSE(VessaCurveIsClosed(c));
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, ArcPiecesAcrossTheComplement) {
  VessaCurve* c = VessaCurveNewCircle({0, 0}, 1);
  // Trimming to 0.5 .. 1.5 keeps the left half of the circle, from (0, 1) through (-1, 0) to (0,
  // -1). The used part crosses t = 1, where the two halves meet, so sweep and length must add a
  // quarter turn from each.
  c->start = VessaParam{0.5, 0};
  c->end = VessaParam{1.5, 1};
  double sweep, start;
  ASSERT_TRUE(VessaCurveGetArcSweep(c, sweep));
  EXPECT_NEAR(sweep, kPi, 1e-12);
  ASSERT_TRUE(VessaCurveGetArcStartAngle(c, start));
  EXPECT_NEAR(start, kPi / 2, 1e-12);
  EXPECT_NEAR(VessaCurveLength(c), kPi, 1e-12);
  VessaPoint foot;
  VessaParam p;
  EXPECT_FALSE(VessaCurveProject(c, {5, 0}, &p, foot));  // (1, 0) lies outside 0.5 .. 1.5
  EXPECT_TRUE(VessaCurveProject(c, {-3, 0}, &p, foot));
  EXPECT_NEAR(p.t, 1.0, 1e-9);
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, ZeroRadiusCircleIsItsCentre) {
  VessaCurve* c = VessaCurveNewCircle({3, 4}, 0);
  // Starts at a value that is no orientation, so the 0 below shows that the call wrote it.
  int orientation = 5;
  ASSERT_TRUE(VessaCurveGetArcOrientation(c, orientation));
  EXPECT_EQ(orientation, 0);
  EXPECT_EQ(VessaCurveLength(c), 0.0);
  VessaPoint d[2];
  // With no radius, the parameter makes no difference: the point is the centre and the first
  // derivative is zero.
  VessaParam p{0.4, 0};
  ASSERT_TRUE(VessaCurveEvaluate(c, p, 1, d));
  ExpectPoint(d[0], 3, 4);
  ExpectPoint(d[1], 0, 0);
  double angle;
  // Orientation and length have an answer for a zero radius, but a start angle does not, so this
  // query reports failure.
  EXPECT_FALSE(VessaCurveGetArcStartAngle(c, angle));
  EXPECT_EQ(c->extents.minX, 3.0);
  EXPECT_EQ(c->extents.maxX, 3.0);
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, ClosedWhenStartAndEndParametersAgree) {
  VessaCurve* c = VessaCurveNewLine({0, 0}, {1, 0});
  EXPECT_FALSE(VessaCurveIsClosed(c));
  // Both parameters are now 0, so the used part begins and ends at the same place. The closed test
  // follows the used range, not the line's stored end at (1, 0).
  c->end = VessaParam{0.0, 1};
  EXPECT_TRUE(VessaCurveIsClosed(c));
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, PathEvaluationLengthAndSegments) {
  VessaCurve* c = VessaCurveNewPathAtPoint({0, 0});
  VessaCurvePathLineTo(c, {10, 0});
  // The arc goes through (15, 5) and ends at (10, 10), which makes it a half circle of radius 5
  // about (10, 5).
  VessaCurvePathArcTo(c, {15, 5}, {10, 10});
  ExpectPoint(At(c, 1.5), 15, 5);
  ExpectPoint(At(c, 2.0), 10, 10);
  VessaPoint p;
  // The path's range is 0 .. 2, and both of these lie outside it. Unlike a line, a path does not
  // extrapolate: after the refused call at -0.3, p is expected at the first vertex, not at (-3,
  // 0).
  VessaParam beyond{2.5, 2}, before{-0.3, 0};
  EXPECT_FALSE(VessaCurvePointAt(c, beyond, p));
  EXPECT_FALSE(VessaCurvePointAt(c, before, p));
  ExpectPoint(p, 0, 0);
  EXPECT_NEAR(VessaCurveLength(c), 10 + 5 * kPi, 1e-12);
  const VessaParam half{0.5, 0}, arcMid{1.5, 1};
  // Half of the line gives 5, and half of the half circle gives 5 * pi / 2 = 2.5 * pi.
  EXPECT_NEAR(VessaCurveLengthBetween(c, &half, &arcMid), 5 + 2.5 * kPi, 1e-12);
  // Equal parameters mean an empty stretch, not the whole path.
  EXPECT_NEAR(VessaCurveLengthBetween(c, &half, &half), 0.0, 1e-12);
  EXPECT_NEAR(c->extents.maxX, 15, 1e-12);
  // Starts as true so that the false expected for segment 0 must come from the call.
  bool isArc = true;
  VessaPoint centre, end;
  double radius, sweep;
  int orientation;
  // Null may be passed for values that are not wanted, here the start angle. The centre, radius
  // and sweep of segment 0 go unchecked because it is straight.
  ASSERT_TRUE(VessaCurveGetPathSegment(c, 0, &isArc, &centre, &end, &radius, nullptr, &sweep, &orientation));
  EXPECT_FALSE(isArc);
  ExpectPoint(end, 10, 0);
  ASSERT_TRUE(VessaCurveGetPathSegment(c, 1, &isArc, &centre, &end, &radius, nullptr, &sweep, &orientation));
  EXPECT_TRUE(isArc);
  ExpectPoint(centre, 10, 5);
  EXPECT_NEAR(radius, 5, 1e-12);
  EXPECT_NEAR(sweep, kPi, 1e-12);
  // Segments are numbered from 0, so 2 is one past the last and is refused.
  EXPECT_FALSE(VessaCurveGetPathSegment(c, 2, &isArc, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  double k;
  VessaParam onArc{1.3, 1};
  ASSERT_TRUE(VessaCurveCurvatureAt(c, onArc, k));
  // Curvature is one over the radius: 1 / 5.
  EXPECT_NEAR(k, 0.2, 1e-12);
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, SubPathsContinueTheSegmentNumbering) {
  VessaCurve* c = TwoOutlinePath();
  // The outlines store 2 + 3 vertices, but (100, 0) ends one and starts the other and is counted
  // once, giving 4.
  EXPECT_EQ(VessaCurveGetPathVertexCount(c), 4);
  ExpectPoint(At(c, 0.5), 50, 0);
  ExpectPoint(At(c, 1.5), 100, 25);
  ExpectPoint(At(c, 2.5), 50, 50);
  ExpectPoint(At(c, 3.0), 0, 50);
  EXPECT_NEAR(VessaCurveLength(c), 250, 1e-9);
  const VessaParam from{0.5, 0}, to{2.5, 2};
  // Half of segment 0, all of segment 1 and half of segment 2: 50 + 50 + 50. The stretch runs
  // across the joint between the outlines.
  EXPECT_NEAR(VessaCurveLengthBetween(c, &from, &to), 150, 1e-9);
  EXPECT_NEAR(c->extents.maxY, 50, 1e-12);
  bool isArc;
  VessaPoint end;
  // Global segment 2 is the second segment of the sub-path, which ends at (0, 50).
  ASSERT_TRUE(VessaCurveGetPathSegment(c, 2, &isArc, nullptr, &end, nullptr, nullptr, nullptr, nullptr));
  ExpectPoint(end, 0, 50);
  VessaCurveFree(c);
}

// The main outline has a perpendicular foot (50, 0) at distance 40, but the sub-path passes at
// distance 10: the projection is the nearer foot, not the first outline's.
TEST_F(EvaluateTest, ProjectionComparesEveryOutline) {
  VessaCurve* c = TwoOutlinePath();
  VessaPoint foot;
  VessaParam p;
  ASSERT_TRUE(VessaCurveProject(c, {50, 40}, &p, foot));
  ExpectPoint(foot, 50, 50);
  EXPECT_NEAR(p.t, 2.5, 1e-12);
  EXPECT_EQ(p.segment, 2);
  // Now the distances are swapped, 10 to the main outline and 40 to the sub-path, so the last
  // outline must not win merely by being looked at last.
  ASSERT_TRUE(VessaCurveProject(c, {50, 10}, &p, foot));
  ExpectPoint(foot, 50, 0);
  EXPECT_NEAR(p.t, 0.5, 1e-12);
  // Outside the used range the later outline's foot does not count.
  c->end = VessaParam{2.0, 1};
  // Segment 1 is still in range, but its foot (100, 40) is 50 away, so the foot on segment 0 at
  // distance 40 wins.
  ASSERT_TRUE(VessaCurveProject(c, {50, 40}, &p, foot));
  ExpectPoint(foot, 50, 0);
  VessaCurveFree(c);
}

// A path through (x, y) vertices, each with the bulge of the segment that starts there.
VessaCurve* BulgedPath(const std::vector<std::vector<double>>& v) {
  std::vector<VessaPoint> points;
  for (const auto& p : v) points.push_back({p[0], p[1]});
  VessaCurve* c = VessaCurveNewPathFromVertices(points.data(), static_cast<int>(points.size()));
  // Stops before the last vertex, as no segment starts there.
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    // Vertices are stored flat as x, y, bulge, so the bulge of vertex i is at 3 * i + 2. An entry
    // with two numbers gets bulge 0, a straight segment.
    VessaCurvePath(c)->main.vertices[3 * i + 2] = v[i].size() > 2 ? v[i][2] : 0;
  }
  // The bulges were written after construction and may push the outline beyond its vertices, so
  // the box is rebuilt. The caller frees the returned curve.
  VessaCurveUpdateExtents(c);
  return c;
}

// A closed outline whose top and left sides are arcs bowing inwards, and the point just outside
// its corner (10, 10) where no segment has a perpendicular foot: the corner is the nearest point,
// not the foot on the far left side. Also the ends of open paths, a joint between two arcs, and
// the start of a used part.
TEST_F(EvaluateTest, ProjectionOntoAPathTakesAVertexBeyondEverySegment) {
  // The outline runs counter-clockwise, where a positive bulge would bow a side outwards; the
  // negative ones bend the top and left sides into the square.
  const std::vector<std::vector<double>> closed = {{0, 0}, {10, 0}, {10, 10, -0.5}, {0, 10, -0.3}, {0, 0}};
  const std::vector<std::vector<double>> open = {{0, 0}, {10, 0}, {10, 10}};
  // Both arcs hang below the x axis, so (10, 1) lies above the joint at (10, 0).
  const std::vector<std::vector<double>> arcs = {{0, 0, 0.4}, {10, 0, 0.4}, {20, 0}};
  struct Case {
    const char* name;
    std::vector<std::vector<double>> path;
    double from;  // start of the used part
    VessaPoint q, foot;
    double t;
  };
  const Case cases[] = {
      {"outside the corner of a closed outline", closed, 0, {10.88, 11.40}, {10, 10}, 2},
      {"outside the start of a closed outline", closed, 0, {-0.5, -0.3}, {0, 0}, 0},
      {"an interior foot still wins", closed, 0, {5, -1}, {5, 0}, 0.5},
      {"beyond the end of an open path", open, 0, {10.5, 12}, {10, 10}, 2},
      {"before the start of an open path", open, 0, {-3, 1}, {0, 0}, 0},
      {"above the joint of two arcs", arcs, 0, {10, 1}, {10, 0}, 1},
      {"before the used part", open, 0.5, {-3, 0}, {5, 0}, 0.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaCurve* c = BulgedPath(k.path);
    // Moving the start to 0.5 makes the used part begin at (5, 0), inside segment 0. That point
    // then acts as an end of the path, and the expected foot is there rather than at the vertex
    // (0, 0).
    c->start = VessaParam{k.from, 0};
    VessaParam p{};
    VessaPoint foot{};
    // A path reports true for a vertex as well as for a perpendicular foot, whereas a line returns
    // false when the foot lies past its end.
    ASSERT_TRUE(VessaCurveProject(c, k.q, &p, foot));
    ExpectPoint(foot, k.foot.x, k.foot.y, 1e-9);
    EXPECT_NEAR(p.t, k.t, 1e-9);
    // Picked within the distance to that point, though no segment passes square to it.
    const double reach = std::fabs(k.q.x - k.foot.x) + std::fabs(k.q.y - k.foot.y);
    EXPECT_TRUE(VessaCurveHitTest(c, k.q, reach + 1e-6, &p, nullptr));
    // The hit test adds |dx| and |dy|. For the first case that is 0.88 + 1.40 = 2.28, and 0.9 of
    // it, 2.05, still exceeds the straight distance of about 1.65, so a miss here rules out a
    // Euclidean test.
    EXPECT_FALSE(VessaCurveHitTest(c, k.q, 0.9 * reach, &p, nullptr));
    VessaCurveFree(c);
  }
}

TEST_F(EvaluateTest, PathHitTestFirstHitOrNearest) {
  VessaCurve* c = TwoOutlinePath();
  VessaParam p;
  double d = 0;
  // Segment 1 passes exactly through this point, at t = 1.00002, but the end of segment 0 is
  // already within the tolerance and is the answer.
  ASSERT_TRUE(VessaCurvePathHitTest(c, 0, 3, {100, 0.001}, 0.01, &p, nullptr));
  EXPECT_NEAR(p.t, 1.0, 1e-9);  // the joint: the first segment's end
  // The point is 10 up segment 1, whose length is 50, so t = 1 + 10 / 50 = 1.2, and it is 0.005 to
  // the side.
  ASSERT_TRUE(VessaCurvePathHitTest(c, 0, 3, {99.995, 10}, 0.01, &p, &d));
  EXPECT_NEAR(p.t, 1.2, 1e-9);
  EXPECT_NEAR(d, 0.005, 1e-9);
  EXPECT_FALSE(VessaCurvePathHitTest(c, 0, 3, {50, 25}, 0.01, &p, &d));
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, ArcHitTestReachesTheComplement) {
  VessaCurve* c = VessaCurveNewCircle({0, 0}, 1);
  VessaParam p;
  double d;
  ASSERT_TRUE(VessaCurveArcHitTest(c, 0, 2, {0, -1.002}, 0.01, &p, &d));
  EXPECT_NEAR(p.t, 1.5, 1e-9);
  EXPECT_EQ(p.segment, 1);
  // The same point misses when the window is 0 .. 1, because that covers the upper half alone.
  EXPECT_FALSE(VessaCurveArcHitTest(c, 0, 1, {0, -1.002}, 0.01, &p, &d));
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, SubCurveOfATinyStretchIsRefused) {
  VessaCurve* c = VessaCurveNewLine({0, 0}, {10, 0});
  const VessaParam a{0.5, 1}, b{0.5005, 1}, e{0.8, 2};
  // The stretch is 0.0005 * 10 = 0.005 long, too short to become a curve, and the result is null.
  EXPECT_EQ(VessaCurveSubCurve(c, &a, &b), nullptr);
  // The piece is a curve of its own with its own extents, starting at x = 5, and is freed
  // separately from the source.
  VessaCurve* piece = VessaCurveSubCurve(c, &a, &e);
  ASSERT_NE(piece, nullptr);
  EXPECT_NEAR(VessaCurveLength(piece), 3.0, 1e-12);
  EXPECT_NEAR(piece->extents.minX, 5.0, 1e-12);
  VessaCurveFree(piece);
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, MidPointAndTangent) {
  VessaCurve* c = VessaCurveNewArcBulge({1, 0}, {-1, 0}, 1.0);
  // The factor -1 reverses the tangent. The arc runs counter-clockwise, so at its top it heads
  // towards -x, and the reversed tangent has a positive x.
  VessaPoint p, t;
  ASSERT_TRUE(VessaCurveMidPointTangent(c, -1, p, t));
  ExpectPoint(p, 0, 1);
  EXPECT_GT(t.x, 0);  // travelling left at the top, reversed
  VessaCurveFree(c);
}

TEST_F(EvaluateTest, SplineLengthProjectionAndOffset) {
  VessaCurve* circle = VessaCurveNewEllipse({0, 0}, 10, 10, 0);
  EXPECT_NEAR(VessaCurveLength(circle), 20 * kPi, 1e-3);
  VessaPoint foot;
  VessaParam p;
  ASSERT_TRUE(VessaCurveProject(circle, {0, 20}, &p, foot));
  ExpectPoint(foot, 0, 10, 1e-7);
  EXPECT_NEAR(p.t, 0.5, 1e-7);
  // A positive offset moves the curve to the right of its direction, outwards on this
  // counter-clockwise circle. The radius becomes 11, hence the length 22 * pi and the foot (-11,
  // 0).
  VessaCurveSpline(circle)->offset = 1.0;
  EXPECT_NEAR(VessaCurveLength(circle), 22 * kPi, 1e-3);
  ASSERT_TRUE(VessaCurveProject(circle, {-20, 0}, &p, foot));
  ExpectPoint(foot, -11, 0, 1e-7);
  VessaCurveFree(circle);

  // Collinear, evenly spaced control points: the length is the distance between the ends.
  VessaCurve* s = VessaCurveNewSpline(5, 4, 2);
  const VessaPoint pts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  // The control points go in first and the spline is finished afterwards; the queries come after
  // both steps.
  VessaSplineSetPoints(VessaCurveSpline(s), pts);
  VessaCurveFinishSpline(s);
  EXPECT_NEAR(VessaCurveLength(s), 4 * std::sqrt(2.0), 1e-6);
  // Beyond the end the nearest point is the end, where the curve is not perpendicular.
  EXPECT_FALSE(VessaCurveProject(s, {6, 5}, &p, foot));
  // The spline lies on the line y = x, so the foot of (3, 1) has both coordinates equal to (3 + 1)
  // / 2 = 2.
  ASSERT_TRUE(VessaCurveProject(s, {3, 1}, &p, foot));
  ExpectPoint(foot, 2, 2, 1e-7);
  VessaCurveFree(s);
}

// Collects a whole step-along run through a buffer of ten, joining batches as callers do.
std::vector<VessaPoint> StepAll(const VessaCurve* c, double tolerance, bool forward) {
  std::vector<VessaPoint> all;
  VessaParam at;
  // With no parameter given, this picks the end to set out from: the start when going forward, the
  // end when going backward.
  VessaCurveParamOrEnd(c, nullptr, at, forward);
  // The bound keeps a run that never reports completion from hanging the test.
  for (int guard = 0; guard < 10000; ++guard) {
    VessaPoint buf[10];
    int n = 0;
    const bool done = VessaCurveStepAlong(c, nullptr, at, tolerance, forward, buf, nullptr, 10, n);
    // A later batch begins by repeating the last point of the one before, so its first point is
    // skipped.
    for (int i = all.empty() ? 0 : 1; i < n; ++i) all.push_back(buf[i]);
    if (done) break;
  }
  return all;
}

TEST_F(EvaluateTest, StepAlongFollowsTheChordTolerance) {
  VessaCurve* half = VessaCurveNewArcBulge({100, 0}, {0, 0}, 1.0);
  const auto pts = StepAll(half, 0.01, true);
  // At radius 50 and tolerance 0.01 a chord spans 2 * asin(sqrt(0.01 / 100)), about 0.02 radians.
  // pi divided by that is 157.08, and adding one and truncating gives 158 chords, so 159 points.
  ASSERT_EQ(pts.size(), 159u);  // 158 chords
  ExpectPoint(pts.front(), 100, 0);
  ExpectPoint(pts.back(), 0, 0);
  for (const VessaPoint& q : pts) EXPECT_NEAR(VessaPointDistance(q, {50, 0}), 50, 1e-9);
  const auto back = StepAll(half, 0.01, false);
  ASSERT_EQ(back.size(), 159u);
  ExpectPoint(back.front(), 0, 0);
  VessaCurveFree(half);

  const VessaPoint square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  VessaCurve* path = VessaCurveNewPathFromVertices(square, 5);
  const auto corners = StepAll(path, 0.01, true);
  // Four straight segments give one chord each. The closing vertex repeats the first one's
  // coordinates but is a separate position, so it is counted.
  ASSERT_EQ(corners.size(), 5u);  // each shared vertex once
  ExpectPoint(corners[2], 1, 1);
  VessaCurveFree(path);

  VessaCurve* ellipse = VessaCurveNewEllipse({0, 0}, 5, 2, 0.3);
  const auto around = StepAll(ellipse, 0.001, true);
  ASSERT_GT(around.size(), 20u);
  for (size_t i = 0; i + 1 < around.size(); ++i) {
    // The middle of every chord stays near the curve.
    const VessaPoint mid{(around[i].x + around[i + 1].x) / 2, (around[i].y + around[i + 1].y) / 2};
    VessaPoint foot;
    // The return value is not needed, just the foot. The limit below leaves a tenth over the
    // tolerance of 0.001.
    VessaCurveProject(ellipse, mid, nullptr, foot);
    EXPECT_LE(VessaPointDistance(mid, foot), 0.0011);
  }
  VessaCurveFree(ellipse);

  VessaCurve* corner = VessaCurveNewZeroArc({0, 0}, {1, 0}, {0, 1});
  VessaParam at{0, 0};
  VessaPoint buf[4];
  // Starts at 7 so that the 0 expected below shows the count is set by the call and not added to.
  // A corner of radius zero has nothing to step along, so the run is done at once.
  int n = 7;
  EXPECT_TRUE(VessaCurveStepAlong(corner, nullptr, at, 0.01, true, buf, nullptr, 4, n));
  EXPECT_EQ(n, 0);
  VessaCurveFree(corner);
}

TEST_F(EvaluateTest, StepAlongResumesFromThePositionReached) {
  VessaCurve* half = VessaCurveNewArcBulge({100, 0}, {0, 0}, 1.0);
  VessaParam at{0, 0};
  VessaPoint buf[10];
  VessaParam pos[10];
  int n = 0;
  // False means that the buffer filled up before the end. The position in at has moved to the last
  // point written, and passing it back continues the run from there.
  EXPECT_FALSE(VessaCurveStepAlong(half, nullptr, at, 0.01, true, buf, pos, 10, n));
  EXPECT_EQ(n, 10);
  EXPECT_EQ(at.t, pos[9].t);
  const VessaPoint last = buf[9];
  EXPECT_FALSE(VessaCurveStepAlong(half, nullptr, at, 0.01, true, buf, pos, 10, n));
  ExpectPoint(buf[0], last.x, last.y);
  VessaCurveFree(half);
}

}  // namespace
