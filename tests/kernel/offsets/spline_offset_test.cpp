// Spline offset support: the extremum cache and its copies, the intervals on which an offset does
// not fold back (ellipse and circle splines offset inwards and outwards), the cusp search, and
// the polygon (order-2) vertex offsets with the places where a polygon offset has to split.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/SplineOffset.h"
#include "kernel/splines/Spline.h"

namespace {

// Checks where the offset of a spline stays free of folds and where a polygon offset has to stop.
// The ellipse and circle tests pass a signed distance through a helper that computes the curvature
// extrema first and then hands them to the interval search. The interval ends are judged by the
// curvature of the base curve, taken from a copy whose own offset is zeroed. Negative distances go
// inwards on these curves. Later tests cover the extremum cache, list conversion and order-2
// splines, with expected values worked out by hand.
double PlainCurvature(const VessaSpline* spline, VessaParam p) {
  VessaSpline plain = *spline;
  plain.offset = 0.0;
  double kappa = NAN;
  EXPECT_TRUE(VessaSplineCurvature(&plain, p, kappa));
  return kappa;
}

std::vector<VessaInterval> Intervals(const VessaCurve* curve, double d) {
  VessaSpline* spline = VessaCurveSpline(curve);
  // Must run before the interval search: it fills spline->extrema, which is passed on below
  // together with this count.
  const int count = VessaSplineComputeExtrema(spline);
  VessaList* list = VessaListNew();
  const int n = VessaSplineOffsetIntervals(spline, d, count, spline->extrema, curve->start, curve->end, list);
  EXPECT_EQ(n, VessaListCount(list));
  std::vector<VessaInterval> out;
  for (VessaListNode* node = list->first; node; node = node->next)
    out.push_back(*static_cast<VessaInterval*>(node->data));
  // The list's records are freed here, so the result holds copies by value rather than pointers
  // into the list.
  VessaListFreeAll(list, VessaFree);
  return out;
}

class SplineOffsetTest : public kernel_test::KernelFixture {};

TEST_F(SplineOffsetTest, EllipseInwardBeyondItsTightestRadiusSplitsAtFourCusps) {
  // Radius of curvature 2.5 at the ends of the long axis, 20 at the ends of the short one: an
  // inward offset by 4 folds back around both long-axis ends and leaves two valid stretches.
  VessaCurvePtr ellipse(VessaCurveNewEllipse({1, 2}, 10, 5, 0.0));
  ASSERT_TRUE(ellipse);
  const std::vector<VessaInterval> got = Intervals(ellipse.get(), -4.0);
  ASSERT_EQ(got.size(), 2u);
  const VessaSpline* spline = VessaCurveSpline(ellipse.get());
  // The long-axis ends lie at t = 0, 1 and 2 and the short-axis ends at 0.5 and 1.5, so each valid
  // stretch must stay strictly inside one of these halves.
  const double around[2][2] = {{0.0, 1.0}, {1.0, 2.0}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(::testing::Message() << "interval " << i);
    EXPECT_GT(got[i].start.t, around[i][0]);
    EXPECT_LT(got[i].end.t, around[i][1]);
    EXPECT_LT(got[i].start.t, got[i].end.t);
    for (const VessaParam& end : {got[i].start, got[i].end}) {
      const double kappa = PlainCurvature(spline, end);
      EXPECT_NEAR(kappa, 0.25, 1e-5) << "a cusp lies where the radius of curvature is 4";
      // The factor 1 + d * kappa scales the offset's speed and turns negative where it folds back.
      // At a long-axis end it is 1 - 4 * 0.4 = -0.6, at a short-axis end 1 - 4 * 0.05 = 0.8. No
      // tolerance is given, so a cusp rounded to the folded side fails.
      EXPECT_GE(1.0 - 4.0 * kappa, 0.0) << "reported on the valid side";
    }
  }
  // Symmetry of the ellipse: the cusps sit symmetrically about the short-axis ends.
  EXPECT_NEAR(got[0].start.t + got[0].end.t, 1.0, 1e-6);
  EXPECT_NEAR(got[1].start.t + got[1].end.t, 3.0, 1e-6);
}

TEST_F(SplineOffsetTest, OffsetsWithinEveryRadiusKeepTheWholeRange) {
  VessaCurvePtr ellipse(VessaCurveNewEllipse({0, 0}, 10, 5, 0.7));
  ASSERT_TRUE(ellipse);
  const VessaCurve* c = ellipse.get();
  // The tightest case is -2.4, just short of the smallest radius 2.5: 1 - 2.4 * 0.4 = 0.04 is
  // still positive. Outward offsets only raise the factor, however large they are.
  for (double d : {-1.0, -2.4, 1.0, 30.0}) {
    SCOPED_TRACE(::testing::Message() << "d = " << d);
    const std::vector<VessaInterval> got = Intervals(c, d);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_DOUBLE_EQ(got[0].start.t, c->start.t);
    EXPECT_DOUBLE_EQ(got[0].end.t, c->end.t);
  }
}

TEST_F(SplineOffsetTest, CircleInwardBeyondItsRadiusHasNoValidInterval) {
  VessaCurve* circle = VessaCurveNewCircle({3, 3}, 5);
  VessaCurvePtr spline(VessaCurveToSpline(circle));
  // The source circle is freed straight after the conversion, so the spline must not depend on it.
  VessaCurveFree(circle);
  ASSERT_TRUE(spline);
  EXPECT_EQ(VessaSplineComputeExtrema(VessaCurveSpline(spline.get())), 0) << "constant curvature: no extrema";
  // With no extrema to split at, the whole range is accepted or rejected as one. Curvature is 0.2
  // throughout, so -6 gives 1 - 1.2 = -0.2 and no interval, while -4 gives 0.2 and one.
  EXPECT_TRUE(Intervals(spline.get(), -6.0).empty());
  EXPECT_TRUE(Intervals(spline.get(), -5.5).empty());
  EXPECT_EQ(Intervals(spline.get(), -4.0).size(), 1u);
  EXPECT_EQ(Intervals(spline.get(), 1.0).size(), 1u);
}

TEST_F(SplineOffsetTest, CuspSearchLandsOnTheValidSide) {
  VessaCurvePtr ellipse(VessaCurveNewEllipse({0, 0}, 10, 5, 0.0));
  const VessaSpline* spline = VessaCurveSpline(ellipse.get());
  // The bracket runs from a long-axis end, where the factor is -0.6 for a total offset of -4, to a
  // short-axis end, where it is 0.8. That change of sign is what bisection needs.
  const VessaParam from{0.0, 2}, to{0.5, 2};
  VessaParam cusp{};
  ASSERT_TRUE(VessaOffsetCuspBisect(spline, 0.0, -4.0, from, to, cusp));
  EXPECT_NEAR(PlainCurvature(spline, cusp), 0.25, 1e-5);
  EXPECT_GE(1.0 - 4.0 * PlainCurvature(spline, cusp), 0.0);
  // The spline's own offset counts towards the total: -1 + -3 is the same cusp.
  VessaParam again{};
  ASSERT_TRUE(VessaOffsetCuspBisect(spline, -1.0, -3.0, from, to, again));
  EXPECT_NEAR(again.t, cusp.t, 1e-6);
  // A bracket without a sign change has no cusp.
  EXPECT_FALSE(VessaOffsetCuspBisect(spline, 0.0, -1.0, from, to, cusp));
  // Newton started outside the cusp's basin in a bracket of its own fails without wandering.
  VessaParam start{0.25, 2}, result{};
  // Either outcome is accepted: a cusp that is found must be a real one, and a failed search must
  // leave its result inside the bracket.
  const bool found = VessaOffsetCuspNewton(spline, 0.0, -4.0, from, to, start, result);
  if (found) {
    EXPECT_NEAR(PlainCurvature(spline, result), 0.25, 1e-5);
  } else {
    EXPECT_GE(result.t, from.t);
    EXPECT_LE(result.t, to.t);
  }
}

TEST_F(SplineOffsetTest, CopiesCarryTheCache) {
  VessaCurvePtr ellipse(VessaCurveNewEllipse({0, 0}, 8, 3, 0.0));
  VessaSpline* spline = VessaCurveSpline(ellipse.get());
  // -1 means not computed yet, which differs from 0, the valid answer for a circle.
  EXPECT_EQ(spline->extremaCount, -1);
  ASSERT_EQ(VessaSplineComputeExtrema(spline), 5);
  VessaCurvePtr copy(VessaCurveClone(ellipse.get()));
  VessaSpline* copied = VessaCurveSpline(copy.get());
  ASSERT_EQ(copied->extremaCount, 5);
  // The copy needs an array of its own, otherwise the mark written below would show up in the
  // original as well.
  ASSERT_NE(copied->extrema, spline->extrema);
  // Mark the copy's cache: a recomputation would overwrite the mark.
  copied->extrema[1].curvature = 123.0;
  EXPECT_EQ(VessaSplineComputeExtrema(copied), 5);
  EXPECT_EQ(copied->extrema[1].curvature, 123.0);
  EXPECT_DOUBLE_EQ(copied->extrema[4].position.t, spline->extrema[4].position.t);
}

TEST_F(SplineOffsetTest, ListToArrayKeepsTheOrder) {
  VessaList* list = VessaListNew();
  for (int i = 0; i < 3; ++i) VessaListAppend(list, VessaCurvatureExtremumNew(0.5 * i, 10 + i, -1.0 * i));
  // The array is a separate block holding the records by value, so array and list are each freed
  // below.
  auto* array = static_cast<VessaCurvatureExtremum*>(VessaListToArray(list, sizeof(VessaCurvatureExtremum)));
  ASSERT_NE(array, nullptr);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(array[i].position.t, 0.5 * i);
    EXPECT_EQ(array[i].position.segment, 10 + i);
    EXPECT_EQ(array[i].curvature, -1.0 * i);
  }
  VessaFree(array);
  VessaListFreeAll(list, VessaFree);
  VessaList* empty = VessaListNew();
  EXPECT_EQ(VessaListToArray(empty, sizeof(VessaCurvatureExtremum)), nullptr);
  VessaListFree(empty);
}

TEST_F(SplineOffsetTest, VertexOffsets) {
  const VessaPoint east{1, 0}, north{0, 1}, west{-1, 0};
  struct Case {
    const char* name;
    // A null direction means that there is no leg on that side of the vertex.
    const VessaPoint* in;
    const VessaPoint* out;
    double d;
    bool ok;
    VessaPoint expected;
  };
  // Positive d lies to the right of travel: going east through (5, 5), d = 1 gives (5, 4). At the
  // left turn the shifted legs y = 4 and x = 6 meet at (6, 4). A U-turn shifts them to the
  // parallels y = 4 and y = 6, which never meet.
  const Case cases[] = {
      {"start of a leg", nullptr, &east, 1, true, {5, 4}},
      {"end of a leg", &north, nullptr, 2, true, {7, 5}},
      {"left turn: the miter point", &east, &north, 1, true, {6, 4}},
      {"left turn, other side", &east, &north, -1, true, {4, 6}},
      {"straight on", &east, &east, 1, true, {5, 4}},
      {"U-turn", &east, &west, 1, false, {}},
      {"no legs", nullptr, nullptr, 1, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VessaPoint out{NAN, NAN};
    ASSERT_EQ(VessaOffsetVertex({5, 5}, c.in, c.out, c.d, out), c.ok);
    if (c.ok) {
      EXPECT_POINT_NEAR(out, c.expected, 1e-12);
    }
  }
}

TEST_F(SplineOffsetTest, PolylinePiecesEndWhereTheOffsetTurnsBack) {
  struct Case {
    const char* name;
    std::vector<VessaPoint> vertices;
    double d;
    std::vector<VessaPoint> expected;
  };
  // In the last case the third vertex would go to (8, -1). The step there from (8, 2) runs south
  // while its leg runs north, so the piece ends after two points.
  const Case cases[] = {
      {"open polyline, all used", {{0, 0}, {10, 0}, {10, 10}}, 1, {{0, -1}, {11, -1}, {11, 10}}},
      {"U-turn ends at the turning vertex", {{0, 0}, {10, 0}, {5, 0}}, 1, {{0, -1}, {10, -1}}},
      {"leg of no length", {{0, 0}, {5, 0}, {5, 0}, {8, 0}}, 1, {{0, -1}, {5, -1}}},
      {"inner offset wider than a leg reverses", {{0, 0}, {10, 0}, {10, 1}, {0, 1}}, -2, {{0, 2}, {8, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Room for one offset point per input vertex, the most a piece can need.
    std::vector<VessaPoint> out(c.vertices.size());
    const int n = VessaPolylineOffsetPiece(c.vertices.data(), static_cast<int>(c.vertices.size()), c.d, out.data());
    ASSERT_EQ(n, static_cast<int>(c.expected.size()));
    for (int i = 0; i < n; ++i) EXPECT_POINT_NEAR(out[i], c.expected[i], 1e-12);
  }
  const VessaPoint same[2] = {{1, 1}, {1, 1}};
  VessaPoint out[2];
  EXPECT_EQ(VessaPolylineOffsetPiece(same, 2, 1.0, out), 0) << "the first leg has no direction";
}

TEST_F(SplineOffsetTest, PolylineSplineFromPointsAndKnots) {
  const VessaPoint pts[3] = {{0, 0}, {4, 0}, {4, 3}};
  // Three points of order 2 take 3 + 2 = 5 knots. The doubled end knots make the curve start at t
  // = 2 and end at t = 7, and the inner knot 3 is where it passes the middle point.
  const double knots[5] = {2, 2, 3, 7, 7};
  VessaCurvePtr c(VessaCurveNewPolylineSpline(pts, 3, knots));
  ASSERT_TRUE(c);
  EXPECT_EQ(c->kind, kVessaBSpline);
  const VessaSpline* s = VessaCurveSpline(c.get());
  EXPECT_EQ(s->order, 2);
  // Points are stored as x, y, weight, so index 5 is the weight of the second point.
  EXPECT_EQ(s->points[5], 1.0);
  EXPECT_EQ(c->start.t, 2.0);
  EXPECT_EQ(c->end.t, 7.0);
  VessaParam middle{3.0, 0};
  VessaPoint p{};
  ASSERT_TRUE(VessaSplineEvaluate(s, middle, 0, &p));
  EXPECT_POINT_NEAR(p, pts[1], 1e-12);
  EXPECT_EQ(c->extents.maxX, 4.0);
  // A single point has no leg, so no curve is built.
  EXPECT_EQ(VessaCurveNewPolylineSpline(pts, 1, knots), nullptr);
}

}  // namespace
