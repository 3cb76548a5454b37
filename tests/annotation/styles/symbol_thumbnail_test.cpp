// Symbol thumbnails on the recording canvas: the symbol fills the square about its origin within
// the margins, the red cross sits on the origin's pixel, and a symbol with no size is refused
// after the white background instead of being scaled by a division by zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "annotation/styles/symbols/SymbolThumbnail.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

CSagoma SymbolOfLines(std::initializer_list<std::array<double, 4>> lines) {
  CSagoma symbol;
  for (const auto& l : lines) {
    CCadElement line(1);
    line.SetLineCurve({l[0], l[1]}, {l[2], l[3]});
    line.SetCurve(line.DetachCurve(), kTypeLine);
    EXPECT_TRUE(symbol.AddElement(line));
  }
  return symbol;
}

bool IsRed(const platform::CanvasRecord& r) { return r.pen.color == platform::Rgba{255, 0, 0, 255}; }

TEST(SymbolThumbnail, TheSymbolFillsTheSquareAboutItsOriginAndTheCrossMarksIt) {
  // Extents x -2..6, y -1..3: the half side is 6, so 16 - 2 x 2 pixels span 12 units.
  const CSagoma symbol = SymbolOfLines({{-2, -1, 6, 3}});
  platform::RecordingCanvas canvas;
  ASSERT_TRUE(annotation::DrawSymbolThumbnail(symbol, canvas, 16, 16, 2));
  const auto drawn = canvas.Drawn();
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front().kind, platform::RecordKind::Rectangle) << "the white background comes first";
  double minX = 1e9, maxX = -1e9;
  int crossLines = 0;
  for (const auto& r : drawn) {
    if (r.kind != platform::RecordKind::LineTo && r.kind != platform::RecordKind::Polyline) continue;
    if (IsRed(r)) {
      ++crossLines;
      continue;
    }
    for (const auto& p : r.points) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  }
  EXPECT_EQ(crossLines, 2);
  // Origin at pixel 8, one unit = 1 pixel: x from -2 to 6 lands on pixels 6 to 14.
  EXPECT_NEAR(minX, 6, 1.0);
  EXPECT_NEAR(maxX, 14, 1.0);
}

TEST(SymbolThumbnail, ASymbolWithoutSizeIsRefusedInsteadOfDividedBy) {
  struct Case {
    const char* name;
    CSagoma symbol;
  };
  Case cases[] = {{"empty", CSagoma()}, {"a line of no length on the origin", SymbolOfLines({{0, 0, 0, 0}})}};
  for (Case& c : cases) {
    platform::RecordingCanvas canvas;
    EXPECT_FALSE(annotation::DrawSymbolThumbnail(c.symbol, canvas, 16, 16, 2)) << c.name;
    const auto drawn = canvas.Drawn();
    ASSERT_EQ(drawn.size(), 1u) << c.name;
    EXPECT_EQ(drawn.front().kind, platform::RecordKind::Rectangle) << c.name;
    for (const auto& r : canvas.Records())
      for (const auto& p : r.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
  }
  platform::RecordingCanvas tiny;
  EXPECT_FALSE(annotation::DrawSymbolThumbnail(SymbolOfLines({{0, 0, 1, 1}}), tiny, 4, 4, 2))
      << "no room inside the margins";
}

}  // namespace
