// A region hatched with a line family whose linetype places a symbol along its lines: the symbol
// is stamped on every line of the family that crosses the region, at the placement's start offset
// and then every spacing, shifted by the family's stagger from line to line, sized and spaced by
// the pattern scale, turned with the lines only when the placement follows them, and never
// outside the region.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "StyleTestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/text/TextData.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

constexpr double kPixelsPerUnit = 10.0;
constexpr double kOriginY = 30.0;
constexpr double kHalfPi = 1.570796326794897;
// Strokes longer than this are hatch lines or the square's sides, never a stamped tick.
constexpr double kLongestTick = 5.0;

// A stamped tick as world end points rounded to tenths, the lower-left end first.
using Tick = std::tuple<int, int, int, int>;

struct Family {
  double angle = 0, spacing = 10, stagger = 0, originX = 0, originY = 5;
};

struct Placement {
  double offset = 2, spacing = 5;
  bool align = true;
  bool named = true;
};

int Tenths(double v) { return static_cast<int>(std::lround(v * 10)); }

// Hatches the square (0,0)-(20,20) with one family of a solid linetype that places a one-unit
// vertical tick symbol, and returns the short two-point strokes drawn: the ticks.
std::set<Tick> DrawSquare(const Family& family, const Placement& placement, double patternScale) {
  annotation::InstallAnnotationServices();
  CSagoma tick;
  tick.SetName(placement.named ? "Tick" : "");
  styletest::AddLine(tick, {0, 0}, {0, 1});
  CSagomaTipoLinea along;
  along.symbol = tick;
  along.offset = placement.offset;
  along.spacing = placement.spacing;
  along.align = placement.align ? 1 : 0;
  annotation::HatchLineFamily line;
  line.linetype.symbols.push_back(along);
  line.linetype.UpdatePatternLength();
  line.angle = family.angle;
  line.spacing = family.spacing;
  line.shift = family.stagger;
  line.originX = family.originX;
  line.originY = family.originY;
  annotation::HatchStyle pattern;
  pattern.name = "Ticked";
  pattern.scale = patternScale;
  pattern.lines.push_back(line);
  CLibreriaTratteggi library;
  library.Add(pattern);

  std::uint32_t palette[256] = {};
  CScalaVideo mapping;
  mapping.scaleX = kPixelsPerUnit;
  mapping.scaleY = -kPixelsPerUnit;
  mapping.originY = kOriginY;
  platform::RecordingCanvas canvas;
  RenderContext dc;
  dc.Begin(canvas, mapping, RenderContext::kNoColour);
  dc.regionFill.palette = palette;
  dc.regionFill.hatches = AsHatchLibrary(&library);

  CVessaCurves c;
  CCadElement* r = c.NewElement();
  const VessaPoint square[] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}};
  r->SetGeometry(kTypeRegion, VessaCurvePtr(VessaCurveNewPathFromVertices(square, 5)), PayloadBox<CRegionData>());
  r->SetHatchStyle(0);
  dc.DrawElement(*r);

  std::set<Tick> ticks;
  for (const platform::CanvasRecord& rec : canvas.Drawn()) {
    if (rec.points.size() != 2) continue;
    double x0 = rec.points[0].x / kPixelsPerUnit, y0 = kOriginY - rec.points[0].y / kPixelsPerUnit;
    double x1 = rec.points[1].x / kPixelsPerUnit, y1 = kOriginY - rec.points[1].y / kPixelsPerUnit;
    if (std::hypot(x1 - x0, y1 - y0) > kLongestTick) continue;
    if (std::make_pair(x1, y1) < std::make_pair(x0, y0)) std::swap(x0, x1), std::swap(y0, y1);
    ticks.insert({Tenths(x0), Tenths(y0), Tenths(x1), Tenths(y1)});
  }
  SetNewStyleTableHook(nullptr);
  SetNewDocumentRecordHook(nullptr);
  SetNewDocumentSymbolsHook(nullptr);
  SetEngravingFontClassifier(nullptr);
  SetStampHatchSymbolHook(nullptr);
  SetStampHatchLineSymbolHook(nullptr);
  SetDefaultPaletteHook(nullptr);
  SetFontHeightRatioProvider(nullptr);
  return ticks;
}

// Upright ticks of the given length at each (x, y).
std::set<Tick> Upright(std::initializer_list<std::pair<double, double>> at, double length = 1) {
  std::set<Tick> ticks;
  for (const auto& [x, y] : at) ticks.insert({Tenths(x), Tenths(y), Tenths(x), Tenths(y + length)});
  return ticks;
}

}  // namespace

TEST(HatchLineSymbols, StampedAlongEveryLineInsideTheRegion) {
  struct Case {
    const char* what;
    Family family;
    Placement placement;
    double scale;
    std::set<Tick> expected;
  };
  const Case cases[] = {
      {"lines at y 5 and 15, symbols from x 2 every 5",
       {},
       {},
       1.0,
       Upright({{2, 5}, {7, 5}, {12, 5}, {17, 5}, {2, 15}, {7, 15}, {12, 15}, {17, 15}})},
      {"pattern scale 2: one line at y 10, symbols from x 4 every 10, twice as long",
       {},
       {},
       2.0,
       Upright({{4, 10}, {14, 10}}, 2)},
      // Spacing -10 steps down from y 5 for positive line numbers, so the line at y 15 is number
      // -1 and its symbols move back by the stagger of 3: from x -1, every 5.
      {"negative spacing with a stagger",
       {0, -10, 3, 0, 5},
       {},
       1.0,
       Upright({{2, 5}, {7, 5}, {12, 5}, {17, 5}, {4, 15}, {9, 15}, {14, 15}, {19, 15}})},
      {"an unnamed symbol", {}, {2, 5, true, false}, 1.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DrawSquare(c.family, c.placement, c.scale), c.expected);
  }
}

TEST(HatchLineSymbols, AnAlignedSymbolTurnsWithTheLinesAndAnotherDoesNot) {
  // Upright lines at x 5 and 15 running up from y 0: symbols at y 2, 7, 12 and 17.
  const Family upright{kHalfPi, 10, 0, 5, 0};
  std::set<Tick> turned;  // the upright tick turned a quarter left: from (x - 1, y) to (x, y)
  std::set<Tick> kept;
  for (double x : {5.0, 15.0})
    for (double y : {2.0, 7.0, 12.0, 17.0}) {
      turned.insert({Tenths(x - 1), Tenths(y), Tenths(x), Tenths(y)});
      kept.insert({Tenths(x), Tenths(y), Tenths(x), Tenths(y + 1)});
    }
  EXPECT_EQ(DrawSquare(upright, {2, 5, true, true}, 1.0), turned);
  EXPECT_EQ(DrawSquare(upright, {2, 5, false, true}, 1.0), kept);
}
