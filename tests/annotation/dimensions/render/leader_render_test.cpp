// A sheet of leaders (two lines centred on the right with the text box drawn, right-justified
// lines on the left with the last one underlined, a spline with framed texts on the left, framed
// texts on the right, turned texts, a single vertex without arrowhead) drawn through the render
// context onto the QPainter canvas, first as made and then as read back from a file, compared
// with tests/data/annotation/leader_render.png.
#include <gtest/gtest.h>

#include <QImage>

#include "DimensionSheet.h"
#include "ReferenceImage.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "render/QtCanvas.h"

namespace leader_render_test {

// 160 x 100 mm at three pixels per millimetre.
constexpr int kWidth = 480;
constexpr int kHeight = 300;
constexpr double kPixelsPerMm = 3.0;
constexpr double kMostDifferent = 0.0005;
constexpr double kPi = 3.141592653589793;

CStileQuota SheetStyle() {
  CStileQuota s;
  s.name = "Sheet";
  s.textHeight = 4.0f;
  s.textGap = 1.0f;
  s.arrowSize = 3.0f;
  s.textStyle.faceName = "DejaVu Sans";
  return s;
}

CFrameTexts Position() {
  CFrameTexts t;
  t.symbol[0] = 'j';
  t.leading[0][0] = 'n';
  t.tolerance[0][0] = "0.1";
  t.datum[0][0] = "A";
  return t;
}

CDimLeaderData& Leader(CVessaCurves& c, std::initializer_list<VessaPoint> points, std::int16_t colour,
                       const LeaderOptions& o = {}, bool spline = false) {
  CPointList list;
  for (const VessaPoint& p : points) list.AddXY(p.x, p.y, 1);
  CCadElement& e = *c.NewElement();
  SetLeader(e, list, spline, SheetStyle(), o);
  e.SetColor(colour);
  return *annotation::GetLeaderData(e);
}

void BuildSheet(CVessaCurves& c) {
  LeaderOptions centred;
  centred.rightAttachment = kLeaderAttachBlockMiddle;
  centred.frame = 1;
  Leader(c, {{10, 70}, {25, 85}, {35, 85}}, 7, centred).textLines = {"DRILL", "4 HOLES"};

  LeaderOptions underlined;
  underlined.underlineLast = 1;
  Leader(c, {{150, 70}, {130, 85}, {120, 85}}, 1, underlined).textLines = {"BREAK EDGES", "ALL AROUND"};

  CDimLeaderData& curved = Leader(c, {{150, 10}, {135, 30}, {110, 40}}, 5, {}, true);
  curved.framed = std::make_unique<CFrameTexts>(Position());

  CDimLeaderData& framed = Leader(c, {{15, 15}, {30, 35}, {40, 35}}, 3);
  framed.framed = std::make_unique<CFrameTexts>(Position());

  CDimLeaderData& turned = Leader(c, {{60, 20}, {75, 40}}, 6);
  turned.textLines = {"TURNED"};
  turned.textRotation = kPi / 6;

  Leader(c, {{90, 90}}, 7).textLines = {"ALONE"};
  for (int i = 0; i < c.GetSize(); ++i) UpdateLeader(*c.GetAt(i));
}

QImage Render(CVessaCurves& sheet) { return dimension_sheet::Render(sheet, kWidth, kHeight, kPixelsPerMm); }

class LeaderRender : public dimension_sheet::SheetTest {};

TEST_F(LeaderRender, ASheetOfLeadersMatchesTheReference) {
  CVessaCurves sheet;
  BuildSheet(sheet);
  const QImage image = Render(sheet);
  EXPECT_GT(reference_image::InkedPixels(image), kWidth * kHeight / 100);
  reference_image::ExpectMatchesReference(image, "leader_render", kMostDifferent);
}

// Nothing is laid out at load time: the first paint of the read sheet makes every text.
TEST_F(LeaderRender, TheSheetReadFromItsFileLooksTheSameOnItsFirstPaint) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  BuildSheet(*drawing.GetContainer());
  const auto file = testsupport::FreshDir("leader-sheet") / "sheet.kw1";
  ASSERT_TRUE(drawing.Save(file.string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load(file.string(), true, false), 1);
  const QImage image = Render(*back.GetContainer());
  reference_image::ExpectMatchesReference(image, "leader_render", kMostDifferent);
}

}  // namespace leader_render_test
