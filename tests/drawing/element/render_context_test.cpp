// The render context's view helpers every drawing routine shares: how much world one device pixel
// spans at the current zoom, and a kernel curve flattened to device points fine enough that its
// chords never show (and turned about the world origin first for rotated drawing).
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/element/RenderContext.h"
#include "drawing/values/OwnedCurve.h"
#include "kernel/construction/Construct.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

struct WorldPerPixelCase {
  const char* name;
  double scaleX, scaleY, pixels, expected;
};

TEST(RenderContextView, WorldPerPixelFollowsTheXScaleWhateverItsSign) {
  const WorldPerPixelCase cases[] = {
      {"ten pixels per unit", 10, -10, 1, 0.1},
      {"mirrored view", -4, 4, 1, 0.25},
      {"half a pixel", 2, -2, 0.5, 0.25},
      {"y scale is not consulted", 10, -20, 1, 0.1},
      {"degenerate view stays finite", 0, 0, 1, 1e12},
  };
  platform::RecordingCanvas canvas;
  for (const WorldPerPixelCase& c : cases) {
    CScalaVideo mapping;
    mapping.scaleX = c.scaleX;
    mapping.scaleY = c.scaleY;
    RenderContext context;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
    EXPECT_DOUBLE_EQ(context.WorldPerPixel(c.pixels), c.expected) << c.name;
  }
}

class RenderContextTessellate : public ::testing::Test {
 protected:
  void Zoom(double pixelsPerUnit) {
    CScalaVideo mapping;
    mapping.scaleX = pixelsPerUnit;
    mapping.scaleY = -pixelsPerUnit;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
  }

  platform::RecordingCanvas canvas;
  RenderContext context;
};

// A circle of 10 units at 10 pixels per unit is 100 pixels round the device origin: every point is
// on it and no chord strays more than half a pixel inside it.
TEST_F(RenderContextTessellate, CircleChordsStayWithinHalfAPixel) {
  constexpr double kRadius = 10, kPixelsPerUnit = 10, kDeviceRadius = kRadius * kPixelsPerUnit;
  Zoom(kPixelsPerUnit);
  VessaCurvePtr circle(VessaCurveNewCircle({0, 0}, kRadius));
  const std::vector<platform::CanvasPoint> points = context.TessellateToDevice(circle.get());
  ASSERT_GT(points.size(), 8u);
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(std::hypot(points[i].x, points[i].y), kDeviceRadius, 1e-6) << "point " << i;
    if (i == 0) continue;
    const double midX = (points[i - 1].x + points[i].x) / 2, midY = (points[i - 1].y + points[i].y) / 2;
    EXPECT_GE(std::hypot(midX, midY), kDeviceRadius - RenderContext::kChordPixels - 1e-9) << "chord " << i;
  }
  EXPECT_NEAR(points.front().x, points.back().x, 1e-6);
  EXPECT_NEAR(points.front().y, points.back().y, 1e-6);
}

// The chord tolerance is in pixels, so zooming in adds points and zooming out drops them.
TEST_F(RenderContextTessellate, PointCountFollowsTheZoom) {
  VessaCurvePtr circle(VessaCurveNewCircle({0, 0}, 10));
  Zoom(0.5);
  const std::size_t far = context.TessellateToDevice(circle.get()).size();
  Zoom(50);
  const std::size_t near = context.TessellateToDevice(circle.get()).size();
  EXPECT_GT(near, 2 * far);
}

// Turned by a quarter (cosine 0, sine 1) counter-clockwise about the world origin before mapping:
// (1, 0)-(2, 0) becomes (0, 1)-(0, 2), which is up the screen (device y falls).
TEST_F(RenderContextTessellate, RotationTurnsAboutTheWorldOriginBeforeMapping) {
  Zoom(10);
  VessaCurvePtr line(VessaCurveNewLine({1, 0}, {2, 0}));
  const std::vector<platform::CanvasPoint> points = context.TessellateToDevice(line.get(), 0.0, 1.0);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[0].x, 0, 1e-12);
  EXPECT_NEAR(points[0].y, -10, 1e-12);
  EXPECT_NEAR(points[1].x, 0, 1e-12);
  EXPECT_NEAR(points[1].y, -20, 1e-12);
}

TEST_F(RenderContextTessellate, NoCurveGivesNoPoints) {
  Zoom(10);
  EXPECT_TRUE(context.TessellateToDevice(nullptr).empty());
}

}  // namespace
