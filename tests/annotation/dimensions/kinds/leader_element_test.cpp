// Leader elements measured with the installed fonts: the path and its end directions, the
// arrowhead report, text lines and framed texts on either side of the last vertex (attachment 2
// with two lines; end angles pi/2 and 3 pi/2 on the left), the text rotation, the text box,
// grips, copies, the record against a hand-written prefix and a drawing that round-trips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TestSupport.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimTolerance.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "kernel/evaluation/Evaluate.h"

namespace {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

// Later expectations rest on these values: the gap of 1 is the sideways offset of the texts, and
// the arrowhead report must show kind 3 and size 3.
CStileQuota TestStyle() {
  CStileQuota s;
  s.name = "Leaders";
  s.textHeight = 5.0f;
  s.textGap = 1.0f;
  s.arrowSize = 3.0f;
  s.leaderArrowKind = 3;
  s.textStyle.faceName = "DejaVu Sans";
  return s;
}

CPointList Points(std::initializer_list<VessaPoint> points) {
  CPointList list;
  for (const VessaPoint& p : points) list.AddXY(p.x, p.y, 1);
  return list;
}

// Sets the leader as a straight path and returns its payload by reference, so a test can add texts
// or a rotation afterwards. Those additions show in the layout once Build or UpdateLeader has run.
CDimLeaderData& Make(CCadElement& e, std::initializer_list<VessaPoint> points, LeaderOptions o = {}) {
  SetLeader(e, Points(points), false, TestStyle(), o);
  return *annotation::GetLeaderData(e);
}

// Texts and framed texts as the first draw makes them.
void Build(CCadElement& e) {
  CDimLeaderData& d = *annotation::GetLeaderData(e);
  // The leader is brought up to date first, since texts were put straight into the payload;
  // BuildLines then makes the part elements that the tests read from parts.
  UpdateLeader(e);
  CCadDC dc;
  d.BuildLines(dc, e);
}

CFrameTexts Frame() {
  CFrameTexts t;
  t.symbol[0] = 'j';
  t.tolerance[0][0] = "0.1";
  t.datum[0][0] = "A";
  return t;
}

std::vector<VessaPoint> CurveVertices(const CCadElement& e) {
  std::vector<VessaPoint> out;
  const VessaCurve* c = e.GetCurve();
  if (!c || c->kind != kVessaPath) return out;
  const VessaVertexArray& v = VessaCurvePath(c)->main;
  for (int i = 0; i < v.count; ++i) out.push_back({v.vertices[3 * i], v.vertices[3 * i + 1]});
  return out;
}

// Height of a line's text element as the layout measures it.
double LineHeight(const std::string& line) {
  // The text height of 5 and the text style repeat those of TestStyle; if they drift apart, the
  // line pitch expected from this probe no longer fits the leader's.
  CCadElement probe(0);
  CTextProperties p;
  p.text = line;
  p.height = 5.0;
  p.alignment = 2;
  p.style = TestStyle().textStyle;
  probe.SetText(p);
  return probe.GetExtents().Height();
}

TEST(LeaderElement, ThePathRunsThroughTheVerticesAndTheArrowheadPointsAwayFromIt) {
  CCadElement e(1);
  const CDimLeaderData& d = Make(e, {{0, 0}, {10, 10}, {20, 10}});
  EXPECT_EQ(e.GetType(), kTypeDimLeader);
  const auto path = CurveVertices(e);
  ASSERT_EQ(path.size(), 3u);
  EXPECT_EQ(path[1].x, 10);
  EXPECT_EQ(GetLeaderLastVertex(e).x, 20);
  // The last leg runs from (10, 10) to (20, 10), level and to the right, so the end angle is 0.
  EXPECT_NEAR(GetLeaderEndAngle(e), 0, kTol);
  EXPECT_TRUE(d.textLines.empty());
  EXPECT_EQ(d.framed, nullptr);
  annotation::DimArrowheadReport first, second;
  GetDimArrowheads(e, first, second);
  EXPECT_EQ(first.kind, 3);  // the style's leader arrowhead
  EXPECT_DOUBLE_EQ(first.size, 3.0);
  EXPECT_EQ(first.tip.x, 0);
  // The first leg leaves the tip at pi/4, and the arrowhead points the other way, out of the path:
  // pi/4 + pi.
  EXPECT_NEAR(first.angle, kPi / 4 + kPi, kTol);
  // Kind -1 reports that there is no arrowhead, here at the far end of the leader.
  EXPECT_EQ(second.kind, -1);

  CCadElement single(2);
  Make(single, {{5, 5}});
  // One vertex gives no direction to point in, so not even the first arrowhead is reported. The
  // reports are reused from above, so -1 has to overwrite the earlier kind 3.
  GetDimArrowheads(single, first, second);
  EXPECT_EQ(first.kind, -1);
  // An element that was never made a leader is accepted too and answers with x at 0.
  CCadElement other(3);
  EXPECT_EQ(GetLeaderLastVertex(other).x, 0);
}

// The element keeps the spline as a fine polyline (what its record can store); the end direction
// is the spline's own tangent.
TEST(LeaderElement, ASplineLeaderEndsAlongItsLastTangent) {
  CCadElement e(1);
  SetLeader(e, Points({{0, 0}, {10, 10}, {20, 0}}), true, TestStyle(), {});
  const auto path = CurveVertices(e);
  // More vertices than the three fit points show that the stored path is the sampled spline and
  // not its legs.
  ASSERT_GT(path.size(), 3u);
  EXPECT_NEAR(path.front().x, 0, 1e-9);
  EXPECT_NEAR(path.back().x, 20, 1e-9);
  // Curved, not the straight legs: between the first two fit points it runs above their chord.
  EXPECT_TRUE(
      std::any_of(path.begin(), path.end(), [](VessaPoint p) { return p.x > 1 && p.x < 9 && p.y > p.x + 0.1; }));
  // The angle is expected in its positive form: a heading such as the straight leg from (10, 10)
  // to (20, 0) counts as 7 pi/4, not as -pi/4.
  const double a = GetLeaderEndAngle(e);
  EXPECT_GT(a, 3 * kPi / 2);  // heading down to the right
  EXPECT_LT(a, 2 * kPi);
}

TEST(LeaderElement, AttachmentTwoWithTwoLinesCentresTheBlockOnTheLastVertex) {
  LeaderOptions o;
  o.rightAttachment = kLeaderAttachBlockMiddle;
  CCadElement e(1);
  CDimLeaderData& d = Make(e, {{0, 0}, {10, 5}}, o);
  d.textLines = {"AB", "CD"};
  Build(e);
  ASSERT_EQ(d.parts->GetSize(), 2);
  // The pitch is measured from a real text, because the installed font decides it and no fixed
  // number would hold.
  const double pitch = LineHeight("AB");
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const CTextData& t = *d.parts->GetAt(i)->GetTextData();
    EXPECT_EQ(t.alignment, 7);
    EXPECT_NEAR(t.insertion.x, 10 + 1, kTol);  // a text gap right of the vertex
    // The first line is inserted one pitch above the vertex's height of 5 and the second at 5
    // itself. With a pitch of 6 that would be 11 and 5.
    EXPECT_NEAR(t.insertion.y, 5 + pitch - i * pitch, 1e-7);
  }
}

// An end leg that points straight up or straight down is the border between the two sides; both
// count as left, and a level leg to the right is the contrast.
TEST(LeaderElement, EndAnglesOfAQuarterAndThreeQuartersPutTheTextsOnTheLeft) {
  const struct {
    const char* name;
    VessaPoint end;
    bool left;
  } cases[] = {{"up", {0, 10}, true}, {"down", {0, -10}, true}, {"right", {10, 0}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CCadElement e(1);
    CDimLeaderData& d = Make(e, {{0, 0}, c.end});
    d.textLines = {"NOTE"};
    d.framed = std::make_unique<CFrameTexts>(Frame());
    Build(e);
    // One text line and the frame: the lines come first among the parts, so the frame is at index
    // 1.
    ASSERT_EQ(d.parts->GetSize(), 2);
    const CTextData& t = *d.parts->GetAt(0)->GetTextData();
    EXPECT_EQ(t.alignment, c.left ? 12 : 10);
    // The text keeps a gap of 1 from the vertex on its own side, unlike the frame checked below,
    // which touches the vertex.
    EXPECT_NEAR(t.insertion.x, c.end.x + (c.left ? -1 : 1), kTol);
    // The frame ends at the vertex on the left and begins there on the right.
    const CCadElement& frame = *d.parts->GetAt(1);
    ASSERT_EQ(frame.GetType(), kTypeDimTolerance);
    const VessaBox box = frame.GetCurve()->extents;
    EXPECT_NEAR(c.left ? box.maxX : box.minX, c.end.x, 1e-7);
    EXPECT_NEAR(GetToleranceFramePoint(frame).y, c.end.y, 1e-7);
  }
}

TEST(LeaderElement, TheTextRotationTurnsLinesAndFrameAboutTheLastVertex) {
  CCadElement flat(1), turned(2);
  // Both leaders get the same texts and differ in the rotation alone, which is set before Build
  // because the layout has to take it into account.
  for (CCadElement* e : {&flat, &turned}) {
    CDimLeaderData& d = Make(*e, {{0, 0}, {10, 0}});
    d.textLines = {"A", "B"};
    d.framed = std::make_unique<CFrameTexts>(Frame());
    if (e == &turned) d.textRotation = kPi / 2;
    Build(*e);
  }
  const CDimLeaderData& a = *annotation::GetLeaderData(flat);
  const CDimLeaderData& b = *annotation::GetLeaderData(turned);
  ASSERT_EQ(b.parts->GetSize(), 3);
  for (int i = 0; i < 2; ++i) {
    const CPunto2D& p = a.parts->GetAt(i)->GetTextData()->insertion;
    const CPunto2D& q = b.parts->GetAt(i)->GetTextData()->insertion;
    // A quarter turn about the last vertex (10, 0) takes (x, y) to (10 - y, x - 10). A line
    // inserted at (11, 3) would move to (7, 1).
    EXPECT_NEAR(q.x, 10 - (p.y - 0), 1e-7) << i;
    EXPECT_NEAR(q.y, p.x - 10, 1e-7) << i;
    EXPECT_NEAR(b.parts->GetAt(i)->GetTextData()->angle, kPi / 2, 1e-9);
  }
  EXPECT_NEAR(GetToleranceFrameAngle(*b.parts->GetAt(2)), kPi / 2, 1e-12);
  const VessaBox before = a.parts->GetAt(2)->GetCurve()->extents;
  const VessaBox after = b.parts->GetAt(2)->GetCurve()->extents;
  EXPECT_NEAR(after.maxY - 0, before.maxX - 10, 1e-7);  // the frame's far end now points up
  // The text box turns with them and still closes through the vertex.
  ASSERT_NE(b.textBox, nullptr);
  // The box path must begin at the leader's last vertex, (10, 0), which the turn leaves in place.
  const VessaVertexArray& v = VessaCurvePath(b.textBox.get())->main;
  EXPECT_NEAR(v.vertices[0], 10, kTol);
  EXPECT_NEAR(v.vertices[1], 0, kTol);
  // After the quarter turn the box's right side becomes its top, and in the next check its top
  // becomes its left side.
  EXPECT_NEAR(b.textBox->extents.maxY, a.textBox->extents.maxX - 10, 1e-7);
  EXPECT_NEAR(b.textBox->extents.minX, 10 - a.textBox->extents.maxY, 1e-7);
}

TEST(LeaderElement, TheTextBoxWidensTheExtentsAndIsGoneWithoutLines) {
  LeaderOptions o;
  o.frame = 1;
  CCadElement e(1);
  CDimLeaderData& d = Make(e, {{0, 0}, {10, 0}}, o);
  // The frame option alone makes no box; without text lines there is nothing to enclose, and the
  // result is null.
  EXPECT_EQ(d.MakeLeaderTextBox(), nullptr);
  d.textLines = {"WIDE TEXT"};
  // The box is there after the update alone, without the text elements that BuildLines makes.
  UpdateLeader(e);
  ASSERT_NE(d.textBox, nullptr);
  EXPECT_NEAR(d.textBox->extents.minX, 10, 1e-7);  // the near side passes through the vertex
  // The path itself ends at x = 10, so extents reaching past 30 can only come from the text.
  EXPECT_GT(e.GetExtents().right, 30);
}

TEST(LeaderElement, ThePointsOfTheTextBoxPickTheLeader) {
  CCadElement e(1);
  CDimLeaderData& d = Make(e, {{0, 0}, {10, 0}});
  EXPECT_FALSE(d.HitTestBeyondCurve(12, 0, 0.1));  // no texts, no box
  d.textLines = {"WIDE TEXT"};
  // Turned by a quarter, the box stands upright above the vertex. Its sides stay parallel to the
  // axes, so the extents describe it exactly and the points below can be worked out from them.
  d.textRotation = kPi / 2;
  UpdateLeader(e);
  const VessaBox box = d.textBox->extents;
  const double midX = (box.minX + box.maxX) / 2, midY = (box.minY + box.maxY) / 2;
  const struct {
    VessaPoint p;
    bool hit;
  } cases[] = {{{midX, midY}, true},
               {{midX, box.maxY + 0.05}, true},
               {{midX, box.maxY + 1}, false},
               {{box.maxX + 1, midY}, false},
               {{midX, -box.maxY}, false}};
  // With a tolerance of 0.1, a point 0.05 above the box still hits and one 1 above misses. The
  // last point mirrors the top below the vertex, where nothing was drawn.
  for (const auto& c : cases) EXPECT_EQ(d.HitTestBeyondCurve(c.p.x, c.p.y, 0.1), c.hit) << c.p.x << ", " << c.p.y;
}

TEST(LeaderElement, SettingALeaderAgainDropsItsTextsAndGripsMoveVertices) {
  CCadElement e(1);
  CDimLeaderData& d = Make(e, {{0, 0}, {10, 0}});
  d.textLines = {"gone"};
  d.framed = std::make_unique<CFrameTexts>(Frame());
  CDimLeaderData& again = Make(e, {{0, 0}, {5, 5}});
  // The checks read the reference returned by the second call; the one from the first call is not
  // used after the leader has been set again.
  EXPECT_TRUE(again.textLines.empty());
  EXPECT_EQ(again.framed, nullptr);
  CPointList grips;
  ASSERT_TRUE(again.AppendPointGrips(grips));
  ASSERT_EQ(grips.GetSize(), 2);
  VessaPoint anchor{};
  ASSERT_TRUE(again.MovePointGrip(e, 1, {-5, 5}, anchor));
  EXPECT_EQ(CurveVertices(e)[1].x, -5);
  // The remaining leg runs from (0, 0) to (-5, 5), so moving the vertex must also have renewed the
  // end direction.
  EXPECT_NEAR(GetLeaderEndAngle(e), 3 * kPi / 4, kTol);
  // With two vertices the last valid index is 1; the move of index 2 is refused.
  EXPECT_FALSE(again.MovePointGrip(e, 2, {0, 0}, anchor));
}

TEST(LeaderElement, ACopyHasItsOwnFramedTexts) {
  CCadElement e(1);
  CDimLeaderData& d = Make(e, {{0, 0}, {10, 0}});
  d.textLines = {"x", "y"};
  d.framed = std::make_unique<CFrameTexts>(Frame());
  d.textRotation = 0.25;
  // Built before copying, so that there are part elements whose number can be compared with the
  // copy's.
  Build(e);
  CCadElement copy(2);
  copy.Copy(e);
  const CDimLeaderData& c = *annotation::GetLeaderData(copy);
  EXPECT_EQ(c.textLines, d.textLines);
  ASSERT_NE(c.framed, nullptr);
  // Equal contents at a different address: the copy owns its framed texts, and a change to one
  // leader does not reach the other.
  EXPECT_NE(c.framed.get(), d.framed.get());
  EXPECT_EQ(*c.framed, Frame());
  EXPECT_EQ(c.textRotation, 0.25);
  EXPECT_EQ(c.parts->GetSize(), d.parts->GetSize());
  EXPECT_EQ(c.vertices.GetSize(), 2);
}

// The string is made from pointer and length because the record contains zero bytes, at which a
// plain C string would end.
std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Appends the raw eight bytes of each value in the machine's own order, with nothing between them.
std::string Doubles(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) out.append(reinterpret_cast<const char*>(&v), sizeof v);
  return out;
}

TEST(LeaderElement, TheRecordStartsWithVerticesOptionsLinesAndRotation) {
  CCadElement e(1);
  CDimLeaderData& d = Make(e, {{1, 2}, {3, 4}});
  d.textLines = {"A"};
  d.textRotation = 0.5;
  // The literals carry explicit lengths, since without them each would stop at its first zero
  // byte. The first four bytes are the vertex count 2 with the low byte first, followed by the two
  // vertices as four doubles.
  const std::string expected = std::string("\x02\0\0\0", 4) + Doubles({1, 2, 3, 4}) + std::string("\0", 1) +
                               std::string("\0\0\0\0\0\0\0\x03\0\0\0\x01\0\x01\0\0\0\0", 18) +
                               std::string("\x01\0\0\0\x01\0\0\0A", 9) + std::string("\0", 1) + Doubles({0.5});
  const std::string bytes = RecordOf(d);
  // Only the beginning is compared; what the record holds after the rotation is left open here.
  EXPECT_EQ(bytes.substr(0, expected.size()), expected);
}

TEST(LeaderElement, AReadRecordMatchesByteForByteAndBrokenOnesAreRefused) {
  CCadElement e(1);
  LeaderOptions o;
  o.leftAttachment = 4;
  // A value other than zero in the reserved option, so that a reader or writer that dropped it
  // would change the record.
  o.reserved2 = 77;
  CDimLeaderData& d = Make(e, {{1, 2}, {3, 4}, {6, 4}}, o);
  d.textLines = {"one", "two"};
  d.framed = std::make_unique<CFrameTexts>(Frame());
  d.framed->material[1] = {'m', 's'};
  const std::string bytes = RecordOf(d);
  CMioMemFile f;
  f.Write(bytes.data(), bytes.size());
  // Writing leaves the position at the end, so the file is wound back before it is read.
  f.SeekToBegin();
  CDimLeaderData back;
  ASSERT_TRUE(back.Read(f));
  // The read must use up the whole record; bytes left over would shift whatever follows it in a
  // drawing.
  EXPECT_EQ(f.GetPosition(), f.GetLength());
  EXPECT_EQ(RecordOf(back), bytes);
  EXPECT_EQ(back.options, o);
  ASSERT_NE(back.framed, nullptr);
  EXPECT_EQ(back.framed->material[1][1], 's');
  EXPECT_EQ(back.style->name, "Leaders");
  // The count and three vertices take 4 + 3 * 16 = 52 bytes, so 3 cuts into the count and 20 into
  // the coordinates. The last cut lacks a single byte and must be refused as well.
  for (std::size_t cut : {std::size_t{3}, std::size_t{20}, std::size_t{60}, std::size_t{90}, bytes.size() - 1}) {
    CMioMemFile shortFile;
    shortFile.Write(bytes.data(), cut);
    shortFile.SeekToBegin();
    CDimLeaderData refused;
    EXPECT_FALSE(refused.Read(shortFile)) << cut;
  }
  std::string huge = bytes;
  const std::int32_t count = 0x7FFFFFFF;
  // Overwrites the leading vertex count with the largest 32-bit value, far more vertices than the
  // record has bytes for; the read must fail on it.
  std::memcpy(huge.data(), &count, sizeof count);
  CMioMemFile hugeFile;
  hugeFile.Write(huge.data(), huge.size());
  hugeFile.SeekToBegin();
  CDimLeaderData refused;
  EXPECT_FALSE(refused.Read(hugeFile));
}

class LeaderDrawing : public testing::Test {
 protected:
  void SetUp() override {
    testsupport::TempHome();
    // The hook is state shared beyond this fixture, so TearDown sets it back to null and later
    // tests do not inherit it.
    SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
  }
  void TearDown() override { SetNewDimensionPayloadHook(nullptr); }
};

TEST_F(LeaderDrawing, ADrawingOfLeadersComesBackByteForByte) {
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  CVessaCurves& c = *drawing.GetContainer();
  SetLeader(*c.NewElement(), Points({{0, 0}, {10, 10}}), false, TestStyle(), {});
  CCadElement& texts = *c.NewElement();
  SetLeader(texts, Points({{0, 0}, {10, 10}, {-5, 20}}), true, TestStyle(), {});
  annotation::GetLeaderData(texts)->textLines = {"first", "second"};
  annotation::GetLeaderData(texts)->framed = std::make_unique<CFrameTexts>(Frame());
  annotation::GetLeaderData(texts)->textRotation = 0.3;
  const auto dir = testsupport::FreshDir("leader-drawing");
  ASSERT_TRUE(drawing.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // Compared inside EXPECT_TRUE, so a mismatch does not print both files' bytes.
  EXPECT_TRUE(testsupport::ReadFileBytes(dir / "second.kw1") == testsupport::ReadFileBytes(dir / "first.kw1"));
  ASSERT_EQ(back.GetContainer()->GetSize(), 2);
  // Index 1 is the leader with texts. Its contents are checked apart from the bytes, because texts
  // lost already in the first save would still give two equal files.
  const CDimLeaderData* read = annotation::GetLeaderData(*back.GetContainer()->GetAt(1));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->textLines, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(read->spline, 1);
  ASSERT_NE(read->framed, nullptr);
  EXPECT_EQ(*read->framed, Frame());
}

}  // namespace
