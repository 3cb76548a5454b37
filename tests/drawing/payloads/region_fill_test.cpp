// Region fills and hatches on a recording canvas: the constant alpha of transparent fills, the
// fill switch and minimum size, the rubber-band grid, hatch lines of a square with a hole (count,
// spacing, nothing in the hole), hatches that stay on the pattern lattice, and capped walks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "../ContainerTestSupport.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/HatchPattern.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "platform/canvas/RecordingCanvas.h"

using namespace ctest;

namespace {

// The boundary runs from (x, y) to 100 further each way and the hole covers 30 to 70 of that. The
// counts and positions in the tests below are worked out from these numbers.
CCadElement* SquareWithHole(CVessaCurves& c, double x = 0, double y = 0) {
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeRegion, SquarePath(x, y, 100), PayloadBox<CRegionData>());
  CCadElement hole(0);
  hole.SetCurve(SquarePath(x + 30, y + 30, 40), kTypePolyline);
  EXPECT_EQ(e->AddHole(hole, true, false, 0), 1);
  return e;
}

// A context already begun on a recording canvas. It holds pointers to this object's own palette
// and pattern list, so a Paint must stay where it was made; in return, palette entries and
// patterns changed after construction are still seen when drawing.
struct Paint {
  Paint() {
    // Entry i has the value i in all three colour channels, so a test can read a record's red and
    // know which palette entry was used: fill colour 7 gives red 7.
    for (std::uint32_t i = 0; i < 256; ++i) palette[i] = i * 0x010101;
    CScalaVideo mapping;  // 1 pixel per unit, y down
    mapping.scaleY = -1;
    mapping.originY = 200;
    dc.Begin(canvas, mapping, RenderContext::kNoColour);
    dc.regionFill.palette = palette;
    dc.regionFill.hatches = &library;
  }
  // Fills are recorded as PolyPolygon, boundary and holes together; outlines, grid lines and hatch
  // lines are Polyline records and are counted separately.
  std::vector<platform::CanvasRecord> Polygons() const {
    std::vector<platform::CanvasRecord> out;
    for (const auto& r : canvas.Records())
      if (r.kind == platform::RecordKind::PolyPolygon) out.push_back(r);
    return out;
  }
  std::uint32_t palette[256];
  CHatchPatternList library;
  platform::RecordingCanvas canvas;
  RenderContext dc;
};

// One family of continuous lines at the angle, spacing 10, through (0, 5).
CTratteggio Lines(double angle = 0, double spacing = 10) {
  CTratteggio p;
  CLineaTratteggio line;
  line.angle = angle;
  line.spacing = spacing;
  // With spacing 10 this puts level lines at 5, 15, 25 and so on, so none of them runs along an
  // edge of the test square or its hole at 0, 30, 70 or 100.
  line.originY = 5;
  p.lines.push_back(line);
  return p;
}

// Tests the midpoint, since a piece that wrongly crossed the hole has both ends outside it: from 0
// to 100 at y = 45 the midpoint is (50, 45), inside. A correct piece from 0 to 30 has its midpoint
// at 15.
bool InsideHole(const RegionHatchPiece& piece, double x, double y) {
  const double mx = (piece.from.x + piece.to.x) / 2, my = (piece.from.y + piece.to.y) / 2;
  return mx > x + 30 && mx < x + 70 && my > y + 30 && my < y + 70;
}

}  // namespace

TEST(RegionFill, ConstantAlphaFollowsTheTransparency) {
  // The result is 255 * (100 - transparency) / 100, cut down to a whole number: 50 gives 127.5 and
  // so 127, and 99 gives 2.55 and so 2. Rounding to nearest would give 128 and 3.
  const std::pair<int, int> cases[] = {{0, 255}, {1, 252}, {40, 153}, {50, 127}, {99, 2}, {100, 0}};
  for (auto [transparency, alpha] : cases) EXPECT_EQ(RegionFillAlpha(transparency), alpha) << transparency;
}

TEST(RegionFill, TransparentFillIsBlendedWithItsHoles) {
  Paint p;
  CVessaCurves c;
  CCadElement* r = SquareWithHole(c);
  r->SetFillColor(7);
  r->SetFillTransparency(40);
  p.dc.DrawElement(*r);
  const auto polygons = p.Polygons();
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].brush.color.a, 153);
  EXPECT_EQ(polygons[0].brush.color.r, 7);
  // With the odd-even rule the inner ring stays open whichever way the two rings run.
  EXPECT_EQ(polygons[0].rule, platform::FillRule::OddEven);
  EXPECT_EQ(polygons[0].rings.size(), 2u);
  // The outline is drawn after the fill: boundary and hole.
  EXPECT_EQ(p.canvas.Count(platform::RecordKind::Polyline), 2u);
  EXPECT_TRUE(r->WasDrawn());
}

// Selected, an opaque region shows the selection pattern (white, then the colour at half
// intensity); a see-through one keeps its own blended fill, so what lies under it still shows.
TEST(RegionFill, SelectedRegionsKeepTheirTransparency) {
  struct Case {
    int transparency;
    std::vector<std::uint8_t> alphas;
    std::uint8_t red;  // of the last polygon
  };
  // An opaque region gives two polygons, the second with red 200 / 2 = 100. Transparency 85 gives
  // one polygon with alpha 255 * 15 / 100 = 38.25, cut to 38, and its red stays 200.
  const Case cases[] = {{0, {255, 128}, 100}, {85, {38}, 200}, {40, {153}, 200}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.transparency);
    Paint p;
    CVessaCurves c;
    CCadElement* r = SquareWithHole(c);
    // Red is the lowest byte of an entry. The default entry 9 would have a red of only 9, too
    // small to tell full from half intensity clearly.
    p.palette[9] = 200;  // red 200
    r->SetFillColor(9);
    r->SetFillTransparency(k.transparency);
    r->Select(true, 0);  // selected, no grips
    p.dc.DrawElement(*r);
    const auto polygons = p.Polygons();
    ASSERT_EQ(polygons.size(), k.alphas.size());
    for (std::size_t i = 0; i < polygons.size(); ++i) EXPECT_EQ(polygons[i].brush.color.a, k.alphas[i]) << i;
    EXPECT_EQ(polygons.back().brush.color.r, k.red);
  }
}

TEST(RegionFill, NothingIsFilledWhenTheFillIsOffInvisibleOrTooSmall) {
  struct Case {
    const char* name;
    bool fillOn;
    int transparency;
    double size;
  };
  // A size of 0 does not mean an empty region: it selects the 1 x 3 rectangle built below, which
  // covers three pixels at this scale.
  const Case cases[] = {
      {"fill switched off", false, 0, 100},
      {"transparency 100", true, 100, 100},
      {"three square pixels", true, 0, 0},
  };
  for (const Case& k : cases) {
    Paint p;
    p.dc.regionFill.fillOn = k.fillOn;
    CVessaCurves c;
    CCadElement* r = c.NewElement();
    if (k.size > 0) {
      r->SetGeometry(kTypeRegion, SquarePath(0, 0, k.size), PayloadBox<CRegionData>());
    } else {
      const VessaPoint pts[] = {{0, 0}, {1, 0}, {1, 3}, {0, 3}, {0, 0}};
      r->SetGeometry(kTypeRegion, VessaCurvePtr(VessaCurveNewPathFromVertices(pts, 5)), PayloadBox<CRegionData>());
    }
    r->SetFillTransparency(k.transparency);
    p.dc.DrawElement(*r);
    EXPECT_TRUE(p.Polygons().empty()) << k.name;
    EXPECT_EQ(p.canvas.Count(platform::RecordKind::Polyline), 1u) << k.name;  // the outline only
  }
}

TEST(RegionFill, HiddenBoundaryDrawsOnlyTheFill) {
  Paint p;
  CVessaCurves c;
  CCadElement* r = SquareWithHole(c);
  // The flag covers the hole's outline as well, so no polyline at all is expected while the fill
  // stays opaque.
  r->GetRegionData()->showBoundary = 0;
  p.dc.DrawElement(*r);
  EXPECT_EQ(p.Polygons().size(), 1u);
  EXPECT_EQ(p.Polygons()[0].brush.color.a, 255);
  EXPECT_EQ(p.canvas.Count(platform::RecordKind::Polyline), 0u);
}

TEST(RegionFill, RubberBandAndPreviewsShowTheLineGridInsideTheRegion) {
  for (bool preview : {false, true}) {
    Paint p;
    if (preview)
      p.dc.regionFill.palette = nullptr;
    else
      p.dc.regionFill.rubberBand = true;
    CVessaCurves c;
    CCadElement* r = SquareWithHole(c);
    // With the outlines off, each polyline that is recorded belongs to the grid, and the count of
    // 8 needs no correction.
    r->GetRegionData()->showBoundary = 0;
    p.dc.DrawElement(*r);
    EXPECT_TRUE(p.Polygons().empty());
    // Columns 0, 30, 60, 90 and as many rows, clipped to the region.
    std::size_t clipped = 0, lines = 0;
    for (const auto& rec : p.canvas.Records())
      if (rec.kind == platform::RecordKind::Polyline) {
        ++lines;
        // The flag adds 1 for a clipped line, so equal totals mean that not one line was drawn
        // unclipped.
        clipped += rec.clipped;
      }
    EXPECT_EQ(lines, 8u);
    EXPECT_EQ(clipped, 8u);
  }
}

TEST(RegionHatch, SquareWithAHoleGetsOnePiecePerCrossingPair) {
  Paint p;
  p.library.patterns.push_back(Lines());
  CVessaCurves c;
  CCadElement* r = SquareWithHole(c);
  r->SetHatchStyle(0);
  p.dc.DrawElement(*r);
  const RegionHatchCache* cache = r->GetRegionData()->hatchCache.get();
  // Six of the ten lines miss the hole and give one piece each, and the four split lines give two
  // each: 6 + 8 = 14.
  ASSERT_NE(cache, nullptr);
  // Lines at y = 5, 15, ..., 95; the hole (30..70) splits the lines at 35, 45, 55 and 65.
  EXPECT_EQ(cache->pieces.size(), 14u);
  std::set<double> rows;
  for (const RegionHatchPiece& piece : cache->pieces) {
    EXPECT_FALSE(InsideHole(piece, 0, 0));
    EXPECT_NEAR(piece.from.y, piece.to.y, 1e-9);
    // Rounded to a millionth, so that the two pieces of a split line fall on one entry of the set
    // despite tiny differences, leaving one row per hatch line.
    rows.insert(std::round(piece.from.y * 1e6) / 1e6);
  }
  ASSERT_EQ(rows.size(), 10u);
  // Starts one spacing below the first row so that the loop needs no special case; the first row's
  // own position is checked after it.
  double previous = *rows.begin() - 10;
  for (double y : rows) {
    EXPECT_NEAR(y - previous, 10, 1e-9);
    previous = y;
  }
  EXPECT_NEAR(*rows.begin(), 5, 1e-9);
  // Every piece is drawn (plus the two outlines).
  EXPECT_EQ(p.canvas.Count(platform::RecordKind::Polyline), 14u + 2u);
}

TEST(RegionHatch, MovingByTheSpacingKeepsTheLinesOnTheLattice) {
  // At angle 0 a move of 30 is three whole spacings, so lines anchored to the square itself would
  // pass too. At 0.5 the move measures 30 cos 0.5, about 26.33, across the lines, and only lines
  // kept on the shared lattice fit.
  for (double angle : {0.0, 0.5}) {
    Paint p;
    p.library.patterns.push_back(Lines(angle));
    CVessaCurves c;
    CCadElement* a = SquareWithHole(c);
    CCadElement* b = SquareWithHole(c, 0, 30);
    a->SetHatchStyle(0);
    b->SetHatchStyle(0);
    p.dc.DrawElement(*a);
    p.dc.DrawElement(*b);
    // Distance of each piece from the lattice line through (0, 5): a multiple of the spacing.
    const double nx = -std::sin(angle), ny = std::cos(angle);
    for (CCadElement* e : {a, b}) {
      ASSERT_FALSE(e->GetRegionData()->hatchCache->pieces.empty());
      for (const RegionHatchPiece& piece : e->GetRegionData()->hatchCache->pieces) {
        const double d = (piece.from.x - 0) * nx + (piece.from.y - 5) * ny;
        // Measures how far the distance, in spacings, is from the nearest whole number; this works
        // for lines on either side of the lattice origin.
        EXPECT_NEAR(d / 10 - std::round(d / 10), 0, 1e-6);
      }
    }
  }
}

TEST(RegionHatch, ChangesDropTheGeneratedLines) {
  Paint p;
  p.library.patterns.push_back(Lines());
  CVessaCurves c;
  CCadElement* r = SquareWithHole(c);
  r->SetHatchStyle(0);
  p.dc.DrawElement(*r);
  ASSERT_NE(r->GetRegionData()->hatchCache, nullptr);
  r->SetHatchScale(3);
  EXPECT_EQ(r->GetRegionData()->hatchCache, nullptr);
  p.dc.DrawElement(*r);
  // Origin and spacing scale alike: lines at y = 15, 45, 75, the middle one split by the hole.
  EXPECT_EQ(r->GetRegionData()->hatchCache->pieces.size(), 4u);
  r->RemoveHole(0);
  EXPECT_EQ(r->GetRegionData()->hatchCache, nullptr);
  // Draws again to build the lines anew; otherwise the cache would still be empty from RemoveHole
  // and the check after FreeDisplayList would prove nothing.
  p.dc.DrawElement(*r);
  r->FreeDisplayList();
  EXPECT_EQ(r->GetRegionData()->hatchCache, nullptr);
}

TEST(RegionHatch, AZeroSpacingOrAHugeRegionStaysBounded) {
  Paint p;
  p.library.patterns.push_back(Lines(0, 0));  // spacing 0 becomes the 0.1 minimum
  CVessaCurves c;
  CCadElement* r = c.NewElement();
  // At the minimum spacing of 0.1 a side of 1e7 would need 100 million lines, so the upper bound
  // below holds only if the walk is cut short.
  r->SetGeometry(kTypeRegion, SquarePath(0, 0, 1e7), PayloadBox<CRegionData>());
  r->SetHatchStyle(0);
  p.dc.DrawElement(*r);
  const auto* cache = r->GetRegionData()->hatchCache.get();
  ASSERT_NE(cache, nullptr);
  EXPECT_GT(cache->pieces.size(), 0u);
  EXPECT_LE(cache->pieces.size(), 2u * 20001u);
}

TEST(RegionHatch, BadPatternIndexesDrawNoHatch) {
  // The library has a single pattern, index 0, so 1 is the first index past its end and 500 is far
  // beyond it.
  for (int style : {1, 500}) {
    Paint p;
    p.library.patterns.push_back(Lines());
    CVessaCurves c;
    CCadElement* r = SquareWithHole(c);
    r->SetHatchStyle(static_cast<std::int16_t>(style));
    p.dc.DrawElement(*r);
    EXPECT_EQ(r->GetRegionData()->hatchCache, nullptr);
    EXPECT_EQ(p.canvas.Count(platform::RecordKind::Polyline), 2u);  // outlines only
  }
}

TEST(RegionHatch, BackgroundFillUsesThePatternsColourAndTransparency) {
  Paint p;
  // The pattern's colour 9 and transparency 40 differ from the region's own 3 and 0, so the record
  // shows which pair was used: red 9 and alpha 255 * 60 / 100 = 153.
  CTratteggio pattern = Lines();
  pattern.backgroundFill = true;
  pattern.backgroundColour = 9;
  pattern.backgroundTransparency = 40;
  p.library.patterns.push_back(pattern);
  CVessaCurves c;
  CCadElement* r = SquareWithHole(c);
  r->SetHatchStyle(0);
  r->SetFillColor(3);
  p.dc.DrawElement(*r);
  const auto polygons = p.Polygons();
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].brush.color.r, 9);
  EXPECT_EQ(polygons[0].brush.color.a, 153);
  EXPECT_TRUE(polygons[0].clipped);
  // Drawing with the pattern's values must leave the region's own fill settings as they were.
  EXPECT_EQ(r->GetFillColor(), 3);
  EXPECT_EQ(r->GetFillTransparency(), 0);
}
