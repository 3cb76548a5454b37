// The drawing viewer window offscreen: fit and zoom steps on the real window sizes, the canvas
// limit, the drawing painted through the render context, and measuring by mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <cstdio>

#include "TestSupport.h"
#include "ViewerTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "kernel/construction/Construct.h"
#include "wingui/viewer/ChildCadViewer.h"

namespace {

constexpr int kViewerWidth = 404;
constexpr int kViewerHeight = 304;

using viewertest::EnsureApplication;
using viewertest::Send;

class ChildCadViewerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureApplication(); }
  void SetUp() override {
    testsupport::TempHome();
    drawing_.Initialize("", nullptr);
    drawing_.GetContainer()->NewElement()->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {100, 50})),
                                                       std::monostate{});
    viewer_.resize(kViewerWidth, kViewerHeight);
    viewer_.drawing_ = &drawing_;
    viewer_.ZoomFit();
  }
  CDisegno drawing_;
  CChildCadViewer viewer_;
};

TEST_F(ChildCadViewerTest, FitFillsTheWindowAndAStepBelowItFitsAgain) {
  const app::ScrollSize fit{kViewerWidth - 4, kViewerHeight - 4};
  EXPECT_EQ(viewer_.GetTotalSize(), fit);
  viewer_.ZoomBy(viewer::kZoomInFactor, viewer::ZoomAnchor::kCentre);
  EXPECT_EQ(viewer_.GetTotalSize(), (app::ScrollSize{600, 450}));
  viewer_.ZoomBy(0.5, viewer::ZoomAnchor::kCentre);
  EXPECT_EQ(viewer_.GetTotalSize(), fit);
  EXPECT_TRUE(viewer_.NotZooming());
  // With the coordinate readout the fit keeps a band free at the bottom.
  viewer_.showCoordinates_ = true;
  viewer_.ZoomFit();
  EXPECT_EQ(viewer_.GetTotalSize(), (app::ScrollSize{kViewerWidth - 4, kViewerHeight - 20}));
}

TEST_F(ChildCadViewerTest, ZoomingInStopsBelowTheCanvasLimit) {
  // From 400 pixels, 1.5 reaches the limit within a dozen steps; a viewer that ignored it would
  // still end the loop here and fail below.
  constexpr int kStepsPastTheLimit = 20;
  app::ScrollSize last = viewer_.GetTotalSize();
  for (int step = 0; step < kStepsPastTheLimit; ++step) {
    viewer_.ZoomBy(viewer::kZoomInFactor, viewer::ZoomAnchor::kCentre);
    if (viewer_.GetTotalSize() == last) break;
    last = viewer_.GetTotalSize();
  }
  EXPECT_LT(last.cx, viewer::kCanvasLimit);
  EXPECT_GE(static_cast<int>(last.cx * viewer::kZoomInFactor), viewer::kCanvasLimit);
}

TEST_F(ChildCadViewerTest, PaintsTheDrawingAndAnEmptyViewerStaysWhite) {
  const QImage drawn = viewer_.viewport()->grab().toImage();
  EXPECT_GT(viewertest::Inked(drawn), 100);  // a 100 x 50 mm diagonal across most of the window
  // The mapping shows the line's extents grown by 5 percent inside the canvas.
  EXPECT_LE(viewer_.ViewRect().left, -5.0 + 1e-9);
  EXPECT_GE(viewer_.ViewRect().right, 105.0 - 1e-9);
  viewer_.drawing_ = nullptr;
  EXPECT_EQ(viewertest::Inked(viewer_.viewport()->grab().toImage()), 0);
}

TEST_F(ChildCadViewerTest, TwoClicksMeasureAndShiftSnapsToTheLongerAxis) {
  viewer_.viewport()->grab();  // the first paint sets the mapping
  QWidget* port = viewer_.viewport();
  Send(port, QEvent::MouseButtonPress, {20, 100}, Qt::LeftButton);
  ASSERT_TRUE(viewer_.Measure().Measuring());
  Send(port, QEvent::MouseMove, {220, 130}, Qt::NoButton, Qt::ShiftModifier);
  const double millimetres = 200.0 / viewer_.Mapping().scaleX;
  char expected[64];
  std::snprintf(expected, sizeof expected, "dx = %.2f mm, dy = 0.00 mm", millimetres);
  EXPECT_EQ(viewer_.ReadoutText().rfind(expected, 0), 0u) << viewer_.ReadoutText();
  Send(port, QEvent::MouseButtonPress, {220, 130}, Qt::LeftButton);
  EXPECT_FALSE(viewer_.Measure().Measuring());
  EXPECT_FALSE(viewer_.ReadoutText().empty());  // until the clear timer
  viewer_.ClearReadout();
  EXPECT_TRUE(viewer_.ReadoutText().empty());
}

}  // namespace
