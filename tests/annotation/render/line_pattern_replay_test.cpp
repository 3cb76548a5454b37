// Replay of display lists through the render context on the recording canvas: pens by primitive
// colour (override, element colour, palette, kept pen, fill boundary), pieces under two pixels as
// one pixel, fill seeds by their size on the device and after a one-pixel boundary, pen changes
// by lineweight without the screen cap, and arcs in half-pixel chords.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "annotation/render/CadDC.h"
#include "annotation/render/LinePattern.h"
#include "platform/canvas/RecordingCanvas.h"

namespace line_pattern_replay_test {

using platform::RecordKind;
constexpr double kPi = 3.141592653589793;

// A pass on the recording canvas at `zoom` pixels per unit (world y up).
struct Pass {
  explicit Pass(double zoom) {
    mapping.scaleX = zoom;
    mapping.scaleY = -zoom;
    mapping.originX = 0;
    mapping.originY = 0;
    dc.m_pDC = &canvas;
    dc.m_pScala = &mapping;
    dc.m_crColoreFisso = annotation::MakeColourRef(0, 0, 200);
    dc.Begin();
  }
  ~Pass() { dc.End(); }
  std::vector<platform::CanvasRecord> Ink(RecordKind kind) const {
    std::vector<platform::CanvasRecord> out;
    for (const auto& r : canvas.Records())
      if (r.kind == kind) out.push_back(r);
    return out;
  }
  platform::RecordingCanvas canvas;
  CScalaVideo mapping;
  CCadDC dc;
};

platform::Rgba Rgba(annotation::ColourRef c) { return ColourRefToRgba(c); }

TEST(LinePatternReplay, PenColourOfEachPrimitive) {
  const annotation::ColourRef red = annotation::MakeColourRef(255, 0, 0);
  struct Case {
    const char* name;
    std::int16_t colour;
    bool boundary;
    std::int32_t overrideColour;
    platform::Rgba expected;
  };
  const annotation::ColourRef element = annotation::MakeColourRef(0, 0, 200);
  const Case cases[] = {
      {"palette index 1 is red", 1, false, RenderContext::kNoColour, Rgba(red)},
      {"negative: the element's colour", -1, false, RenderContext::kNoColour, Rgba(element)},
      {"override wins", 1, false, static_cast<std::int32_t>(annotation::MakeColourRef(0, 255, 0)),
       Rgba(annotation::MakeColourRef(0, 255, 0))},
      {"boundary: red one step lower", 1, true, RenderContext::kNoColour, Rgba(annotation::MakeColourRef(254, 0, 0))},
      {"boundary of a colour without red", -1, true, RenderContext::kNoColour,
       Rgba(annotation::MakeColourRef(1, 0, 200))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pass pass(10.0);
    pass.dc.overrideColour = c.overrideColour;
    CLinePattern list;
    list.AddLine({0, 0}, {10, 0}, c.colour, c.boundary);
    list.Draw(pass.dc, nullptr);
    const auto lines = pass.Ink(RecordKind::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.color, c.expected);
  }
  // -99 selects no pen: the previous primitive's pen draws it.
  Pass pass(10.0);
  CLinePattern list;
  list.AddLine({0, 0}, {10, 0}, 1);
  list.AddLine({0, 5}, {10, 5}, kPrimColourKeepPen);
  list.Draw(pass.dc, nullptr);
  const auto lines = pass.Ink(RecordKind::LineTo);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].pen.color, Rgba(red));
}

TEST(LinePatternReplay, OnePixelLineAndTheFillsAfterIt) {
  // 0.1 unit at 10 px/unit: one pixel long with a one-pixel pen.
  struct Case {
    const char* name;
    bool boundary;
    std::size_t fills;
  };
  const Case cases[] = {{"plain line keeps fills", false, 1}, {"boundary line disables fills", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Pass pass(10.0);
    CLinePattern list;
    list.AddLine({0, 0}, {10, 0}, 1, true);
    list.AddLineTo({10, 10});
    list.AddLineTo({0, 0});
    list.AddLine({5, 5}, {5.1, 5}, 1, c.boundary);
    list.AddFill({5, 3}, 2, 10, 10);
    list.Draw(pass.dc, nullptr);
    // The tiny line is drawn as a one-pixel stroke at its start, not from start to end.
    const auto lines = pass.Ink(RecordKind::LineTo);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3].points[0], (platform::CanvasPoint{50, -50}));
    EXPECT_EQ(lines[3].points[1], (platform::CanvasPoint{51, -50}));
    EXPECT_EQ(pass.Ink(RecordKind::FillPath).size(), c.fills);
  }
}

TEST(LinePatternReplay, FillSeedNeedsMoreThanThreePixelsEachWay) {
  struct Case {
    double width, height;
    std::size_t fills;
  };
  // At 1 px/unit: 3 x 10 pixels is not filled, 4 x 4 is.
  for (const Case& c : {Case{3, 10, 0}, Case{4, 4, 1}, Case{10, 3, 0}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Pass pass(1.0);
    CLinePattern list;
    list.AddLine({0, 0}, {c.width, 0}, 1, true);
    list.AddLineTo({c.width, c.height});
    list.AddLineTo({0, c.height});
    list.AddLineTo({0, 0});
    list.AddFill({c.width / 2, c.height / 2}, 3, c.width, c.height);
    list.Draw(pass.dc, nullptr);
    const auto fills = pass.Ink(RecordKind::FillPath);
    ASSERT_EQ(fills.size(), c.fills);
    if (!fills.empty()) {
      EXPECT_EQ(fills[0].brush.color,
                Rgba(pass.dc.m_pPalette ? pass.dc.m_pPalette->GetColour(3)
                                        : annotation::ResolvePaletteColour(annotation::GetCurrentPalette(), 3, false)));
      EXPECT_EQ(fills[0].path.elements.size(), 5u) << "the boundary drawn before the seed";
    }
  }
  // Fills switched off in the context: nothing.
  Pass pass(1.0);
  pass.dc.m_bRiempimenti = 0;
  CLinePattern list;
  list.AddLine({0, 0}, {10, 0}, 1, true);
  list.AddLineTo({10, 10});
  list.AddLineTo({0, 0});
  list.AddFill({5, 3}, 3, 10, 10);
  list.Draw(pass.dc, nullptr);
  EXPECT_TRUE(pass.Ink(RecordKind::FillPath).empty());
}

TEST(LinePatternReplay, PenChangeWidthHasNoScreenCap) {
  // Lineweight 50 (0.5 mm) at 10 px per unit is 5 px; 300 is 30 px, above the screen cap of 20.
  for (auto [lineweight, pixels] : {std::pair{50, 5.0}, std::pair{300, 30.0}}) {
    Pass pass(10.0);
    CLinePattern list;
    list.AddPen(1, static_cast<std::int16_t>(lineweight));
    list.AddLineTo({10, 0});
    list.Draw(pass.dc, nullptr);
    const auto lines = pass.Ink(RecordKind::LineTo);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].pen.width, pixels) << lineweight;
  }
}

TEST(LinePatternReplay, ArcChordsStayWithinHalfAPixel) {
  // Radius 100 px: steps of 2 acos(1 - 0.5 / 100), about 0.2 radians, 32 chords for the circle.
  Pass pass(10.0);
  CLinePattern list;
  list.AddCircle({0, 0}, 10, 1);
  list.Draw(pass.dc, nullptr);
  const auto chords = pass.Ink(RecordKind::LineTo);
  const double step = 2 * std::acos(1 - 0.5 / 100);
  EXPECT_EQ(chords.size(), static_cast<std::size_t>(std::ceil(2 * kPi / step)));
  for (const auto& chord : chords) {
    const auto& p = chord.points[1];
    EXPECT_NEAR(std::hypot(p.x, p.y), 100.0, 1e-6);
  }
  // A radius under two pixels is one pixel at the start angle.
  Pass small(10.0);
  CLinePattern dot;
  dot.AddArc({0, 0}, 0.1, kPi / 2, 1.0, 1);
  dot.Draw(small.dc, nullptr);
  const auto pixel = small.Ink(RecordKind::LineTo);
  ASSERT_EQ(pixel.size(), 1u);
  EXPECT_NEAR(pixel[0].points[0].y, -1.0, 1e-6);  // radii are floats
}

}  // namespace line_pattern_replay_test
