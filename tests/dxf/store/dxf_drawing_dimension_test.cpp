// Tests of DIMENSION entities made from the drawing's dimension elements: the DXF type and points
// of each kind, rotations in degrees, the diameter's definition point across the centre, the text
// override, the current dimension style, the named block and the element's style as overrides.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "dxf/store/DxfDrawing.h"

namespace dxf_drawing_dimension_test {

using namespace dxf;

constexpr double kTol = 1e-9;

class DxfDrawingDimension : public testing::Test {
 protected:
  // The payload hook is global and is installed before any test builds a dimension element. The
  // text style is added before the dimension style because the latter stores its handle. Choosing
  // the current style as "ISO" finds "Iso", so the case of the name does not matter.
  void SetUp() override {
    testsupport::TempHome();
    SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
    drawing.Create();
    DxfTextStyleRecord text;
    text.name = "Standard";
    DxfDimStyleRecord dim;
    dim.name = "Iso";
    dim.textStyle = drawing.AddTextStyle(text);
    iso = drawing.AddDimStyle(dim);
    ASSERT_TRUE(drawing.SetDimStyle("ISO"));
  }
  // Clears the global hook again so that it does not carry over into other tests of the same
  // program.
  void TearDown() override {
    drawing.Destroy();
    SetNewDimensionPayloadHook(nullptr);
  }
  // Reads the entity at the end of the store, so call it after each AddDimension. The store must
  // hold at least one entity, and std::get throws if the last one is not a dimension.
  const DxfDimensionData& Last() const {
    return std::get<DxfDimensionData>(drawing.Store()->Entities().entities.back().data);
  }

  DxfDrawing drawing;
  DxfHandle iso = 0;
  CVessaCurves container;
};

// Compares x and y only; z is not checked. The last argument names the DXF group in a failure
// message.
void ExpectPoint(const DxfPoint& p, double x, double y, const std::string& what) {
  EXPECT_NEAR(p.x, x, kTol) << what;
  EXPECT_NEAR(p.y, y, kTol) << what;
}

// Horizontal and vertical both become type 0 and differ only in rotation: vertical gives 90
// although its angle parameter is 0. Aligned and rotated become type 1 with the angle turned into
// degrees, so pi/6 gives 30. In the points array, index i holds group 11 + i, which puts groups 13
// and 14 at indexes 2 and 3.
TEST_F(DxfDrawingDimension, LinearSubkindsGiveTypeAndRotation) {
  struct Case {
    std::int16_t subkind;
    double angle;  // radians
    std::int32_t type;
    double rotation;  // degrees
  };
  const std::vector<Case> cases = {
      {annotation::kLinearDimHorizontal, 0.0, 0, 0.0},
      {annotation::kLinearDimVertical, 0.0, 0, 90.0},
      {annotation::kLinearDimAligned, std::atan2(3.0, 10.0), 1, std::atan2(3.0, 10.0) * 180.0 / std::numbers::pi},
      {annotation::kLinearDimRotated, std::numbers::pi / 6, 1, 30.0},
  };
  for (const Case& c : cases) {
    annotation::LinearDimParams params;
    params.p0 = {0, 0};
    params.p1 = {10, 3};
    params.location = {5, 12};
    params.subkind = c.subkind;
    params.angle = c.angle;
    params.textOverride = "L<>";
    CCadElement& element = *container.NewElement();
    SetLinearDim(element, params);
    ASSERT_NE(drawing.AddDimension(element, ""), 0u) << c.subkind;
    const DxfDimensionData& d = Last();
    EXPECT_EQ(d.type, c.type) << c.subkind;
    EXPECT_NEAR(d.rotation, c.rotation, 1e-9) << c.subkind;
    ExpectPoint(d.points[2], 0, 0, "13");
    ExpectPoint(d.points[3], 10, 3, "14");
    // Group 11 is the text position the element worked out for itself, so it is compared with the
    // element's geometry and not with the location passed in.
    ExpectPoint(d.points[0], GetLinearDimData(element)->geo.textPosition.x,
                GetLinearDimData(element)->geo.textPosition.y, "11");
    EXPECT_EQ(d.text, "L<>");
    // No style was named in the call, so the handle is that of the current style set in SetUp.
    EXPECT_EQ(d.style, iso);
  }
}

TEST_F(DxfDrawingDimension, OrdinateMeasuringXIsFlagged) {
  // Type 6 is the ordinate kind and 64 the flag for measuring X, hence 64 + 6 = 70 for X and plain
  // 6 for Y.
  for (const auto& [kind, type] : {std::pair{annotation::kOrdinateDimX, 70}, std::pair{annotation::kOrdinateDimY, 6}}) {
    annotation::OrdinateDimParams params;
    params.origin = {1, 2};
    params.feature = {5, 7};
    params.leaderEnd = {5, 20};
    params.kind = static_cast<std::int16_t>(kind);
    CCadElement& element = *container.NewElement();
    SetOrdinateDim(element, params);
    ASSERT_NE(drawing.AddDimension(element, ""), 0u);
    const DxfDimensionData& d = Last();
    EXPECT_EQ(d.type, type);
    ExpectPoint(d.definition, 1, 2, "10");
    ExpectPoint(d.points[2], 5, 7, "13");
    ExpectPoint(d.points[0], 5, 20, "11");
    // 14 is the leader end the text stands at, not where the drawn leader stops short of it:
    // the import reads 14 back as the leader end.
    ASSERT_NE(element.GetCurve(), nullptr);
    const VessaPoint drawnEnd = GetOrdinateDimData(element)->leader.back();
    // Makes sure the two candidate points really differ here; otherwise the check of group 14
    // below would pass with either of them.
    EXPECT_FALSE(drawnEnd.x == 5 && drawnEnd.y == 20);
    ExpectPoint(d.points[3], 5, 20, "14");
  }
}

// The legs run along the positive x and y axes from the vertex, with the arc through (5, 5). Type
// 5 is the angular kind given by three points: the vertex goes to group 15, the extension points
// to 13 and 14, and the end of the arc to the definition point.
TEST_F(DxfDrawingDimension, AngularTakesArcEndExtensionPointsAndVertex) {
  AngularDimParams params;
  params.vertex = {0, 0};
  params.firstLeg = {10, 0};
  params.secondLeg = {0, 10};
  params.arcPoint = {5, 5};
  params.textRotation = std::numbers::pi / 4;
  params.textRotationFixed = 1;
  CCadElement& element = *container.NewElement();
  SetAngularDim(element, params);
  ASSERT_NE(drawing.AddDimension(element, ""), 0u);
  const DxfDimensionData& d = Last();
  EXPECT_EQ(d.type, 5);
  const VessaPoint end = GetAngularDimArcEnd(element), e1 = GetAngularDimExtPoint1(element),
                   e2 = GetAngularDimExtPoint2(element);
  ExpectPoint(d.definition, end.x, end.y, "10");
  ExpectPoint(d.points[2], e1.x, e1.y, "13");
  ExpectPoint(d.points[3], e2.x, e2.y, "14");
  ExpectPoint(d.points[4], 0, 0, "15");
  // The expected angle comes from the element's frame, in radians, so this checks the conversion
  // to degrees and not how the frame arrives at its angle.
  EXPECT_NEAR(d.textRotation, annotation::GetDimensionFrame(element)->TextAngle() * 180.0 / std::numbers::pi, kTol);
}

// The circle has radius 5, as (13, 14) lies 3 and 4 away from the centre (10, 10). Both kinds put
// the arrow point in group 15; they differ in type and in the definition point.
TEST_F(DxfDrawingDimension, DiameterDefinitionLiesAcrossTheCentre) {
  for (const std::uint8_t diameter : {std::uint8_t{0}, std::uint8_t{1}}) {
    RadialDimParams params;
    params.centre = {10, 10};
    params.circlePoint = {13, 14};
    params.textPosition = {20, 22};
    params.diameter = diameter;
    CCadElement& element = *container.NewElement();
    SetRadialDim(element, params);
    ASSERT_NE(drawing.AddDimension(element, ""), 0u);
    const DxfDimensionData& d = Last();
    const VessaPoint arrow = GetRadialDimArrowPoint(element);
    // Kind 3 is a diameter and 4 a radius, each with 128 added, the flag for text placed by the
    // user: 3 + 128 = 131 and 4 + 128 = 132.
    EXPECT_EQ(d.type, diameter ? 131 : 132);
    ExpectPoint(d.points[4], arrow.x, arrow.y, "15");
    // The point opposite the arrow is twice the centre minus the arrow, so 20 - x and 20 - y. An
    // arrow at (13, 14) would give (7, 6).
    if (diameter)
      ExpectPoint(d.definition, 20 - arrow.x, 20 - arrow.y, "10 across");
    else
      ExpectPoint(d.definition, 10, 10, "10 centre");
  }
}

// The block is looked up whatever the case of its name, so "*d7" finds "*D7". Only the second
// arrow kind is changed, which is why the two arrow block names differ.
TEST_F(DxfDrawingDimension, ElementStyleBecomesOverridesAndBlockIsTheNamedOne) {
  DxfBlockRecord block;
  block.name = "*D7";
  const DxfHandle picture = drawing.AddBlock(block);
  CStileQuota style;
  style.arrowSize = 3.5f;
  style.arrow2Kind = 3;
  annotation::LinearDimParams params;
  params.p1 = {10, 0};
  params.location = {5, 5};
  params.subkind = annotation::kLinearDimHorizontal;
  params.style = &style;
  CCadElement& element = *container.NewElement();
  SetLinearDim(element, params);
  ASSERT_NE(drawing.AddDimension(element, "*d7"), 0u);
  const DxfDimensionData& d = Last();
  EXPECT_EQ(d.block, picture);
  EXPECT_FLOAT_EQ(static_cast<float>(d.overrides.vars.reals[kDimAsz]), 3.5f);
  EXPECT_EQ(d.overrides.strings[kDimBlk2], "DOT");
  EXPECT_EQ(d.overrides.strings[kDimBlk1], "CLOSEDFILLED");
  // The style's values are filled in while the present flags all stay zero, so these flags cannot
  // tell whether an element's style was taken over.
  EXPECT_EQ(d.overrides.present, (std::array<std::uint8_t, kDimPresentCount>{}));
}

// A line still adds an entity and returns a handle, but leaves the data at its defaults. Type 0
// alone does not show this, since horizontal dimensions have it too; the zero points and the empty
// arrow name do.
TEST_F(DxfDrawingDimension, OtherElementsGiveAnEmptyDimension) {
  CCadElement& line = *container.NewElement();
  line.SetLineCurve({0, 0}, {10, 10});
  ASSERT_NE(drawing.AddDimension(line, ""), 0u);
  const DxfDimensionData& d = Last();
  EXPECT_EQ(d.type, 0);
  EXPECT_EQ(d.definition, DxfPoint{});
  EXPECT_EQ(d.points[2], DxfPoint{});
  EXPECT_EQ(d.overrides.strings[kDimBlk], "");
}

}  // namespace dxf_drawing_dimension_test
