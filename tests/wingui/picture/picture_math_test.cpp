// The picture window's arithmetic as tables: client to picture pixels and back (with the margin,
// the rounding and the scroll position), the draw scale, fit, zoom steps and their limits, the
// wheel and the rib-straightening angle.
#include <gtest/gtest.h>

#include "wingui/picture/PictureMath.h"

namespace {

using picture::PixelPoint;

TEST(PictureMath, ClientToPictureAndBack) {
  struct Case {
    PixelPoint client;
    double scale;
    app::ScrollPoint scroll;
    PixelPoint picture;
  };
  const Case cases[] = {
      {{2, 2}, 1.0, {}, {0, 0}},           // the margin is picture pixel 0
      {{102, 52}, 0.5, {}, {200, 100}},    // half size: two picture pixels per client pixel
      {{12, 12}, 4.0, {}, {3, 3}},         // 10 / 4 + 0.5 = 3.0
      {{11, 13}, 4.0, {}, {2, 3}},         // 9 / 4 + 0.5 = 2.75 truncates; 11 / 4 + 0.5 = 3.25
      {{2, 2}, 2.0, {100, 40}, {50, 20}},  // the scroll position is added first
      {{0, 0}, 1.0, {}, {-1, -1}},         // left of the margin: -2 + 0.5 truncates toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picture::ClientToPicture(c.client, c.scale, c.scroll), c.picture)
        << c.client.x << "," << c.client.y << " at " << c.scale;
  }
  // Back: trunc(q x scale + margin + 0.5) less the scroll.
  EXPECT_EQ(picture::PictureToClient({200, 100}, 0.5, {}), (PixelPoint{102, 52}));
  EXPECT_EQ(picture::PictureToClient({3, 3}, 4.0, {}), (PixelPoint{14, 14}));
  EXPECT_EQ(picture::PictureToClient({50, 20}, 2.0, {100, 40}), (PixelPoint{2, 2}));
  EXPECT_EQ(picture::PictureToClient({1, 1}, 0.25, {}), (PixelPoint{2, 2}));  // 2.75 truncates
}

TEST(PictureMath, ScaleAndFitKeepTheWholePictureUndistorted) {
  struct Case {
    app::ScrollSize canvas, picture;
    double scale;
  };
  const Case cases[] = {
      {{400, 300}, {800, 400}, 0.5},  // width limits
      {{400, 300}, {400, 600}, 0.5},  // height limits
      {{400, 300}, {100, 100}, 3.0},  // enlarged
      {{400, 300}, {0, 100}, 1.0},    // no picture size: no division
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(picture::DrawScale(c.canvas, c.picture), c.scale) << c.picture.cx << "x" << c.picture.cy;
  }
  EXPECT_EQ(picture::FitDisplay({400, 300}, {800, 400}), (picture::DisplaySize{400.0, 200.0}));
  EXPECT_EQ(picture::CanvasOf({333.9, 250.2}), (app::ScrollSize{333, 250}));
  // The stretched size is measured from the margin to the rounded far edge.
  EXPECT_EQ(picture::DrawnSize({3, 7}, 0.5), (app::ScrollSize{2, 4}));  // trunc(2 + 1.5 + 0.5) - 2, trunc(6) - 2
}

TEST(PictureMath, ZoomStepsFitBelowTheWindowAndStopAtTheirLimits) {
  struct Case {
    const char* what;
    app::ScrollSize canvas;
    double factor;
    viewer::ZoomAction action;
    app::ScrollSize next;
  };
  const app::ScrollSize window{400, 300};
  const Case cases[] = {
      {"grows", {400, 300}, 1.5, viewer::ZoomAction::kResize, {600, 450}},
      {"below the window both ways fits", {400, 300}, 0.66666, viewer::ZoomAction::kFit, {}},
      // Only one side below the window: a long picture keeps zooming.
      {"one side below keeps zooming", {900, 200}, 0.66666, viewer::ZoomAction::kResize, {599, 133}},
      {"51 pixels is still allowed", {1200, 77}, 0.66666, viewer::ZoomAction::kResize, {799, 51}},
      {"50 pixels or less does nothing", {1200, 75}, 0.66666, viewer::ZoomAction::kNothing, {}},
      {"the canvas limit does nothing", {21334, 300}, 1.5, viewer::ZoomAction::kNothing, {}},
      {"just below the limit grows", {21332, 300}, 1.5, viewer::ZoomAction::kResize, {31998, 450}},
  };
  for (const Case& c : cases) {
    viewer::ZoomRequest request;
    request.canvas = c.canvas;
    request.window = window;
    request.client = window;
    request.factor = c.factor;
    const picture::DisplaySize display{double(c.canvas.cx), double(c.canvas.cy)};
    const picture::PictureZoomPlan plan = picture::PlanPictureZoom(request, display);
    EXPECT_EQ(plan.action, c.action) << c.what;
    if (c.action == viewer::ZoomAction::kResize) {
      EXPECT_EQ(plan.canvas, c.next) << c.what;
    }
  }
}

TEST(PictureMath, ZoomMultipliesTheDisplaySizeNotItsTruncation) {
  viewer::ZoomRequest request;
  request.canvas = {600, 450};
  request.window = request.client = {400, 300};
  request.factor = 1.5;
  request.anchor = viewer::ZoomAnchor::kCursor;
  request.cursor = {100, 50};
  request.scroll = {20, 10};
  const picture::PictureZoomPlan plan = picture::PlanPictureZoom(request, {600.8, 450.6});
  ASSERT_EQ(plan.action, viewer::ZoomAction::kResize);
  EXPECT_DOUBLE_EQ(plan.display.width, 901.2);
  EXPECT_EQ(plan.canvas, (app::ScrollSize{901, 675}));
  // The canvas point under the cursor stays under it: (20 + 100) x 1.5 - 100.
  EXPECT_EQ(plan.scroll, (app::ScrollPoint{80, 40}));
}

TEST(PictureMath, WheelAndRibAngle) {
  EXPECT_DOUBLE_EQ(picture::WheelFactor(120), 1.12);
  EXPECT_DOUBLE_EQ(picture::WheelFactor(-120), 0.88);
  struct Case {
    PixelPoint trailing, leading;
    double degrees;
  };
  // y grows downwards: the leading edge must end straight above the trailing edge.
  const Case cases[] = {
      {{0, 0}, {0, -10}, 0.0},     // already upright
      {{0, 0}, {10, 0}, -90.0},    // pointing right: a quarter turn counter-clockwise
      {{0, 0}, {-10, 0}, -270.0},  // pointing left: three quarters counter-clockwise, one clockwise
      {{5, 5}, {5, 15}, -180.0},   // pointing down: half a turn
      {{0, 0}, {10, -10}, -45.0},  // up and right
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(picture::RibRotationDegrees(c.trailing, c.leading), c.degrees, 1e-9)
        << c.leading.x << "," << c.leading.y;
  }
}

}  // namespace
