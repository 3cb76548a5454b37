// A sheet of geometric tolerance frames (one row, two rows with a projected zone and a datum
// identifier, a turned frame, an empty first row) drawn through the render context onto the
// QPainter canvas and compared with tests/data/annotation/tolerance_frame_render.png.
#include <gtest/gtest.h>

#include <QImage>

#include "DimensionSheet.h"
#include "ReferenceImage.h"
#include "annotation/dimensions/kinds/DimTolerance.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "render/QtCanvas.h"

namespace tolerance_frame_render_test {

// 160 x 100 mm at three pixels per millimetre.
constexpr int kWidth = 480;
constexpr int kHeight = 300;
constexpr double kPixelsPerMm = 3.0;
constexpr double kMostDifferent = 0.0005;
constexpr double kPi = 3.141592653589793;

CStileQuota SheetStyle() {
  CStileQuota s;
  s.name = "Sheet";
  s.textHeight = 5.0f;
  s.textStyle.faceName = "DejaVu Sans";
  return s;
}

// Each call adds one new element to the container, so frames lie in the sheet in call order;
// rotation is in radians.
void Frame(CVessaCurves& c, VessaPoint at, double rotation, const CFrameTexts& t, std::int16_t colour) {
  CCadElement& e = *c.NewElement();
  SetToleranceFrame(e, at, rotation, t, SheetStyle());
  e.SetColor(colour);
}

// In the two-index arrays the first index is the row and the second the place within it:
// datum[0][1] is the second datum of the first row, tolerance[1][0] the first tolerance of the
// second.
void BuildSheet(CVessaCurves& c) {
  CFrameTexts position;
  position.symbol[0] = 'j';
  position.leading[0][0] = 'n';
  position.tolerance[0][0] = "0.05";
  position.material[0][0] = 'm';
  position.datum[0][0] = "A";
  position.datum[0][1] = "B";
  position.datumCondition[0][1] = 'm';
  Frame(c, {8, 88}, 0, position, 7);

  CFrameTexts rows;
  rows.symbol[0] = 'f';
  rows.tolerance[0][0] = "0.1";
  rows.datum[0][0] = "C";
  rows.symbol[1] = 'u';
  rows.tolerance[1][0] = "0.02";
  rows.material[1][0] = 'l';
  rows.height = "12";
  rows.zoneSymbol = 'p';
  rows.datumIdentifier = "D";
  Frame(c, {8, 62}, 0, rows, 1);

  CFrameTexts runout;
  runout.symbol[0] = 't';
  runout.tolerance[0][0] = "0.2";
  runout.datum[0][0] = "A";
  runout.datum[0][1] = "B";
  // kPi / 6 turns the whole frame by 30 degrees.
  Frame(c, {120, 30}, kPi / 6, runout, 5);

  CFrameTexts second;
  // Only index 1 is filled, so the first row stays as the default CFrameTexts leaves it while the
  // second has content.
  second.symbol[1] = 'g';
  second.tolerance[1][0] = "0.01";
  Frame(c, {95, 85}, 0, second, 3);
}

QImage Render(CVessaCurves& sheet) { return dimension_sheet::Render(sheet, kWidth, kHeight, kPixelsPerMm); }

class ToleranceFrameRender : public dimension_sheet::SheetTest {};

TEST_F(ToleranceFrameRender, ASheetOfFramesMatchesTheReference) {
  CVessaCurves sheet;
  BuildSheet(sheet);
  const QImage image = Render(sheet);
  // More than one pixel in a hundred must be inked, here 480 * 300 / 100 = 1440, so a blank
  // picture fails even if the reference were blank too.
  EXPECT_GT(reference_image::InkedPixels(image), kWidth * kHeight / 100);
  // The limit of 0.0005 comes to 72 of the 144,000 pixels.
  reference_image::ExpectMatchesReference(image, "tolerance_frame_render", kMostDifferent);
}

}  // namespace tolerance_frame_render_test
