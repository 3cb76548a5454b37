// Region union and difference on everyday outlines that once failed: finely divided circles and
// wavy outlines (a vertex far less than W off the chord of its neighbours), judged by the area the
// polygon-clipping library finds for the same outlines flattened finely.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "outline_reference.h"
#include "kernel/regions/RegionBoolean.h"

namespace region_robustness_test {

using namespace outline_reference;

class RegionRobustnessTest : public chain_test::ChainFixture {};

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

TEST_F(RegionRobustnessTest, DenselyDividedOutlinesUniteAndSubtract) {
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

}  // namespace region_robustness_test
