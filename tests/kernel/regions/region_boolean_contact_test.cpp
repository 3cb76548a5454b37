// Region Booleans where the two regions touch or come within the working tolerance of each other
// without overlapping: regions a hair apart stay apart instead of failing the result check, and
// discs touching at one point come back as two regions, neither the hole of the other.
#include <cmath>
#include <string>
#include <vector>

#include "../chain_test_support.h"
#include "kernel/regions/RegionBoolean.h"

namespace region_boolean_contact_test {

using namespace chain_test;

constexpr double kPi = 3.141592653589793;

class RegionContactTest : public ChainFixture {};

struct Summary {
  int regions = 0;
  int loops = 0;
  double area = 0.0;
  bool everyRegionPositive = true;  // no region whose holes outweigh its outline
  bool outerPositive = true;
  bool islandsNegative = true;
};

Summary Summarise(const VessaList* regions) {
  Summary s;
  for (VessaListNode* n = VessaListFirst(regions); n; n = VessaListNext(n)) {
    auto* set = static_cast<VessaChainSet*>(VessaListData(n));
    ++s.regions;
    double regionArea = 0.0;
    bool outer = true;
    for (VessaListNode* c = VessaListFirst(set->chains); c; c = VessaListNext(c)) {
      const double a = VessaChainArea(static_cast<VessaChain*>(VessaListData(c)));
      ++s.loops;
      regionArea += a;
      if (outer && !(a > 0.0)) s.outerPositive = false;
      if (!outer && !(a < 0.0)) s.islandsNegative = false;
      outer = false;
    }
    if (!(regionArea > 0.0)) s.everyRegionPositive = false;
    s.area += regionArea;
  }
  return s;
}

void ExpectValid(const Summary& s) {
  EXPECT_TRUE(s.everyRegionPositive);
  EXPECT_TRUE(s.outerPositive);
  EXPECT_TRUE(s.islandsNegative);
}

// Gaps between the base tolerance's snapping reach (10 x B = 1e-5 at start-up) and the working
// tolerance W = 0.01, where parallel sides read as a common stretch under W.
constexpr double kGaps[] = {2e-5, 1e-4, 1e-3, 3e-3, 0.0099, 0.01};

// Square (0, 0, 10) and, g to its right, either an equal square or a shorter bar whose side runs
// beside the middle of the square's right side (the contacts then lie inside the square's side).
VessaChainSet* Beside(bool bar, double g) {
  if (!bar) return VessaChainSetFromChain(Square(10.0 + g, 0, 10));
  return VessaChainSetFromChain(Polygon({{10.0 + g, 2}, {20.0 + g, 2}, {20.0 + g, 8}, {10.0 + g, 8}}));
}

TEST_F(RegionContactTest, RegionsCloserThanTheWorkingToleranceStayApart) {
  for (double g : kGaps) {
    for (bool bar : {false, true}) {
      SCOPED_TRACE(std::string(bar ? "bar" : "square") + " beside, gap " + std::to_string(g));
      const double areaB = bar ? 60.0 : 100.0;
      VessaChainSet* a = VessaChainSetFromChain(Square(0, 0, 10));
      VessaChainSet* b = Beside(bar, g);
      VessaList* u = VessaRegionUnion(a, b, nullptr);
      ASSERT_NE(u, nullptr);
      const Summary su = Summarise(u);
      EXPECT_EQ(su.regions, 2);
      EXPECT_EQ(su.loops, 2);
      EXPECT_NEAR(su.area, 100.0 + areaB, 1e-9);
      ExpectValid(su);
      VessaRegionListFree(u);
      VessaChainSetFree(a);
      VessaChainSetFree(b);

      a = VessaChainSetFromChain(Square(0, 0, 10));
      b = Beside(bar, g);
      VessaList* d = VessaRegionDifference(a, b, nullptr);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(Summarise(d).regions, 1);
      EXPECT_NEAR(Summarise(d).area, 100.0, 1e-9);
      VessaRegionListFree(d);
      VessaChainSetFree(a);
      VessaChainSetFree(b);

      // Merging runs the union too: two regions back means "not overlapping", not a failure.
      VessaList* list = VessaListNew();
      VessaListAppend(list, VessaChainSetFromChain(Square(0, 0, 10)));
      VessaListAppend(list, Beside(bar, g));
      VessaList* merged = VessaRegionsMerge(list, nullptr);
      ASSERT_NE(merged, nullptr);
      EXPECT_EQ(Summarise(merged).regions, 2);
      EXPECT_NEAR(Summarise(merged).area, 100.0 + areaB, 1e-9);
      VessaRegionListFree(merged);
    }
  }
}

// Two cutters a hair apart leave two holes a hair apart; the second difference runs the new hole
// beside the first one.
TEST_F(RegionContactTest, CuttersAHairApartLeaveTwoHoles) {
  for (double g : kGaps) {
    SCOPED_TRACE(g);
    VessaChainSet* a = VessaChainSetFromChain(Square(0, 0, 30));
    VessaList* cutters = VessaListNew();
    VessaListAppend(cutters, VessaChainSetFromChain(Square(5, 5, 10)));
    VessaListAppend(cutters, VessaChainSetFromChain(Square(15.0 + g, 5, 10)));
    VessaList* result = VessaRegionsSubtract(a, cutters, nullptr);
    ASSERT_NE(result, nullptr);
    const Summary s = Summarise(result);
    EXPECT_EQ(s.regions, 1);
    EXPECT_EQ(s.loops, 3);
    EXPECT_NEAR(s.area, 900.0 - 200.0, 1e-9);
    ExpectValid(s);
    VessaRegionListFree(result);
    VessaChainSetFree(a);
  }
}

// A polygon turned by angle about the origin.
VessaChain* Turned(std::initializer_list<VessaPoint> points, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  std::vector<VessaPoint> turned;
  for (const VessaPoint& p : points) turned.push_back({c * p.x - s * p.y, s * p.x + c * p.y});
  VessaList* curves = VessaListNew();
  for (std::size_t i = 0; i < turned.size(); ++i) {
    VessaListAppend(curves, VessaCurveNewLine(turned[i], turned[(i + 1) % turned.size()]));
  }
  return ChainOfCurves(curves);
}

VessaChainSet* TurnedSquare(double x0, double y0, double side, double angle) {
  return VessaChainSetFromChain(Turned({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}, angle));
}

// The union of the squares of side 10 at (0, 0) and at (10 + gap, 0), both turned by angle: its
// count of regions and of loops, and its area within tolerance of 200.
void ExpectTurnedUnion(double angle, double gap, int regions, double tolerance) {
  VessaChainSet* a = TurnedSquare(0, 0, 10, angle);
  VessaChainSet* b = TurnedSquare(10.0 + gap, 0, 10, angle);
  VessaList* u = VessaRegionUnion(a, b, nullptr);
  ASSERT_NE(u, nullptr);
  const Summary su = Summarise(u);
  EXPECT_EQ(su.regions, regions);
  EXPECT_EQ(su.loops, regions);
  EXPECT_NEAR(su.area, 200.0, tolerance);
  ExpectValid(su);
  VessaRegionListFree(u);
  VessaChainSetFree(a);
  VessaChainSetFree(b);
}

// Whether two regions or two pockets a hair apart stay apart must not depend on how the drawing
// is turned: the same squares and cutters at a table of angles, sides no longer along the axes.
constexpr double kAngles[] = {0.0, 1e-4, kPi / 6, kPi / 4, 1.0, kPi / 2 + 1e-4, 2.5};

TEST_F(RegionContactTest, TurnedRegionsCloserThanTheWorkingToleranceStayApart) {
  for (double angle : kAngles) {
    for (double g : {1e-4, 1e-3, 3e-3, 0.0099}) {
      SCOPED_TRACE(testing::Message() << "angle " << angle << ", gap " << g);
      ExpectTurnedUnion(angle, g, 2, 1e-6);

      VessaChainSet* plate = TurnedSquare(-5, -15, 40, angle);
      VessaList* cutters = VessaListNew();
      VessaListAppend(cutters, TurnedSquare(0, 0, 10, angle));
      VessaListAppend(cutters, TurnedSquare(10.0 + g, 0, 10, angle));
      VessaList* result = VessaRegionsSubtract(plate, cutters, nullptr);
      ASSERT_NE(result, nullptr);
      const Summary s = Summarise(result);
      EXPECT_EQ(s.regions, 1);
      EXPECT_EQ(s.loops, 3) << "the web between the pockets is lost";
      EXPECT_NEAR(s.area, 1600.0 - 200.0, 1e-6);
      ExpectValid(s);
      VessaRegionListFree(result);
      VessaChainSetFree(plate);
    }
  }
}

// Within the snapping reach (10 x B) the sides are snapped onto each other at every angle: the
// squares share their side and unite into one region.
TEST_F(RegionContactTest, TurnedRegionsWithinTheSnappingReachUnite) {
  for (double angle : kAngles) {
    SCOPED_TRACE(testing::Message() << "angle " << angle);
    ExpectTurnedUnion(angle, 5e-6, 1, 1e-4);
  }
}

// Sides running within W of each other are accepted only when they truly lie apart: a loop whose
// sides cross at a hair's angle (0.006 mm over 20 mm) is still refused, and the output untouched.
TEST_F(RegionContactTest, SidesCrossingAtAHairsAngleStillFail) {
  for (bool isUnion : {true, false}) {
    SCOPED_TRACE(isUnion ? "union" : "difference");
    VessaList* out = VessaListNew();
    VessaListAppend(out, VessaChainSetFromChain(Square(100, 100, 1)));
    VessaChainSet* a = VessaChainSetFromChain(
        Polygon({{0, 0}, {20, 0.006}, {20, 10}, {0, 10}, {0, 0.006}, {20, 0}, {20, -5}, {0, -5}}));
    VessaChainSet* b = VessaChainSetFromChain(Square(50, 0, 10));
    VessaList* r = isUnion ? VessaRegionUnion(a, b, out) : VessaRegionDifference(a, b, out);
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(VessaListCount(out), 1);
    VessaRegionListFree(out);
    VessaChainSetFree(a);
    VessaChainSetFree(b);
  }
}

struct Disc {
  double x, y, r;
  VessaChainSet* Make() const { return VessaChainSetFromChain(Circle({x, y}, r)); }
};

// Area common to two discs whose centres lie d apart (d between |r1 - r2| and r1 + r2).
double Lens(double r1, double r2, double d) {
  const double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2.0 * d * r1));
  const double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2.0 * d * r2));
  const double k = std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
  return r1 * r1 * a1 + r2 * r2 * a2 - 0.5 * k;
}

struct DiscCase {
  std::string name;
  Disc a, b;
  bool isUnion;
  int regions, loops;
  double area;
};

// A disc's halves start at its rightmost point, so a disc touching another on its right starts
// right at the point of contact.
TEST_F(RegionContactTest, TouchingDiscsAreTwoRegionsNeverAHole) {
  const double both = 25.0 * kPi + 9.0 * kPi;
  const DiscCase cases[] = {
      {"touching on the right", {0, 0, 5}, {8, 0, 3}, true, 2, 2, both},
      {"touching on the right, other order", {8, 0, 3}, {0, 0, 5}, true, 2, 2, both},
      {"touching on the left", {0, 0, 5}, {-8, 0, 3}, true, 2, 2, both},
      {"touching inside an arc", {0, 0, 5}, {0, 8, 3}, true, 2, 2, both},
      {"touching within the snapping reach", {0, 0, 5}, {8.000001, 0, 3}, true, 2, 2, both},
      {"a hair apart", {0, 0, 5}, {8.001, 0, 3}, true, 2, 2, both},
      {"a hair overlapping", {0, 0, 5}, {7.999, 0, 3}, true, 1, 1, both - Lens(5, 3, 7.999)},
      {"touching, difference", {0, 0, 5}, {8, 0, 3}, false, 1, 1, 25.0 * kPi},
      {"touching from inside, union", {0, 0, 5}, {2, 0, 3}, true, 1, 1, 25.0 * kPi},
      // The hole touches the outline at its own start point and stays a hole.
      {"touching from inside, difference", {0, 0, 5}, {2, 0, 3}, false, 1, 2, 16.0 * kPi},
  };
  for (const DiscCase& c : cases) {
    SCOPED_TRACE(c.name);
    VessaChainSet* a = c.a.Make();
    VessaChainSet* b = c.b.Make();
    VessaList* result = c.isUnion ? VessaRegionUnion(a, b, nullptr) : VessaRegionDifference(a, b, nullptr);
    ASSERT_NE(result, nullptr);
    const Summary s = Summarise(result);
    EXPECT_EQ(s.regions, c.regions);
    EXPECT_EQ(s.loops, c.loops);
    EXPECT_NEAR(s.area, c.area, 1e-5);  // snapping may move a joint by up to B
    ExpectValid(s);
    VessaRegionListFree(result);
    VessaChainSetFree(a);
    VessaChainSetFree(b);
  }
}

}  // namespace region_boolean_contact_test
