// The read-only drawing viewer's arithmetic without a window: zoom steps and their canvas limit,
// fit, the wheel's factor, measuring with its ortho snap, and the readout texts. Canvas and window
// sizes are device pixels; world points are millimetres.
#pragma once
#include <string>

#include "app/windows/ScrollMath.h"

namespace viewer {

// The canvas stays below this many pixels per side: larger bitmaps fail on some devices.
inline constexpr int kCanvasLimit = 32000;
inline constexpr double kZoomInFactor = 1.5;
inline constexpr double kZoomOutFactor = 0.66666;  // menu command
inline constexpr double kWheelZoomOutFactor = 0.6666666;
inline constexpr double kButtonZoomOutFactor = 0.66666666;  // Preview dialog's button
// Fit leaves this much of the window free on each axis (the sunken edge), and with the tip line
// or coordinate readout shown a further band for it at the bottom.
inline constexpr int kFitBorder = 4;
inline constexpr int kReadoutBand = 16;
// The mapping's margin in pixels while the tip line or the readout is shown.
inline constexpr int kReadoutMargin = 10;
inline constexpr double kMillimetresToInches = 0.03937007874015748;
inline constexpr double kDegreesPerRadian = 57.29577951308232;

enum class ZoomAction { kResize, kFit, kNothing };
enum class ZoomAnchor { kCursor, kCentre };

struct ZoomRequest {
  app::ScrollSize canvas;   // the current total scroll size
  app::ScrollSize window;   // the window rectangle (frame included)
  app::ScrollSize client;   // the client area
  app::ScrollPoint scroll;  // the current scroll position
  app::ScrollPoint cursor;  // the cursor relative to the window's top-left (kCursor only)
  double factor = 1.0;
  ZoomAnchor anchor = ZoomAnchor::kCentre;
};

struct ZoomPlan {
  ZoomAction action = ZoomAction::kNothing;
  app::ScrollSize canvas;   // the new total size (kResize)
  app::ScrollPoint scroll;  // the new scroll position (kResize), before the bars clamp it
};

// One zoom step: the canvas grows by the factor (truncated); a canvas smaller than the window fits
// instead, one that would reach the limit stays as it is; otherwise the anchor point stays put.
ZoomPlan PlanZoom(const ZoomRequest& request);
// The scroll position that keeps the anchor point in place after the canvas grew by the factor
// (the picture window's zoom step shares it).
app::ScrollPoint ZoomScroll(const ZoomRequest& request);

// The canvas a fit gives a window of this size.
app::ScrollSize FitCanvas(app::ScrollSize window, bool readoutBandShown);
// The margin handed to the world-to-canvas mapping.
int MappingMargin(bool readoutBandShown);
// The wheel's factor: in for a positive delta, out for zero or negative.
double WheelFactor(int delta);

struct WorldPoint {
  double x = 0.0, y = 0.0;
};

// The second point of a measurement: with ortho held it snaps to the axis the pointer moved
// farther along from start; equal distances keep x (a vertical line).
WorldPoint MeasureEnd(WorldPoint start, WorldPoint pointer, bool ortho);
// "dx = .., dy = .., d = .., alpha = ..°" in the display unit (millimetres or inches).
std::string MeasureText(WorldPoint start, WorldPoint end, bool inches);
// "x = .., y = .." of the pointer less the coordinate origin, in the display unit.
std::string CoordinateText(WorldPoint pointer, WorldPoint origin, bool inches);

// Measuring: idle, or the first point taken with the rubber band following the pointer.
class MeasureTool {
 public:
  // A left click: the first starts a measurement, the second ends it (the band goes; the text
  // stays until ClearText, which the owner's timer calls).
  void Click(WorldPoint world);
  // A pointer move; while measuring it moves the band end and refreshes the text.
  void Move(WorldPoint world, bool ortho, bool inches);
  // A double-click drops a running measurement.
  void Cancel() { measuring_ = false; }
  void ClearText() { text_.clear(); }

  bool Measuring() const { return measuring_; }
  // The band from Start to End is shown while measuring.
  WorldPoint Start() const { return start_; }
  WorldPoint End() const { return end_; }
  const std::string& Text() const { return text_; }

 private:
  bool measuring_ = false;
  WorldPoint start_, end_;
  std::string text_;
};

}  // namespace viewer
