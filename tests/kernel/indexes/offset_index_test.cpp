// The offset's indexed searches against the plain scans they replace (g_vessaReferenceScans): the
// nearest-point index over ties and near ties, box pairing by sweep, and whole offsets of random
// profiles of lines, arcs and splines, which must come out identical to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/Point.h"
#include "kernel/ReferenceScans.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/CurveBox.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/indexes/BoxPairs.h"
#include "kernel/indexes/NearestIndex.h"
#include "kernel/offsets/CurveOffset.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/regions/Classify.h"

#ifdef HALVANE_TEST_CLIPPER
#include <clipper.hpp>
#endif

namespace offset_index_test {

using chain_test::ChainFixture;
using chain_test::ChainOfCurves;

constexpr double kPi = 3.141592653589793;

class OffsetIndexTest : public ChainFixture {};

// A profile of `corners` corners: closed, a star-shaped ring at radii 20..30 mm round the origin;
// open, a zigzag along x. Sides at random: lines, arcs of bulge up to +-0.4 (the flat ones vanish
// when offset inward by a few mm) and three-point splines bent up to 15 % of their length.
VessaChain* RandomProfile(unsigned seed, int corners, bool closed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::vector<VessaPoint> p;
  for (int i = 0; i < corners; ++i) {
    const double a = 2 * kPi * (i + 0.4 * unit(random)) / corners, r = 20 + 10 * unit(random);
    p.push_back(closed ? VessaPoint{r * std::cos(a), r * std::sin(a)} : VessaPoint{3.0 * i, 10 * unit(random)});
  }
  if (closed) p.push_back(p.front());
  VessaList* curves = VessaListNew();
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    const VessaPoint &a = p[i], &b = p[i + 1];
    const int kind = static_cast<int>(3 * unit(random));
    const double bend = unit(random) - 0.5;
    if (kind == 0) {
      VessaListAppend(curves, VessaCurveNewLine(a, b));
    } else if (kind == 1) {
      VessaListAppend(curves, VessaCurveNewArcBulge(a, b, 0.8 * bend));
    } else {
      const VessaPoint middle{0.5 * (a.x + b.x) - 0.3 * bend * (b.y - a.y),
                              0.5 * (a.y + b.y) + 0.3 * bend * (b.x - a.x)};
      const VessaPoint fit[3] = {a, middle, b};
      VessaListAppend(curves, VessaCurveNewSplineThrough(fit, 3));
    }
  }
  return ChainOfCurves(curves);
}

// Everything an offset answer is made of, in order: chains, their edges, curves and ends.
std::vector<double> Signature(const VessaList* chains) {
  std::vector<double> s;
  for (VessaListNode* c = VessaListFirst(chains); c; c = VessaListNext(c)) {
    const auto* chain = static_cast<const VessaChain*>(VessaListData(c));
    s.insert(s.end(), {static_cast<double>(chain->closed), static_cast<double>(VessaListCount(chain->edges))});
    for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
      const auto* e = static_cast<const VessaEdge*>(VessaListData(n));
      VessaPoint a{}, b{}, m{};
      VessaEdgeStartPoint(e, a);
      VessaEdgeEndPoint(e, b);
      VessaEdgeMidPoint(e, m);
      s.insert(s.end(),
               {static_cast<double>(e->curve->kind), static_cast<double>(e->direction), static_cast<double>(e->flags),
                static_cast<double>(e->corner), e->curve->start.t, e->curve->end.t, a.x, a.y, b.x, b.y, m.x, m.y});
    }
  }
  return s;
}

struct OffsetAnswer {
  bool made = false;
  std::vector<double> signature;
};

OffsetAnswer Offset(unsigned seed, int corners, bool closed, double d, bool reference) {
  VessaReferenceScansScope scans(reference);
  VessaChain* source = RandomProfile(seed, corners, closed);
  VessaList* out = VessaOffsetChain(source, d, nullptr, nullptr);
  OffsetAnswer answer{out != nullptr, Signature(out)};
  VessaListFreeAll(out, VessaChainFreeData);
  VessaChainFree(source);
  return answer;
}

TEST_F(OffsetIndexTest, RandomProfilesOffsetExactlyAsByTheScans) {
  const struct {
    double base, factor;  // the offset commands' tolerances, then the start-up ones
  } tolerances[] = {{1e-6, 10.0}, {1e-6, 10000.0}};
  int answered = 0;
  for (const auto& t : tolerances) {
    SetBaseTolerance(t.base);
    SetToleranceFactor(t.factor);
    for (unsigned seed = 1; seed <= 8; ++seed) {
      for (const bool closed : {true, false}) {
        for (const double d : {1.5, -1.5, 4.0, -4.0}) {
          const OffsetAnswer fast = Offset(seed, 90, closed, d, false), scan = Offset(seed, 90, closed, d, true);
          EXPECT_EQ(fast.made, scan.made) << "seed " << seed << " closed " << closed << " d " << d;
          EXPECT_EQ(fast.signature, scan.signature) << "seed " << seed << " closed " << closed << " d " << d;
          answered += !fast.signature.empty();
        }
      }
    }
  }
  EXPECT_GT(answered, 0) << "no offset gave an answer: the comparison proved nothing";
}

#ifdef HALVANE_TEST_CLIPPER
// The profile as the polygon-clipping library's path: every edge cut into `perEdge` chords, 1 nm
// units.
ClipperLib::Path Flattened(const VessaChain* chain, int perEdge) {
  ClipperLib::Path path;
  for (VessaListNode* n = VessaListFirst(chain->edges); n; n = VessaListNext(n)) {
    const VessaCurve* c = static_cast<const VessaEdge*>(VessaListData(n))->curve;
    for (int k = 0; k < perEdge; ++k) {
      VessaParam at{c->start.t + (c->end.t - c->start.t) * k / perEdge, c->start.segment};
      VessaCurveParamSegment(c, at);
      VessaPoint q{};
      if (!VessaCurvePointAt(c, at, q)) continue;
      path.push_back({static_cast<ClipperLib::cInt>(std::llround(q.x * 1e6)),
                      static_cast<ClipperLib::cInt>(std::llround(q.y * 1e6))});
    }
  }
  return path;
}

double ReferenceArea(const VessaChain* chain, double d) {
  ClipperLib::ClipperOffset offset(2.0, 1000.0);
  offset.AddPath(Flattened(chain, 64), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  offset.Execute(out, d * 1e6);
  double area = 0.0;
  for (const ClipperLib::Path& p : out) area += ClipperLib::Area(p);
  return area / 1e12;
}
#endif

// Closed random profiles offset under the offset commands' tolerances. Those that are simple
// give the library's round offset, every point at |d| from the source. In the twisted ones two
// neighbouring sides cross near a spike's tip and enclose a small clockwise lobe: the raw offset
// runs on the inner side of the lobe's far strand, and a loop closed through it passes 2.9 and
// 3.7 mm from the source (the library's own answer passes 1.1 and 0.26 mm from it). Whatever the
// kernel answers there, it must not be a loop nearer than |d| reported as success.
TEST_F(OffsetIndexTest, RandomProfilesOffsetAtTheDistance) {
#ifndef HALVANE_TEST_CLIPPER
  GTEST_SKIP() << "the polygon-clipping library is not linked in: nothing to compare with";
#else
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  const struct {
    unsigned seed;
    double d;
    bool twisted;
  } cases[] = {
      {2, 1.5, false}, {2, -4.0, false}, {8, 4.0, false}, {8, -1.5, false},
      {6, 4.0, true},  {7, 4.0, true},   {6, 1.5, true},  {7, 1.5, true},
  };
  const double w = 100.0 * g_vessaWorkingTolerance;
  for (const auto& c : cases) {
    VessaChain* source = RandomProfile(c.seed, 90, true);
    VessaList* out = VessaOffsetChain(source, c.d, nullptr, nullptr);
    ASSERT_NE(out, nullptr) << "seed " << c.seed << " d " << c.d;
    double area = 0.0, worst = 0.0, length = 0.0;
    for (VessaListNode* n = VessaListFirst(out); n; n = VessaListNext(n)) {
      const auto* loop = static_cast<const VessaChain*>(VessaListData(n));
      EXPECT_TRUE(loop->closed) << "seed " << c.seed << " d " << c.d;
      area += VessaChainArea(loop);
      for (VessaListNode* e = VessaListFirst(loop->edges); e; e = VessaListNext(e)) {
        const VessaCurve* curve = static_cast<const VessaEdge*>(VessaListData(e))->curve;
        for (int k = 0; k <= 16; ++k) {
          VessaParam at{curve->start.t + (curve->end.t - curve->start.t) * k / 16, curve->start.segment};
          VessaCurveParamSegment(curve, at);
          VessaPoint q{}, y{};
          if (!VessaCurvePointAt(curve, at, q)) continue;
          ASSERT_TRUE(VessaChainNearestPoint(source, q, true, nullptr, y));
          worst = std::fmax(worst, std::fabs(VessaPointDistance(q, y) - std::fabs(c.d)));
        }
      }
    }
    EXPECT_LE(worst, w) << "seed " << c.seed << " d " << c.d << ": an offset point off |d|";
    if (!c.twisted) {
      for (VessaListNode* e = VessaListFirst(source->edges); e; e = VessaListNext(e))
        length += VessaCurveLength(static_cast<const VessaEdge*>(VessaListData(e))->curve);
      EXPECT_EQ(VessaListCount(out), 1) << "seed " << c.seed << " d " << c.d;
      EXPECT_NEAR(area, ReferenceArea(source, c.d), w * (length + 2 * kPi * std::fabs(c.d)))
          << "seed " << c.seed << " d " << c.d;
    }
    VessaListFreeAll(out, VessaChainFreeData);
    VessaChainFree(source);
  }
#endif
}

// Queries on a grid of whole and half millimetres round a staircase of whole-millimetre corners
// meet exact ties between feet, ends and neighbouring edges; a large working tolerance turns many
// nearly equal candidates into ties too, and the rule then depends on the order they come in. A
// narrow replay band makes the grid leave out candidates that tie with the ones it replays, where
// only its check sends the query to the scan.
// Every query of a grid of half millimetres from -3 to 15 mm, with and without the edge ends.
void ExpectScanAnswersOnGrid(const VessaChain* chain, const VessaNearestIndex& index, const char* what) {
  for (int ix = -6; ix <= 30; ++ix) {
    for (int iy = -6; iy <= 30; ++iy) {
      const VessaPoint q{0.5 * ix, 0.5 * iy};
      for (const bool withEnds : {true, false}) {
        VessaChainPosition expected{}, got{};
        VessaPoint pe{}, pg{};
        const bool found = VessaChainNearestPoint(chain, q, withEnds, &expected, pe);
        ASSERT_EQ(index.NearestPoint(q, withEnds, &got, pg), found) << q.x << ", " << q.y;
        if (!found) continue;
        EXPECT_EQ(got.edge, expected.edge) << q.x << ", " << q.y << " ends " << withEnds << ", " << what;
        EXPECT_EQ(got.param.t, expected.param.t) << q.x << ", " << q.y << ", " << what;
        EXPECT_EQ(pg.x, pe.x);
        EXPECT_EQ(pg.y, pe.y);
      }
    }
  }
}

TEST_F(OffsetIndexTest, NearestPointsMatchTheScanThroughTies) {
  VessaList* curves = VessaListNew();
  std::vector<VessaPoint> stairs;
  for (int i = 0; i < 12; ++i) stairs.insert(stairs.end(), {{1.0 * i, 1.0 * i}, {i + 1.0, 1.0 * i}});
  stairs.insert(stairs.end(), {{12, 12}, {0, 12}, {0, 0}});
  for (std::size_t i = 0; i + 1 < stairs.size(); ++i) {
    VessaListAppend(curves, i % 5 == 3 ? VessaCurveNewArcBulge(stairs[i], stairs[i + 1], 0.25)
                                       : VessaCurveNewLine(stairs[i], stairs[i + 1]));
  }
  VessaChain* chain = ChainOfCurves(curves);
  const struct {
    double factor, band;
    const char* what;
  } cases[] = {
      {10.0, VessaNearestIndex::kDefaultBand, "offset tolerances"},
      {1e4, VessaNearestIndex::kDefaultBand, "start-up tolerances"},
      {2e5, VessaNearestIndex::kDefaultBand, "W 0.2 mm: near ties everywhere"},
      {1e4, 1.5, "narrow band"},
      {2e5, 1.5, "narrow band, W 0.2 mm"},
      {1e4, 0.0, "no band"},
  };
  for (const auto& c : cases) {
    SetBaseTolerance(1e-6);
    SetToleranceFactor(c.factor);
    ExpectScanAnswersOnGrid(chain, VessaNearestIndex(chain, c.band), c.what);
    ExpectScanAnswersOnGrid(chain, VessaNearestIndex(chain, c.band, false), c.what);
  }
  VessaChainFree(chain);
}

// Ordinary queries round a random profile: the same answers, and the grid settles them itself.
TEST_F(OffsetIndexTest, NearestPointsOfARandomProfileNeedNoScan) {
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  VessaChain* chain = RandomProfile(7, 400, true);
  const VessaNearestIndex index(chain);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> place(-60.0, 60.0);
  for (int i = 0; i < 400; ++i) {
    const VessaPoint q{place(random), place(random)};
    VessaChainPosition expected{}, got{};
    VessaPoint pe{}, pg{};
    ASSERT_TRUE(VessaChainNearestPoint(chain, q, true, &expected, pe));
    ASSERT_TRUE(index.NearestPoint(q, true, &got, pg));
    EXPECT_EQ(got.edge, expected.edge) << q.x << ", " << q.y;
    EXPECT_EQ(got.param.t, expected.param.t) << q.x << ", " << q.y;
  }
  EXPECT_EQ(index.Fallbacks(), 0);
  VessaChainFree(chain);
}

// Whether a nearer point exists, asked round a random profile and round its 1.5 mm offset (offset
// splines, arcs, lines, rounding corners), at radii just inside and outside the nearest distance:
// the bounds must keep every edge that holds a nearer point, so it answers as the scan does. A
// profile of a few corners is answered by bounding every edge, a larger one through the tree.
TEST_F(OffsetIndexTest, AnyNearerPointAnswersAsTheScan) {
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  for (const int corners : {90, 12}) {
    VessaChain* profile = RandomProfile(2, corners, true);
    VessaList* offsets = VessaOffsetChain(profile, 1.5, nullptr, nullptr);
    std::vector<const VessaChain*> chains{profile};
    if (VessaListFirst(offsets)) chains.push_back(static_cast<const VessaChain*>(VessaListFirstData(offsets)));
    EXPECT_EQ(chains.size(), 2u) << corners << " corners: the profile gave no offset to ask round";
    std::mt19937 random(13);
    std::uniform_real_distribution<double> place(-40.0, 40.0);
    for (const VessaChain* chain : chains) {
      const VessaNearestIndex index(chain);
      int nearer = 0, none = 0;
      for (int i = 0; i < 400; ++i) {
        const VessaPoint q{place(random), place(random)};
        VessaPoint p{};
        ASSERT_TRUE(VessaChainNearestPoint(chain, q, true, nullptr, p));
        const double m = VessaPointDistance(q, p);
        for (const double r : {m - 1e-3, m - 1e-7, m + 1e-7, m + 1e-3}) {
          bool scan;
          {
            VessaReferenceScansScope scans(true);
            scan = index.AnyNearer(q, r);
          }
          EXPECT_EQ(index.AnyNearer(q, r), scan)
              << corners << " corners: " << q.x << ", " << q.y << " r " << r << " nearest " << m;
        }
        nearer += index.AnyNearer(q, m + 1e-3);
        none += !index.AnyNearer(q, m - 1e-3);
      }
      EXPECT_EQ(nearer, 400) << corners << " corners";
      EXPECT_EQ(none, 400) << corners << " corners";
    }
    VessaListFreeAll(offsets, VessaChainFreeData);
    VessaChainFree(profile);
  }
}

// Offset splines of random shape (gentle bends, S-bends, turns past half a circle, where the box
// falls back on the extents), either side, a few millimetres: every point sampled lies in the close
// box, and the close box lies in the extents. A gentle bend offset far gets a box much smaller than
// the grown extents: that is what keeps apart the pieces the crossing search need not intersect.
TEST_F(OffsetIndexTest, CloseBoxesHoldEveryPointOfOffsetSplines) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  int smaller = 0;
  for (int shape = 0; shape < 60; ++shape) {
    const int count = 3 + shape % 5;
    const double bend = (shape % 3 == 0 ? 0.2 : 1.5) * (unit(random) - 0.5);
    std::vector<VessaPoint> fit;
    for (int i = 0; i < count; ++i) {
      const double a = bend * i * (shape % 4 == 1 ? (i % 2 ? 1 : -1) : 1);
      fit.push_back(fit.empty() ? VessaPoint{0, 0}
                                : VessaPoint{fit.back().x + 2 * std::cos(a), fit.back().y + 2 * std::sin(a)});
    }
    VessaCurve* spline = VessaCurveNewSplineThrough(fit.data(), count);
    ASSERT_NE(spline, nullptr);
    for (const double d : {0.5, -0.5, 3.0, -3.0}) {
      VessaCurve* offset = VessaCurveOffset(spline, d);
      if (!offset) continue;
      const VessaBox box = VessaCurveCloseBox(offset), &ext = offset->extents;
      EXPECT_TRUE(box.minX >= ext.minX && box.minY >= ext.minY && box.maxX <= ext.maxX && box.maxY <= ext.maxY);
      for (int k = 0; k <= 400; ++k) {
        VessaParam at{offset->start.t + (offset->end.t - offset->start.t) * k / 400.0, 0};
        VessaPoint p;
        if (!VessaCurvePointAt(offset, at, p)) continue;
        const double e = 1e-9;
        EXPECT_TRUE(p.x >= box.minX - e && p.x <= box.maxX + e && p.y >= box.minY - e && p.y <= box.maxY + e)
            << "shape " << shape << " d " << d << " point " << k << ": " << p.x << ", " << p.y;
      }
      const double area = (box.maxX - box.minX) * (box.maxY - box.minY);
      smaller += shape % 3 == 0 && std::fabs(d) == 3.0 && area < 0.5 * (ext.maxX - ext.minX) * (ext.maxY - ext.minY);
      VessaCurveFree(offset);
    }
    VessaCurveFree(spline);
  }
  EXPECT_GT(smaller, 0) << "no gentle bend got a closer box than its extents";
  // Two thirds of a unit circle offset 5 mm outward: its tangent turns past half a turn, so no
  // cone of directions bounds it and the box must cover the whole 6 mm arc.
  std::vector<VessaPoint> arc;
  for (int i = 0; i <= 8; ++i) arc.push_back({std::cos(-kPi / 2 + i * kPi / 6), std::sin(-kPi / 2 + i * kPi / 6)});
  VessaCurve* spline = VessaCurveNewSplineThrough(arc.data(), static_cast<int>(arc.size()));
  VessaCurve* offset = VessaCurveOffset(spline, -5.0);
  ASSERT_NE(offset, nullptr);
  const VessaBox box = VessaCurveCloseBox(offset);
  for (int k = 0; k <= 400; ++k) {
    VessaParam at{offset->start.t + (offset->end.t - offset->start.t) * k / 400.0, 0};
    VessaPoint p;
    if (!VessaCurvePointAt(offset, at, p)) continue;
    EXPECT_TRUE(p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY) << p.x << ", " << p.y;
  }
  VessaCurveFree(offset);
  VessaCurveFree(spline);
}

std::vector<std::pair<int, int>> Pairs(const std::vector<VessaBox>& a, const std::vector<VessaBox>& b, bool same,
                                       double margin, bool reference) {
  VessaReferenceScansScope scans(reference);
  std::vector<std::pair<int, int>> out;
  VessaBoxPairs(a, b, same, margin, out);
  return out;
}

// Boxes that touch, repeat, nest or shrink to points, within and without a margin.
TEST_F(OffsetIndexTest, BoxPairsBySweepAreTheDoubleLoopsPairsInItsOrder) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> corner(0, 40), size(0, 4);
  auto boxes = [&](int n) {
    std::vector<VessaBox> out;
    for (int i = 0; i < n; ++i) {
      const double x = corner(random), y = corner(random);
      out.push_back({x, y, x + size(random), y + size(random)});
      if (i % 7 == 0) out.push_back(out.back());
    }
    return out;
  };
  const std::vector<VessaBox> a = boxes(300), b = boxes(120);
  for (const double margin : {0.0, 0.5, 1.0}) {
    EXPECT_EQ(Pairs(a, a, true, margin, false), Pairs(a, a, true, margin, true)) << "one list, margin " << margin;
    EXPECT_EQ(Pairs(a, b, false, margin, false), Pairs(a, b, false, margin, true)) << "two lists, margin " << margin;
    EXPECT_EQ(Pairs(b, a, false, margin, false), Pairs(b, a, false, margin, true)) << "swapped, margin " << margin;
  }
}

}  // namespace offset_index_test
