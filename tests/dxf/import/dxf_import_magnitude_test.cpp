// Entities whose coordinates, lengths or scales are finite but beyond what a drawing can hold are
// left out of a DXF import, so the drawing's extents, work rectangle and view limits stay those
// of the sane entities beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../DxfImportSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"

using namespace dxftest;

namespace {

// True when all four edges lie within kMaxModelCoordinate of zero, the limit itself included. Both
// tests run the rectangles of an imported drawing through it.
bool Sane(const CRettangolo& r) {
  // The comparison is negated so that a NaN edge fails too: every ordered comparison with NaN is
  // false, so a plain "greater than the limit" test would let it through.
  for (double v : {r.left, r.right, r.top, r.bottom})
    if (!(std::fabs(v) <= kMaxModelCoordinate)) return false;
  return true;
}

}  // namespace

class DxfImportMagnitude : public DxfImportTest {};

TEST_F(DxfImportMagnitude, EntitiesBeyondTheLargestCoordinateAreLeftOut) {
  struct Case {
    const char* what;
    Groups entity;
    // Counts only what the case's own entity adds; the plain line imported beside it is not
    // included.
    int kept;  // elements it makes
  };
  // Every value fits a double, but sums and squares made from it may not: a radius of 1e308 gives
  // a diameter of 2e308, which overflows to infinity. The centre at 2e12 and the radius of 1e11
  // are far from overflow and bracket the model's own limit from both sides.
  const Case cases[] = {
      {"circle of radius 1e308", {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1e308"}}, 0},
      {"arc centred at 1e308", {{0, "ARC"}, {8, "0"}, {10, "1e308"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"}}, 0},
      {"circle centred at 2e12", {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "2e12"}, {40, "1"}}, 0},
      {"line to -1e300", {{0, "LINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "-1e300"}, {21, "0"}}, 0},
      {"ellipse of axis 1e200",
       {{0, "ELLIPSE"},
        {8, "0"},
        {10, "0"},
        {20, "0"},
        {11, "1e200"},
        {21, "0"},
        {40, "0.5"},
        {41, "0"},
        {42, "6.283185307179586"}},
       0},
      {"text 1e300 high", {{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1e300"}, {1, "big"}}, 0},
      {"point at 1e308", {{0, "POINT"}, {8, "0"}, {10, "1e308"}, {20, "1e308"}}, 0},
      {"solid corner at 1e305",
       {{0, "SOLID"},
        {8, "0"},
        {10, "0"},
        {20, "0"},
        {11, "1"},
        {21, "0"},
        {12, "0"},
        {22, "1e305"},
        {13, "1"},
        {23, "1"}},
       0},
      {"polyline vertex at 1e308 is dropped",
       {{0, "LWPOLYLINE"},
        {8, "0"},
        {90, "3"},
        {70, "0"},
        {10, "0"},
        {20, "0"},
        {10, "1e308"},
        {20, "0"},
        {10, "5"},
        {20, "5"}},
       1},
      {"polyline bulge of 1e300 is straight",
       {{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {10, "0"}, {20, "0"}, {42, "1e300"}, {10, "5"}, {20, "5"}},
       1},
      {"circle of radius 1e11 is kept", {{0, "CIRCLE"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1e11"}}, 1},
  };
  for (const Case& c : cases) {
    auto d = Import(JoinGroups({LineEntity(-10, -20, 30, 40), c.entity}));
    const auto elements = Elements(*d);
    // The 1 is the plain line, so a dropped circle leaves 1 element and the polyline that only
    // loses a vertex leaves 2.
    EXPECT_EQ(elements.size(), static_cast<size_t>(1 + c.kept)) << c.what;
    const CRettangolo extents = d->GetContainer()->GetExtents(false);
    EXPECT_TRUE(Sane(extents)) << c.what;
    EXPECT_TRUE(Sane(d->WorkRect())) << c.what;
    EXPECT_TRUE(Sane(d->Content().viewLimits)) << c.what;
    // Exact edges hold only where the plain line stands alone: the kept circle of radius 1e11
    // reaches far beyond x = -10 and y = 40.
    if (c.kept == 0) {
      EXPECT_DOUBLE_EQ(d->WorkRect().left, -10) << c.what;
      EXPECT_DOUBLE_EQ(d->WorkRect().top, 40) << c.what;
    }
  }
}

TEST_F(DxfImportMagnitude, BlockReferencesOfAHugeScaleOrPlaceAreLeftOut) {
  // The block's own line is of ordinary size, so only the scale or the insertion point of the
  // reference can carry it out of range.
  const Groups block = BlockEntry("B", LineEntity(0, 0, 1, 1));
  struct Case {
    const char* what;
    Groups insert;
  };
  const Case cases[] = {
      {"scale 1e300", {{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "0"}, {20, "0"}, {41, "1e300"}, {42, "1"}}},
      {"placed at 1e308", {{0, "INSERT"}, {8, "0"}, {2, "B"}, {10, "1e308"}, {20, "0"}}},
  };
  for (const Case& c : cases) {
    auto d = Import(JoinGroups({LineEntity(-10, -20, 30, 40), c.insert}), {}, block);
    EXPECT_EQ(Elements(*d).size(), 1u) << c.what;
    EXPECT_TRUE(Sane(d->WorkRect())) << c.what;
    // With the scale of 1e300 applied, the block's corner at x = 1 would land at 1e300; the edge
    // at 30 shows that the reference left no trace in the work rectangle.
    EXPECT_DOUBLE_EQ(d->WorkRect().right, 30) << c.what;
  }
}
