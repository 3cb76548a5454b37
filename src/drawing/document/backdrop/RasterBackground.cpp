// Placement, fading and tiled drawing of a drawing's raster background (see RasterBackground.h).
// The fade works on a copy, so the picture written into the document is always the original.
#include "drawing/document/backdrop/RasterBackground.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "drawing/document/Disegno.h"
#include "drawing/element/RenderContext.h"
#include "drawing/values/ModelTolerances.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;
// Device coordinates past kLargestBlitPixel are split into tiles: stretching one picture over a
// rectangle this large overflows what back ends handle well, and most of it lies off the screen.
constexpr int kMaxSinglePiece = kLargestBlitPixel;
constexpr int kTilePixels = kRasterTilePixels;

// Atomic because the hook may be replaced while a drawing loads on another thread; LoadRaster
// loads the pointer once, then tests and calls that same value.
std::atomic<RasterCalibrationHook> calibrationHook{nullptr};

// The steps after the picture is loaded: pixel rectangle, size of a pixel, world rectangle,
// image mapping, work rectangle.
void Place(DocumentContent& content, bool newPlacement, double pixelSize) {
  DocumentRaster& raster = content.raster;
  RasterBackgroundState& view = raster.view;
  // The picture must already be loaded, since it is dereferenced without a test; both callers
  // return before this when loading fails.
  const int w = raster.image->width(), h = raster.image->height();
  view.pixelRect = PixelRect{0, 0, w, h};
  // The faded copy was made from the previous picture, and DrawRaster would go on showing it in
  // place of the new one.
  view.faded.reset();
  view.isFaded = false;
  if (newPlacement) {
    view.pixelSize = pixelSize;
    raster.rect.Set(0, 0, w * pixelSize, h * pixelSize);
  } else {
    // Only the width counts here: a stored rectangle 500 units wide under 1000 pixels gives 0.5
    // units per pixel.
    view.pixelSize = raster.rect.Width() / w;
  }
  raster.copyRect = raster.rect;
  raster.mapping.ZoomToRect(view.pixelRect, raster.rect, 0, 0);
  content.workRect.SetUnion(content.workRect, raster.rect);
}

// Drops the old picture before anything can fail, so a false return leaves no picture but keeps
// the file name.
bool LoadPictureOnly(DocumentRaster& raster) {
  raster.image.reset();
  if (raster.fileName.empty()) return false;
  platform::ImageResult loaded = platform::LoadImage(raster.fileName);
  if (!loaded) return false;
  raster.image = std::make_unique<platform::Image>(std::move(*loaded.image));
  raster.view.resolution = raster.image->dpiX();
  return true;
}

// Moves c toward 255 in proportion to t: c = 100 with t = 128 gives 255 - 155 * 0.498 = 177.8,
// stored as 178. The result stays between c and 255, so the narrowing loses nothing.
std::uint8_t FadeChannel(std::uint8_t c, std::uint32_t t) {
  return std::uint8_t(std::lround(255.0 - (255.0 - c) * (1.0 - t / 255.0)));
}

}  // namespace

void SetRasterCalibrationHook(RasterCalibrationHook hook) { calibrationHook = hook; }
RasterCalibrationHook GetRasterCalibrationHook() { return calibrationHook.load(); }

bool LoadRaster(DocumentContent& content, bool newPlacement) {
  DocumentRaster& raster = content.raster;
  if (!LoadPictureOnly(raster)) return false;
  double millimetres = raster.view.resolution > 0 ? kMillimetresPerInch / raster.view.resolution : 1.0;
  if (const RasterCalibrationHook hook = calibrationHook.load()) {
    // A calibration overrides the resolution; a zero or negative one is ignored.
    if (const std::optional<double> calibrated = hook(raster.fileName); calibrated && *calibrated > 0)
      millimetres = *calibrated;
  }
  const double unitsFactor = content.container ? content.container->GetUnitsFactor() : 1.0;
  // At 254 dpi a pixel is 0.1 mm, so with 1000 mm per unit it becomes 0.0001 units. Place ignores
  // this value unless the placement is new.
  Place(content, newPlacement, millimetres / (unitsFactor > 0 ? unitsFactor : 1.0));
  return true;
}

bool LoadRasterScaled(DocumentContent& content, double pixelSize) {
  // -1 lies outside the clamped grey range, so the next DrawRaster fades the new picture even at
  // an unchanged level.
  content.raster.lastGrey = -1;
  if (!LoadPictureOnly(content.raster)) return false;
  Place(content, true, pixelSize);
  return true;
}

void RemoveRaster(DocumentContent& content) { content.raster.Clear(); }

void FadeRaster(DocumentRaster& raster, std::uint32_t colour) {
  if (raster.fileName.empty() || !raster.image) return;
  const std::uint32_t tr = colour & 0xFF, tg = (colour >> 8) & 0xFF, tb = (colour >> 16) & 0xFF;
  raster.tint = colour;
  if (colour == 0) {  // nothing to fade: draw the picture itself
    raster.view.faded.reset();
    raster.view.isFaded = false;
    return;
  }
  // Starts from the loaded picture each time, so successive fades do not add up.
  auto faded = std::make_shared<platform::Image>(*raster.image);
  std::uint8_t* p = faded->data();
  const std::size_t n = std::size_t(faded->width()) * std::size_t(faded->height());
  // Pixels are four bytes each in one run without gaps between rows; the fourth byte keeps its
  // copied value.
  for (std::size_t i = 0; i < n; ++i, p += 4) {
    p[0] = FadeChannel(p[0], tr);
    p[1] = FadeChannel(p[1], tg);
    p[2] = FadeChannel(p[2], tb);
  }
  raster.view.faded = std::move(faded);
  raster.view.isFaded = true;
}

RasterTileSplit RasterTileCount(const PixelRect& device) {
  const int w = device.right - device.left, h = device.bottom - device.top;
  // Integer division rounded up: with 1000-pixel tiles, 2500 x 300 gives 3 x 1. The lower bound of
  // 1 keeps DrawRaster from dividing by zero.
  return RasterTileSplit{std::max(1, (w + kTilePixels - 1) / kTilePixels),
                         std::max(1, (h + kTilePixels - 1) / kTilePixels)};
}

int DrawRaster(DocumentRaster& raster, RenderContext& context, int grey) {
  platform::Canvas* canvas = context.GetCanvas();
  if (!raster.image || raster.image->empty() || !canvas) return 0;
  grey = std::clamp(grey, 0, 255);
  if (grey != raster.lastGrey) {
    // The multiplication repeats the grey in all three channels, 128 becoming 0x808080. FadeRaster
    // also stores it as the tint, so drawing at a new level changes the raster's fade colour.
    FadeRaster(raster, std::uint32_t(grey) * 0x010101u);
    raster.lastGrey = grey;
  }
  const platform::Image& picture = raster.view.isFaded && raster.view.faded ? *raster.view.faded : *raster.image;
  const PixelRect device = context.GetMapping().WorldToScreenRect(raster.rect);
  if (device.right < kMaxSinglePiece && device.bottom < kMaxSinglePiece) {
    canvas->DrawImage(picture, platform::CanvasRect{double(device.left), double(device.top), double(device.right),
                                                    double(device.bottom)});
    return 1;
  }
  const RasterTileSplit split = RasterTileCount(device);
  const double dw = double(device.right - device.left) / split.nx, dh = double(device.bottom - device.top) / split.ny;
  const double sw = double(picture.width()) / split.nx, sh = double(picture.height()) / split.ny;
  for (int j = 0; j < split.ny; ++j) {
    for (int i = 0; i < split.nx; ++i) {
      // A picture with fewer pixels than tiles still gives every tile at least one pixel.
      const int sx0 = std::min(int(std::lround(i * sw)), picture.width() - 1);
      const int sy0 = std::min(int(std::lround(j * sh)), picture.height() - 1);
      // For a picture 10 pixels wide over 33 tiles, the last tile starts at round(9.7) = 10, is
      // held to 9 and ends at 10, one pixel wide.
      const int sx1 = std::max(sx0 + 1, int(std::lround((i + 1) * sw)));
      const int sy1 = std::max(sy0 + 1, int(std::lround((j + 1) * sh)));
      // Each edge is computed from the rectangle's origin, and neighbours round the same
      // expression, so tiles meet without gaps or accumulated error.
      const platform::CanvasRect dest{std::round(device.left + i * dw), std::round(device.top + j * dh),
                                      std::round(device.left + (i + 1) * dw), std::round(device.top + (j + 1) * dh)};
      canvas->DrawImage(platform::Crop(picture, platform::ImageRect{sx0, sy0, sx1 - sx0, sy1 - sy0}), dest);
    }
  }
  // Means the picture was drawn, however many tiles it took.
  return 1;
}
