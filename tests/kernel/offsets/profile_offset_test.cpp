// Offsetting profiles and regions: a table of shapes with known offset areas and loop counts,
// corner classification and corner modes, open chains, and a spline airfoil offset inwards whose
// result must be one closed, non-crossing loop 1 mm from the outline everywhere.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../chain_test_support.h"
#include "TestSupport.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/construction/Construct.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/intersections/Intersect.h"
#include "kernel/offsets/ProfileOffset.h"

namespace profile_offset_test {

using chain_test::ChainFixture;
using chain_test::ChainOfCurves;
using chain_test::Circle;
using chain_test::Polygon;
using chain_test::Square;

constexpr double kPi = 3.141592653589793;

class ProfileOffsetTest : public ChainFixture {};

void FreeChains(VessaList* list) { VessaListFreeAll(list, VessaChainFreeData); }
void FreeSets(VessaList* list) {
  VessaListFreeAll(list, [](void* s) { VessaChainSetFree(static_cast<VessaChainSet*>(s)); });
}

VessaChain* LShape() { return Polygon({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}); }

// Stadium: two lines of 10 and two half circles of radius 2, counter-clockwise.
VessaChain* Slot() {
  VessaList* curves = VessaListNew();
  VessaListAppend(curves, VessaCurveNewLine({0, 0}, {10, 0}));
  VessaListAppend(curves, VessaCurveNewArcBulge({10, 0}, {10, 4}, 1.0));
  VessaListAppend(curves, VessaCurveNewLine({10, 4}, {0, 4}));
  VessaListAppend(curves, VessaCurveNewArcBulge({0, 4}, {0, 0}, 1.0));
  return ChainOfCurves(curves);
}

struct OffsetCase {
  const char* name;
  std::function<VessaChain*()> shape;
  double distance;
  int loops;
  double area;  // sum of the results' signed areas (mm^2)
};

class OffsetTable : public ChainFixture, public ::testing::WithParamInterface<OffsetCase> {};

void CheckCase(const OffsetCase& c);

TEST_P(OffsetTable, AreaAndLoopCount) {
  const OffsetCase& c = GetParam();
  // Start-up tolerances, then the ones the offset commands set (base 1e-6, factor 10).
  for (const bool callers : {false, true}) {
    SCOPED_TRACE(callers ? "offset command tolerances" : "start-up tolerances");
    if (callers) {
      SetBaseTolerance(1e-6);
      SetToleranceFactor(10.0);
    }
    CheckCase(c);
  }
}

void CheckCase(const OffsetCase& c) {
  VessaChain* source = c.shape();
  const double sourceArea = VessaChainArea(source);
  VessaList* out = VessaOffsetChain(source, c.distance, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(VessaListCount(out), c.loops);
  double area = 0.0;
  for (VessaListNode* n = VessaListFirst(out); n; n = VessaListNext(n)) {
    auto* chain = static_cast<VessaChain*>(VessaListData(n));
    EXPECT_TRUE(chain->closed);
    EXPECT_EQ(VessaChainOrientation(chain), 0) << "closed results keep the source's orientation";
    EXPECT_EQ(chain->origin, source);
    area += VessaChainArea(chain);
  }
  EXPECT_NEAR(area, c.area, 1e-6 * std::fmax(1.0, std::fabs(c.area)));
  EXPECT_TRUE(VessaOffsetResultsCrossFree(out));
  // The source comes back as it went in.
  EXPECT_NEAR(VessaChainArea(source), sourceArea, 1e-9);
  FreeChains(out);
  VessaChainFree(source);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, OffsetTable,
    ::testing::Values(OffsetCase{"SquareOutwardRoundsCorners", [] { return Square(0, 0, 10); }, 1.0, 1, 100 + 40 + kPi},
                      OffsetCase{"SquareInwardKeepsSharpCorners", [] { return Square(0, 0, 10); }, -1.0, 1, 64.0},
                      OffsetCase{"SquareInwardPastHalfWidthVanishes", [] { return Square(0, 0, 10); }, -6.0, 0, 0.0},
                      // Five convex quarter arcs, and the concave corner cut at the crossing (no arc): -d^2.
                      OffsetCase{"LShapeOutward", LShape, 1.0, 1, 64 + 40 + 5 * kPi / 4 - 1},
                      // Sharp convex corners (+d^2 each), a quarter arc at the concave corner.
                      OffsetCase{"LShapeInward", LShape, -1.0, 1, 29 - kPi / 4},
                      // Thicker than half a leg: the 4 mm wide legs vanish, nothing is left.
                      OffsetCase{"LShapeInwardPastLegWidth", LShape, -2.5, 0, 0.0},
                      OffsetCase{"CircleOutward",
                                 [] {
                                   return Circle({3, -2}, 5);
                                 },
                                 1.5, 1, kPi * 6.5 * 6.5},
                      OffsetCase{"CircleInward",
                                 [] {
                                   return Circle({3, -2}, 5);
                                 },
                                 -1.5, 1, kPi * 3.5 * 3.5},
                      OffsetCase{"CircleInwardPastRadius",
                                 [] {
                                   return Circle({3, -2}, 5);
                                 },
                                 -5.5, 0, 0.0},
                      OffsetCase{"SlotOutward", Slot, 1.0, 1, 10 * 6 + 9 * kPi},
                      OffsetCase{"SlotInward", Slot, -1.0, 1, 10 * 2 + kPi},
                      OffsetCase{"SlotInwardPastHalfWidth", Slot, -2.5, 0, 0.0}),
    [](const ::testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

TEST_F(ProfileOffsetTest, CrossCheckFindsLoopsThatCross) {
  VessaList* apart = VessaListNew();
  VessaListAppend(apart, Square(0, 0, 10));
  VessaListAppend(apart, Square(2, 2, 3));
  EXPECT_TRUE(VessaOffsetResultsCrossFree(apart));
  VessaList* crossing = VessaListNew();
  VessaListAppend(crossing, Square(0, 0, 10));
  VessaListAppend(crossing, Square(8, 8, 4));
  EXPECT_FALSE(VessaOffsetResultsCrossFree(crossing));
  VessaList* bowtie = VessaListNew();
  VessaListAppend(bowtie, Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}));
  EXPECT_FALSE(VessaOffsetResultsCrossFree(bowtie));
  FreeChains(apart);
  FreeChains(crossing);
  FreeChains(bowtie);
}

TEST_F(ProfileOffsetTest, DistanceWithinWorkingToleranceCopiesTheSource) {
  VessaChain* source = Square(0, 0, 10);
  VessaList* out = VessaOffsetChain(source, g_vessaWorkingTolerance, nullptr, nullptr);
  ASSERT_EQ(VessaListCount(out), 1);
  auto* copy = static_cast<VessaChain*>(VessaListFirstData(out));
  EXPECT_EQ(VessaListCount(copy->edges), 4);
  EXPECT_NEAR(VessaChainArea(copy), 100.0, 1e-9);
  FreeChains(out);
  VessaChainFree(source);
}

TEST_F(ProfileOffsetTest, OpenLineOffsetsToTheRightWithoutEndArcs) {
  for (double d : {2.0, -2.0}) {
    VessaChain* source = Polygon({{0, 0}, {10, 0}}, false);
    VessaList* out = VessaOffsetChain(source, d, nullptr, nullptr);
    ASSERT_EQ(VessaListCount(out), 1) << d;
    auto* chain = static_cast<VessaChain*>(VessaListFirstData(out));
    ASSERT_EQ(VessaListCount(chain->edges), 1) << "no end caps survive";
    EXPECT_EQ(chain->closed, 0);
    VessaPoint s, e;
    ASSERT_TRUE(VessaChainStartPoint(chain, s));
    ASSERT_TRUE(VessaChainEndPoint(chain, e));
    EXPECT_NEAR(s.x, 0, 1e-9);
    EXPECT_NEAR(e.x, 10, 1e-9);
    EXPECT_NEAR(s.y, -d, 1e-9);
    EXPECT_NEAR(e.y, -d, 1e-9);
    FreeChains(out);
    VessaChainFree(source);
  }
}

TEST_F(ProfileOffsetTest, OpenZigzagIsCutAtItsConcaveCorner) {
  // The corner turns left: on the right it is rounded, on the left the offsets are cut at (9, 1).
  VessaChain* source = Polygon({{0, 0}, {10, 0}, {10, 10}}, false);
  VessaList* out = VessaOffsetChain(source, 1.0, nullptr, nullptr);
  ASSERT_EQ(VessaListCount(out), 1);
  auto* outside = static_cast<VessaChain*>(VessaListFirstData(out));
  EXPECT_EQ(VessaListCount(outside->edges), 3);  // line, quarter arc, line
  EXPECT_NEAR(VessaChainLength(outside, nullptr, nullptr), 20 + kPi / 2, 1e-9);
  FreeChains(out);
  out = VessaOffsetChain(source, -1.0, nullptr, nullptr);
  ASSERT_EQ(VessaListCount(out), 1);
  auto* inside = static_cast<VessaChain*>(VessaListFirstData(out));
  EXPECT_EQ(VessaListCount(inside->edges), 2);  // cut back at the crossing (9, 1)
  EXPECT_NEAR(VessaChainLength(inside, nullptr, nullptr), 18.0, 1e-9);
  FreeChains(out);
  VessaChainFree(source);
}

TEST_F(ProfileOffsetTest, TangentJointGetsNoCornerArc) {
  VessaList* curves = VessaListNew();
  VessaListAppend(curves, VessaCurveNewLine({0, 0}, {10, 0}));
  VessaListAppend(curves, VessaCurveNewArcBulge({10, 0}, {15, 5}, std::tan(kPi / 8)));
  VessaChain* source = ChainOfCurves(curves);
  EXPECT_EQ(ClassifyCorner(chain_test::EdgeAt(source, 0), chain_test::EdgeAt(source, 1), nullptr, nullptr),
            kVessaCornerTangent);
  VessaList* out = VessaOffsetChain(source, 1.0, nullptr, nullptr);
  ASSERT_EQ(VessaListCount(out), 1);
  EXPECT_EQ(VessaListCount(static_cast<VessaChain*>(VessaListFirstData(out))->edges), 2);
  FreeChains(out);
  VessaChainFree(source);
}

TEST_F(ProfileOffsetTest, ClassifiesCornersAndCusps) {
  struct Case {
    VessaCurve* first;
    VessaCurve* second;
    int expected;
  } cases[] = {
      {VessaCurveNewLine({0, 0}, {10, 0}), VessaCurveNewLine({10, 0}, {10, 5}), kVessaCornerConvex},
      {VessaCurveNewLine({0, 0}, {10, 0}), VessaCurveNewLine({10, 0}, {10, -5}), kVessaCornerConcave},
      {VessaCurveNewLine({0, 0}, {10, 0}), VessaCurveNewLine({10, 0}, {20, 0}), kVessaCornerTangent},
      // A cusp: the line turns straight back into an arc that bends left (c1 = 0, c2 = +1).
      {VessaCurveNewLine({0, 0}, {10, 0}), VessaCurveNewArcStartTangentEnd({10, 0}, {-1, 0}, {9, -1}),
       kVessaCornerConcave},
      // The same arc bending right: convex.
      {VessaCurveNewLine({0, 0}, {10, 0}), VessaCurveNewArcStartTangentEnd({10, 0}, {-1, 0}, {9, 1}),
       kVessaCornerConvex},
  };
  for (const Case& c : cases) {
    VessaList* curves = VessaListNew();
    VessaListAppend(curves, c.first);
    VessaListAppend(curves, c.second);
    VessaChain* chain = ChainOfCurves(curves);
    VessaEdge* e1 = chain_test::EdgeAt(chain, 0);
    VessaPoint t1, t2;
    EXPECT_EQ(ClassifyCorner(e1, chain_test::EdgeAt(chain, 1), &t1, &t2), c.expected);
    EXPECT_EQ(e1->corner, c.expected);
    EXPECT_NEAR(std::hypot(t1.x, t1.y), 1.0, 1e-12);
    VessaChainFree(chain);
  }
}

TEST_F(ProfileOffsetTest, CornerModesDrawTheRoundingAsLines) {
  struct Case {
    int mode;
    double area;
    int edges;
  } cases[] = {
      {0, 140 + kPi, 8},
      {1, 144.0, 12},  // sharp: two tangent lines per corner (they merge with the sides when tidied)
      {2, 140 + 4 * 2 * std::tan(kPi / 8), 16},
  };
  // The callers' offset tolerances: tidying with the start-up ones (100 x 0.01 mm) would drop the
  // 0.83 mm middle line of mode 2 as too short.
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  for (const Case& c : cases) {
    VessaOffsetOptions* options = VessaOffsetOptionsSet(nullptr, c.mode);
    ASSERT_NE(options, nullptr);
    VessaChain* source = Square(0, 0, 10);
    VessaList* out = VessaOffsetChain(source, 1.0, options, nullptr);
    ASSERT_EQ(VessaListCount(out), 1) << c.mode;
    auto* chain = static_cast<VessaChain*>(VessaListFirstData(out));
    EXPECT_NEAR(VessaChainArea(chain), c.area, 1e-9) << c.mode;
    EXPECT_LE(VessaListCount(chain->edges), c.edges) << c.mode;
    FreeChains(out);
    VessaChainFree(source);
    VessaOffsetOptionsFree(options);
  }
}

// A spline rebuilt into a line by joint closing would lose its shape: only lines and arcs move.
TEST_F(ProfileOffsetTest, JointClosingNeverFlattensASpline) {
  const VessaPoint through[] = {{0, 0}, {3, 2}, {6, 1}, {10, 0}};
  VessaEdge* spline = VessaEdgeNew(nullptr, VessaCurveNewSplineThrough(through, 4), 1);
  VessaEdge* line = VessaEdgeNew(nullptr, VessaCurveNewLine({10.0005, 0}, {10.0005, 0.5}), 1);
  VessaOffsetCloseJoint(spline, line, 0.001);
  EXPECT_EQ(spline->curve->kind, kVessaBSpline);
  VessaPoint p;
  ASSERT_TRUE(VessaEdgeEndPoint(line, p));
  VessaEdgeFree(spline);
  VessaEdgeFree(line);
}

TEST_F(ProfileOffsetTest, JointClosingMeetsAtTheCrossing) {
  // Two lines whose ends overshoot and miss each other by 0.0005 mm around (10, 0).
  VessaEdge* a = VessaEdgeNew(nullptr, VessaCurveNewLine({0, 0}, {10.0003, 0}), 1);
  VessaEdge* b = VessaEdgeNew(nullptr, VessaCurveNewLine({10, 0.0004}, {10, 10}), 1);
  VessaOffsetCloseJoint(a, b, 0.001);
  VessaPoint e, s;
  ASSERT_TRUE(VessaEdgeEndPoint(a, e));
  ASSERT_TRUE(VessaEdgeStartPoint(b, s));
  EXPECT_NEAR(e.x, s.x, 1e-12);
  EXPECT_NEAR(e.y, s.y, 1e-12);
  VessaEdgeFree(a);
  VessaEdgeFree(b);
}

// Region: outer square 20 with a square island; outward the island shrinks by 2 d.
TEST_F(ProfileOffsetTest, RegionIslandsShrinkAndNarrowOnesVanish) {
  struct Case {
    double island;
    int loops;
    double area;
  } cases[] = {{4.0, 2, 400 + 80 + kPi - 4.0}, {1.5, 1, 400 + 80 + kPi}};
  for (const Case& c : cases) {
    VessaChain* outer = Square(0, 0, 20);
    VessaChain* hole = Square(10 - c.island / 2, 10 - c.island / 2, c.island);
    VessaChainReverse(hole);
    VessaList* chains = VessaListNew();
    VessaListAppend(chains, outer);
    VessaListAppend(chains, hole);
    VessaChainSet* region = VessaChainSetNew(chains);
    VessaList* out = VessaOffsetChainSet(region, 1.0, nullptr, nullptr);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(VessaListCount(out), 1) << c.island;
    auto* set = static_cast<VessaChainSet*>(VessaListFirstData(out));
    EXPECT_EQ(VessaListCount(set->chains), c.loops) << c.island;
    EXPECT_EQ(VessaChainOrientation(static_cast<VessaChain*>(VessaListFirstData(set->chains))), 0);
    EXPECT_NEAR(VessaChainsArea(set->chains), c.area, 1e-6) << c.island;
    FreeSets(out);
    VessaChainSetFree(region);
  }
}

TEST_F(ProfileOffsetTest, RegionInwardMergesGrowingIslandsWithTheOutline) {
  // Inward by 2 the island (4 wide, 1 from the border) grows into the outline's offset: the
  // result is the 16-square less the grown island, cut open where they overlap.
  VessaChain* outer = Square(0, 0, 20);
  VessaChain* hole = Square(1, 8, 4);
  VessaChainReverse(hole);
  VessaList* chains = VessaListNew();
  VessaListAppend(chains, outer);
  VessaListAppend(chains, hole);
  VessaChainSet* region = VessaChainSetNew(chains);
  VessaList* out = VessaOffsetChainSet(region, -2.0, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(VessaListCount(out), 1);
  auto* set = static_cast<VessaChainSet*>(VessaListFirstData(out));
  EXPECT_EQ(VessaListCount(set->chains), 1);
  // Grown island: [-1, 7] x [6, 14] with corners rounded by 2; inside [2, 18]^2 it covers
  // [2, 7] x [6, 14] less what its two right-hand roundings leave out.
  const double cut = 5 * 8 - 2 * (4 - kPi);
  EXPECT_NEAR(VessaChainsArea(set->chains), 256 - cut, 1e-6);
  FreeSets(out);
  VessaChainSetFree(region);
}

// ---- Outward offsets of closed chains

// A closed counter-clockwise ring of n sides through r = radius + wave sin(waves a); side i is a
// line, an arc of the given bulge or a spline through a point bent inward by a tenth of the side
// as kinds[i % kinds.size()] says (0 line, 1 arc, 2 spline).
VessaChain* WavyRing(int n, double radius, double wave, int waves, double bulge, std::vector<int> kinds) {
  std::vector<VessaPoint> p(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n, r = radius + wave * std::sin(waves * a);
    p[i] = {r * std::cos(a), r * std::sin(a)};
  }
  VessaList* curves = VessaListNew();
  for (int i = 0; i < n; ++i) {
    const VessaPoint &a = p[i], &b = p[(i + 1) % n];
    const int kind = kinds[i % kinds.size()];
    const VessaPoint bent[3] = {a, {0.5 * (a.x + b.x) - 0.1 * (b.y - a.y), 0.5 * (a.y + b.y) + 0.1 * (b.x - a.x)}, b};
    VessaListAppend(curves, kind == 2   ? VessaCurveNewSplineThrough(bent, 3)
                            : kind == 1 ? VessaCurveNewArcBulge(a, b, bulge)
                                        : VessaCurveNewLine(a, b));
  }
  return ChainOfCurves(curves);
}

// Growing a closed loop always has an answer: one closed loop, larger than the source and no
// larger than the source grown by the distance all round (area + length d + pi d^2), whether the
// source is offset as built or first tidied as the benches hand it over (at 100 x W).
TEST_F(ProfileOffsetTest, OutwardOffsetOfAClosedLoopIsNeverEmpty) {
  struct Case {
    const char* name;
    std::function<VessaChain*()> shape;
    double d;
    double area;  // of the answer when known (0: only the bounds), within 0.1 mm2
  };
  const Case cases[] = {
      {"40 arcs on a five-wave ring", [] { return WavyRing(40, 1.875, 0.3, 5, 0.15, {1}); }, 2.0, 0},
      {"40 lines on a five-wave ring", [] { return WavyRing(40, 1.875, 0.3, 5, 0.15, {0}); }, 2.0, 50.2},
      {"40 arcs bent inward", [] { return WavyRing(40, 1.875, 0.3, 5, -0.15, {1}); }, 2.0, 0},
      {"40 arcs, further out", [] { return WavyRing(40, 1.875, 0.3, 5, 0.15, {1}); }, 5.0, 0},
      {"40 arcs, a hair out", [] { return WavyRing(40, 1.875, 0.3, 5, 0.15, {1}); }, 0.05, 0},
      {"60 short lines", [] { return WavyRing(60, 1.0, 0.0, 0, 0.0, {0}); }, 2.0, 0},
      {"60 short arcs", [] { return WavyRing(60, 1.0, 0.0, 0, 0.2, {1}); }, 0.5, 0},
      {"60 short sides, lines and arcs",
       [] {
         return WavyRing(60, 1.0, 0.1, 7, 0.15, {0, 1});
       },
       3.0, 0},
      {"mixed ring of 15,000 sides",
       [] {
         return WavyRing(15000, 500, 20, 37, 0.15, {0, 1});
       },
       2.0, 0},
      {"mixed ring of 16,000 sides",
       [] {
         return WavyRing(16000, 500, 20, 37, 0.15, {0, 1});
       },
       2.0, 0},
  };
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  for (const Case& c : cases) {
    for (const bool tidied : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (tidied ? ", tidied first" : ", as built"));
      VessaChain* source = c.shape();
      if (tidied) VessaChainTidy(source, 100.0 * g_vessaWorkingTolerance);
      const double area = VessaChainArea(source), length = VessaChainLength(source, nullptr, nullptr);
      VessaList* out = VessaOffsetChain(source, c.d, nullptr, nullptr);
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(VessaListCount(out), 1);
      if (VessaListCount(out) == 1) {
        auto* loop = static_cast<VessaChain*>(VessaListFirstData(out));
        EXPECT_TRUE(loop->closed);
        EXPECT_GT(VessaChainArea(loop), area);
        EXPECT_LE(VessaChainArea(loop), area + length * c.d + kPi * c.d * c.d + 1e-6);
        if (c.area > 0) {
          EXPECT_NEAR(VessaChainArea(loop), c.area, 0.1);
        }
      }
      FreeChains(out);
      VessaChainFree(source);
    }
  }
}

// ---- Airfoil outline

// NACA 4-digit section with a closed trailing edge, Selig order (trailing edge, upper surface,
// leading edge, lower surface), chord in mm.
std::vector<VessaPoint> NacaSection(double m, double p, double t, double chord, int perSide) {
  std::vector<VessaPoint> upper, lower;
  for (int i = 0; i <= perSide; ++i) {
    const double x = 0.5 * (1 - std::cos(kPi * i / perSide));
    const double yt =
        5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    const double yc =
        x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
    const double dy = x < p ? 2 * m / (p * p) * (p - x) : 2 * m / ((1 - p) * (1 - p)) * (p - x);
    const double th = std::atan(dy);
    upper.push_back({chord * (x - yt * std::sin(th)), chord * (yc + yt * std::cos(th))});
    lower.push_back({chord * (x + yt * std::sin(th)), chord * (yc - yt * std::cos(th))});
  }
  std::vector<VessaPoint> points(upper.rbegin(), upper.rend());     // trailing edge to leading edge
  points.insert(points.end(), lower.begin() + 1, lower.end() - 1);  // back, without repeating ends
  return points;
}

// Selig file: a name line, then x y pairs; Lednicer files (with a count line) are not used.
std::vector<VessaPoint> ReadSelig(const std::filesystem::path& file, double chord) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  std::vector<VessaPoint> points;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    s.imbue(std::locale::classic());
    double x, y;
    if (s >> x >> y) points.push_back({x * chord, y * chord});
  }
  if (points.size() > 2 && std::hypot(points.front().x - points.back().x, points.front().y - points.back().y) < 1e-9)
    points.pop_back();
  return points;
}

void CheckInwardOffset(const std::vector<VessaPoint>& points, double d) {
  VessaCurve* outline = VessaCurveNewClosedSpline(points.data(), static_cast<int>(points.size()), 3);
  ASSERT_NE(outline, nullptr);
  VessaList* curves = VessaListNew();
  VessaListAppend(curves, outline);
  VessaChain* source = ChainOfCurves(curves);
  ASSERT_TRUE(source->closed);
  VessaChainOrient(source, true);
  VessaList* out = VessaOffsetChain(source, -d, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(VessaListCount(out), 1);
  auto* result = static_cast<VessaChain*>(VessaListFirstData(out));
  EXPECT_TRUE(result->closed);
  EXPECT_EQ(VessaChainOrientation(result), 0);
  EXPECT_GT(VessaChainArea(result), 0.0);
  EXPECT_LT(VessaChainArea(result), VessaChainArea(source));

  // No crossing: every edge with itself and with every other edge, joints aside.
  std::vector<VessaEdge*> edges;
  for (VessaListNode* n = VessaListFirst(result->edges); n; n = VessaListNext(n))
    edges.push_back(static_cast<VessaEdge*>(VessaListData(n)));
  for (std::size_t i = 0; i < edges.size(); ++i) {
    VessaList* self = VessaListNew();
    VessaCurveSelfIntersect(edges[i]->curve, self);
    VessaPoint start;
    VessaEdgeStartPoint(edges[i], start);
    for (VessaListNode* n = VessaListFirst(self); n; n = VessaListNext(n)) {
      // A closed spline reports its closing point; nothing else may be there.
      const auto* x = static_cast<const VessaIntersection*>(VessaListData(n));
      EXPECT_TRUE(VessaCurveIsClosed(edges[i]->curve) && VessaPointDistance(x->point, start) < 1e-3)
          << "edge " << i << " crosses itself at " << x->point.x << ", " << x->point.y;
    }
    VessaListFreeAll(self, VessaFree);
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      VessaList* hits = VessaListNew();
      VessaCurveIntersect(edges[i]->curve, edges[j]->curve, hits);
      VessaPoint ji, jj;
      VessaEdgeEndPoint(edges[i], ji);
      VessaEdgeEndPoint(edges[j], jj);
      for (VessaListNode* n = VessaListFirst(hits); n; n = VessaListNext(n)) {
        const auto* x = static_cast<const VessaIntersection*>(VessaListData(n));
        const bool atJoint = (VessaEdgeNext(edges[i]) == edges[j] && VessaPointDistance(x->point, ji) < 1e-3) ||
                             (VessaEdgeNext(edges[j]) == edges[i] && VessaPointDistance(x->point, jj) < 1e-3);
        EXPECT_TRUE(atJoint) << "edges " << i << " and " << j << " cross at " << x->point.x << ", " << x->point.y;
      }
      VessaListFreeAll(hits, VessaFree);
    }
  }
  // Every sampled point lies d from the outline.
  for (VessaEdge* e : edges) {
    const VessaCurve* c = e->curve;
    for (int k = 0; k <= 20; ++k) {
      VessaParam at{c->start.t + (c->end.t - c->start.t) * k / 20.0, c->start.segment};
      VessaPoint p, foot;
      ASSERT_TRUE(VessaCurvePointAt(c, at, p));
      VessaCurveProject(outline, p, nullptr, foot);
      EXPECT_NEAR(VessaPointDistance(p, foot), d, 1e-4) << "at " << p.x << ", " << p.y;
    }
  }
  FreeChains(out);
  VessaChainFree(source);
}

TEST_F(ProfileOffsetTest, SplineAirfoilInwardByOneMillimetre) {
  CheckInwardOffset(NacaSection(0.02, 0.4, 0.12, 200.0, 40), 1.0);
}

TEST_F(ProfileOffsetTest, SharedAirfoilFileInwardByOneMillimetre) {
  HALVANE_REQUIRE_SHARED_DATA("airfoils/uiuc-raw/e205.dat");
  const auto points = ReadSelig(testsupport::SharedDataDir() / "airfoils/uiuc-raw/e205.dat", 250.0);
  if (points.size() < 20) GTEST_SKIP() << "not a Selig file";
  CheckInwardOffset(points, 1.0);
}

}  // namespace profile_offset_test
