// A sheet of arc-length dimensions (text cutting the arc, aligned above it, arrowheads and text
// outside along and off the arc, an inward dimension arc with ticks, a placed text with its
// leader) drawn onto the QPainter canvas and compared with tests/data/annotation/
// arc_length_dim_render.png; the sheet's drawing comes back from its file byte for byte, paints
// the same on its first draw, and its read dimensions still move and scale.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>

#include "DimensionSheet.h"
#include "ReferenceImage.h"
#include "TestSupport.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "render/QtCanvas.h"

namespace arc_length_dim_drawing_test {

// 200 x 150 mm at two pixels per millimetre.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kPixelsPerMm = 2.0;
constexpr double kMostDifferent = 0.0005;  // 60 of the 120,000 pixels
constexpr double kPi = 3.141592653589793;
constexpr double kTol = 1e-9;

std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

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

// The arc of radius r about centre from start to end, its dimension arc at arcRadius through the
// arc's middle direction.
CCadElement& ArcLength(CVessaCurves& c, VessaPoint centre, double r, double start, double end, double arcRadius,
                       const CStileQuota& s, std::int16_t colour, const char* text = "") {
  ArcLengthDimParams params;
  params.centre = centre;
  params.radius = r;
  params.startAngle = start;
  params.endAngle = end;
  const double middle = (start + end) / 2;
  params.arcPoint = {centre.x + arcRadius * std::cos(middle), centre.y + arcRadius * std::sin(middle)};
  params.style = &s;
  params.textOverride = text;
  CCadElement& e = *c.NewElement();
  EXPECT_TRUE(SetArcLengthDim(e, params));
  e.SetColor(colour);
  return e;
}

void BuildSheet(CVessaCurves& c) {
  const CStileQuota plain = SheetStyle();
  ArcLength(c, {40, 90}, 25, 0, kPi / 2, 35, plain, 7);
  CStileQuota above = plain;
  above.textAlignment = kTextAligned;
  above.textVerticalPosition = 1;
  above.arcSymbolPosition = kArcSymbolAfter;
  ArcLength(c, {120, 90}, 25, kPi / 4, 3 * kPi / 4, 32, above, 1);
  // Too short for text and arrowheads: both go past the end along the arc.
  ArcLength(c, {165, 105}, 20, 1.2, 1.4, 25, plain, 5);
  CStileQuota ticks = plain;
  ticks.arrow1Kind = ticks.arrow2Kind = 5;
  ticks.dimLineExtension = 1.5f;
  ArcLength(c, {40, 15}, 30, kPi / 6, kPi / 2, 20, ticks, 3, "ARC");
  CCadElement& placed = ArcLength(c, {110, 20}, 20, 0, kPi / 3, 28, plain, 6);
  annotation::MoveArcLengthDimGrip(placed, kArcLengthGripText, {165, 30});
  CStileQuota off = plain;
  off.textMovement = 1;
  off.arcSymbolPosition = kArcSymbolNone;
  ArcLength(c, {175, 45}, 15, kPi / 2, kPi / 2 + 0.25, 20, off, 2);
}

QImage Render(CVessaCurves& sheet) { return dimension_sheet::Render(sheet, kWidth, kHeight, kPixelsPerMm); }

class ArcLengthDimDrawing : public dimension_sheet::SheetTest {};

TEST_F(ArcLengthDimDrawing, ASheetOfArcLengthDimensionsMatchesTheReference) {
  CVessaCurves sheet;
  BuildSheet(sheet);
  const QImage image = Render(sheet);
  EXPECT_GT(reference_image::InkedPixels(image), kWidth * kHeight / 200);
  reference_image::ExpectMatchesReference(image, "arc_length_dim_render", kMostDifferent);
}

TEST_F(ArcLengthDimDrawing, TheSheetComesBackByteForByteAndLooksTheSameOnItsFirstPaint) {
  CDisegno d;
  d.Initialize("", nullptr);
  BuildSheet(*d.GetContainer());
  const auto dir = testsupport::FreshDir("arc-length-drawing");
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
    ASSERT_EQ(b.GetAt(i)->GetType(), kTypeDimArcLength);
    EXPECT_EQ(RecordOf(*b.GetAt(i)->GetDimensionData()), RecordOf(*a.GetAt(i)->GetDimensionData()));
  }
  EXPECT_EQ(GetDimStyleName(*b.GetAt(0)), "Sheet");
  EXPECT_EQ(annotation::GetArcLengthDimData(*b.GetAt(4))->geo.textPlaced, 1);
  reference_image::ExpectMatchesReference(Render(*back.GetContainer()), "arc_length_dim_render", kMostDifferent);
}

TEST_F(ArcLengthDimDrawing, ReadDimensionsMoveAndScaleAboutTheirArcs) {
  CDisegno d;
  d.Initialize("", nullptr);
  BuildSheet(*d.GetContainer());
  const auto file = testsupport::FreshDir("arc-length-ops") / "arcs.kw1";
  ASSERT_TRUE(d.Save(file.string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load(file.string(), true, false), 1);
  const CVessaCurves& c = *back.GetContainer();
  for (int i = 0; i < c.GetSize(); ++i) {
    SCOPED_TRACE(i);
    CDimArcLengthData* arc = annotation::GetArcLengthDimData(*c.GetAt(i));
    ASSERT_NE(arc, nullptr);
    const annotation::ArcLengthDimGeometry before = arc->geo;
    ASSERT_TRUE(arc->Move(10, 20));
    ASSERT_TRUE(arc->Scale({10, 20}, 2.0));
    EXPECT_NEAR(arc->geo.centre.x, 10 + 2 * before.centre.x, kTol);
    EXPECT_NEAR(arc->geo.radius, 2 * before.radius, kTol);
    EXPECT_NEAR(arc->geo.arcRadius, 2 * before.arcRadius, kTol);
    EXPECT_NEAR(arc->measurement, 2 * annotation::ArcLengthDimValue(before), 1e-7);
  }
}

}  // namespace arc_length_dim_drawing_test
