// Point elements that show a symbol: the drawing's own library is searched before the program's,
// and the symbol is sized from the point's size, in drawing units when the pass has no visible
// rectangle (thumbnails), else as a share of the view's width plus height.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/render/CadDC.h"
#include "annotation/styles/symbols/Symbols.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/ElementShapeArgs.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

// A symbol of one horizontal line 1 unit long from its origin.
CLibreriaSagome BarLibrary(const std::string& name) {
  CSagoma bar;
  bar.SetName(name);
  CCadElement line(1);
  line.SetLineCurve({0, 0}, {1, 0});
  line.SetCurve(line.DetachCurve(), kTypeLine);
  EXPECT_TRUE(bar.AddElement(line));
  CLibreriaSagome library;
  library.AddCopy(bar);
  return library;
}

std::unique_ptr<CCadElement> SymbolPoint(const std::string& name, double size) {
  auto point = std::make_unique<CCadElement>(1);
  PointArgs args;
  args.position = {20, 30};
  args.kind = 1;
  args.scale = size;
  args.symbolName = name;
  point->SetPoint(args);
  return point;
}

// The x span of everything drawn as lines.
double InkWidth(const platform::RecordingCanvas& canvas) {
  double low = 1e300, high = -1e300;
  for (const auto& r : canvas.Drawn())
    for (const auto& p : r.points) {
      low = std::min(low, p.x);
      high = std::max(high, p.x);
    }
  return high - low;
}

TEST(ElementPointSymbol, SizedInDrawingUnitsWithoutAVisibleRectangle) {
  const CLibreriaSagome own = BarLibrary("ThisDrawingsBar");
  auto point = SymbolPoint("ThisDrawingsBar", 5);
  platform::RecordingCanvas canvas;
  CCadDC dc;
  dc.m_pSimboliDisegno = &own;
  CScalaVideo mapping;
  mapping.scaleX = mapping.scaleY = 4;
  dc.Begin(canvas, mapping, RenderContext::kNoColour);
  dc.DrawElement(*point);
  dc.End();
  EXPECT_NEAR(InkWidth(canvas), 5 * 4, 1e-6);  // 5 units of 4 pixels
}

TEST(ElementPointSymbol, ScreenRelativeWithAVisibleRectangle) {
  const CLibreriaSagome own = BarLibrary("ThisDrawingsBar");
  auto point = SymbolPoint("ThisDrawingsBar", 5);
  CRettangolo visible;
  visible.Set(0, 0, 150, 50);  // 150 + 50 pixels at one pixel a unit: 200 * 5 * 0.005 = 5 pixels
  platform::RecordingCanvas canvas;
  CCadDC dc;
  dc.m_pSimboliDisegno = &own;
  dc.m_pRettVisibile = &visible;
  dc.Begin(canvas, CScalaVideo{}, RenderContext::kNoColour);
  dc.DrawElement(*point);
  dc.End();
  EXPECT_NEAR(InkWidth(canvas), 5, 1e-6);
  EXPECT_EQ(canvas.Count(platform::RecordKind::LineTo) + canvas.Count(platform::RecordKind::Polyline), 1u);
}

}  // namespace
