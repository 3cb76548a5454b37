// The zoom operations over a recording window: the point under the cursor stays put, a zoom out
// below the client area grows the world instead, the working-area limits, Zoom Extents, and the
// limited mode past 200,000,000 pixels and back.
#include <gtest/gtest.h>

#include <cmath>

#include "ViewTestSupport.h"
#include "docwindows/view/ViewZoom.h"

namespace view_zoom_test {

using docwindows::ViewState;
using viewtest::FakeWindow;
using viewtest::Rect;

// A view of a 1000 x 600 world on a canvas of a size, scrolled to a position.
struct ZoomedIn {
  FakeWindow window;
  ViewState view;
  ZoomedIn(app::ScrollSize canvas, app::ScrollPoint scroll) {
    view = viewtest::MappedState(Rect(0, 0, 1000, 600), canvas, window.margin);
    window.ImpostaAreaScroll(view.canvasWidth, view.canvasHeight);
    window.ImpostaPosizioneScroll(scroll.x, scroll.y, true);
  }
  void Remap() {
    view.CalcolaScalaPagina();
    view.AggiornaTrasformazione(window.margin);
  }
};

TEST(ViewZoomFactor, ZoomingInAboutTheCursorKeepsTheDrawingPointUnderIt) {
  // The whole world in the window (the cursor near the drawing's corners, where the canvas margins
  // weigh most), a view zoomed in on the world's corner, and one on its middle. The cursors are
  // over the drawing (the whole view shows it from client (25, 17) to (785, 473)).
  struct Case {
    app::ScrollSize canvas;
    app::ScrollPoint scroll;
  };
  const Case views[] = {{{810, 610}, {0, 0}}, {{8010, 4810}, {0, 0}}, {{80010, 48010}, {39600, 23700}}};
  const app::ScrollPoint cursors[] = {{130, 72}, {500, 350}, {880, 520}, {140, 500}, {870, 80}};
  for (const Case& c : views) {
    for (const app::ScrollPoint cursor : cursors) {
      ZoomedIn z(c.canvas, c.scroll);
      z.window.cursor = cursor;
      const app::ScrollPoint client = z.window.CursorInClient();
      const CPunto2D before = z.view.ClientToWorld(client.x, client.y, z.window.scroll);
      docwindows::ZoomFattore(z.view, z.window, 1.5, true);
      EXPECT_EQ(z.view.canvasWidth, static_cast<int>(c.canvas.cx * 1.5));
      EXPECT_EQ(z.view.canvasHeight, static_cast<int>(c.canvas.cy * 1.5));
      z.Remap();  // what the next paint does
      const app::ScrollPoint after = z.view.WorldToClient(before.x, before.y, z.window.scroll);
      EXPECT_LE(std::abs(after.x - client.x), 1) << c.canvas.cx << ": " << cursor.x << ", " << cursor.y;
      EXPECT_LE(std::abs(after.y - client.y), 1) << c.canvas.cx << ": " << cursor.x << ", " << cursor.y;
      EXPECT_EQ(z.window.redraws, 1);
    }
  }
}

TEST(ViewZoomFactor, ZoomingAboutTheCentreKeepsTheWindowCentre) {
  ZoomedIn z({8010, 4810}, {3600, 2100});
  const CPunto2D before = z.view.ClientToWorld(400, 300, z.window.scroll);
  docwindows::ZoomFattore(z.view, z.window, 1.5, false);
  z.Remap();
  const app::ScrollPoint after = z.view.WorldToClient(before.x, before.y, z.window.scroll);
  EXPECT_LE(std::abs(after.x - 400), 1);
  EXPECT_LE(std::abs(after.y - 300), 1);
}

TEST(ViewZoomFactor, AZoomStepRepaintsAtOnceOnlyWithQuickPaintAndFlagsItWhileItDoes) {
  struct Watch : FakeWindow {
    ViewState* view = nullptr;
    int zoomingSeen = 0;
    void RepaintNow() override {
      FakeWindow::RepaintNow();
      zoomingSeen = view->zooming;
    }
  };
  for (int quick : {1, 0}) {
    Watch w;
    ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1610, 1210}, w.margin);
    w.view = &v;
    v.quickPaintEnabled = quick;
    docwindows::ZoomFattore(v, w, 1.5, false);
    EXPECT_EQ(w.repaints, quick);
    EXPECT_EQ(w.zoomingSeen, quick);
    EXPECT_EQ(v.zooming, 0);
    EXPECT_DOUBLE_EQ(v.zoomSinceRender, 1.5);
  }
}

TEST(ViewZoomFactor, ZoomingOutBelowTheClientAreaGrowsTheWorldByHalfOnEachSide) {
  FakeWindow w;
  ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1000, 800}, w.margin);
  w.ImpostaAreaScroll(1000, 800);
  docwindows::ZoomFattore(v, w, 0.666, false);
  // 666 x 532 would be smaller than the 800 x 600 client: 1 / 0.666 x 100 - 100 = 50.15 -> 50.
  EXPECT_EQ(v.canvasWidth, 1000);
  EXPECT_EQ(v.canvasHeight, 800);
  EXPECT_DOUBLE_EQ(v.worldRect.left, -50.0);
  EXPECT_DOUBLE_EQ(v.worldRect.right, 150.0);
  EXPECT_DOUBLE_EQ(v.worldRect.bottom, -30.0);
  EXPECT_DOUBLE_EQ(v.worldRect.top, 90.0);
  EXPECT_DOUBLE_EQ(v.worldWidth, 200.0);
  EXPECT_DOUBLE_EQ(v.zoomSinceRender, 0.666 * 0.8);
  EXPECT_EQ(w.redraws, 1);
}

TEST(ViewZoomFactor, FactorsNearZeroOrNotNumbersLeaveTheCanvasAlone) {
  // 1e-12 asks for a percentage far beyond int: the world grows by the largest one instead of the
  // conversion overflowing; zero, negative and NaN factors do nothing.
  for (double b : {1e-12, 0.0, -1.5, std::nan("")}) {
    FakeWindow w;
    ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1000, 800}, w.margin);
    docwindows::ZoomFattore(v, w, b, false);
    EXPECT_EQ(v.canvasWidth, 1000) << b;
    EXPECT_EQ(v.canvasHeight, 800) << b;
    EXPECT_TRUE(std::isfinite(v.worldRect.Width())) << b;
    EXPECT_GE(v.worldRect.Width(), 100.0) << b;
  }
}

TEST(ViewZoomFactor, ZoomingOutThatStaysAboveTheClientShrinksTheCanvas) {
  FakeWindow w;
  ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {3000, 2000}, w.margin);
  docwindows::ZoomFattore(v, w, 0.5, false);
  EXPECT_EQ(v.canvasWidth, 1500);
  EXPECT_EQ(v.canvasHeight, 1000);
  EXPECT_DOUBLE_EQ(v.worldRect.Width(), 100.0);
  EXPECT_EQ(w.total, (app::ScrollSize{1500, 1000}));
}

TEST(ViewZoomWindow, ARectangleReachingOutsideTheWorkingAreaLimitsIsIgnored) {
  const CRettangolo outside[] = {Rect(-1, 10, 50, 50), Rect(10, 10, 101, 50), Rect(10, -1, 50, 50),
                                 Rect(10, 10, 50, 61)};
  for (const CRettangolo& r : outside) {
    FakeWindow w;
    w.limits = Rect(0, 0, 100, 60);
    ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1610, 1210}, w.margin);
    const ViewState before = v;
    docwindows::ZoomFinestra(v, w, r, true);
    EXPECT_EQ(v.canvasWidth, before.canvasWidth);
    EXPECT_DOUBLE_EQ(v.worldRect.left, before.worldRect.left);
    EXPECT_EQ(w.redraws, 0);
  }
  // Inside the limits it zooms.
  FakeWindow w;
  w.limits = Rect(0, 0, 100, 60);
  ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1610, 1210}, w.margin);
  docwindows::ZoomFinestra(v, w, Rect(10, 10, 30, 22), true);
  EXPECT_GT(v.canvasWidth, 1610);
  EXPECT_EQ(w.redraws, 1);
}

TEST(ViewZoomWindow, TheTargetFillsTheWindowAndSitsAtItsTopLeft) {
  FakeWindow w;
  ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1610, 1210}, w.margin);
  const CRettangolo target = Rect(20, 20, 40, 35);
  docwindows::ZoomFinestra(v, w, target, false);
  // The smaller factor (the heights': 15 of about 38 shown) fits the target: the window's top-left
  // is the top-left of the window-shaped area around it, and the area shown is the target's size
  // but for the fixed canvas margins (a few percent at this factor).
  const CRettangolo shown = v.GetAreaVisibile(w.client, w.scroll);
  const double pixel = 1.0 / v.viewTransform.scaleX;
  const double width = target.Height() * 800.0 / 600.0;
  EXPECT_NEAR(shown.left, 30.0 - width / 2, 1.5 * pixel);
  EXPECT_NEAR(shown.top, target.top, 1.5 * pixel);
  EXPECT_NEAR(shown.Height(), target.Height(), 0.03 * target.Height());
  EXPECT_NEAR(shown.Width(), width, 0.03 * width);
  EXPECT_EQ(w.redraws, 0);
}

TEST(ViewZoomWindow, ARectangleWithoutAreaChangesNothing) {
  for (const CRettangolo& r : {Rect(10, 10, 10, 40), Rect(10, 10, 40, 10), Rect(5, 5, 5, 5)}) {
    FakeWindow w;
    ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1610, 1210}, w.margin);
    docwindows::ZoomFinestra(v, w, r, true);
    EXPECT_EQ(v.canvasWidth, 1610);
    EXPECT_EQ(v.canvasHeight, 1210);
    EXPECT_EQ(w.redraws, 0);
  }
}

TEST(ViewZoomPercent, AZoomOutBeyondTheLimitsBecomesZoomExtents) {
  FakeWindow w;
  w.limits = Rect(0, 0, 100, 60);
  ViewState v = viewtest::MappedState(Rect(0, 0, 100, 60), {1000, 800}, w.margin);
  w.ImpostaAreaScroll(1000, 800);
  v.zoomSinceRender = 0.4;
  EXPECT_EQ(docwindows::ZoomPercentuale(v, w, 50), 0);
  EXPECT_EQ(w.zoomExtents, 1);
  EXPECT_DOUBLE_EQ(v.zoomSinceRender, 1.0);
  EXPECT_DOUBLE_EQ(v.worldRect.Width(), 100.0);
  // Within the limits it grows the world about the window centre.
  w.limits = Rect(-1000, -1000, 1000, 1000);
  const CPunto2D centre = v.ClientToWorld(400, 300, w.scroll);
  EXPECT_EQ(docwindows::ZoomPercentuale(v, w, 50), 1);
  EXPECT_DOUBLE_EQ(v.worldRect.Width(), 200.0);
  const app::ScrollPoint after = v.WorldToClient(centre.x, centre.y, w.scroll);
  EXPECT_LE(std::abs(after.x - 400), 1);
  EXPECT_LE(std::abs(after.y - 300), 1);
}

TEST(ViewZoomExtents, TheExtentsFillTheClientOnceUntilAnotherZoom) {
  FakeWindow w;
  ViewState v = viewtest::MappedState(Rect(0, 0, 10, 10), {5000, 5000}, w.margin);
  docwindows::FitZoomExtents(v, w, Rect(0, 0, 200, 100));
  EXPECT_EQ(v.canvasWidth, 795);
  EXPECT_EQ(v.canvasHeight, 595);
  EXPECT_EQ(w.total, (app::ScrollSize{795, 595}));
  EXPECT_NEAR(v.worldRect.Width() / v.worldRect.Height(), 795.0 / 595.0, 1e-12);
  EXPECT_DOUBLE_EQ(v.worldRect.left, 0.0);
  EXPECT_EQ(v.zoomExtentsDone, 1);
  EXPECT_EQ(w.redraws, 1);
  // Twice in a row redraws once; a zoom in lets it work again.
  docwindows::FitZoomExtents(v, w, Rect(0, 0, 200, 100));
  EXPECT_EQ(w.redraws, 1);
  docwindows::ZoomFattore(v, w, 1.5, false);
  EXPECT_EQ(v.zoomExtentsDone, 0);
}

TEST(ViewZoomLimit, PastTheCanvasLimitTheWorldNarrowsAndZoomingOutRestoresIt) {
  FakeWindow w;
  ViewState v = viewtest::MappedState(Rect(0, 0, 1000, 600), {1610, 1010}, w.margin);
  w.ImpostaAreaScroll(v.canvasWidth, v.canvasHeight);
  const CRettangolo world = v.worldRect;
  int steps = 0;
  while (!v.limited) {
    docwindows::ZoomFattore(v, w, 1.5, false);
    ASSERT_LT(++steps, 40);
  }
  EXPECT_LE(v.canvasWidth, docwindows::ViewState().canvasLimit);
  const int limitedCanvas = v.canvasWidth;
  // The step that reached the limit kept the canvas and narrowed the world instead.
  EXPECT_DOUBLE_EQ(v.savedWorldRect.left, world.left);
  EXPECT_DOUBLE_EQ(v.savedWorldRect.right, world.right);
  EXPECT_NEAR(v.worldRect.Width(), world.Width() / 1.5, 1e-6 * world.Width());
  for (int i = 0; i < 3; ++i) docwindows::ZoomFattore(v, w, 1.5, false);
  EXPECT_EQ(v.canvasWidth, limitedCanvas);
  // Each limited step measures its factor on the visible area again (to a few parts in a million).
  EXPECT_NEAR(v.limitedFactor, std::pow(1.5, 4), 1e-4);
  // Zooming out by the same factors leaves limited mode on the saved world rectangle.
  for (int i = 0; i < 4 && v.limited; ++i) docwindows::ZoomFattore(v, w, 1.0 / 1.5, false);
  EXPECT_EQ(v.limited, 0);
  EXPECT_DOUBLE_EQ(v.limitedFactor, 1.0);
  EXPECT_DOUBLE_EQ(v.worldRect.left, world.left);
  EXPECT_DOUBLE_EQ(v.worldRect.right, world.right);
  EXPECT_DOUBLE_EQ(v.worldRect.top, world.top);
  EXPECT_DOUBLE_EQ(v.worldRect.bottom, world.bottom);
  EXPECT_LT(v.canvasWidth, limitedCanvas);
}

}  // namespace view_zoom_test
