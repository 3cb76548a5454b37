// Element display lists: a polyline's dashes running on across its vertex, a zigzag closing a
// closed polyline, symbols placed along a line with the pattern's stretch, symbol elements added
// transformed, and lists exploded into elements and handed to a DXF entity writer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../styles/StyleTestSupport.h"
#include "annotation/render/DxfEntityWriter.h"
#include "annotation/render/ElementPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/StileTesto.h"
#include "kernel/evaluation/Evaluate.h"

namespace element_pattern_test {

// Primitives hold floats relative to the list's origin, so coordinates are compared with a
// tolerance and not for equality.
constexpr double kTol = 1e-5;
constexpr double kHalfPi = 1.570796326794897;

// An entry is length, sideways offset and pen down. The pattern length is derived from the
// entries, so it has to be updated after they are stored.
CTipoLinea LinetypeOf(std::vector<annotation::LinetypeDash> dashes) {
  CTipoLinea l("test");
  l.solid = 0;
  l.dashes = std::move(dashes);
  l.UpdatePatternLength();
  return l;
}

// A pen-up lead entry of no length, then 5 down, 2 up, 0.5 down and 2 up: 9.5 mm a repeat.
CTipoLinea DashDot() { return LinetypeOf({{0, 0, 0}, {5, 0, 1}, {2, 0, 0}, {0.5, 0, 1}, {2, 0, 0}}); }

// No closed flag is set here: a caller that wants a closed polyline repeats the first point at the
// end.
void MakePolyline(CCadElement& e, const std::vector<VessaPoint>& points) {
  for (const VessaPoint& p : points) e.AddVertexXY(p.x, p.y);
  e.SetCurve(e.DetachCurve(), kTypePolyline);
}

void MakeLine(CCadElement& e, VessaPoint a, VessaPoint b) {
  e.SetLineCurve(a, b);
  e.SetCurve(e.DetachCurve(), kTypeLine);
}

// Holds for lines and line-tos, whose a and b are the end point relative to the list's origin. For
// arcs the same fields carry angles, so this must not be used on them.
VessaPoint End(const CLinePattern& list, const CLinePatternItem& item) {
  return {list.m_dOrigX + item.a, list.m_dOrigY + item.b};
}

TEST(ElementPattern, PolylineDashRunsOnAcrossTheVertex) {
  CCadElement polyline(1);
  // The corner comes 3 mm into the 5 mm dash, so 2 mm are left for the second leg and the dash
  // ends at (3, 2). The 2 mm gap then puts the next piece at y = 4.
  MakePolyline(polyline, {{0, 0}, {3, 0}, {3, 17}});
  polyline.SetColor(5);
  const CTipoLinea linetype = DashDot();
  CLinePattern list;
  ASSERT_EQ(BuildLinetypeDashes(polyline, linetype, 1.0, list), 1);
  ASSERT_GE(list.Items().size(), 3u);
  EXPECT_EQ(list.Items()[0].kind, annotation::kPrimLine);
  EXPECT_EQ(list.Items()[0].colour, 5);
  EXPECT_NEAR(End(list, list.Items()[0]).x, 3.0, kTol);
  EXPECT_EQ(list.Items()[1].kind, annotation::kPrimLineTo) << "the 5 mm dash goes round the corner unbroken";
  EXPECT_NEAR(End(list, list.Items()[1]).x, 3.0, kTol);
  EXPECT_NEAR(End(list, list.Items()[1]).y, 2.0, kTol);
  EXPECT_EQ(list.Items()[2].kind, annotation::kPrimLine);
  EXPECT_NEAR(list.m_dOrigY + list.Items()[2].y1, 4.0, kTol) << "then the 2 mm gap";
}

TEST(ElementPattern, ZigzagClosesAClosedPolyline) {
  // A tooth rises 0.5 mm over 1.5 mm and falls back over the next 1.5. The closed outline of 40 mm
  // is 13 such repeats and 1 mm over, so ending at the start point does not follow from the
  // pattern length.
  const CTipoLinea teeth = LinetypeOf({{0, 0, 0}, {1.5, 0.5, 1}, {1.5, 0, 1}});
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    CCadElement square(1);
    std::vector<VessaPoint> points{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    if (closed) points.push_back({0, 0});
    MakePolyline(square, points);
    CLinePattern list;
    ASSERT_EQ(BuildLinetypeDashes(square, teeth, 1.0, list), 1);
    ASSERT_FALSE(list.IsEmpty());
    const CLinePatternItem& last = list.Items().back();
    const VessaPoint end = End(list, last);
    // The kind matters as much as the position: a separate line that happened to end at the start
    // would leave the outline unjoined.
    const bool backAtStart = last.kind == annotation::kPrimLineTo && std::fabs(end.x) < kTol && std::fabs(end.y) < kTol;
    EXPECT_EQ(backAtStart, closed);
  }
}

TEST(ElementPattern, SymbolsAlongALineStretchWithThePattern) {
  CTipoLinea linetype("dots");
  // Solid keeps the base line in one piece, so item 0 is the line and the ticks begin at item 1.
  linetype.solid = 1;
  CSagomaTipoLinea placement;
  placement.symbol = styletest::LineSymbol("tick", 1.0);
  placement.offset = 2.0;
  placement.spacing = 5.0;
  placement.align = 1;
  linetype.symbols.push_back(placement);
  linetype.UpdatePatternLength();

  CCadElement line(1);
  MakeLine(line, {0, 0}, {0, 12});
  CLinePattern list;
  ASSERT_EQ(BuildLinetypeDashes(line, linetype, 1.0, list), 1);
  // The dashes must be built first. This call takes no scale, so the stretch reaches the symbols
  // through the list that BuildLinetypeDashes has filled.
  ASSERT_EQ(AddLinetypeShapes(line, linetype, list), 1);
  // The plain line, then a tick at 2, 7 and 12 mm turned along the line (pointing up +y).
  ASSERT_EQ(list.Items().size(), 4u);
  // The last tick starts at 12 mm, exactly the line's end, and runs on to 13: a symbol at the end
  // point still counts and is not cut off.
  for (int i = 0; i < 3; ++i) {
    const CLinePatternItem& tick = list.Items()[static_cast<std::size_t>(i + 1)];
    EXPECT_NEAR(list.m_dOrigY + tick.y1, 2.0 + 5.0 * i, kTol);
    EXPECT_NEAR(End(list, tick).y, 3.0 + 5.0 * i, kTol);
    EXPECT_NEAR(End(list, tick).x, 0.0, kTol);
  }
  // Twice the scale: offset, spacing and symbol twice as large (one tick at 4 mm, 2 mm long;
  // the next would fall at 14 mm, past the end).
  CLinePattern scaled;
  BuildLinetypeDashes(line, linetype, 2.0, scaled);
  AddLinetypeShapes(line, linetype, scaled);
  ASSERT_EQ(scaled.Items().size(), 2u);
  EXPECT_NEAR(scaled.m_dOrigY + scaled.Items()[1].y1, 4.0, kTol);
  EXPECT_NEAR(End(scaled, scaled.Items()[1]).y, 6.0, kTol);

  // A placement without a drawing fails the step: the element is then drawn plainly.
  linetype.symbols[0].symbol = CSagoma{};
  CLinePattern empty;
  EXPECT_EQ(AddLinetypeShapes(line, linetype, empty), 0);
}

TEST(ElementPattern, SymbolElementsRotateThenScaleThenTranslate) {
  CCadElement tick(1);
  MakeLine(tick, {1, 0}, {2, 0});
  CLinePattern list;
  // With a 90 degree turn, scale 2 and a shift of 10 in x, the start (1, 0) goes to (0, 1), (0, 2)
  // and then (10, 2); the end (2, 0) arrives at (10, 4). Shifting first would send the start to
  // (0, 22) instead.
  annotation::AddElementToDisplayList(tick, list, 10, 0, 2.0, std::cos(kHalfPi), std::sin(kHalfPi), 0, 0);
  ASSERT_EQ(list.Items().size(), 1u);
  const CLinePatternItem& item = list.Items()[0];
  EXPECT_NEAR(list.m_dOrigX + item.x1, 10.0, kTol);
  EXPECT_NEAR(list.m_dOrigY + item.y1, 2.0, kTol);
  EXPECT_NEAR(End(list, item).x, 10.0, kTol);
  EXPECT_NEAR(End(list, item).y, 4.0, kTol);

  CCadElement circle(2);
  circle.SetCircleCurve({1, 0}, 0.5);
  CLinePattern circles;
  annotation::AddElementToDisplayList(circle, circles, 10, 0, 2.0, std::cos(kHalfPi), std::sin(kHalfPi), 0, 0);
  ASSERT_EQ(circles.Items().size(), 1u);
  EXPECT_EQ(circles.Items()[0].kind, annotation::kPrimCircle);
  EXPECT_NEAR(circles.m_dOrigX + circles.Items()[0].x1, 10.0, kTol);
  EXPECT_NEAR(circles.m_dOrigY + circles.Items()[0].y1, 2.0, kTol);
  // For a circle, c is the radius. The scale alone changes it, from 0.5 to 1, while the centre
  // takes the full transform.
  EXPECT_NEAR(circles.Items()[0].c, 1.0, kTol);
}

TEST(ElementPattern, ExplodeMakesElementsOfTheDrawablePieces) {
  CLinePattern list;
  const CTipoLinea linetype = DashDot();
  // Over 20 mm this lays five dashes: 0 to 5, 7 to 7.5, 9.5 to 14.5, 16.5 to 17 and 19 to 20.
  list.AddLineWithLinetype({0, 0}, {20, 0}, &linetype, 1.0, 3);
  list.AddLine({0, 1}, {0.01, 1}, 3);  // within the drawing tolerance: no element
  list.AddPen(6, 50);
  // The fourth argument is the start angle and the fifth a signed sweep, negative for clockwise.
  list.AddArc({0, 0}, 4, 0, -kHalfPi, 3);
  list.AddPen(-1, -1);
  list.AddCircle({5, 5}, 1, 3);
  list.AddFill({5, 5}, 2, 2, 2);
  CVessaCurves target;
  // Five dashes, the arc and the circle make seven. Pen changes and the fill add no element, and
  // neither does the short line.
  EXPECT_EQ(list.Explode(target, 9, 0, 25), 7);
  ASSERT_EQ(target.GetSize(), 7);
  std::vector<int> types, colours;
  for (int i = 0; i < target.GetSize(); ++i) {
    types.push_back(target.GetAt(i)->GetType());
    colours.push_back(target.GetAt(i)->GetColor());
    // The lineweight passed to Explode wins even for the arc, although the pen change before it
    // asked for 50.
    EXPECT_EQ(target.GetAt(i)->GetLineweight(), 25);
  }
  EXPECT_EQ(types, (std::vector<int>{kTypeLine, kTypeLine, kTypeLine, kTypeLine, kTypeLine, kTypeArc, kTypeCircle}));
  // The pieces keep the colour given; a pen change's colour holds until the next, whose negative
  // index brings the given colour back.
  EXPECT_EQ(colours, (std::vector<int>{9, 9, 9, 9, 9, 6, 9}));
  double length = 0;
  EXPECT_TRUE(target.GetAt(5)->GetCurve() != nullptr);
  // A quarter turn at radius 4 is about 6.28 long; a sweep taken the wrong way round would give
  // three times that.
  length = VessaCurveLength(target.GetAt(5)->GetCurve());
  EXPECT_NEAR(length, 4 * kHalfPi, 1e-6) << "the clockwise quarter arc";
}

struct DxfCall {
  std::string what;
  std::vector<double> values;
};

// Attribute changes and entities go into one list, so the test can check which colour or width was
// in force when an entity was written.
class RecordingDxf : public annotation::IDxfEntityWriter {
 public:
  std::vector<DxfCall> calls;
  void SetColour(int colour) override { calls.push_back({"colour", {double(colour)}}); }
  void SetLineWidth(double width) override { calls.push_back({"width", {width}}); }
  void AddLine(const VessaPoint& a, const VessaPoint& b) override { calls.push_back({"line", {a.x, a.y, b.x, b.y}}); }
  void AddArc(const VessaPoint& c, double r, double from, double to) override {
    calls.push_back({"arc", {c.x, c.y, r, from, to}});
  }
  void AddCircle(const VessaPoint& c, double r) override { calls.push_back({"circle", {c.x, c.y, r}}); }
  // The corners are dropped: the name alone is enough to show up in the order check if a fill were
  // written.
  void AddSolid(const VessaPoint&, const VessaPoint&, const VessaPoint&, const VessaPoint&) override {
    calls.push_back({"solid", {}});
  }
  // The string becomes part of the call's name, so the order check covers the text too. The second
  // point and the last argument are not kept.
  void AddText(const std::string& text, const VessaPoint& at, const VessaPoint&, double height, double rotation,
               double widthFactor, int) override {
    calls.push_back({"text:" + text, {at.x, at.y, height, rotation, widthFactor}});
  }
};

TEST(ElementPattern, DxfEntitiesOfAList) {
  CLinePattern list;
  list.AddLine({0, 0}, {10, 0}, 4);
  list.AddLineTo({10, 10});
  list.AddArc({0, 0}, 2, kHalfPi, -kHalfPi, -1);
  list.AddPen(-1, 53);
  list.AddFill({1, 1}, 2, 1, 1);
  list.AddGlyph('A', {3, 4}, kHalfPi);
  CStileTesto style;
  style.height = 3.0f;
  style.widthFactor = 0.8f;
  RecordingDxf dxf;
  list.WriteDxf(dxf, 7, &style);
  std::vector<std::string> order;
  for (const DxfCall& c : dxf.calls) order.push_back(c.what);
  // The line-to causes no second colour call, since it keeps the line's colour. The pen change
  // accounts for the colour and width before the glyph, and the fill leaves no entry.
  EXPECT_EQ(order, (std::vector<std::string>{"colour", "line", "line", "colour", "arc", "colour", "width", "colour",
                                             "text:A"}));
  EXPECT_EQ(dxf.calls[0].values[0], 4);
  EXPECT_EQ(dxf.calls[2].values, (std::vector<double>{10, 0, 10, 10})) << "a line-to starts where the line ended";
  EXPECT_EQ(dxf.calls[3].values[0], 7) << "the element's colour is the default colour";
  // Clockwise from 90 to 0 degrees is written counter-clockwise from 0 to 90.
  EXPECT_NEAR(dxf.calls[4].values[3], 0.0, 1e-4);
  EXPECT_NEAR(dxf.calls[4].values[4], 90.0, 1e-4);
  EXPECT_EQ(dxf.calls[6].values[0], 10.0) << "lineweight 53 times 0.2, truncated";
  const DxfCall& text = dxf.calls.back();
  // The written height is 2 for a style height of 3, whereas the width factor below passes through
  // unchanged.
  EXPECT_NEAR(text.values[2], 2.0, 1e-6);
  // The list holds the glyph's rotation in radians; the writer receives degrees, as it does for
  // arc angles.
  EXPECT_NEAR(text.values[3], 90.0, 1e-4);
  EXPECT_NEAR(text.values[4], 0.8, 1e-6);
}

}  // namespace element_pattern_test
