// A drawing holding a linear dimension of every subkind (automatic, horizontal, vertical, aligned,
// rotated, oblique, with a user-placed text) and X and Y ordinate dimensions comes back from its
// file byte for byte, each payload as it was; the read dimensions then move, turn and scale.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"

namespace dimension_drawing_round_trip_test {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

// The payload's own writer serves as the comparison, so two payloads count as equal when their
// records are. The length is passed explicitly because a record may hold zero bytes, which would
// otherwise end the string early.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Reading a file gets its dimension payloads through a global hook, so the hook must be in place
// before Load. It is cleared after each test so that the setting does not leak into the next one.
class DimensionDrawing : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::TempHome();
    SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
  }
  void TearDown() override { SetNewDimensionPayloadHook(nullptr); }
};

// The parameters carry a pointer to the caller's style. FillWithDimensions passes locals that are
// gone by the time the drawing is saved, so the tests rely on the element having its own copy by
// then.
void AddLinear(CVessaCurves& c, VessaPoint p0, VessaPoint p1, VessaPoint at, std::int16_t subkind, double angle,
               const CStileQuota& style) {
  annotation::LinearDimParams params;
  params.p0 = p0;
  params.p1 = p1;
  params.location = at;
  params.subkind = subkind;
  params.angle = angle;
  params.style = &style;
  SetLinearDim(*c.NewElement(), params);
}

// The origin is the same for each ordinate dimension. Whether X or Y is measured is not passed in:
// it comes out of where the leader end lies relative to the feature.
void AddOrdinate(CVessaCurves& c, VessaPoint feature, VessaPoint end, const CStileQuota& style) {
  annotation::OrdinateDimParams params;
  params.origin = {-10, -10};
  params.feature = feature;
  params.leaderEnd = end;
  params.style = &style;
  SetOrdinateDim(*c.NewElement(), params);
}

// The order of the calls is relied on: the round trip test looks up the automatic dimension at
// index 0 and the last ordinate at index 8. New dimensions inserted before the end would shift
// those indices.
void FillWithDimensions(CVessaCurves& c) {
  CStileQuota style;
  style.name = "Shop";
  // Both points share x = 0 and the location lies beside them, so the automatic choice has to
  // settle on vertical. The round trip test checks that the settled subkind is what gets stored.
  AddLinear(c, {0, 0}, {0, 30}, {15, 10}, annotation::kLinearDimAutomatic, 0, style);
  AddLinear(c, {0, 0}, {40, 10}, {20, 25}, annotation::kLinearDimHorizontal, 0, style);
  AddLinear(c, {0, 0}, {40, 10}, {50, 5}, annotation::kLinearDimVertical, 0, style);
  AddLinear(c, {0, 0}, {30, 40}, {0, 10}, annotation::kLinearDimAligned, 0, style);
  AddLinear(c, {0, 0}, {30, 0}, {0, 10}, annotation::kLinearDimRotated, kPi / 6, style);
  // Changed on a copy, so that the dimensions added afterwards keep the plain style.
  CStileQuota placed = style;
  placed.userPlacedText = 1;
  placed.arrow1Kind = 5;
  AddLinear(c, {60, 0}, {90, 0}, {75, 40}, annotation::kLinearDimHorizontal, 0, placed);
  annotation::LinearDimParams oblique;
  oblique.p0 = {0, -20};
  oblique.p1 = {25, -20};
  oblique.location = {10, -35};
  oblique.subkind = annotation::kLinearDimHorizontal;
  oblique.textOverride = "%%c25";
  oblique.style = &style;
  CCadElement& slanted = *c.NewElement();
  SetLinearDim(slanted, oblique);
  // The slant is written straight into the geometry of a finished dimension, so the points must be
  // set again afterwards with the same location. Without that last call they would still be those
  // of the unslanted dimension.
  GetLinearDimData(slanted)->geo.obliqueOn = 1;
  GetLinearDimData(slanted)->geo.obliqueAngle = kPi / 3;
  GetLinearDimData(slanted)->SetLinearDimPoints(oblique.location, &slanted);
  AddOrdinate(c, {5, 5}, {5, 30}, style);
  // The leader runs 25 across and only 3 up, which makes this one a Y ordinate. The one before it
  // runs straight up.
  AddOrdinate(c, {5, 5}, {30, 8}, style);
}

TEST_F(DimensionDrawing, EverySubkindComesBackByteForByte) {
  CDisegno d;
  d.Initialize("", nullptr);
  FillWithDimensions(*d.GetContainer());
  const auto dir = testsupport::FreshDir("dimension-drawing");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // Comparing the two files covers the whole drawing but does not say where a difference lies. The
  // loop below compares payload by payload and names the index.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));

  const CVessaCurves& a = *d.GetContainer();
  const CVessaCurves& b = *back.GetContainer();
  // Must hold before the loop, which indexes both containers with the size of the first.
  ASSERT_EQ(b.GetSize(), a.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(b.GetAt(i)->GetType(), a.GetAt(i)->GetType());
    ASSERT_NE(b.GetAt(i)->GetDimensionData(), nullptr);
    EXPECT_EQ(RecordOf(*b.GetAt(i)->GetDimensionData()), RecordOf(*a.GetAt(i)->GetDimensionData()));
  }
  EXPECT_EQ(GetDimStyleName(*b.GetAt(0)), "Shop");
  // Equal bytes alone would not show that the automatic subkind was settled, since both sides
  // could hold the same unsettled value.
  EXPECT_EQ(GetLinearDimData(*b.GetAt(0))->geo.subkind, annotation::kLinearDimVertical);
  EXPECT_EQ(GetOrdinateDimData(*b.GetAt(8))->geo.kind, annotation::kOrdinateDimY);
}

TEST_F(DimensionDrawing, ReadDimensionsMoveTurnAndScale) {
  CDisegno d;
  d.Initialize("", nullptr);
  FillWithDimensions(*d.GetContainer());
  const auto dir = testsupport::FreshDir("dimension-drawing-ops");
  ASSERT_TRUE(d.Save((dir / "dims.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "dims.kw1").string(), true, false), 1);
  const CVessaCurves& c = *back.GetContainer();
  for (int i = 0; i < c.GetSize(); ++i) {
    SCOPED_TRACE(i);
    CCadElement& e = *c.GetAt(i);
    if (CDimLinearData* lin = GetLinearDimData(e)) {
      // A copy by value, since the operations below change the geometry in place.
      const annotation::LinearDimGeometry before = lin->geo;
      ASSERT_TRUE(lin->Move(10, 20));
      ASSERT_TRUE(lin->Rotate({10, 20}, kPi / 2));  // about the moved P0, which was (0, 0)-ish
      ASSERT_TRUE(lin->Scale({10, 20}, 3.0));
      // Differences between the points are compared, because a shift cancels out of them and the
      // dimensions do not all start at (0, 0). A quarter turn maps (dx, dy) to (-dy, dx) and the
      // scale triples it: (40, 10) becomes (-30, 120).
      const double dx = before.p1.x - before.p0.x, dy = before.p1.y - before.p0.y;
      EXPECT_NEAR(lin->geo.p1.x - lin->geo.p0.x, -3 * dy, 1e-7);
      EXPECT_NEAR(lin->geo.p1.y - lin->geo.p0.y, 3 * dx, 1e-7);
      EXPECT_NEAR(lin->geo.length, 3 * annotation::DimDistance(before.x1, before.x2), 1e-7);
      EXPECT_NEAR(lin->geo.angle, before.angle + kPi / 2, 1e-7);
      // The style is scaled along with the points, from the default 1 to 3, so text and arrows
      // grow with the dimension.
      EXPECT_FLOAT_EQ(lin->style->overallScale, 3.0f);
    } else if (CDimOrdinateData* ord = GetOrdinateDimData(e)) {
      const annotation::OrdinateDimGeometry before = ord->geo;
      ASSERT_TRUE(ord->Move(10, 20));
      ASSERT_TRUE(ord->Scale({10, 20}, 2.0));
      // Moving by (10, 20) and then scaling about (10, 20) reduces to the centre plus twice the
      // old coordinate: feature x = 5 moves to 15 and ends at 20.
      EXPECT_NEAR(ord->geo.feature.x, 10 + 2 * before.feature.x, kTol);
      EXPECT_NEAR(ord->geo.leaderEnd.y, 20 + 2 * before.leaderEnd.y, kTol);
      // The origin is expected to stay put while feature and leader end are mapped.
      EXPECT_EQ(ord->geo.origin.x, before.origin.x);
      EXPECT_EQ(ord->geo.kind, before.kind);
    } else {
      ADD_FAILURE() << "not a dimension";
    }
  }
}

}  // namespace dimension_drawing_round_trip_test
