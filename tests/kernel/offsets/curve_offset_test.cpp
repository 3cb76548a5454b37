// Single-curve offsets by kind: lines, arcs (inwards beyond the radius fails), circles, corners
// (the rounding arc), paths (one curve per offset outline), splines (one piece per valid interval,
// every point |d| from the source) and polygons in spline form; nothing leaks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../KernelTestSupport.h"
#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/offsets/CurveOffset.h"
#include "kernel/splines/Spline.h"

namespace {

// Offsets into a fresh list and hands the curves back as owners.
std::vector<VessaCurvePtr> OffsetList(const VessaCurve* curve, double d, int* count = nullptr) {
  // The list starts empty, so the returned count must equal its length: the call has to report
  // exactly the curves it appended.
  VessaList* list = VessaListNew();
  const int n = VessaCurveOffsetToList(curve, d, list);
  if (count) *count = n;
  EXPECT_EQ(n, VessaListCount(list));
  std::vector<VessaCurvePtr> out;
  for (VessaListNode* node = list->first; node; node = node->next)
    out.emplace_back(static_cast<VessaCurve*>(node->data));
  // This releases the list and its nodes but not the curves, which the owning pointers in out now
  // hold. Freeing the data here as well would free each curve twice.
  VessaListFree(list);
  return out;
}

// Evaluates c at the parameter t, which runs over the whole curve. The segment index is filled in
// from t first, so a path is evaluated on the right segment. The result starts as NaN, so that
// after a failed evaluation a distance check cannot pass on a leftover coordinate.
VessaPoint PointAt(const VessaCurve* c, double t) {
  VessaParam p{t, 0};
  VessaCurveParamSegment(c, p);
  VessaPoint out{NAN, NAN};
  EXPECT_TRUE(VessaCurvePointAt(c, p, out)) << "t = " << t;
  return out;
}

class CurveOffsetTest : public kernel_test::KernelFixture {};

// The line runs along +x, so its right is -y: d = 2 puts it at y = -2 and d = -2 at y = +2. The
// caller's userWord has to travel with the offset, and the extents have to follow the moved
// points.
TEST_F(CurveOffsetTest, LineMovesAlongItsRightHandNormal) {
  VessaCurvePtr line(VessaCurveNewLine({0, 0}, {10, 0}));
  line->userWord = 77;
  for (double d : {2.0, -2.0}) {
    VessaCurvePtr off(VessaCurveOffset(line.get(), d));
    ASSERT_TRUE(off);
    EXPECT_EQ(off->kind, kVessaLine);
    EXPECT_EQ(off->userWord, 77u);
    EXPECT_POINT_NEAR(PointAt(off.get(), 0), (VessaPoint{0, -d}), 1e-12);
    EXPECT_POINT_NEAR(PointAt(off.get(), 1), (VessaPoint{10, -d}), 1e-12);
    EXPECT_NEAR(off->extents.minY, -d, 1e-12);
  }
}

TEST_F(CurveOffsetTest, ArcGrowsOrFailsAtItsCentre) {
  VessaCurvePtr arc(VessaCurveNewArcByAngles({1, 1}, 5, 0.3, 1.2, 1));  // counter-clockwise, radius 5
  ASSERT_TRUE(arc);
  struct Case {
    double d;
    double radius;  // 0: the offset fails
  };
  // On a counter-clockwise arc the right-hand side points away from the centre, so the new radius
  // is 5 + d. At -5 it is exactly zero and at -7 it would be -2; both must fail rather than give a
  // point or an arc turned inside out.
  const Case cases[] = {{1, 6}, {-2, 3}, {-5, 0}, {-7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "d = " << c.d);
    int count = -1;
    std::vector<VessaCurvePtr> got = OffsetList(arc.get(), c.d, &count);
    // Both entry points must agree on failure: the list form adds nothing and the single form
    // returns null.
    if (c.radius == 0) {
      EXPECT_EQ(count, 0);
      EXPECT_EQ(VessaCurveOffset(arc.get(), c.d), nullptr);
      continue;
    }
    ASSERT_EQ(count, 1);
    double radius = 0;
    ASSERT_TRUE(VessaCurveGetArcRadius(got[0].get(), radius));
    EXPECT_NEAR(radius, c.radius, 1e-9);
    // The radius alone would not show a shifted centre, so a point of the arc is measured from the
    // source's centre too.
    EXPECT_NEAR(VessaPointDistance(PointAt(got[0].get(), 0.5), {1, 1}), c.radius, 1e-9);
  }
}

TEST_F(CurveOffsetTest, CircleOffsetHasRadiusRPlusD) {
  VessaCurvePtr circle(VessaCurveNewCircle({2, -3}, 5));
  for (double d : {1.5, -4.0}) {
    VessaCurvePtr off(VessaCurveOffset(circle.get(), d));
    ASSERT_TRUE(off);
    EXPECT_DOUBLE_EQ(off->end.t, 2.0) << "still the whole circle";
    for (double t : {0.0, 0.4, 1.0, 1.7}) EXPECT_NEAR(VessaPointDistance(PointAt(off.get(), t), {2, -3}), 5 + d, 1e-9);
    // The rightmost point lies at centre plus radius: 2 + 6.5 = 8.5 for d = 1.5 and 2 + 1 = 3 for
    // d = -4.
    EXPECT_NEAR(off->extents.maxX, 2 + 5 + d, 1e-9);
  }
  EXPECT_EQ(VessaCurveOffset(circle.get(), -5.5), nullptr);
}

// The corner sits at the origin, turning from direction (1, 0) to (0, 1). The right-hand normals
// of these two directions, (0, -1) and (1, 0), scaled by d, are the ends of the rounding arc.
TEST_F(CurveOffsetTest, CornerBecomesTheRoundingArc) {
  VessaCurvePtr corner(VessaCurveNewZeroArc({0, 0}, {1, 0}, {0, 1}));
  VessaCurvePtr off(VessaCurveOffset(corner.get(), 1.0));
  ASSERT_TRUE(off);
  EXPECT_EQ(off->kind, kVessaArc);
  EXPECT_EQ(off->start.t, 0.0);
  EXPECT_EQ(off->end.t, 1.0);
  EXPECT_POINT_NEAR(PointAt(off.get(), 0), (VessaPoint{0, -1}), 1e-12);
  EXPECT_POINT_NEAR(PointAt(off.get(), 1), (VessaPoint{1, 0}), 1e-12);
  EXPECT_NEAR(VessaPointDistance(PointAt(off.get(), 0.5), {0, 0}), 1.0, 1e-12);
  EXPECT_EQ(VessaCurveOffset(corner.get(), 0.005), nullptr) << "within the working tolerance";
}

TEST_F(CurveOffsetTest, PathWithinTheWorkingToleranceIsCloned) {
  const VessaPoint pts[3] = {{0, 0}, {10, 0}, {10, 5}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(pts, 3));
  int count = 0;
  std::vector<VessaCurvePtr> got = OffsetList(path.get(), 0.004, &count);
  ASSERT_EQ(count, 1);
  // The copy must be a separate curve, since the caller owns both and frees both. The last point
  // is then compared with no tolerance, because a clone does not move at all.
  EXPECT_NE(got[0].get(), path.get());
  EXPECT_POINT_NEAR(PointAt(got[0].get(), 2), pts[2], 0.0);
}

TEST_F(CurveOffsetTest, PathOffsetsToOnePathPerOutline) {
  // A closed square: one outline inwards, trimmed at every corner.
  const VessaPoint square[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(square, 5));
  path->userWord = 9;
  // The square runs counter-clockwise, so a negative distance goes inwards. Each side shrinks from
  // 10 to 8, which gives the length 32. The four sides take one unit of parameter each, and the
  // end at t = 4 belongs to the last segment, index 3, not to a fifth one.
  VessaCurvePtr inner(VessaCurveOffset(path.get(), -1.0));
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->userWord, 9u);
  EXPECT_EQ(inner->end.t, 4.0);
  EXPECT_EQ(inner->end.segment, 3);
  EXPECT_NEAR(VessaCurveLength(inner.get()), 32.0, 1e-9);
  EXPECT_NEAR(inner->extents.minX, 1.0, 1e-9);
  // Beyond half the side the outline splits: the list holds each piece, the single offset none.
  int count = 0;
  std::vector<VessaCurvePtr> pieces = OffsetList(path.get(), -6.0, &count);
  EXPECT_EQ(count, 2);
  for (const VessaCurvePtr& p : pieces) EXPECT_EQ(p->kind, kVessaPath);
  EXPECT_EQ(VessaCurveOffset(path.get(), -6.0), nullptr);
}

// A NaN or infinite distance gives nothing for every kind, and the list stays empty.
TEST_F(CurveOffsetTest, NonFiniteDistancesGiveNothing) {
  const VessaPoint square[5] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  const VessaPoint through[4] = {{0, 0}, {3, 4}, {6, -1}, {9, 3}};
  std::vector<VessaCurvePtr> curves;
  curves.emplace_back(VessaCurveNewLine({0, 0}, {10, 0}));
  curves.emplace_back(VessaCurveNewArcBulge({0, 0}, {10, 0}, 0.4));
  curves.emplace_back(VessaCurveNewPathFromVertices(square, 5));
  curves.emplace_back(VessaCurveNewSplineThrough(through, 4));
  for (const VessaCurvePtr& c : curves) {
    ASSERT_TRUE(c);
    // NaN compares false with any bound, so a test such as radius <= 0 alone would let it through.
    // The two infinities cover growing as well as shrinking.
    for (const double d : {NAN, INFINITY, -INFINITY}) {
      SCOPED_TRACE(testing::Message() << "kind " << c->kind << ", d " << d);
      EXPECT_EQ(VessaCurveOffset(c.get(), d), nullptr);
      int count = -1;
      EXPECT_TRUE(OffsetList(c.get(), d, &count).empty());
      EXPECT_EQ(count, 0);
    }
  }
}

TEST_F(CurveOffsetTest, SplinePointsLieAtTheDistance) {
  const VessaPoint through[5] = {{0, 0}, {10, 6}, {20, -4}, {30, 5}, {40, 0}};
  VessaCurvePtr spline(VessaCurveNewSplineThrough(through, 5));
  ASSERT_TRUE(spline);
  for (double d : {0.5, -0.75}) {
    SCOPED_TRACE(::testing::Message() << "d = " << d);
    int count = 0;
    std::vector<VessaCurvePtr> got = OffsetList(spline.get(), d, &count);
    // Without at least one piece the loop below would check nothing and still pass.
    ASSERT_GE(count, 1);
    for (const VessaCurvePtr& piece : got) {
      EXPECT_EQ(piece->kind, spline->kind);
      for (int i = 0; i <= 40; ++i) {
        // A piece may cover only part of the source's parameter range, so the 41 samples are
        // spread from its own start to its own end.
        const double t = piece->start.t + (piece->end.t - piece->start.t) * i / 40.0;
        const VessaPoint p = PointAt(piece.get(), t);
        VessaParam foot{};
        VessaPoint onSource{};
        ASSERT_TRUE(VessaCurveProject(spline.get(), p, &foot, onSource));
        // A distance has no sign, so this shows how far the piece lies from the source but not on
        // which side.
        EXPECT_NEAR(VessaPointDistance(p, onSource), std::fabs(d), 1e-4) << "t = " << t;
      }
    }
  }
}

// The ellipse's radius of curvature is 5 * 5 / 10 = 2.5 at the ends of its long axis and 10 * 10 /
// 5 = 20 at the ends of the short one. An inward distance of 4 exceeds it around both long ends;
// those stretches drop out and two pieces remain.
TEST_F(CurveOffsetTest, EllipseInwardSplitsIntoPiecesOnTheValidSide) {
  VessaCurvePtr ellipse(VessaCurveNewEllipse({0, 0}, 10, 5, 0.0));
  int count = 0;
  std::vector<VessaCurvePtr> got = OffsetList(ellipse.get(), -4.0, &count);
  ASSERT_EQ(count, 2);
  for (const VessaCurvePtr& piece : got) {
    EXPECT_EQ(VessaCurveSpline(piece.get())->offset, -4.0);
    EXPECT_EQ(VessaCurveSpline(piece.get())->extremaCount, 5) << "the source's cache comes along";
    EXPECT_LT(piece->end.t - piece->start.t, 1.0);
  }
  // The source kept its cache for the next distance, and an offset inside every radius is whole.
  EXPECT_EQ(VessaCurveSpline(ellipse.get())->extremaCount, 5);
  EXPECT_EQ(OffsetList(ellipse.get(), 2.0).size(), 1u);
}

TEST_F(CurveOffsetTest, CircleSplineInwardBeyondItsRadiusGivesNothing) {
  VessaCurve* circle = VessaCurveNewCircle({0, 0}, 5);
  VessaCurvePtr spline(VessaCurveToSpline(circle));
  VessaCurveFree(circle);
  int count = -1;
  // The radius is 5 everywhere, less than the distance 6, so no interval is valid and not even a
  // part of the curve may come back.
  EXPECT_TRUE(OffsetList(spline.get(), -6.0, &count).empty());
  EXPECT_EQ(count, 0);
}

TEST_F(CurveOffsetTest, SplineOffsetAndBackRestoresTheOffset) {
  VessaCurvePtr ellipse(VessaCurveNewEllipse({0, 0}, 10, 5, 0.3));
  VessaCurvePtr out(VessaCurveOffset(ellipse.get(), 1.25));
  ASSERT_TRUE(out);
  // At the rightmost point the normal is horizontal, even on this rotated ellipse, so the extent
  // grows by exactly the distance.
  EXPECT_NEAR(out->extents.maxX, ellipse->extents.maxX + 1.25, 1e-12);
  VessaCurvePtr back(VessaCurveOffset(out.get(), -1.25));
  ASSERT_TRUE(back);
  // Distances add up in the spline's offset field. 1.25 is exact in binary, so the sum is exactly
  // zero and can be compared without a tolerance.
  EXPECT_EQ(VessaCurveSpline(back.get())->offset, 0.0);
}

TEST_F(CurveOffsetTest, PolygonSplines) {
  const double knots[7] = {0, 0, 1, 2, 3, 4, 4};
  struct Case {
    const char* name;
    std::vector<VessaPoint> points;
    double d;
    // The expected control points of each piece, in list order.
    std::vector<std::vector<VessaPoint>> pieces;
  };
  // Corners are extended to a sharp point, not rounded: the sides y = -1 and x = 11 meet at (11,
  // -1). The ends of an open polygon only move sideways. In the U-turn the second leg travels
  // along -x, so its right is y = +1; the two parallel legs never meet and become two pieces. The
  // closed square also has a sharp corner where it starts and ends, (-1, -1).
  const Case cases[] = {
      {"open, three points", {{0, 0}, {10, 0}, {10, 10}}, 1, {{{0, -1}, {11, -1}, {11, 10}}}},
      // Both legs of a U-turn are offset: the second piece starts again at the turning vertex.
      {"U-turn", {{0, 0}, {10, 0}, {5, 0}}, 1, {{{0, -1}, {10, -1}}, {{10, 1}, {5, 1}}}},
      {"closed square",
       {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
       1,
       {{{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = static_cast<int>(c.points.size());
    VessaCurvePtr polygon(VessaCurveNewPolylineSpline(c.points.data(), n, knots));
    ASSERT_TRUE(polygon);
    std::vector<VessaCurvePtr> got = OffsetList(polygon.get(), c.d);
    // The sizes are asserted before the loops because they index the expected pieces and points by
    // the actual counts.
    ASSERT_EQ(got.size(), c.pieces.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      const VessaSpline* s = VessaCurveSpline(got[k].get());
      EXPECT_EQ(s->order, 2);
      ASSERT_EQ(s->count, static_cast<int>(c.pieces[k].size()));
      for (int i = 0; i < s->count; ++i) {
        // Control points are stored three numbers apiece, with x and y first.
        EXPECT_POINT_NEAR((VessaPoint{s->points[3 * i], s->points[3 * i + 1]}), c.pieces[k][i], 1e-12);
      }
    }
  }
}

}  // namespace
