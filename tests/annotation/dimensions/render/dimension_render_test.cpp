// A sheet of linear dimensions (horizontal, vertical, aligned, rotated, text above the line, text
// pushed outside, ticks, a user-placed text with its leader) and X and Y ordinate dimensions,
// drawn through the render context onto the QPainter canvas and compared with the reference
// picture tests/data/annotation/dimension_render.png within a small pixel tolerance.
#include <gtest/gtest.h>

#include <QImage>

#include "DimensionSheet.h"
#include "ReferenceImage.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/render/CadDC.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "render/QtCanvas.h"

namespace dimension_render_test {

// 200 x 150 mm at two pixels per millimetre.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kPixelsPerMm = 2.0;
constexpr double kMostDifferent = 0.0005;  // 60 of the 120,000 pixels
constexpr double kPi = 3.141592653589793;

CStileQuota SheetStyle() {
  CStileQuota s;
  s.name = "Sheet";
  s.arrowSize = 3.0f;
  s.textGap = 1.0f;
  s.textHeight = 5.0f;  // 10 pixels: texts below 8 pixels draw as their frames
  s.extBeyondDimLine = 2.0f;
  s.extLineOffset = 1.0f;
  s.precision = 1;
  s.textStyle.faceName = "DejaVu Sans";
  return s;
}

void Linear(CVessaCurves& c, VessaPoint p0, VessaPoint p1, VessaPoint at, std::int16_t subkind, const CStileQuota& s,
            std::int16_t colour, double angle = 0.0, const char* text = "") {
  annotation::LinearDimParams params;
  params.p0 = p0;
  params.p1 = p1;
  params.location = at;
  params.subkind = subkind;
  params.angle = angle;
  params.style = &s;
  params.textOverride = text;
  CCadElement& e = *c.NewElement();
  SetLinearDim(e, params);
  e.SetColor(colour);
}

void Ordinate(CVessaCurves& c, VessaPoint feature, VessaPoint end, const CStileQuota& s, std::int16_t colour) {
  annotation::OrdinateDimParams params;
  params.feature = feature;
  params.leaderEnd = end;
  params.style = &s;
  CCadElement& e = *c.NewElement();
  SetOrdinateDim(e, params);
  e.SetColor(colour);
}

void BuildSheet(CVessaCurves& c) {
  const CStileQuota plain = SheetStyle();
  Linear(c, {10, 120}, {70, 120}, {40, 135}, annotation::kLinearDimHorizontal, plain, 7);
  Linear(c, {85, 95}, {85, 135}, {100, 115}, annotation::kLinearDimVertical, plain, 1);
  Linear(c, {110, 95}, {140, 135}, {110, 105}, annotation::kLinearDimAligned, plain, 5);
  Linear(c, {150, 100}, {190, 100}, {150, 110}, annotation::kLinearDimRotated, plain, 3, kPi / 12);
  CStileQuota above = plain;
  above.textVerticalPosition = 1;
  above.textAlignment = 1;
  Linear(c, {10, 80}, {60, 90}, {10, 95}, annotation::kLinearDimAligned, above, 6);
  // Too short for its text: the text goes past arrowhead 2 with a leader, arrowheads stay.
  Linear(c, {75, 80}, {81, 80}, {78, 90}, annotation::kLinearDimHorizontal, plain, 7);
  CStileQuota ticks = plain;
  ticks.arrow1Kind = 5;
  ticks.arrow2Kind = 5;
  ticks.dimLineExtension = 1.5f;
  Linear(c, {110, 75}, {170, 75}, {140, 88}, annotation::kLinearDimHorizontal, ticks, 2, 0.0, "TICKS");
  CCadElement& placed = *c.NewElement();
  annotation::LinearDimParams params;
  params.p0 = {10, 40};
  params.p1 = {60, 40};
  params.location = {35, 50};
  params.subkind = annotation::kLinearDimHorizontal;
  params.style = &plain;
  SetLinearDim(placed, params);
  annotation::MoveLinearDimGrip(placed, kLinearGripText, {85, 62});
  Ordinate(c, {120, 30}, {120, 60}, plain, 4);
  Ordinate(c, {140, 30}, {175, 45}, plain, 1);
  Ordinate(c, {160, 40}, {180, 15}, plain, 5);
}

QImage Render(CVessaCurves& sheet) { return dimension_sheet::Render(sheet, kWidth, kHeight, kPixelsPerMm); }

class DimensionRender : public dimension_sheet::SheetTest {};

TEST_F(DimensionRender, ASheetOfLinearAndOrdinateDimensionsMatchesTheReference) {
  CVessaCurves sheet;
  BuildSheet(sheet);
  const QImage image = Render(sheet);
  EXPECT_GT(reference_image::InkedPixels(image), kWidth * kHeight / 100);
  reference_image::ExpectMatchesReference(image, "dimension_render", kMostDifferent);
}

// Nothing is laid out at load time: the first paint of the read sheet builds every display.
TEST_F(DimensionRender, TheSheetReadFromItsFileLooksTheSameOnItsFirstPaint) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  BuildSheet(*drawing.GetContainer());
  const auto file = testsupport::FreshDir("dimension-sheet") / "sheet.kw1";
  ASSERT_TRUE(drawing.Save(file.string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load(file.string(), true, false), 1);
  const QImage image = Render(*back.GetContainer());
  reference_image::ExpectMatchesReference(image, "dimension_render", kMostDifferent);
}

}  // namespace dimension_render_test
