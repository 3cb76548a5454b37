// Curve intersection at list level: the record merge rule and helpers, the raw closed-form entry
// point and its codes, the clip to the curves' ranges with its snapping onto end points,
// overlaps, near-tangent pairs and the parameter remapping at a circle's start. Every test checks
// that the curve pools return to their start and frees every list.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../KernelTestSupport.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"

namespace intersect_test {

constexpr double kPi = std::numbers::pi;

class IntersectTest : public kernel_test::KernelFixture {
 protected:
  void TearDown() override {
    for (VessaCurve* c : owned_) VessaCurveFree(c);
    for (VessaList* l : lists_) VessaListFreeAll(l, VessaFree);
    KernelFixture::TearDown();
  }
  VessaCurve* Own(VessaCurve* c) {
    EXPECT_NE(c, nullptr);
    owned_.push_back(c);
    return c;
  }
  VessaList* NewList() {
    lists_.push_back(VessaListNew());
    return lists_.back();
  }
  VessaCurve* Line(double x0, double y0, double x1, double y1) {
    return Own(VessaCurveNewLine(VessaPoint{x0, y0}, VessaPoint{x1, y1}));
  }
  VessaCurve* Circle(double cx, double cy, double r) { return Own(VessaCurveNewCircle(VessaPoint{cx, cy}, r)); }

  std::vector<VessaCurve*> owned_;
  std::vector<VessaList*> lists_;
};

VessaIntersection* At(VessaList* list, int i) {
  VessaListNode* n = VessaListFirst(list);
  while (i-- > 0) n = VessaListNext(n);
  return static_cast<VessaIntersection*>(VessaListData(n));
}

// ---- Record helpers.

TEST_F(IntersectTest, ParamToleranceFollowsTheMultiplicity) {
  EXPECT_DOUBLE_EQ(VessaIntersectionParamTolerance(1), 1e-6);
  EXPECT_DOUBLE_EQ(VessaIntersectionParamTolerance(-2), 1e-6);
  EXPECT_NEAR(VessaIntersectionParamTolerance(2), 1e-3, 1e-15);
  EXPECT_NEAR(VessaIntersectionParamTolerance(3), 1e-2, 1e-15);
}

TEST_F(IntersectTest, AddMergesOnlyTheSameIntersection) {
  VessaList* list = NewList();
  const VessaPoint p{500, 0};
  EXPECT_TRUE(VessaIntersectionAdd(list, {0.5, 1}, {0.25, 1}, p, 0.3, 1, 1));
  // Within the parameter tolerance and at the same point: merged, the smaller distance wins and
  // the flag stays.
  EXPECT_FALSE(VessaIntersectionAdd(list, {0.5 + 5e-7, 1}, {0.25, 1}, VessaPoint{500.0005, 0}, 0.1, 1, 0));
  ASSERT_EQ(VessaListCount(list), 1);
  EXPECT_EQ(At(list, 0)->distance, 0.1);
  EXPECT_EQ(At(list, 0)->nearTangent, 1);
  // A larger distance does not replace.
  EXPECT_FALSE(VessaIntersectionAdd(list, {0.5, 1}, {0.25, 1}, p, 0.9, 1, 0));
  EXPECT_EQ(At(list, 0)->distance, 0.1);
  // A negative code replaces a positive one whatever the distance.
  EXPECT_FALSE(VessaIntersectionAdd(list, {0.5, 1}, {0.25, 1}, p, 0.9, -2, 0));
  EXPECT_EQ(At(list, 0)->multiplicity, -2);
  // Far in either parameter: a new record.
  EXPECT_TRUE(VessaIntersectionAdd(list, {0.6, 1}, {0.25, 1}, VessaPoint{600, 0}, 0, 1, 0));
  EXPECT_EQ(VessaListCount(list), 2);
}

TEST_F(IntersectTest, AddKeepsTwoCrossingsFiveMillimetresApartOnALongSegment) {
  // On a 1000 mm segment, the parameter tolerance of a triple contact (0.01) spans 10 mm: a rule
  // on parameters alone would fold these two distinct crossings into one.
  for (int m : {2, 3}) {
    SCOPED_TRACE(m);
    VessaList* list = NewList();
    EXPECT_TRUE(VessaIntersectionAdd(list, {0.5, 1}, {0.5, 1}, VessaPoint{500, 0}, 0, m, 0));
    const double dt = m == 3 ? 0.005 : 0.0005;  // 5 mm and 0.5 mm along the segment
    EXPECT_TRUE(VessaIntersectionAdd(list, {0.5 + dt, 1}, {0.5 + dt, 1}, VessaPoint{500 + 1000 * dt, 0}, 0, m, 0));
    EXPECT_EQ(VessaListCount(list), 2);
  }
}

TEST_F(IntersectTest, SwapDropAndSnap) {
  VessaList* list = NewList();
  VessaIntersectionAdd(list, {0.0, 0}, {3.0, 2}, VessaPoint{0, 0}, 0, 1, 0);
  VessaIntersectionAdd(list, {0.5, 0}, {3.0, 2}, VessaPoint{1, 0}, 0, -2, 0);
  VessaIntersectionAdd(list, {0.7, 0}, {3.0 + 5e-7, 2}, VessaPoint{2, 0}, 0, 1, 0);
  VessaIntersectionAdd(list, {0.9, 0}, {3.0, 1}, VessaPoint{3, 0}, 0, 1, 0);
  VessaIntersectionsSwapSides(list, 4);
  EXPECT_EQ(At(list, 0)->param1.t, 3.0);
  EXPECT_EQ(At(list, 0)->param1.segment, 2);
  EXPECT_EQ(At(list, 0)->param2.segment, 0);
  EXPECT_EQ(VessaIntersectionsDropAtPosition({3.0, 2}, 3, list, 4), 0);  // no such side
  // Same segment, positive code, parameter within the base tolerance: records 0 and 2 only.
  EXPECT_EQ(VessaIntersectionsDropAtPosition({3.0, 2}, 1, list, 4), 2);
  ASSERT_EQ(VessaListCount(list), 2);
  EXPECT_EQ(At(list, 0)->multiplicity, -2);
  EXPECT_EQ(At(list, 1)->param1.segment, 1);
}

struct SnapCase {
  const char* name;
  int kind;  // 0 line, 1 arc, 2 path
  double t, tolerance, expected;
};

TEST_F(IntersectTest, SnapParamTable) {
  VessaCurve* line = Line(0, 0, 1, 0);
  VessaCurve* arc = Circle(0, 0, 1);
  const VessaPoint pts[3] = {{0, 0}, {1, 0}, {1, 1}};
  VessaCurve* path = Own(VessaCurveNewPathFromVertices(pts, 3));
  const VessaCurve* curves[3] = {line, arc, path};
  const SnapCase cases[] = {
      {"line start", 0, 5e-7, 1e-6, 0.0},
      {"line end", 0, 1 - 5e-7, 1e-6, 1.0},
      {"line inside", 0, 0.5, 1e-6, 0.5},
      {"arc half", 1, 0.5 + 1e-4, 1e-3, 0.5},
      {"arc 1.5", 1, 1.5 - 1e-4, 1e-3, 1.5},
      {"arc 2 is no snap value", 1, 2 - 1e-7, 1e-6, 2 - 1e-7},
      {"path vertex below", 2, 1 - 5e-7, 1e-6, 1.0},
      {"path vertex above", 2, 1 + 5e-7, 1e-6, 1.0},
      {"path inside", 2, 1.5, 1e-6, 1.5},
  };
  for (const auto& c : cases) {
    double t = c.t;
    VessaCurveSnapParam(curves[c.kind], c.tolerance, t, 0);
    EXPECT_DOUBLE_EQ(t, c.expected) << c.name;
  }
}

TEST_F(IntersectTest, StrictlyBetweenEitherOrder) {
  EXPECT_TRUE(VessaIsStrictlyBetween(0.5, 0, 1));
  EXPECT_TRUE(VessaIsStrictlyBetween(0.5, 1, 0));
  EXPECT_FALSE(VessaIsStrictlyBetween(1, 0, 1));
  EXPECT_FALSE(VessaIsStrictlyBetween(2, 1, 0));
}

// ---- Raw closed forms.

TEST_F(IntersectTest, LineArcEntryReturnCodes) {
  VessaCurve* a = Line(0, 0, 1, 0);
  VessaCurve* b = Line(3, 1, 3, 2);
  VessaCurve* c = Line(2, 0, 3, 0);
  VessaCurve* circle = Circle(0, 0, 1);
  const VessaPoint pts[2] = {{0, 0}, {1, 1}};
  VessaCurve* path = Own(VessaCurveNewPathFromVertices(pts, 2));
  double t1[2], t2[2];
  VessaPoint p[2];
  int m[2];
  unsigned char f[2];
  EXPECT_EQ(VessaCurveIntersectLineArc(a, a, t1, t2, p, m, f), -25);
  EXPECT_EQ(VessaCurveIntersectLineArc(a, path, t1, t2, p, m, f), -4);
  EXPECT_EQ(VessaCurveIntersectLineArc(path, circle, t1, t2, p, m, f), -4);
  EXPECT_EQ(VessaCurveIntersectLineArc(a, c, t1, t2, p, m, f), -1);
  EXPECT_EQ(VessaCurveIntersectLineArc(circle, circle, t1, t2, p, m, f), -25);
  // Carriers crossing outside both segments: found here, clipped away by the list form.
  ASSERT_EQ(VessaCurveIntersectLineArc(a, b, t1, t2, p, m, f), 1);
  EXPECT_NEAR(t1[0], 3.0, 1e-12);
  EXPECT_NEAR(t2[0], -1.0, 1e-12);
  EXPECT_EQ(VessaCurveIntersect(a, b, NewList()), 0);
  // Arc first: the parameters follow the arguments.
  VessaCurve* d = Line(-2, 0, 2, 0);
  ASSERT_EQ(VessaCurveIntersectLineArc(circle, d, t1, t2, p, m, f), 2);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(t2[i], (p[i].x + 2) / 4, 1e-9);
}

// ---- List level.

TEST_F(IntersectTest, CollinearSegmentsGiveOverlapEnds) {
  VessaList* list = NewList();
  EXPECT_EQ(VessaCurveIntersectUnclipped(Line(0, 0, 2, 0), Line(1, 0, 3, 0), list), -1);
  EXPECT_EQ(VessaListCount(list), 0);
  ASSERT_EQ(VessaCurveIntersect(Line(0, 0, 2, 0), Line(3, 0, 1, 0), list), 2);
  EXPECT_EQ(At(list, 0)->multiplicity, -2);
  EXPECT_EQ(At(list, 1)->multiplicity, -2);
  EXPECT_LT(At(list, 0)->param1.t, At(list, 1)->param1.t);  // in the order of the first segment
  VessaList* touch = NewList();
  ASSERT_EQ(VessaCurveIntersect(Line(0, 0, 1, 0), Line(1, 0, 2, 0), touch), 1);
  EXPECT_EQ(At(touch, 0)->multiplicity, -1);
}

TEST_F(IntersectTest, ArcsOfOneCircleGiveOverlapEnds) {
  VessaCurve* a1 = Own(VessaCurveNewArcByAngles(VessaPoint{0, 0}, 1, 0, kPi / 2, 1));
  VessaCurve* a2 = Own(VessaCurveNewArcByAngles(VessaPoint{0, 0}, 1, kPi / 4, kPi / 2, 1));
  VessaCurve* a3 = Own(VessaCurveNewArcByAngles(VessaPoint{0, 0}, 1, kPi / 2, kPi / 2, 1));
  VessaList* list = NewList();
  ASSERT_EQ(VessaCurveIntersect(a1, a2, list), 2);
  EXPECT_EQ(At(list, 0)->multiplicity, -2);
  EXPECT_EQ(At(list, 0)->param1.segment, 1);
  VessaList* touch = NewList();
  ASSERT_EQ(VessaCurveIntersect(a1, a3, touch), 1);
  EXPECT_EQ(At(touch, 0)->multiplicity, -1);
  EXPECT_NEAR(At(touch, 0)->point.y, 1.0, 1e-9);
}

TEST_F(IntersectTest, LineTangentToCircleIsOneTouchingRecord) {
  VessaList* list = NewList();
  ASSERT_EQ(VessaCurveIntersect(Line(-2, 1, 2, 1), Circle(0, 0, 1), list), 1);
  EXPECT_EQ(At(list, 0)->multiplicity, 2);
  EXPECT_EQ(At(list, 0)->nearTangent, 0);
  EXPECT_EQ(At(list, 0)->param1.segment, 1);
}

TEST_F(IntersectTest, NearTangentPairWithOneRecordInsideBecomesACrossing) {
  // y = 0.995 meets the unit circle twice, 0.2 mm apart; the segment keeps only the left one.
  VessaList* list = NewList();
  ASSERT_EQ(VessaCurveIntersect(Line(-2, 0.995, 0, 0.995), Circle(0, 0, 1), list), 1);
  EXPECT_EQ(At(list, 0)->multiplicity, 1);
  EXPECT_EQ(At(list, 0)->nearTangent, 0);
  EXPECT_LT(At(list, 0)->point.x, 0.0);
  // Both inside: the pair stays, both flagged.
  VessaList* both = NewList();
  ASSERT_EQ(VessaCurveIntersect(Line(-2, 0.995, 2, 0.995), Circle(0, 0, 1), both), 2);
  EXPECT_EQ(At(both, 0)->nearTangent, 1);
  EXPECT_EQ(At(both, 1)->nearTangent, 1);
}

struct ClipCase {
  const char* name;
  double beyond;  // distance (mm) of the crossing past the end of the first segment
  double angle;   // of the second line against the first, radians
  int count;
  bool onEnd;  // the record was moved onto the segment's end
};

TEST_F(IntersectTest, ClipNearTheEndKeepsSnapsOrDrops) {
  // The window w is the parameter change of one base tolerance (1e-6 mm) of distance. Within w a
  // crossing is kept as computed; between w and 2w it moves onto the end point when that point
  // lies within the base tolerance of the other curve (a shallow crossing), else it is dropped.
  const ClipCase cases[] = {
      {"inside", -0.5, kPi / 2, 1, false},
      {"within one window", 0.5e-6, kPi / 2, 1, false},
      {"between windows, shallow", 1.5e-6, kPi / 12, 1, true},
      {"between windows, steep", 1.5e-6, kPi / 2, 0, false},
      {"beyond two windows", 3e-6, kPi / 12, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VessaCurve* first = Line(0, 0, 10, 0);
    const double x = 10 + c.beyond;
    VessaCurve* second = Line(x - std::cos(c.angle), -std::sin(c.angle), x + std::cos(c.angle), std::sin(c.angle));
    VessaList* list = NewList();
    ASSERT_EQ(VessaCurveIntersect(first, second, list), c.count);
    if (c.count == 0) continue;
    const VessaIntersection* r = At(list, 0);
    if (c.onEnd) {
      EXPECT_EQ(r->param1.t, 1.0);
      EXPECT_EQ(r->point.x, 10.0);
    } else {
      EXPECT_NEAR(r->param1.t, x / 10, 1e-12);
    }
  }
}

TEST_F(IntersectTest, SnapOntoAnEndNeverMovesARecordToAnotherIntersection) {
  // A chord starting on the circle at (1, 0) and stopping 1.5e-6 mm short of (-1, 0): the far
  // crossing lies between one and two windows past its end, and the chord's start lies on the
  // circle. Moving the far record there would report (1, 0) twice and lose nothing real.
  VessaList* list = NewList();
  ASSERT_EQ(VessaCurveIntersect(Line(1, 0, -1 + 1.5e-6, 0), Circle(0, 0, 1), list), 1);
  EXPECT_NEAR(At(list, 0)->point.x, 1.0, 1e-12);
}

TEST_F(IntersectTest, CirclePieceThroughItsStartTakesParameterTwo) {
  VessaCurve* piece = Circle(0, 0, 1);
  piece->start = VessaParam{0.3, 0};
  VessaCurveUpdateExtents(piece);
  VessaList* list = NewList();
  ASSERT_EQ(VessaCurveIntersect(piece, Line(1, -0.5, 1, 0.5), list), 1);
  EXPECT_EQ(At(list, 0)->param1.t, 2.0);
  EXPECT_EQ(At(list, 0)->multiplicity, 2);
}

TEST_F(IntersectTest, RemapAtCircleStartNeedsTheStartPoint) {
  // On a 1000 mm circle, parameter 0.005 lies about 10 mm past the start point; a crossing
  // there is outside the piece 0.3 .. 2 and must not be moved to parameter 2.
  VessaCurve* piece = Circle(0, 0, 1000);
  piece->start = VessaParam{0.3, 0};
  VessaCurveUpdateExtents(piece);
  const double y = 1000 * std::sin(2 * std::atan(0.005));  // the point at parameter 0.005
  VessaList* raw = NewList();
  ASSERT_EQ(VessaCurveIntersectUnclipped(piece, Line(900, y, 1100, y), raw), 2);
  for (int i = 0; i < 2; ++i) EXPECT_NE(At(raw, i)->param1.t, 2.0);
  EXPECT_EQ(VessaCurveIntersect(piece, Line(900, y, 1100, y), NewList()), 0);
}

TEST_F(IntersectTest, OtherKindsAndSelf) {
  VessaCurve* line = Line(0, 0, 1, 0);
  VessaCurve* corner = Own(VessaCurveNewZeroArc(VessaPoint{0.5, 0}, VessaPoint{1, 0}, VessaPoint{0, 1}));
  VessaList* list = NewList();
  EXPECT_EQ(VessaCurveIntersect(line, corner, list), 0);
  EXPECT_EQ(VessaCurveIntersect(line, line, list), 0);
  EXPECT_EQ(VessaCurveSelfIntersect(Circle(0, 0, 1), list), 0);
  EXPECT_EQ(VessaCurveSelfIntersect(Own(VessaCurveNewEllipse(VessaPoint{0, 0}, 2, 1, 0)), list), 0);
  EXPECT_EQ(VessaListCount(list), 0);
  // Boxes apart by less than the working tolerance still reach the computation.
  EXPECT_EQ(VessaCurveIntersect(Line(0, 0, 1, 0), Line(1.005, -1, 1.005, 1), list), 0);
}

TEST_F(IntersectTest, ClosedPathCrossedAtItsClosingVertexOnce) {
  const VessaPoint square[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
  VessaCurve* path = Own(VessaCurveNewPathFromVertices(square, 5));
  VessaList* list = NewList();
  ASSERT_EQ(VessaCurveIntersect(Line(-1, -1, 2, 2), path, list), 2);  // (0,0) once, and (1,1)
  VessaList* self = NewList();
  EXPECT_EQ(VessaCurveSelfIntersect(path, self), 1);
}

TEST_F(IntersectTest, PathSideFollowsTheArguments) {
  const VessaPoint pts[3] = {{0, 0}, {2, 0}, {2, 2}};
  VessaCurve* path = Own(VessaCurveNewPathFromVertices(pts, 3));
  VessaCurve* line = Line(1, -1, 1, 3);
  VessaCurve* circle = Circle(1, 0, 0.5);
  VessaList* a = NewList();
  ASSERT_EQ(VessaCurveIntersect(path, line, a), 1);
  EXPECT_NEAR(At(a, 0)->param1.t, 0.5, 1e-9);
  EXPECT_NEAR(At(a, 0)->param2.t, 0.25, 1e-9);
  VessaList* b = NewList();
  ASSERT_EQ(VessaCurveIntersect(line, path, b), 1);
  EXPECT_NEAR(At(b, 0)->param1.t, 0.25, 1e-9);
  EXPECT_NEAR(At(b, 0)->param2.t, 0.5, 1e-9);
  // The circle's lower half (its complement, parameters 1..2) is found too.
  VessaList* c = NewList();
  ASSERT_EQ(VessaCurveIntersect(circle, path, c), 2);
  for (int i = 0; i < 2; ++i) EXPECT_NEAR(At(c, i)->point.y, 0.0, 1e-9);
  EXPECT_TRUE(At(c, 0)->param2.t < 0.5 || At(c, 1)->param2.t < 0.5);
  // The circle's start point is found at 0 and at 2; one report stays, inside the range.
  for (int i = 0; i < 2; ++i) EXPECT_LT(At(c, i)->param1.t, 1.5);
  VessaCurve* piece = Circle(1, 0, 0.5);
  piece->start = VessaParam{0.3, 0};
  VessaCurveUpdateExtents(piece);
  VessaList* d = NewList();
  ASSERT_EQ(VessaCurveIntersect(piece, path, d), 2);
  EXPECT_TRUE(At(d, 0)->param1.t == 2.0 || At(d, 1)->param1.t == 2.0);
}

TEST_F(IntersectTest, SplineSideFollowsTheArguments) {
  const VessaPoint pts[3] = {{0, 0}, {1, 1}, {2, 0}};
  VessaCurve* spline = Own(VessaCurveNewSplineThrough(pts, 3));
  VessaCurve* line = Line(1, -1, 1, 3);
  VessaList* a = NewList();
  ASSERT_EQ(VessaCurveIntersect(spline, line, a), 1);
  VessaList* b = NewList();
  ASSERT_EQ(VessaCurveIntersect(line, spline, b), 1);
  EXPECT_NEAR(At(a, 0)->point.x, 1.0, 1e-6);
  EXPECT_NEAR(At(a, 0)->param1.t, At(b, 0)->param2.t, 1e-9);
  EXPECT_NEAR(At(a, 0)->param2.t, At(b, 0)->param1.t, 1e-9);
  EXPECT_NEAR(At(b, 0)->param1.t, (At(b, 0)->point.y + 1) / 4, 1e-6);  // the line's own parameter
}

TEST_F(IntersectTest, CurveCallsLeaveEarlierRecordsOfTheListAlone) {
  VessaList* list = NewList();
  VessaIntersectionAdd(list, {5.0, 1}, {5.0, 1}, VessaPoint{50, 50}, 0, 1, 0);
  ASSERT_EQ(VessaCurveIntersect(Line(0, 0, 1, 0), Line(0.5, -1, 0.5, 1), list), 1);
  ASSERT_EQ(VessaListCount(list), 2);
  EXPECT_EQ(At(list, 0)->param1.t, 5.0);
}

}  // namespace intersect_test
