// The picture window's coordinate, fit and zoom arithmetic; see PictureMath.h.
#include "wingui/picture/PictureMath.h"

#include <cmath>

namespace picture {
namespace {

// Truncation toward zero: the old code converted with a plain cast after adding 0.5.
int Trunc(double value) { return static_cast<int>(value); }
constexpr double kRoundHalf = 0.5;
constexpr double kUprightDegrees = 90.0;

}  // namespace

PixelPoint ClientToPicture(PixelPoint client, double scale, app::ScrollPoint scroll) {
  return {Trunc((client.x + scroll.x - kMargin) / scale + kRoundHalf),
          Trunc((client.y + scroll.y - kMargin) / scale + kRoundHalf)};
}

PixelPoint PictureToClient(PixelPoint q, double scale, app::ScrollPoint scroll) {
  return {Trunc(q.x * scale + kMargin + kRoundHalf) - scroll.x, Trunc(q.y * scale + kMargin + kRoundHalf) - scroll.y};
}

double DrawScale(app::ScrollSize canvas, app::ScrollSize picture) {
  if (picture.cx == 0 || picture.cy == 0) return 1.0;
  const double sx = double(canvas.cx) / picture.cx;
  const double sy = double(canvas.cy) / picture.cy;
  return std::fabs(sx) < std::fabs(sy) ? sx : sy;
}

app::ScrollSize DrawnSize(app::ScrollSize picture, double scale) {
  return {Trunc(kMargin + picture.cx * scale + kRoundHalf) - kMargin,
          Trunc(kMargin + picture.cy * scale + kRoundHalf) - kMargin};
}

DisplaySize FitDisplay(app::ScrollSize client, app::ScrollSize picture) {
  const double s = DrawScale(client, picture);
  return {picture.cx * s, picture.cy * s};
}

app::ScrollSize CanvasOf(DisplaySize display) { return {Trunc(display.width), Trunc(display.height)}; }

PictureZoomPlan PlanPictureZoom(const viewer::ZoomRequest& r, DisplaySize display) {
  PictureZoomPlan plan;
  const app::ScrollSize next{Trunc(r.canvas.cx * r.factor), Trunc(r.canvas.cy * r.factor)};
  // Unlike the drawing viewer, only a canvas smaller than the window both ways fits: a long
  // picture may stay narrower than the window while it is zoomed along its length.
  if (next.cx < r.window.cx && next.cy < r.window.cy) {
    plan.action = viewer::ZoomAction::kFit;
    return plan;
  }
  if (next.cx >= viewer::kCanvasLimit || next.cy >= viewer::kCanvasLimit) return plan;
  if (next.cx <= kMinZoomSide || next.cy <= kMinZoomSide) return plan;
  plan.action = viewer::ZoomAction::kResize;
  plan.display = {display.width * r.factor, display.height * r.factor};
  plan.canvas = CanvasOf(plan.display);
  plan.scroll = viewer::ZoomScroll(r);
  return plan;
}

double WheelFactor(int delta) { return 1.0 + delta * kWheelFactorPerDelta; }

double RibRotationDegrees(PixelPoint trailing, PixelPoint leading) {
  return -std::atan2(double(leading.y - trailing.y), double(leading.x - trailing.x)) * viewer::kDegreesPerRadian -
         kUprightDegrees;
}

}  // namespace picture
