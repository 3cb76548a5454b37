// Region union, difference, merging and subtraction checked by what a user sees: the number of
// regions and loops and the signed areas (outer loops positive, islands negative), with every
// curve, line, arc and edge record given back at the end. Broken inputs must fail, not half-work.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/regions/RegionBoolean.h"

namespace region_boolean_test {

using namespace chain_test;

constexpr double kPi = 3.141592653589793;

VessaChainSet* SquareRegion(double x0, double y0, double side) { return VessaChainSetFromChain(Square(x0, y0, side)); }
VessaChainSet* CircleRegion(double cx, double cy, double r) { return VessaChainSetFromChain(Circle({cx, cy}, r)); }

struct Shape {
  enum Kind { kSquare, kCircle } kind;
  double x, y, size;  // square: lower-left corner and side; circle: centre and radius
  VessaChainSet* Make() const { return kind == kSquare ? SquareRegion(x, y, size) : CircleRegion(x, y, size); }
};

struct Summary {
  int regions = 0;
  int loops = 0;
  double area = 0.0;
  bool outerPositive = true;  // every outer loop counter-clockwise
  bool islandsNegative = true;
};

Summary Summarise(const VessaList* regions) {
  Summary s;
  for (VessaListNode* n = VessaListFirst(regions); n; n = VessaListNext(n)) {
    auto* set = static_cast<VessaChainSet*>(VessaListData(n));
    ++s.regions;
    bool outer = true;
    for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c)) {
      const double a = VessaChainArea(static_cast<VessaChain*>(VessaListData(c)));
      ++s.loops;
      s.area += a;
      if (outer && !(a > 0.0)) s.outerPositive = false;
      if (!outer && !(a < 0.0)) s.islandsNegative = false;
      outer = false;
    }
  }
  return s;
}

struct BooleanCase {
  std::string name;
  Shape a, b;
  bool isUnion;
  int regions, loops;
  double area;
};

class RegionBooleanTest : public ChainFixture {};

TEST_F(RegionBooleanTest, TableOfCasesByAreaAndLoops) {
  const BooleanCase cases[] = {
      {"overlapping squares, union", {Shape::kSquare, 0, 0, 10}, {Shape::kSquare, 5, 5, 10}, true, 1, 1, 175.0},
      {"overlapping squares, difference", {Shape::kSquare, 0, 0, 10}, {Shape::kSquare, 5, 5, 10}, false, 1, 1, 75.0},
      {"squares sharing a side, union", {Shape::kSquare, 0, 0, 10}, {Shape::kSquare, 10, 0, 10}, true, 1, 1, 200.0},
      {"squares sharing a side, difference",
       {Shape::kSquare, 0, 0, 10},
       {Shape::kSquare, 10, 0, 10},
       false,
       1,
       1,
       100.0},
      {"square with a hole", {Shape::kSquare, 0, 0, 10}, {Shape::kSquare, 3, 3, 4}, false, 1, 2, 100.0 - 16.0},
      {"small square inside, union", {Shape::kSquare, 0, 0, 10}, {Shape::kSquare, 3, 3, 4}, true, 1, 1, 100.0},
      {"disjoint squares, union", {Shape::kSquare, 0, 0, 10}, {Shape::kSquare, 20, 0, 10}, true, 2, 2, 200.0},
      {"disjoint squares, difference", {Shape::kSquare, 0, 0, 10}, {Shape::kSquare, 20, 0, 10}, false, 1, 1, 100.0},
      {"covered square, difference", {Shape::kSquare, 2, 2, 4}, {Shape::kSquare, 0, 0, 10}, false, 0, 0, 0.0},
      {"half disc over a side, union",
       {Shape::kSquare, 0, 0, 10},
       {Shape::kCircle, 10, 5, 3},
       true,
       1,
       1,
       100.0 + 4.5 * kPi},
      {"half disc over a side, difference",
       {Shape::kSquare, 0, 0, 10},
       {Shape::kCircle, 10, 5, 3},
       false,
       1,
       1,
       100.0 - 4.5 * kPi},
      {"circle minus square", {Shape::kCircle, 10, 5, 3}, {Shape::kSquare, 0, 0, 10}, false, 1, 1, 4.5 * kPi},
      // The circle's halves end exactly on the square's bottom side: crossings at curve ends.
      {"quarter disc at a corner, union",
       {Shape::kSquare, 0, 0, 10},
       {Shape::kCircle, 0, 0, 4},
       true,
       1,
       1,
       100.0 + 12.0 * kPi},
      {"quarter disc at a corner, difference",
       {Shape::kSquare, 0, 0, 10},
       {Shape::kCircle, 0, 0, 4},
       false,
       1,
       1,
       100.0 - 4.0 * kPi},
      {"circle inside square, difference",
       {Shape::kSquare, 0, 0, 10},
       {Shape::kCircle, 5, 5, 2},
       false,
       1,
       2,
       100.0 - 4.0 * kPi},
      {"overlapping circles, union",
       {Shape::kCircle, 0, 0, 2},
       {Shape::kCircle, 2, 0, 2},
       true,
       1,
       1,
       // two discs minus their lens: lens = 2 r^2 acos(d / 2r) - (d / 2) sqrt(4 r^2 - d^2)
       2.0 * 4.0 * kPi - (8.0 * std::acos(0.5) - std::sqrt(12.0))},
  };
  for (const BooleanCase& c : cases) {
    SCOPED_TRACE(c.name);
    VessaChainSet* a = c.a.Make();
    VessaChainSet* b = c.b.Make();
    VessaList* result = c.isUnion ? VessaRegionUnion(a, b, nullptr) : VessaRegionDifference(a, b, nullptr);
    ASSERT_NE(result, nullptr);
    const Summary s = Summarise(result);
    EXPECT_EQ(s.regions, c.regions);
    EXPECT_EQ(s.loops, c.loops);
    EXPECT_NEAR(s.area, c.area, 1e-6 * (1.0 + c.area));
    EXPECT_TRUE(s.outerPositive);
    EXPECT_TRUE(s.islandsNegative);
    VessaRegionListFree(result);
    VessaChainSetFree(a);
    VessaChainSetFree(b);
  }
}

TEST_F(RegionBooleanTest, HoleIsTheSmallSquareAsAClockwiseIsland) {
  VessaChainSet* a = SquareRegion(0, 0, 10);
  VessaChainSet* b = SquareRegion(3, 3, 4);
  VessaList* result = VessaRegionDifference(a, b, nullptr);
  ASSERT_EQ(VessaListCount(result), 1);
  auto* set = static_cast<VessaChainSet*>(VessaListFirstData(result));
  ASSERT_EQ(VessaListCount(set->chains), 2);
  auto* island = static_cast<VessaChain*>(VessaListData(VessaListNext(VessaListFirst(set->chains))));
  EXPECT_NEAR(VessaChainArea(island), -16.0, 1e-9);
  EXPECT_NEAR(island->extents.minX, 3.0, 1e-9);
  EXPECT_NEAR(island->extents.maxY, 7.0, 1e-9);
  VessaRegionListFree(result);
  VessaChainSetFree(a);
  VessaChainSetFree(b);
}

TEST_F(RegionBooleanTest, SharedSideUnionIsOneRectangle) {
  VessaChainSet* a = SquareRegion(0, 0, 10);
  VessaChainSet* b = SquareRegion(10, 0, 10);
  VessaList* result = VessaRegionUnion(a, b, nullptr);
  ASSERT_EQ(VessaListCount(result), 1);
  auto* outer =
      static_cast<VessaChain*>(VessaListFirstData(static_cast<VessaChainSet*>(VessaListFirstData(result))->chains));
  EXPECT_NEAR(outer->extents.minX, 0.0, 1e-9);
  EXPECT_NEAR(outer->extents.maxX, 20.0, 1e-9);
  EXPECT_NEAR(outer->extents.maxY, 10.0, 1e-9);
  EXPECT_NEAR(VessaChainArea(outer), 200.0, 1e-9);
  VessaRegionListFree(result);
  VessaChainSetFree(a);
  VessaChainSetFree(b);
}

// The second square lies a fraction of the base tolerance off the first one's right side: without
// snapping its vertices and sides onto the first square the pieces would not meet.
TEST_F(RegionBooleanTest, NearlyCoincidentVerticesAreSnappedBeforeCutting) {
  VessaChainSet* a = SquareRegion(0, 0, 10);
  VessaChainSet* b = SquareRegion(10.0 + 4e-7, 3e-7, 10);
  VessaList* result = VessaRegionUnion(a, b, nullptr);
  ASSERT_NE(result, nullptr);
  const Summary s = Summarise(result);
  EXPECT_EQ(s.regions, 1);
  EXPECT_EQ(s.loops, 1);
  EXPECT_NEAR(s.area, 200.0, 1e-4);
  VessaRegionListFree(result);
  VessaChainSetFree(a);
  VessaChainSetFree(b);
}

// B's left side lies 0.005 mm inside A's right side, less than W: the crossings of A's right side
// with B's bottom and top cut stretches shorter than W off B, and the difference A − B runs along
// them. Dropping them would leave gaps no loop closes over, and the region would be lost.
TEST_F(RegionBooleanTest, StretchesShorterThanTheWorkingToleranceStayInTheLoop) {
  VessaChainSet* a = SquareRegion(0, 0, 10);
  VessaChainSet* b = VessaChainSetFromChain(Polygon({{9.995, 2}, {20, 2}, {20, 8}, {9.995, 8}}));
  VessaList* result = VessaRegionDifference(a, b, nullptr);
  ASSERT_NE(result, nullptr);
  const Summary s = Summarise(result);
  EXPECT_EQ(s.regions, 1);
  EXPECT_EQ(s.loops, 1);
  EXPECT_NEAR(s.area, 100.0 - 6.0 * 0.005, 1e-9);
  VessaRegionListFree(result);
  VessaChainSetFree(a);
  VessaChainSetFree(b);
}

// Three discs whose pairwise overlaps almost close the middle leave a hole whose area is below W,
// too small for the chain builder to orient: it must still come out as a clockwise island.
TEST_F(RegionBooleanTest, TinyHoleBetweenThreeDiscsIsAClockwiseIsland) {
  const double side = 1.0005 * std::sqrt(3.0);  // circumradius just above the radius 1
  VessaList* regions = VessaListNew();
  VessaListAppend(regions, CircleRegion(0, 0, 1));
  VessaListAppend(regions, CircleRegion(side, 0, 1));
  VessaListAppend(regions, CircleRegion(side / 2, side * std::sqrt(3.0) / 2, 1));
  VessaList* merged = VessaRegionsMerge(regions, nullptr);
  ASSERT_NE(merged, nullptr);
  const Summary s = Summarise(merged);
  EXPECT_EQ(s.regions, 1);
  EXPECT_EQ(s.loops, 2);
  EXPECT_TRUE(s.outerPositive);
  EXPECT_TRUE(s.islandsNegative);
  ASSERT_EQ(VessaListCount(merged), 1);
  auto* set = static_cast<VessaChainSet*>(VessaListFirstData(merged));
  const double hole =
      VessaChainArea(static_cast<VessaChain*>(VessaListData(VessaListNext(VessaListFirst(set->chains)))));
  EXPECT_LT(-hole, 0.01);
  VessaRegionListFree(merged);
}

TEST_F(RegionBooleanTest, ResultEdgesKeepTheFlagsOfTheirOriginEdges) {
  VessaChainSet* a = SquareRegion(0, 0, 10);
  VessaChainSet* b = SquareRegion(5, 5, 10);
  for (VessaChainSet* set : {a, b}) {
    auto* chain = static_cast<VessaChain*>(VessaListFirstData(set->chains));
    for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n))
      static_cast<VessaEdge*>(VessaListData(n))->flags = set == a ? 0x5u : 0x9u;
  }
  VessaList* result = VessaRegionUnion(a, b, nullptr);
  ASSERT_EQ(VessaListCount(result), 1);
  int fromA = 0, fromB = 0;
  auto* outer =
      static_cast<VessaChain*>(VessaListFirstData(static_cast<VessaChainSet*>(VessaListFirstData(result))->chains));
  for (VessaListNode* n = VessaListFirst(outer->edges); n; n = VessaListNext(n)) {
    const std::uint32_t f = static_cast<VessaEdge*>(VessaListData(n))->flags;
    EXPECT_TRUE(f == 0x5u || f == 0x9u) << f;
    fromA += f == 0x5u;
    fromB += f == 0x9u;
  }
  EXPECT_GT(fromA, 0);
  EXPECT_GT(fromB, 0);
  VessaRegionListFree(result);
  VessaChainSetFree(a);
  VessaChainSetFree(b);
}

TEST_F(RegionBooleanTest, ResultsAreAppendedToTheCallersList) {
  VessaList* out = VessaListNew();
  VessaChainSet* a = SquareRegion(0, 0, 10);
  VessaChainSet* b = SquareRegion(20, 0, 10);
  EXPECT_EQ(VessaRegionUnion(a, b, out), out);
  VessaChainSet* c = SquareRegion(0, 0, 10);
  VessaChainSet* d = SquareRegion(5, 5, 10);
  EXPECT_EQ(VessaRegionDifference(c, d, out), out);
  EXPECT_EQ(VessaListCount(out), 3);
  EXPECT_NEAR(Summarise(out).area, 275.0, 1e-6);
  VessaRegionListFree(out);
  for (VessaChainSet* s : {a, b, c, d}) VessaChainSetFree(s);
}

// Inputs that cannot give a valid region: the Boolean fails and leaves the caller's list alone
// instead of returning an open or self-crossing loop.
TEST_F(RegionBooleanTest, BrokenInputsFailWithoutTouchingTheOutput) {
  struct Broken {
    std::string name;
    VessaChain* (*make)();
  };
  const Broken inputs[] = {
      {"self-crossing loop",
       [] {
         return Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 6}});
       }},
      {"zero-area bow tie",
       [] {
         return Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
       }},
      {"open outline",
       [] {
         return Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
       }},
  };
  for (const Broken& in : inputs) {
    SCOPED_TRACE(in.name);
    for (bool isUnion : {true, false}) {
      VessaList* out = VessaListNew();
      VessaListAppend(out, SquareRegion(100, 100, 1));
      VessaChainSet* a = VessaChainSetFromChain(in.make());
      VessaChainSet* b = SquareRegion(20, 0, 5);
      VessaList* r = isUnion ? VessaRegionUnion(a, b, out) : VessaRegionDifference(a, b, out);
      EXPECT_EQ(r, nullptr);
      EXPECT_EQ(VessaListCount(out), 1);
      VessaRegionListFree(out);
      VessaChainSetFree(a);
      VessaChainSetFree(b);
    }
  }
}

TEST_F(RegionBooleanTest, MergeUnitesOverlappingRegionsAndKeepsTheOthers) {
  VessaList* regions = VessaListNew();
  VessaListAppend(regions, SquareRegion(0, 0, 10));
  VessaListAppend(regions, SquareRegion(50, 0, 10));  // apart from the rest
  VessaListAppend(regions, SquareRegion(5, 5, 10));
  VessaListAppend(regions, CircleRegion(15, 15, 2));  // overlaps the second square only
  VessaList* merged = VessaRegionsMerge(regions, nullptr);
  ASSERT_NE(merged, nullptr);
  const Summary s = Summarise(merged);
  EXPECT_EQ(s.regions, 2);
  EXPECT_EQ(s.loops, 2);
  EXPECT_NEAR(s.area, 175.0 + 100.0 + 3.0 * kPi, 1e-6);
  VessaRegionListFree(merged);
}

TEST_F(RegionBooleanTest, MergeLeavesTouchingAndNestedRegionsApart) {
  VessaList* regions = VessaListNew();
  VessaListAppend(regions, SquareRegion(0, 0, 10));
  VessaListAppend(regions, SquareRegion(10, 10, 10));  // touches the first at one corner
  VessaChainSet* ring = SquareRegion(30, 0, 20);
  VessaChain* hole = Square(34, 4, 12);
  VessaChainOrient(hole, false);
  VessaListAppend(ring->chains, hole);
  hole->owner = ring;
  VessaListAppend(regions, ring);
  VessaListAppend(regions, SquareRegion(38, 8, 4));  // inside the ring's hole
  VessaList* merged = VessaRegionsMerge(regions, nullptr);
  ASSERT_NE(merged, nullptr);
  const Summary s = Summarise(merged);
  EXPECT_EQ(s.regions, 4);
  EXPECT_NEAR(s.area, 100.0 + 100.0 + 400.0 - 144.0 + 16.0, 1e-6);
  VessaRegionListFree(merged);
}

// Sixty scattered discs: many crossings near curve ends and near each other. The merge must
// succeed, and its area must agree with counting grid cells inside any disc (0.25 mm cells).
TEST_F(RegionBooleanTest, MergeOfScatteredDiscsMatchesASampledArea) {
  std::mt19937 random(20240612);
  std::uniform_real_distribution<double> place(0.0, 100.0), radius(8.0, 12.0);
  std::vector<VessaPoint> centres;
  std::vector<double> radii;
  VessaList* regions = VessaListNew();
  for (int i = 0; i < 60; ++i) {
    centres.push_back({place(random), place(random)});
    radii.push_back(radius(random));
    VessaListAppend(regions, CircleRegion(centres.back().x, centres.back().y, radii.back()));
  }
  VessaList* merged = VessaRegionsMerge(regions, nullptr);
  ASSERT_NE(merged, nullptr);
  const Summary s = Summarise(merged);
  EXPECT_TRUE(s.outerPositive);
  EXPECT_TRUE(s.islandsNegative);
  const double h = 0.25;
  long inside = 0;
  for (double x = -15 + h / 2; x < 115; x += h)
    for (double y = -15 + h / 2; y < 115; y += h)
      for (std::size_t k = 0; k < centres.size(); ++k)
        if (std::hypot(x - centres[k].x, y - centres[k].y) < radii[k]) {
          ++inside;
          break;
        }
  EXPECT_NEAR(s.area, static_cast<double>(inside) * h * h, 0.001 * s.area);
  VessaRegionListFree(merged);
}

TEST_F(RegionBooleanTest, SubtractRemovesTheUnionOfOverlappingCuttersOnce) {
  VessaChainSet* a = SquareRegion(0, 0, 30);
  VessaList* cutters = VessaListNew();
  VessaListAppend(cutters, SquareRegion(5, 5, 10));
  VessaListAppend(cutters, SquareRegion(10, 10, 10));
  VessaListAppend(cutters, SquareRegion(25, -5, 10));  // bites the corner
  VessaList* result = VessaRegionsSubtract(a, cutters, nullptr);
  ASSERT_NE(result, nullptr);
  const Summary s = Summarise(result);
  EXPECT_EQ(s.regions, 1);
  EXPECT_EQ(s.loops, 2);
  EXPECT_NEAR(s.area, 900.0 - 175.0 - 25.0, 1e-6);
  EXPECT_TRUE(s.islandsNegative);
  // a itself is untouched.
  EXPECT_EQ(VessaListCount(static_cast<VessaChain*>(VessaListFirstData(a->chains))->edges), 4);
  EXPECT_NEAR(VessaChainsArea(a->chains), 900.0, 1e-9);
  VessaRegionListFree(result);
  VessaChainSetFree(a);
}

TEST_F(RegionBooleanTest, SubtractSplittingARegionGivesBothParts) {
  VessaChainSet* a = SquareRegion(0, 0, 30);
  VessaList* cutters = VessaListNew();
  // A bar across the whole square, given as eight squares that share their sides.
  for (int i = 0; i < 8; ++i) VessaListAppend(cutters, SquareRegion(10, -5 + 5 * i, 5));
  VessaList* result = VessaRegionsSubtract(a, cutters, nullptr);
  ASSERT_NE(result, nullptr);
  const Summary s = Summarise(result);
  EXPECT_EQ(s.regions, 2);
  EXPECT_NEAR(s.area, 900.0 - 150.0, 1e-6);
  VessaRegionListFree(result);
  VessaChainSetFree(a);
}

}  // namespace region_boolean_test
