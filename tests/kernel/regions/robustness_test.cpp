// Booleans and offsets on everyday outlines that once failed: finely divided circles and wavy
// outlines (a vertex far less than W off the chord of its neighbours), a void touching the outer
// boundary at one vertex, a reflex notch offset outwards. Areas are judged by the polygon-clipping
// library's on the same outlines flattened finely, offset points by their exact distance.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../outline_reference.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/regions/RegionBoolean.h"

namespace kernel_robustness_test {

using namespace outline_reference;

class KernelRobustnessTest : public chain_test::ChainFixture {};

// n vertices on r(a) = radius + wave * sin(7a) about (cx, 0), counter-clockwise.
Outline Wavy(double cx, double radius, double wave, int n) {
  Outline o;
  for (int i = 0; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n, r = radius + wave * std::sin(7 * a);
    o.push_back({cx + r * std::cos(a), r * std::sin(a)});
  }
  return o;
}

// The kernel's answer (copies of both outlines' regions) and its area; false for a null result.
bool KernelBoolean(const Outline& a, const Outline& b, bool isUnion, double& area, int& regions) {
  VessaChainSet* ra = RegionOf(a);
  VessaChainSet* rb = RegionOf(b);
  VessaList* result = isUnion ? VessaRegionUnion(ra, rb, nullptr) : VessaRegionDifference(ra, rb, nullptr);
  VessaChainSetFree(ra);
  VessaChainSetFree(rb);
  if (!result) return false;
  area = RegionsArea(result);
  regions = VessaListCount(result);
  VessaRegionListFree(result);
  return true;
}

TEST_F(KernelRobustnessTest, DenselyDividedOutlinesUniteAndSubtract) {
  struct Case {
    std::string name;
    Outline a, b;
  };
  const Case cases[] = {
      {"200-gons of radius 10", Wavy(0, 10, 0, 200), Wavy(3.7, 10, 0, 200)},
      {"700-gons of radius 10", Wavy(0, 10, 0, 700), Wavy(3.7, 10, 0, 700)},
      {"700-gons of radius 100", Wavy(0, 100, 0, 700), Wavy(37, 100, 0, 700)},
      {"2000-gons of radius 100", Wavy(0, 100, 0, 2000), Wavy(37, 100, 0, 2000)},
      {"wavy outlines of 2000 vertices", Wavy(0, 100, 3, 2000), Wavy(37, 100, 3, 2000)},
      {"wavy outlines of 4000 vertices", Wavy(0, 100, 3, 4000), Wavy(37, 100, 3, 4000)},
  };
  for (const Case& c : cases) {
    for (bool isUnion : {true, false}) {
      SCOPED_TRACE(c.name + (isUnion ? ", union" : ", difference"));
      double area = 0.0;
      int regions = 0;
      ASSERT_TRUE(KernelBoolean(c.a, c.b, isUnion, area, regions)) << "null result";
#ifdef HALVANE_TEST_CLIPPER
      const ClipperLib::Paths reference = Boolean(c.a, c.b, isUnion);
      const double slack = g_vessaWorkingTolerance * (Perimeter(c.a) + Perimeter(c.b));
      EXPECT_NEAR(area, Area(reference), slack);
      EXPECT_EQ(regions, OuterCount(reference));
#else
      EXPECT_GT(area, 0.0);
      (void)regions;
#endif
    }
  }
}

// A void closed by a vertex lying on the other outline's edge stays a void, whichever region comes
// first.
TEST_F(KernelRobustnessTest, VoidTouchingTheOuterBoundaryAtOneVertexStaysAVoid) {
  const Outline a{{-2, -1.5}, {-6.5, -5.5}, {-3, -4}, {-6, -7}, {10, -3}};
  const Outline b{{-4, 1}, {-4, -5}, {-0.5, -0.5}};
  for (bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "a with b" : "b with a");
    double area = 0.0;
    int regions = 0;
    ASSERT_TRUE(KernelBoolean(aFirst ? a : b, aFirst ? b : a, true, area, regions));
    EXPECT_EQ(regions, 1);
    EXPECT_NEAR(area, 45.1091, 1e-3);
  }
}

// A hole cut by a circle that is one edge of a whole turn: its halves are walked the way the
// hole runs, so the difference keeps the square with a round hole.
TEST_F(KernelRobustnessTest, DifferenceWithAWholeCircleEdgeLeavesARoundHole) {
  VessaChainSet* square = RegionOf({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  VessaList* edges = VessaListNew();
  VessaListAppend(edges, VessaEdgeNew(nullptr, VessaCurveNewCircle({5, 5}, 2), 1));
  VessaChainSet* disc = VessaChainSetFromChain(VessaChainNew(nullptr, edges));
  VessaList* result = VessaRegionDifference(square, disc, nullptr);
  VessaChainSetFree(square);
  VessaChainSetFree(disc);
  ASSERT_TRUE(result != nullptr);
  EXPECT_EQ(VessaListCount(result), 1);
  EXPECT_NEAR(RegionsArea(result), 100 - 4 * std::numbers::pi, 1e-6);
  VessaRegionListFree(result);
}

// The outward offset of a pentagon with a reflex notch keeps |d| from the source everywhere and
// encloses the area of the round offset.
TEST_F(KernelRobustnessTest, ChainOffsetRoundsAReflexNotch) {
  const Outline a{
      {4.83419, 4.61974}, {-5.22297, 1.59923}, {-7.9771, 1.7636}, {-4.20006, -1.81155}, {-7.19965, -3.95025}};
  const double d = 1.1404;
  VessaChain* chain = ChainOf(a, true);
  VessaList* result = VessaOffsetChain(chain, d, nullptr, nullptr);
  VessaChainFree(chain);
  ASSERT_TRUE(result != nullptr);
  EXPECT_EQ(VessaListCount(result), 1);
  EXPECT_NEAR(ChainsArea(result), 69.0756, 0.01);
  std::vector<VessaPoint> points;
  for (VessaListNode* n = VessaListFirst(result); n; n = VessaListNext(n))
    SampleChain(static_cast<const VessaChain*>(VessaListData(n)), 16, points);
  VessaListFreeAll(result, VessaChainFreeData);
  const std::vector<Segment> source = SegmentsOf(a, true);
  for (const VessaPoint& q : points) EXPECT_NEAR(Distance(source, q), d, 1e-6) << q.x << ", " << q.y;
}

}  // namespace kernel_robustness_test
