// How a view puts the drawing's raster background on the screen: one copy when the picture shows
// at its own pixel size, one stretch below 32000 device pixels, tiles of about 1000 pixels beyond.
#pragma once
#include <vector>

#include "drawing/values/Rettangolo.h"
#include "platform/images/Image.h"

struct DocumentRaster;
namespace platform {
class Canvas;
}

namespace paint {

// One piece of the picture and where it goes on the screen.
struct RasterPiece {
  platform::ImageRect source;  // picture pixels
  PixelRect destination;       // device pixels
};

enum class RasterDrawKind { Copy, Stretch, Tiles };

struct RasterPlan {
  RasterDrawKind kind = RasterDrawKind::Stretch;
  std::vector<RasterPiece> pieces;
  // Whether the screen rectangle differs from the picture's size in both directions (the view then
  // leaves raster-resolution mode).
  bool resized = false;
};

// The plan for a picture of that pixel size on the screen rectangle. Tiles: nx = max(1, width /
// 1000) by ny likewise; tile (i, j) takes the picture's share from the integer part of its start,
// one pixel larger, to its screen share moved back by the dropped fraction and grown by one picture
// pixel's worth of screen pixels. An empty picture or rectangle gives no pieces.
RasterPlan PlanRaster(int pictureWidth, int pictureHeight, const PixelRect& screen);

// Draws the picture by its plan, then outlines the screen rectangle with a dotted black hairline.
void DrawRasterPlan(platform::Canvas& canvas, const platform::Image& picture, const RasterPlan& plan,
                    const PixelRect& screen);

// The picture a view shows: the faded one when the drawing keeps it, else the loaded one; none.
const platform::Image* ShownPicture(const DocumentRaster& raster);

}  // namespace paint
