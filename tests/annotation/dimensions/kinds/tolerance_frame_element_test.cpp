// Tolerance frame elements with one drawing unit per character: the outline as the element's
// curve, the texts made in the symbol and text fonts and turned with the frame, grips that move
// or turn the whole frame, restyling, copies, the payload record and a drawing that round-trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TestSupport.h"
#include "annotation/dimensions/kinds/DimTolerance.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "drawing/values/PointList.h"
#include "kernel/evaluation/Evaluate.h"

namespace tolerance_frame_element_test {

// Builds tolerance frame elements from a fixed set of texts and checks the outline curve, the text
// parts, the grips, the style, the copy and the stored record. Most tests go through Make, which
// puts a fixed-width measurer into the frame's payload and regenerates it, so expected widths can
// be counted in characters. CurveVertices then reads the outline back from the element, and Box
// supplies the outline it should equal. The record test works on payload bytes in memory, while
// the fixture at the end saves and loads a whole drawing and needs the payload hook installed
// first.
constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;
// Height of one frame row for the text height of 2 that TestStyle sets; the two must change
// together or Box no longer matches the drawn outline.
constexpr double kRow = kFrameRowHeightFactor * 2.0;

CStileQuota TestStyle() {
  CStileQuota s;
  s.name = "Frames";
  s.textHeight = 2.0f;  // one unit per character with the fixed-width measurer
  s.overallScale = 1.0f;
  return s;
}

// Row 1: position symbol (3), diameter 0.05 at maximum material (8), datum A (3): 14 wide.
CFrameTexts Sample() {
  CFrameTexts t;
  t.symbol[0] = 'j';
  t.leading[0][0] = 'n';
  t.tolerance[0][0] = "0.05";
  t.material[0][0] = 'm';
  t.datum[0][0] = "A";
  return t;
}

// SetToleranceFrame creates the payload before the test can reach it, so the measurer is swapped
// in afterwards and Regenerate lays the frame out again with it. The measurer is static because
// the payload keeps a plain pointer to it after this function returns. The returned reference is
// to data held by the element, so the element has to outlive it.
CDimToleranceData& Make(CCadElement& e, VessaPoint at, double rotation, const CFrameTexts& t = Sample()) {
  static const annotation::FixedWidthMeasurer fake(0.5);
  SetToleranceFrame(e, at, rotation, t, TestStyle());
  CDimToleranceData& d = *annotation::GetToleranceFrameData(e);
  d.measurer = &fake;
  d.Regenerate(&e);
  return d;
}

// Flattens the element's path to plain points. Vertices lie in one array with a stride of three
// numbers, of which x and y are read. An element without a curve, or with a curve of another kind,
// gives an empty list.
std::vector<VessaPoint> CurveVertices(const CCadElement& e) {
  std::vector<VessaPoint> out;
  const VessaCurve* c = e.GetCurve();
  if (!c || c->kind != kVessaPath) return out;
  const VessaVertexArray& v = VessaCurvePath(c)->main;
  for (int i = 0; i < v.count; ++i) out.push_back({v.vertices[3 * i], v.vertices[3 * i + 1]});
  return out;
}

void ExpectPoints(const std::vector<VessaPoint>& got, const std::vector<VessaPoint>& want) {
  // The size check has to be fatal, since the loop indexes both lists by the length of the
  // expected one.
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-7) << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-7) << i;
  }
}

// The insertion point is the middle of the left side, so the closed outline takes six points: it
// starts there, goes up and round by the right side, and ends where it began. Corners are set out
// unrotated and then turned about that point. For the sample, corner 2 is the top right one and
// corner 3 the bottom right one.
std::vector<VessaPoint> Box(VessaPoint o, double w, double angle) {
  std::vector<VessaPoint> v = {
      o, {o.x, o.y + kRow / 2}, {o.x + w, o.y + kRow / 2}, {o.x + w, o.y - kRow / 2}, {o.x, o.y - kRow / 2}, o};
  for (VessaPoint& p : v) p = annotation::TurnAbout(p, o, angle);
  return v;
}

TEST(ToleranceFrameElement, TheOutlineIsTheCurveAndEveryPieceATextOfTheRightFont) {
  CCadElement e(1);
  CDimToleranceData& d = Make(e, {10, 20}, 0);
  EXPECT_EQ(e.GetType(), kTypeDimTolerance);
  ExpectPoints(CurveVertices(e), Box({10, 20}, 14, 0));
  ASSERT_EQ(d.parts->GetSize(), 5);
  const struct {
    double x;
    const char* text;
    bool symbol;
  } pieces[] = {
      {11, "\u2316", true}, {14, "\u2300", true}, {15, "0.05", false}, {19, "\u24C2", true}, {22, "A", false}};
  // The expected x values follow from one unit of margin on both sides of a compartment. From 10,
  // the symbol fills 10 to 13 with its text at 11; the tolerance fills 13 to 21 with the diameter
  // at 14, the four characters of the value from 15 and the material mark at 19; the datum fills
  // 21 to 24 with its letter at 22.
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const CCadElement& part = *d.parts->GetAt(i);
    ASSERT_EQ(part.GetType(), kTypeText);
    const CTextData& text = *part.GetTextData();
    EXPECT_EQ(text.text, pieces[i].text);
    EXPECT_NEAR(text.insertion.x, pieces[i].x, kTol);
    EXPECT_NEAR(text.insertion.y, 20, kTol);
    EXPECT_EQ(text.alignment, 10);  // middle left
    EXPECT_EQ(text.style.faceName == kToleranceSymbolFace, pieces[i].symbol);
  }
  // The stored codes stay what they were; only the drawn texts are the mapped characters.
  EXPECT_EQ(d.texts.symbol[0], 'j');
  EXPECT_EQ(GetToleranceFramePoint(e).x, 10);
  EXPECT_EQ(GetToleranceFrameAngle(e), 0);
}

TEST(ToleranceFrameElement, ARotatedFrameTurnsItsTextsAndOutlineAboutTheInsertionPoint) {
  CCadElement e(1);
  CDimToleranceData& d = Make(e, {10, 20}, kPi / 2);
  ExpectPoints(CurveVertices(e), Box({10, 20}, 14, kPi / 2));
  const CTextData& position = *d.parts->GetAt(0)->GetTextData();
  // Unturned, this text stands at (11, 20), one unit right of the insertion point; the quarter
  // turn puts that unit above it.
  EXPECT_NEAR(position.insertion.x, 10, 1e-7);
  EXPECT_NEAR(position.insertion.y, 21, 1e-7);
  EXPECT_NEAR(position.angle, kPi / 2, 1e-7);
}

TEST(ToleranceFrameElement, AnEmptyFrameCollapsesOntoItsInsertionPointWithoutTexts) {
  CCadElement e(1);
  // Without texts the frame has neither width nor row height, so the outline's points fall
  // together.
  CDimToleranceData& d = Make(e, {3, 4}, 0, CFrameTexts{});
  EXPECT_EQ(d.parts->GetSize(), 0);
  for (const VessaPoint& p : CurveVertices(e)) {
    EXPECT_NEAR(p.x, 3, kTol);
    EXPECT_NEAR(p.y, 4, kTol);
  }
}

TEST(ToleranceFrameElement, AnyGripButTheFirstMovesTheWholeFrame) {
  CCadElement e(1);
  CDimToleranceData& d = Make(e, {0, 0}, 0);
  CPointList grips;
  ASSERT_TRUE(d.AppendPointGrips(grips));
  ExpectPoints(
      [&] {
        std::vector<VessaPoint> v;
        for (int i = 0; i < grips.GetSize(); ++i) v.push_back({grips.GetAt(i)->x, grips.GetAt(i)->y});
        return v;
      }(),
      Box({0, 0}, 14, 0));
  VessaPoint anchor{};
  // Grip 0 is the insertion point itself; the call is refused and must leave the frame where it
  // was.
  EXPECT_FALSE(d.MovePointGrip(e, 0, {50, 50}, anchor));
  EXPECT_EQ(d.insertion.x, 0);
  // Dragging the corner from (14, -kRow / 2) to (20, 5) is a shift of (6, 5 + kRow / 2), which the
  // insertion point takes over unchanged. The outline and the first text, now at 6 + 1, must
  // follow without a separate call to regenerate.
  ASSERT_TRUE(d.MovePointGrip(e, 3, {20, 5}, anchor));  // the corner (14, -kRow / 2)
  EXPECT_NEAR(d.insertion.x, 6, 1e-7);
  EXPECT_NEAR(d.insertion.y, 5 + kRow / 2, 1e-7);
  ExpectPoints(CurveVertices(e), Box(d.insertion, 14, 0));
  EXPECT_NEAR(d.parts->GetAt(0)->GetTextData()->insertion.x, 7, 1e-7);
}

TEST(ToleranceFrameElement, TheHandleTurnsTextsAndFrameTogether) {
  CCadElement e(1);
  CDimToleranceData& d = Make(e, {5, 5}, 0);
  CPointList handles;
  ASSERT_TRUE(d.AppendHandleGrips(handles));
  ASSERT_EQ(handles.GetSize(), 1);
  EXPECT_NEAR(handles.GetAt(0)->x, 19, 1e-7);
  VessaPoint anchor{};
  // The handle sits at the far end of the centre line, 5 + 14 = 19. Only the direction from the
  // insertion point to the target counts: (5, 30) is straight above (5, 5), giving a quarter turn,
  // and its distance of 25 does not stretch the frame.
  ASSERT_TRUE(d.MoveHandleGrip(e, 0, {5, 30}, anchor));
  EXPECT_NEAR(d.rotation, kPi / 2, 1e-12);
  ExpectPoints(CurveVertices(e), Box({5, 5}, 14, kPi / 2));
  EXPECT_NEAR(d.parts->GetAt(4)->GetTextData()->insertion.y, 5 + 12, 1e-7);  // datum A
}

TEST(ToleranceFrameElement, ElementOperationsMoveAndTurnTheFrame) {
  CCadElement e(1);
  CDimToleranceData& d = Make(e, {1, 2}, 0);
  ASSERT_TRUE(d.Rotate({0, 0}, kPi / 2));
  // Rotate is called on the payload here, so the element's curve is rebuilt by hand before its
  // vertices are read.
  d.RebuildElementCurve(e);
  EXPECT_NEAR(d.insertion.x, -2, 1e-12);
  EXPECT_NEAR(d.insertion.y, 1, 1e-12);
  EXPECT_NEAR(d.rotation, kPi / 2, 1e-12);
  ExpectPoints(CurveVertices(e), Box({-2, 1}, 14, kPi / 2));
  // Scaling about the origin also moves the insertion point, from (-2, 1) to (-4, 2). The factor
  // goes into the style's overall scale, and the width grows from 14 to 28, which runs along +y
  // after the quarter turn.
  ASSERT_TRUE(d.Scale({0, 0}, 2.0));
  d.RebuildElementCurve(e);
  EXPECT_FLOAT_EQ(d.style->overallScale, 2.0f);
  EXPECT_NEAR(CurveVertices(e)[2].y, 2 + 28, 1e-7);  // twice the text height: twice the width
}

TEST(ToleranceFrameElement, RestylingRegeneratesAndThereIsNoTextOverride) {
  CCadElement e(1);
  Make(e, {0, 0}, 0);
  CStileQuota taller = TestStyle();
  taller.textHeight = 4.0f;
  // Doubling the text height from 2 to 4 doubles the character width too, hence 28 for the right
  // side.
  SetDimStyle(e, taller);
  EXPECT_NEAR(CurveVertices(e)[2].x, 28, 1e-7);
  SetDimTextOverride(e, "X");
  EXPECT_EQ(GetDimTextOverride(e), "");
  EXPECT_EQ(GetDimStyleName(e), "Frames");
}

TEST(ToleranceFrameElement, ACopyKeepsTheTextsAndItsOwnParts) {
  CCadElement e(1);
  Make(e, {0, 0}, 0.5);
  CCadElement copy(2);
  copy.Copy(e);
  const CDimToleranceData* c = annotation::GetToleranceFrameData(copy);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->texts, Sample());
  EXPECT_EQ(c->rotation, 0.5);
  ASSERT_EQ(c->parts->GetSize(), 5);
  // A shared part would let a change to one element's texts reach the other, so the pointers must
  // differ.
  EXPECT_NE(c->parts->GetAt(0), annotation::GetToleranceFrameData(e)->parts->GetAt(0));
}

// The explicit length matters: the record is binary and may hold zero bytes, at which a plain C
// string would end.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

TEST(ToleranceFrameElement, TheRecordIsPlaceTurnTextsThenTheNamedStyle) {
  CCadElement e(1);
  // These numbers are exact in binary, so the stored doubles can be compared without a tolerance.
  const CDimToleranceData& d = Make(e, {1.5, -2.5}, 0.25);
  const std::string bytes = RecordOf(d);
  double values[3];
  std::memcpy(values, bytes.data(), sizeof values);
  EXPECT_EQ(values[0], 1.5);
  EXPECT_EQ(values[1], -2.5);
  EXPECT_EQ(values[2], 0.25);
  CMioMemFile texts;
  d.texts.Write(texts);
  const std::string textBytes(reinterpret_cast<const char*>(texts.Data()), static_cast<std::size_t>(texts.GetLength()));
  // Three doubles of eight bytes come first, so the texts start at byte 24.
  EXPECT_EQ(bytes.substr(24, textBytes.size()), textBytes);

  CMioMemFile f;
  f.Write(bytes.data(), bytes.size());
  f.SeekToBegin();
  CDimToleranceData back;
  ASSERT_TRUE(back.Read(f));
  // Ending exactly at the file's end shows that Read consumes as much as Write produced; a
  // mismatch would misplace whatever follows in a drawing.
  EXPECT_EQ(f.GetPosition(), f.GetLength());
  EXPECT_EQ(back.texts, d.texts);
  EXPECT_EQ(back.style->name, "Frames");
  EXPECT_EQ(back.parts->GetSize(), 0);  // laid out by the first draw
  EXPECT_EQ(RecordOf(back), bytes);
  // The cuts fall inside the first double, six bytes after the three numbers, and one byte before
  // the end; Read must report failure for each.
  for (std::size_t cut : {std::size_t{5}, std::size_t{30}, bytes.size() - 1}) {
    CMioMemFile shortFile;
    shortFile.Write(bytes.data(), cut);
    shortFile.SeekToBegin();
    CDimToleranceData refused;
    EXPECT_FALSE(refused.Read(shortFile)) << cut;
  }
}

// Loading needs the hook to create dimension payloads. It is shared state outside the fixture, so
// TearDown clears it to keep it from reaching later tests.
class ToleranceFrameDrawing : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::TempHome();
    SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
  }
  void TearDown() override { SetNewDimensionPayloadHook(nullptr); }
};

TEST_F(ToleranceFrameDrawing, ADrawingOfFramesComesBackByteForByte) {
  CDisegno d;
  d.Initialize("", nullptr);
  // The second frame fills a second row, the height, the zone symbol and the datum identifier, so
  // that fields the sample leaves empty go through the file as well.
  CFrameTexts two = Sample();
  two.symbol[1] = 'f';
  two.tolerance[1][0] = "0.1";
  two.material[1] = {'s', 'l'};
  two.height = "20";
  two.zoneSymbol = 'p';
  two.datumIdentifier = "B";
  SetToleranceFrame(*d.GetContainer()->NewElement(), {0, 0}, 0, Sample(), TestStyle());
  SetToleranceFrame(*d.GetContainer()->NewElement(), {30, 10}, kPi / 6, two, TestStyle());
  const auto dir = testsupport::FreshDir("tolerance-drawing");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // Comparing two saves, with a load between them, catches a field that is lost or altered on
  // reading, even one not compared by name below.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));
  ASSERT_EQ(back.GetContainer()->GetSize(), 2);
  const CDimToleranceData* read = annotation::GetToleranceFrameData(*back.GetContainer()->GetAt(1));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->texts, two);
  EXPECT_NEAR(read->rotation, kPi / 6, 1e-15);
}

}  // namespace tolerance_frame_element_test
