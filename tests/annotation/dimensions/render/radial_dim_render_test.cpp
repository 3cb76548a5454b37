// A sheet of circles with radius and diameter dimensions (text outside right and left, inside,
// aligned above the line with centre lines, a dot arrowhead, a framed text, a placed text with its
// connecting line) drawn through the render context onto the QPainter canvas and compared with the
// reference picture tests/data/annotation/radial_dim_render.png within a small pixel tolerance.
#include <gtest/gtest.h>

#include <QImage>

#include "DimensionSheet.h"
#include "ReferenceImage.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "render/QtCanvas.h"

namespace radial_dim_render_test {

// 200 x 150 mm at two pixels per millimetre.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kPixelsPerMm = 2.0;
constexpr double kMostDifferent = 0.0005;  // 60 of the 120,000 pixels

CStileQuota SheetStyle() {
  CStileQuota s;
  s.name = "Sheet";
  s.arrowSize = 3.0f;
  s.textGap = 1.0f;
  s.textHeight = 5.0f;  // 10 pixels: texts below 8 pixels draw as their frames
  s.centreMarkSize = 2.0f;
  s.precision = 1;
  s.textStyle.faceName = "DejaVu Sans";
  return s;
}

// A circle of radius r about centre with a dimension through the circle point at angle (radians)
// whose text is asked for at text.
void Radial(CVessaCurves& c, VessaPoint centre, double r, double angle, VessaPoint text, std::uint8_t diameter,
            const CStileQuota& s, std::int16_t colour) {
  CCadElement& circle = *c.NewElement();
  circle.SetCircleCurve(centre, r);
  circle.SetColor(8);
  RadialDimParams params;
  params.centre = centre;
  params.circlePoint = annotation::RadialDimRayPoint(centre, r, angle);
  params.textPosition = text;
  params.diameter = diameter;
  params.style = &s;
  CCadElement& e = *c.NewElement();
  SetRadialDim(e, params);
  e.SetColor(colour);
}

// The layout places the text itself: the text point moved by its grip lets go of the placed text.
void Laid(CVessaCurves& c, VessaPoint centre, double r, double angle, double distance, std::uint8_t diameter,
          const CStileQuota& s, std::int16_t colour) {
  Radial(c, centre, r, angle, annotation::RadialDimRayPoint(centre, distance, angle), diameter, s, colour);
  CCadElement& e = *c.GetAt(c.GetSize() - 1);
  GetRadialDimData(e)->geo.textPlaced = 0;
  annotation::MoveRadialDimGrip(e, kRadialGripTextPoint, annotation::RadialDimRayPoint(centre, distance, angle));
}

void BuildSheet(CVessaCurves& c) {
  const CStileQuota plain = SheetStyle();
  constexpr double kPi = 3.141592653589793;
  Laid(c, {30, 115}, 18, kPi / 6, 26, 0, plain, 7);       // outside, right of the centre
  Laid(c, {122, 115}, 15, 5 * kPi / 6, 22, 1, plain, 1);  // outside, left: a diameter
  Laid(c, {176, 112}, 18, -kPi / 4, 8, 0, plain, 5);      // inside: text toward the centre
  CStileQuota aligned = plain;
  aligned.textAlignment = kTextAligned;
  aligned.textVerticalPosition = 1;
  aligned.centreMarkKind = kCentreMarkLines;
  Laid(c, {40, 45}, 20, kPi / 3, 30, 1, aligned, 3);
  CStileQuota dotted = plain;
  dotted.arrow1Kind = 3;
  dotted.textFrame = 1;
  Laid(c, {110, 45}, 16, -2 * kPi / 3, 24, 0, dotted, 6);
  Radial(c, {165, 40}, 14, kPi / 2 + 0.4, {182, 72}, 0, plain, 2);  // placed text, connecting line
}

QImage Render(CVessaCurves& sheet) { return dimension_sheet::Render(sheet, kWidth, kHeight, kPixelsPerMm); }

class RadialDimRender : public dimension_sheet::SheetTest {};

TEST_F(RadialDimRender, ASheetOfRadiusAndDiameterDimensionsMatchesTheReference) {
  CVessaCurves sheet;
  BuildSheet(sheet);
  const QImage image = Render(sheet);
  EXPECT_GT(reference_image::InkedPixels(image), kWidth * kHeight / 100);
  reference_image::ExpectMatchesReference(image, "radial_dim_render", kMostDifferent);
}

// Nothing is laid out at load time: the first paint of the read sheet builds every display, with
// the radius and diameter marks.
TEST_F(RadialDimRender, TheSheetReadFromItsFileLooksTheSameOnItsFirstPaint) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  BuildSheet(*drawing.GetContainer());
  const auto file = testsupport::FreshDir("radial-sheet") / "sheet.kw1";
  ASSERT_TRUE(drawing.Save(file.string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load(file.string(), true, false), 1);
  const QImage image = Render(*back.GetContainer());
  reference_image::ExpectMatchesReference(image, "radial_dim_render", kMostDifferent);
}

}  // namespace radial_dim_render_test
