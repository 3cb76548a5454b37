// What the picture window draws over its picture at each paint: the calibration marks and the
// rubber band of the running click mode. The window repaints them from this state on every
// pointer move instead of inverting pixels, so nothing is left behind when the mode changes.
#pragma once
#include <vector>

#include "platform/images/Image.h"
#include "wingui/picture/PictureEditor.h"
#include "wingui/picture/PictureMath.h"

namespace picture {

// Half the side of the squares at calibration and first-click points, in display pixels.
inline constexpr int kMarkHalfSide = 3;

inline constexpr platform::Rgba kMarkRed{255, 0, 0, 255};
inline constexpr platform::Rgba kCropYellow{255, 255, 0, 255};
inline constexpr platform::Rgba kBandCyan{0, 255, 255, 255};

struct OverlayShape {
  enum class Kind { kRectangle, kPolyline };
  Kind kind = Kind::kPolyline;
  platform::Rgba colour;
  // kRectangle: two opposite corners; kPolyline: the vertices. Canvas pixels.
  std::vector<PixelPoint> points;
  friend bool operator==(const OverlayShape&, const OverlayShape&) = default;
};

// The shapes in canvas pixels (the scroll position is the painter's): the marks of a calibration
// first, then the band from the first click to the pointer while a second click is awaited.
// pointer: the pointer in canvas pixels, or nothing when it is off the window.
std::vector<OverlayShape> PictureOverlays(const PictureEditor& editor, double scale, const PixelPoint* pointer);

}  // namespace picture
