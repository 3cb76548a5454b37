// The pick test of a whole element by type (near its curve, inside what is filled or framed, a
// region's holes), and the grip search over an element's three grip lists with its tie rules.
#include <gtest/gtest.h>

#include <numbers>

#include "../GripTestSupport.h"
#include "drawing/values/Rettangolo.h"
#include "drawing/values/SortedPointIndex.h"
#include "editing/picking/ElementHitTest.h"

namespace element_hit_test {

class ElementHitTestTest : public EditingTest {};

// Offsets of 0.2 or 0.3 from a curve fall within this distance and offsets of 1 fall outside, so
// changing it changes which points in the table below should hit.
constexpr double kPick = 0.5;  // drawing units
// The quarter arc of radius 10 about the origin has its middle at 45 degrees, at (kR2, kR2), about
// (7.07, 7.07).
const double kR2 = 10 / std::numbers::sqrt2;

TEST_F(ElementHitTestTest, EachTypeIsHitNearItsCurveOrInsideWhatItFills) {
  struct Case {
    const char* name;
    // Called inside the loop, so each row tests an element built for it alone.
    ElementMaker make;
    VessaPoint hit, miss;
  };
  const Case cases[] = {
      {"line",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       {5, 0.3},
       {5, 1}},
      {"construction line beyond its points",
       [] {
         // The hit lies 100 units before the first point, so it succeeds only if the line runs on
         // past both of its points.
         return MakeLine({0, 0}, {10, 0}, kTypeConstructionLine);
       },
       {-100, 0.2},
       {5, 1}},
      {"ray ahead of its start only",
       [] {
         // The miss (0, 2) lies on the ray's own line but 2 units behind its start at (2, 2), so
         // only the direction can rule it out.
         return MakeLine({2, 2}, {4, 2}, kTypeRay);
       },
       {50, 2},
       {0, 2}},
      {"arc",
       [] {
         // The miss (-10, 0) lies on the full circle but outside the quarter sweep, so testing the
         // radius alone would wrongly hit it.
         return MakeArc({10, 0}, {0, 0}, std::numbers::pi / 2);
       },
       {kR2, kR2 + 0.3},
       {-10, 0}},
      {"arc of 358 degrees at its middle",
       [] {
         // Start (15, 0) about (10, 0) gives radius 5. Half the sweep is 179 degrees, which puts
         // the middle near (5.0, 0.09), about 0.2 from the hit point. The miss is the centre.
         return MakeArc({15, 0}, {10, 0}, 358 * std::numbers::pi / 180);
       },
       {5.2, 0.1},
       {10, 0}},
      {"arc of 358 degrees clockwise at its middle",
       [] {
         // The negative sweep mirrors the arc above, so its middle is near (5.0, -0.09).
         return MakeArc({15, 0}, {10, 0}, -358 * std::numbers::pi / 180);
       },
       {5.2, -0.1},
       {10, 0}},
      {"polyline just outside its corner",
       [] {
         // Straight-line distances to the corner are 0.28 and 0.42, both below kPick, yet the
         // second must miss. The reach diagonally past a corner is therefore shorter than the
         // reach straight off a side.
         return MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
       },
       {10.2, 10.2},
       {10.3, 10.3}},
      {"circle, not its centre",
       [] {
         return MakeCircle({5, 5}, 2);
       },
       {7.3, 5},
       {5, 5}},
      {"polyline",
       [] {
         return MakePolyline({{0, 0, 0.5}, {10, 0}, {10, 10}});
       },
       {10.2, 5},
       {5, 5}},
      {"spline", [] { return MakeSplineThrough(false); }, {10, 5.2}, {10, -10}},
      {"ellipse", [] { return MakeEllipseArc(0, 0); }, {20.2, 0}, {0, 0}},
      {"point", [] { return MakePointAt(3, 4, false); }, {3.3, 4}, {5, 5}},
      {"smart shape, not its inside", [] { return MakeShape(0); }, {10, 10.2}, {10, 5}},
      {"region inside", [] { return MakeRegionWithHole(); }, {70, 50}, {50, 50}},
      {"rich-text box inside", [] { return MakeBox(false); }, {10, 20}, {40, 40}},
      {"picture inside", [] { return MakeBox(true); }, {12, 22}, {40, 40}},
      {"dimension through its hook", [] { return MakeDimension(true); }, {50, 50.5}, {50, 53}},
      {"dimension without a hook only on its frame", [] { return MakeDimension(false); }, {5, 0.2}, {50, 50.5}},
  };
  for (const Case& c : cases) {
    auto e = c.make();
    // 7 is neither of the reset values checked below, so an output that was never written cannot
    // pass for a reset one.
    int segment = 7;
    double parameter = 7;
    EXPECT_EQ(HitTest(*e, c.hit.x, c.hit.y, kPick, false, &segment, &parameter), 1) << c.name;
    EXPECT_EQ(HitTest(*e, c.miss.x, c.miss.y, kPick, false, &segment, &parameter), 0) << c.name;
    EXPECT_EQ(segment, -1) << c.name << ": outputs are reset on a miss";
    EXPECT_EQ(parameter, 0.0) << c.name;
  }
}

TEST_F(ElementHitTestTest, SegmentNumbersCountTheRegionsEarlierLoops) {
  auto path = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
  int segment = -1;
  // Segments count from 0 along the path. The point lies 0.1 above the third one, from (10, 10) to
  // (20, 10), hence 2.
  ASSERT_EQ(HitTest(*path, 15, 10.1, kPick, false, &segment, nullptr), 1);
  EXPECT_EQ(segment, 2);

  auto region = MakeRegionWithHole();
  // The hole's four segments continue the boundary's numbering as 4 to 7. Only the range is
  // checked, which leaves open at which corner the hole starts.
  ASSERT_EQ(HitTest(*region, 60.2, 50, kPick, false, &segment, nullptr), 1);
  EXPECT_GE(segment, 4) << "the boundary's four segments come first";
  EXPECT_LT(segment, 8);
  ASSERT_EQ(HitTest(*region, 100.2, 50, kPick, false, &segment, nullptr), 1);
  EXPECT_LT(segment, 4);
}

TEST_F(ElementHitTestTest, WidenedTestsFourPointsOneDistanceAway) {
  auto line = MakeLine({0, 0}, {10, 0});
  // 0.8 is beyond the pick distance of 0.5, so the plain test misses what the widened one finds
  // next.
  EXPECT_EQ(HitTest(*line, 5, 0.8, kPick, false, nullptr, nullptr), 0);
  EXPECT_EQ(HitTest(*line, 5, 0.8, kPick, true, nullptr, nullptr), 1) << "the probe below lies 0.3 off";
  // The lowest probe is still 0.7 above the line. Straight off a line, widening therefore extends
  // the reach from 0.5 to 1.0 and no further.
  EXPECT_EQ(HitTest(*line, 5, 1.2, kPick, true, nullptr, nullptr), 0);
}

TEST_F(ElementHitTestTest, APointLargerThanThePickBoxIsHitAcrossItsSize) {
  PointArgs args;
  args.position = {3, 4};
  // The query at x = 4.5 is 1.5 from the position, three times kPick, so it hits only because the
  // point's own size counts. The point made by MakePointAt at the same place is the counter-check.
  args.scale = 2;
  CCadElement big(1);
  big.SetPoint(args);
  EXPECT_EQ(HitTest(big, 4.5, 4, kPick, false, nullptr, nullptr), 1);
  EXPECT_EQ(HitTest(*MakePointAt(3, 4, false), 4.5, 4, kPick, false, nullptr, nullptr), 0);
}

TEST_F(ElementHitTestTest, GripSearchTakesTheNearestGripAcrossTheLists) {
  auto arc = MakeArc({10, 0}, {0, 0}, std::numbers::pi / 2);
  editing::GripHit hit;
  // Near the start point only.
  ASSERT_EQ(HitGrip(*arc, 10.1, 0.1, 1, hit, editing::GripView{}), 1);
  EXPECT_EQ(hit.pointGrip, 0);
  EXPECT_EQ(hit.handleGrip, -1);
  EXPECT_EQ(hit.radiusGrip, -1);
  // The result holds the grip's exact position, not the queried 10.1, so a caller can snap to it.
  EXPECT_EQ(hit.x, 10.0);
  // The centre handle.
  ASSERT_EQ(HitGrip(*arc, 0.2, -0.2, 1, hit, editing::GripView{}), 1);
  EXPECT_EQ(hit.handleGrip, 1);
  // The first radius grip at pi/8.
  const double rx = 10 * std::cos(std::numbers::pi / 8), ry = 10 * std::sin(std::numbers::pi / 8);
  ASSERT_EQ(HitGrip(*arc, rx, ry + 0.1, 1, hit, editing::GripView{}), 1);
  EXPECT_EQ(hit.radiusGrip, 0);
  // The same hit object has been reused since the first search, which left pointGrip at 0, so each
  // search has to clear the earlier answer.
  EXPECT_EQ(hit.pointGrip, -1);
  EXPECT_NEAR(hit.y, ry, 1e-12);
  // Nothing is strictly nearer than a distance of 0.
  EXPECT_EQ(HitGrip(*arc, 10, 0, 0, hit, editing::GripView{}), 0);
  EXPECT_EQ(hit.pointGrip, -1);
}

TEST_F(ElementHitTestTest, ALaterListWinsOnlyWhenStrictlyNearerAndKeepsTheEarlierAnswer) {
  // Line (0, 0)-(2, 0): end grip (2, 0), handle (1, 0).
  auto line = MakeLine({0, 0}, {2, 0});
  editing::GripHit hit;
  ASSERT_EQ(HitGrip(*line, 1.5, 0, 1, hit, editing::GripView{}), 1);
  EXPECT_EQ(hit.pointGrip, 1) << "equally near: the point grip was accepted first";
  EXPECT_EQ(hit.handleGrip, -1) << "a tie does not go to the later list";
  // The end grip is 0.6 away and is accepted first; the handle at 0.4 then beats it. Two indices
  // are set in one result, so a caller cannot assume that just one list answered.
  ASSERT_EQ(HitGrip(*line, 1.4, 0, 1, hit, editing::GripView{}), 1);
  EXPECT_EQ(hit.pointGrip, 1) << "the earlier list keeps its answer";
  EXPECT_EQ(hit.handleGrip, 0);
  EXPECT_EQ(hit.x, 1.0) << "the position is the last accepted grip's";
}

TEST_F(ElementHitTestTest, InactiveGripsAreNeverHit) {
  auto shape = MakeShape(3);  // every corner inactive
  editing::GripHit hit;
  EXPECT_EQ(HitGrip(*shape, 0, 10, 0.5, hit, editing::GripView{}), 0);
  // The same shape still answers here, which shows that the miss above comes from the inactive
  // corner and not from the shape as a whole.
  EXPECT_EQ(HitGrip(*shape, 10, 10, 0.5, hit, editing::GripView{}), 1);
  EXPECT_EQ(hit.pointGrip, 4);
}

TEST_F(ElementHitTestTest, CollectingGripsKeepsEveryGripAtOneSpot) {
  auto closed = MakePolyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}});
  closed->SetId(9);
  editing::GripHitLists lists;
  double x = 0, y = 0;
  ASSERT_EQ(HitGrips(*closed, 0.1, 0.1, 1, lists, x, y, editing::GripView{}), 1);
  // Ids and grip indices are parallel lists: entry i of one belongs to entry i of the other, so
  // the id 9 appears once for each grip found.
  EXPECT_EQ(lists.pointIds, (std::vector<std::int32_t>{9, 9}));
  EXPECT_EQ(lists.pointGrips, (std::vector<std::int32_t>{0, 4})) << "first and closing vertex together";
  EXPECT_TRUE(lists.handleIds.empty());

  // A point grip found hides the handles; on a spline the nearest handle replaces the last point.
  auto spline = MakeSplineThrough(true);  // point grip 0 at (0, 0), handle 0 at (-1, -2)
  lists.Clear();
  // The query is midway between the point grip and the handle, both about 1.118 away. On a spline
  // the handle therefore wins even a tie, unlike in HitGrip on the line above.
  ASSERT_EQ(HitGrips(*spline, -0.5, -1, 3, lists, x, y, editing::GripView{}), 1);
  EXPECT_TRUE(lists.pointIds.empty());
  EXPECT_EQ(lists.handleGrips, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(x, -1.0);

  auto line = MakeLine({0, 0}, {2, 0});
  lists.Clear();
  // With the same line and query, HitGrip reported handle 0 as well; collecting stops at the end
  // grip 0.6 away.
  ASSERT_EQ(HitGrips(*line, 1.4, 0, 1, lists, x, y, editing::GripView{}), 1);
  EXPECT_EQ(lists.pointGrips, (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(lists.handleIds.empty()) << "the nearer handle is not looked at";
}

TEST_F(ElementHitTestTest, GripsInsideARectangleOrOutlineGoIntoTheIndexAndToggleOut) {
  auto path = MakePolyline({{0, 0}, {10, 0}, {10, 10}});
  path->SetId(5);
  // Of the path's three vertices only (0, 0) lies inside this square, which reaches from -1 to 5.
  auto outline = MakePolyline({{-1, -1}, {5, -1}, {5, 5}, {-1, 5}, {-1, -1}});
  CIndicePunti selected;
  CollectGripsInside(*path, *outline, false, selected);
  ASSERT_EQ(selected.GetSize(), 1);
  EXPECT_EQ(selected.GetAt(0)->elementId, 5);
  EXPECT_EQ(selected.GetAt(0)->vertex, 0);

  CRettangolo r;
  // This rectangle holds (0, 0) and (10, 0) but not (10, 10). Vertex 0 is already in the index, so
  // only vertex 1 is new.
  r.Set(-1, -1, 11, 1);
  CollectGripsInRectangle(*path, r, false, selected);
  ASSERT_EQ(selected.GetSize(), 2) << "a grip already there is not added twice";
  EXPECT_EQ(selected.GetAt(1)->vertex, 1);
  EXPECT_EQ(selected.GetAt(1)->point.x, 10.0);
  // Only vertex 0 is inside the outline, so the toggle removes it, while vertex 1 lies outside and
  // stays selected.
  CollectGripsInside(*path, *outline, true, selected);
  ASSERT_EQ(selected.GetSize(), 1) << "toggling takes it out";
  EXPECT_EQ(selected.GetAt(0)->vertex, 1);
}

}  // namespace element_hit_test
