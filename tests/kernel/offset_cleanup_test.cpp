// The crossing-graph cleanup on hand-made raw offsets: the distance test of offset points, records
// at joints and at both edges of a joint, the whole loop kept between its end records, and region
// mode keeping what lies on the left of every chain.
#include <gtest/gtest.h>

#include <cmath>

#include "chain_test_support.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/offsets/OffsetCleanup.h"
#include "kernel/offsets/OffsetCleanupInternal.h"

namespace offset_cleanup_test {

using chain_test::ChainFixture;
using chain_test::Circle;
using chain_test::Polygon;
using chain_test::Square;

constexpr double kPi = 3.141592653589793;

class OffsetCleanupTest : public ChainFixture {};

void FreeChains(VessaList* list) { VessaListFreeAll(list, VessaChainFreeData); }

TEST_F(OffsetCleanupTest, PointValidityAgainstTheSource) {
  VessaChain* square = Square(0, 0, 10);
  struct Case {
    VessaPoint q;
    double d;
    bool valid;
  } cases[] = {
      {{5, -1}, 1.0, true},                         // right of the bottom edge, travelling +x
      {{5, 1}, -1.0, true},                         // negative distance: the left side
      {{5, -0.5}, 1.0, false},                      // too near
      {{5, 1}, 1.0, false},                         // wrong side
      {{10 + std::sqrt(0.5), -std::sqrt(0.5)}, 1.0, true},  // on the rounding about the corner
      {{10.5, -0.5}, 1.0, false},                   // inside the rounding
      {{30, 30}, 1.0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VessaOffsetPointValid(square, c.d, c.q), c.valid) << c.q.x << ", " << c.q.y << " d " << c.d;
  VessaChainFree(square);
}

TEST_F(OffsetCleanupTest, NoRecordAtTheJointOfOnePiece) {
  VessaChain* piece = Polygon({{0, 0}, {10, 0}, {10, 10}}, false);
  VessaList* pieces = VessaListNew();
  VessaListAppend(pieces, piece);
  EXPECT_EQ(VessaCrossingsFind(pieces, true, false), 0);
  EXPECT_EQ(VessaListCount(piece->crossings), 0);
  FreeChains(pieces);
}

TEST_F(OffsetCleanupTest, CrossingFoundFromBothEdgesOfAJointLeavesOneRecord) {
  VessaChain* a = Polygon({{0, 0}, {5, 0}, {10, 0}}, false);
  VessaChain* b = Polygon({{5, -5}, {5, 5}}, false);
  VessaList* chains = VessaListNew();
  VessaListAppend(chains, a);
  VessaListAppend(chains, b);
  ASSERT_GE(VessaCrossingsFind(chains, true, false), 1);
  vessa_cleanup::RemoveDuplicates(chains, true);
  ASSERT_EQ(VessaListCount(a->crossings), 1);
  ASSERT_EQ(VessaListCount(b->crossings), 1);
  auto* r = static_cast<VessaCrossing*>(VessaListFirstData(a->crossings));
  EXPECT_EQ(r->partner, VessaListFirstData(b->crossings));
  EXPECT_NEAR(r->point.x, 5.0, 1e-12);
  EXPECT_NEAR(r->point.y, 0.0, 1e-12);
  VessaCrossingsFreeAll(chains);
  FreeChains(chains);
}

TEST_F(OffsetCleanupTest, CrossingTypeFollowsTheTurnOfTheOtherCurve) {
  // b crosses a from its right to its left: a's part before is invalid, after valid (type 16).
  VessaChain* a = Polygon({{0, 0}, {10, 0}}, false);
  VessaChain* b = Polygon({{5, -5}, {5, 5}}, false);
  VessaList* chains = VessaListNew();
  VessaListAppend(chains, a);
  VessaListAppend(chains, b);
  ASSERT_EQ(VessaCrossingsFind(chains, false, false), 1);
  auto* onA = static_cast<VessaCrossing*>(VessaListFirstData(a->crossings));
  auto* onB = static_cast<VessaCrossing*>(VessaListFirstData(b->crossings));
  EXPECT_EQ(onA->flags, kVessaCrossBeforeInvalid | kVessaCrossAfterValid);
  EXPECT_EQ(onB->flags, kVessaCrossBeforeValid | kVessaCrossAfterInvalid);
  VessaCrossingsFreeAll(chains);
  FreeChains(chains);
}

TEST_F(OffsetCleanupTest, RecordsStaySortedAlongBackwardEdges) {
  VessaChain* a = Polygon({{0, 0}, {10, 0}}, false);
  VessaChainReverse(a);  // one backward edge from (10, 0) to (0, 0)
  VessaChain* b = Polygon({{2, -1}, {2, 1}, {8, 1}, {8, -1}}, false);
  VessaList* chains = VessaListNew();
  VessaListAppend(chains, a);
  VessaListAppend(chains, b);
  ASSERT_EQ(VessaCrossingsFind(chains, false, false), 2);
  auto* first = static_cast<VessaCrossing*>(VessaListFirstData(a->crossings));
  auto* second = static_cast<VessaCrossing*>(VessaListData(VessaListNext(VessaListFirst(a->crossings))));
  EXPECT_NEAR(first->point.x, 8.0, 1e-12);
  EXPECT_NEAR(second->point.x, 2.0, 1e-12);
  VessaCrossingsFreeAll(chains);
  FreeChains(chains);
}

TEST_F(OffsetCleanupTest, ConvexLoopOutwardIsKeptWhole) {
  VessaChain* source = Circle({0, 0}, 5);
  VessaList* pieces = VessaListNew();
  VessaListAppend(pieces, Circle({0, 0}, 6));
  VessaList* out = VessaOffsetCleanup(source, 1.0, nullptr, pieces);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(VessaListCount(out), 1);
  auto* loop = static_cast<VessaChain*>(VessaListFirstData(out));
  EXPECT_TRUE(loop->closed);
  EXPECT_NEAR(VessaChainArea(loop), kPi * 36, 1e-9);
  EXPECT_EQ(static_cast<VessaChain*>(VessaListFirstData(pieces))->crossings, nullptr) << "records are released";
  FreeChains(out);
  FreeChains(pieces);
  VessaChainFree(source);
}

TEST_F(OffsetCleanupTest, PieceTooNearTheSourceGivesNothing) {
  // A loop at 0.5 from the source is no offset by 1 anywhere.
  VessaChain* source = Circle({0, 0}, 5);
  VessaList* pieces = VessaListNew();
  VessaListAppend(pieces, Circle({0, 0}, 5.5));
  VessaList* out = VessaOffsetCleanup(source, 1.0, nullptr, pieces);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(VessaListCount(out), 0);
  FreeChains(out);
  FreeChains(pieces);
  VessaChainFree(source);
}

TEST_F(OffsetCleanupTest, RegionModeKeepsWhatIsLeftOfEveryChain) {
  struct Case {
    VessaChain* (*second)();
    double area;
  } cases[] = {
      // Two counter-clockwise squares: their common part.
      {[] { return Square(5, 5, 10); }, 25.0},
      // A clockwise island sticking out of the outline: the outline less the island.
      {[] {
         VessaChain* c = Square(8, 8, 4);
         VessaChainReverse(c);
         return c;
       },
       96.0},
      // An island wholly inside: no crossing, both loops stay.
      {[] {
         VessaChain* c = Square(2, 2, 2);
         VessaChainReverse(c);
         return c;
       },
       96.0},
  };
  for (const Case& c : cases) {
    VessaList* chains = VessaListNew();
    VessaListAppend(chains, Square(0, 0, 10));
    VessaListAppend(chains, c.second());
    VessaList* out = VessaRegionCleanup(chains);
    ASSERT_NE(out, nullptr);
    double area = 0;
    for (VessaListNode* n = VessaListFirst(out); n; n = VessaListNext(n)) {
      auto* loop = static_cast<VessaChain*>(VessaListData(n));
      EXPECT_TRUE(loop->closed);
      area += VessaChainArea(loop);
    }
    EXPECT_NEAR(area, c.area, 1e-9);
    FreeChains(out);
    FreeChains(chains);
  }
}

TEST_F(OffsetCleanupTest, StretchesJoinIntoAClosedLoop) {
  // Two half squares as stretches of two chains: assembled end to start into one loop.
  VessaChain* lower = Polygon({{0, 10}, {0, 0}, {10, 0}, {10, 10}}, false);
  VessaChain* upper = Polygon({{10, 10}, {0, 10}}, false);
  VessaList* stretches = VessaListNew();
  for (VessaChain* c : {upper, lower}) {
    auto* s = static_cast<VessaStretch*>(VessaAlloc(sizeof(VessaStretch)));
    s->firstEdge = VessaChainFirstEdge(c);
    s->lastEdge = VessaChainLastEdge(c);
    s->firstPosition = s->firstEdge->curve->start;
    s->lastPosition = s->lastEdge->curve->end;
    VessaChainStartPoint(c, s->firstPoint);
    VessaChainEndPoint(c, s->lastPoint);
    VessaListAppend(stretches, s);
  }
  VessaList* out = VessaListNew();
  ASSERT_TRUE(VessaStretchesAssemble(stretches, out));
  ASSERT_EQ(VessaListCount(out), 1);
  auto* loop = static_cast<VessaChain*>(VessaListFirstData(out));
  EXPECT_TRUE(loop->closed);
  EXPECT_EQ(VessaListCount(loop->edges), 4);
  EXPECT_NEAR(VessaChainArea(loop), 100.0, 1e-9);
  FreeChains(out);
  VessaChainFree(lower);
  VessaChainFree(upper);
}

}  // namespace offset_cleanup_test
