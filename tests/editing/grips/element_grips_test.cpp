// The grips every element type offers: point grips and handle grips in their numbered order with
// their active flags, an arc's radius grips with their angles, the handle cache and the options
// that switch handles off.
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "../AngleTestSupport.h"
#include "../GripTestSupport.h"
#include "drawing/values/Rettangolo.h"
#include "editing/grips/ElementGrips.h"

namespace element_grips_test {

class ElementGripsTest : public EditingTest {};

// The active flag defaults to 1, so a table row gives a third number only for an inactive grip, as
// in {0, -10, 0}.
struct Expected {
  double x, y;
  int active = 1;
};
using Grips = std::vector<Expected>;

void ExpectGrips(const CPointList& actual, const Grips& expected, const std::string& what) {
  // The sizes must agree before the loop indexes both lists. The ASSERT returns from this helper
  // alone, so the calling test goes on to its next check.
  ASSERT_EQ(actual.GetSize(), static_cast<int>(expected.size())) << what;
  for (int i = 0; i < actual.GetSize(); ++i) {
    const Expected& e = expected[static_cast<std::size_t>(i)];
    EXPECT_NEAR(actual[i]->x, e.x, 1e-9) << what << " grip " << i;
    EXPECT_NEAR(actual[i]->y, e.y, 1e-9) << what << " grip " << i;
    EXPECT_EQ(actual[i]->flag, e.active) << what << " grip " << i;
  }
}

const double kR2 = 10 / std::numbers::sqrt2;  // the middle of the quarter arc of radius 10

TEST_F(ElementGripsTest, EveryTypeListsItsPointAndHandleGripsInOrder) {
  struct Case {
    const char* name;
    ElementMaker make;
    Grips points;
    Grips handles;
  };
  // Some handle positions are derived. The ellipse handles after the centre sit at 0.7 of the long
  // semi-axis, 0.7 * 20 = 14 to either side, and the elliptical arcs add their start and end
  // points behind them. The spline's two handles lie off its ends, (1, 2) back from the first
  // point and (3, 1) beyond the last.
  const Case cases[] = {
      {"line",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       {{0, 0}, {10, 0}},
       {{5, 0}}},
      // The stored segment, not the far ends the display line runs to.
      {"construction line",
       [] {
         return MakeLine({0, 0}, {10, 0}, kTypeConstructionLine);
       },
       {{0, 0}, {10, 0}},
       {{5, 0}}},
      {"ray",
       [] {
         // The handle is the middle of the two stored points, (2 + 4) / 2 = 3, although a ray runs
         // on past the second.
         return MakeLine({2, 2}, {4, 2}, kTypeRay);
       },
       {{2, 2}, {4, 2}},
       {{3, 2}}},
      {"arc",
       [] {
         // A quarter turn from (10, 0) about (0, 0) ends at (0, 10). The handles are the middle of
         // the arc, about (7.07, 7.07), and then the centre.
         return MakeArc({10, 0}, {0, 0}, kPi / 2);
       },
       {{10, 0}, {0, 10}},
       {{kR2, kR2}, {0, 0}}},
      {"circle",
       [] {
         // The point grips go round counter-clockwise in quarter turns from the right-hand side, 5
         // + 2 = 7, and the centre is the one handle.
         return MakeCircle({5, 5}, 2);
       },
       {{7, 5}, {5, 7}, {3, 5}, {5, 3}},
       {{5, 5}}},
      // A positive bulge of 0.5 over the chord (0, 0)-(10, 0) bows 2.5 below it.
      {"polyline with an arc",
       [] {
         // The depth of the bow is the bulge times half the chord, 0.5 * 5 = 2.5, which gives the
         // handle (5, -2.5). The second segment is straight, so its handle is its plain middle
         // (10, 5).
         return MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
       },
       {{0, 0}, {10, 0}, {10, 10}},
       {{5, -2.5}, {10, 5}}},
      {"closed polyline repeats its first vertex",
       [] {
         // Five vertices make four segments, hence five point grips but four handles.
         return MakePolyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
       },
       {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}},
       {{2, 0}, {4, 2}, {2, 4}, {0, 2}}},
      {"spline with end tangents",
       [] { return MakeSplineThrough(true); },
       {{0, 0}, {10, 5}, {20, 0}, {30, 5}},
       {{-1, -2}, {33, 6}}},
      {"spline without tangents", [] { return MakeSplineThrough(false); }, {{0, 0}, {10, 5}, {20, 0}, {30, 5}}, {}},
      {"ellipse",
       [] { return MakeEllipseArc(0, 0); },
       {{20, 0}, {0, 10}, {-20, 0}, {0, -10}},
       {{0, 0}, {14, 0}, {-14, 0}}},
      // More than half a turn: an axis end at the start is on the arc, one at the end is past it.
      {"elliptical arc of three quarters",
       [] { return MakeEllipseArc(0, 1.5 * kPi); },
       {{20, 0}, {0, 10}, {-20, 0}, {0, -10, 0}},
       {{0, 0}, {14, 0}, {-14, 0}, {20, 0}, {0, -10}}},
      {"elliptical arc of a quarter",
       [] { return MakeEllipseArc(0.25 * kPi, 0.75 * kPi); },
       {{20, 0}, {0, 10}, {-20, 0}, {0, -10}},
       {{0, 0},
        {14, 0},
        {-14, 0},
        {20 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)},
        {20 * std::cos(0.75 * kPi), 10 * std::sin(0.75 * kPi)}}},
      {"plain point", [] { return MakePointAt(3, 4, false); }, {{3, 4}}, {}},
      // Without a view the direction handle is 100 long, along the symbol's rotation.
      {"symbol point", [] { return MakePointAt(3, 4, true); }, {{3, 4}}, {{3, 104}}},
      {"text", [] { return MakeTextAt(5, 6); }, {{5, 6}}, {}},
  };
  for (const Case& c : cases) {
    auto e = c.make();
    CPointList points;
    ASSERT_EQ(GetGrips(*e, points, true), 1) << c.name;
    ExpectGrips(points, c.points, std::string(c.name) + " points");
    // Point grips are written into the caller's list, while handles come from the list the element
    // caches, so the element has to stay alive while they are compared.
    ExpectGrips(GetHandleGrips(*e, editing::GripView{}), c.handles, std::string(c.name) + " handles");
  }
}

TEST_F(ElementGripsTest, SmartShapeCornersFollowTheShapeKind) {
  // Corners (0, 10), (20, 10), (20, 0), (0, 0), then the middles of the four edges.
  const Grips middles = {{10, 10}, {20, 5}, {10, 0}, {0, 5}};
  // One row per kind, in the corner order given above. Kind 0 has all four corners active, kind 1
  // the two at y = 10, kind 2 the two at x = 0 and kind 3 none.
  const int corners[4][4] = {{1, 1, 1, 1}, {1, 1, 0, 0}, {1, 0, 0, 1}, {0, 0, 0, 0}};
  for (int kind = 0; kind < 4; ++kind) {
    auto e = MakeShape(kind);
    CPointList points;
    ASSERT_EQ(GetGrips(*e, points, true), 1);
    Grips expected = {
        {0, 10, corners[kind][0]}, {20, 10, corners[kind][1]}, {20, 0, corners[kind][2]}, {0, 0, corners[kind][3]}};
    // The edge middles keep the default flag, so they are expected active for every kind,
    // including the one whose corners are all inactive.
    expected.insert(expected.end(), middles.begin(), middles.end());
    ExpectGrips(points, expected, "kind " + std::to_string(kind));
    // Rounding ends of the four corners (8 and 9 repeat 6 and 7), then the move handle.
    const CPointList& handles = GetHandleGrips(*e, editing::GripView{});
    // Two rounding ends for each of four corners make 8, the two repeated ones make 10, and the
    // move handle at index 10 makes 11. Inactive handles stay in the list, so the indexes are the
    // same for every kind.
    ASSERT_EQ(handles.GetSize(), 11) << kind;
    EXPECT_EQ(handles[4]->flag, kGripActive) << kind;
    EXPECT_EQ(handles[0]->flag, kind == 0 ? kGripActive : kGripInactive) << kind;
    EXPECT_EQ(handles[8]->x, handles[6]->x);
    EXPECT_EQ(handles[10]->x, 10.0);
    // The move handle sits at the centre of the 20 by 10 shape, (10, 5).
    EXPECT_EQ(handles[10]->y, 5.0);
  }
}

TEST_F(ElementGripsTest, RegionListsItsBoundaryThenTheEndsOfEachHolesSegments) {
  auto region = MakeRegionWithHole();
  CPointList points;
  ASSERT_EQ(GetGrips(*region, points, true), 1);
  // The boundary gives 5 because its first vertex is repeated at the end, as the next two checks
  // confirm; the hole gives 4.
  ASSERT_EQ(points.GetSize(), 5 + 4) << "a hole's start point is its closing vertex, listed once";
  EXPECT_EQ(points[0]->x, points[4]->x);
  EXPECT_EQ(points[0]->y, points[4]->y);
  // The hole is a square between 40 and 60 on both axes. Each grip is checked for lying on one of
  // its corners, with the order left open.
  for (int i = 5; i < 9; ++i) {
    EXPECT_TRUE(points[i]->x == 40 || points[i]->x == 60) << i;
    EXPECT_TRUE(points[i]->y == 40 || points[i]->y == 60) << i;
  }
  EXPECT_EQ(GetHandleGrips(*region, editing::GripView{}).GetSize(), 4 + 4) << "one middle per segment of every loop";
}

TEST_F(ElementGripsTest, BoxesOfferTheirFrameCornersEdgeMiddlesCentreAndRotationHandle) {
  for (const bool picture : {false, true}) {
    auto e = MakeBox(picture);  // centre (10, 20), 30 wide, 12 high, not turned
    CPointList points;
    ASSERT_EQ(GetGrips(*e, points, true), 1);
    ASSERT_EQ(points.GetSize(), 4) << picture;
    CRettangolo around;
    around.Set(-5, 14, 25, 26);
    for (int i = 0; i < 4; ++i) {
      // Corners are half the width, 15, and half the height, 6, from the centre. Taking absolute
      // values leaves the order of the corners open.
      EXPECT_NEAR(std::fabs(points[i]->x - 10), 15, 1e-9) << picture << " " << i;
      EXPECT_NEAR(std::fabs(points[i]->y - 20), 6, 1e-9) << picture << " " << i;
    }
    const CPointList& handles = GetHandleGrips(*e, editing::GripView{});
    // Four edge middles take indexes 0 to 3, the centre is 4 and the rotation handle is 5. With a
    // width of 30 and no turn, that last one lies at 10 + 30 / 3 = 20.
    ASSERT_EQ(handles.GetSize(), 6) << picture;
    EXPECT_EQ(handles[4]->x, 10.0);
    EXPECT_EQ(handles[4]->y, 20.0);
    EXPECT_NEAR(handles[5]->x, 20.0, 1e-9) << "a third of the width along the rotation";
    EXPECT_NEAR(handles[5]->y, 20.0, 1e-9);
  }
}

TEST_F(ElementGripsTest, RadiusGripsSitAtAQuarterAndThreeQuartersOfTheSweepWithTheirAngles) {
  struct Case {
    const char* name;
    ElementMaker make;
    double first, second;  // angles, radians
  };
  const Case cases[] = {
      {"counter-clockwise",
       [] {
         return MakeArc({10, 0}, {0, 0}, kPi / 2);
       },
       kPi / 8, 3 * kPi / 8},
      {"clockwise",
       [] {
         // This arc starts at angle pi/2 and sweeps back to 0. A quarter of the way is pi/2 - pi/8
         // = 3pi/8 and three quarters is pi/8, so the grips follow the direction of the sweep and
         // not the rising angle.
         return MakeArc({0, 10}, {0, 0}, -kPi / 2);
       },
       3 * kPi / 8, kPi / 8},
  };
  for (const Case& c : cases) {
    auto arc = c.make();
    CPointList grips;
    ASSERT_EQ(GetRadiusGrips(*arc, grips, true), 1) << c.name;
    ASSERT_EQ(grips.GetSize(), 2) << c.name;
    const double angles[2] = {c.first, c.second};
    for (int i = 0; i < 2; ++i) {
      EXPECT_NEAR(grips[i]->x, 10 * std::cos(angles[i]), 1e-9) << c.name << i;
      EXPECT_NEAR(grips[i]->y, 10 * std::sin(angles[i]), 1e-9) << c.name << i;
      // The tag holds the angle in thousandths of a radian, cut off and not rounded: pi/8 is
      // 0.39269..., which gives 392.
      EXPECT_EQ(grips[i]->tag, static_cast<std::int32_t>(angles[i] * 1000)) << c.name << i;
    }
  }
  auto circle = MakeCircle({0, 0}, 5);
  CPointList none;
  // A circle is answered with 1 and an empty list, unlike an element without geometry, which
  // returns 0 in the next test.
  EXPECT_EQ(GetRadiusGrips(*circle, none, true), 1);
  EXPECT_TRUE(none.IsEmpty()) << "only arcs have radius grips";
}

TEST_F(ElementGripsTest, ElementsWithoutGeometryOrWithoutAGripHookOfferNothing) {
  CCadElement empty(1);
  CPointList grips;
  // A grip is put in beforehand so that the clearing can be seen even though the call itself
  // returns 0.
  grips.AddXY(1, 1, 1);
  EXPECT_EQ(GetGrips(empty, grips, true), 0);
  EXPECT_TRUE(grips.IsEmpty()) << "clear empties the list first";
  EXPECT_EQ(GetRadiusGrips(empty, grips, false), 0);
  EXPECT_TRUE(GetHandleGrips(empty, editing::GripView{}).IsEmpty());

  // A dimension kind whose payload gives no grips is not answered for.
  auto dimension = MakeDimension(false);
  // The result 0 tells the caller that the type gave no answer. The same kind of dimension with a
  // payload that does give a grip returns 1 below, so the payload decides and not the type code.
  EXPECT_EQ(GetGrips(*dimension, grips, true), 0);
  EXPECT_TRUE(grips.IsEmpty());
  EXPECT_TRUE(GetHandleGrips(*dimension, editing::GripView{}).IsEmpty());
  auto answered = MakeDimension(true);
  EXPECT_EQ(GetGrips(*answered, grips, true), 1);
  ASSERT_EQ(grips.GetSize(), 1);
  EXPECT_EQ(grips[0]->x, kFakeDimensionGrip.x);
}

TEST_F(ElementGripsTest, HandleGripsAreCachedUntilTheGeometryChanges) {
  auto line = MakeLine({0, 0}, {10, 0});
  EXPECT_EQ(GetHandleGrips(*line, editing::GripView{})[0]->x, 5.0);
  // The true middle is 5, so a 99 in the next answer can only have come from the cached list.
  line->WorkPoints()[0]->x = 99;
  EXPECT_EQ(GetHandleGrips(*line, editing::GripView{})[0]->x, 99.0) << "a filled cache is not rebuilt";
  // The new line's middle is (20 + 40) / 2 = 30. A cache that survived the change would still
  // answer 99.
  line->SetLineCurve({20, 0}, {40, 0});
  const CPointList& moved = GetHandleGrips(*line, editing::GripView{});
  ASSERT_EQ(moved.GetSize(), 1);
  EXPECT_EQ(moved[0]->x, 30.0) << "the move emptied the cache";
}

TEST_F(ElementGripsTest, ViewAndOptionsShapeTheHandles) {
  // The polyline limit: with at least that many segments only arc segments keep their handle.
  auto path = MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
  editing::GripView few;
  // The path has two segments, so a limit of 2 is already reached. The straight segment's handle
  // stays in the list with flag 0, which keeps the numbering of the handles after it unchanged.
  few.polylineHandleLimit = 2;
  ExpectGrips(GetHandleGrips(*path, few), {{5, -2.5, 1}, {10, 5, 0}}, "limit 2");

  // 50 pixels at 2 pixels per unit: a symbol's direction handle 25 long.
  CScalaVideo mapping;
  // At 2 pixels per unit, 50 pixels are 25 units, so the handle of the symbol at y = 4 is expected
  // at 4 + 25 = 29, in place of the 104 it has without a view.
  mapping.scaleX = 2, mapping.scaleY = -2;
  // The true switches on the rotation handle of texts, which the default view in the table above
  // leaves out.
  const editing::GripView view = editing::GripViewFor(mapping, true, -3);
  EXPECT_EQ(view.polylineHandleLimit, 0) << "a negative option counts as 0";
  auto symbol = MakePointAt(3, 4, true);
  ExpectGrips(GetHandleGrips(*symbol, view), {{3, 29}}, "symbol point in a view");
  // The text's rotation handle only when the view switches it on, along its width.
  auto textElement = MakeTextAt(5, 6);
  const CPointList& text = GetHandleGrips(*textElement, view);
  ASSERT_EQ(text.GetSize(), 1);
  EXPECT_EQ(text[0]->y, 6.0);
  // The handle's distance depends on the text's width, so the test asks only that it lies to the
  // right of the insertion point, at the same height.
  EXPECT_GT(text[0]->x, 5.0);
}

TEST_F(ElementGripsTest, OnlyPathLikeTypesHaveVertexGrips) {
  EXPECT_TRUE(HasVertexGrips(*MakeLine({0, 0}, {1, 0})));
  EXPECT_TRUE(HasVertexGrips(*MakeArc({10, 0}, {0, 0}, kPi / 2)));
  EXPECT_TRUE(HasVertexGrips(*MakePolyline({{0, 0}, {1, 0}})));
  EXPECT_TRUE(HasVertexGrips(*MakeSplineThrough(false)));
  EXPECT_TRUE(HasVertexGrips(*MakeRegionWithHole()));
  EXPECT_FALSE(HasVertexGrips(*MakeCircle({0, 0}, 1)));
  // The geometry is the same as the plain line's in the first check, so the type code alone makes
  // the difference.
  EXPECT_FALSE(HasVertexGrips(*MakeLine({0, 0}, {1, 0}, kTypeConstructionLine)));
  EXPECT_FALSE(HasVertexGrips(*MakeEllipseArc(0, 0)));
  EXPECT_FALSE(HasVertexGrips(*MakeTextAt(0, 0)));
}

}  // namespace element_grips_test
