// Chains and regions from unordered curves: shuffled and reversed lines, holes, nested loops and
// loops touching at a point, full circles and paths in the input, joining within the tolerance and
// no further, the order of attachment, the outer-loop choice of a region, chains from paths.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/List.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"

namespace chain_build_test {

using namespace chain_test;

constexpr double kPi = std::numbers::pi;
constexpr double kJoin = 1e-7;  // the joining tolerance the drawing's callers pass

class ChainBuildTest : public ChainFixture {};

void FreeSets(VessaList* sets) {
  VessaListFreeAll(sets, [](void* s) { VessaChainSetFree(static_cast<VessaChainSet*>(s)); });
}

VessaChain* ChainOf(const VessaChainSet* set, int i) {
  VessaListNode* n = VessaListFirst(set->chains);
  while (n && i-- > 0) n = VessaListNext(n);
  return n ? static_cast<VessaChain*>(VessaListData(n)) : nullptr;
}

// The four sides of an axis-aligned square, in the order and directions given by `pattern`:
// pattern[i] = side number (1 bottom, 2 right, 3 top, 4 left), negative for a reversed side.
void AppendSquare(VessaList* list, double x0, double y0, double s, std::initializer_list<int> pattern) {
  const VessaPoint c[] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
  for (int p : pattern) {
    const int i = (p < 0 ? -p : p) - 1;
    const VessaPoint a = c[i], b = c[(i + 1) % 4];
    VessaListAppend(list, p < 0 ? VessaCurveNewLine(b, a) : VessaCurveNewLine(a, b));
  }
}

TEST_F(ChainBuildTest, SquareFromShuffledReversedLines) {
  VessaList* curves = VessaListNew();
  AppendSquare(curves, 0, 0, 10, {3, -2, 1, -4});  // top, right reversed, bottom, left reversed
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
  ASSERT_NE(sets, nullptr);
  EXPECT_EQ(VessaListCount(curves), 0);
  ASSERT_EQ(VessaListCount(sets), 1);
  auto* set = static_cast<VessaChainSet*>(VessaListFirstData(sets));
  ASSERT_EQ(VessaListCount(set->chains), 1);
  VessaChain* loop = ChainOf(set, 0);
  EXPECT_EQ(loop->closed, 1);
  EXPECT_EQ(loop->owner, set);
  EXPECT_EQ(VessaListCount(loop->edges), 4);
  EXPECT_NEAR(VessaChainArea(loop), 100.0, 1e-9);
  for (int i = 0; i < 4; ++i) {
    VessaPoint e, s;
    VessaEdgeEndPoint(EdgeAt(loop, i), e);
    VessaEdgeStartPoint(EdgeAt(loop, (i + 1) % 4), s);
    EXPECT_NEAR(e.x, s.x, 1e-12);
    EXPECT_NEAR(e.y, s.y, 1e-12);
  }
  FreeSets(sets);
  VessaListFree(curves);
}

TEST_F(ChainBuildTest, RegionWithAHole) {
  for (bool region : {false, true}) {
    SCOPED_TRACE(region ? "VessaRegionFromCurves" : "VessaChainsFromCurves");
    VessaList* curves = VessaListNew();
    AppendSquare(curves, 3, 3, 4, {2, -3});
    AppendSquare(curves, 0, 0, 10, {-3, 1, 4});
    AppendSquare(curves, 3, 3, 4, {1, 4});
    AppendSquare(curves, 0, 0, 10, {-2});
    VessaChainSet* set = nullptr;
    VessaList* sets = nullptr;
    if (region) {
      set = VessaRegionFromCurves(curves, nullptr, kJoin);
    } else {
      sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
      ASSERT_EQ(VessaListCount(sets), 1);
      set = static_cast<VessaChainSet*>(VessaListFirstData(sets));
    }
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(VessaListCount(set->chains), 2);
    EXPECT_NEAR(VessaChainArea(ChainOf(set, 0)), 100.0, 1e-9);
    EXPECT_NEAR(VessaChainArea(ChainOf(set, 1)), -16.0, 1e-9);
    EXPECT_NEAR(VessaChainsArea(set->chains), 84.0, 1e-9);
    EXPECT_EQ(VessaListCount(curves), 0);
    if (region) {
      VessaChainSetFree(set);
    } else {
      FreeSets(sets);
    }
    VessaListFree(curves);
  }
}

TEST_F(ChainBuildTest, LoopInsideAnIslandStartsItsOwnSet) {
  VessaList* curves = VessaListNew();
  AppendSquare(curves, 4, 4, 2, {1, 2, 3, 4});
  AppendSquare(curves, 0, 0, 10, {1, 2, 3, 4});
  AppendSquare(curves, 2, 2, 6, {-4, -3, -2, -1});
  AppendSquare(curves, 20, 0, 1, {1, 2, 3, 4});  // a separate region further right
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
  ASSERT_EQ(VessaListCount(sets), 3);
  const struct {
    int chains;
    double outer, islands;
  } expected[] = {{1, 1.0, 0.0}, {2, 100.0, -36.0}, {1, 4.0, 0.0}};
  int i = 0;
  for (VessaListNode* n = VessaListFirst(sets); n; n = VessaListNext(n), ++i) {
    SCOPED_TRACE(i);
    auto* set = static_cast<VessaChainSet*>(VessaListData(n));
    ASSERT_EQ(VessaListCount(set->chains), expected[i].chains);
    EXPECT_NEAR(VessaChainArea(ChainOf(set, 0)), expected[i].outer, 1e-9);
    if (expected[i].chains > 1) {
      EXPECT_NEAR(VessaChainArea(ChainOf(set, 1)), expected[i].islands, 1e-9);
    }
  }
  FreeSets(sets);
  VessaListFree(curves);
}

TEST_F(ChainBuildTest, FullCircleBecomesTwoHalves) {
  VessaList* curves = VessaListNew();
  VessaListAppend(curves, VessaCurveNewCircle({1, 2}, 3.0));
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
  ASSERT_EQ(VessaListCount(sets), 1);
  VessaChain* loop = ChainOf(static_cast<VessaChainSet*>(VessaListFirstData(sets)), 0);
  EXPECT_EQ(loop->closed, 1);
  EXPECT_EQ(VessaListCount(loop->edges), 2);
  EXPECT_NEAR(VessaChainArea(loop), 9.0 * kPi, 1e-9);
  FreeSets(sets);
  VessaListFree(curves);
}

TEST_F(ChainBuildTest, JoinsWithinTheToleranceOnly) {
  const double t = 1e-3;
  struct Case {
    double gap;
    int chains;
  };
  for (const Case& c : {Case{0.5 * t, 1}, Case{2 * t, 2}}) {
    SCOPED_TRACE(c.gap);
    VessaList* curves = VessaListNew();
    VessaListAppend(curves, VessaCurveNewLine({0, 0}, {5, 0}));
    VessaListAppend(curves, VessaCurveNewLine({5 + c.gap, 0}, {5, 5}));
    VessaList* chains = VessaChainsGrowFromCurves(curves, nullptr, t);
    EXPECT_EQ(VessaListCount(chains), c.chains);
    EXPECT_EQ(VessaListCount(curves), 0);
    VessaListFreeAll(chains, VessaChainFreeData);
    VessaListFree(curves);
  }
}

TEST_F(ChainBuildTest, AttachesAtTheHeadForwardOrBackward) {
  VessaList* curves = VessaListNew();
  VessaCurve* start = VessaCurveNewLine({0, 0}, {1, 0});
  VessaCurve* endMeetsStart = VessaCurveNewLine({-1, 1}, {0, 0});
  VessaCurve* startMeetsStart = VessaCurveNewLine({-1, 1}, {-3, 1});
  VessaListAppend(curves, endMeetsStart);
  VessaListAppend(curves, start);
  VessaListAppend(curves, startMeetsStart);
  VessaList* chains = VessaChainsGrowFromCurves(curves, start, kJoin);
  ASSERT_EQ(VessaListCount(chains), 1);
  auto* chain = static_cast<VessaChain*>(VessaListFirstData(chains));
  ASSERT_EQ(VessaListCount(chain->edges), 3);
  EXPECT_EQ(EdgeAt(chain, 0)->curve, startMeetsStart);
  EXPECT_EQ(EdgeAt(chain, 0)->direction, -1);
  EXPECT_EQ(EdgeAt(chain, 1)->curve, endMeetsStart);
  EXPECT_EQ(EdgeAt(chain, 1)->direction, 1);
  EXPECT_EQ(EdgeAt(chain, 2)->curve, start);
  VessaListFreeAll(chains, VessaChainFreeData);
  VessaListFree(curves);
}

TEST_F(ChainBuildTest, TiesGoToTheEarlierCurveAndTheChainEnd) {
  // Both candidates start exactly at the chain's end: the earlier one in the list wins.
  VessaList* curves = VessaListNew();
  VessaCurve* start = VessaCurveNewLine({0, 0}, {1, 0});
  VessaCurve* up = VessaCurveNewLine({1, 0}, {1, 1});
  VessaCurve* down = VessaCurveNewLine({1, 0}, {1, -1});
  VessaListAppend(curves, start);
  VessaListAppend(curves, up);
  VessaListAppend(curves, down);
  VessaList* chains = VessaChainsGrowFromCurves(curves, nullptr, kJoin);
  auto* first = static_cast<VessaChain*>(VessaListFirstData(chains));
  ASSERT_EQ(VessaListCount(first->edges), 2);
  EXPECT_EQ(EdgeAt(first, 1)->curve, up);
  VessaListFreeAll(chains, VessaChainFreeData);
  // One curve whose ends lie at the chain's end and start alike: the chain's end takes it,
  // through the curve's start.
  VessaCurve* a = VessaCurveNewLine({0, 0}, {1, 0});
  VessaCurve* b = VessaCurveNewLine({1, 0}, {1, 0});
  VessaListAppend(curves, a);
  VessaListAppend(curves, b);
  chains = VessaChainsGrowFromCurves(curves, nullptr, kJoin);
  first = static_cast<VessaChain*>(VessaListFirstData(chains));
  EXPECT_EQ(EdgeAt(first, 1)->curve, b);
  EXPECT_EQ(EdgeAt(first, 1)->direction, 1);
  VessaListFreeAll(chains, VessaChainFreeData);
  VessaListFree(curves);
}

TEST_F(ChainBuildTest, RegionKeepsTheRightmostSquareAndHandsBackTheOther) {
  VessaList* curves = VessaListNew();
  AppendSquare(curves, 0, 0, 4, {1, 2, 3, 4});
  AppendSquare(curves, 10, 0, 2, {1, 2, 3, 4});
  VessaChainSet* region = VessaRegionFromCurves(curves, nullptr, kJoin);
  ASSERT_NE(region, nullptr);
  ASSERT_EQ(VessaListCount(region->chains), 1);
  EXPECT_NEAR(VessaChainArea(ChainOf(region, 0)), 4.0, 1e-9);
  EXPECT_EQ(VessaListCount(curves), 4);  // the left square's sides, back with the caller
  VessaChainSetFree(region);
  VessaListFreeAll(curves, VessaCurveFreeData);
}

// A loop that meets the outer loop at its own start point is placed by a point that is off the
// outer loop, and a loop enclosing more area than the outer loop is never taken as its hole.
TEST_F(ChainBuildTest, IslandsArePlacedByAPointOffTheOuterLoop) {
  struct Set {
    int chains;
    double area;
  };
  struct Case {
    const char* name;
    std::vector<std::vector<VessaPoint>> loops;  // closed polygons, in list order
    std::vector<Set> sets;                       // in output order
  };
  const Case cases[] = {
      // The 3x3 square reaches further right, so it is the first outer loop; the 10x10 square
      // starts at the corner where they touch.
      {"square touching from outside at its start",
       {{{10, 0}, {10, 10}, {0, 10}, {0, 0}}, {{10, 0}, {13, 0}, {13, 3}, {10, 3}}},
       {{1, 9.0}, {1, 100.0}}},
      {"hole touching the outline at its start",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{10, 5}, {5, 3}, {5, 7}}},
       {{2, 100.0 - 10.0}}},
      // The start and every side's middle of the 10x10 square are corners of the hexagon.
      {"loop larger than the first outer loop",
       {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{0, 0}, {5, 0}, {10, 5}, {11, 5}, {5, 10}, {0, 5}}},
       {{1, 65.0}, {1, 100.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VessaList* curves = VessaListNew();
    for (const auto& loop : c.loops)
      for (std::size_t i = 0; i < loop.size(); ++i)
        VessaListAppend(curves, VessaCurveNewLine(loop[i], loop[(i + 1) % loop.size()]));
    VessaList* sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
    EXPECT_EQ(VessaListCount(sets), static_cast<int>(c.sets.size()));
    std::size_t i = 0;
    for (VessaListNode* n = VessaListFirst(sets); n && i < c.sets.size(); n = VessaListNext(n), ++i) {
      auto* set = static_cast<VessaChainSet*>(VessaListData(n));
      EXPECT_EQ(VessaListCount(set->chains), c.sets[i].chains);
      EXPECT_NEAR(VessaChainsArea(set->chains), c.sets[i].area, 1e-9);
    }
    FreeSets(sets);
    VessaListFree(curves);
  }
}

TEST_F(ChainBuildTest, EmptyInput) {
  VessaList* curves = VessaListNew();
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
  ASSERT_NE(sets, nullptr);
  EXPECT_EQ(VessaListCount(sets), 0);
  VessaListFree(sets);
  EXPECT_EQ(VessaRegionFromCurves(curves, nullptr, kJoin), nullptr);
  VessaListFree(curves);
}

TEST_F(ChainBuildTest, OpenChainsAreDiscarded) {
  VessaList* curves = VessaListNew();
  AppendSquare(curves, 0, 0, 4, {1, 2, 3});
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
  EXPECT_EQ(VessaListCount(sets), 0);
  EXPECT_EQ(VessaListCount(curves), 0);
  VessaListFree(sets);
  VessaListFree(curves);
}

TEST_F(ChainBuildTest, ChainFromPath) {
  // A square path whose first side is split by a tiny collinear step: tidying merges it.
  const VessaPoint corners[] = {{0, 0}, {4, 0}, {4.02, 0}, {4.02, 4}, {0, 4}, {0, 0}};
  VessaCurve* path = VessaCurveNewPathFromVertices(corners, 6);
  VessaChain* chain = VessaChainFromPath(nullptr, path);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->closed, 1);
  EXPECT_EQ(VessaListCount(chain->edges), 4);
  EXPECT_NEAR(VessaChainArea(chain), 4.02 * 4, 1e-9);
  EXPECT_TRUE(chain->flags & kVessaChainTidied);
  EXPECT_EQ(path->kind, kVessaPath);
  VessaChainFree(chain);
  // In a curve list, a path is exploded into its segments.
  VessaList* curves = VessaListNew();
  VessaListAppend(curves, path);
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, kJoin, nullptr);
  ASSERT_EQ(VessaListCount(sets), 1);
  EXPECT_NEAR(VessaChainArea(ChainOf(static_cast<VessaChainSet*>(VessaListFirstData(sets)), 0)), 4.02 * 4, 1e-9);
  EXPECT_EQ(VessaListCount(curves), 0);
  FreeSets(sets);
  VessaListFree(curves);
  EXPECT_EQ(VessaChainFromPath(nullptr, nullptr), nullptr);
}

TEST_F(ChainBuildTest, RankingOrdersByRightmostThenArea) {
  VessaList* chains = VessaListNew();
  VessaListAppend(chains, Square(0, 0, 2));
  VessaListAppend(chains, Square(5, 0, 1));
  VessaChain* cw = Square(0, 0, 6);
  VessaChainReverse(cw);
  VessaListAppend(chains, cw);
  VessaListAppend(chains, Square(0, 0, 6));
  VessaListAppend(chains, Polygon({{0, 0}, {50, 0}}, false));  // open: not ranked
  VessaList* ranks = VessaChainsRank(chains);
  ASSERT_EQ(VessaListCount(ranks), 4);
  const double rightmost[] = {6, 6, 6, 2};
  const bool ccw[] = {true, true, false, true};
  int i = 0;
  for (VessaListNode* n = VessaListFirst(ranks); n; n = VessaListNext(n), ++i) {
    const auto* r = static_cast<const VessaChainRank*>(VessaListData(n));
    SCOPED_TRACE(i);
    EXPECT_NEAR(r->rightmost, rightmost[i], 1e-12);
    EXPECT_EQ(r->counterClockwise, ccw[i]);
  }
  // Same rightmost x: equal sizes put the counter-clockwise loop first, otherwise the larger signed
  // area goes first (so the clockwise 6x6 loop comes after the 1x1 square).
  EXPECT_NEAR(static_cast<VessaChainRank*>(VessaListFirstData(ranks))->area, 36.0, 1e-9);
  VessaListFreeAll(ranks, VessaFree);
  VessaListFreeAll(chains, VessaChainFreeData);
}

}  // namespace chain_build_test
