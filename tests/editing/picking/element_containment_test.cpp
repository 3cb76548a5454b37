// Inside or outside by crossing parity: rays through vertices counted once, holes, points right of
// the extents, elements inside elements, simple closed shapes and straight paths.
#include <gtest/gtest.h>

#include "../PolylineTestSupport.h"
#include "editing/picking/ElementContainment.h"
#include "editing/queries/ElementIntersect.h"
#include "kernel/construction/Construct.h"

namespace {

constexpr double kSlope = 0.8103727714748784;  // the containment ray's rise per run

class ElementContainment : public EditingTest {};

// The 20 x 20 square about the origin with one extra vertex on its left or right side at height h.
std::unique_ptr<CCadElement> SquareWithSideVertex(bool right, double h) {
  if (right) return MakePolyline({{-10, -10}, {10, -10}, {10, h}, {10, 10}, {-10, 10}, {-10, -10}});
  return MakePolyline({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}, {-10, h}, {-10, -10}});
}

TEST_F(ElementContainment, RayThroughAVertexCountsOnce) {
  // The square's extents give S = 40: the ray from (px, py) ends at (50, py + kSlope * 40).
  struct Case {
    const char* name;
    double px, py;
    bool rightSide;
    bool inside;
  };
  const Case cases[] = {{"leaves through a vertex", 0, 0, true, true},
                        {"enters through a vertex", -30, -5, false, false}};
  for (const Case& c : cases) {
    const double rise = kSlope * 40 / (50 - c.px);
    const double h = c.py + rise * ((c.rightSide ? 10 : -10) - c.px);  // where the ray meets that side
    auto square = SquareWithSideVertex(c.rightSide, h);
    EXPECT_EQ(ContainsPoint(*square, At(c.px, c.py)), c.inside) << c.name;
  }
}

TEST_F(ElementContainment, PointsAgainstARegionWithAHole) {
  auto boundary = MakePolyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  auto hole = MakePolyline({{40, 40}, {60, 40}, {60, 60}, {40, 60}, {40, 40}});
  CCadElement region(1);
  ASSERT_EQ(region.SetRegion(*boundary, true, false, 0), 1);
  ASSERT_EQ(region.AddHole(*hole, true, false, 0), 1);
  struct Case {
    const char* name;
    double x, y;
    bool inside;
  };
  const Case cases[] = {{"in the body", 20, 20, true},
                        {"in the hole", 50, 50, false},
                        {"right of the extents", 150, 50, false},
                        {"left of the extents", -20, 50, false}};
  for (const Case& c : cases) EXPECT_EQ(ContainsPoint(region, At(c.x, c.y)), c.inside) << c.name;
}

TEST_F(ElementContainment, CurveAloneWithTheFlatterRay) {
  auto square = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  auto hole = MakePolyline({{4, 4}, {6, 4}, {6, 6}, {4, 6}, {4, 4}});
  EXPECT_TRUE(CurveContainsPoint(*square, hole->GetCurve(0), At(5, 5)));
  EXPECT_FALSE(CurveContainsPoint(*square, hole->GetCurve(0), At(2, 5)));
  EXPECT_FALSE(CurveContainsPoint(*square, nullptr, At(5, 5)));
}

TEST_F(ElementContainment, ElementInsideAnother) {
  auto square = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  CCadElement pointNearSide(1);
  PointArgs args;
  args.position = {5, 0.0001};  // its stand-in circle may touch the side
  pointNearSide.SetPoint(args);
  auto inner = MakeLine({2, 2}, {8, 8});
  auto crossing = MakeLine({5, 5}, {15, 5});
  auto outside = MakeLine({12, 2}, {18, 8});
  EXPECT_TRUE(ContainsElement(*square, pointNearSide));
  EXPECT_TRUE(ContainsElement(*square, *inner));
  EXPECT_FALSE(ContainsElement(*square, *crossing));
  EXPECT_FALSE(ContainsElement(*square, *outside));
}

TEST_F(ElementContainment, SimpleClosedAndStraightPaths) {
  auto square = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  auto bowTie = MakePolyline({{0, 0}, {10, 10}, {10, 0}, {0, 10}, {0, 0}});
  auto open = MakePolyline({{0, 0}, {10, 0}, {10, 10}});
  auto withArc = MakePolyline({{0, 0}, {10, 0, 0.5}, {10, 10}, {0, 0}});
  auto circle = MakeCircle({0, 0}, 5);
  EXPECT_TRUE(IsSimpleClosed(*square));
  EXPECT_FALSE(IsSimpleClosed(*bowTie));
  EXPECT_FALSE(IsSimpleClosed(*open));
  EXPECT_TRUE(IsSimpleClosed(*circle));
  EXPECT_TRUE(IsStraightPath(square->GetCurve(0)));
  EXPECT_FALSE(IsStraightPath(withArc->GetCurve(0)));
  EXPECT_FALSE(IsStraightPath(circle->GetCurve(0)));
  EXPECT_FALSE(IsStraightPath(nullptr));
}

}  // namespace
