// Arc-length dimension elements: creation from the parameter record and its refusal of an arc
// without radius, the arc-length symbol in the text (also on the first draw of a read record),
// the element's curve, the record byte for byte, copies, the element maps, the grips and the
// arrowheads as drawn and reported.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annotation/dimensions/kinds/DimArcLength.h"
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

namespace arc_length_dim_element_test {

// For values read directly from the geometry; ExpectPoint below allows 1e-7.
constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Reads the payload from a copy of the bytes. The position has to go back to the start, as writing
// leaves it at the end. The result is handed on, so that refused records can be tested too.
bool ReadRecord(DimensionPayload& d, const std::string& bytes) {
  CMioMemFile in;
  in.Write(bytes.data(), bytes.size());
  in.SeekToBegin();
  return d.Read(in);
}

// Little-endian pieces of a hand-written record.
template <typename T>
void Put(std::string& out, T value) {
  // Copies the value as it lies in memory, so the pieces are little-endian on a little-endian
  // machine; the type argument fixes the width.
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// The last argument names the point in a failure message, since several are checked in a row.
void ExpectPoint(const VessaPoint& actual, const VessaPoint& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-7) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-7) << what;
}

VessaPoint Polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

// Arrow size 1 (arrow room 4), gap 0.5, texts 20 high so they draw as texts at a pixel per unit.
CStileQuota TestStyle() {
  // The position of the arc symbol keeps its default, which puts the symbol before the number: the
  // first-draw test expects "A15.71" from this style.
  CStileQuota s;
  s.name = "Arcs";
  s.arrowSize = 1.0f;
  s.textGap = 0.5f;
  s.textHeight = 20.0f;
  s.extBeyondDimLine = 1.25f;
  s.extLineOffset = 0.625f;
  // Two decimals turn 15.70796 into the 15.71 the texts are checked for.
  s.precision = 2;
  return s;
}

const annotation::FixedWidthMeasurer& Fake() {
  // One static instance, because dimensions keep its address; the grip test also compares that
  // address to see that the measurer survives a move.
  static const annotation::FixedWidthMeasurer fake(0.5);
  return fake;
}

// A quarter circle of radius 10 about the origin, dimension arc through arcPoint.
CDimArcLengthData& Make(CCadElement& e, const CStileQuota& style, VessaPoint arcPoint = {0, 15}, double end = kPi / 2,
                        const char* text = "") {
  // The centre and the start angle are left at their defaults, the origin and 0. The dimension
  // arc's radius is the distance of the arc point from the centre, 15 for the default point.
  ArcLengthDimParams params;
  params.radius = 10;
  params.endAngle = end;
  params.arcPoint = arcPoint;
  params.style = &style;
  params.textOverride = text;
  // A nonfatal check, because gtest's ASSERT macros cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(SetArcLengthDim(e, params));
  CDimArcLengthData& d = *annotation::GetArcLengthDimData(e);
  // Set after creation, when the payload exists; the layout is then made again with the fixed
  // widths.
  d.measurer = &Fake();
  d.Regenerate(&e);
  return d;
}

class ArcLengthDimDraw : public testing::Test {
 protected:
  // Draws the element on an emptied recording canvas. The palette is handed over before Begin and
  // the layer table before the element is drawn; a result of 1 means that it was drawn.
  void Draw(CCadElement& e) {
    canvas_.Clear();
    CScalaVideo mapping;  // one pixel per unit
    dc_.m_pPalette = &palette_;
    dc_.Begin(canvas_, mapping, RenderContext::kNoColour);
    dc_.SetLayerTable(&layers_);
    EXPECT_EQ(DrawArcLengthDim(e, dc_), 1);
    dc_.End();
  }
  // The first text part holds the measured text. Without a layout there are no parts, and an empty
  // string makes the comparison fail instead of reading past the end.
  static std::string MainText(const CDimArcLengthData& d) {
    return d.parts->GetSize() > 0 ? d.parts->GetAt(0)->GetTextString() : std::string();
  }

  platform::RecordingCanvas canvas_;
  CCadDC dc_;
  CDialSelezionaColore palette_;
  CLayerTable layers_;
};

// The position is a plain 16-bit number, so that the value 7, outside the named ones, can be tried
// as well.
struct SymbolCase {
  std::int16_t position;
  const char* text;
};

TEST_F(ArcLengthDimDraw, AQuarterCircleOfRadius10MeasuresItsLengthWithTheArcSymbolBeforeOrAfter) {
  // Another position keeps whatever kind texts the style holds.
  const SymbolCase cases[] = {
      {kArcSymbolBefore, "A15.71"}, {kArcSymbolAfter, "15.71A"}, {kArcSymbolNone, "15.71"}, {7, "x15.71"}};
  for (const SymbolCase& c : cases) {
    SCOPED_TRACE(c.position);
    CStileQuota style = TestStyle();
    style.arcSymbolPosition = c.position;
    // A text already in the style shows what a position does to it. The three named positions
    // replace it, even the one without a symbol, which gives "15.71"; 7 leaves it alone and gives
    // "x15.71".
    style.kindTextBefore = "x";
    CCadElement e(1);
    CDimArcLengthData& d = Make(e, style);
    Draw(e);
    // The measured length is that of the arc of radius 10: 10 * pi / 2. Along the dimension arc of
    // radius 15 it would be about 23.56.
    EXPECT_NEAR(d.measurement, 15.707963267948966, 1e-12);
    EXPECT_EQ(MainText(d), c.text);
  }
}

TEST_F(ArcLengthDimDraw, ADimensionReadFromItsRecordShowsTheArcSymbolOnItsFirstDraw) {
  CCadElement original(1);
  // The element stays in scope while its record is taken, as Make returns a reference into it.
  const std::string bytes = RecordOf(Make(original, TestStyle()));
  auto payload = std::make_unique<CDimArcLengthData>();
  ASSERT_TRUE(ReadRecord(*payload, bytes));
  // The measurer is not part of the record and has to be set again. Regenerate is deliberately not
  // called, so the text checked below comes from the draw.
  payload->measurer = &Fake();
  // Taken before the payload is moved into the element. Moving the pointer leaves the object where
  // it is, so the reference stays good while the element holds it.
  CDimArcLengthData& d = *payload;
  CCadElement e(2);
  ASSERT_TRUE(
      e.SetGeometry(kTypeDimArcLength, nullptr, ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload)))));
  Draw(e);
  EXPECT_EQ(MainText(d), "A15.71");
}

TEST(ArcLengthDimElement, ANewDimensionHasItsArcThePickedRadiusAndACurveAlongIt) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  // (9, 12) is 15 from the centre, so the picked point sets the dimension arc's radius, while the
  // measured arc keeps its 10.
  CDimArcLengthData& d = Make(e, style, {9, 12});
  EXPECT_EQ(e.GetType(), kTypeDimArcLength);
  EXPECT_DOUBLE_EQ(d.geo.arcRadius, 15.0);
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{0, 0}));
  ExpectPoint(GetArcLengthDimDefPoint1(e), {10, 0}, "definition point 1");
  ExpectPoint(GetArcLengthDimDefPoint2(e), {0, 10}, "definition point 2");
  ExpectPoint(GetArcLengthDimArcStart(e), {15, 0}, "arc start");
  ExpectPoint(GetArcLengthDimArcEnd(e), {0, 15}, "arc end");
  // The arc grip stands at a third of the quarter turn, 30 degrees from the start.
  ExpectPoint(GetArcLengthDimArcGrip(e), Polar(15, kPi / 6), "arc grip");
  // Definition point 1, the dimension arc, definition point 2.
  const VessaCurve* curve = e.GetCurve();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->kind, kVessaPath);
  const VessaVertexArray& v = VessaCurvePath(curve)->main;
  ASSERT_EQ(v.count, 4);
  // The path goes out from the measured arc at radius 10 to the dimension arc at 15, along it, and
  // back in to 10.
  const VessaPoint expected[4] = {{10, 0}, {15, 0}, {0, 15}, {0, 10}};
  for (int i = 0; i < 4; ++i) ExpectPoint({v.vertices[3 * i], v.vertices[3 * i + 1]}, expected[i], "vertex");
  EXPECT_NEAR(curve->extents.maxX, 15.0, 1e-7);
  EXPECT_NEAR(curve->extents.maxY, 15.0, 1e-7);

  // On an element without such a dimension the calls must fail quietly: null, a zero point or
  // false.
  CCadElement line(2);
  EXPECT_EQ(annotation::GetArcLengthDimData(line), nullptr);
  EXPECT_EQ(GetArcLengthDimArcGrip(line).x, 0.0);
  EXPECT_FALSE(UpdateArcLengthDim(line));
  EXPECT_EQ(GetArcLengthDimTextBox(line, nullptr), nullptr);
  EXPECT_FALSE(annotation::MoveArcLengthDimGrip(line, kArcLengthGripText, {1, 1}));
  EXPECT_NE(annotation::NewDimensionPayload(kTypeDimArcLength), nullptr);
}

TEST(ArcLengthDimElement, AnArcWithoutRadiusIsRefusedAndTheDimensionStaysAsItWas) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  Make(e, style);
  // Taken before the refused calls; the comparison further down shows that none of them left a
  // partial change.
  const std::string before = RecordOf(*e.GetDimensionData());
  ArcLengthDimParams zero;
  zero.endAngle = kPi / 2;  // radius 0, dimension arc point at the centre
  zero.style = &style;
  EXPECT_FALSE(SetArcLengthDim(e, zero));
  ArcLengthDimParams notANumber = zero;
  notANumber.radius = 10;
  notANumber.endAngle = std::nan("");
  EXPECT_FALSE(SetArcLengthDim(e, notANumber));
  // A definition point dragged onto the centre, a scale by 0: no radius left.
  EXPECT_FALSE(annotation::MoveArcLengthDimGrip(e, kArcLengthGripDefPoint1, {0, 0}));
  EXPECT_FALSE(e.GetDimensionData()->Scale({0, 0}, 0.0));
  ASSERT_EQ(e.GetType(), kTypeDimArcLength);
  EXPECT_EQ(RecordOf(*e.GetDimensionData()), before);

  // A refused creation must not leave a half-made dimension: the element keeps type 0 and has no
  // payload.
  CCadElement fresh(2);
  EXPECT_FALSE(SetArcLengthDim(fresh, zero));
  EXPECT_EQ(fresh.GetType(), 0);
  EXPECT_EQ(fresh.GetDimensionData(), nullptr);
}

TEST(ArcLengthDimElement, TheRecordMatchesItsFieldLayoutByteForByte) {
  // The fields are set directly and no layout is run, so the record holds exactly these values.
  CDimArcLengthData d;
  d.style->name = "Arcs";
  d.geo.radius = 10;
  d.geo.startAngle = 0.25;
  d.geo.endAngle = 1.5;
  d.geo.centre = {1, 2};
  d.geo.reserved = {7, 9};
  d.geo.arcRadius = 15;
  d.geo.gapStart = 0.5;
  d.geo.gapEnd = 0.75;
  d.geo.leaderStart = {3, 4};
  d.geo.leaderEnd = {5, 6};
  d.geo.textRotationFixed = 1;
  d.geo.textRotation = -0.125;
  d.geo.textPlaced = 1;
  d.geo.textPosition = {8, -8};
  d.textOverride = "AB";
  std::string expected;
  for (const double v : {10.0, 0.25, 1.5, 1.0, 2.0}) Put(expected, v);
  Put<std::int32_t>(expected, 7);
  Put<std::int32_t>(expected, 9);
  for (const double v : {15.0, 0.5, 0.75, 3.0, 4.0, 5.0, 6.0}) Put(expected, v);
  Put<std::uint8_t>(expected, 1);
  Put(expected, -0.125);
  Put<std::uint8_t>(expected, 1);
  Put(expected, 8.0);
  Put(expected, -8.0);
  // Five doubles (40), two words (8), seven doubles (56), a flag and a double (9), a flag (1) and
  // two doubles (16) make 130 bytes.
  ASSERT_EQ(expected.size(), 130u);
  // The text's byte count comes first as 32 bits, then the characters without a terminator.
  Put<std::uint32_t>(expected, 2);
  expected += "AB";
  CMioMemFile styleRecord;
  // The style is written by its own Write, so this test fixes where it stands in the record and
  // not its own layout.
  d.style->Write(styleRecord, true);
  expected.append(reinterpret_cast<const char*>(styleRecord.Data()), static_cast<std::size_t>(styleRecord.GetLength()));
  const std::string bytes = RecordOf(d);
  EXPECT_EQ(bytes, expected);

  CDimArcLengthData back;
  ASSERT_TRUE(ReadRecord(back, bytes));
  EXPECT_EQ(RecordOf(back), bytes);
  EXPECT_EQ(back.style->name, "Arcs");
  EXPECT_EQ(back.textBox, nullptr);

  // The cuts fall at three places: 40 is right after the centre, 121 is one byte short of the end
  // of the text's x, and the last one loses the final byte of the style.
  for (const std::size_t cut : {std::size_t(40), std::size_t(121), bytes.size() - 1})
    EXPECT_FALSE(ReadRecord(*std::make_unique<CDimArcLengthData>(), bytes.substr(0, cut))) << cut;
  // No arc to measure (radius 0 at offset 0, dimension arc radius 0 at 48) or a number that is
  // not one: refused, as the layout would divide by the radii.
  for (const std::size_t offset : {std::size_t(0), std::size_t(48), std::size_t(8), std::size_t(122)}) {
    // A new copy for each offset, so that one broken number at a time has to cause the refusal.
    // Offset 8 is the start angle and 122 the text's y, the last number before the text.
    std::string bad = bytes;
    const double value = offset == 0 || offset == 48 ? 0.0 : HUGE_VAL;
    std::memcpy(bad.data() + offset, &value, sizeof value);
    EXPECT_FALSE(ReadRecord(*std::make_unique<CDimArcLengthData>(), bad)) << offset;
  }
}

TEST(ArcLengthDimElement, ACopyKeepsTheRecordAndTheTextsAndBuildsItsOwnDisplay) {
  CCadElement e(1);
  // The temporary style is gone after this statement; that is allowed because the dimension works
  // from its own copy.
  CDimArcLengthData& d = Make(e, TestStyle());
  CCadDC dc;
  // Builds the display first, so that the original has a text box and the copy's null one means
  // that it was not taken over.
  ASSERT_EQ(BuildArcLengthDimDisplay(e, dc), 1);
  ASSERT_NE(d.textBox, nullptr);
  const auto copy = d.Clone();
  auto& c = static_cast<CDimArcLengthData&>(*copy);
  EXPECT_EQ(RecordOf(c), RecordOf(d));
  EXPECT_EQ(c.textBox, nullptr);
  EXPECT_EQ(c.parts->GetSize(), d.parts->GetSize());
  EXPECT_DOUBLE_EQ(c.measurement, d.measurement);
}

TEST(ArcLengthDimElement, MovesTurnsMirrorsAndUniformScalesFollowTheArc) {
  CCadElement e(1);
  CDimArcLengthData& d = Make(e, TestStyle());
  // Nonzero beforehand, so that the zeros after the move show that it clears them.
  d.geo.reserved = {1, 1};
  ASSERT_TRUE(d.Move(5, 1));
  ExpectPoint(d.geo.centre, {5, 1}, "moved centre");
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_DOUBLE_EQ(d.geo.endAngle, kPi / 2);

  ASSERT_TRUE(d.Rotate({5, 1}, kPi / 4));
  EXPECT_NEAR(d.geo.startAngle, kPi / 4, kTol);
  EXPECT_NEAR(d.geo.endAngle, 3 * kPi / 4, kTol);

  // Mirrored in the vertical through the centre: the reflected end becomes the start.
  ASSERT_TRUE(d.Mirror({5, 1}, {5, 2}));
  // The reflection takes an angle a to pi - a, which maps pi/4..3 pi/4 onto itself. Without the
  // exchange of the ends the arc would run from 3 pi/4 to pi/4, the long way round.
  EXPECT_NEAR(d.geo.startAngle, kPi / 4, kTol);
  EXPECT_NEAR(d.geo.endAngle, 3 * kPi / 4, kTol);
  // Turns the arc back to 0..pi/2, so that the next reflection gives a range that does change.
  ASSERT_TRUE(d.Rotate({5, 1}, -kPi / 4));
  ASSERT_TRUE(d.Mirror({5, 1}, {6, 1}));  // in the horizontal: 0..pi/2 becomes -pi/2..0
  // The range -pi/2..0 comes back one turn higher, as 3 pi/2..2 pi. The length depends on the
  // difference of the two angles, so it stays 10 * pi / 2.
  EXPECT_NEAR(d.geo.startAngle, 3 * kPi / 2, kTol);
  EXPECT_NEAR(d.geo.endAngle, 2 * kPi, kTol);
  EXPECT_NEAR(d.measurement, 15.707963267948966, 1e-9);

  // Scaling about the centre leaves it in place and doubles both radii; the overall scale in the
  // dimension's own style follows, so the text and arrowheads keep their proportion.
  ASSERT_TRUE(d.Scale({5, 1}, 2.0));
  EXPECT_NEAR(d.geo.radius, 20, kTol);
  EXPECT_NEAR(d.geo.arcRadius, 30, kTol);
  EXPECT_FLOAT_EQ(d.style->overallScale, 2.0f);
  EXPECT_NEAR(d.measurement, 2 * 15.707963267948966, 1e-9);

  // Unequal factors and turning maps leave an arc-length dimension as it is.
  const std::string before = RecordOf(d);
  // Factors 2 and 1 would turn the circle into an ellipse, which has no single radius to store.
  EXPECT_FALSE(d.ScaleXY({0, 0}, 2.0, 1.0, std::sqrt(2.0)));
  // This matrix is a quarter turn: x becomes -y and y becomes x. It is refused although it would
  // keep the circle round.
  EXPECT_FALSE(d.Transform(VessaMatrix{0, -1, 0, 1, 0, 0}, 1.0));
  EXPECT_EQ(RecordOf(d), before);
  // The matrix reads row by row, with the shift last in each row: x' = 3x + 1 and y' = 3y + 2. The
  // centre (5, 1) therefore goes to (16, 5) and the radius 20 becomes 60.
  ASSERT_TRUE(d.Transform(VessaMatrix{3, 0, 1, 0, 3, 2}, 3.0));
  EXPECT_NEAR(d.geo.radius, 60, kTol);
  ExpectPoint(d.geo.centre, {16, 5}, "centre through the matrix");
  ASSERT_TRUE(d.ScaleXY({16, 5}, 0.5, 0.5, 0.5));
  // The dimension arc's radius went 30, 90 under the matrix, and 45 after the factor 0.5.
  EXPECT_NEAR(d.geo.arcRadius, 45, kTol);
}

TEST(ArcLengthDimElement, GripsMoveTheMeasuredArcTheDimensionArcAndTheText) {
  CCadElement e(1);
  Make(e, TestStyle());
  CPointList grips;
  ASSERT_TRUE(annotation::GetArcLengthDimData(e)->AppendPointGrips(grips));
  ASSERT_EQ(grips.GetSize(), 6);
  EXPECT_NEAR(grips[kArcLengthGripDefPoint2]->y, 10, kTol);
  EXPECT_NEAR(grips[kArcLengthGripArcStart]->x, 15, kTol);
  // 15 * sin(30 degrees) = 7.5, the arc grip's place a third of the way along the quarter.
  EXPECT_NEAR(grips[kArcLengthGripArc]->y, 7.5, kTol);

  // A start dragged below the x axis and out to 12.
  ASSERT_TRUE(annotation::MoveArcLengthDimGrip(e, kArcLengthGripDefPoint1, Polar(12, -kPi / 4)));
  // Looked up again after the moves instead of being kept, so the test does not depend on the
  // element holding the same payload object throughout.
  CDimArcLengthData* d = annotation::GetArcLengthDimData(e);
  // The definition point sets the measured arc's start and radius together; the dimension arc
  // keeps its own radius.
  EXPECT_NEAR(d->geo.startAngle, -kPi / 4, kTol);
  EXPECT_NEAR(d->geo.radius, 12, kTol);
  EXPECT_NEAR(d->geo.arcRadius, 15, kTol);
  // An end dragged behind the start goes round by a whole turn.
  ASSERT_TRUE(annotation::MoveArcLengthDimGrip(e, kArcLengthGripDefPoint2, Polar(10, -kPi / 2)));
  d = annotation::GetArcLengthDimData(e);
  // The point stands at -pi/2, before the start at -pi/4, so 2 pi is added to keep the end after
  // the start.
  EXPECT_NEAR(d->geo.endAngle, 3 * kPi / 2, kTol);
  // A start dragged past the end comes back by a whole turn.
  ASSERT_TRUE(annotation::MoveArcLengthDimGrip(e, kArcLengthGripDefPoint2, Polar(10, kPi / 4)));
  ASSERT_TRUE(annotation::MoveArcLengthDimGrip(e, kArcLengthGripDefPoint1, Polar(10, 3 * kPi / 4)));
  d = annotation::GetArcLengthDimData(e);
  // 3 pi/4 lies beyond the end at pi/4, so 2 pi is taken off: the start becomes -5 pi/4 and the
  // sweep 3 pi/2.
  EXPECT_NEAR(d->geo.startAngle, 3 * kPi / 4 - 2 * kPi, kTol);
  EXPECT_NEAR(d->geo.endAngle, kPi / 4, kTol);

  ASSERT_TRUE(annotation::MoveArcLengthDimGrip(e, kArcLengthGripText, {40, 40}));
  d = annotation::GetArcLengthDimData(e);
  EXPECT_EQ(d->geo.textPlaced, 1);
  VessaPoint anchor{0, 0};
  // (0, 30) is 30 from the centre, which becomes the dimension arc's radius. The call goes through
  // the payload's own method, which also reports the anchor.
  ASSERT_TRUE(d->MovePointGrip(e, kArcLengthGripArc, {0, 30}, anchor));
  ExpectPoint(anchor, {0, 0}, "the dimension arc turns about the centre");
  d = annotation::GetArcLengthDimData(e);
  EXPECT_NEAR(d->geo.arcRadius, 30, kTol);
  ExpectPoint(d->geo.textPosition, {40, 40}, "a placed text stays");
  // A move must carry the measurer along; otherwise the next layout would use other text widths.
  EXPECT_EQ(d->measurer, &Fake());
  EXPECT_FALSE(annotation::MoveArcLengthDimGrip(e, 6, {0, 0}));
}

TEST(ArcLengthDimElement, HandlesTurnTheTextAndCarryTheWholeDimension) {
  CCadElement e(1);
  CDimArcLengthData& d = Make(e, TestStyle(), {0, 15}, kPi / 2, "AB");
  CPointList handles;
  ASSERT_TRUE(d.AppendHandleGrips(handles));
  ASSERT_EQ(handles.GetSize(), 2);
  // Before the first draw the text-angle handle stands a fifth of the radius out.
  EXPECT_NEAR(handles[kArcLengthHandleTextAngle]->x, d.geo.textPosition.x + 2, kTol);
  EXPECT_NEAR(handles[kArcLengthHandleCentre]->x, 0, kTol);

  VessaPoint anchor{0, 0};
  // Copied because the handle moves below change the position in the payload.
  const VessaPoint text = d.geo.textPosition;
  // The handle is dragged straight above the text, so the direction from text to handle is pi/2;
  // the rotation then counts as fixed.
  ASSERT_TRUE(d.MoveHandleGrip(e, kArcLengthHandleTextAngle, {text.x, text.y + 5}, anchor));
  EXPECT_NEAR(d.geo.textRotation, kPi / 2, kTol);
  EXPECT_EQ(d.geo.textRotationFixed, 1);

  // The centre was at the origin, so everything shifts by (10, 20): definition point 1 goes from
  // (10, 0) to (20, 20), and the length does not change.
  ASSERT_TRUE(d.MoveHandleGrip(e, kArcLengthHandleCentre, {10, 20}, anchor));
  ExpectPoint(d.geo.centre, {10, 20}, "centre");
  ExpectPoint(d.geo.textPosition, {text.x + 10, text.y + 20}, "text carried along");
  ExpectPoint(GetArcLengthDimDefPoint1(e), {20, 20}, "definition point 1");
  // Read without rebuilding the curve by hand, so the handle move itself has to bring the
  // element's curve up to date.
  const VessaVertexArray& v = VessaCurvePath(e.GetCurve())->main;
  ExpectPoint({v.vertices[0], v.vertices[1]}, {20, 20}, "the element's curve follows");
  EXPECT_NEAR(d.measurement, 15.707963267948966, 1e-12);
  EXPECT_FALSE(d.MoveHandleGrip(e, 2, {0, 0}, anchor));
}

TEST(ArcLengthDimElement, ThePickFindsTheTextBoxItsFrameAndTheCentre) {
  CStileQuota style = TestStyle();
  // Height 2 and half of it per character make "AB" 2 wide; half of that plus the gap gives the
  // box a half width of 1.5.
  style.textHeight = 2.0f;
  CCadElement e(1);
  CDimArcLengthData& d = Make(e, style, {0, 15}, kPi / 2, "AB");
  const VessaPoint t = d.geo.textPosition;
  EXPECT_FALSE(d.HitTestBeyondCurve(t.x, t.y, 0.1));  // nothing drawn yet: no text box
  CCadDC dc;
  ASSERT_EQ(BuildArcLengthDimDisplay(e, dc), 1);
  EXPECT_TRUE(d.HitTestBeyondCurve(t.x, t.y, 0.1));
  EXPECT_TRUE(d.HitTestBeyondCurve(0.05, 0.0, 0.1));  // the centre
  // Just beyond the box's right edge (half width 0.5 + 1): only a framed text is picked there.
  const VessaPoint edge{t.x + 1.55, t.y};
  EXPECT_FALSE(d.HitTestBeyondCurve(edge.x, edge.y, 0.1));
  d.style->textFrame = 1;
  EXPECT_TRUE(d.HitTestBeyondCurve(edge.x, edge.y, 0.1));
  EXPECT_FALSE(d.HitTestBeyondCurve(t.x + 5, t.y, 0.1));
}

struct ArrowCase {
  const char* name;
  double end;
  bool suppressOutside;
  bool present;
  double firstAngle, secondAngle;  // as offsets from the start and end angles
};

TEST(ArcLengthDimElement, ArrowheadsPointAtTheExtensionLinesFromInsideOrOutside) {
  // An arrowhead of size 1 on radius 15 spans about 1/15 of a radian and lies along the chord,
  // which leans from the tangent by half of that, about 0.033.
  const double lean = 1.0 / 15.0 / 2.0;  // half the arrow size over the dimension arc's radius
  // A quarter turn at radius 15 is about 23.6 long and has room for the arrowheads inside. With an
  // end angle of 0.1 the arc is 1.5 long, so they go outside and point the other way.
  const ArrowCase cases[] = {
      {"inside", kPi / 2, false, true, -kPi / 2 + lean, kPi / 2 - lean},
      {"inside, suppressing outside ones hides nothing", kPi / 2, true, true, -kPi / 2 + lean, kPi / 2 - lean},
      {"outside", 0.1, false, true, kPi / 2 - lean, -kPi / 2 + lean},
      {"outside and suppressed", 0.1, true, false, 0, 0},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(c.name);
    CStileQuota style = TestStyle();
    style.suppressOutsideArrows = c.suppressOutside ? 1 : 0;
    style.textHeight = 1.0f;
    CCadElement e(1);
    Make(e, style, {0, 15}, c.end, "AB");
    annotation::DimArrowheadReport first, second;
    GetDimArrowheads(e, first, second);
    EXPECT_DOUBLE_EQ(first.size, 1.0);
    // Suppressed arrowheads are reported with kind -1 while their size is still given; their tips
    // and angles are not checked.
    if (!c.present) {
      EXPECT_EQ(first.kind, -1);
      EXPECT_EQ(second.kind, -1);
      continue;
    }
    EXPECT_EQ(first.kind, 0);
    ExpectPoint(first.tip, {15, 0}, "first tip");
    ExpectPoint(second.tip, Polar(15, c.end), "second tip");
    // The arc starts at angle 0, so the first offset is the direction itself; the second has to be
    // added to the end angle.
    EXPECT_NEAR(first.angle, c.firstAngle, kTol);
    EXPECT_NEAR(second.angle, c.end + c.secondAngle, kTol);
  }
}

}  // namespace arc_length_dim_element_test
