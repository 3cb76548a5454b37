// Joining pieces by nearest ends through the hash of quantised end points against the scans it
// replaces (g_vessaReferenceScans): the scans' tie rule, regrouping loose offset edges chain after
// chain, and growing chains from shuffled curves, with ends that coincide, nearly coincide (within
// and just beyond the tolerance) and straddle cell borders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/ReferenceScans.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/chains/EndMatch.h"
#include "kernel/construction/Construct.h"

namespace {

using chain_test::ChainFixture;

class EndMatchTest : public ChainFixture {};

// The scans take the smallest distance, e-start before e-end before s-start before s-end within a
// piece and earlier pieces first among equals; nothing beyond the tolerance.
TEST_F(EndMatchTest, TiesGoAsInTheScans) {
  const VessaPoint s{0, 0}, e{10, 0};
  struct Case {
    const char* name;
    std::vector<std::pair<VessaPoint, VessaPoint>> pieces;  // start, end
    bool found;
    int item, code;
  } cases[] = {
      {"nearest wins", {{{10, 0.4}, {20, 0}}, {{10, 0.2}, {20, 5}}}, true, 1, 10},
      {"equal: earlier piece", {{{20, 0}, {10, 0.3}}, {{10, -0.3}, {20, 5}}}, true, 0, 11},
      {"equal in one piece: e-start first", {{{10, 0.3}, {10, -0.3}}}, true, 0, 10},
      {"equal: e before s", {{{0, 0.3}, {30, 0}}, {{10.3, 0}, {40, 0}}}, true, 0, 0},
      {"s-end", {{{5, 5}, {0, -0.2}}}, true, 0, 1},
      {"beyond the tolerance", {{{10, 0.6}, {20, 0}}}, false, 0, 0},
  };
  for (const Case& c : cases) {
    VessaEndMatcher ends(0.5);
    for (std::size_t i = 0; i < c.pieces.size(); ++i)
      ends.Add(static_cast<int>(i), c.pieces[i].first, c.pieces[i].second);
    int item = -1, code = -1;
    ASSERT_EQ(ends.Best(s, e, item, code), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_EQ(item, c.item) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
  }
}

// Points the cells cannot hold exactly (not finite, or so far out that the cell index would round)
// and a tolerance of nothing leave the matcher unusable: the callers then scan.
TEST_F(EndMatchTest, PointsBeyondTheCellsSendTheCallersToTheScan) {
  const struct {
    const char* name;
    double tolerance;
    VessaPoint far;
    bool usable;
  } cases[] = {
      {"ordinary", 0.01, {1e6, -1e6}, true},   {"too far for the cell size", 0.01, {1e300, 0}, false},
      {"not a number", 0.01, {0, NAN}, false}, {"infinite", 0.01, {-INFINITY, 0}, false},
      {"no tolerance", 0.0, {0, 0}, false},
  };
  for (const auto& c : cases) {
    VessaEndMatcher ends(c.tolerance);
    ends.Add(0, {0, 0}, c.far);
    EXPECT_EQ(ends.Usable(), c.usable) << c.name;
  }
}

// Edges of a random walk of short lines and arcs, some joints opened by less than the tolerance
// and some by a little more, a few ends meeting at one point (a fork: the tie rule decides), then
// shuffled and half of them turned round. Each edge's user word holds its number.
std::vector<VessaEdge*> LooseEdges(unsigned seed, double tolerance) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<VessaEdge*> edges;
  VessaPoint at{0, 0};
  for (int i = 0; i < 300; ++i) {
    const double a = 6.283185307179586 * unit(random), len = 0.2 + unit(random);
    VessaPoint to{at.x + len * std::cos(a), at.y + len * std::sin(a)};
    const double r = unit(random);
    // Cells are a whole number of tolerances wide: whole multiples of the tolerance put some ends
    // right on cell borders and bring the reach of others up to one.
    if (r < 0.1) to = {std::round(to.x / tolerance) * tolerance, std::round(to.y / tolerance) * tolerance};
    VessaCurve* c = i % 3 ? VessaCurveNewLine(at, to) : VessaCurveNewArcBulge(at, to, unit(random) - 0.5);
    c->userWord = static_cast<std::uint32_t>(i);
    edges.push_back(VessaEdgeNew(nullptr, c, 1));
    const double gap = r < 0.3 ? 0.0 : (r < 0.8 ? 0.9 * tolerance * unit(random) : (1.0 + unit(random)) * tolerance);
    at = i % 17 == 5 ? VessaPoint{0, 0} : VessaPoint{to.x + gap, to.y};
  }
  std::shuffle(edges.begin(), edges.end(), random);
  for (VessaEdge* e : edges) e->direction = unit(random) < 0.5 ? 1 : -1;
  return edges;
}

// Groups as numbers (negative when the edge ended up turned round), regrouping as the offset does.
std::vector<std::vector<int>> Regroup(unsigned seed, bool reference) {
  VessaReferenceScansScope scans(reference);
  const double w = g_vessaWorkingTolerance;
  VessaList* loose = VessaListNew();
  for (VessaEdge* e : LooseEdges(seed, w)) VessaListAppend(loose, e);
  std::vector<std::vector<int>> groups;
  VessaEdgeRegrouper regrouper(loose, w);
  while (VessaListCount(loose) > 0) {
    VessaList* group = VessaListNew();
    regrouper.Next(group);
    groups.emplace_back();
    for (VessaListNode* n = VessaListFirst(group); n; n = VessaListNext(n)) {
      const auto* e = static_cast<const VessaEdge*>(VessaListData(n));
      groups.back().push_back(e->direction * (static_cast<int>(e->curve->userWord) + 1));
    }
    VessaListFreeAll(group, VessaEdgeFreeData);
  }
  VessaListFree(loose);
  return groups;
}

TEST_F(EndMatchTest, RegroupingChainAfterChainMatchesTheScan) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const auto fast = Regroup(seed, false);
    EXPECT_EQ(fast, Regroup(seed, true)) << "seed " << seed;
    EXPECT_GT(fast.size(), 1u) << "seed " << seed << ": gaps beyond the tolerance must split the walk";
  }
}

// The curves' numbers and directions in every chain grown from the list (freed with its curves).
std::vector<std::vector<int>> ChainNumbers(VessaList* curves, VessaCurve* first, double tolerance,
                                           const std::vector<const VessaCurve*>* backwards = nullptr) {
  VessaList* chains = VessaChainsGrowFromCurves(curves, first, tolerance, backwards);
  std::vector<std::vector<int>> out;
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    out.emplace_back();
    const auto* chain = static_cast<const VessaChain*>(VessaListData(c));
    for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
      const auto* e = static_cast<const VessaEdge*>(VessaListData(n));
      out.back().push_back(e->direction * (static_cast<int>(e->curve->userWord) + 1));
    }
  }
  VessaListFreeAll(chains, VessaChainFreeData);
  VessaListFreeAll(curves, VessaCurveFreeData);
  return out;
}

// Chains grown from the walk's curves (circles and paths among them, as drawings hold them).
std::vector<std::vector<int>> Grow(unsigned seed, double tolerance, bool reference) {
  VessaReferenceScansScope scans(reference);
  VessaList* curves = VessaListNew();
  for (VessaEdge* e : LooseEdges(seed, tolerance)) {
    VessaListAppend(curves, e->curve);
    e->curve = nullptr;
    VessaEdgeFree(e);
  }
  VessaCurve* circle = VessaCurveNewCircle({3, 3}, 1.5);
  circle->userWord = 1000;
  VessaListAppend(curves, circle);
  VessaCurve* first = static_cast<VessaCurve*>(VessaListData(VessaListNext(VessaListFirst(curves))));
  return ChainNumbers(curves, first, tolerance);
}

TEST_F(EndMatchTest, GrowingChainsFromCurvesMatchesTheScan) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    for (const double tolerance : {g_vessaWorkingTolerance, 10.0 * g_vessaWorkingTolerance}) {
      const auto fast = Grow(seed, tolerance, false);
      EXPECT_EQ(fast, Grow(seed, tolerance, true)) << "seed " << seed << " tolerance " << tolerance;
      EXPECT_GT(fast.size(), 1u) << "seed " << seed;
    }
  }
}

// Curves listed in the order they join, as a path's pieces come: most join the chain's end with
// their start and are taken without a search, but a curve drawn the other way round joins with its
// end, and the hash leaves it in the list until the chain is done. Right after it the chain's end
// is that curve's own start: the next curve must come from the curves not yet taken.
TEST_F(EndMatchTest, CurvesInJoiningOrderMatchTheScan) {
  const double w = g_vessaWorkingTolerance;
  struct Case {
    const char* name;
    int curves;
    int reversedEvery;  // every n-th curve drawn the other way round (0: none)
    bool closed;
    bool keepDirections;  // every third curve meant backwards
  } cases[] = {
      {"open run, a few small enough to scan", 10, 3, false, false},
      {"open run", 40, 0, false, false},
      {"open run, every other curve reversed", 40, 2, false, false},
      {"closed loop, every third reversed", 41, 3, true, false},
      {"closed loop with directions kept", 41, 3, true, true},
  };
  for (const Case& c : cases) {
    auto grow = [&](bool reference) {
      VessaReferenceScansScope scans(reference);
      VessaList* curves = VessaListNew();
      std::vector<const VessaCurve*> backwards;
      for (int i = 0; i < c.curves; ++i) {
        const double a0 = 6.283185307179586 * i / c.curves, a1 = 6.283185307179586 * (i + 1) / c.curves;
        VessaPoint p{10 * std::cos(a0), 10 * std::sin(a0)}, q{10 * std::cos(a1), 10 * std::sin(a1)};
        if (!c.closed) {
          p = {static_cast<double>(i), static_cast<double>(i % 2)};
          q = {static_cast<double>(i + 1), static_cast<double>((i + 1) % 2)};
        }
        if (c.closed && i + 1 == c.curves) q = VessaPoint{10, 0};
        const bool reversed = c.reversedEvery > 0 && i % c.reversedEvery == 1;
        VessaCurve* curve = reversed ? VessaCurveNewLine(q, p) : VessaCurveNewLine(p, q);
        curve->userWord = static_cast<std::uint32_t>(i);
        VessaListAppend(curves, curve);
        if (c.keepDirections && i % 3 == 2) backwards.push_back(curve);
      }
      std::sort(backwards.begin(), backwards.end());
      return ChainNumbers(curves, nullptr, w, c.keepDirections ? &backwards : nullptr);
    };
    const auto fast = grow(false);
    EXPECT_EQ(fast, grow(true)) << c.name;
    // Every curve in exactly one chain, once.
    std::vector<int> seen;
    for (const auto& chain : fast)
      for (int number : chain) seen.push_back(std::abs(number) - 1);
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(static_cast<std::size_t>(c.curves));
    for (int i = 0; i < c.curves; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(seen, all) << c.name;
    if (!c.keepDirections) {
      EXPECT_EQ(fast.size(), 1u) << c.name;
    }
  }
}

}  // namespace
