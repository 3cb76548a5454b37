// Area clearance: zigzags of parallel passes with their finishing contour, spirals of inward
// rings, and the links between them kept inside the region the tool centre may reach (judged by
// the clipping library's inward offset of the same outlines).
#include <cmath>

#include "ClipperJudge.h"
#include "GenerationTestSupport.h"
#include "cam/generation/AreaClearance.h"
#include "editing/queries/ElementMeasures.h"
#include "kernel/Tolerance.h"

namespace area_clearance_test {

using gentest::PathsOf;

class AreaClearance : public camtest::CamTest {
 protected:
  CCadElement& Rectangle(double x, double y, double w, double h) {
    CCadElement outline(0);
    SetRectangle(outline, CPunto2D{x, y}, w, h, 0, 0);
    CCadElement& region = *c_.NewElement();
    region.SetRegion(outline, false, false, 0);
    cam::Machining(region, true);
    return region;
  }
  CVessaCurves c_;
};

TEST_F(AreaClearance, RectangleGivesOneZigzagAndTheFinishingContour) {
  CCadElement& r = Rectangle(0, 0, 100, 50);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAreaClearance, {r.GetId()});
  ASSERT_EQ(t.GenerateStage1(c_, true), 1);
  const auto paths = PathsOf(r, 1);
  ASSERT_EQ(paths.size(), 2u);
  // Passes 2 apart from y = 5 to y = 45 (the rectangle shrunk by 3 + 2), joined at alternate ends.
  CPointList vertices;
  ASSERT_TRUE(paths[0]->GetVertices(vertices));
  EXPECT_EQ(vertices.GetSize(), 2 * 21);
  for (int i = 0; i + 1 < vertices.GetSize(); i += 2) {
    EXPECT_NEAR(vertices[i]->y, vertices[i + 1]->y, 1e-6);
    EXPECT_NEAR(std::fabs(vertices[i]->x - vertices[i + 1]->x), 90, 1e-6);
  }
  EXPECT_NEAR(GetPathSignedArea(paths[1]->GetCurve(), true), 94.0 * 44.0, 1e-3);
}

// The passes that cross a round island give two stretches each, so the zigzag splits where the
// next stretch lies W or more away; no pass comes nearer the island than the tool radius.
TEST_F(AreaClearance, RoundIslandSplitsTheZigzag) {
  CCadElement& r = Rectangle(0, 0, 100, 50);
  CCadElement island(0);
  island.SetCircleCurve(VessaPoint{50, 25}, 8);
  ASSERT_EQ(r.AddHole(island, false, false, 0), 1);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAreaClearance, {r.GetId()});
  ASSERT_EQ(t.GenerateStage1(c_, true), 1);
  const auto paths = PathsOf(r, 1);
  // At least two zigzags (one each side of the island) and the two finishing contours.
  ASSERT_GE(paths.size(), 4u);
  int zigzags = 0;
  for (CCadElement* path : paths) {
    if (!path->IsClosed()) ++zigzags;
    CPointList vertices;
    ASSERT_TRUE(path->GetVertices(vertices));
    for (int i = 0; i < vertices.GetSize(); ++i) {
      EXPECT_GT(std::hypot(vertices[i]->x - 50, vertices[i]->y - 25), 8 + 3 - 1e-3);
      if (i == 0 || path->IsClosed()) continue;  // the contours' arcs bend round the island
      const double mx = (vertices[i]->x + vertices[i - 1]->x) / 2, my = (vertices[i]->y + vertices[i - 1]->y) / 2;
      EXPECT_GT(std::hypot(mx - 50, my - 25), 8 + 3 - 1e-3) << "a stretch crosses the island";
    }
  }
  EXPECT_GE(zigzags, 2);
}

// A U-shaped region (a notch from the top) with a square island in its left leg, cleared with a
// small step: links between pass ends or rings that pass close round the convex corners of the
// notch and the island would come nearer to them than the tool radius.
struct Method {
  int method;
  double angle;
};

class NotchAndIsland : public AreaClearance, public ::testing::WithParamInterface<Method> {
 protected:
  CCadElement& Fixture() {
    CCadElement& region = *c_.NewElement();
    CCadElement outline(0);
    StartPolyline(outline, 0, 0);
    for (CPunto2D p : {CPunto2D{100, 0}, CPunto2D{100, 60}, CPunto2D{60, 60}, CPunto2D{60, 20}, CPunto2D{40, 20},
                       CPunto2D{40, 60}, CPunto2D{0, 60}, CPunto2D{0, 0}})
      outline.AddVertexXY(p.x, p.y);
    region.SetRegion(outline, false, false, 0);
    CCadElement island(0);
    SetRectangle(island, CPunto2D{15, 30}, 10, 10, 0, 0);
    region.AddHole(island, false, false, 0);
    cam::Machining(region, true);
    return region;
  }
};

TEST_P(NotchAndIsland, NoLinkLeavesTheRegionAndNoPassEntersTheIsland) {
  if (!camjudge::Available()) GTEST_SKIP() << "polyclipping not installed: no judge for the centre region";
  CCadElement& region = Fixture();
  ASSERT_EQ(region.GetHoleCount(), 1);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAreaClearance, {region.GetId()}, 6, 0.5);
  t.clearingMethod = GetParam().method;
  t.clearingAngle = GetParam().angle;
  ASSERT_EQ(t.GenerateStage1(c_, true), 1);
  const auto paths = PathsOf(region, 1);
  ASSERT_GT(paths.size(), 1u);
  const camjudge::Polygons part = camjudge::Sample(region, 1.0);
  const camjudge::Polygons centre = camjudge::Offset(part, -3);
  ASSERT_FALSE(centre.empty());
  int samples = 0;
  for (CCadElement* path : paths) {
    const camjudge::Polygons sampled = camjudge::Sample(*path, 0.1);
    for (const VessaPoint& p : sampled[0]) {
      ++samples;
      const bool inside = camjudge::Inside(p, centre) || camjudge::DistanceToEdges(p, centre) < 0.02;
      ASSERT_TRUE(inside) << "method " << GetParam().method << " leaves the centre region at " << p.x << " " << p.y;
      const bool inIsland = p.x > 15 - 3 + 0.02 && p.x < 25 + 3 - 0.02 && p.y > 30 - 3 + 0.02 && p.y < 40 + 3 - 0.02 &&
                            camjudge::DistanceToEdges(p, {part[1]}) < 3 - 0.02;
      ASSERT_FALSE(inIsland) << "enters the island at " << p.x << " " << p.y;
    }
  }
  EXPECT_GT(samples, 1000);
}

INSTANTIATE_TEST_SUITE_P(Methods, NotchAndIsland, ::testing::Values(Method{0, 0.3}, Method{0, 0.7}, Method{1, 0.0}));

TEST_F(AreaClearance, RingsOfARectangleJoinIntoOneSpiral) {
  CCadElement& r = Rectangle(0, 0, 100, 50);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAreaClearance, {r.GetId()});
  t.clearingMethod = 1;
  ASSERT_EQ(t.GenerateStage1(c_, true), 1);
  const auto paths = PathsOf(r, 1);
  ASSERT_EQ(paths.size(), 1u);
  // Rings shrunk by 3, 5, 7 ... while the 44 high rectangle lasts: 3 + 2k < 25.
  double expected = 0;
  for (int k = 0; 3 + 2 * k < 25; ++k) expected += 2 * (94 - 4 * k) + 2 * (44 - 4 * k);
  EXPECT_GT(GetLength(*paths[0]), expected);  // the rings and the links between them
  EXPECT_LT(GetLength(*paths[0]), expected + 12 * 6);
}

TEST_F(AreaClearance, SpiralsLeaveOtherToolpathsSecondStagePathsAlone) {
  CCadElement& r = Rectangle(0, 0, 100, 50);
  CVessaCurves& second = cam::Machining(r)->Paths(2);
  CCadElement& other = camtest::AddPolyline(second, {{1, 1}, {2, 2}});
  other.SetLayer(-7);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathAreaClearance, {r.GetId()});
  t.clearingMethod = 1;
  ASSERT_EQ(t.GenerateStage1(c_, true), 1);
  ASSERT_EQ(second.GetSize(), 1);
  EXPECT_EQ(second.GetAt(0)->GetLayer(), -7);
}

TEST_F(AreaClearance, KernelTolerancesAreTheCallersAfterEitherMethod) {
  for (int method : {0, 1}) {
    const double base = GetBaseTolerance(), factor = GetToleranceFactor();
    CVessaCurves c;
    CCadElement outline(0);
    SetRectangle(outline, CPunto2D{0, 0}, 100, 50, 0, 0);
    CCadElement& r = *c.NewElement();
    r.SetRegion(outline, false, false, 0);
    cam::Machining(r, true);
    CToolpathParam t;
    gentest::MakeToolpath(t, kToolpathAreaClearance, {r.GetId()});
    t.clearingMethod = method;
    cam::GenerateAreaClearancePaths(r, t, c);
    cam::GenerateAreaClearancePathsAlt(r, t, c);
    EXPECT_EQ(GetBaseTolerance(), base) << method;
    EXPECT_EQ(GetToleranceFactor(), factor) << method;
  }
}

}  // namespace area_clearance_test
