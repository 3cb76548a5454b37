// The crossing-graph cleanup on hand-made raw offsets: the distance test of offset points, records
// at joints and at both edges of a joint, the whole loop kept between its end records, and region
// mode keeping what lies on the left of every chain.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/Point.h"
#include "kernel/ReferenceScans.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/offsets/OffsetCleanup.h"
#include "kernel/offsets/OffsetCleanupInternal.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/regions/Classify.h"
#include "kernel/splines/Spline.h"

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
      {{5, -1}, 1.0, true},                                 // right of the bottom edge, travelling +x
      {{5, 1}, -1.0, true},                                 // negative distance: the left side
      {{5, -0.5}, 1.0, false},                              // too near
      {{5, 1}, 1.0, false},                                 // wrong side
      {{10 + std::sqrt(0.5), -std::sqrt(0.5)}, 1.0, true},  // on the rounding about the corner
      {{10.5, -0.5}, 1.0, false},                           // inside the rounding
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

// The distance of p from the source.
double SourceDistance(const VessaChain* source, const VessaPoint& p) {
  VessaPoint y{};
  EXPECT_TRUE(VessaChainNearestPoint(source, p, true, nullptr, y));
  return VessaPointDistance(p, y);
}

std::vector<VessaPoint> EdgeSamples(const VessaEdge* e, int count) {
  std::vector<VessaPoint> out;
  for (int i = 0; i <= count; ++i) {
    VessaParam at{e->curve->start.t + (e->curve->end.t - e->curve->start.t) * i / count, 0};
    VessaCurveParamSegment(e->curve, at);
    VessaPoint p{};
    if (VessaCurvePointAt(e->curve, at, p)) out.push_back(p);
  }
  return out;
}

VessaChain* ChainOfEdges(std::initializer_list<VessaCurve*> curves) {
  VessaList* list = VessaListNew();
  for (VessaCurve* c : curves) VessaListAppend(list, c);
  return chain_test::ChainOfCurves(list);
}

// Raw offset edges of a 10 mm square's offset by 1 mm, each the middle of a piece between two far
// lines: only what lies nearer than the distance by a clear margin is cut out and filed, as whole
// edges or as pieces of one edge that still run end to end along it.
TEST_F(OffsetCleanupTest, PruningCutsOutOnlyWhatLiesClearlyNearTheSource) {
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  VessaChain* source = Square(0, 0, 10);
  const double d = 1.0;
  const struct Case {
    const char* what;
    VessaCurve* (*make)();
    int edges, pruned;
  } cases[] = {
      {"at the distance from its side",
       [] {
         return VessaCurveNewLine({2, -1}, {8, -1});
       },
       3, 0},
      {"half the distance from its side",
       [] {
         return VessaCurveNewLine({2, -0.5}, {8, -0.5});
       },
       3, 1},
      {"crossing the side",
       [] {
         return VessaCurveNewLine({3, -1}, {3, 4});
       },
       5, 1},
      {"arc bending round a corner",
       [] {
         return VessaCurveNewArcBulge({12, 1.5}, {12, -1.5}, 1.0);
       },
       5, 1},
      {"arc far from every corner",
       [] {
         return VessaCurveNewArcBulge({4, -3}, {6, -3}, 0.5);
       },
       3, 0},
  };
  for (const Case& c : cases) {
    VessaCurve* middle = c.make();
    VessaPoint start{}, end{};
    VessaCurveStartPoint(middle, start);
    VessaCurveEndPoint(middle, end);
    VessaChain* piece = ChainOfEdges({VessaCurveNewLine({-5, -9}, start), middle, VessaCurveNewLine(end, {25, -9})});
    VessaList* pieces = VessaListNew();
    VessaListAppend(pieces, piece);
    VessaPrunedEdges pruned;
    ASSERT_TRUE(vessa_cleanup::PruneNearSource(source, d, pieces, pruned)) << c.what;
    EXPECT_EQ(VessaListCount(piece->edges), c.edges) << c.what;
    EXPECT_EQ(static_cast<int>(pruned.size()), c.pruned) << c.what;
    // The middle's pieces run from its start to its end without a gap.
    VessaPoint at = start;
    int index = 0;
    for (VessaListNode* n = VessaListFirst(piece->edges); n; n = VessaListNext(n), ++index) {
      const auto* e = static_cast<const VessaEdge*>(VessaListData(n));
      if (index == 0 || index == c.edges - 1) continue;
      VessaPoint a{}, b{};
      VessaEdgeStartPoint(e, a);
      VessaEdgeEndPoint(e, b);
      EXPECT_LT(VessaPointDistance(a, at), 1e-9) << c.what << ", piece " << index;
      at = b;
      for (const VessaPoint& p : EdgeSamples(e, 16)) {
        if (pruned.count(e)) {
          EXPECT_LT(SourceDistance(source, p), d - 50 * g_vessaWorkingTolerance)
              << c.what << ": " << p.x << ", " << p.y;
        }
      }
    }
    EXPECT_LT(VessaPointDistance(at, end), 1e-9) << c.what;
    FreeChains(pieces);
  }
  VessaChainFree(source);
}

// A piece's first and last edges are filed when near throughout, never split: the crossing at the
// concave corner between two pieces is looked for between them.
TEST_F(OffsetCleanupTest, PruningKeepsAPiecesEndEdgesWhole) {
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  VessaChain* source = Square(0, 0, 10);
  VessaCurve* first = VessaCurveNewLine({3, -1}, {3, 4});     // near in its middle only
  VessaCurve* last = VessaCurveNewLine({5, 0.5}, {5, -0.5});  // near throughout
  VessaChain* piece = ChainOfEdges({first, VessaCurveNewLine({3, 4}, {5, 4}), last});
  VessaList* pieces = VessaListNew();
  VessaListAppend(pieces, piece);
  VessaPrunedEdges pruned;
  ASSERT_TRUE(vessa_cleanup::PruneNearSource(source, 1.0, pieces, pruned));
  ASSERT_EQ(VessaListCount(piece->edges), 3);
  EXPECT_EQ(VessaChainFirstEdge(piece)->curve, first);
  EXPECT_EQ(pruned.size(), 1u);
  EXPECT_EQ(pruned.count(VessaChainLastEdge(piece)), 1u);
  FreeChains(pieces);
  VessaChainFree(source);
}

// Pairs with a pruned edge are not intersected, but for the two edges at the corner between
// consecutive chains; the box sweep (few edges, or the reference scans) and the tree (many edges,
// here a far chain of small steps) leave out the same pairs.
TEST_F(OffsetCleanupTest, CrossingsOnPrunedEdgesAreLeftOutButAtCorners) {
  const struct {
    int prunedEdges;  // 0 none, 1 the first chain's last edge, 2 both of its edges
    int recorded;
  } cases[] = {{0, 3}, {1, 2}, {2, 1}};
  for (const bool padded : {false, true}) {
    for (const bool reference : {false, true}) {
      for (const auto& c : cases) {
        VessaReferenceScansScope scans(reference);
        VessaChain* a = Polygon({{0, -3}, {10, -3}, {10, 10}}, false);
        VessaChain* b = Polygon({{5, 5}, {15, 5}, {5, -5}}, false);
        VessaList* chains = VessaListNew();
        VessaListAppend(chains, a);
        VessaListAppend(chains, b);
        if (padded) {
          VessaList* steps = VessaListNew();
          for (int i = 0; i < 80; ++i) VessaListAppend(steps, VessaCurveNewLine({100.0 + i, 100}, {101.0 + i, 100}));
          VessaListAppend(chains, chain_test::ChainOfCurves(steps));
        }
        VessaPrunedEdges pruned;
        if (c.prunedEdges >= 1) pruned.insert(VessaChainLastEdge(a));
        if (c.prunedEdges >= 2) pruned.insert(VessaChainFirstEdge(a));
        EXPECT_EQ(VessaCrossingsFind(chains, true, false, &pruned), c.recorded)
            << "pruned " << c.prunedEdges << (padded ? ", many edges" : "") << (reference ? ", reference" : "");
        VessaCrossingsFreeAll(chains);
        FreeChains(chains);
      }
    }
  }
}

// Stars whose spikes stand closer together than twice the distance, offset outward: nearly all of
// the raw offset lies nearer to the source than the distance and is pruned; what is left must
// still close into the one loop whose every point lies at the distance.
TEST_F(OffsetCleanupTest, DenseStarsOffsetIntoOneLoopAtTheDistance) {
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  for (const int corners : {400, 1200}) {
    VessaList* curves = VessaListNew();
    std::vector<VessaPoint> p;
    for (int i = 0; i < corners; ++i) {
      const double a = 2 * kPi * i / corners, r = i % 2 == 0 ? 50.0 : 30.0;
      p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    for (int i = 0; i < corners; ++i) VessaListAppend(curves, VessaCurveNewLine(p[i], p[(i + 1) % corners]));
    VessaChain* star = chain_test::ChainOfCurves(curves);
    VessaList* out = VessaOffsetChain(star, 1.0, nullptr, nullptr);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(VessaListCount(out), 1) << corners << " corners";
    const auto* loop = static_cast<const VessaChain*>(VessaListFirstData(out));
    EXPECT_TRUE(loop->closed);
    EXPECT_GT(std::fabs(VessaChainArea(loop)), kPi * 50 * 50);
    double worst = 0.0;
    for (VessaListNode* n = VessaListFirst(loop->edges); n; n = VessaListNext(n))
      for (const VessaPoint& q : EdgeSamples(static_cast<const VessaEdge*>(VessaListData(n)), 8))
        worst = std::fmax(worst, std::fabs(SourceDistance(star, q) - 1.0));
    EXPECT_LT(worst, 1e-6) << corners << " corners";
    FreeChains(out);
    VessaChainFree(star);
  }
}

}  // namespace offset_cleanup_test
