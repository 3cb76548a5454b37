// The raster background's screen plan and drawing (see RasterPlacement.h).
#include "docwindows/paint/RasterPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "drawing/document/DocumentContent.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/canvas/Canvas.h"

namespace paint {

// Turns a picture size and a screen rectangle into a list of source and destination pieces, then
// draws that list on a canvas. PlanRaster does only arithmetic: one piece when the right and
// bottom edges stay below the blit limit, otherwise a grid of tiles that overlap slightly so that
// rounding leaves no gaps. DrawRasterPlan draws the pieces in list order and outlines the
// rectangle last, and ShownPicture selects the image whose size the plan is made from. The plan
// and the drawing must be given the same picture, because the source pieces are in its pixels.
RasterPlan PlanRaster(int pictureWidth, int pictureHeight, const PixelRect& screen) {
  RasterPlan plan;
  const int rw = screen.right - screen.left, rh = screen.bottom - screen.top;
  plan.resized = std::abs(pictureWidth - rw) > 0 && std::abs(pictureHeight - rh) > 0;
  if (pictureWidth <= 0 || pictureHeight <= 0 || rw <= 0 || rh <= 0) return plan;
  if (screen.right < kLargestBlitPixel && screen.bottom < kLargestBlitPixel) {
    plan.kind = rw == pictureWidth && rh == pictureHeight ? RasterDrawKind::Copy : RasterDrawKind::Stretch;
    plan.pieces.push_back({platform::ImageRect{0, 0, pictureWidth, pictureHeight}, screen});
    return plan;
  }
  plan.kind = RasterDrawKind::Tiles;
  const int nx = std::max(1, rw / kRasterTilePixels), ny = std::max(1, rh / kRasterTilePixels);
  const double scaleX = double(rw) / pictureWidth, scaleY = double(rh) / pictureHeight;  // screen per picture pixel
  for (int i = 0; i < ny; ++i) {
    for (int j = 0; j < nx; ++j) {
      const double sx = double(j) * pictureWidth / nx, sy = double(i) * pictureHeight / ny;
      const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
      // One picture pixel more than the share, kept inside the picture.
      const int sw = std::min(pictureWidth - x0, pictureWidth / nx + 1);
      const int sh = std::min(pictureHeight - y0, pictureHeight / ny + 1);
      // The screen share, moved back by the dropped fraction of the source start.
      const int dx = static_cast<int>(std::lround(screen.left + double(j) * rw / nx - (sx - x0) * scaleX));
      const int dy = static_cast<int>(std::lround(screen.top + double(i) * rh / ny - (sy - y0) * scaleY));
      const int dw = static_cast<int>(std::lround(double(rw) / nx + scaleX));
      const int dh = static_cast<int>(std::lround(double(rh) / ny + scaleY));
      plan.pieces.push_back({platform::ImageRect{x0, y0, sw, sh}, PixelRect{dx, dy, dx + dw, dy + dh}});
    }
  }
  return plan;
}

void DrawRasterPlan(platform::Canvas& canvas, const platform::Image& picture, const RasterPlan& plan,
                    const PixelRect& screen) {
  for (const RasterPiece& piece : plan.pieces) {
    const platform::CanvasRect dest{double(piece.destination.left), double(piece.destination.top),
                                    double(piece.destination.right), double(piece.destination.bottom)};
    // A piece covering the whole picture is drawn directly, which spares the cropped copy each
    // tile needs.
    const bool whole = piece.source.x == 0 && piece.source.y == 0 && piece.source.width == picture.width() &&
                       piece.source.height == picture.height();
    if (whole) {
      canvas.DrawImage(picture, dest);
    } else {
      canvas.DrawImage(platform::Crop(picture, piece.source), dest);
    }
  }
  canvas.SetPen(platform::Pen::Dotted(platform::kOpaqueBlack));
  canvas.SetBrush(platform::Brush::None());
  canvas.Rectangle({double(screen.left), double(screen.top), double(screen.right), double(screen.bottom)});
}

// The result points into the raster's own images, so it must not outlive them; null means there is
// nothing to draw.
const platform::Image* ShownPicture(const DocumentRaster& raster) {
  if (raster.view.isFaded && raster.view.faded) return raster.view.faded.get();
  if (raster.image && !raster.image->empty()) return raster.image.get();
  return nullptr;
}

}  // namespace paint
