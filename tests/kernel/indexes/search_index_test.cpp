// The search structures behind region merging must answer exactly as the plain scans they replace:
// the box index as testing every box, the curve tree as keeping every curve near the query, the ray index as the ray
// test over every curve (also where the first ray is ambiguous and the curves are turned), the ranking as the
// neighbour-exchange sort of the documented order, and grouping loops as their nesting worked out by hand.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/Box.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxIndex.h"
#include "kernel/indexes/CurveTree.h"
#include "kernel/regions/Classify.h"
#include "kernel/regions/ClassifyIndex.h"
#include "kernel/splines/Spline.h"

namespace search_index_test {

using namespace chain_test;

constexpr double kPi = 3.141592653589793;

class SearchIndexTest : public ChainFixture {};

std::vector<int> Scan(const std::vector<VessaBox>& boxes, const VessaBox& q, double margin) {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
    if (VessaBoxOverlapWithin(q, boxes[static_cast<std::size_t>(i)], margin)) out.push_back(i);
  return out;
}

// Small, long, flat, point-like and huge boxes, a few not finite; queries of every size, also
// boxes meeting edge to edge and margins that just reach.
TEST_F(SearchIndexTest, BoxIndexAnswersAsTestingEveryBox) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(-50.0, 50.0), unit(0.0, 1.0);
  std::vector<VessaBox> boxes;
  for (int i = 0; i < 600; ++i) {
    const double x = at(random), y = at(random), kind = unit(random);
    const double w = kind < 0.5   ? 2 * unit(random)
                     : kind < 0.8 ? 40 * unit(random)
                     : kind < 0.9 ? 0.0
                                  : 200 * unit(random);
    const double h = kind < 0.7 ? 2 * unit(random) : 0.0;
    boxes.push_back({x, y, x + w, y + h});
  }
  boxes.push_back({NAN, 0, 1, 1});
  boxes.push_back({-INFINITY, -1, 1, 1});
  boxes.push_back({3, 3, 1, 1});  // min above max
  const VessaBoxIndex index(boxes);
  std::vector<int> found;
  for (int k = 0; k < 400; ++k) {
    const double x = at(random), y = at(random), s = k % 4 == 0 ? 30 * unit(random) : unit(random);
    const VessaBox q = k % 5 == 0 ? boxes[static_cast<std::size_t>(k)] : VessaBox{x, y, x + s, y + s};
    const double margin = k % 3 == 0 ? 0.0 : k % 3 == 1 ? 0.01 : 3.0;
    index.Query(q, margin, found);
    ASSERT_EQ(found, Scan(boxes, q, margin)) << "query " << k;
  }
  index.Query({NAN, 0, 1, 1}, 0.0, found);
  EXPECT_EQ(found, Scan(boxes, {NAN, 0, 1, 1}, 0.0));
  const VessaBoxIndex empty({});
  empty.Query({0, 0, 1, 1}, 1.0, found);
  EXPECT_TRUE(found.empty());
}

// The corners of a star of long thin spikes: tips on a circle of 500, notches at 300.
std::vector<VessaPoint> StarCorners(int tips) {
  std::vector<VessaPoint> corners;
  for (int i = 0; i < 2 * tips; ++i) {
    const double a = kPi * i / tips, r = i % 2 == 0 ? 500.0 : 300.0;
    corners.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return corners;
}

double PointSegmentDistance(const VessaPoint& p, const VessaPoint& a, const VessaPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, ll = dx * dx + dy * dy;
  const double t = ll > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / ll, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

double SegmentDistance(const VessaPoint& a, const VessaPoint& b, const VessaPoint& c, const VessaPoint& d) {
  const auto side = [](const VessaPoint& p, const VessaPoint& q, const VessaPoint& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return 0.0;
  return std::min({PointSegmentDistance(a, c, d), PointSegmentDistance(b, c, d), PointSegmentDistance(c, a, b),
                   PointSegmentDistance(d, a, b)});
}

// A star of long thin spikes (every edge's upright box overlaps hundreds of others), given in loop
// order, with arcs, short lines and a curve without a box among them: each answer lies within the
// box test's and holds every curve within twice the margin of the query, and a spike meets only
// its neighbours.
TEST_F(SearchIndexTest, CurveTreeKeepsEveryCurveNearTheQueryAndNoFarRun) {
  constexpr int kTips = 600;
  const std::vector<VessaPoint> corners = StarCorners(kTips);
  std::vector<VessaCurve*> owned;
  std::vector<bool> isLine;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    owned.push_back(VessaCurveNewLine(corners[i], corners[(i + 1) % corners.size()]));
    isLine.push_back(true);
  }
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(-520.0, 520.0), unit(0.0, 1.0);
  for (int i = 0; i < 150; ++i) {
    const VessaPoint p{at(random), at(random)};
    const bool arc = i % 2 == 0;
    owned.push_back(arc ? VessaCurveNewArcByAngles(p, 1 + 20 * unit(random), 6 * unit(random), 3 * unit(random), 1)
                        : VessaCurveNewLine(p, {p.x + 30 * unit(random), p.y - 30 * unit(random)}));
    isLine.push_back(!arc);
  }
  std::vector<const VessaCurve*> curves(owned.begin(), owned.end());
  curves.push_back(nullptr);
  std::vector<VessaBox> boxes;
  for (const VessaCurve* c : curves) boxes.push_back(c ? c->extents : VessaBox{NAN, NAN, NAN, NAN});
  const VessaCurveTree tree(curves);
  std::vector<int> found;
  for (std::size_t k = 0; k < owned.size(); k += 7) {
    const VessaCurve* q = owned[k];
    const double margin = k % 3 == 0 ? 1e-5 : k % 3 == 1 ? 0.05 : 2.0;
    tree.Query(q, margin, found);
    const std::vector<int> scan = Scan(boxes, q->extents, margin);
    SCOPED_TRACE(testing::Message() << "query " << k << " margin " << margin);
    ASSERT_TRUE(std::includes(scan.begin(), scan.end(), found.begin(), found.end()));
    VessaPoint qa, qb;
    ASSERT_TRUE(VessaCurveStartPoint(q, qa) && VessaCurveEndPoint(q, qb));
    for (int i : scan) {
      const VessaCurve* c = curves[static_cast<std::size_t>(i)];
      if (!isLine[k] || !c) continue;
      // The distance to a line exactly, to an arc from points along it (no nearer than the arc).
      double d = HUGE_VAL;
      if (isLine[static_cast<std::size_t>(i)]) {
        VessaPoint ca, cb;
        ASSERT_TRUE(VessaCurveStartPoint(c, ca) && VessaCurveEndPoint(c, cb));
        d = SegmentDistance(qa, qb, ca, cb);
      } else {
        for (int s = 0; s <= 64; ++s) {
          VessaParam p{c->start.t + (c->end.t - c->start.t) * s / 64.0, 0};
          VessaCurveParamSegment(c, p);
          VessaPoint x;
          ASSERT_TRUE(VessaCurvePointAt(c, p, x));
          d = std::min(d, PointSegmentDistance(x, qa, qb));
        }
      }
      if (d <= 2.0 * margin) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "curve " << i;
      }
    }
    if (k < corners.size() && margin < 1.0) {
      // Slanted spikes (near the diagonals) have the widest boxes.
      const double a = kPi * static_cast<double>(k) / kTips;
      if (std::fabs(std::sin(2 * a)) > 0.9) {
        EXPECT_GT(scan.size(), 40u) << "the upright boxes overlap widely";
      }
      EXPECT_LT(found.size(), 16u) << "a spike meets its neighbours only";
    }
  }
  // Box queries: within the box test's answer, every arc it gives and every line with an end in
  // the query box widened by the margin.
  for (int k = 0; k < 200; ++k) {
    const double x = at(random), y = at(random), s = 40 * unit(random), margin = k % 2 ? 0.0 : 1.0;
    const VessaBox q{x, y, x + s, y + s};
    tree.QueryBox(q, margin, found);
    const std::vector<int> scan = Scan(boxes, q, margin);
    ASSERT_TRUE(std::includes(scan.begin(), scan.end(), found.begin(), found.end())) << "box " << k;
    for (int i : scan) {
      const VessaCurve* c = curves[static_cast<std::size_t>(i)];
      if (!c) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "a curve without a box is always asked";
        continue;
      }
      VessaPoint a, b;
      ASSERT_TRUE(VessaCurveStartPoint(c, a) && VessaCurveEndPoint(c, b));
      const auto inside = [&](const VessaPoint& p) {
        return p.x >= q.minX - margin && p.x <= q.maxX + margin && p.y >= q.minY - margin && p.y <= q.maxY + margin;
      };
      if (!isLine[static_cast<std::size_t>(i)] || inside(a) || inside(b)) {
        EXPECT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "box " << k << " curve " << i;
      }
    }
  }
  for (VessaCurve* c : owned) VessaCurveFree(c);
}

// Points against a loop of arcs and lines whose joints and extremes share heights with the points:
// many first rays pass through an end and are asked again with the curves turned.
TEST_F(SearchIndexTest, RayIndexAnswersAsTheRayTestOverEveryCurve) {
  VessaList* curves = VessaListNew();
  VessaListAppend(curves, VessaCurveNewArcByAngles({0, 0}, 10, 0.0, kPi, 1));
  VessaListAppend(curves, VessaCurveNewLine({-10, 0}, {-10, -10}));
  VessaListAppend(curves, VessaCurveNewLine({-10, -10}, {0, -10}));
  VessaListAppend(curves, VessaCurveNewArcByAngles({0, -5}, 5, -0.5 * kPi, kPi, 1));
  VessaListAppend(curves, VessaCurveNewLine({0, 0}, {10, 0}));
  for (int i = 0; i < 12; ++i)  // a row of small islands: rays through many curves
    VessaListAppend(curves, VessaCurveNewArcByAngles({-8.0 + 1.5 * i, 5}, 0.5, 0.0, 2 * kPi, 1));
  const VessaRayIndex index(curves);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> at(-12.0, 12.0);
  const double heights[] = {0, 5, -10, -5, 10, 5.5, 4.5};
  int turned = 0;
  for (int k = 0; k < 600; ++k) {
    VessaPoint q{at(random), k % 2 ? heights[k % 7] : at(random)};
    if (k % 9 == 0) q.x = std::round(q.x);  // on a vertical side or an island's extreme
    const int expected = VessaCurvesClassifyPoint(curves, q);
    ASSERT_EQ(index.ClassifyPoint(q), expected) << q.x << ", " << q.y;
    turned += q.y == 0 || q.y == -10;
  }
  EXPECT_GT(turned, 50);
  // On an island's top or bottom: the ray only grazes it there, and must still see the point on it.
  for (int i = 0; i < 12; ++i) {
    for (const VessaPoint q : {VessaPoint{-8.0 + 1.5 * i, 5.5}, VessaPoint{-8.0 + 1.5 * i, 4.5}}) {
      EXPECT_EQ(index.ClassifyPoint(q), kVessaSideOn) << q.x << ", " << q.y;
      EXPECT_EQ(VessaCurvesClassifyPoint(curves, q), kVessaSideOn) << q.x << ", " << q.y;
    }
  }
  VessaListFreeAll(curves, VessaCurveFreeData);
}

// A star of long thin spikes, all lines (the index's tree bounds each by its segment): points at
// the heights of its tips and notches (rays through ends), on its sides and anywhere near it.
TEST_F(SearchIndexTest, RayIndexOverLongThinSpikesAnswersAsTheRayTest) {
  constexpr int kTips = 300;
  const std::vector<VessaPoint> corners = StarCorners(kTips);
  VessaList* curves = VessaListNew();
  for (std::size_t i = 0; i < corners.size(); ++i)
    VessaListAppend(curves, VessaCurveNewLine(corners[i], corners[(i + 1) % corners.size()]));
  const VessaRayIndex index(curves);
  std::mt19937 random(5);
  std::uniform_real_distribution<double> at(-520.0, 520.0), unit(0.0, 1.0);
  for (int k = 0; k < 400; ++k) {
    const VessaPoint& c = corners[static_cast<std::size_t>(k) % corners.size()];
    const VessaPoint& d = corners[(static_cast<std::size_t>(k) + 1) % corners.size()];
    const double f = unit(random);
    const VessaPoint q = k % 4 == 0   ? VessaPoint{at(random), c.y}                               // a vertex's height
                         : k % 4 == 1 ? VessaPoint{c.x + f * (d.x - c.x), c.y + f * (d.y - c.y)}  // on a side
                                      : VessaPoint{at(random), at(random)};
    ASSERT_EQ(index.ClassifyPoint(q), VessaCurvesClassifyPoint(curves, q)) << k << ": " << q.x << ", " << q.y;
  }
  VessaListFreeAll(curves, VessaCurveFreeData);
}

TEST_F(SearchIndexTest, RayIndexOfAChainAnswersAsTheChainTest) {
  for (bool counterClockwise : {true, false}) {
    VessaChain* loop = Circle({3, 4}, 5);
    VessaChainOrient(loop, counterClockwise);
    const VessaRayIndex index(loop);
    for (double y : {-1.0, 4.0, 6.5, 9.0})
      for (double x : {-3.0, -2.0, 3.0, 7.9, 8.0, 12.0})
        EXPECT_EQ(index.ClassifyPoint({x, y}), VessaChainClassifyPoint(loop, {x, y})) << x << ", " << y;
    VessaChainFree(loop);
  }
}

// The documented rank order: rightmost x descending beyond W; within W, equal sizes (|area| within
// W) counter-clockwise first, other sizes larger signed area first.
bool DocumentedOrder(void* pa, void* pb) {
  const auto* a = static_cast<const VessaChainRank*>(pa);
  const auto* b = static_cast<const VessaChainRank*>(pb);
  const double w = g_vessaWorkingTolerance;
  if (a->rightmost > b->rightmost + w) return true;
  if (b->rightmost > a->rightmost + w) return false;
  if (std::fabs(std::fabs(a->area) - std::fabs(b->area)) <= w) return a->counterClockwise || !b->counterClockwise;
  return a->area >= b->area;
}

// Squares ending at a few shared right sides, of repeated sizes and both orientations; then right
// sides creeping by less than W from one square to the next, where "within W" chains on and the
// order depends on the sort itself.
TEST_F(SearchIndexTest, RankingIsTheExchangeSortOfTheDocumentedOrder) {
  const double w = g_vessaWorkingTolerance;
  for (bool creeping : {false, true}) {
    SCOPED_TRACE(creeping ? "right sides creeping" : "shared right sides");
    VessaList* chains = VessaListNew();
    for (int i = 0; i < 40; ++i) {
      const double side = 1.0 + (i * 7 % 5), right = creeping ? 20.0 + 0.4 * w * i : 10.0 * (i % 3);
      VessaChain* c = Square(right - side, 0.1 * i, side);
      if (i % 4 == 1) VessaChainReverse(c);
      VessaListAppend(chains, c);
    }
    VessaList* ranks = VessaChainsRank(chains);
    VessaList* plain = VessaListNew();  // the same records in chain order, sorted the plain way
    for (VessaListNode* n = VessaListFirst(chains); n; n = VessaListNext(n)) {
      auto* c = static_cast<VessaChain*>(VessaListData(n));
      auto* r = static_cast<VessaChainRank*>(VessaAlloc(sizeof(VessaChainRank)));
      *r = VessaChainRank{c, VessaChainRightmostPoint(c, nullptr), nullptr, VessaChainArea(c),
                          VessaChainOrientation(c) == 0};
      VessaListAppend(plain, r);
    }
    VessaListSort(plain, DocumentedOrder);
    ASSERT_EQ(VessaListCount(ranks), VessaListCount(plain));
    for (VessaListNode *n = VessaListFirst(ranks), *m = VessaListFirst(plain); n;
         n = VessaListNext(n), m = VessaListNext(m))
      EXPECT_EQ(static_cast<VessaChainRank*>(VessaListData(n))->chain,
                static_cast<VessaChainRank*>(VessaListData(m))->chain);
    VessaListFreeAll(plain, VessaFree);
    VessaListFreeAll(ranks, VessaFree);
    VessaListFreeAll(chains, VessaChainFreeData);
  }
}

// Circles that never cross, many inside others: each set is a circle at even depth with the
// circles directly inside it as islands, as counting the circles around each one says.
TEST_F(SearchIndexTest, GroupingFollowsTheNestingOfLoops) {
  struct Disc {
    double x, y, r;
  };
  std::mt19937 random(5);
  std::uniform_real_distribution<double> at(0.0, 100.0), size(0.1, 20.0);
  // A speck just inside a disc's rightmost point: its box barely enters the disc's box.
  std::vector<Disc> discs = {{150, 50, 20}, {169.5, 50, 0.2}};
  while (discs.size() < 150) {
    const Disc d{at(random), at(random), size(random)};
    bool clear = true;  // its circle neither crosses nor comes near another one
    for (const Disc& e : discs) {
      const double gap = std::hypot(d.x - e.x, d.y - e.y);
      clear = clear && (gap > d.r + e.r + 0.1 || gap < std::fabs(d.r - e.r) - 0.1);
    }
    if (clear) discs.push_back(d);
  }
  VessaList* curves = VessaListNew();
  for (const Disc& d : discs) VessaListAppend(curves, VessaCurveNewArcByAngles({d.x, d.y}, d.r, 0.0, 2 * kPi, 1));
  VessaList* sets = VessaChainsFromCurves(curves, nullptr, 1e-7, nullptr);
  ASSERT_NE(sets, nullptr);
  // Expected: per even-depth disc, its area less its direct children's.
  auto inside = [](const Disc& a, const Disc& b) { return std::hypot(a.x - b.x, a.y - b.y) < b.r - a.r; };
  std::vector<double> expected;
  std::vector<int> islands;
  for (const Disc& d : discs) {
    int depth = 0;
    for (const Disc& e : discs) depth += inside(d, e);
    if (depth % 2) continue;
    double area = kPi * d.r * d.r;
    int children = 0;
    for (const Disc& c : discs) {
      int between = 0;
      for (const Disc& e : discs) between += inside(c, e) && inside(e, d);
      if (inside(c, d) && between == 0) {
        area -= kPi * c.r * c.r;
        ++children;
      }
    }
    expected.push_back(area);
    islands.push_back(children);
  }
  std::vector<double> got;
  int loops = 0, expectedLoops = 0;
  for (VessaListNode* n = VessaListFirst(sets); n; n = VessaListNext(n)) {
    const auto* set = static_cast<VessaChainSet*>(VessaListData(n));
    got.push_back(VessaChainsArea(set->chains));
    loops += VessaListCount(set->chains);
  }
  for (int c : islands) expectedLoops += 1 + c;
  std::sort(expected.begin(), expected.end());
  std::sort(got.begin(), got.end());
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_EQ(loops, expectedLoops);
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6 * expected[i]) << i;
  VessaListFreeAll(sets, [](void* s) { VessaChainSetFree(static_cast<VessaChainSet*>(s)); });
  VessaListFree(curves);
}

}  // namespace search_index_test
