// One sheet holding every dimension kind (linear, ordinate, angular, radius, diameter, arc
// length), a geometric tolerance frame and a leader: drawn through the render context and
// compared with tests/data/annotation/all_dimension_kinds.png, and saved in a drawing that
// comes back from its file byte for byte and looks the same on its first paint.
#include <gtest/gtest.h>

#include <QImage>

#include "DimensionSheet.h"
#include "ReferenceImage.h"
#include "TestSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/dimensions/kinds/DimTolerance.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "render/QtCanvas.h"

namespace {

// 200 x 150 mm at two pixels per millimetre.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr double kPixelsPerMm = 2.0;
// Unmatched pixels of both pictures are added together before dividing by 120,000, so the sum must
// stay below 60.
constexpr double kMostDifferent = 0.0005;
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
  // The reference picture contains drawn text, so a substitute font with other glyph shapes could
  // fail the comparison.
  s.textStyle.faceName = "DejaVu Sans";
  return s;
}

// Appends a new element to the container, so the order of the calls in BuildSheet is the order of
// the elements on the sheet.
CCadElement& Coloured(CVessaCurves& c, std::int16_t colour) {
  CCadElement& e = *c.NewElement();
  e.SetColor(colour);
  return e;
}

// Fills the container in the order the type check expects. It must return void because ASSERT_TRUE
// leaves the function on failure; that ends only this function, and the calling test carries on
// with a shorter sheet.
void BuildSheet(CVessaCurves& c) {
  const CStileQuota style = SheetStyle();

  annotation::LinearDimParams linear;
  linear.p0 = {10, 130};
  linear.p1 = {60, 130};
  linear.location = {35, 142};
  linear.subkind = annotation::kLinearDimHorizontal;
  linear.style = &style;
  SetLinearDim(Coloured(c, 7), linear);

  annotation::OrdinateDimParams ordinate;
  ordinate.feature = {75, 100};
  ordinate.leaderEnd = {75, 120};
  ordinate.style = &style;
  SetOrdinateDim(Coloured(c, 4), ordinate);

  AngularDimParams angular;
  angular.vertex = {100, 95};
  angular.firstLeg = {190, 95};
  angular.secondLeg = {150, 145};
  // The legs point at 0 and 45 degrees from the vertex; this point lies at about 20 degrees,
  // between them, so the 45 degree angle is the one spanned. Its distance from the vertex is about
  // 58.5.
  angular.arcPoint = {155, 115};
  angular.style = &style;
  SetAngularDim(Coloured(c, 1), angular);

  RadialDimParams radius;
  radius.centre = {30, 80};
  radius.circlePoint = {45, 80};
  // 25 from the centre of a circle of radius 15, so the text is outside.
  radius.textPosition = {50, 95};
  radius.style = &style;
  SetRadialDim(Coloured(c, 5), radius);

  // Copying the radius parameters keeps the style pointer; the three points and the diameter flag
  // are then replaced. The circle has radius 10, so the diameter is 20.
  RadialDimParams diameter = radius;
  diameter.centre = {80, 80};
  diameter.circlePoint = {90, 80};
  diameter.textPosition = {95, 65};
  diameter.diameter = 1;
  SetRadialDim(Coloured(c, 3), diameter);

  ArcLengthDimParams arc;
  arc.centre = {150, 60};
  arc.startAngle = 0;
  arc.endAngle = kPi / 2;
  arc.radius = 20;
  // 0.7071 is the cosine and sine of 45 degrees, which puts the point on the middle direction of
  // the quarter arc, 28 from the centre and so 8 beyond the measured arc of radius 20.
  arc.arcPoint = {150 + 28 * 0.7071, 60 + 28 * 0.7071};
  arc.style = &style;
  ASSERT_TRUE(SetArcLengthDim(Coloured(c, 6), arc));

  CFrameTexts frame;
  frame.symbol[0] = 'j';
  frame.leading[0][0] = 'n';
  frame.tolerance[0][0] = "0.05";
  frame.material[0][0] = 'm';
  frame.datum[0][0] = "A";
  // The second entry has its own symbol, tolerance and material but no leading sign or datum, so
  // the frame also covers cells left at their defaults.
  frame.symbol[1] = 'f';
  frame.tolerance[1][0] = "0.1";
  frame.material[1][0] = 'l';
  SetToleranceFrame(Coloured(c, 2), {10, 30}, 0, frame, style);

  CPointList vertices;
  vertices.AddXY(90, 15, 1);
  vertices.AddXY(105, 35, 1);
  vertices.AddXY(115, 35, 1);
  CCadElement& leader = Coloured(c, 7);
  SetLeader(leader, vertices, false, style, LeaderOptions{});
  // The text goes straight into the payload after SetLeader has run, so UpdateLeader must follow
  // for the leader to take it into account.
  annotation::GetLeaderData(leader)->textLines = {"BREAK EDGES"};
  UpdateLeader(leader);
}

// Both tests draw at the same size and scale; a picture of another size than the reference counts
// as wholly different.
QImage Render(CVessaCurves& sheet) { return dimension_sheet::Render(sheet, kWidth, kHeight, kPixelsPerMm); }

class AllDimensionKinds : public dimension_sheet::SheetTest {};

TEST_F(AllDimensionKinds, TheSheetHoldsEveryKindAndMatchesTheReference) {
  CVessaCurves sheet;
  BuildSheet(sheet);
  std::vector<int> types;
  for (int i = 0; i < sheet.GetSize(); ++i) types.push_back(sheet.GetAt(i)->GetType());
  // Radius and diameter dimensions share one type, so kTypeDimRadial appears twice among the eight
  // elements.
  EXPECT_EQ(types, (std::vector<int>{kTypeDimLinear, kTypeDimOrdinate, kTypeDimAngular, kTypeDimRadial, kTypeDimRadial,
                                     kTypeDimArcLength, kTypeDimTolerance, kTypeDimLeader}));
  const QImage image = Render(sheet);
  // At least 1 percent of the picture, more than 1,200 pixels, must not be white, so a blank
  // rendering fails whatever the reference holds.
  EXPECT_GT(reference_image::InkedPixels(image), kWidth * kHeight / 100);
  reference_image::ExpectMatchesReference(image, "all_dimension_kinds", kMostDifferent);
}

TEST_F(AllDimensionKinds, TheDrawingComesBackByteForByteAndLooksTheSameOnItsFirstPaint) {
  const auto folder = testsupport::FreshDir("all-dimension-kinds");
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  BuildSheet(*drawing.GetContainer());
  const auto first = folder / "first.kw1", second = folder / "second.kw1";
  ASSERT_TRUE(drawing.Save(first.string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load(first.string(), true, false), 1);
  // Checked before the loop, which uses the same index in both containers.
  ASSERT_EQ(back.GetContainer()->GetSize(), drawing.GetContainer()->GetSize());
  for (int i = 0; i < back.GetContainer()->GetSize(); ++i) {
    const CCadElement& read = *back.GetContainer()->GetAt(i);
    EXPECT_EQ(read.GetType(), drawing.GetContainer()->GetAt(i)->GetType()) << "element " << i;
    EXPECT_NE(read.GetDimensionData(), nullptr) << "element " << i << " lost its payload";
  }
  // Saved before anything is drawn from the loaded drawing, so the bytes reflect the data as read
  // and not any effect of painting.
  ASSERT_TRUE(back.Save(second.string(), false));
  EXPECT_EQ(testsupport::ReadFileBytes(first), testsupport::ReadFileBytes(second));
  // Uses the same reference as the freshly built sheet, so built and reloaded drawings are held to
  // one picture.
  reference_image::ExpectMatchesReference(Render(*back.GetContainer()), "all_dimension_kinds", kMostDifferent);
}

}  // namespace
