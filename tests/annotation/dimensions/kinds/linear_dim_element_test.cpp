// Linear dimension elements: creation from the parameter record, the stored record's field
// offsets, all-or-nothing reads, copies, the maps of the element operations (move, rotate,
// uniform and unequal scale) and the grip moves with and without a user-placed text.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "kernel/evaluation/Evaluate.h"

namespace linear_dim_element_test {

// The tolerance for single numbers; ExpectPoint below allows 1e-7, since its points come out of
// chains of turns, mirrors and scalings.
constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

std::string Bytes(const CMioMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// The bytes hold what the payload stores, so comparing two of these strings compares the whole
// stored state at once.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return Bytes(f);
}

// Copies with memcpy because the record is packed: a double at offset 173 is not aligned for a
// direct read. There is no bounds check, so offset + sizeof(T) must stay within the string.
template <typename T>
T At(const std::string& bytes, std::size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

// Sizes that make the numbers easy: arrow size 1 (arrow room 4), gap 0.5, text height 2.
CStileQuota TestStyle() {
  CStileQuota s;
  s.name = "Test";
  s.arrowSize = 1.0f;
  s.textGap = 0.5f;
  s.textHeight = 2.0f;
  s.extBeyondDimLine = 1.25f;
  s.extLineOffset = 0.625f;
  s.overallScale = 1.0f;
  return s;
}

// Static because the payload keeps a plain pointer to the measurer, which must therefore outlive
// the elements of every test.
const annotation::FixedWidthMeasurer& Fake() {
  static const annotation::FixedWidthMeasurer measurer(0.5);
  return measurer;
}

// SetLinearDim runs before the fake measurer is in place, so the layout is regenerated once the
// measurer is set. The reference returned points into the element's payload and is good only while
// the element keeps that payload; a move of a definition point replaces it.
CDimLinearData& Make(CCadElement& e, VessaPoint p0, VessaPoint p1, VessaPoint location, std::int16_t subkind,
                     const CStileQuota& style, double angle = 0.0) {
  annotation::LinearDimParams params;
  params.p0 = p0;
  params.p1 = p1;
  params.location = location;
  params.subkind = subkind;
  params.angle = angle;
  params.style = &style;
  params.words = {7, 7, 7, 7};
  params.textOverride = "AB";  // 2 x 1 wide with the fake measurer: fits every line here
  SetLinearDim(e, params);
  CDimLinearData& d = *GetLinearDimData(e);
  d.measurer = &Fake();
  d.Regenerate(&e);
  return d;
}

// The text in what names the point in the failure message, since one test checks many points.
void ExpectPoint(const VessaPoint& actual, const VessaPoint& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-7) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-7) << what;
}

// The direction from P0 to P1 is (0.6, 0.8) and its normal (-0.8, 0.6). The location (0, 1) lies
// 0.6 along that normal, so X1 is P0 + 0.6 * (-0.8, 0.6) = (-0.48, 0.36).
TEST(LinearDimElement, AnAlignedDimensionOfThreeFourMeasuresFive) {
  CCadElement e(1);
  const CStileQuota style = TestStyle();
  CDimLinearData& d = Make(e, {0, 0}, {3, 4}, {0, 1}, annotation::kLinearDimAligned, style);
  EXPECT_EQ(e.GetType(), kTypeDimLinear);
  EXPECT_NEAR(d.measurement, 5.0, kTol);
  EXPECT_NEAR(d.geo.angle, std::atan2(4.0, 3.0), kTol);
  // Make passes four 7s as words, yet the finished dimension holds zeros here.
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
  // The element's curve is the path P0, X1, X2, P1.
  const VessaCurve* curve = e.GetCurve();
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->kind, kVessaPath);
  const VessaVertexArray& v = VessaCurvePath(curve)->main;
  ASSERT_EQ(v.count, 4);
  // Each vertex takes three doubles: x, y and bulge. Indices 3 and 4 are therefore the x and y of
  // X1, and index 9 is the x of P1.
  EXPECT_NEAR(v.vertices[3], -0.48, kTol);
  EXPECT_NEAR(v.vertices[4], 0.36, kTol);
  EXPECT_NEAR(v.vertices[9], 3.0, kTol);
}

// The offsets follow from packed fields: P0 at 0, P1 at 16, four 32-bit words from 32, X1 at 48
// and X2 at 64. The text position takes 173 to 188, the text length 189 to 192, and the text
// starts at 193. Inserting or widening a field moves all that follow and makes older records
// unreadable.
TEST(LinearDimElement, TheRecordKeepsItsFieldsAtTheirOffsets) {
  CCadElement e(1);
  const CStileQuota style = TestStyle();
  CDimLinearData& d = Make(e, {1, 2}, {11, 2}, {6, 9}, annotation::kLinearDimHorizontal, style);
  // Four different values, so that the word found at offset 44 can only be the last one.
  d.geo.reserved = {1, 2, 3, 4};
  d.geo.obliqueOn = 1;
  const std::string bytes = RecordOf(d);
  EXPECT_EQ(At<double>(bytes, 0), 1.0);
  EXPECT_EQ(At<double>(bytes, 24), 2.0);
  EXPECT_EQ(At<std::int32_t>(bytes, 44), 4);
  EXPECT_NEAR(At<double>(bytes, 48), 1.0, kTol);  // X1.x
  EXPECT_NEAR(At<double>(bytes, 72), 9.0, kTol);  // X2.y
  EXPECT_EQ(At<std::int16_t>(bytes, 152), annotation::kLinearDimHorizontal);
  EXPECT_EQ(At<std::uint8_t>(bytes, 162), 1);
  EXPECT_EQ(At<double>(bytes, 173), d.geo.textPosition.x);
  EXPECT_EQ(At<std::int32_t>(bytes, 189), 2);
  EXPECT_EQ(bytes.substr(193, 2), "AB");
  // The style ends the record. Comparing the whole remainder from 195 shows both that it starts
  // right after the two text bytes and that nothing follows it.
  CMioMemFile styleRecord;
  d.style->Write(styleRecord, true);
  EXPECT_EQ(bytes.substr(195), Bytes(styleRecord));
}

TEST(LinearDimElement, ARecordReadsBackWholeOrNotAtAll) {
  CCadElement e(1);
  const CStileQuota style = TestStyle();
  CDimLinearData& d = Make(e, {1, 2}, {11, 5}, {6, 9}, annotation::kLinearDimAligned, style);
  // Set after the regeneration and written straight away: the two percent signs must come back as
  // two plain characters.
  d.textOverride = "%%";
  const std::string bytes = RecordOf(d);

  CDimLinearData back;
  CMioMemFile in;
  in.Write(bytes.data(), bytes.size());
  in.SeekToBegin();
  ASSERT_TRUE(back.Read(in));
  // Writing the loaded payload again and comparing bytes covers each stored field, including those
  // this test does not name.
  EXPECT_EQ(RecordOf(back), bytes);
  EXPECT_EQ(back.measurement, 0.0);  // shown after the first draw, not at load
  // Reading restores the stored fields but builds no frame curve.
  EXPECT_EQ(back.GetFrameCurve(), nullptr);

  // The cuts fall at different stages: an empty file, the middle of the geometry, the second byte
  // of the text length at 189, and one byte short of the style's end.
  for (std::size_t cut : {std::size_t{0}, std::size_t{100}, std::size_t{190}, bytes.size() - 1}) {
    SCOPED_TRACE(cut);
    CDimLinearData partial;
    CMioMemFile shortFile;
    shortFile.Write(bytes.data(), cut);
    shortFile.SeekToBegin();
    EXPECT_FALSE(partial.Read(shortFile));
  }

  // A coordinate that is not a number, or an angle of infinity, is refused.
  for (const std::size_t offset : {std::size_t{0}, std::size_t{144}}) {
    // Only eight bytes change and the length stays right, so the refusal comes from the value
    // itself. Offset 0 is the x of P0 and 144 the angle just before the subkind.
    std::string broken = bytes;
    const double bad = offset == 0 ? std::nan("") : HUGE_VAL;
    std::memcpy(broken.data() + offset, &bad, sizeof bad);
    CMioMemFile hostile;
    hostile.Write(broken.data(), broken.size());
    hostile.SeekToBegin();
    EXPECT_FALSE(CDimLinearData().Read(hostile)) << offset;
  }
}

// Equal records alone would not show a shared style, so the original's arrow size is changed
// afterwards and the copy must still hold 1.
TEST(LinearDimElement, ACopyHasTheSameRecordAndItsOwnStyle) {
  CCadElement e(1);
  const CStileQuota style = TestStyle();
  CDimLinearData& d = Make(e, {0, 0}, {10, 0}, {5, 5}, annotation::kLinearDimHorizontal, style);
  const auto copy = d.Clone();
  EXPECT_EQ(RecordOf(*copy), RecordOf(d));
  d.style->arrowSize = 3.0f;
  EXPECT_EQ(static_cast<CDimLinearData&>(*copy).style->arrowSize, 1.0f);
}

// Each operation starts from the result of the one before. The line begins as X1 (0, 5) to X2 (10,
// 5) with the text at (5, 5).
TEST(LinearDimElement, TheElementOperationsMoveTurnAndScaleTheDimension) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimLinearData& d = Make(e, {0, 0}, {10, 0}, {5, 5}, annotation::kLinearDimHorizontal, style);
  // Nonzero words, so that the zeros after the move show that it clears them.
  d.geo.reserved = {1, 1, 1, 1};

  ASSERT_TRUE(d.Move(3, -2));
  ExpectPoint(d.geo.p0, {3, -2}, "moved P0");
  ExpectPoint(d.geo.x2, {13, 3}, "moved X2");
  ExpectPoint(d.geo.textPosition, {8, 3}, "moved text");
  EXPECT_EQ(d.geo.reserved, (std::array<std::int32_t, 4>{0, 0, 0, 0}));

  // About (3, -2), X1 (3, 3) lies at (0, 5), which a quarter turn takes to (-5, 0), hence (-2,
  // -2). X2 lies at (10, 5) and goes to (-5, 10), hence (-2, 8).
  ASSERT_TRUE(d.Rotate({3, -2}, kPi / 2));
  ExpectPoint(d.geo.x1, {-2, -2}, "turned X1");
  ExpectPoint(d.geo.x2, {-2, 8}, "turned X2");
  EXPECT_NEAR(d.geo.angle, kPi / 2, kTol);
  EXPECT_NEAR(d.geo.length, 10, kTol);
  ExpectPoint(d.geo.textPosition, {-2, 3}, "text stays on the line's middle");

  // Doubling the offsets from (3, -2) takes the line to x = -7, from y = -2 to 18, so its middle
  // is (-7, 8). The style's overall scale doubles too, so arrows and text grow with the geometry.
  ASSERT_TRUE(d.Scale({3, -2}, 2.0));
  EXPECT_NEAR(d.geo.length, 20, kTol);
  EXPECT_FLOAT_EQ(d.style->overallScale, 2.0f);
  ExpectPoint(d.geo.textPosition, {-7, 8}, "text at the scaled line's middle");
}

// X1 (0, 5) lies on the axis and stays while X2 goes to (-10, 5). The line now runs to the left,
// at angle pi, but the text angle stays 0 so that the text is not upside down.
TEST(LinearDimElement, AMirrorTurnsTheLineAndKeepsTheTextReadable) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimLinearData& d = Make(e, {0, 0}, {10, 0}, {5, 5}, annotation::kLinearDimHorizontal, style);
  ASSERT_TRUE(d.Mirror({0, 0}, {0, 1}));  // the y axis
  ExpectPoint(d.geo.x2, {-10, 5}, "X2 mirrored");
  EXPECT_NEAR(d.geo.angle, kPi, kTol);
  EXPECT_NEAR(d.geo.length, 10, kTol);
  ExpectPoint(d.geo.textPosition, {-5, 5}, "text at the mirrored middle");
  EXPECT_NEAR(d.geo.textAngle, 0.0, kTol);
}

// The text (5, 5) maps to (10, 2.5) and P1 (0, 10) to (0, 5). The subkind stays vertical, so the
// new line stands at x = 10 and spans the mapped points from y = 0 to 5.
TEST(LinearDimElement, UnequalScalingSetsTheLineAnewThroughTheText) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimLinearData& d = Make(e, {0, 0}, {0, 10}, {5, 5}, annotation::kLinearDimVertical, style);
  ASSERT_TRUE(d.ScaleXY({0, 0}, 2.0, 0.5, 1.0));
  EXPECT_EQ(d.geo.subkind, annotation::kLinearDimVertical);
  ExpectPoint(d.geo.x1, {10, 0}, "X1 under the mapped text");
  ExpectPoint(d.geo.x2, {10, 5}, "X2");
  EXPECT_NEAR(d.geo.length, 5, kTol);
}

TEST(LinearDimElement, GripsMoveTheLineTheTextAndTheDefinitionPoints) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimLinearData& d = Make(e, {0, 0}, {10, 0}, {5, 5}, annotation::kLinearDimHorizontal, style);
  const auto grips = d.Grips();
  ExpectPoint(grips[kLinearGripX2], {10, 5}, "grip 3 is X2");

  // Distinct l1 and l2 are how a leader shows in the geometry; equal points would give a Manhattan
  // distance of 0.
  ASSERT_TRUE(annotation::MoveLinearDimGrip(e, kLinearGripText, {5, 20}));
  EXPECT_EQ(d.geo.textPlacedByUser, 1);
  ExpectPoint(d.geo.textPosition, {5, 20}, "text where the user put it");
  EXPECT_GT(annotation::DimManhattan(d.geo.l1, d.geo.l2), 0.0);  // far from the line: a leader

  // X1 goes from (0, 5) to (0, 8), and the same step of 3 takes the placed text from y = 20 to 23.
  ASSERT_TRUE(annotation::MoveLinearDimGrip(e, kLinearGripX1, {0, 8}));
  ExpectPoint(d.geo.x1, {0, 8}, "line moved up");
  ExpectPoint(d.geo.textPosition, {5, 23}, "the user's text moved with X1");
  // The valid grip numbers are 0 to 4, so 9 is refused.
  EXPECT_FALSE(annotation::MoveLinearDimGrip(e, 9, {0, 0}));
}

// The text is placed first and P0 moved second. With userPlacedText at 0 the move drops the
// placement and lays the text on the line again; with 1 the text stays at (30, 20).
TEST(LinearDimElement, MovingADefinitionPointKeepsAUserTextOnlyWhenTheStyleSaysSo) {
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    CStileQuota style = TestStyle();
    style.userPlacedText = keep ? 1 : 0;
    CCadElement e(1);
    Make(e, {0, 0}, {10, 0}, {5, 5}, annotation::kLinearDimHorizontal, style);
    ASSERT_TRUE(annotation::MoveLinearDimGrip(e, kLinearGripText, {30, 20}));
    ASSERT_TRUE(annotation::MoveLinearDimGrip(e, kLinearGripP0, {-4, 0}));
    // Fetched only after the grip moves, because moving a definition point can replace the payload
    // and leave an earlier reference dangling.
    CDimLinearData& d = *GetLinearDimData(e);
    ExpectPoint(d.geo.x1, {-4, 5}, "X1 under the new P0");
    if (keep) {
      ExpectPoint(d.geo.textPosition, {30, 20}, "text stays");
    } else {
      EXPECT_EQ(d.geo.textPlacedByUser, 0);
      EXPECT_NEAR(d.geo.textPosition.y, 5, 1e-7);  // back on the line
    }
  }
}

// The horizontal dimension measures only along x, so P1 at (20, -3) gives a length of 20, and the
// line stays at y = 5.
TEST(LinearDimElement, TheGripInterfaceListsFiveGripsAndSurvivesARebuild) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  Make(e, {0, 0}, {10, 0}, {5, 5}, annotation::kLinearDimHorizontal, style);
  CPointList grips;
  ASSERT_TRUE(e.GetDimensionData()->AppendPointGrips(grips));
  ASSERT_EQ(grips.GetSize(), 5);
  EXPECT_NEAR(grips[kLinearGripX1]->x, 0, kTol);
  EXPECT_NEAR(grips[kLinearGripX1]->y, 5, kTol);
  EXPECT_NEAR(grips[kLinearGripText]->x, 5, kTol);
  VessaPoint anchor{0, 0};
  // Moving P1 replaces the payload the call was made on; the element keeps the new one.
  ASSERT_TRUE(e.GetDimensionData()->MovePointGrip(e, kLinearGripP1, {20, -3}, anchor));
  const CDimLinearData* d = GetLinearDimData(e);
  ASSERT_NE(d, nullptr);
  EXPECT_NEAR(d->geo.length, 20, kTol);
  ExpectPoint(d->geo.x2, {20, 5}, "X2 over the new P1");
}

}  // namespace linear_dim_element_test
