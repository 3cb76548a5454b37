// The picture window's arithmetic without a window: client pixels to picture pixels and back, the
// draw scale, fit, zoom steps with their limits, the wheel's factor and the rib-straightening
// angle. Picture pixels count from the top-left corner with y downwards.
#pragma once
#include "app/windows/ScrollMath.h"
#include "wingui/viewer/ViewerMath.h"

namespace picture {

// Pixels between the canvas edge and the picture.
inline constexpr int kMargin = 2;
// A zoom step that would leave a canvas side this small or smaller does nothing.
inline constexpr int kMinZoomSide = 50;
inline constexpr double kZoomInFactor = 1.5;
inline constexpr double kZoomOutFactor = 0.66666;
// One wheel notch (delta 120) zooms by 1.12 in and 0.88 out.
inline constexpr double kWheelFactorPerDelta = 0.001;
// Sides of the display size before the first fit.
inline constexpr double kInitialDisplaySide = 100.0;

struct PixelPoint {
  int x = 0, y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The canvas size as doubles: zoom steps multiply these, so repeated steps do not drift by the
// truncation of the canvas.
struct DisplaySize {
  double width = kInitialDisplaySide, height = kInitialDisplaySide;
  friend bool operator==(const DisplaySize&, const DisplaySize&) = default;
};

// trunc((client - margin) / scale + 0.5) per axis; the scroll position is added to the client
// point first (pass {} for a point already in canvas pixels).
PixelPoint ClientToPicture(PixelPoint client, double scale, app::ScrollPoint scroll = {});
// trunc(q x scale + margin + 0.5) per axis, less the scroll position.
PixelPoint PictureToClient(PixelPoint q, double scale, app::ScrollPoint scroll = {});

// Display pixels per picture pixel: of canvas / picture per axis the one of smaller magnitude, so
// the whole picture shows undistorted. 1 for a picture without size.
double DrawScale(app::ScrollSize canvas, app::ScrollSize picture);
// The size the picture is stretched to at that scale, measured as the old drawing did (from the
// margin to the rounded far edge).
app::ScrollSize DrawnSize(app::ScrollSize picture, double scale);

// The display size at which the picture just fits the client area.
DisplaySize FitDisplay(app::ScrollSize client, app::ScrollSize picture);
app::ScrollSize CanvasOf(DisplaySize display);

struct PictureZoomPlan {
  viewer::ZoomAction action = viewer::ZoomAction::kNothing;
  DisplaySize display;      // kResize: the new display size
  app::ScrollSize canvas;   // kResize: its truncation
  app::ScrollPoint scroll;  // kResize: the anchor's new scroll position, before the bars clamp it
};

// One zoom step from the current display size: a canvas below the window on both axes fits
// instead; one reaching the canvas limit or kMinZoomSide stays; otherwise it grows by the factor
// about the anchor.
PictureZoomPlan PlanPictureZoom(const viewer::ZoomRequest& request, DisplaySize display);

// 1 + delta x 0.001.
double WheelFactor(int delta);

// Degrees (clockwise on screen) that turn the rib from its trailing-edge click to its
// leading-edge click upright, leading edge on top.
double RibRotationDegrees(PixelPoint trailing, PixelPoint leading);

}  // namespace picture
