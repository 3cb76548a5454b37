// A drawing holding radius and diameter dimensions (text inside and outside the circle, aligned,
// above the line, a fixed rotation, a control code in the text, centre lines) comes back from its
// file byte for byte, each payload as it was; the read dimensions then scale and keep their circle.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"

namespace radial_dim_drawing_round_trip_test {

// Four radial dimensions are built in a drawing, saved and loaded into a second drawing, and both
// tests work on what was read. One test saves the loaded drawing again and compares the two files,
// then each payload's record with the original in memory; the other scales each read dimension
// about its own centre. FillWithRadials feeds both, and the checks by index rely on the order in
// which it adds elements. The fixture installs the payload hook before any dimension is made or
// read.
constexpr double kTol = 1e-9;

// Serialises the payload through its own Write, so two records are equal when the written bytes
// are. The length is passed explicitly because the record may hold zero bytes.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

class RadialDimDrawing : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::TempHome();
    SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
  }
  // The hook is global state, so it is cleared to keep it from leaking into later tests.
  void TearDown() override { SetNewDimensionPayloadHook(nullptr); }
};

// The parameters hold only the style's address, so the style must outlive the SetRadialDim call.
void AddRadial(CVessaCurves& c, VessaPoint centre, VessaPoint onCircle, VessaPoint text, std::uint8_t diameter,
               const CStileQuota& style, const char* override = "") {
  RadialDimParams params;
  params.centre = centre;
  params.circlePoint = onCircle;
  params.textPosition = text;
  params.diameter = diameter;
  params.style = &style;
  params.textOverride = override;
  SetRadialDim(*c.NewElement(), params);
}

void FillWithRadials(CVessaCurves& c) {
  CStileQuota style;
  style.name = "Holes";
  // The circle point (6, 8) gives radius 10; the text, about 28.3 from the centre, lies outside.
  AddRadial(c, {0, 0}, {6, 8}, {20, 20}, 0, style);
  AddRadial(c, {0, 0}, {6, 8}, {2, 2}, 1, style);  // text inside
  CStileQuota aligned = style;
  aligned.textAlignment = kTextAligned;
  aligned.textVerticalPosition = 1;
  aligned.centreMarkKind = kCentreMarkLines;
  AddRadial(c, {50, 0}, {50, 12}, {40, 30}, 1, aligned, "%%c24 H7");
  CCadElement& free = *c.NewElement();
  RadialDimParams params;
  params.centre = {-40, 10};
  params.circlePoint = {-30, 10};  // horizontal: the text point is the midpoint
  params.textPosition = {-20, 20};
  params.textRotation = 0.3;
  params.textRotationFixed = 1;
  params.style = &style;
  SetRadialDim(free, params);
  // A text the layout places itself after the grip moves the line's end.
  GetRadialDimData(free)->geo.textPlaced = 0;
  annotation::MoveRadialDimGrip(free, kRadialGripTextPoint, {-40, 40});
}

TEST_F(RadialDimDrawing, RadialDimensionsComeBackByteForByte) {
  CDisegno d;
  d.Initialize("", nullptr);
  FillWithRadials(*d.GetContainer());
  const auto dir = testsupport::FreshDir("radial-drawing");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));

  const CVessaCurves& a = *d.GetContainer();
  const CVessaCurves& b = *back.GetContainer();
  ASSERT_EQ(b.GetSize(), a.GetSize());
  for (int i = 0; i < a.GetSize(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_NE(GetRadialDimData(*b.GetAt(i)), nullptr);
    // Equal files alone would not show a value already lost in the first save; comparing with the
    // payload still in memory does.
    EXPECT_EQ(RecordOf(*b.GetAt(i)->GetDimensionData()), RecordOf(*a.GetAt(i)->GetDimensionData()));
  }
  EXPECT_EQ(GetDimStyleName(*b.GetAt(0)), "Holes");
  EXPECT_EQ(GetRadialDimData(*b.GetAt(1))->geo.diameter, 1);
  EXPECT_EQ(GetDimTextOverride(*b.GetAt(2)),
            "\u00F8"
            "24 H7");
  EXPECT_EQ(GetRadialDimData(*b.GetAt(3))->geo.textRotationFixed, 1);
}

TEST_F(RadialDimDrawing, ReadRadialDimensionsScaleAboutTheirCentre) {
  CDisegno d;
  d.Initialize("", nullptr);
  FillWithRadials(*d.GetContainer());
  const auto file = testsupport::FreshDir("radial-drawing-ops") / "radii.kw1";
  ASSERT_TRUE(d.Save(file.string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load(file.string(), true, false), 1);
  const CVessaCurves& c = *back.GetContainer();
  for (int i = 0; i < c.GetSize(); ++i) {
    SCOPED_TRACE(i);
    CDimRadialData& r = *GetRadialDimData(*c.GetAt(i));
    // A copy, not a reference: Scale changes r.geo in place.
    const annotation::RadialDimGeometry before = r.geo;
    ASSERT_TRUE(r.Scale(before.centre, 2.0));
    EXPECT_NEAR(r.geo.radius, 2 * before.radius, kTol);
    EXPECT_NEAR(r.geo.textDistance, 2 * before.textDistance, kTol);
    EXPECT_NEAR(r.geo.centre.x, before.centre.x, kTol);
    // The measurement follows the radius or the diameter: from radius 10, a radius dimension must
    // read 20 after doubling and a diameter one 40.
    EXPECT_DOUBLE_EQ(r.measurement, (before.diameter ? 4 : 2) * before.radius);
  }
}

}  // namespace radial_dim_drawing_round_trip_test
