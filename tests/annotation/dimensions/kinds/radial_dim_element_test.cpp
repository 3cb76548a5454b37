// Radius and diameter dimension elements: creation from a parameter record, the diameter mark and
// doubled value, the record byte for byte against a hand-written fixture, a read dimension's first
// draw, the draw's lines, centre mark and arrowhead, grips, the element operations, and what the
// kind's operations answer for an element of another type.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annotation/dimensions/kinds/DimRadial.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "annotation/render/CadDC.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/canvas/RecordingCanvas.h"

namespace radial_dim_element_test {

using platform::RecordKind;

// The tolerance for computed coordinates and angles; values the code only stores or copies are
// compared exactly.
constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

// The bytes of the payload alone, without the element around it; comparing two such strings
// compares every stored field.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Little-endian pieces of a hand-written record.
template <typename T>
void Put(std::string& out, T value) {
  // Appends the value in the machine's own byte order, so the fixture is little-endian only on a
  // little-endian machine. The type decides the width: a bare 1 would add four bytes, which is why
  // the flags are put as Put<std::uint8_t>.
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// With a precision of 0 the values read as whole numbers, such as R10.
CStileQuota TestStyle() {
  CStileQuota s;
  s.name = "Radii";
  s.arrowSize = 1.0f;
  s.textGap = 0.5f;
  s.textHeight = 20.0f;  // tall enough to draw as text at one pixel per unit
  s.centreMarkSize = 1.0f;
  s.precision = 0;
  return s;
}

// Static because each payload keeps a pointer to the measurer and reads it again at later updates.
const annotation::FixedWidthMeasurer& Fake() {
  static const annotation::FixedWidthMeasurer fake(0.5);
  return fake;
}

// A circle of radius 10 about (0, 0) measured at (6, 8), the text wanted at textPosition.
CDimRadialData& Make(CCadElement& e, const CStileQuota& style, std::uint8_t diameter,
                     VessaPoint textPosition = {12, 20}) {
  // The circle point (6, 8) gives both the radius, 10, and the direction of the dimension line.
  RadialDimParams params;
  params.centre = {0, 0};
  params.circlePoint = {6, 8};
  params.textPosition = textPosition;
  params.style = &style;
  params.diameter = diameter;
  SetRadialDim(e, params);
  CDimRadialData& d = *GetRadialDimData(e);
  // Creation comes before the fake measurer is set, so the layout is regenerated with it here.
  d.measurer = &Fake();
  d.Regenerate(&e);
  return d;
}

// Draws an element on a recording canvas and gives back what was drawn. The palette and the layer
// table are members because the drawing context is handed their addresses.
class RadialDimDraw : public testing::Test {
 protected:
  // The canvas is cleared first, so the counts taken with Ink cover the latest draw only and can
  // be compared from one draw to the next. The palette is in place before Begin.
  void Draw(CCadElement& e) {
    canvas_.Clear();
    CScalaVideo mapping;  // one pixel per unit
    dc_.m_pPalette = &palette_;
    dc_.Begin(canvas_, mapping, RenderContext::kNoColour);
    dc_.SetLayerTable(&layers_);
    EXPECT_EQ(DrawRadialDim(e, dc_), 1);
    dc_.End();
  }
  // Returns copies, so a list taken after one draw stays usable when the next draw clears the
  // canvas.
  std::vector<platform::CanvasRecord> Ink(RecordKind kind) const {
    std::vector<platform::CanvasRecord> out;
    for (const auto& r : canvas_.Drawn())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  // The first display part holds the main text. When nothing was built the result is an empty
  // string, so the test fails on its comparison instead of reading past the list.
  static std::string MainText(const CDimRadialData& d) {
    return d.parts->GetSize() > 0 ? d.parts->GetAt(0)->GetTextString() : std::string();
  }

  platform::RecordingCanvas canvas_;
  CCadDC dc_;
  CDialSelezionaColore palette_;
  CLayerTable layers_;
};

// The radius stays 10 throughout; only the flag decides whether the value is 2 * 10 with the
// diameter mark or 10 with an R.
TEST_F(RadialDimDraw, ADiameterOfRadius10ReadsDiameter20AndARadiusR10) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimRadialData& d = Make(e, style, 1);
  Draw(e);
  EXPECT_DOUBLE_EQ(d.measurement, 20.0);
  EXPECT_EQ(MainText(d),
            "\u00D8"
            "20");
  // The flag is changed directly in the geometry, so UpdateRadialDim has to run before the draw to
  // bring the measurement in line with it.
  d.geo.diameter = 0;
  ASSERT_TRUE(UpdateRadialDim(e));
  Draw(e);
  EXPECT_DOUBLE_EQ(d.measurement, 10.0);
  EXPECT_EQ(MainText(d), "R10");
}

// The text position and the text point are different things: the position stays at (12, 20) as
// given, while the text point is where the dimension line ends, on the ray from the centre through
// (6, 8).
TEST_F(RadialDimDraw, ANewDimensionKeepsItsTextWhereTheRecordPutsIt) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimRadialData& d = Make(e, style, 0);
  EXPECT_EQ(e.GetType(), kTypeDimRadial);
  EXPECT_DOUBLE_EQ(d.geo.radius, 10.0);
  EXPECT_EQ(d.geo.textPlaced, 1);
  EXPECT_EQ(d.geo.textPosition.x, 12.0);
  // The radial line through (6, 8) meets the horizontal y = 20 at (15, 20): distance 25.
  EXPECT_NEAR(d.geo.textDistance, 25.0, kTol);
  // The angle runs from the centre to the measured point, and the arrow point and the text point
  // are both laid out along it.
  EXPECT_NEAR(d.geo.angle, std::atan2(8.0, 6.0), kTol);
  EXPECT_NEAR(GetRadialDimTextPoint(e).x, 15.0, kTol);
  EXPECT_NEAR(GetRadialDimArrowPoint(e).y, 8.0, kTol);
  const VessaCurve* curve = e.GetCurve();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->kind, kVessaPath);
  const VessaVertexArray& v = VessaCurvePath(curve)->main;
  ASSERT_EQ(v.count, 2);
  // Vertex 0 is the arrow point and vertex 1 the text point. With three doubles a vertex, index 4
  // is the y of the second.
  EXPECT_NEAR(v.vertices[0], 6.0, kTol);
  EXPECT_NEAR(v.vertices[4], 20.0, kTol);
}

// The fields are set by hand and do not agree with each other: the text point (3, 4) is not 25
// from the centre (1, 2). Write must therefore store them as they stand, without recomputing.
// Nearly every field has its own value, so two fields swapped in the record would show.
TEST(RadialDimElement, TheRecordMatchesItsFieldLayoutByteForByte) {
  CDimRadialData d;
  d.geo.radius = 10;
  d.geo.textDistance = 25;
  d.geo.angle = 0.5;
  d.geo.centre = {1, 2};
  d.geo.diameter = 1;
  d.geo.reserved = {7, 9};
  d.geo.textPoint = {3, 4};
  d.geo.leaderEnd = {5, 6};
  d.geo.textRotationFixed = 1;
  d.geo.textRotation = -0.25;
  d.geo.textPlaced = 1;
  d.geo.textPosition = {8, -8};
  d.textOverride = "AB";
  std::string expected;
  Put(expected, 10.0);
  Put(expected, 25.0);
  Put(expected, 0.5);
  Put(expected, 1.0);
  Put(expected, 2.0);
  Put<std::uint8_t>(expected, 1);
  Put<std::int32_t>(expected, 7);
  Put<std::int32_t>(expected, 9);
  Put(expected, 3.0);
  Put(expected, 4.0);
  Put(expected, 5.0);
  Put(expected, 6.0);
  Put<std::uint8_t>(expected, 1);
  Put(expected, -0.25);
  Put<std::uint8_t>(expected, 1);
  Put(expected, 8.0);
  Put(expected, -8.0);
  // Three doubles and the centre make 40 bytes, the flag and two words bring 49, two points 81,
  // the fixed flag and the rotation 90, and the placed flag and the text position 107.
  ASSERT_EQ(expected.size(), 107u);
  Put<std::uint32_t>(expected, 2);
  expected += "AB";
  const std::string bytes = RecordOf(d);
  // The style follows the text, so the full record is longer than the fixture, which covers only
  // the part before it.
  ASSERT_GT(bytes.size(), expected.size());
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);

  CDimRadialData back;
  CMioMemFile in;
  in.Write(bytes.data(), bytes.size());
  in.SeekToBegin();
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(RecordOf(back), bytes);
  // The byte comparison above already covers the style; the name is checked on its own as a field
  // that can be read in a failure message.
  EXPECT_EQ(back.style->name, d.style->name);

  // At 40 the file ends just before the diameter flag, at 100 inside the y of the text position,
  // and the last cut lacks only the final byte of the style.
  for (const std::size_t cut : {std::size_t(40), std::size_t(100), bytes.size() - 1}) {
    CMioMemFile shortIn;
    shortIn.Write(bytes.data(), cut);
    shortIn.SeekToBegin();
    EXPECT_FALSE(CDimRadialData().Read(shortIn)) << cut;
  }
  // The record keeps its full length, so only the infinite value can be the reason for the
  // refusal.
  std::string infinite = bytes;
  const double inf = HUGE_VAL;
  std::memcpy(infinite.data() + 8, &inf, sizeof inf);  // the text distance
  CMioMemFile bad;
  bad.Write(infinite.data(), infinite.size());
  bad.SeekToBegin();
  EXPECT_FALSE(CDimRadialData().Read(bad));
}

// The leader end is changed without a regeneration, so the stored line differs from the one the
// layout would give. The draw must follow the stored line and still supply the text.
TEST_F(RadialDimDraw, AReadDimensionShowsItsMarkOnItsFirstDrawAndItsStoredLineUntilRegenerated) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimRadialData& d = Make(e, style, 0);
  d.geo.leaderEnd = {40, 40};  // as a file might hold it
  CMioMemFile f;
  ASSERT_EQ(e.Write(f), 1);
  f.SeekToBegin();
  // The element's read gets its payload from this global hook, so the radial payload can be read
  // back only while the hook is installed.
  const NewDimensionPayloadHook previous = GetNewDimensionPayloadHook();
  SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
  CVessaCurves container;
  CCadElement back(2);
  const int result = back.Read(f, container, false);
  // The previous hook goes back before the assertion, because a failing ASSERT leaves the test at
  // once and would otherwise leave this hook in place for the tests that follow.
  SetNewDimensionPayloadHook(previous);
  ASSERT_EQ(result, 1);
  CDimRadialData* r = GetRadialDimData(back);
  ASSERT_NE(r, nullptr);
  // Reading builds no text box; the first draw has to manage without one made beforehand.
  EXPECT_EQ(r->textBox, nullptr);
  Draw(back);
  EXPECT_EQ(MainText(*r), "R10");
  EXPECT_EQ(r->geo.leaderEnd.x, 40.0);  // drawn as stored
  // A line counts when its last point is within a pixel of (40, 40).
  bool toStoredEnd = false;
  for (const auto& line : Ink(RecordKind::LineTo))
    toStoredEnd = toStoredEnd || (std::fabs(line.points.back().x - 40) < 1 && std::fabs(line.points.back().y - 40) < 1);
  EXPECT_TRUE(toStoredEnd);
}

// The centre mark is counted by differences, so the test does not depend on how many lines the
// rest of the dimension takes. The plain mark is two lines, the kind with centre lines six:
// withMark + 4 and withMark - 2 follow from that.
TEST_F(RadialDimDraw, TheDrawShowsLineCentreMarkAndOneArrowheadOnTheCircle) {
  CStileQuota style = TestStyle();
  style.centreMarkKind = kCentreMarkMark;
  CCadElement e(1);
  Make(e, style, 0);
  Draw(e);
  const std::size_t withMark = Ink(RecordKind::LineTo).size();
  const auto arrows = Ink(RecordKind::Polygon);
  // A radius has a single arrowhead, drawn as one filled polygon.
  ASSERT_EQ(arrows.size(), 1u);
  // The tip at the arrow point (6, 8).
  bool tipFound = false;
  for (const auto& p : arrows[0].points) tipFound = tipFound || (std::fabs(p.x - 6) < 1 && std::fabs(p.y - 8) < 1);
  EXPECT_TRUE(tipFound);

  style.centreMarkKind = kCentreMarkLines;
  // The changed style reaches the dimension through SetDimStyle; it is applied anew before each
  // draw.
  SetDimStyle(e, style);
  Draw(e);
  EXPECT_EQ(Ink(RecordKind::LineTo).size(), withMark + 4);
  style.centreMarkKind = kCentreMarkNone;
  SetDimStyle(e, style);
  Draw(e);
  EXPECT_EQ(Ink(RecordKind::LineTo).size(), withMark - 2);
}

// Both arrow kinds are set in the style, but only the first is reported; the second comes back as
// -1, although its size is still filled in. The size is the arrow size times the overall scale, 1
// * 2 = 2.
TEST(RadialDimElement, TheArrowheadReportHasOnlyArrowhead1) {
  CStileQuota style = TestStyle();
  style.arrow1Kind = 3;
  style.arrow2Kind = 5;
  style.overallScale = 2.0f;
  CCadElement e(1);
  Make(e, style, 0);
  annotation::DimArrowheadReport first, second;
  GetDimArrowheads(e, first, second);
  EXPECT_EQ(first.kind, 3);
  EXPECT_DOUBLE_EQ(first.size, 2.0);
  EXPECT_NEAR(first.tip.x, 6.0, kTol);
  EXPECT_NEAR(first.angle, std::atan2(8.0, 6.0) + kPi, kTol);  // text point outside: inwards
  EXPECT_EQ(second.kind, -1);
  EXPECT_DOUBLE_EQ(second.size, 2.0);
}

// The arrow point and the text point share one angle, so moving either turns the whole line about
// the centre. The text position is free of it.
TEST(RadialDimElement, GripsMoveTheArrowPointTheTextPointAndTheText) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimRadialData& d = Make(e, style, 0);
  CPointList grips;
  ASSERT_TRUE(d.AppendPointGrips(grips));
  ASSERT_EQ(grips.GetSize(), 3);
  EXPECT_NEAR(grips[kRadialGripArrow]->x, 6.0, kTol);
  EXPECT_NEAR(grips[kRadialGripTextPoint]->y, 20.0, kTol);
  EXPECT_EQ(grips[kRadialGripTextPosition]->x, 12.0);

  // The words are set again before each grip move, since the move before has cleared them.
  d.geo.reserved = {3, 3};
  // From the centre (0, 0), the point (0, 30) gives a distance of 30 and a quarter turn. The
  // radius is not touched, so the arrow point ends at (0, 10).
  ASSERT_TRUE(annotation::MoveRadialDimGrip(e, kRadialGripTextPoint, {0, 30}));
  EXPECT_NEAR(d.geo.textDistance, 30.0, kTol);
  EXPECT_NEAR(d.geo.angle, kPi / 2, kTol);
  EXPECT_DOUBLE_EQ(d.geo.radius, 10.0);
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{0, 0}));
  d.geo.reserved = {3, 3};
  // The arrow grip sets the radius to 4 and the angle to pi but keeps the text distance of 30, so
  // the text point swings round to (-30, 0).
  ASSERT_TRUE(annotation::MoveRadialDimGrip(e, kRadialGripArrow, {-4, 0}));
  EXPECT_DOUBLE_EQ(d.geo.radius, 4.0);
  EXPECT_NEAR(d.geo.angle, kPi, kTol);
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{0, 0}));
  // The element's curve follows: from the new arrow point to the text point.
  const VessaVertexArray& v = VessaCurvePath(e.GetCurve())->main;
  EXPECT_NEAR(v.vertices[0], -4.0, kTol);
  EXPECT_NEAR(v.vertices[3], -30.0, kTol);
  ASSERT_TRUE(annotation::MoveRadialDimGrip(e, kRadialGripTextPosition, {-50, 5}));
  EXPECT_EQ(d.geo.textPosition.x, -50.0);
  // The three grips are numbered 0 to 2.
  EXPECT_FALSE(annotation::MoveRadialDimGrip(e, 3, {0, 0}));
  VessaPoint anchor{0, 0};
  ASSERT_TRUE(e.GetDimensionData()->MovePointGrip(e, kRadialGripTextPosition, {7, 7}, anchor));
  EXPECT_EQ(d.geo.textPosition.y, 7.0);
}

// The operations follow one another on the same dimension, so each expected value builds on the
// one before. The copy in before is needed because they change d.geo in place.
TEST(RadialDimElement, MovesTurnsMirrorsAndScalesCarryTheCircleAlong) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimRadialData& d = Make(e, style, 0);
  const annotation::RadialDimGeometry before = d.geo;
  ASSERT_TRUE(d.Move(5, -1));
  EXPECT_EQ(d.geo.centre.x, 5.0);
  EXPECT_EQ(d.geo.angle, before.angle);
  EXPECT_EQ(d.geo.textPosition.y, 19.0);

  // The pivot is the centre itself, so the turn changes only the angle and leaves both distances
  // alone.
  ASSERT_TRUE(d.Rotate({5, -1}, kPi / 2));
  EXPECT_NEAR(d.geo.angle, before.angle + kPi / 2, kTol);
  EXPECT_NEAR(d.geo.radius, 10.0, kTol);
  EXPECT_NEAR(d.geo.textDistance, before.textDistance, kTol);

  // The sine and the cosine are compared instead of the angle, because a mirrored angle may differ
  // from the expected one by a full turn.
  ASSERT_TRUE(d.Mirror({5, -1}, {5, 10}));  // the vertical through the centre
  EXPECT_NEAR(std::cos(d.geo.angle), -std::cos(before.angle + kPi / 2), kTol);
  EXPECT_NEAR(std::sin(d.geo.angle), std::sin(before.angle + kPi / 2), kTol);

  d.geo.reserved = {1, 1};
  // The radius goes from 10 to 30 and the text distance from 25 to 75. The measurement follows at
  // once, without a separate update.
  ASSERT_TRUE(d.Scale({5, -1}, 3.0));
  EXPECT_NEAR(d.geo.radius, 30.0, kTol);
  EXPECT_NEAR(d.geo.textDistance, 3 * before.textDistance, kTol);
  EXPECT_FLOAT_EQ(d.style->overallScale, 3.0f);
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_DOUBLE_EQ(d.measurement, 30.0);

  // A general map: a quarter turn with a doubling about the origin.
  const annotation::RadialDimGeometry scaled = d.geo;
  // The map takes (x, y) to (-2y, 2x), so the centre (5, -1) lands at x = 2. The second argument
  // is the map's length factor: it takes the radius from 30 to 60 and the overall scale from 3 to
  // 6.
  ASSERT_TRUE(d.Transform(VessaMatrix{0, -2, 0, 2, 0, 0}, 2.0));
  EXPECT_NEAR(d.geo.radius, 60.0, kTol);
  EXPECT_NEAR(d.geo.centre.x, -2 * scaled.centre.y, kTol);
  EXPECT_NEAR(std::cos(d.geo.angle), std::cos(scaled.angle + kPi / 2), kTol);
  EXPECT_FLOAT_EQ(d.style->overallScale, 6.0f);
}

// No draw has run, so the text box must already be part of the extents after the regeneration. The
// left edge at 6 shows that the centre at (0, 0) is not taken in.
TEST(RadialDimElement, TheExtentsTakeInTheTextBoxBeforeAnyDraw) {
  CStileQuota style = TestStyle();
  style.textHeight = 2.0f;
  CCadElement e(1);
  Make(e, style, 0, {40, 20});  // the text far right of the line's end at (15, 20)
  const CRettangolo box = e.GetExtents();
  EXPECT_GT(box.right, 40.0);
  EXPECT_NEAR(box.left, 6.0, kTol);  // the arrow point
}

// Each of these functions checks for a radial payload first and answers null, zero or false
// without one, so callers may pass any element. The context here has not been through Begin.
TEST(RadialDimElement, AnotherElementTypeGetsZeroPointsAndNothingBuilt) {
  CCadElement line(1);
  CCadDC dc;
  EXPECT_EQ(GetRadialDimData(line), nullptr);
  EXPECT_EQ(GetRadialDimArrowPoint(line).x, 0.0);
  EXPECT_EQ(GetRadialDimTextPoint(line).y, 0.0);
  EXPECT_FALSE(UpdateRadialDim(line));
  EXPECT_EQ(GetRadialDimTextBox(line, nullptr), nullptr);
  EXPECT_EQ(BuildRadialDimDisplay(line, dc), 0);
  EXPECT_EQ(DrawRadialDim(line, dc), 0);
  EXPECT_FALSE(annotation::MoveRadialDimGrip(line, kRadialGripArrow, {1, 1}));
  EXPECT_NE(annotation::NewDimensionPayload(kTypeDimRadial), nullptr);
}

// The box is the text grown by the gap of 0.5 on each side, then turned about the text position.
TEST(RadialDimElement, TheTextBoxSurroundsTheTextAtItsRotation) {
  CStileQuota style = TestStyle();
  style.textHeight = 2.0f;
  CCadElement e(1);
  CDimRadialData& d = Make(e, style, 0);
  // Four characters at 0.5 times the height of 2 make a width of 4. These fields are set directly,
  // so the update below is what lays out the box again.
  d.textOverride = "ABCD";  // 4 x 2 with the fake measurer
  d.geo.textRotationFixed = 1;
  d.geo.textRotation = kPi / 2;
  ASSERT_TRUE(UpdateRadialDim(e));
  const VessaCurvePtr box = GetRadialDimTextBox(e, nullptr);
  ASSERT_NE(box, nullptr);
  // Turned a quarter: 2 x (0.5 + 1) wide, 2 x (0.5 + 2) high about (12, 20).
  EXPECT_NEAR(box->extents.minX, 10.5, kTol);
  EXPECT_NEAR(box->extents.maxX, 13.5, kTol);
  EXPECT_NEAR(box->extents.minY, 17.5, kTol);
  EXPECT_NEAR(box->extents.maxY, 22.5, kTol);
}

}  // namespace radial_dim_element_test
