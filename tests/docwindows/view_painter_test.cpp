// The view's paint through its caches, offscreen with a fake clock and a stand-in view: the direct
// paint before the first update, the full path's render and its measured time, the 100 ms gate of
// both quick paths, the cache recentred in the same paint, and a cache that cannot be allocated.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "docwindows/paint/ViewPainter.h"
#include "platform/canvas/Canvas.h"
#include "render/QtCanvas.h"

namespace view_painter_test {

using namespace paint;

// A stand-in view: a canvas of 4000 x 3000 pixels whose document is a red square at (1000, 800);
// each render costs renderCostMs on the fake clock.
class StandInView : public PaintHost {
 public:
  explicit StandInView(std::uint32_t& clock) : clock_(clock) {}
  QSize ClientSize() const override { return client; }
  PixelPoint ScrollPosition() const override { return scroll; }
  PixelPoint CursorInWindow() const override { return cursor; }
  bool ShiftHeld() const override { return shift; }
  std::uint32_t BackgroundColour() const override { return 0xFFFFFF; }
  CRettangolo VisibleArea() const override {
    CRettangolo r;
    r.Set(scroll.x, scroll.y, scroll.x + client.width(), scroll.y + client.height());
    return r;
  }
  void DrawDocument(QPainter& painter, const PixelRect& target) override {
    render::QtCanvas canvas(painter);
    ++renders;
    lastTarget = target;
    canvas.SetPen(platform::Pen::None());
    canvas.SetBrush(platform::Brush::Solid({255, 0, 0, 255}));
    canvas.Rectangle({1000, 800, 1100, 900});
    clock_ += renderCostMs;
  }
  void DrawDynamicLayer(QPainter& painter) override {
    render::QtCanvas canvas(painter);
    ++dynamicLayers;
    canvas.SetPen(platform::Pen::None());
    canvas.SetBrush(platform::Brush::Solid({0, 0, 255, 255}));
    canvas.Rectangle({double(scroll.x + 5), double(scroll.y + 5), double(scroll.x + 10), double(scroll.y + 10)});
  }

  QSize client{400, 300};
  PixelPoint scroll{900, 700};
  PixelPoint cursor{200, 150};
  bool shift = false;
  std::uint32_t renderCostMs = 10;
  int renders = 0, dynamicLayers = 0;
  PixelRect lastTarget;

 private:
  std::uint32_t& clock_;
};

class ViewPainterTest : public ::testing::Test {
 protected:
  ViewPainterTest() : painter([this] { return clock; }), view(clock) {}
  PaintPath PaintOnce() {
    ++clock;
    QPainter p(&window);
    return painter.Paint(p, view, QSize(800, 600));
  }
  QRgb WindowAt(int x, int y) const { return window.pixel(x, y); }

  std::uint32_t clock = 1000;
  ViewPainter painter;
  StandInView view;
  QImage window{400, 300, QImage::Format_RGB32};
};

TEST_F(ViewPainterTest, BeforeTheFirstUpdateItPaintsStraightOntoTheWindow) {
  EXPECT_EQ(PaintOnce(), PaintPath::Direct);
  EXPECT_TRUE(painter.CachePicture().isNull());
  EXPECT_EQ(view.dynamicLayers, 0);
  // The red square at canvas (1000, 800) shows at window (100, 100).
  EXPECT_EQ(WindowAt(150, 150), qRgb(255, 0, 0));
  EXPECT_EQ(WindowAt(50, 50), qRgb(255, 255, 255));
}

TEST_F(ViewPainterTest, FullPathRendersTheCacheOnceAndMeasuresIt) {
  painter.State().SetScreenSize(800, 600);
  view.renderCostMs = 42;
  EXPECT_EQ(PaintOnce(), PaintPath::Full);
  EXPECT_EQ(painter.CachePicture().size(), QSize(1200, 900));
  EXPECT_EQ(painter.State().renderTimeMs, 42u);
  EXPECT_EQ(view.renders, 1);
  EXPECT_EQ(WindowAt(150, 150), qRgb(255, 0, 0));
  EXPECT_EQ(WindowAt(7, 7), qRgb(0, 0, 255));  // the dynamic layer over the cache
  // A small scroll inside the cache is one copy, no render.
  view.scroll = {920, 710};
  EXPECT_EQ(PaintOnce(), PaintPath::Full);
  EXPECT_EQ(view.renders, 1);
  EXPECT_EQ(WindowAt(85, 95), qRgb(255, 0, 0));
  EXPECT_EQ(painter.State().paintCount, 2);
}

TEST_F(ViewPainterTest, ClientLeavingTheCacheRecentresAndRendersInTheSamePaint) {
  painter.State().SetScreenSize(800, 600);
  PaintOnce();
  view.scroll = {3000, 2500};
  EXPECT_EQ(PaintOnce(), PaintPath::Full);
  EXPECT_EQ(view.renders, 2);
  EXPECT_EQ(view.lastTarget, (PixelRect{2600, 2200, 3800, 3100}));
}

TEST_F(ViewPainterTest, QuickScrollOnlyAfterARenderAbove100ms) {
  for (const std::uint32_t cost : {100u, 101u}) {
    ViewPainter p([this] { return clock; });
    p.State().SetScreenSize(800, 600);
    view.renderCostMs = cost;
    view.scroll = {900, 700};
    QPainter w(&window);
    ASSERT_EQ(p.Paint(w, view, QSize(800, 600)), PaintPath::Full);
    // A pan invalidates the cache (the view's redraw) and scrolls by 30 pixels.
    p.State().panInProgress = 1;
    p.InvalidateCache();
    view.scroll = {930, 700};
    const int rendersBefore = view.renders;
    const PaintPath path = p.Paint(w, view, QSize(800, 600));
    if (cost > kQuickScrollRenderMs) {
      EXPECT_EQ(path, PaintPath::QuickScroll);
      EXPECT_EQ(view.renders, rendersBefore);
      EXPECT_EQ(p.State().fullPaintOwed, 1);
      EXPECT_EQ(p.State().scrollAtRender, (PixelPoint{930, 700}));
    } else {
      EXPECT_EQ(path, PaintPath::Full) << cost << " ms";
      EXPECT_EQ(view.renders, rendersBefore + 1);
    }
  }
}

TEST_F(ViewPainterTest, QuickScrollMovesTheShownPictureAndFillsTheStrip) {
  painter.State().SetScreenSize(800, 600);
  view.renderCostMs = 150;
  PaintOnce();
  painter.State().panInProgress = 1;
  painter.InvalidateCache();
  view.scroll = {950, 700};
  ASSERT_EQ(PaintOnce(), PaintPath::QuickScroll);
  // The square moved 50 pixels to the left; the right strip is background.
  EXPECT_EQ(WindowAt(55, 150), qRgb(255, 0, 0));
  EXPECT_EQ(WindowAt(180, 150), qRgb(255, 255, 255));
  EXPECT_EQ(WindowAt(380, 150), qRgb(255, 255, 255));
  // A scroll of 60 % of the width or more is painted exactly.
  view.scroll = {950 + 240, 700};
  EXPECT_EQ(PaintOnce(), PaintPath::Full);
}

TEST_F(ViewPainterTest, QuickZoomGateWithTheFakeClock) {
  for (const std::uint32_t cost : {100u, 101u}) {
    ViewPainter p([this] { return clock; });
    p.State().SetScreenSize(800, 600);
    view.renderCostMs = cost;
    QPainter w(&window);
    p.Paint(w, view, QSize(800, 600));
    p.State().zoomSinceRender = 1.5;
    p.State().zooming = 1;
    const PaintPath path = p.Paint(w, view, QSize(800, 600));
    EXPECT_EQ(path, cost >= kQuickZoomRenderMs ? PaintPath::QuickZoom : PaintPath::Full) << cost << " ms";
    if (path == PaintPath::QuickZoom) {
      EXPECT_EQ(p.State().fullPaintOwed, 1);
      EXPECT_EQ(p.State().cacheValid, 1);
    }
  }
}

TEST_F(ViewPainterTest, ACacheThatCannotBeMadeIsTriedABoundedNumberOfTimes) {
  int tries = 0;
  painter.SetAllocator([&tries](int w, int h) {
    ++tries;
    // The compose bitmap (the screen's size) can be made, no cache of any size.
    return w == 800 && h == 600 ? QImage(w, h, QImage::Format_RGB32) : QImage();
  });
  painter.State().SetScreenSize(800, 600);
  EXPECT_EQ(PaintOnce(), PaintPath::Direct);
  EXPECT_LE(tries, kCacheAttempts + 1);
  EXPECT_EQ(WindowAt(150, 150), qRgb(255, 0, 0));
  // Later paints go straight to the window without trying again.
  const int after = tries;
  EXPECT_EQ(PaintOnce(), PaintPath::Direct);
  EXPECT_EQ(tries, after);
}

TEST_F(ViewPainterTest, ASmallerCacheIsTakenWhenTheFirstSizeFails) {
  painter.SetAllocator(
      [](int w, int h) { return w > 1000 && w != 800 ? QImage() : QImage(w, h, QImage::Format_RGB32); });
  painter.State().SetScreenSize(800, 600);
  EXPECT_EQ(PaintOnce(), PaintPath::Full);
  EXPECT_EQ(painter.CachePicture().width(), 900);  // 800 x 1.5 x 0.75
  EXPECT_EQ(painter.State().normalCacheRect.right - painter.State().normalCacheRect.left, 900);
}

}  // namespace view_painter_test
