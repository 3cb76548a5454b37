// A sheet of angular dimensions (a right angle, a reflex angle, a narrow angle whose text goes
// outside, tick ends, text aligned above the arc, a placed text with its leader, the reflex between
// two lines, outside arrowheads suppressed) drawn through the render context and compared with the
// reference picture tests/data/annotation/angular_dim_render.png within a small pixel tolerance.
#include <gtest/gtest.h>

#include <QImage>

#include "DimensionSheet.h"
#include "ReferenceImage.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "render/QtCanvas.h"

namespace angular_dim_render_test {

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
  s.extBeyondDimLine = 2.0f;
  s.extLineOffset = 1.0f;
  s.anglePrecision = 0;
  s.textStyle.faceName = "DejaVu Sans";
  return s;
}

CCadElement& Angular(CVessaCurves& c, VessaPoint vertex, VessaPoint leg1, VessaPoint leg2, VessaPoint arc,
                     const CStileQuota& s, std::int16_t colour) {
  AngularDimParams params;
  params.vertex = vertex;
  params.firstLeg = leg1;
  params.secondLeg = leg2;
  params.arcPoint = arc;
  params.style = &s;
  CCadElement& e = *c.NewElement();
  SetAngularDim(e, params);
  e.SetColor(colour);
  return e;
}

void BuildSheet(CVessaCurves& c) {
  const CStileQuota plain = SheetStyle();
  Angular(c, {10, 100}, {50, 100}, {10, 140}, {30, 120}, plain, 7);
  Angular(c, {90, 120}, {110, 120}, {90, 140}, {75, 105}, plain, 1);
  // Ten degrees on a 20 mm arc: no room, the text goes past the arc's end.
  Angular(c, {130, 100}, {170, 100}, {170, 107.05}, {150, 101}, plain, 5);
  CStileQuota ticks = plain;
  ticks.arrow1Kind = 5;
  ticks.arrow2Kind = 5;
  ticks.dimLineExtension = 2.0f;
  Angular(c, {10, 45}, {60, 45}, {35, 88}, {40, 60}, ticks, 2);
  CStileQuota above = plain;
  above.textVerticalPosition = 1;
  above.textAlignment = 1;
  Angular(c, {75, 45}, {115, 45}, {75, 85}, {100, 70}, above, 6);
  CCadElement& placed = Angular(c, {130, 40}, {170, 40}, {150, 75}, {160, 55}, plain, 3);
  VessaPoint anchor{0, 0};
  annotation::MoveAngularDimGrip(placed, kAngularGripText, {185, 80}, anchor);
  // Two lines crossing at (40, 20), measured the long way round the quarter toward (50, 30).
  CCadElement& lines = Angular(c, {40, 20}, {60, 20}, {40, 40}, {50, 30}, plain, 4);
  CDimAngularData& d = *GetAngularDimData(lines);
  d.geo.kind = annotation::kAngularDimTwoLines;
  d.geo.line1a = {45, 20};
  d.geo.line2a = {40, 25};
  d.SetAngularDimPoints({48, 26}, true, &lines);
  CStileQuota suppressed = plain;
  suppressed.suppressOutsideArrows = 1;
  Angular(c, {100, 10}, {140, 10}, {135, 30}, {110, 13}, suppressed, 1);
}

QImage Render(CVessaCurves& sheet) { return dimension_sheet::Render(sheet, kWidth, kHeight, kPixelsPerMm); }

class AngularDimRender : public dimension_sheet::SheetTest {};

TEST_F(AngularDimRender, ASheetOfAngularDimensionsMatchesTheReference) {
  CVessaCurves sheet;
  BuildSheet(sheet);
  const QImage image = Render(sheet);
  EXPECT_GT(reference_image::InkedPixels(image), kWidth * kHeight / 100);
  reference_image::ExpectMatchesReference(image, "angular_dim_render", kMostDifferent);
}

// Nothing is laid out at load time: the first paint of the read sheet builds every display.
TEST_F(AngularDimRender, TheSheetReadFromItsFileLooksTheSameOnItsFirstPaint) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  BuildSheet(*drawing.GetContainer());
  const auto file = testsupport::FreshDir("angular-sheet") / "sheet.kw1";
  ASSERT_TRUE(drawing.Save(file.string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load(file.string(), true, false), 1);
  const QImage image = Render(*back.GetContainer());
  reference_image::ExpectMatchesReference(image, "angular_dim_render", kMostDifferent);
}

}  // namespace angular_dim_render_test
