// Angular dimension elements: creation from the vertex form's record, the record's bytes against a
// hand-written image, copies, both grip forms, the element operations (a reflex angle between two
// lines survives grips and reflections), the payload factory and a drawing's file byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "TestSupport.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/PointList.h"
#include "kernel/evaluation/Evaluate.h"

namespace angular_dim_element_test {

// One absolute tolerance serves coordinates and radians alike, since both come out of trigonometry
// and would not compare exactly.
constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2;

// Writes the payload into a memory file and copies the bytes into a string, so that records can be
// compared in one step, cut short or patched at an offset.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

void ExpectPoint(const VessaPoint& p, double x, double y, double tol = kTol) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

// With the fixed-width measurer (0.5 of the height per character) a height of 2 makes "AB" 2 wide
// and 2 high; the gap of 0.5 on both sides then gives the 3 x 3 box of the picking test. The
// overall scale starts at 1 so that a scaling by 2 shows as exactly 2.
CStileQuota TestStyle() {
  CStileQuota s;
  s.name = "Angles";
  s.arrowSize = 1.0f;
  s.textGap = 0.5f;
  s.textHeight = 2.0f;
  s.overallScale = 1.0f;
  return s;
}

// Vertex at the origin, legs along +x and +y 20 long, the arc through arcPoint. Texts measure
// with a fixed width unless the fonts' measuring is asked for (as in a drawing read back).
CDimAngularData& Make(CCadElement& e, VessaPoint arcPoint, const CStileQuota& style, const char* text = "",
                      bool fonts = false) {
  // Static because the dimension keeps the measurer's address and lives on after this call.
  static const annotation::FixedWidthMeasurer fake(0.5);
  AngularDimParams params;
  params.vertex = {0, 0};
  params.firstLeg = {20, 0};
  params.secondLeg = {0, 20};
  params.arcPoint = arcPoint;
  params.textOverride = text;
  params.style = &style;
  SetAngularDim(e, params);
  CDimAngularData& d = *GetAngularDimData(e);
  // The measurer can be set only once the payload exists, so the layout made by SetAngularDim is
  // redone below with the fixed widths.
  if (!fonts) d.measurer = &fake;
  d.Regenerate(&e);
  return d;
}

// Makes the dimension one between two lines crossing at the origin (+x and +y from 2 out),
// measuring the reflex of the quarter that holds (3, 4).
void MakeTwoLineReflex(CCadElement& e, CDimAngularData& d) {
  // The geometry is written straight into the payload, so nothing derived from it is valid until
  // SetAngularDimPoints below lays the dimension out again. Its second argument asks for the
  // reflex: 3 pi / 2 instead of the quarter's pi / 2.
  d.geo.kind = annotation::kAngularDimTwoLines;
  d.geo.line1a = {2, 0};
  d.geo.line1b = {6, 0};
  d.geo.line2a = {0, 3};
  d.geo.line2b = {0, 7};
  d.SetAngularDimPoints({3, 4}, true, &e);
}

// Gives the x and y of the main path's vertices, or an empty list when the element has no curve or
// one that is not a path.
std::vector<VessaPoint> CurveVertices(const CCadElement& e) {
  std::vector<VessaPoint> out;
  const VessaCurve* c = e.GetCurve();
  if (!c || c->kind != kVessaPath) return out;
  const VessaVertexArray& v = VessaCurvePath(c)->main;
  // A vertex takes three numbers in the array, hence the stride of 3; the third is not needed
  // here.
  for (int i = 0; i < v.count; ++i) out.push_back({v.vertices[3 * i], v.vertices[3 * i + 1]});
  return out;
}

TEST(AngularDimElement, TheVertexFormRecordMakesATypeTwentyElementWithItsPath) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  // The arc point (6, 8) lies 10 from the vertex, so the radius is 10 and the path runs leg end
  // (20, 0), arc start (10, 0), arc end (0, 10), leg end (0, 20).
  CDimAngularData& d = Make(e, {6, 8}, style, "%%d");
  EXPECT_EQ(e.GetType(), kTypeDimAngular);
  // The code %%d is already replaced in the stored override, not at drawing time.
  EXPECT_EQ(d.textOverride, "\u00b0");
  int isAngle = 0;
  EXPECT_NEAR(GetDimMeasurement(e, isAngle), kHalfPi, kTol);
  EXPECT_EQ(isAngle, 1);
  const auto path = CurveVertices(e);
  ASSERT_EQ(path.size(), 4u);
  ExpectPoint(path[0], 20, 0);
  ExpectPoint(path[1], 10, 0);
  ExpectPoint(path[2], 0, 10);
  ExpectPoint(path[3], 0, 20);
  // The arc grip stands 30 degrees into the 90-degree sweep, not at its middle, where the text is
  // in the way.
  ExpectPoint(GetAngularDimArcGrip(e), 10 * std::cos(kPi / 6), 10 * std::sin(kPi / 6));
  ExpectPoint(GetAngularDimCentre(e), 0, 0);

  // An element without an angular dimension must be harmless to ask: the lookup gives null, point
  // queries give the origin and a grip move is refused.
  CCadElement line(2);
  EXPECT_EQ(GetAngularDimData(line), nullptr);
  ExpectPoint(GetAngularDimExtPoint1(line), 0, 0);
  VessaPoint anchor{0, 0};
  EXPECT_FALSE(annotation::MoveAngularDimGrip(line, kAngularGripText, {1, 1}, anchor));
}

// The record image written field by field, little-endian, no padding.
class Image {
 public:
  // Appends the value's bytes as they lie in memory, so the image is little-endian on a
  // little-endian machine. The type decides the width: Put<std::int16_t>(2) adds two bytes where a
  // plain Put(2) would add an int's. Returning the image lets calls be chained in record order.
  template <typename T>
  Image& Put(T value) {
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
    return *this;
  }
  Image& Point(double x, double y) { return Put(x).Put(y); }
  std::string bytes;
};

TEST(AngularDimElement, TheRecordMatchesItsHandWrittenImage) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimAngularData& d = Make(e, {6, 8}, style, "AB");
  annotation::AngularDimGeometry& g = d.geo;
  // Nearly all values differ, so two fields swapped in Write would show. The braces fill the
  // members in declaration order; reordering the struct means reordering this list as well.
  g = annotation::AngularDimGeometry{
      {1, 2}, {3, 4}, {5, 6}, {7, 8}, 2,        {11, -12, 13, -14}, 1, 0,     1, {9, 10}, 5.5,
      0.25,   1.75,   0.5,    1.5,    {15, 16}, {17, 18},           1, -0.75, 1, {19, 20}};
  Image expected;
  expected.Point(1, 2).Point(3, 4).Point(5, 6).Point(7, 8).Put<std::int16_t>(2);
  for (const std::int32_t w : {11, -12, 13, -14}) expected.Put(w);
  expected.Put<std::uint8_t>(1).Put<std::uint8_t>(0).Put<std::uint8_t>(1).Point(9, 10);
  for (const double v : {5.5, 0.25, 1.75, 0.5, 1.5}) expected.Put(v);
  expected.Point(15, 16).Point(17, 18).Put<std::uint8_t>(1).Put(-0.75).Put<std::uint8_t>(1).Point(19, 20);
  // The text is stored as a 32-bit byte count followed by its characters, without a terminator.
  expected.Put<std::int32_t>(2);
  expected.bytes += "AB";
  // The geometry takes 199 bytes: 64 for four points, 2, 16 for the words, 3 flags, 16, 40 for
  // five doubles, 32, then 1 + 8 + 1 + 16.
  ASSERT_EQ(expected.bytes.size(), 199u + 4 + 2);

  const std::string bytes = RecordOf(d);
  // The style follows the text in the record, so the hand-written image is compared as a prefix;
  // the round trip below covers the rest.
  ASSERT_GT(bytes.size(), expected.bytes.size());
  EXPECT_EQ(bytes.substr(0, expected.bytes.size()), expected.bytes);

  CDimAngularData back;
  CMioMemFile in;
  in.Write(bytes.data(), bytes.size());
  in.SeekToBegin();
  ASSERT_TRUE(back.Read(in));
  EXPECT_EQ(RecordOf(back), bytes);
  EXPECT_EQ(back.style->name, "Angles");
  EXPECT_EQ(back.GetFrameCurve(), nullptr);  // built at the first draw

  CMioMemFile cut;
  // 150 bytes end inside the point stored at 141 to 156, so the read runs out in the middle of a
  // number and has to report failure.
  cut.Write(bytes.data(), 150);
  cut.SeekToBegin();
  EXPECT_FALSE(CDimAngularData().Read(cut));
  std::string broken = bytes;
  const double nan = std::nan("");
  // Offset 101 is 64 + 2 + 16 + 3 + 16, the fields before it; it moves if one of them changes its
  // width.
  std::memcpy(broken.data() + 101, &nan, sizeof nan);  // the radius
  CMioMemFile bad;
  bad.Write(broken.data(), broken.size());
  bad.SeekToBegin();
  EXPECT_FALSE(CDimAngularData().Read(bad));
}

TEST(AngularDimElement, ACopyHasTheSameRecordAndRebuildsItsDisplay) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  // (-6, -8) lies outside the quarter between the legs, so the arc through it goes the long way
  // round: 2 pi - pi / 2 = 3 pi / 2.
  CDimAngularData& d = Make(e, {-6, -8}, style);
  EXPECT_NEAR(d.measurement, 3 * kHalfPi, kTol);
  const std::unique_ptr<DimensionPayload> copy = d.Clone();
  ASSERT_EQ(copy->TypeCode(), kTypeDimAngular);
  EXPECT_EQ(RecordOf(*copy), RecordOf(d));
  // The copy carries the measured value but not the built display, which belongs to the original.
  EXPECT_EQ(copy->GetFrameCurve(), nullptr);
  EXPECT_NEAR(copy->GetMeasuredValue(), 3 * kHalfPi, kTol);
  const std::unique_ptr<DimensionPayload> made = annotation::NewDimensionPayload(kTypeDimAngular);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->TypeCode(), kTypeDimAngular);
}

TEST(AngularDimElement, PointGripsMoveLegsRadiusAndText) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimAngularData& d = Make(e, {6, 8}, style);
  CPointList grips;
  ASSERT_TRUE(d.AppendPointGrips(grips));
  ASSERT_EQ(grips.GetSize(), 6);
  // Grip order: the two leg ends, the two arc ends, the arc grip and the text. Six grips have
  // indexes 0 to 5, which is why 6 is refused at the end.
  const VessaPoint expected[6] = {{20, 0}, {0, 20}, {10, 0}, {0, 10}, GetAngularDimArcGrip(e), d.geo.textPosition};
  for (int i = 0; i < 6; ++i) ExpectPoint({grips[i]->x, grips[i]->y}, expected[i].x, expected[i].y);

  // Starts away from the origin, so that finding (0, 0) after the move proves the call set the
  // anchor to the centre.
  VessaPoint anchor{-1, -1};
  ASSERT_TRUE(
      annotation::MoveAngularDimGrip(e, kAngularGripArc, {0, -15}, anchor));  // beyond the angle: only the radius
  EXPECT_NEAR(d.geo.radius, 15, kTol);
  EXPECT_NEAR(d.measurement, kHalfPi, kTol);
  ExpectPoint(anchor, 0, 0);
  ExpectPoint(CurveVertices(e)[1], 15, 0);

  // Nonzero beforehand, so the check after the move shows that dragging a leg clears the words.
  d.geo.words = {1, 2, 3, 4};
  ASSERT_TRUE(annotation::MoveAngularDimGrip(e, kAngularGripExt1, {20, 5}, anchor));
  // The first leg now rises by atan2(5, 20), about 0.245, which leaves about 1.326 of the right
  // angle.
  EXPECT_NEAR(d.measurement, kHalfPi - std::atan2(5.0, 20.0), kTol);
  EXPECT_EQ(d.geo.words, (std::array<std::int32_t, 4>{}));

  ASSERT_TRUE(e.GetDimensionData()->MovePointGrip(e, kAngularGripText, {30, 30}, anchor));
  EXPECT_EQ(d.geo.textPlaced, 1);
  ExpectPoint(d.geo.textPosition, 30, 30);
  // A text put far from the arc gets a leader with real length.
  EXPECT_GT(annotation::DimManhattan(d.geo.leaderStart, d.geo.leaderEnd), 1.0);
  EXPECT_FALSE(annotation::MoveAngularDimGrip(e, 6, {0, 0}, anchor));
}

TEST(AngularDimElement, HandlesTurnTheTextAndMoveTheVertex) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimAngularData& d = Make(e, {6, 8}, style);
  CPointList handles;
  ASSERT_TRUE(d.AppendHandleGrips(handles));
  ASSERT_EQ(handles.GetSize(), 2);
  ExpectPoint({handles[kAngularHandleVertex]->x, handles[kAngularHandleVertex]->y}, 0, 0);
  EXPECT_NEAR(handles[kAngularHandleTextAngle]->x, d.geo.textPosition.x + 2.0, kTol);  // 0.2 x the radius out

  // Copied before the handle moves, since the grip positions below are meant relative to where the
  // text stood.
  const VessaPoint t = d.geo.textPosition;
  VessaPoint anchor{0, 0};
  // The handle goes up and to the left of the text, a direction of 3 pi / 4. That would read
  // upside down, so half a turn is taken off.
  ASSERT_TRUE(d.MoveHandleGrip(e, kAngularHandleTextAngle, {t.x - 1, t.y + 1}, anchor));
  EXPECT_EQ(d.geo.textRotationFixed, 1);
  EXPECT_NEAR(d.geo.textRotation, -kPi / 4, kTol);  // 3 pi / 4 read upright

  // Both lines start at the vertex and follow it, while the leg ends stay. From (0, -5) the first
  // leg climbs to (20, 0) and the second still points straight up, so the angle shrinks by
  // atan2(5, 20).
  ASSERT_TRUE(annotation::MoveAngularDimHandle(e, kAngularHandleVertex, {0, -5}));
  ExpectPoint(d.geo.centre, 0, -5);
  ExpectPoint(d.geo.line2a, 0, -5);
  EXPECT_NEAR(d.measurement, kHalfPi - std::atan2(5.0, 20.0), kTol);
  EXPECT_FALSE(annotation::MoveAngularDimHandle(e, 2, {0, 0}));
}

TEST(AngularDimElement, AReflexAngleBetweenTwoLinesSurvivesGripsAndMaps) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimAngularData& d = Make(e, {6, 8}, style);
  MakeTwoLineReflex(e, d);
  ASSERT_NEAR(d.measurement, 3 * kHalfPi, kTol);
  VessaPoint anchor{0, 0};
  // The reflex runs counterclockwise from +y round to +x, so its end grips lie on the x axis.
  // Dragging one to (8, 0) sets the radius to 8 and must not flip the measurement to the quarter
  // on the other side.
  ASSERT_TRUE(annotation::MoveAngularDimGrip(e, kAngularGripArcEnd, {8, 0}, anchor));
  EXPECT_NEAR(d.geo.radius, 8, kTol);
  EXPECT_NEAR(d.measurement, 3 * kHalfPi, kTol);
  ASSERT_TRUE(annotation::MoveAngularDimGrip(e, kAngularGripExt2, {9, 0}, anchor));  // the same line, longer
  EXPECT_NEAR(d.measurement, 3 * kHalfPi, kTol);

  // Mirroring in y = x exchanges the two lines, and a reflection reverses the direction of the
  // sweep; the reflex has to come through both.
  ASSERT_TRUE(d.Mirror({0, 0}, {1, 1}));
  EXPECT_NEAR(d.measurement, 3 * kHalfPi, kTol);
  EXPECT_NEAR(d.geo.radius, 8, kTol);
  ASSERT_TRUE(d.Rotate({0, 0}, kHalfPi));
  EXPECT_NEAR(d.measurement, 3 * kHalfPi, kTol);
  // The lines still lie along the axes here, so unequal factors keep them perpendicular; slanted
  // lines would change their angle.
  ASSERT_TRUE(d.ScaleXY({0, 0}, 2, 3, 1.0));
  EXPECT_NEAR(d.measurement, 3 * kHalfPi, kTol);
}

TEST(AngularDimElement, ElementOperationsCarryTheArc) {
  const CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimAngularData& d = Make(e, {6, 8}, style);
  ASSERT_TRUE(d.Rotate({0, 0}, kHalfPi));
  // Wrapped before comparing, so that a start angle differing by whole turns still counts as
  // equal.
  EXPECT_NEAR(annotation::AngularDimWrapFrom(d.geo.startAngle, 0), kHalfPi, kTol);
  EXPECT_NEAR(d.measurement, kHalfPi, kTol);
  ExpectPoint(d.geo.line1b, 0, 20);
  // The scale doubles the radius from 10 to 20 and also the overall scale in the dimension's own
  // copy of the style, so that text and arrowheads grow with it.
  ASSERT_TRUE(d.Scale({0, 0}, 2.0));
  EXPECT_NEAR(d.geo.radius, 20, kTol);
  EXPECT_FLOAT_EQ(d.style->overallScale, 2.0f);
  ASSERT_TRUE(d.Move(5, 1));
  ExpectPoint(d.geo.centre, 5, 1);
  // A reflection of the vertex form keeps the size of its angle, reflex or not.
  ASSERT_TRUE(d.Mirror({0, 0}, {0, 1}));
  EXPECT_NEAR(d.measurement, kHalfPi, kTol);
  ExpectPoint(d.geo.centre, -5, 1);
  CCadElement reflex(2);
  CDimAngularData& r = Make(reflex, {-6, -8}, style);
  ASSERT_TRUE(r.Mirror({0, 0}, {1, 0}));
  EXPECT_NEAR(r.measurement, 3 * kHalfPi, kTol);
  // Mirror changes the payload without being given the element, so the element's curve is rebuilt
  // before its vertices are read. The legs now point along +x and -y, and the reflex starts at the
  // +x one.
  r.RebuildElementCurve(reflex);
  ExpectPoint(CurveVertices(reflex).front(), 20, 0);
}

TEST(AngularDimElement, PickingFindsTheVertexAndTheDrawnTextBox) {
  CStileQuota style = TestStyle();
  CCadElement e(1);
  CDimAngularData& d = Make(e, {6, 8}, style, "AB");  // 2 x 2 text, gap 0.5: a 3 x 3 box
  // The vertex is picked by the sum of the x and y distances: 0.2 + 0.2 = 0.4 is within 0.5, but
  // 0.3 + 0.3 = 0.6 is not, although the straight distance is about 0.42.
  EXPECT_TRUE(d.HitTestBeyondCurve(0.2, -0.2, 0.5));
  EXPECT_FALSE(d.HitTestBeyondCurve(0.3, -0.3, 0.5));
  const VessaPoint t = d.geo.textPosition;
  EXPECT_FALSE(d.HitTestBeyondCurve(t.x + 1, t.y, 0.1)) << "no box before the first draw";
  // Builds by hand the box that a draw would leave behind.
  d.textBox = d.MakeTextBox(d.MeasureBlock());
  EXPECT_TRUE(d.HitTestBeyondCurve(t.x + 1.4, t.y - 1.4, 0.1));
  // The box reaches 1.5 from its middle, so 1.6 is outside. The tolerance of 0.2 does not widen a
  // box without a frame; once the frame is on, its edge can be picked within the tolerance.
  EXPECT_FALSE(d.HitTestBeyondCurve(t.x + 1.6, t.y, 0.2));
  d.style->textFrame = 1;
  EXPECT_TRUE(d.HitTestBeyondCurve(t.x + 1.6, t.y, 0.2));
}

TEST(AngularDimElement, TheArrowheadReportFollowsTheDraw) {
  CStileQuota style = TestStyle();
  style.arrow2Kind = 5;
  CCadElement e(1);
  Make(e, {6, 8}, style);
  annotation::DimArrowheadReport first, second;
  GetDimArrowheads(e, first, second);
  EXPECT_EQ(first.kind, 0);
  EXPECT_EQ(second.kind, 5);
  EXPECT_DOUBLE_EQ(first.size, 1.0);
  ExpectPoint(first.tip, 10, 0);
  ExpectPoint(second.tip, 0, 10);
  // The arrowhead lies along a chord of the arc, so its direction leans from the tangent by half
  // its size over the radius: 0.5 / 10 = 0.05.
  EXPECT_NEAR(first.angle, -kHalfPi + 0.05, kTol);  // the text cuts a gap: pointing outward
  EXPECT_NEAR(second.angle, kPi - 0.05, kTol);

  // Inside without a gap, suppressing outside arrowheads keeps both.
  style.suppressOutsideArrows = 1;
  CCadElement beside(2);
  CDimAngularData& b = Make(beside, {6, 8}, style);
  VessaPoint anchor{0, 0};
  // Placing the text beside the arc leaves nothing to cut out of it; equal limits below mean no
  // gap.
  ASSERT_TRUE(annotation::MoveAngularDimGrip(beside, kAngularGripText, {25, 3}, anchor));
  ASSERT_EQ(b.geo.limit1, b.geo.limit2);
  GetDimArrowheads(beside, first, second);
  EXPECT_EQ(first.kind, 0);
  EXPECT_EQ(second.kind, 5);
}

// Loading a drawing creates dimension payloads through a global hook. It is set for the test and
// reset afterwards, so that other tests do not inherit it.
class AngularDimDrawing : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::TempHome();
    SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
  }
  void TearDown() override { SetNewDimensionPayloadHook(nullptr); }
};

TEST_F(AngularDimDrawing, ADrawingOfAngularDimensionsComesBackByteForByte) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  CVessaCurves& c = *drawing.GetContainer();
  CStileQuota style = TestStyle();
  // These dimensions measure with the fonts because the loaded ones will; a layout made with the
  // fixed widths could give different numbers in the second file.
  Make(*c.NewElement(), {6, 8}, style, "%%c", true);
  Make(*c.NewElement(), {-6, -8}, style, "", true);
  CStileQuota placed = style;
  placed.userPlacedText = 1;
  placed.arrow1Kind = 5;
  placed.suppressOutsideArrows = 1;
  Make(*c.NewElement(), {30, 10}, placed, "", true);
  CCadElement& twoLines = *c.NewElement();
  MakeTwoLineReflex(twoLines, Make(twoLines, {6, 8}, style, "", true));
  // Written after the geometry is settled, since a grip move zeroes these words; nonzero values
  // show that they reach the file.
  GetAngularDimData(twoLines)->geo.words = {7, 8, 9, 10};

  const auto dir = testsupport::FreshDir("angular-drawing");
  ASSERT_TRUE(drawing.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // Saving what was loaded must give the first file again, so a field lost on reading or altered
  // by a new layout shows up. The loop below then tells which element differs.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));
  ASSERT_EQ(back.GetContainer()->GetSize(), c.GetSize());
  for (int i = 0; i < c.GetSize(); ++i) {
    SCOPED_TRACE(i);
    const CDimAngularData* read = GetAngularDimData(*back.GetContainer()->GetAt(i));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(RecordOf(*read), RecordOf(*GetAngularDimData(*c.GetAt(i))));
  }
  EXPECT_EQ(GetAngularDimData(*back.GetContainer()->GetAt(3))->geo.kind, annotation::kAngularDimTwoLines);
}

}  // namespace angular_dim_element_test
