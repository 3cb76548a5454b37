// Merging many regions: the grouped, halving merge must give what uniting them one by one gives
// (the same regions, loops and areas), also where islands far from a union are carried over or
// covered whole, and must match areas worked out by hand; results come in input order.
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/regions/RegionBoolean.h"
#include "kernel/regions/RegionBooleanInternal.h"

namespace region_merge_test {

using namespace chain_test;

constexpr double kPi = 3.141592653589793;

class RegionMergeTest : public ChainFixture {};

VessaChainSet* Disc(double x, double y, double r) { return VessaChainSetFromChain(Circle({x, y}, r)); }
VessaChainSet* Block(double x, double y, double side) { return VessaChainSetFromChain(Square(x, y, side)); }

// A square of `side` with a square hole of `hole` in its middle.
VessaChainSet* Ring(double x, double y, double side, double hole) {
  VessaChainSet* set = Block(x, y, side);
  const double inset = 0.5 * (side - hole);
  VessaChain* island = Square(x + inset, y + inset, hole);
  VessaChainOrient(island, false);
  VessaListAppend(set->chains, island);
  island->owner = set;
  return set;
}

// What a user sees of a merge: per region its area and loop count, sorted so that two answers
// listing the same regions in another order compare equal.
struct Region {
  double area;
  int loops;
};

std::vector<Region> Regions(const VessaList* merged) {
  std::vector<Region> out;
  for (VessaListNode* n = VessaListFirst(merged); n; n = VessaListNext(n)) {
    const auto* set = static_cast<VessaChainSet*>(VessaListData(n));
    out.push_back({VessaChainsArea(set->chains), VessaListCount(set->chains)});
  }
  std::sort(out.begin(), out.end(), [](const Region& a, const Region& b) { return a.area < b.area; });
  return out;
}

using Scene = std::function<std::vector<VessaChainSet*>()>;

VessaList* ListOf(const std::vector<VessaChainSet*>& sets) {
  VessaList* list = VessaListNew();
  for (VessaChainSet* s : sets) VessaListAppend(list, s);
  return list;
}

// Both merges of the same scene, compared region by region.
void ExpectSameAsOneByOne(const Scene& scene) {
  VessaList* grouped = VessaRegionsMerge(ListOf(scene()), nullptr);
  VessaList* plain = vessa_boolean::MergeOneByOne(ListOf(scene()), nullptr);
  ASSERT_NE(grouped, nullptr);
  ASSERT_NE(plain, nullptr);
  const std::vector<Region> a = Regions(grouped), b = Regions(plain);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(a[i].area, b[i].area, 1e-7 * std::fabs(b[i].area));
    EXPECT_EQ(a[i].loops, b[i].loops);
  }
  VessaRegionListFree(grouped);
  VessaRegionListFree(plain);
}

std::vector<VessaChainSet*> ScatteredDiscsAndBlocks(unsigned seed, int count) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> place(0.0, 100.0), size(4.0, 12.0);
  std::vector<VessaChainSet*> out;
  for (int i = 0; i < count; ++i) {
    const double x = place(random), y = place(random), s = size(random);
    out.push_back(i % 3 == 2 ? Block(x, y, 1.5 * s) : Disc(x, y, s));
  }
  return out;
}

// Rings whose holes are left open, partly covered, crossed, wholly covered (by a disc that keeps
// clear of the ring's edges) or hold a separate region; discs lying in a ring's material; a ring
// inside another ring's hole. Far from most unions, many islands are carried over unchanged.
std::vector<VessaChainSet*> RingsAndPieces() {
  std::vector<VessaChainSet*> out;
  for (int i = 0; i < 4; ++i) {
    const double x = 40.0 * i;
    out.push_back(Ring(x, 0, 30, 10));
    out.push_back(Ring(x, 30.5, 30, 10));  // half a millimetre above the lower one
  }
  out.push_back(Disc(15, 15, 3));     // inside the first hole, apart: a region of its own
  out.push_back(Disc(55, 15, 8));     // covers the second hole, its edge in the ring's material
  out.push_back(Disc(95, 10, 4));     // over the third hole's edge
  out.push_back(Disc(135, 5, 2));     // in the fourth ring's material only
  out.push_back(Block(25, 10, 20));   // bridges the first two rings
  out.push_back(Ring(12, 42, 6, 2));  // inside an upper hole, apart
  out.push_back(Disc(95, 45.5, 20));  // covers an upper hole and overlaps its ring
  return out;
}

// Unit circles on a grid: side neighbours overlap, diagonal ones leave an island between four.
std::vector<VessaChainSet*> GridOfDiscs(int columns, int rows, double pitch) {
  std::vector<VessaChainSet*> out;
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < columns; ++i) out.push_back(Disc(pitch * i, pitch * j, 1.0));
  return out;
}

TEST_F(RegionMergeTest, GroupedMergeGivesTheRegionsOfOneByOneMerging) {
  const struct {
    std::string name;
    Scene scene;
  } scenes[] = {
      {"scattered, seed 1", [] { return ScatteredDiscsAndBlocks(1, 60); }},
      {"scattered, seed 2", [] { return ScatteredDiscsAndBlocks(2, 60); }},
      {"sparse", [] { return ScatteredDiscsAndBlocks(3, 25); }},
      {"rings and pieces", RingsAndPieces},
      {"grid with islands", [] { return GridOfDiscs(9, 7, 1.5); }},
      {"duplicates",
       [] {
         return std::vector<VessaChainSet*>{Disc(0, 0, 5), Disc(0, 0, 5), Block(-5, -5, 10), Disc(0, 0, 5)};
       }},
  };
  for (const auto& s : scenes) {
    SCOPED_TRACE(s.name);
    ExpectSameAsOneByOne(s.scene);
  }
}

// Side neighbours of a grid overlap in lenses and nothing else overlaps (diagonals are 1.5 x pitch
// apart): the union's area is the discs' minus one lens per neighbouring pair, and each square of
// four discs leaves one island.
TEST_F(RegionMergeTest, GridOfDiscsHasTheAreaWorkedOutByHand) {
  const int columns = 14, rows = 11;
  const double pitch = 1.5, r = 1.0, d = pitch;
  VessaList* merged = VessaRegionsMerge(ListOf(GridOfDiscs(columns, rows, pitch)), nullptr);
  ASSERT_NE(merged, nullptr);
  ASSERT_EQ(VessaListCount(merged), 1);
  const auto* set = static_cast<VessaChainSet*>(VessaListFirstData(merged));
  EXPECT_EQ(VessaListCount(set->chains), 1 + (columns - 1) * (rows - 1));
  const double lens = 2 * r * r * std::acos(d / (2 * r)) - 0.5 * d * std::sqrt(4 * r * r - d * d);
  const int pairs = (columns - 1) * rows + columns * (rows - 1);
  EXPECT_NEAR(VessaChainsArea(set->chains), columns * rows * kPi * r * r - pairs * lens, 1e-7);
  VessaRegionListFree(merged);
}

// Each result region stands where the first input region it holds stood, however the merge paired
// them; and a second run gives the very same loops.
TEST_F(RegionMergeTest, ResultsComeInTheOrderOfTheirFirstInputRegion) {
  auto scene = [] {
    return std::vector<VessaChainSet*>{Disc(100, 0, 1), Block(0, 0, 4), Disc(50, 0, 2), Disc(4, 4, 1), Disc(51, 1, 2)};
  };
  VessaList* first = VessaRegionsMerge(ListOf(scene()), nullptr);
  VessaList* second = VessaRegionsMerge(ListOf(scene()), nullptr);
  ASSERT_EQ(VessaListCount(first), 3);
  ASSERT_EQ(VessaListCount(second), 3);
  const double centreX[] = {100, 2, 50.5};
  VessaListNode* m = VessaListFirst(second);
  int i = 0;
  for (VessaListNode* n = VessaListFirst(first); n; n = VessaListNext(n), m = VessaListNext(m), ++i) {
    auto* outer = static_cast<VessaChain*>(VessaListFirstData(static_cast<VessaChainSet*>(VessaListData(n))->chains));
    auto* again = static_cast<VessaChain*>(VessaListFirstData(static_cast<VessaChainSet*>(VessaListData(m))->chains));
    SCOPED_TRACE(i);
    EXPECT_NEAR(0.5 * (outer->extents.minX + outer->extents.maxX), centreX[i], 0.6);
    ASSERT_EQ(VessaListCount(outer->edges), VessaListCount(again->edges));
    VessaPoint p, q;
    ASSERT_TRUE(VessaChainStartPoint(outer, p));
    ASSERT_TRUE(VessaChainStartPoint(again, q));
    EXPECT_EQ(p.x, q.x);
    EXPECT_EQ(p.y, q.y);
  }
  VessaRegionListFree(first);
  VessaRegionListFree(second);
}

// A region that cannot be united (it crosses itself) fails the whole merge, as uniting one by one
// does: null, the caller's list as it was, and every region of the input freed (the fixture counts).
TEST_F(RegionMergeTest, AMergeThatCannotUniteFailsWhole) {
  auto scene = [] {
    return std::vector<VessaChainSet*>{Disc(100, 100, 3), Block(8, 2, 6),
                                       VessaChainSetFromChain(Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 6}})),
                                       Disc(-50, 0, 2), Disc(-48, 0, 2)};
  };
  VessaList* out = VessaListNew();
  VessaListAppend(out, Block(500, 500, 1));
  EXPECT_EQ(VessaRegionsMerge(ListOf(scene()), out), nullptr);
  EXPECT_EQ(VessaListCount(out), 1);
  EXPECT_EQ(vessa_boolean::MergeOneByOne(ListOf(scene()), nullptr), nullptr);
  VessaRegionListFree(out);
}

}  // namespace region_merge_test
