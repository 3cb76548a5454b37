// The raster background's placement, fading and drawing: a picture under a drawing's elements,
// sized from its resolution or a calibration, faded toward white by a grey level and drawn in
// tiles of about 1000 device pixels when zoomed far in. Shared by CAD and CAM drawings.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "drawing/values/Rettangolo.h"
#include "platform/images/Image.h"

struct DocumentContent;
struct DocumentRaster;
class RenderContext;

// What the background keeps beside its picture for placing and drawing it.
struct RasterBackgroundState {
  PixelRect pixelRect;      // (0, 0, pixel width, pixel height)
  double pixelSize = 1.0;   // world units per pixel
  double resolution = 0.0;  // the picture's horizontal dots per inch; 0 unknown
  // The picture faded for drawing. The loaded picture itself is never changed, so a saved
  // document always holds the picture as it came and the fade colour beside it.
  std::shared_ptr<const platform::Image> faded;
  bool isFaded = false;
};

// The picture calibration: millimetres per pixel for the picture of this file, or nothing when
// the picture is not calibrated. Installed by the layer that owns the calibration file.
using RasterCalibrationHook = std::optional<double> (*)(const std::string& fileName);
void SetRasterCalibrationHook(RasterCalibrationHook hook);
RasterCalibrationHook GetRasterCalibrationHook();

// Loads the picture named by the raster's file name. A new placement puts it on (0, 0) with the
// size of a pixel from its resolution (25.4 / dpi mm, 1 mm when unknown) or the calibration,
// divided by the container's millimetres per unit; otherwise the stored rectangle stays and the
// size of a pixel follows from it. The work rectangle grows to include the picture. False, and
// no picture, when the file cannot be read or decoded.
bool LoadRaster(DocumentContent& content, bool newPlacement);
// A new placement with the given size of a pixel in world units and no calibration.
bool LoadRasterScaled(DocumentContent& content, double pixelSize);
// No picture, no file name, empty rectangles, fade colour 0.
void RemoveRaster(DocumentContent& content);

// Fades the picture for drawing: each channel c becomes 255 - (255 - c) * (1 - t / 255), t the
// colour's component for that channel (COLORREF 0x00BBGGRR). 0 leaves the picture as it is,
// 255 turns it white. The colour becomes the raster's fade colour.
void FadeRaster(DocumentRaster& raster, std::uint32_t colour);
// Draws the picture on its rectangle at grey level 0..255 (fading only when the level changed
// since the last draw). Within 32000 device pixels one stretched picture; beyond, tiles. 0
// without a picture.
int DrawRaster(DocumentRaster& raster, RenderContext& context, int grey);

// How a device rectangle is split into tiles: nx = device width / 1000 and ny = device height /
// 1000, each rounded up and at least 1.
struct RasterTileSplit {
  int nx = 1, ny = 1;
};
RasterTileSplit RasterTileCount(const PixelRect& device);
