// Arrowheads: the corners of the closed and datum shapes, the exchange names both ways (a leading
// "_" of exchange block names included), what each kind puts on the device, the blank fill on
// screen and on paper, and the one SOLID every kind writes to an exchange file.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/render/CadDC.h"
#include "annotation/render/DxfEntityWriter.h"
#include "platform/canvas/RecordingCanvas.h"

namespace arrowhead_test {

using platform::RecordKind;
constexpr double kPi = std::numbers::pi;

// The default tolerance suits expected corners written with three decimals; exact cases pass a
// tighter one.
void ExpectNear(VessaPoint actual, VessaPoint expected, double tolerance = 1e-3) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST(ArrowheadGeometry, ClosedFilledOfSizeTenHasItsBaseCornersNineDegreesOffTheLine) {
  const auto pieces = annotation::ArrowheadGeometry(annotation::kArrowClosedFilled, 10, {0, 0}, 0);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].shape, annotation::ArrowheadPiece::Shape::Polygon);
  EXPECT_EQ(pieces[0].fill, annotation::ArrowFill::Colour);
  // Three corners and the tip again: the outline repeats its first point to close itself.
  ASSERT_EQ(pieces[0].points.size(), 4u);
  ExpectNear(pieces[0].points[0], {0, 0});
  // The sides are 10 long and 9 degrees off the line: 10 cos 9° = 9.877 back and 10 sin 9° = 1.564
  // across.
  ExpectNear(pieces[0].points[1], {-9.877, -1.564});
  ExpectNear(pieces[0].points[2], {-9.877, 1.564});
  ExpectNear(pieces[0].points[3], {0, 0});
}

TEST(ArrowheadGeometry, DatumTrianglePointingLeftHasItsApexBehindTheTip) {
  // Direction pi points left, so "behind the tip" is towards positive X, and the apex lies a full
  // size away at (10, 0).
  const auto pieces = annotation::ArrowheadGeometry(annotation::kArrowDatumTriangle, 10, {0, 0}, kPi);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0].fill, annotation::ArrowFill::Blank);
  ASSERT_EQ(pieces[0].points.size(), 4u);
  ExpectNear(pieces[0].points[0], {10, 0});
  // The base runs through the tip, across the line, 0.577 of the size each way.
  EXPECT_NEAR(pieces[0].points[1].x, 0, 1e-9);
  EXPECT_NEAR(pieces[0].points[2].x, 0, 1e-9);
  // Taking the smaller and the larger Y keeps the check independent of which base corner comes
  // first. Half the base is 0.577 * 10 = 5.77.
  EXPECT_NEAR(std::min(pieces[0].points[1].y, pieces[0].points[2].y), -5.77, 1e-9);
  EXPECT_NEAR(std::max(pieces[0].points[1].y, pieces[0].points[2].y), 5.77, 1e-9);
}

TEST(ArrowheadGeometry, ShapesFollowTheTipAndDirection) {
  // The same kind turned a quarter and moved keeps its corners relative to the tip.
  const auto right = annotation::ArrowheadGeometry(annotation::kArrowBox, 4, {0, 0}, 0);
  const auto up = annotation::ArrowheadGeometry(annotation::kArrowBox, 4, {5, 7}, kPi / 2);
  ASSERT_EQ(right[0].points.size(), 5u);
  ASSERT_EQ(up[0].points.size(), 5u);
  // A quarter turn takes (x, y) to (-y, x), and the tip at (5, 7) is then added. A corner at (1,
  // 2) would land at (3, 8).
  for (size_t i = 0; i < 5; ++i)
    ExpectNear(up[0].points[i], {5 - right[0].points[i].y, 7 + right[0].points[i].x}, 1e-9);
  // Each size scales the shape: for size 4 the first corner lies 0.714 * 4 = 2.856 from the tip.
  EXPECT_NEAR(std::hypot(right[0].points[0].x, right[0].points[0].y), 0.714 * 4, 1e-9);
}

TEST(ArrowheadGeometry, EachKindHasItsShapeAndFill) {
  using Shape = annotation::ArrowheadPiece::Shape;
  struct Case {
    int kind;
    std::vector<Shape> shapes;
    annotation::ArrowFill fill;  // of the first piece
    double half;                 // of the first round piece, for size 10
  };
  // Kinds run from 0 to 19, and the last two rows show that a code outside them gives no pieces
  // rather than a default shape. A half of 0 means that the size is not checked, as for polygons
  // and polylines.
  const Case cases[] = {
      {annotation::kArrowClosedBlank, {Shape::Polygon}, annotation::ArrowFill::Blank, 0},
      {annotation::kArrowClosed, {Shape::Polyline}, annotation::ArrowFill::None, 0},
      {annotation::kArrowDot, {Shape::Ellipse}, annotation::ArrowFill::Colour, 5},
      {annotation::kArrowArchitecturalTick, {Shape::Polygon}, annotation::ArrowFill::Colour, 0},
      {annotation::kArrowOblique, {Shape::Polyline}, annotation::ArrowFill::None, 0},
      {annotation::kArrowOpen, {Shape::Polyline}, annotation::ArrowFill::None, 0},
      {annotation::kArrowOrigin, {Shape::Circle}, annotation::ArrowFill::None, 5},
      {annotation::kArrowOrigin2, {Shape::Circle, Shape::Circle}, annotation::ArrowFill::None, 2.5},
      {annotation::kArrowRightAngle, {}, annotation::ArrowFill::None, 0},
      {annotation::kArrowOpen30, {Shape::Polyline}, annotation::ArrowFill::None, 0},
      {annotation::kArrowDotSmall, {Shape::Ellipse}, annotation::ArrowFill::Colour, 1},
      {annotation::kArrowDotBlank, {Shape::Ellipse}, annotation::ArrowFill::Blank, 5},
      {annotation::kArrowDotSmallBlank, {Shape::Ellipse}, annotation::ArrowFill::Blank, 1},
      {annotation::kArrowBox, {Shape::Polygon}, annotation::ArrowFill::Blank, 0},
      {annotation::kArrowBoxFilled, {Shape::Polygon}, annotation::ArrowFill::Colour, 0},
      {annotation::kArrowDatumTriangleFilled, {Shape::Polygon}, annotation::ArrowFill::Colour, 0},
      {annotation::kArrowIntegral, {Shape::Arc, Shape::Arc}, annotation::ArrowFill::None, 5},
      {annotation::kArrowNone, {}, annotation::ArrowFill::None, 0},
      {20, {}, annotation::ArrowFill::None, 0},
      {-1, {}, annotation::ArrowFill::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto pieces = annotation::ArrowheadGeometry(c.kind, 10, {0, 0}, 0);
    std::vector<Shape> shapes;
    for (const auto& p : pieces) shapes.push_back(p.shape);
    EXPECT_EQ(shapes, c.shapes);
    // Without a first piece there is nothing to compare, so the fill given in the empty rows is
    // not used.
    if (pieces.empty()) continue;
    EXPECT_EQ(pieces[0].fill, c.fill);
    if (c.half > 0) {
      EXPECT_DOUBLE_EQ(pieces[0].half, c.half);
    }
  }
}

TEST(ArrowheadGeometry, OpenArrowsOpenEighteenAndThirtyDegrees) {
  for (auto [kind, total] : {std::pair{annotation::kArrowOpen, 18.0}, std::pair{annotation::kArrowOpen30, 30.0}}) {
    const auto p = annotation::ArrowheadGeometry(kind, 10, {0, 0}, 0)[0].points;
    ASSERT_EQ(p.size(), 3u);
    ExpectNear(p[1], {0, 0}, 1e-12);  // the tip in the middle of the open line
    // The arms run back from the tip towards negative X. Negating X measures their angles from the
    // backward line, near 0 and away from the jump of atan2 at 180 degrees. Arms at 9 and -9
    // degrees give 18.
    const double opening = std::abs(std::atan2(p[0].y, -p[0].x) - std::atan2(p[2].y, -p[2].x)) * 180 / kPi;
    EXPECT_NEAR(opening, total, 1e-9) << kind;
  }
}

TEST(ArrowheadNames, ExchangeNamesBothWays) {
  const CTipiFreccia names;
  // The position in this list is the kind code, so 0 is "Closed filled" and 19 is "None".
  ASSERT_EQ(names.DisplayNames().size(), 20u);
  EXPECT_EQ(names.DisplayNames()[0], "Closed filled");
  EXPECT_EQ(names.DisplayNames()[19], "None");
  struct Find {
    const char* name;
    std::int16_t kind;
  };
  // Matching ignores case and drops one leading underscore. "__CLOSED" therefore becomes
  // "_CLOSED", which is no known name and gives 0, as do an empty name and a lone underscore.
  const Find finds[] = {
      {"boxfilled", 15}, {"BOXFILLED", 15}, {"_CLOSED", 2},    {"_closedblank", 1}, {"CLOSED", 2},
      {"SMALL", 13},     {"OPEN90", 9},     {"_NONE", 19},     {"unknown", 0},      {"", 0},
      {"_", 0},          {"__CLOSED", 0},   {"_BOXBLANK", 14},
  };
  for (const Find& f : finds) EXPECT_EQ(names.FindDxfName(f.name), f.kind) << f.name;
  EXPECT_EQ(names.GetDxfName(19), "NONE");
  // 20 is one past the last kind. Codes out of range on either side fall back to the name of kind
  // 0.
  EXPECT_EQ(names.GetDxfName(20), "CLOSEDFILLED");
  EXPECT_EQ(names.GetDxfName(-3), "CLOSEDFILLED");
  EXPECT_EQ(names.GetDxfName(7), "ORIGIN");
  // Starts at 1 because FindDxfName also returns 0 for unknown names, so a round trip of kind 0
  // would prove nothing.
  for (std::int16_t kind = 1; kind < 20; ++kind) EXPECT_EQ(names.FindDxfName(names.GetDxfName(kind)), kind);
}

// One pixel per unit with y upwards on the device, so pixels read as drawing units.
class ArrowheadDrawTest : public testing::Test {
 protected:
  // Starts a drawing on the recording canvas with a default mapping. Each test pairs it with
  // dc_.End() before reading the records.
  void Open() {
    CScalaVideo mapping;
    dc_.Begin(canvas_, mapping, RenderContext::kNoColour);
  }
  std::vector<platform::CanvasRecord> Ink() const { return canvas_.Drawn(); }
  platform::RecordingCanvas canvas_;
  CCadDC dc_;
};

TEST_F(ArrowheadDrawTest, BlankKindsFillWithTheBackgroundOnScreenAndWhiteOnPaper) {
  const annotation::ColourRef dark = annotation::MakeColourRef(10, 20, 30);
  const annotation::ColourRef red = annotation::MakeColourRef(255, 0, 0);
  struct Case {
    int kind;
    bool printing;
    annotation::ColourRef expected;
  };
  // Blank kinds take the dark background on screen and white when printing, where that background
  // would otherwise be inked. Filled kinds keep the given red in both cases.
  const Case cases[] = {
      {annotation::kArrowClosedBlank, false, dark}, {annotation::kArrowClosedBlank, true, kWhite},
      {annotation::kArrowDotBlank, true, kWhite},   {annotation::kArrowBox, false, dark},
      {annotation::kArrowClosedFilled, true, red},  {annotation::kArrowBoxFilled, false, red},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The canvas is shared by all cases, so records left from the one before would break the count
    // of one below.
    canvas_.Clear();
    dc_.m_crSfondo = dark;
    dc_.m_bStampa = c.printing ? 1 : 0;
    Open();
    // The result 1 says that something was drawn.
    EXPECT_EQ(DrawArrowhead(dc_, c.kind, 10, {0, 0}, 0, red), 1);
    dc_.End();
    const auto ink = Ink();
    ASSERT_EQ(ink.size(), 1u);
    EXPECT_TRUE(ink[0].brush.visible);
    // The canvas records colours as RGBA, so the expected colour is converted before comparing.
    EXPECT_EQ(ink[0].brush.color, ColourRefToRgba(c.expected));
  }
}

TEST_F(ArrowheadDrawTest, KindsDrawTheirPrimitivesInPixels) {
  struct Case {
    int kind;
    std::vector<RecordKind> ink;
  };
  const Case cases[] = {
      {annotation::kArrowClosedFilled, {RecordKind::Polygon}},
      {annotation::kArrowClosed, {RecordKind::Polyline}},
      {annotation::kArrowDot, {RecordKind::Ellipse}},
      {annotation::kArrowOrigin2, {RecordKind::Arc, RecordKind::Arc}},
      {annotation::kArrowIntegral, {RecordKind::Arc, RecordKind::Arc}},
      {annotation::kArrowRightAngle, {}},
      {annotation::kArrowNone, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    canvas_.Clear();
    Open();
    // The result tells whether anything was drawn, not how many primitives: kArrowOrigin2 records
    // two arcs and still returns 1.
    EXPECT_EQ(DrawArrowhead(dc_, c.kind, 10, {20, 30}, 0, kBlack), c.ink.empty() ? 0 : 1);
    dc_.End();
    std::vector<RecordKind> kinds;
    for (const auto& r : Ink()) kinds.push_back(r.kind);
    // Compares the kinds in drawing order, so an extra, missing or swapped primitive fails.
    EXPECT_EQ(kinds, c.ink);
  }
}

TEST_F(ArrowheadDrawTest, DotAndCircleSquaresAndIntegralArcsInPixels) {
  Open();
  DrawArrowhead(dc_, annotation::kArrowDot, 10, {20, 30}, 0, kBlack);
  DrawArrowhead(dc_, annotation::kArrowOrigin, 10, {20, 30}, 0, kBlack);
  DrawArrowhead(dc_, annotation::kArrowIntegral, 10, {20, 30}, 0, kBlack);
  dc_.End();
  const auto ink = Ink();
  // The three heads share one recording: record 0 is the dot, 1 the origin circle, 2 and 3 the
  // integral's two arcs.
  ASSERT_EQ(ink.size(), 4u);
  // Size 10 gives a radius of 5 around the tip at (20, 30), so the square runs from 15 to 25
  // across and from 25 to 35 down.
  EXPECT_EQ(ink[0].rect, (platform::CanvasRect{15, 25, 25, 35}));
  EXPECT_EQ(ink[1].rect, (platform::CanvasRect{15, 25, 25, 35}));
  // A full circle is recorded as an arc with a sweep of 360 degrees, unlike the dot, which is a
  // filled ellipse.
  EXPECT_DOUBLE_EQ(ink[1].sweep_deg, 360.0);
  // The first integral arc is of the circle ahead of the tip (centre (25, 30) pointing right),
  // the second of the one behind it; each runs counter-clockwise on the device to the tip.
  EXPECT_EQ(ink[2].rect, (platform::CanvasRect{20, 25, 30, 35}));
  EXPECT_EQ(ink[3].rect, (platform::CanvasRect{10, 25, 20, 35}));
  // The sign shows the direction of the sweep, and staying below 360 shows that only part of the
  // circle is drawn.
  EXPECT_GT(ink[2].sweep_deg, 0.0);
  EXPECT_LT(ink[2].sweep_deg, 360.0);
}

// Keeps the corners of each solid and merely counts other entities, so a test can show that a
// solid was the only thing written. Colour and line width calls add no entity and are ignored.
class RecordingDxf : public annotation::IDxfEntityWriter {
 public:
  void SetColour(int) override {}
  void SetLineWidth(double) override {}
  void AddLine(const VessaPoint&, const VessaPoint&) override { ++others; }
  void AddArc(const VessaPoint&, double, double, double) override { ++others; }
  void AddCircle(const VessaPoint&, double) override { ++others; }
  void AddSolid(const VessaPoint& a, const VessaPoint& b, const VessaPoint& c, const VessaPoint& d) override {
    solids.push_back({a, b, c, d});
  }
  void AddText(const std::string&, const VessaPoint&, const VessaPoint&, double, double, double, int) override {
    ++others;
  }
  std::vector<std::vector<VessaPoint>> solids;
  int others = 0;
};

TEST(ArrowheadDxf, EveryKindWritesTheClosedOutlineAsOneSolid) {
  // The sample takes a polygon, an ellipse, a pair of arcs and the kind without any shape. Even
  // kArrowNone, which puts nothing on the device, writes a solid here.
  for (int kind :
       {annotation::kArrowClosedFilled, annotation::kArrowDot, annotation::kArrowIntegral, annotation::kArrowNone}) {
    RecordingDxf dxf;
    WriteArrowheadDxf(dxf, kind, 10, {0, 0}, 0);
    ASSERT_EQ(dxf.solids.size(), 1u) << kind;
    EXPECT_EQ(dxf.others, 0);
    // These are the base corners of the closed filled head of size 10, whatever kind was asked
    // for.
    ExpectNear(dxf.solids[0][1], {-9.877, -1.564});
    ExpectNear(dxf.solids[0][2], {-9.877, 1.564});
    // The fourth corner returns to the tip, so the four-cornered solid forms a triangle.
    ExpectNear(dxf.solids[0][3], {0, 0});
  }
}

}  // namespace arrowhead_test
