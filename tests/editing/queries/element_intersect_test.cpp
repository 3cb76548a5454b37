// Intersections of elements: bounded against extended, arcs as whole circles, polylines
// extended along their end tangents, region holes, and curves the kernel does not know.
#include <gtest/gtest.h>

#include "../PolylineTestSupport.h"
#include "editing/queries/ElementIntersect.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

// Each test counts the points Intersect returns for a pair of elements, with and without
// extension, and checks positions where the count alone would not prove the right branch.
// Extension depends on the type: lines run on, an arc becomes its full circle, and a polyline
// grows straight ends. SetExtendedPolyline and IntersectCurvesToPoints are also called directly.
class ElementIntersect : public EditingTest {};

TEST_F(ElementIntersect, BoundedAgainstExtended) {
  struct Case {
    const char* name;
    VessaPoint a0, a1, b0, b1;
    int bounded, extended;
  };
  // The last pair would meet at (6, 0), past the first line's end at x = 4 and past the second's
  // end at y = -1, so it counts only when both are extended.
  const Case cases[] = {
      {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 0, 0},
      {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, 1},
      {"meeting beyond the ends", {0, 0}, {4, 0}, {6, -5}, {6, -1}, 0, 1},
  };
  for (const Case& c : cases) {
    auto a = MakeLine(c.a0, c.a1);
    auto b = MakeLine(c.b0, c.b1);
    CPointList bounded, extended;
    EXPECT_EQ(Intersect(*a, *b, bounded, false), c.bounded) << c.name;
    EXPECT_EQ(Intersect(*a, *b, extended, true), c.extended) << c.name;
    EXPECT_EQ(bounded.GetSize(), c.bounded) << c.name;
  }
}

TEST_F(ElementIntersect, ExtendedArcIsItsWholeCircleAndPolylineItsTangentExtensions) {
  // Quarter arc of radius 10 about the origin from (10, 0) to (0, 10); the line x = -10 + e meets
  // only the rest of its circle.
  auto arc = MakePath(kTypeArc, {{10, 0, std::tan(std::numbers::pi / 8)}, {0, 10}});
  auto line = MakeLine({-8, -20}, {-8, 20});
  CPointList points;
  EXPECT_EQ(Intersect(*arc, *line, points, false), 0);
  // The line x = -8 cuts the full circle at (-8, 6) and (-8, -6), both outside the quarter arc.
  EXPECT_EQ(Intersect(*arc, *line, points, true), 2);
  for (int i = 0; i < points.GetSize(); ++i) EXPECT_NEAR(std::hypot(points[i]->x, points[i]->y), 10, 1e-9);

  auto polyline = MakePolyline({{0, 0}, {10, 0}, {10, 10}});
  auto far = MakeLine({-50, -5}, {-50, 5});
  CPointList extended;
  // The extension past the other end runs straight up along x = 10 and cannot reach x = -50, so
  // there is exactly one point.
  EXPECT_EQ(Intersect(*polyline, *far, extended, true), 1);  // reaches 200 back along the first tangent
  EXPECT_NEAR(extended[0]->x, -50, 1e-9);
  EXPECT_NEAR(extended[0]->y, 0, 1e-9);
}

TEST_F(ElementIntersect, SetExtendedPolylineAddsStraightEnds) {
  auto source = MakePolyline({{0, 0}, {10, 0, 0.4}, {20, 0}});
  CCadElement extended(1);
  ASSERT_TRUE(SetExtendedPolyline(extended, *source, 5));
  EXPECT_EQ(extended.GetType(), kTypePolyline);
  const auto v = VerticesOf(extended.GetCurve(0));
  // One vertex is added at each end, which turns three into five and moves the arc's bulge from
  // index 1 to index 2.
  ASSERT_EQ(v.size(), 5u);
  EXPECT_NEAR(v[0].x, -5, 1e-12);
  EXPECT_NEAR(v[2].bulge, 0.4, 1e-12);  // the arc is kept
  VessaPoint endTangent;
  ASSERT_TRUE(VessaCurveEndTangent(source->GetCurve(0), endTangent));
  // Dividing by the tangent's length means the expected end lies exactly 5 away, whatever length
  // the kernel gives the tangent.
  const double d = std::hypot(endTangent.x, endTangent.y);
  EXPECT_NEAR(v[4].x, 20 + 5 * endTangent.x / d, 1e-9);
  EXPECT_NEAR(v[4].y, 5 * endTangent.y / d, 1e-9);

  auto line = MakeLine({0, 0}, {1, 0});
  EXPECT_FALSE(SetExtendedPolyline(extended, *line, 5));  // not a path
}

TEST_F(ElementIntersect, RegionHolesTakePart) {
  auto boundary = MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  auto hole = MakePolyline({{40, 40}, {60, 40}, {60, 60}, {40, 60}, {40, 40}});
  CCadElement region(1);
  ASSERT_EQ(region.SetRegion(*boundary, true, false, 0), 1);
  ASSERT_EQ(region.AddHole(*hole, true, false, 0), 1);
  auto across = MakeLine({-10, 50}, {110, 50});
  CPointList mine, theirs;
  // The line y = 50 crosses the boundary at x = 0 and 100 and the hole at 40 and 60. Swapping the
  // arguments must give the same four.
  EXPECT_EQ(Intersect(region, *across, mine, false), 4);
  EXPECT_EQ(Intersect(*across, region, theirs, false), 4);
}

TEST_F(ElementIntersect, CurvesMissingGiveNothing) {
  auto line = MakeLine({0, 0}, {1, 1});
  CPointList points;
  EXPECT_EQ(IntersectCurvesToPoints(nullptr, line->GetCurve(0), points, false), 0);
  // The curve is zero-initialised and then given a kind the kernel does not know. Like the null
  // curve, it must return 0 and leave the shared list empty.
  VessaCurve unknown{};
  unknown.kind = 9;
  EXPECT_EQ(IntersectCurvesToPoints(&unknown, line->GetCurve(0), points, true), 0);
  EXPECT_TRUE(points.IsEmpty());
}

}  // namespace
