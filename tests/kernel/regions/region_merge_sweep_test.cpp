// Uniting a whole group in one pass: on random scenes it must give what pairwise uniting gives
// (the same regions in the same order, loops, orientations and areas), it must take the plain
// overlapping groups it was made for, and decline, leaving the group whole, where it would not.
#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/regions/RegionBoolean.h"
#include "kernel/regions/RegionBooleanInternal.h"

namespace region_merge_sweep_test {

using namespace chain_test;

constexpr double kPi = 3.141592653589793;

class RegionMergeSweepTest : public ChainFixture {};

VessaChainSet* Disc(double x, double y, double r) { return VessaChainSetFromChain(Circle({x, y}, r)); }

// A regular polygon of `corners` around (x, y), turned by `turn` radians, counter-clockwise.
VessaChainSet* Turned(double x, double y, double r, int corners, double turn) {
  VessaList* curves = VessaListNew();
  for (int i = 0; i < corners; ++i) {
    const double a = turn + 2 * kPi * i / corners, b = turn + 2 * kPi * (i + 1) / corners;
    VessaListAppend(curves, VessaCurveNewLine({x + r * std::cos(a), y + r * std::sin(a)},
                                              {x + r * std::cos(b), y + r * std::sin(b)}));
  }
  return VessaChainSetFromChain(ChainOfCurves(curves));
}

VessaList* ListOf(const std::vector<VessaChainSet*>& sets) {
  VessaList* list = VessaListNew();
  for (VessaChainSet* s : sets) VessaListAppend(list, s);
  return list;
}

// Discs and turned polygons of mixed sizes over a square; dense enough that most overlap.
std::vector<VessaChainSet*> RandomScene(unsigned seed, int count, double side) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(0.0, side), size(2.0, 9.0), turn(0.0, 2 * kPi);
  std::uniform_int_distribution<int> corners(3, 8);
  std::vector<VessaChainSet*> out;
  for (int i = 0; i < count; ++i) {
    const double x = place(random), y = place(random), r = size(random), a = turn(random);
    const int k = corners(random);
    out.push_back(i % 4 == 3 ? Turned(x, y, r, k, a) : Disc(x, y, r));
  }
  return out;
}

// The one-pass merge against pairwise merging, region by region in delivery order.
void ExpectSameAsPairwise(const std::vector<VessaChainSet*>& scene, const std::vector<VessaChainSet*>& again) {
  VessaList* swept = vessa_boolean::MergeRegions(ListOf(scene), nullptr, true);
  VessaList* pairwise = vessa_boolean::MergeRegions(ListOf(again), nullptr, false);
  ASSERT_NE(swept, nullptr);
  ASSERT_NE(pairwise, nullptr);
  ASSERT_EQ(VessaListCount(swept), VessaListCount(pairwise));
  int i = 0;
  for (VessaListNode *n = VessaListFirst(swept), *m = VessaListFirst(pairwise); n;
       n = VessaListNext(n), m = VessaListNext(m)) {
    SCOPED_TRACE(i++);
    const auto* a = static_cast<VessaChainSet*>(VessaListData(n));
    const auto* b = static_cast<VessaChainSet*>(VessaListData(m));
    ASSERT_EQ(VessaListCount(a->chains), VessaListCount(b->chains));
    const double area = VessaChainsArea(b->chains);
    EXPECT_NEAR(VessaChainsArea(a->chains), area, 1e-9 * std::fabs(area));
    auto* outerA = static_cast<VessaChain*>(VessaListFirstData(a->chains));
    auto* outerB = static_cast<VessaChain*>(VessaListFirstData(b->chains));
    EXPECT_NEAR(VessaChainArea(outerA), VessaChainArea(outerB), 1e-9 * std::fabs(VessaChainArea(outerB)));
    VessaChainUpdateExtents(outerA);
    VessaChainUpdateExtents(outerB);
    EXPECT_NEAR(outerA->extents.minX, outerB->extents.minX, 1e-9);
    EXPECT_NEAR(outerA->extents.maxY, outerB->extents.maxY, 1e-9);
    // Outer loop counter-clockwise, islands clockwise.
    for (VessaListNode* c = VessaListFirst(a->chains); c; c = VessaListNext(c))
      EXPECT_EQ(VessaChainArea(static_cast<VessaChain*>(VessaListData(c))) > 0, c == VessaListFirst(a->chains));
  }
  VessaRegionListFree(swept);
  VessaRegionListFree(pairwise);
}

TEST_F(RegionMergeSweepTest, RandomScenesMergeAsPairwiseUnitingDoes) {
  const struct {
    unsigned seed;
    int count;
    double side;
  } scenes[] = {{1, 40, 40.0}, {2, 40, 40.0}, {3, 80, 60.0}, {4, 25, 100.0}, {5, 120, 50.0}, {6, 60, 30.0}};
  for (const auto& s : scenes) {
    SCOPED_TRACE("seed " + std::to_string(s.seed));
    ExpectSameAsPairwise(RandomScene(s.seed, s.count, s.side), RandomScene(s.seed, s.count, s.side));
  }
}

// Small clusters handed to the pass directly: where it takes one, its regions, their members and
// their areas are those pairwise uniting gives; clusters it declines are still whole.
TEST_F(RegionMergeSweepTest, ClustersThePassTakesGiveThePairwiseRegions) {
  int taken = 0;
  for (unsigned seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<VessaChainSet*> group = RandomScene(seed, 6, 12.0);
    std::vector<VessaChainSet*> copies;
    for (VessaChainSet* set : group) copies.push_back(VessaChainSetCopy(set));
    std::vector<vessa_boolean::SweptRegion> out;
    if (!vessa_boolean::SweepGroup(group, out)) {
      for (VessaChainSet* set : group) VessaChainSetFree(set);
      for (VessaChainSet* set : copies) VessaChainSetFree(set);
      continue;
    }
    ++taken;
    VessaList* pairwise = vessa_boolean::MergeRegions(ListOf(copies), nullptr, false);
    ASSERT_NE(pairwise, nullptr);
    ASSERT_EQ(static_cast<int>(out.size()), VessaListCount(pairwise));
    // Pairwise results come in the order of their first input; the pass names its members.
    std::sort(out.begin(), out.end(),
              [](const auto& x, const auto& y) { return x.members.front() < y.members.front(); });
    std::size_t k = 0;
    for (VessaListNode* n = VessaListFirst(pairwise); n; n = VessaListNext(n), ++k) {
      const auto* expected = static_cast<VessaChainSet*>(VessaListData(n));
      const auto& got = out[k];
      EXPECT_EQ(VessaListCount(got.set->chains), VessaListCount(expected->chains));
      const double area = VessaChainsArea(expected->chains);
      EXPECT_NEAR(VessaChainsArea(got.set->chains), area, 1e-9 * std::fabs(area));
    }
    for (const auto& r : out) VessaChainSetFree(r.set);
    VessaRegionListFree(pairwise);
  }
  // Guards the comparison itself: clusters like these are what the pass is for.
  EXPECT_GT(taken, 0);
}

// Unit discs on a grid: side neighbours overlap, and each square of four leaves an island.
std::vector<VessaChainSet*> GridOfDiscs(int columns, int rows) {
  std::vector<VessaChainSet*> out;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) out.push_back(Disc(1.5 * i, 1.5 * j, 1.0));
  return out;
}

TEST_F(RegionMergeSweepTest, GridAndNestedRegionsMergeAsPairwiseUnitingDoes) {
  ExpectSameAsPairwise(GridOfDiscs(12, 9), GridOfDiscs(12, 9));
  // A disc inside another, a polygon apart and one in the grid's island.
  auto scene = [] {
    std::vector<VessaChainSet*> s{Disc(50, 50, 1), Turned(70, 50, 3, 5, 0.3), Disc(50, 50, 6), Disc(0.75, 0.75, 0.1)};
    for (VessaChainSet* d : GridOfDiscs(2, 2)) s.push_back(d);
    return s;
  };
  ExpectSameAsPairwise(scene(), scene());
}

// The pass takes a plain group: one region for the grid, holding every input, with its islands.
TEST_F(RegionMergeSweepTest, APlainGroupIsSweptIntoOneRegionHoldingEveryInput) {
  const std::vector<VessaChainSet*> group = GridOfDiscs(5, 4);
  std::vector<vessa_boolean::SweptRegion> out;
  ASSERT_TRUE(vessa_boolean::SweepGroup(group, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].members.size(), group.size());
  EXPECT_EQ(VessaListCount(out[0].set->chains), 1 + 4 * 3);
  VessaChainSetFree(out[0].set);
}

// A counter-clockwise disc whose edges run against their curves: two clockwise halves, turned.
VessaChainSet* BackwardDisc(double x, double y, double r) {
  VessaList* list = VessaListNew();
  VessaListAppend(list, VessaCurveNewArcByAngles({x, y}, r, 0.0, -kPi, -1));
  VessaListAppend(list, VessaCurveNewArcByAngles({x, y}, r, -kPi, -kPi, -1));
  VessaChain* loop = ChainOfCurves(list);
  VessaChainReverse(loop);
  return VessaChainSetFromChain(loop);
}

// Every other disc of the grid runs against its curves: the pass joins the kept pieces along its
// loops and across its crossings either way, into the regions pairwise uniting gives.
TEST_F(RegionMergeSweepTest, EdgesRunningAgainstTheirCurvesAreJoinedTheWayTheyRun) {
  auto scene = [] {
    std::vector<VessaChainSet*> s;
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 5; ++i)
        s.push_back((i + j) % 2 ? BackwardDisc(1.5 * i, 1.5 * j, 1.0) : Disc(1.5 * i, 1.5 * j, 1.0));
    return s;
  };
  const std::vector<VessaChainSet*> group = scene();
  const auto* backward = static_cast<const VessaChain*>(VessaListFirstData(group[1]->chains));
  ASSERT_LT(EdgeAt(backward, 0)->direction, 0);
  ASSERT_GT(VessaChainArea(backward), 0.0);
  std::vector<vessa_boolean::SweptRegion> out;
  ASSERT_TRUE(vessa_boolean::SweepGroup(group, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(VessaListCount(out[0].set->chains), 1 + 4 * 3);
  VessaChainSetFree(out[0].set);
  ExpectSameAsPairwise(scene(), scene());
}

// Groups the pass must leave to pairwise uniting: it declines and every region stays as it was
// (the fixture counts the records; the regions are freed here).
TEST_F(RegionMergeSweepTest, GroupsWithDelicatePlacesAreDeclinedWhole) {
  auto ring = [] {
    VessaChainSet* set = VessaChainSetFromChain(Square(0, 0, 10));
    VessaChain* hole = Square(3, 3, 4);
    VessaChainOrient(hole, false);
    VessaListAppend(set->chains, hole);
    hole->owner = set;
    return set;
  };
  const struct {
    std::string name;
    std::vector<VessaChainSet*> group;
  } cases[] = {
      {"discs touching at a point", {Disc(0, 0, 1), Disc(0, 2, 1)}},
      {"a crossing on a joint", {Disc(0, 0, 1), Disc(1, 1, 1)}},  // meets the first disc at (1, 0)
      {"the same disc twice", {Disc(0, 0, 1), Disc(0, 0, 1)}},
      {"a side running along a side",
       {VessaChainSetFromChain(Square(0, 0, 2)), VessaChainSetFromChain(Square(2, 0, 2))}},
      {"a region with an island", {ring(), Disc(5, 5, 3)}},
      {"a region crossing itself",
       {VessaChainSetFromChain(Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 6}})), Disc(2, 2, 1)}},
      {"a joint a hair from an edge", {VessaChainSetFromChain(Square(0, 0, 2)), Turned(3 + 1e-5, 1, 1, 4, kPi)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<vessa_boolean::SweptRegion> out;
    EXPECT_FALSE(vessa_boolean::SweepGroup(c.group, out));
    EXPECT_TRUE(out.empty());
    for (VessaChainSet* set : c.group) VessaChainSetFree(set);
  }
}

}  // namespace region_merge_sweep_test
