// Offsetting elements and regions: which side each type moves to, circles that vanish, regions
// that shrink to nothing or to a smaller square and grow with their holes, paths too small to
// offset, and kernel tolerances that are the caller's again after every offset, failed or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "../PolylineTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/offsets/RegionOffset.h"
#include "editing/queries/ElementMeasures.h"

namespace {

class OffsetTest : public EditingTest {};

// A closed square polyline with its lower left corner at (x, y), counter-clockwise.
std::unique_ptr<CCadElement> Square(double x, double y, double side) {
  return MakePolyline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}});
}

// A region on the square, with a square hole when holeSide > 0 (centred).
std::unique_ptr<CCadElement> SquareRegion(double side, double holeSide = 0) {
  auto boundary = Square(0, 0, side);
  auto region = std::make_unique<CCadElement>(7);
  EXPECT_EQ(region->SetRegion(*boundary, true, false, 0), 1);
  if (holeSide > 0) {
    const double at = (side - holeSide) / 2;
    auto hole =
        MakePolyline({{at, at}, {at, at + holeSide}, {at + holeSide, at + holeSide}, {at + holeSide, at}, {at, at}});
    EXPECT_EQ(region->AddHole(*hole, true, false, 0), 1);
  }
  return region;
}

CRettangolo BoxOf(CCadElement& e) { return e.GetExtents(); }

TEST_F(OffsetTest, SquareRegionShrinksToNothingOrToASmallerSquare) {
  struct Case {
    double d;
    int sets;
    double area, low, high;  // result area and the result's box in x and y
  };
  const Case cases[] = {
      {-6.0, 0, 0, 0, 0},        // wider than the square: it vanishes, which is a valid answer
      {-4.0, 1, 4.0, 4.0, 6.0},  // a 2 x 2 square in the middle
      {-5.0 + 1e-3, 1, 4e-6, 5.0 - 1e-3, 5.0 + 1e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    auto region = SquareRegion(10);
    const editing::ChainSetList sets = OffsetRegion(*region, c.d, false);
    ASSERT_EQ(sets.Count(), c.sets);
    if (c.sets == 0) continue;
    EXPECT_NEAR(ChainSetArea(sets.Get()), c.area, 1e-6);
    CVessaCurves out;
    ASSERT_EQ(Offset(*region, out, c.d, true, false), 1);
    ASSERT_EQ(out.GetSize(), 1);
    EXPECT_EQ(out.GetAt(0)->GetType(), kTypeRegion);
    const CRettangolo box = BoxOf(*out.GetAt(0));
    EXPECT_NEAR(box.left, c.low, 1e-6);
    EXPECT_NEAR(box.right, c.high, 1e-6);
    EXPECT_NEAR(box.bottom, c.low, 1e-6);
    EXPECT_NEAR(box.top, c.high, 1e-6);
  }
}

// Growing moves the boundary out and the hole in; the result keeps the source's fill settings.
TEST_F(OffsetTest, GrowingARegionShrinksItsHoleAndKeepsItsFields) {
  auto region = SquareRegion(10, 4);
  region->SetLayer(0);
  region->SetColor(3);
  region->SetFillColor(5);
  region->SetHatchStyle(2);
  region->SetHatchAngle(0.5);
  region->SetHatchScale(2.5);
  CVessaCurves out;
  ASSERT_EQ(OffsetRegionToRegions(*region, out, 1.0, false), 1);
  ASSERT_EQ(out.GetSize(), 1);
  CCadElement& grown = *out.GetAt(0);
  ASSERT_EQ(grown.GetType(), kTypeRegion);
  ASSERT_EQ(grown.GetHoleCount(), 1);
  // 12 x 12 with quarter-circle corners of radius 1, less the 2 x 2 hole.
  EXPECT_NEAR(GetArea(grown), 144.0 - (4.0 - std::numbers::pi) - 4.0, 1e-6);
  const CRettangolo hole = BoxOf(*grown.GetHole(0));
  EXPECT_NEAR(hole.left, 4.0, 1e-6);
  EXPECT_NEAR(hole.right, 6.0, 1e-6);
  EXPECT_EQ(grown.GetColor(), 3);
  EXPECT_EQ(grown.GetFillColor(), 5);
  EXPECT_EQ(grown.GetHatchStyle(), 2);
  EXPECT_DOUBLE_EQ(grown.GetHatchAngle(), 0.5);
  EXPECT_DOUBLE_EQ(grown.GetHatchScale(), 2.5);

  // As polylines: the hole first, then the boundary.
  CVessaCurves lines;
  ASSERT_EQ(OffsetRegionToPolylines(*region, lines, 1.0, false), 1);
  ASSERT_EQ(lines.GetSize(), 2);
  EXPECT_EQ(lines.GetAt(0)->GetType(), kTypePolyline);
  EXPECT_NEAR(BoxOf(*lines.GetAt(0)).right, 6.0, 1e-6);
  EXPECT_NEAR(BoxOf(*lines.GetAt(1)).right, 11.0, 1e-6);
}

// The second offset starts from the first one's chains and must give what one offset by the sum
// gives: a 20 x 10 region with a 2 x 2 hole shrunk by 1 keeps one region; 2 more and the grown
// hole cuts it in two.
TEST_F(OffsetTest, OffsetTwiceAgreesWithOneOffsetByTheSum) {
  auto region = MakePolyline({{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}});
  auto source = std::make_unique<CCadElement>(7);
  ASSERT_EQ(source->SetRegion(*region, true, false, 0), 1);
  auto hole = MakePolyline({{9, 4}, {9, 6}, {11, 6}, {11, 4}, {9, 4}});
  ASSERT_EQ(source->AddHole(*hole, true, false, 0), 1);
  source->SetColor(3);
  CVessaCurves regions, outlines, further;
  ASSERT_EQ(OffsetRegionTwice(*source, -1, -2, regions, outlines, further), 1);
  CVessaCurves wantRegions, wantOutlines, wantFurther;
  ASSERT_EQ(OffsetRegionToRegions(*source, wantRegions, -1, false), 1);
  ASSERT_EQ(OffsetRegionToPolylines(*source, wantOutlines, -1, false), 1);
  ASSERT_EQ(OffsetRegionToPolylines(*source, wantFurther, -3, false), 1);
  auto same = [](CVessaCurves& got, CVessaCurves& want, double tolerance) {
    ASSERT_EQ(got.GetSize(), want.GetSize());
    std::vector<double> a, b;
    for (int i = 0; i < got.GetSize(); ++i) {
      EXPECT_EQ(got.GetAt(i)->GetType(), want.GetAt(i)->GetType()) << i;
      a.push_back(GetArea(*got.GetAt(i)));
      b.push_back(GetArea(*want.GetAt(i)));
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], tolerance) << i;
  };
  same(regions, wantRegions, 0);
  same(outlines, wantOutlines, 0);
  // In the same order too: the holes (smallest first) before their boundary.
  for (int i = 0; i < outlines.GetSize() && i < wantOutlines.GetSize(); ++i)
    EXPECT_EQ(GetArea(*outlines.GetAt(i)), GetArea(*wantOutlines.GetAt(i))) << i;
  EXPECT_EQ(regions.GetAt(0)->GetColor(), 3);
  // The 14 x 4 strip cut in two by the hole grown by 3: two outlines, no hole.
  ASSERT_EQ(further.GetSize(), 2);
  same(further, wantFurther, 1e-6);
}

TEST_F(OffsetTest, CirclesGrowByTheDistanceAndVanishAtTheirCentre) {
  struct Case {
    double d;
    int result;
    double radius;  // of the new circle; 0: none
  };
  const Case cases[] = {{-5.0, 0, 0}, {-4.9, 1, 0.1}, {2.0, 1, 7.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    CCadElement circle(1);
    circle.SetCircleCurve({3, 4}, 5);
    for (bool byChains : {false, true}) {
      CVessaCurves out;
      const int r =
          byChains ? OffsetToContainerByChains(circle, out, c.d, false) : OffsetToContainer(circle, out, c.d, false);
      EXPECT_EQ(r, c.result);
      ASSERT_EQ(out.GetSize(), c.result);
      if (c.result == 0) continue;
      EXPECT_EQ(out.GetAt(0)->GetType(), kTypeCircle);
      EXPECT_NEAR(GetLength(*out.GetAt(0)), 2 * std::numbers::pi * c.radius, 1e-9);
    }
  }
}

// Lines and paths move to the right of their direction for a positive distance; construction
// lines and rays keep their type.
TEST_F(OffsetTest, LinesMoveToTheRightOfTheirDirection) {
  struct Case {
    std::int16_t type;
    VessaPoint a, b;
    double d;
    std::int16_t resultType;
    VessaPoint ra, rb;  // the result's first two defining points
  };
  const Case cases[] = {
      {kTypeLine, {0, 0}, {10, 0}, 1.0, kTypePolyline, {0, -1}, {10, -1}},
      {kTypeLine, {0, 0}, {0, 10}, -2.0, kTypePolyline, {-2, 0}, {-2, 10}},
      {kTypeConstructionLine, {0, 0}, {10, 0}, 2.0, kTypeConstructionLine, {0, -2}, {10, -2}},
      {kTypeRay, {1, 1}, {1, -4}, 3.0, kTypeRay, {-2, 1}, {-2, -4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " d " << c.d);
    auto line = MakeLine(c.a, c.b, c.type);
    CVessaCurves out;
    ASSERT_EQ(OffsetToContainer(*line, out, c.d, true), 1);
    ASSERT_EQ(out.GetSize(), 1);
    CCadElement& r = *out.GetAt(0);
    EXPECT_EQ(r.GetType(), c.resultType);
    VessaPoint p{}, q{};
    const VessaCurve* curve = r.GetCurve(1);
    ASSERT_TRUE(r.GetEndPoint(0, p, curve));
    ASSERT_TRUE(r.GetEndPoint(1, q, curve));
    EXPECT_NEAR(p.x, c.ra.x, 1e-9);
    EXPECT_NEAR(p.y, c.ra.y, 1e-9);
    EXPECT_NEAR(q.x, c.rb.x, 1e-9);
    EXPECT_NEAR(q.y, c.rb.y, 1e-9);
  }
  // Defining points that coincide give no direction.
  auto point = MakeLine({1, 1}, {1, 1 + 1e-8}, kTypeConstructionLine);
  CVessaCurves out;
  EXPECT_EQ(OffsetToContainer(*point, out, 1.0, false), 0);
  EXPECT_EQ(out.GetSize(), 0);
}

TEST_F(OffsetTest, PathByChainsGivesClosedLoopsAndSkipsTinyPaths) {
  auto square = Square(0, 0, 10);
  CVessaCurves out;
  ASSERT_EQ(OffsetPathByChains(square->GetCurve(1), out, 1.0), 1);
  ASSERT_EQ(out.GetSize(), 1);
  CCadElement& loop = *out.GetAt(0);
  EXPECT_TRUE(loop.IsClosed());
  // Counter-clockwise square, positive distance: it grows, its corners rounded.
  EXPECT_NEAR(GetArea(loop), 144.0 - (4.0 - std::numbers::pi), 1e-6);

  // Both sides of the box under the drawing tolerance (0.02 mm): not offset at all.
  auto tiny = MakePolyline({{0, 0}, {0.01, 0.005}, {0.015, 0}});
  CVessaCurves none;
  EXPECT_EQ(OffsetPathByChains(tiny->GetCurve(1), none, 1.0), 0);
  EXPECT_EQ(none.GetSize(), 0);
}

// By chains a positive distance shrinks a region (the region offset is asked with -d).
TEST_F(OffsetTest, RegionByChainsShrinksForAPositiveDistance) {
  auto region = SquareRegion(10);
  CVessaCurves out;
  ASSERT_EQ(OffsetToContainerByChains(*region, out, 4.0, false), 1);
  ASSERT_EQ(out.GetSize(), 1);
  EXPECT_NEAR(GetArea(*out.GetAt(0)), 4.0, 1e-6);
}

// Whatever the outcome, the kernel's tolerances are the caller's afterwards, exactly.
TEST_F(OffsetTest, KernelTolerancesComeBackAfterEveryOffset) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"region offset passing the area test",
       [] {
         auto r = SquareRegion(10);
         (void)OffsetRegion(*r, -4, false);
       }},
      {"region offset failing at every base (nothing may change at d = 0)",
       [] {
         auto r = SquareRegion(10);
         EXPECT_EQ(OffsetRegion(*r, 0.0, false).Count(), 1);
       }},
      {"chain offset the kernel refuses (the loop vanishes)",
       [] {
         auto s = Square(0, 0, 10);
         CVessaCurves out;
         EXPECT_EQ(OffsetPathByChains(s->GetCurve(1), out, -6.0), 0);
       }},
      {"chain offset that succeeds",
       [] {
         auto s = Square(0, 0, 10);
         CVessaCurves out;
         EXPECT_EQ(OffsetPathByChains(s->GetCurve(1), out, 1.0), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetBaseTolerance(3e-6);
    SetToleranceFactor(7.0);
    const double base = g_vessaBaseTolerance, working = g_vessaWorkingTolerance, fine = g_vessaFineTolerance;
    c.run();
    EXPECT_EQ(g_vessaBaseTolerance, base);
    EXPECT_EQ(g_vessaWorkingTolerance, working);
    EXPECT_EQ(g_vessaFineTolerance, fine);
  }
}

}  // namespace
