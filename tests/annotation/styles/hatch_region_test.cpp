// A region filled through the annotation hatch library: a line family of spacing -0.05 or 0.05
// (every scale 1) is drawn with lines 0.1 apart, the negative one stepping to the other side, so
// the shift along the lines runs the other way from row to row.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "annotation/styles/hatches/HatchPatterns.h"
#include "drawing/element/RenderContext.h"
#include "drawing/payloads/regions/RegionData.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

constexpr double kSide = 10.0;

// The pieces of the region's hatch by row height (rounded to 1e-6), for a pattern of one dashed
// family (dash 0.5, gap 0.5) shifted by 0.25 from line to line.
std::map<double, double> RowPhases(double spacing) {
  annotation::HatchStyle pattern;
  pattern.name = "Rows";
  annotation::HatchLineFamily family;
  family.spacing = spacing;
  family.shift = 0.25;
  family.originY = 5.05;  // off the square's edges, which lie on the lattice
  family.linetype.solid = 0;
  family.linetype.dashes = {{0.0, 0.0, 0}, {0.5, 0.0, 1}, {0.5, 0.0, 0}};
  pattern.lines.push_back(family);
  CLibreriaTratteggi library;
  library.Add(pattern);

  std::uint32_t palette[256] = {};
  CScalaVideo mapping;
  mapping.scaleY = -1;
  mapping.originY = 200;
  platform::RecordingCanvas canvas;
  RenderContext dc;
  dc.Begin(canvas, mapping, RenderContext::kNoColour);
  dc.regionFill.palette = palette;
  dc.regionFill.hatches = AsHatchLibrary(&library);

  CVessaCurves c;
  CCadElement* r = c.NewElement();
  const VessaPoint square[] = {{0, 0}, {kSide, 0}, {kSide, kSide}, {0, kSide}, {0, 0}};
  r->SetGeometry(kTypeRegion, VessaCurvePtr(VessaCurveNewPathFromVertices(square, 5)), PayloadBox<CRegionData>());
  r->SetHatchStyle(0);
  dc.DrawElement(*r);
  std::map<double, double> rows;
  if (r->GetRegionData()->hatchCache)
    for (const RegionHatchPiece& piece : r->GetRegionData()->hatchCache->pieces)
      rows[std::round(piece.from.y * 1e6) / 1e6] = piece.phase;
  return rows;
}

}  // namespace

TEST(HatchRegion, SpacingBelowATenthIsDrawnATenthApartWithItsSign) {
  const std::map<double, double> up = RowPhases(0.05), down = RowPhases(-0.05);
  ASSERT_EQ(up.size(), 100u) << "rows 0.1 apart over a 10 unit square";
  ASSERT_EQ(down.size(), 100u);
  double previous = up.begin()->first - 0.1;
  for (const auto& [y, phase] : up) {
    EXPECT_NEAR(y - previous, 0.1, 1e-6);
    previous = y;
  }
  // Row 5.15 is the first line after the origin's on the positive side, the first before it on
  // the negative side: their shifts along the line differ, the one of row 4.95 mirrors it.
  ASSERT_TRUE(up.count(5.15) && down.count(5.15) && up.count(4.95) && down.count(4.95));
  EXPECT_NE(up.at(5.15), down.at(5.15));
  EXPECT_NEAR(up.at(5.15), down.at(4.95), 1e-9);
}
