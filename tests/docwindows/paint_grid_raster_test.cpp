// The view's grid and raster background plans: no grid at 10 pixels or finer, a quarter-turn grid
// equal to the plain one, 5-pixel crosses; the raster copied at its own size, stretched below 32000
// device pixels and tiled (about 1000 pixels a tile) beyond, the tiles leaving no gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "docwindows/paint/GridNodes.h"
#include "docwindows/paint/RasterPlacement.h"
#include "platform/canvas/RecordingCanvas.h"

namespace paint_grid_raster_test {

using namespace paint;

// Checks the grid and raster planning as plain calculations, without a window. Scale and Visible
// set up a view of the world square from 0 to 100, and the grid tests turn it into node pixels
// with GridNodePoints. The raster tests ask PlanRaster how a picture is to be drawn into a screen
// rectangle and examine the pieces. DrawGrid and DrawRasterPlan are run against a recording
// canvas, whose list of drawn items is then inspected.
CScalaVideo Scale(double pixelsPerUnit) {
  CScalaVideo v;
  v.scaleX = pixelsPerUnit;
  v.scaleY = -pixelsPerUnit;
  v.originX = 0.0;
  v.originY = 100.0;
  return v;
}

CRettangolo Visible() {
  CRettangolo r;
  r.Set(0, 0, 100, 100);
  return r;
}

TEST(PaintGrid, SkippedAtTenPixelsOrLess) {
  struct Case {
    double sizeX, sizeY, scale;
    bool drawn;
  } cases[] = {
      {10, 10, 1.0, false}, {11, 11, 1.0, true}, {10, 20, 1.05, false}, {20, 10, 1.05, false},
      {10, 20, 1.15, true}, {5, 5, 2.2, true},   {0, 10, 5.0, false},
  };
  // The spacing in pixels is size times scale, and both axes must exceed 10. It counts in whole
  // pixels: 10 x 1.05 = 10.5 is still refused, while 10 x 1.15 = 11.5 and 5 x 2.2 = 11 are drawn.
  // A size of 0 gives no grid at any scale.
  for (const Case& c : cases) {
    GridOptions g;
    g.sizeX = c.sizeX;
    g.sizeY = c.sizeY;
    EXPECT_EQ(!GridNodePoints(g, Scale(c.scale), Visible()).empty(), c.drawn)
        << c.sizeX << " x " << c.sizeY << " at " << c.scale << " px/unit";
  }
}

std::set<std::pair<int, int>> NodesInside(const GridOptions& g, const CScalaVideo& v) {
  std::set<std::pair<int, int>> inside;
  // Nodes outside the view may be returned too, and two grids may list theirs in different order.
  // Clipping to 0..200, the visible square at 2 pixels a unit, and collecting into a set makes
  // them comparable.
  for (const PixelPoint& p : GridNodePoints(g, v, Visible()))
    if (p.x >= 0 && p.x <= 200 && p.y >= 0 && p.y <= 200) inside.insert({p.x, p.y});
  return inside;
}

TEST(PaintGrid, QuarterTurnDrawsTheSameNodesAsNone) {
  GridOptions plain;
  plain.sizeX = 10;
  plain.sizeY = 10;
  GridOptions turned = plain;
  turned.angle = 1.5707963267948966;
  const auto a = NodesInside(plain, Scale(2.0)), b = NodesInside(turned, Scale(2.0));
  // A spacing of 10 units is 20 pixels here, so 0 to 200 holds 11 nodes on each axis. The count
  // also keeps two empty sets from passing as equal.
  EXPECT_EQ(a.size(), 11u * 11u);
  EXPECT_EQ(a, b);
}

TEST(PaintGrid, NodesFollowTheOffsetAndTheSpacing) {
  GridOptions g;
  g.sizeX = 20;
  g.sizeY = 20;
  g.offsetX = 5;
  g.offsetY = 5;
  const auto nodes = NodesInside(g, Scale(2.0));
  // The vertical axis is flipped, with world height 100 at pixel row 0: x is 5 x 2 = 10 and y is
  // (100 - 5) x 2 = 190.
  EXPECT_TRUE(nodes.count({10, 190}));  // world (5, 5)
  EXPECT_TRUE(nodes.count({50, 150}));  // world (25, 25)
  EXPECT_FALSE(nodes.count({0, 200}));  // world (0, 0) is off the shifted grid
}

TEST(PaintGrid, CrossesAreFivePixelsInsideTheCanvasClip) {
  platform::RecordingCanvas canvas;
  // One node at (50, 60) gives two strokes, the horizontal first, each reaching two pixels to
  // either side of it.
  DrawGrid(canvas, {{50, 60}}, {1, 1, 200, 200}, 0x000000);
  const auto drawn = canvas.Drawn();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].points[0], (platform::CanvasPoint{48, 60}));
  EXPECT_EQ(drawn[0].points[1], (platform::CanvasPoint{52, 60}));  // 48..52: five pixels
  EXPECT_EQ(drawn[1].points[0], (platform::CanvasPoint{50, 58}));
  EXPECT_EQ(drawn[1].points[1], (platform::CanvasPoint{50, 62}));
  EXPECT_TRUE(drawn[0].clipped);
  EXPECT_EQ(drawn[0].pen.width, 0);
}

TEST(PaintRaster, CopyAtOwnSizeStretchBelowTheLimit) {
  // The rectangle measures 650 - 10 = 640 by 500 - 20 = 480, the picture's own size; its position
  // plays no part in the choice.
  const RasterPlan copy = PlanRaster(640, 480, {10, 20, 650, 500});
  EXPECT_EQ(copy.kind, RasterDrawKind::Copy);
  EXPECT_FALSE(copy.resized);
  ASSERT_EQ(copy.pieces.size(), 1u);
  // The right edge is one pixel below the limit, so a single stretched piece is still enough.
  const RasterPlan stretch = PlanRaster(640, 480, {0, 0, 31999, 20000});
  EXPECT_EQ(stretch.kind, RasterDrawKind::Stretch);
  EXPECT_TRUE(stretch.resized);
  ASSERT_EQ(stretch.pieces.size(), 1u);
  // One side at the picture's size is not a resize.
  EXPECT_FALSE(PlanRaster(640, 480, {0, 0, 640, 960}).resized);
}

TEST(PaintRaster, TilesFromThirtyTwoThousandPixels) {
  struct Case {
    PixelRect screen;
    std::size_t nx, ny;
  } cases[] = {
      {{0, 0, 32000, 100}, 32, 1},
      {{30500, 0, 32000, 1999}, 1, 1},  // a single tile below 2000 pixels
      {{-5000, -5000, 40000, 3000}, 45, 8},
      {{0, 31000, 2500, 32000}, 2, 1},
  };
  // Tiling depends on the coordinates reached and not on the size: the second rectangle is 1500
  // wide but ends at 32000. The number of tiles per axis is the length divided by 1000, rounded
  // down and at least 1: 45000 by 8000 gives 45 x 8, and 2500 by 1000 gives 2 x 1.
  for (const Case& c : cases) {
    const RasterPlan plan = PlanRaster(800, 600, c.screen);
    EXPECT_EQ(plan.kind, RasterDrawKind::Tiles);
    EXPECT_EQ(plan.pieces.size(), c.nx * c.ny) << c.screen.right;
  }
}

TEST(PaintRaster, TilesCoverTheScreenRectangleWithoutGaps) {
  const PixelRect screen{-1234, 500, 45678, 33333};
  const RasterPlan plan = PlanRaster(777, 555, screen);
  ASSERT_EQ(plan.kind, RasterDrawKind::Tiles);
  // The bounds start inside out, so the first piece replaces all four and the loop ends with the
  // union of the destinations.
  int left = screen.right, top = screen.bottom, right = screen.left, bottom = screen.top;
  for (std::size_t k = 0; k < plan.pieces.size(); ++k) {
    const RasterPiece& p = plan.pieces[k];
    left = std::min(left, p.destination.left);
    top = std::min(top, p.destination.top);
    right = std::max(right, p.destination.right);
    bottom = std::max(bottom, p.destination.bottom);
    EXPECT_GE(p.source.x, 0);
    // The source part must stay within the 777 by 555 picture, or a tile would read pixels that do
    // not exist.
    EXPECT_LE(p.source.x + p.source.width, 777);
    EXPECT_LE(p.source.y + p.source.height, 555);
    // The next tile in the row starts at or before this one's end.
    if (k + 1 < plan.pieces.size() && plan.pieces[k + 1].destination.top == p.destination.top) {
      // Pieces with the same top belong to one row and follow each other from left to right; an
      // overlap is allowed, a gap is not.
      EXPECT_LE(plan.pieces[k + 1].destination.left, p.destination.right);
    }
  }
  EXPECT_LE(left, screen.left);
  EXPECT_LE(top, screen.top);
  EXPECT_GE(right, screen.right);
  EXPECT_GE(bottom, screen.bottom);
}

TEST(PaintRaster, PlanDrawsEachPieceAndTheDottedOutline) {
  platform::Image picture(100, 50);
  platform::RecordingCanvas canvas;
  const PixelRect screen{0, 0, 40000, 200};
  DrawRasterPlan(canvas, picture, PlanRaster(100, 50, screen), screen);
  // A width of 40000 makes 40 tiles, and a height of 200 makes one row.
  EXPECT_EQ(canvas.Count(platform::RecordKind::Image), 40u);
  ASSERT_EQ(canvas.Count(platform::RecordKind::Rectangle), 1u);
  // The outline is the last item recorded, so it is drawn after the tiles and they cannot cover
  // it.
  EXPECT_TRUE(canvas.Drawn().back().pen.dotted);
  // A picture without width yields a plan with no pieces.
  EXPECT_TRUE(PlanRaster(0, 50, screen).pieces.empty());
}

}  // namespace paint_grid_raster_test
