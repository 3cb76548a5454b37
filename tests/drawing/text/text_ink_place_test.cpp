// Where a single-line text's ink lands against its own frame: for every horizontal alignment,
// with and without underline toggles, straight and turned, the glyph outlines fill the frame
// (not half a width or a whole width beside it), and a plain canvas text run starts at the
// frame's left edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/element/RenderContext.h"
#include "drawing/text/TextData.h"
#include "kernel/Records.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

constexpr double kInsertX = 10, kInsertY = 20, kHeight = 5;

CTextProperties Props(const std::string& text, int alignment, double angle) {
  CTextProperties p;
  p.text = text;
  p.insertion.x = kInsertX;
  p.insertion.y = kInsertY;
  p.angle = angle;
  p.height = kHeight;
  p.alignment = alignment;
  p.style.name = "Standard";
  p.style.faceName = "Liberation Sans";
  p.style.height = kHeight;
  return p;
}

// x of a point along the text's own axis, measured from the insertion point.
double AlongText(const VessaPoint& q, double angle) {
  return (q.x - kInsertX) * std::cos(angle) + (q.y - kInsertY) * std::sin(angle);
}

struct Span {
  double low = 1e300, high = -1e300;
  void Add(double x) { low = std::min(low, x), high = std::max(high, x); }
};

Span FrameSpan(const CCadElement& e, double angle) {
  Span s;
  const VessaVertexArray& main = VessaCurvePath(e.GetCurve())->main;
  for (int i = 0; i < main.count; ++i) s.Add(AlongText({main.vertices[3 * i], main.vertices[3 * i + 1]}, angle));
  return s;
}

Span InkSpan(CCadElement& e, double angle) {
  Span s;
  for (const auto& ring : TextInkRings(e, 0.01))
    for (const VessaPoint& q : ring) s.Add(AlongText(q, angle));
  return s;
}

struct Case {
  int alignment;
  const char* text;
};

const Case kCases[] = {
    {2, "Frame"},       {3, "Frame"},       {4, "Frame"},        {5, "Frame"},  {8, "Frame"},
    {9, "Frame"},       {11, "Frame"},      {14, "Frame"},       {15, "Frame"}, {3, "%%uFr%%uame"},
    {4, "%%uFr%%uame"}, {5, "%%uFr%%uame"}, {12, "%%uFr%%uame"},
};

TEST(TextInkPlace, GlyphOutlinesFillTheirFrameForEveryHorizontalAlignment) {
  for (double angle : {0.0, 0.5}) {
    for (const Case& c : kCases) {
      CCadElement e(1);
      e.SetText(Props(c.text, c.alignment, angle));
      const Span frame = FrameSpan(e, angle);
      const Span ink = InkSpan(e, angle);
      const double w = frame.high - frame.low;
      ASSERT_GT(w, 1.0) << c.alignment;
      // Side bearings keep the ink a little inside the frame; a misplaced run leaves it by
      // half the width or more.
      const double slack = 0.1 * w;
      EXPECT_GE(ink.low, frame.low - slack) << c.alignment << " " << c.text << " angle " << angle;
      EXPECT_LE(ink.high, frame.high + slack) << c.alignment << " " << c.text << " angle " << angle;
      EXPECT_NEAR((ink.low + ink.high) / 2, (frame.low + frame.high) / 2, slack)
          << c.alignment << " " << c.text << " angle " << angle;
    }
  }
}

TEST(TextInkPlace, APlainTextRunStartsAtItsFramesLeftEdge) {
  for (const Case& c : kCases) {
    CCadElement e(1);
    e.SetText(Props(c.text, c.alignment, 0.0));
    CScalaVideo mapping;
    mapping.scaleX = 10;
    mapping.scaleY = -10;
    mapping.originX = 0;
    mapping.originY = 100;
    platform::RecordingCanvas canvas;
    RenderContext context;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
    e.DrawText(context);
    context.End();
    std::vector<platform::CanvasRecord> runs;
    for (const auto& r : canvas.Drawn())
      if (r.kind == platform::RecordKind::Text) runs.push_back(r);
    ASSERT_FALSE(runs.empty()) << c.alignment << " " << c.text;
    const double leftEdge = (kInsertX + FrameSpan(e, 0.0).low) * mapping.scaleX;
    EXPECT_EQ(runs.front().align.h, platform::HAlign::Left) << c.alignment << " " << c.text;
    EXPECT_NEAR(runs.front().points.front().x, leftEdge, 0.5) << c.alignment << " " << c.text;
  }
}

}  // namespace
