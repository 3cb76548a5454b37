// A region hatched with a symbol-grid pattern: the grid's symbol is stamped at each lattice point
// inside the region (spacing, origin and symbol size following the pattern scale) and at none of
// the lattice points that fall in the region's extents but outside its boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "StyleTestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/RegionData.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"

namespace hatch_symbol_grid_test {

constexpr double kPixelsPerUnit = 10.0;

struct Stamp {
  double x, y, length;  // world start of the stamped tick and its length
};

// Hatches the right triangle (0,0) (10,0) (0,10) with one grid of a one-unit tick symbol and
// returns the ticks drawn: two-point horizontal strokes, which the triangle's edges are not.
std::vector<Stamp> DrawTriangle(double patternScale, bool withSymbol) {
  annotation::InstallAnnotationServices();
  annotation::HatchStyle pattern;
  pattern.name = "Ticks";
  pattern.scale = patternScale;
  annotation::HatchSymbolGrid grid;
  grid.symbol = styletest::LineSymbol(withSymbol ? "Tick" : "", 1.0);
  grid.rowSpacing = 3;
  grid.columnSpacing = 3;
  grid.originX = 1;
  grid.originY = 0.5;
  pattern.symbols.push_back(grid);
  CLibreriaTratteggi library;
  library.Add(pattern);

  std::uint32_t palette[256] = {};
  CScalaVideo mapping;
  mapping.scaleX = kPixelsPerUnit;
  mapping.scaleY = -kPixelsPerUnit;
  mapping.originY = 20;
  platform::RecordingCanvas canvas;
  RenderContext dc;
  dc.Begin(canvas, mapping, RenderContext::kNoColour);
  dc.regionFill.palette = palette;
  dc.regionFill.hatches = AsHatchLibrary(&library);

  CVessaCurves c;
  CCadElement* r = c.NewElement();
  const VessaPoint triangle[] = {{0, 0}, {10, 0}, {0, 10}, {0, 0}};
  r->SetGeometry(kTypeRegion, VessaCurvePtr(VessaCurveNewPathFromVertices(triangle, 4)), PayloadBox<CRegionData>());
  r->SetHatchStyle(0);
  dc.DrawElement(*r);

  std::vector<Stamp> stamps;
  for (const platform::CanvasRecord& rec : canvas.Drawn()) {
    if (rec.points.size() != 2 || std::fabs(rec.points[0].y - rec.points[1].y) > 1e-6) continue;
    const double length = std::fabs(rec.points[1].x - rec.points[0].x) / kPixelsPerUnit;
    if (length > 5) continue;  // the triangle's base
    const double x = std::min(rec.points[0].x, rec.points[1].x) / kPixelsPerUnit;
    stamps.push_back({x, mapping.originY - rec.points[0].y / kPixelsPerUnit, length});
  }
  return stamps;
}

TEST(HatchSymbolGrid, SymbolsAreStampedAtTheLatticePointsInsideTheRegionOnly) {
  struct Case {
    double scale;
    std::set<std::pair<int, int>> inside;  // lattice points strictly inside the triangle
    double length;                         // the tick's drawn length
  };
  const Case cases[] = {
      // Spacing 3 from (1, 0.5): of the nine points in the extents, (4, 6.5) (7, 3.5) (7, 6.5)
      // lie beyond the slanted edge.
      {1.0, {{1, 0}, {1, 3}, {1, 6}, {4, 0}, {4, 3}, {7, 0}}, 1.0},
      // Everything doubles: spacing 6 from (2, 1), ticks two units long; (8, 7) is outside.
      {2.0, {{2, 1}, {2, 7}, {8, 1}}, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const std::vector<Stamp> stamps = DrawTriangle(c.scale, true);
    std::set<std::pair<int, int>> at;
    for (const Stamp& s : stamps) {
      EXPECT_NEAR(s.length, c.length, 1e-6);
      // y is stored at half units for scale 1: compare floor(y) so (1, 0.5) reads (1, 0).
      EXPECT_NEAR(s.x, std::round(s.x), 1e-6);
      at.insert({static_cast<int>(std::lround(s.x)), static_cast<int>(std::floor(s.y + 1e-9))});
    }
    EXPECT_EQ(stamps.size(), c.inside.size());
    EXPECT_EQ(at, c.inside);
  }
}

TEST(HatchSymbolGrid, FirstTickStartsAtTheScaledGridOrigin) {
  const std::vector<Stamp> stamps = DrawTriangle(2.0, true);
  ASSERT_FALSE(stamps.empty());
  bool found = false;
  for (const Stamp& s : stamps) found |= std::fabs(s.x - 2) < 1e-6 && std::fabs(s.y - 1) < 1e-6;
  EXPECT_TRUE(found) << "a tick from (2, 1) to (4, 1)";
}

TEST(HatchSymbolGrid, AnUnnamedSymbolStampsNothing) { EXPECT_TRUE(DrawTriangle(1.0, false).empty()); }

}  // namespace hatch_symbol_grid_test
