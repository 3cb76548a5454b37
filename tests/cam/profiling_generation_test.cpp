// Profiling generation: offset contours checked against the clipping library's offset, their
// order and orientation, bridge pieces, pre-drilling points and corner overcuts.
#include <cmath>

#include "ClipperJudge.h"
#include "GenerationTestSupport.h"
#include "cam/bridges/Bridge.h"
#include "cam/generation/ProfilingGeneration.h"
#include "cam/machining/MachiningElementOps.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Segment.h"
#include "editing/queries/ElementMeasures.h"
#include "editing/queries/ElementQueries.h"

namespace profiling_generation_test {

using gentest::PathsOf;

class Profiling : public camtest::CamTest {
 protected:
  // Stages 1 to 3 through the toolpath's entry points.
  void Generate(CToolpathParam& t) {
    ASSERT_EQ(t.GenerateStage1(c_, true), 1);
    t.GenerateStage2(c_, true);
    t.GenerateStage3(c_, true);
  }
  CVessaCurves c_;
};

TEST_F(Profiling, SquareOutsideWithASlotDrillFollowsTheClippingOffset) {
  if (!camjudge::Available()) GTEST_SKIP() << "polyclipping not installed: no judge for the offset";
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 100);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathProfiling, {square.GetId()});
  Generate(t);
  const auto paths = PathsOf(square, 1);
  ASSERT_EQ(paths.size(), 1u);
  const double off = 3 + 0.1 * GetModelTolerance();
  const camjudge::Polygons part = camjudge::Sample(square, 1.0);
  const camjudge::Polygons judge = camjudge::Offset(part, off);
  ASSERT_FALSE(judge.empty());
  const camjudge::Polygons path = camjudge::Sample(*paths[0], 0.5);
  ASSERT_GT(path[0].size(), 100u);
  for (const VessaPoint& p : path[0]) {
    EXPECT_LT(camjudge::DistanceToEdges(p, judge), 0.02) << p.x << " " << p.y;
    EXPECT_FALSE(camjudge::Inside(p, part)) << p.x << " " << p.y;
    EXPECT_GT(camjudge::DistanceToEdges(p, part), off - 0.02) << p.x << " " << p.y;
  }
  VessaPoint start, squareStart;
  ASSERT_TRUE(paths[0]->GetEndPoint(0, start));
  ASSERT_TRUE(square.GetEndPoint(0, squareStart));
  EXPECT_LT(std::hypot(start.x - squareStart.x, start.y - squareStart.y), 2 * off + 1e-6);
  EXPECT_EQ(paths[0]->GetColor(), 0);
}

// Each contour runs like the loop it follows, matched by geometry: here the small hole vanishes
// in the offset and the large one was turned round, so contour i is not the offset of hole i.
TEST_F(Profiling, EveryContourRunsLikeItsOwnLoop) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 100);
  gentest::AddSquareHole(square, 10, 10, 4);   // vanishes: 4 < 2 x 3
  gentest::AddSquareHole(square, 40, 40, 30);  // becomes a 24 x 24 contour
  ASSERT_EQ(cam::InvertRotation(square, CPunto2D{55, 40}), 1);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathProfiling, {square.GetId()});
  Generate(t);
  const auto paths = PathsOf(square, 1);
  ASSERT_EQ(paths.size(), 2u);
  const double hole = GetPathSignedArea(square.GetHole(1)->GetCurve(), false);
  const double outer = GetPathSignedArea(square.GetCurve(), false);
  ASSERT_LT(hole * outer, 0.0) << "the fixture needs the hole turned like the boundary";
  EXPECT_EQ(paths[0]->GetColor(), 0);
  EXPECT_EQ(paths[1]->GetColor(), 1);
  EXPECT_GT(GetPathSignedArea(paths[0]->GetCurve(), false) * hole, 0.0) << "hole contour";
  EXPECT_GT(GetPathSignedArea(paths[1]->GetCurve(), false) * outer, 0.0) << "outer contour";
  EXPECT_NEAR(GetPathSignedArea(paths[0]->GetCurve(), true), 24.0 * 24.0, 0.5);
}

// From the region's start the nearest walk meets the outer contour, then the holes nearest first;
// the contours are then laid out in the reverse of that walk, the outer one last.
TEST_F(Profiling, NearestOrderPutsTheFarthestHoleFirst) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 100);
  gentest::AddSquareHole(square, 70, 70, 10);
  gentest::AddSquareHole(square, 10, 10, 10);
  gentest::AddSquareHole(square, 40, 40, 10);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathProfiling, {square.GetId()});
  t.nearestContourOrder = 1;
  Generate(t);
  const auto paths = PathsOf(square, 1);
  ASSERT_EQ(paths.size(), 4u);
  const double lowerLeft[] = {70, 40, 10};
  for (int i = 0; i < 3; ++i) {
    const CRettangolo box = paths[static_cast<std::size_t>(i)]->GetExtents();
    EXPECT_NEAR(box.left, lowerLeft[i] + 3, 0.1) << i;
    EXPECT_NEAR(box.bottom, lowerLeft[i] + 3, 0.1) << i;
    EXPECT_EQ(paths[static_cast<std::size_t>(i)]->GetColor(), i);
  }
  EXPECT_LT(paths[3]->GetExtents().left, -2.9);
}

// Two bridges on the bottom side of a 100 mm square; the contour runs 3 mm below it.
struct BridgeCase {
  double gap;  // distance between the bridges along the contour
  int pieces;  // stage-2 pieces of the closed contour
};

class BridgePieces : public Profiling, public ::testing::WithParamInterface<BridgeCase> {};

TEST_P(BridgePieces, PiecesBetweenCloseBridgesDropAndTheBridgesMerge) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 100);
  CBridgeList& bridges = cam::Machining(square)->bridges;
  bridges.Add(CPunto2D{40, 0}, 5, 1, -1);
  bridges.Add(CPunto2D{40 + GetParam().gap, 0}, 5, 1, -1);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathProfiling, {square.GetId()});
  Generate(t);
  const auto pieces = PathsOf(square, 2);
  ASSERT_EQ(static_cast<int>(pieces.size()), GetParam().pieces);
  double total = 0;
  for (CCadElement* p : pieces) {
    EXPECT_EQ(p->GetLinetype(), -3);
    EXPECT_EQ(p->GetColor(), 0);
    total += GetLength(*p);
  }
  const double contour = GetLength(*PathsOf(square, 1)[0]);
  // Each bridge takes L + W = 11 of the contour; a dropped piece takes its own length as well.
  const double expected = GetParam().pieces == 3 ? contour - 2 * 11 : contour - (GetParam().gap + 11);
  EXPECT_NEAR(total, expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Gaps, BridgePieces,
                         ::testing::Values(BridgeCase{10, 2},    // 10 <= 5 + 6 + tol: merged
                                           BridgeCase{11.5, 3},  // long enough to keep
                                           BridgeCase{30, 3}));

// The bridges lie at these distances along the stage-1 contour; the first, 4 from its start, leaves
// no first piece (4 < 5 / 2 + 3), so the first piece starts after it.
TEST_F(Profiling, PreDrillingPointsFollowDepthAndBridgeFlags) {
  struct Case {
    bool bridges;
    double depth, thickness;
    int bridgePlunges;
    int points;
    bool atContourStart;  // the first point lies at the stage-1 contour's start
  } cases[] = {
      {false, 3, 1, 0, 1, true},  // no bridges: stage 3 from stage 1
      {true, 3, 1, 0, 1, true},   // deeper than the bridges: the contour's start only
      {true, 1, 2, 0, 1, false},  // not deeper: the start of the first piece
      {true, 3, 1, 1, 3, true},   // bridge plunges: the contour's start and both piece starts
      {true, 1, 2, 1, 2, false},  // not deeper, bridge plunges: the two piece starts
  };
  for (const Case& k : cases) {
    CVessaCurves c;
    CCadElement& square = camtest::AddSquareRegion(c, 0, 0, 100);
    CToolpathParam t;
    gentest::MakeToolpath(t, kToolpathProfiling, {square.GetId()});
    t.finalDepth = k.depth;
    t.preDrillPlunges = 1;
    t.preDrillBridgePlunges = k.bridgePlunges;
    ASSERT_EQ(t.GenerateStage1(c, true), 1);
    CCadElement& contour = *PathsOf(square, 1)[0];
    if (k.bridges) {
      for (double along : {4.0, 150.0}) {
        double x = 0, y = 0, angle = 0;
        ASSERT_TRUE(PointAtDistance(contour, along, x, y, angle));
        cam::Machining(square)->bridges.Add(CPunto2D{x, y}, 5, k.thickness, -1);
      }
    }
    t.GenerateStage2(c, true);
    t.GenerateStage3(c, true);
    const auto points = PathsOf(square, 3);
    ASSERT_EQ(static_cast<int>(points.size()), k.points) << k.depth << " " << k.bridgePlunges;
    VessaPoint p, start;
    ASSERT_TRUE(points[0]->GetEndPoint(0, p));
    EXPECT_EQ(points[0]->GetType(), kTypePoint);
    EXPECT_EQ(points[0]->GetPointScale(), 5.0);
    contour.GetEndPoint(0, start);
    EXPECT_EQ(std::hypot(p.x - start.x, p.y - start.y) < 1e-6, k.atContourStart) << k.depth;
  }
}

TEST_F(Profiling, ConcaveCornerOfAHoleGetsAnOvercutTowardsTheRegionCorner) {
  CCadElement& square = camtest::AddSquareRegion(c_, 0, 0, 100);
  gentest::AddSquareHole(square, 30, 30, 40);
  CToolpathParam t;
  gentest::MakeToolpath(t, kToolpathProfiling, {square.GetId()});
  t.concaveCornerOvercut = 1;
  Generate(t);
  const auto paths = PathsOf(square, 1);
  ASSERT_EQ(paths.size(), 2u);
  CElencoSegmenti segments;
  ASSERT_TRUE(paths[0]->GetSegments(segments, false));
  const double off = 3 + 0.1 * GetModelTolerance();
  const double a = off / std::sqrt(2.0);
  // At the hole's corner (30, 30): vertex (30 + off, 30 + off) -> overcut (30 + a, 30 + a) -> back.
  int excursions = 0;
  for (int i = 0; i < segments.GetSize(); ++i) {
    const CSegmento& s = *segments.GetAt(i);
    if (std::hypot(s.start.x - (30 + off), s.start.y - (30 + off)) < 1e-6 &&
        std::hypot(s.end.x - (30 + a), s.end.y - (30 + a)) < 1e-6) {
      ++excursions;
      ASSERT_LT(i + 1, segments.GetSize());
      EXPECT_LT(std::hypot(segments.GetAt(i + 1)->end.x - s.start.x, segments.GetAt(i + 1)->end.y - s.start.y), 1e-9);
    }
  }
  EXPECT_EQ(excursions, 1);
  // Four corners of the hole, each an out-and-back pair: four segments and eight more.
  EXPECT_EQ(segments.GetSize(), 12);
  // The outer contour turns smoothly round its corners: no overcut.
  CElencoSegmenti outer;
  ASSERT_TRUE(paths[1]->GetSegments(outer, false));
  EXPECT_EQ(outer.GetSize(), 8);
}

}  // namespace profiling_generation_test
