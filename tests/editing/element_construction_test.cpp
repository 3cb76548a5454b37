// Element construction on worked cases: degenerate lines become points, rectangles with and
// without chamfers, arcs from centre/start/end, sweep and chord/angle (both signs), the arc or
// polyline choice, rounded corners and polylines started or adopted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "AngleTestSupport.h"
#include "ConstructionTestSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/Segment.h"
#include "editing/construction/ElementConstruction.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// These tests build elements with the construction functions and read the result back from the
// element itself: its type, its curve and the data of its type. Several functions also hand out
// radius, sweep and chord through pointers, and those numbers are compared with the geometry. A
// refused input returns 0, and where the type is checked after a refused construction it is
// kTypeNone, even when the element held something before. The cases are mostly tables run over a
// fresh element per row, with the row's name or value in the failure message.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ElementConstruction : public ConstructionTest {};

// Reads segment 0 back from the element's curve, so a test compares what was stored and not what
// was asked for. The check is an EXPECT because gtest's ASSERT macros need a function returning
// void; after a failed read the caller goes on with the segment as it stands.
CSegmento FirstSegment(CCadElement& e) {
  CSegmento s;
  EXPECT_TRUE(e.GetSegment(s, 0, true, e.GetCurve()));
  return s;
}

TEST_F(ElementConstruction, LineBetweenNearPointsIsAPointWhateverTypeWasAsked) {
  for (std::int16_t type : {kTypeLine, kTypeConstructionLine, kTypeRay}) {
    CCadElement e(7);
    ASSERT_EQ(SetLine(e, {3, 4}, {3 + 1e-8, 4}, type), 1);
    EXPECT_EQ(e.GetType(), kTypePoint) << "asked type " << type;
    ASSERT_NE(e.GetPointData(), nullptr);
    EXPECT_EQ(e.GetPointData()->kind, 0);
    EXPECT_EQ(e.GetPointData()->style, 0);
    EXPECT_DOUBLE_EQ(e.GetPointData()->scale, 5.0);
    VessaPoint centre;
    ASSERT_TRUE(VessaCurveGetArcCentre(e.GetCurve(), centre));
    // Tolerance 0: the point sits exactly on the first of the two points, not midway between them.
    EXPECT_TRUE(Near(centre, 3, 4, 0));
  }
}

TEST_F(ElementConstruction, LineKeepsItsTypeAndRefusesNonFinitePoints) {
  CCadElement e(1);
  ASSERT_EQ(SetLine(e, {0, 0}, {10, 0}, kTypeConstructionLine), 1);
  EXPECT_EQ(e.GetType(), kTypeConstructionLine);
  VessaPoint end;
  ASSERT_TRUE(VessaCurveEndPoint(e.GetCurve(), end));
  EXPECT_TRUE(Near(end, 10, 0, 0));
  // The element still holds the construction line from above, so this also shows that a refused
  // call drops the old type and curve.
  EXPECT_EQ(SetLine(e, {0, 0}, {kNaN, 0}, kTypeLine), 0);
  EXPECT_EQ(e.GetType(), kTypeNone);
  EXPECT_EQ(e.GetCurve(), nullptr);
}

// One row: signed width and height from the corner (0, 0), the two chamfer distances, and the
// expected path. The path repeats its first vertex at the end; a refused row has none.
struct RectangleCase {
  const char* name;
  double w, h, c1, c2;
  int result;
  std::vector<VessaPoint> vertices;
};

TEST_F(ElementConstruction, RectanglesTable) {
  // Going round the path, each side loses c1 where it begins and c2 where it ends. With 5 and 10
  // the top side runs from x = 5 to 100 - 10 = 90, and the next one from y = -5 to -50 + 10 = -40.
  // Chamfers are taken all or none: 30 + 30 exceeds the height of 50, though it fits the width of
  // 100, and a c1 of 0.01 drops the c2 of 5 as well. Both rows then give the plain rectangle.
  const RectangleCase cases[] = {
      {"chamfered, to the right and downwards",
       100,
       -50,
       5,
       10,
       1,
       {{5, 0}, {90, 0}, {100, -5}, {100, -40}, {95, -50}, {10, -50}, {0, -45}, {0, -10}, {5, 0}}},
      {"chamfers that do not fit the height", 100, -50, 30, 30, 1, {{0, 0}, {100, 0}, {100, -50}, {0, -50}, {0, 0}}},
      {"a chamfer below the drawing tolerance", 20, 10, 0.01, 5, 1, {{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}},
      {"width below the drawing tolerance", 0.01, 10, 0, 0, 0, {}},
      {"height not a number", 10, kNaN, 0, 0, 0, {}},
  };
  for (const RectangleCase& c : cases) {
    CCadElement e(1);
    EXPECT_EQ(SetRectangle(e, {0, 0}, c.w, c.h, c.c1, c.c2), c.result) << c.name;
    const std::vector<VessaPoint> got = MainVertices(e.GetCurve());
    // Must stop the test on a mismatch, since the loop below indexes both lists with the same
    // counter.
    ASSERT_EQ(got.size(), c.vertices.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(Near(got[i], c.vertices[i].x, c.vertices[i].y, 1e-12)) << c.name;
    EXPECT_EQ(e.GetType(), c.result ? kTypePolyline : kTypeNone) << c.name;
  }
}

TEST_F(ElementConstruction, ArcFromCentreStartAndEnd) {
  // The end point gives only a direction from the centre; the radius comes from the start. So (0,
  // 5) is a valid end for a circle of radius 10, and the direction sign picks the quarter or the
  // other three quarters.
  struct Case {
    const char* name;
    CPunto2D end;
    int direction;
    int result;
    double sweep;
  } cases[] = {
      {"counter-clockwise quarter", {0, 5}, 1, 1, kPi / 2},
      {"clockwise three quarters", {0, 5}, -1, 1, -3 * kPi / 2},
      {"end in the start direction", {20, 0}, 1, 0, 0},
      // atan2 gives -2e-17 here: wrapped, that would be a whole turn.
      {"end in the start direction by rounding", {5, -1e-16}, 1, 0, 0},
      {"end on the centre", {0, 0}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    CCadElement e(1);
    double radius = 0, sweep = 0, chord = 0;
    ASSERT_EQ(SetArcCentreStartEndDir(e, {10, 0}, {0, 0}, c.end, c.direction, &radius, &sweep, &chord), c.result)
        << c.name;
    if (!c.result) {
      EXPECT_EQ(e.GetType(), kTypeNone) << c.name;
      continue;
    }
    EXPECT_EQ(e.GetType(), kTypeArc);
    EXPECT_DOUBLE_EQ(radius, 10) << c.name;
    // The sweep given out is the arc's own, clockwise included.
    EXPECT_NEAR(sweep, c.sweep, 1e-12) << c.name;
    EXPECT_NEAR(FirstSegment(e).sweep, c.sweep, 1e-9) << c.name;
    // The chord is measured to the end point as given, (0, 5), about 11.18. The arc itself ends at
    // (0, 10), which would give 14.14.
    EXPECT_NEAR(chord, std::hypot(10, 5), 1e-12) << c.name;
  }
}

TEST_F(ElementConstruction, ArcFromCentreAndSweepReportsItsChord) {
  CCadElement e(1);
  double radius = 0, sweep = 0, chord = 0;
  ASSERT_EQ(SetArcCentreSweep(e, {10, 0}, {0, 0}, kPi / 2, &radius, &sweep, &chord), 1);
  // A quarter turn on radius 10 has the chord 2 * 10 * sin(45 degrees) = 14.14.
  EXPECT_NEAR(chord, 10 * std::sqrt(2.0), 1e-12);
  EXPECT_TRUE(Near(FirstSegment(e).end, 0, 10, 1e-9));
  // No sweep, one too small to count, more than a whole turn, and not a number. The first of them
  // finds the quarter arc still in the element and has to clear it.
  for (double bad : {0.0, 1e-8, 3 * kPi, kNaN}) {
    EXPECT_EQ(SetArcCentreSweep(e, {10, 0}, {0, 0}, bad), 0) << bad;
    EXPECT_EQ(e.GetType(), kTypeNone);
  }
}

// The box of an arc from (15, 0) about (10, 0) holds every point of the circle its sweep passes,
// up to a hair short of the full circle, either way round (the far half was lost from 358 degrees).
TEST_F(ElementConstruction, ArcBoxesHoldTheFarHalfUpToAFullCircle) {
  for (const double degrees : {350.0, 358.0, 359.0, 359.9, 359.99}) {
    for (const int way : {1, -1}) {
      SCOPED_TRACE(testing::Message() << way * degrees << " degrees");
      CCadElement e(1);
      ASSERT_EQ(SetArcCentreSweep(e, {15, 0}, {10, 0}, way * degrees * kPi / 180), 1);
      // Past the three quarter turns the arc reaches every side of its circle's box. So close to a
      // full circle the rational form evaluates its far half to within the base tolerance.
      const CRettangolo box = e.GetExtents();
      // Radius 5 about (10, 0) gives x from 5 to 15 and y from -5 to 5; top is the larger y.
      EXPECT_NEAR(box.left, 5, 1e-6);
      EXPECT_NEAR(box.right, 15, 1e-6);
      EXPECT_NEAR(box.top, 5, 1e-6);
      EXPECT_NEAR(box.bottom, -5, 1e-6);
    }
  }
}

// The signed radius is chord / (2 * sin(angle / 2)): for a quarter turn over 10 that is 5 / sin(45
// degrees) = 7.07, and a negative angle makes it negative. The stored arc runs counter-clockwise
// either way; a negative angle swaps start and end, which puts the bulge on the other side of the
// chord.
TEST_F(ElementConstruction, ArcFromChordAndAngle) {
  const double sag = 5 - 5 * std::sqrt(2.0);  // the middle of a quarter arc over a chord of 10
  struct Case {
    double angle;
    double radius;
    VessaPoint start, middle, end;
  } cases[] = {
      {kPi, 5, {0, 0}, {5, -5}, {10, 0}},
      {-kPi, -5, {10, 0}, {5, 5}, {0, 0}},
      {kPi / 2, 5 * std::sqrt(2.0), {0, 0}, {5, sag}, {10, 0}},
      {-kPi / 2, -5 * std::sqrt(2.0), {10, 0}, {5, -sag}, {0, 0}},
  };
  for (const Case& c : cases) {
    CCadElement e(1);
    double radius = 0, angle = 0, chord = 0;
    ASSERT_EQ(SetArcChordAngle(e, {0, 0}, {10, 0}, c.angle, &radius, &angle, &chord), 1) << c.angle;
    EXPECT_NEAR(radius, c.radius, 1e-9) << c.angle;
    EXPECT_DOUBLE_EQ(angle, c.angle);
    EXPECT_DOUBLE_EQ(chord, 10);
    const CSegmento s = FirstSegment(e);
    EXPECT_GT(s.sweep, 0) << "built counter-clockwise, angle " << c.angle;
    EXPECT_TRUE(Near(s.start, c.start.x, c.start.y, 1e-6)) << c.angle;
    EXPECT_TRUE(Near(s.mid, c.middle.x, c.middle.y, 1e-6)) << c.angle;
    EXPECT_TRUE(Near(s.end, c.end.x, c.end.y, 1e-6)) << c.angle;
  }
  CCadElement e(1);
  // At 0 and at a whole turn sin(angle / 2) vanishes, so no finite radius spans a chord of 10.
  for (double bad : {0.0, 2 * kPi, kNaN}) EXPECT_EQ(SetArcChordAngle(e, {0, 0}, {10, 0}, bad), 0) << bad;
  EXPECT_EQ(SetArcChordAngle(e, {0, 0}, {0, 1e-8}, kPi), 0);
}

TEST_F(ElementConstruction, ArcThroughThreePointsFailsForCollinearPointsEvenWithoutOutputs) {
  CCadElement e(1);
  double radius = 0, sweep = 0, chord = 0;
  ASSERT_EQ(SetArc3Points(e, {10, 0}, {0, 10}, {-10, 0}, &radius, &sweep, &chord), 1);
  EXPECT_EQ(e.GetType(), kTypeArc);
  EXPECT_NEAR(radius, 10, 1e-9);
  EXPECT_NEAR(sweep, kPi, 1e-9);
  EXPECT_DOUBLE_EQ(chord, 20);
  // No arc passes through three points on a line: a failure whether or not outputs are asked for.
  EXPECT_EQ(SetArc3Points(e, {0, 0}, {5, 0}, {10, 0}), 0);
  // Chord is left out here: the outputs can be asked for in part.
  EXPECT_EQ(SetArc3Points(e, {0, 0}, {5, 0}, {10, 0}, &radius, &sweep), 0);
}

TEST_F(ElementConstruction, ArcOrPolylineFollowsWhatThePathHolds) {
  // The type follows the path that results. A sweep of 0.05 on radius 5 is about 0.25 long and
  // rises only some 0.0016 above its chord, so it ends up a polyline whichever way it turns. Two
  // vertices are expected in each row, so only the type tells the outcomes apart.
  struct Case {
    double sweep;
    std::int16_t type;
    std::size_t vertices;
  } cases[] = {{0.05, kTypePolyline, 2}, {-0.05, kTypePolyline, 2}, {1.0, kTypeArc, 2}};
  for (const Case& c : cases) {
    CCadElement e(1);
    ASSERT_EQ(SetArcOrPolyline(e, {0, 0}, 5, 0, c.sweep, 1), 1) << c.sweep;
    EXPECT_EQ(e.GetType(), c.type) << c.sweep;
    EXPECT_EQ(MainVertices(e.GetCurve()).size(), c.vertices) << c.sweep;
  }
  CCadElement e(1);
  EXPECT_EQ(SetArcOrPolyline(e, {0, 0}, kNaN, 0, 1, 1), 0);
  EXPECT_EQ(e.GetType(), kTypeNone);
}

TEST_F(ElementConstruction, CornerSplineRoundsWhereTheLinesMeet) {
  // The lines are A-B and C-D. In the second row they stop short and meet at (0, 0) only when
  // extended, giving the same spline as the first. The distance 2 is measured from the corner
  // towards A and 3 towards C; 11 is refused because the side is 10 long.
  struct Case {
    const char* name;
    CPunto2D a, b, c, d;
    double d1, d2;
    int result;
  } cases[] = {
      {"corner at B", {0, 10}, {0, 0}, {10, 0}, {0, 0}, 2, 3, 1},
      {"corner where the lines meet", {0, 10}, {0, 5}, {10, 0}, {5, 0}, 2, 3, 1},
      {"parallel lines", {0, 10}, {0, 5}, {5, 10}, {5, 0}, 2, 3, 0},
      {"rounding longer than a side", {0, 10}, {0, 0}, {10, 0}, {0, 0}, 11, 3, 0},
      {"negative distance", {0, 10}, {0, 0}, {10, 0}, {0, 0}, -2, 3, 0},
  };
  for (const Case& c : cases) {
    CCadElement e(1);
    ASSERT_EQ(SetCornerSpline(e, c.a, c.b, c.c, c.d, c.d1, c.d2), c.result) << c.name;
    if (!c.result) {
      EXPECT_EQ(e.GetType(), kTypeNone) << c.name;
      continue;
    }
    ASSERT_EQ(e.GetType(), kTypeSpline) << c.name;
    const CSplineData* spline = e.GetSplineData();
    ASSERT_NE(spline, nullptr);
    // Two fit points only, so the tangents shape the curve. Each is twice its distance: 2 gives
    // length 4, 3 gives length 6.
    ASSERT_EQ(spline->points.GetSize(), 2);
    EXPECT_TRUE(Near({spline->points[0]->x, spline->points[0]->y}, 0, 2, 1e-12)) << c.name;
    EXPECT_TRUE(Near({spline->points[1]->x, spline->points[1]->y}, 3, 0, 1e-12)) << c.name;
    // Into the corner at the start, out of it at the end.
    EXPECT_TRUE(Near(spline->startTangent, 0, -4, 1e-12)) << c.name;
    EXPECT_TRUE(Near(spline->endTangent, 6, 0, 1e-12)) << c.name;
  }
}

TEST_F(ElementConstruction, PolylinesStartedAdoptedAndShortened) {
  CCadElement e(1);
  ASSERT_EQ(StartPolylineReserve(e, 1, 2, 4), 1);
  EXPECT_EQ(e.GetType(), kTypePolyline);
  // Room for the four announced vertices plus the starting one.
  EXPECT_EQ(VessaCurvePath(e.GetCurve())->main.capacity, 5);
  for (int i = 1; i <= 4; ++i) e.AppendVertex(1 + i, 2);
  EXPECT_EQ(MainVertices(e.GetCurve()).size(), 5u);
  ASSERT_EQ(RemoveLastVertex(e), 1);
  VessaPoint end;
  ASSERT_TRUE(VessaCurveEndPoint(e.GetCurve(), end));
  EXPECT_TRUE(Near(end, 4, 2, 0));
  // The box must shrink with the path: the removed vertex was at x = 5.
  EXPECT_DOUBLE_EQ(e.GetCurve()->extents.maxX, 4);

  const VessaPoint square[] = {{0, 0}, {1, 0}, {1, 1}};
  VessaCurvePtr path(VessaCurveNewPathFromVertices(square, 3));
  // A raw pointer leaves ownership with the caller, so the element needs its own copy.
  ASSERT_EQ(SetPolylineCurve(e, path.get()), 1);  // a clone
  EXPECT_NE(e.GetCurve(), path.get());
  // The address is kept because path is empty after the move; comparing it shows that the curve
  // was not copied.
  const VessaCurve* given = path.get();
  ASSERT_EQ(SetPolylineCurve(e, std::move(path)), 1);  // taken over
  EXPECT_EQ(e.GetCurve(), given);
  VessaCurvePtr line(VessaCurveNewLine({0, 0}, {1, 0}));
  // A line curve is not a path: it is refused, and the polyline adopted just before is dropped.
  EXPECT_EQ(SetPolylineCurve(e, line.get()), 0);
  EXPECT_EQ(e.GetType(), kTypeNone);

  CCadElement notPolyline(2);
  ASSERT_EQ(SetLine(notPolyline, {0, 0}, {1, 0}, kTypeLine), 1);
  EXPECT_EQ(RemoveLastVertex(notPolyline), 0);
}

}  // namespace
