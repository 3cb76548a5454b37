// The view's mapping maths without a window: world to device with truncation, the canvas rules of
// construction and initial update, the world rectangle fitted to the canvas, the canvas mapping,
// the view transform and the visible area.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "docwindows/view/ViewState.h"

namespace view_state_test {

using docwindows::ViewState;
using viewtest::Rect;

struct DeviceCase {
  double value;
  double scale;
  double offset;
  int mirror;
  long expected;
};

TEST(ViewStateMapping, WorldToDeviceAddsAHalfThenTruncatesTowardZero) {
  const DeviceCase cases[] = {
      {-2.7, 1.0, 0.0, 0, -2},                           // -2.2 truncates up to -2, not down to -3
      {2.7, 1.0, 0.0, 0, 3},   {-0.6, 1.0, 0.0, 0, 0},   // -0.1 truncates to 0
      {-1.6, 1.0, 0.0, 0, -1}, {10.0, 2.5, 5.0, 0, 30},  // 25 + 5 + 0.5
      {3.0, 1.0, 0.0, 1, 7},                             // mirrored about the world width 10: 7.5
  };
  for (const DeviceCase& c : cases) {
    ViewState s;
    s.worldWidth = 10.0;
    s.printScaleX = s.printScaleY = c.scale;
    s.printOffsetX = s.printOffsetY = c.offset;
    s.mirror = c.mirror;
    EXPECT_EQ(s.MondoADispositivoX(c.value), c.expected) << c.value << " mirror " << c.mirror;
    if (!c.mirror) {
      EXPECT_EQ(s.MondoADispositivoY(c.value), c.expected) << c.value;
    }
  }
  // Y is never mirrored.
  ViewState mirrored;
  mirrored.worldWidth = 10.0;
  mirrored.mirror = 1;
  EXPECT_EQ(mirrored.MondoADispositivoY(3.0), 3);
}

TEST(ViewStateCanvas, TheOnlyOpenViewStartsFortySevenPixelsLower) {
  const docwindows::FrameMetrics metrics{4, 19};
  const app::ScrollSize mdi{1200, 800};
  const app::ScrollSize later = docwindows::ConstructionCanvas(mdi, metrics, false);
  const app::ScrollSize only = docwindows::ConstructionCanvas(mdi, metrics, true);
  EXPECT_EQ(later, (app::ScrollSize{1033, 763}));  // 800 - (8 + 19 + 10); 763 x 1.355... = 1033.9
  EXPECT_EQ(only, (app::ScrollSize{970, 716}));
  EXPECT_EQ(docwindows::InitialUpdateCanvas(mdi, metrics), (app::ScrollSize{1187, 713}));
}

TEST(ViewStateCanvas, AWorldTwiceAsWideAsHighGainsHeightEquallyInASquareCanvas) {
  const CRettangolo wide = docwindows::FitToCanvasProportions(Rect(0, 0, 200, 100), {500, 500});
  EXPECT_DOUBLE_EQ(wide.left, 0.0);
  EXPECT_DOUBLE_EQ(wide.right, 200.0);
  EXPECT_DOUBLE_EQ(wide.bottom, -50.0);
  EXPECT_DOUBLE_EQ(wide.top, 150.0);
  // A tall world in a wide canvas gains width on both sides.
  const CRettangolo tall = docwindows::FitToCanvasProportions(Rect(0, 0, 100, 200), {400, 200});
  EXPECT_DOUBLE_EQ(tall.left, -150.0);
  EXPECT_DOUBLE_EQ(tall.right, 250.0);
  EXPECT_DOUBLE_EQ(tall.bottom, 0.0);
  EXPECT_DOUBLE_EQ(tall.top, 200.0);
}

TEST(ViewStateCanvas, ScrollPagesAreHalfTheMainClientAndLinesAFifteenthOfThem) {
  const app::ScrollSizes sizes = docwindows::CanvasScrollSizes({1280, 1024}, {5000, 4000});
  EXPECT_EQ(sizes.total, (app::ScrollSize{5000, 4000}));
  EXPECT_EQ(sizes.page, (app::ScrollSize{640, 512}));
  EXPECT_EQ(sizes.line, (app::ScrollSize{42, 34}));  // integer division
}

TEST(ViewStateMapping, TheScreenCanvasKeepsAFivePixelMarginAndPrintingTenUnitsPerMillimetre) {
  ViewState s;
  s.SetWorldRect(Rect(0, 0, 100, 100));
  s.canvasWidth = 1010;
  s.canvasHeight = 510;
  s.CalcolaScalaPagina();
  EXPECT_DOUBLE_EQ(s.printScaleX, 5.0);  // the smaller of 1000 / 100 and 500 / 100
  EXPECT_DOUBLE_EQ(s.printScaleY, 5.0);
  EXPECT_DOUBLE_EQ(s.printOffsetX, 5.0);
  EXPECT_DOUBLE_EQ(s.printOffsetY, 5.0);
  s.printing = 1;
  s.CalcolaScalaPagina();
  EXPECT_DOUBLE_EQ(s.printScaleX, 10.0);
  EXPECT_DOUBLE_EQ(s.printOffsetX, 0.0);
}

TEST(ViewStateMapping, TheViewTransformFitsTheWorldInsideTheCanvasLessTheMarkerMargin) {
  const int margin = docwindows::TransformMargin(4, 10);
  EXPECT_EQ(margin, 12);
  ViewState s = viewtest::MappedState(Rect(0, 0, 100, 50), {1010, 510}, margin);
  // Canvas rectangle (5, 5)-(1005, 505) less 12 on every side; y grows downwards.
  const CScalaVideo& t = s.viewTransform;
  EXPECT_GE(t.WorldToScreenX(0.0), 17);
  EXPECT_LE(t.WorldToScreenX(100.0), 993);
  EXPECT_GE(t.WorldToScreenY(50.0), 17);
  EXPECT_LE(t.WorldToScreenY(0.0), 493);
  EXPECT_EQ(t.WorldToScreenX(50.0), 505);
  EXPECT_EQ(t.WorldToScreenY(25.0), 255);
  EXPECT_DOUBLE_EQ(t.scaleX, -t.scaleY);  // equal scales on both axes
  // The transform before the last one is kept.
  const CScalaVideo before = s.viewTransform;
  s.canvasWidth = 2020;
  s.canvasHeight = 1020;
  s.CalcolaScalaPagina();
  s.AggiornaTrasformazione(margin);
  EXPECT_DOUBLE_EQ(s.previousTransform.scaleX, before.scaleX);
  EXPECT_GT(s.viewTransform.scaleX, before.scaleX);
}

TEST(ViewStateMapping, ACanvasTooSmallForTheMarginsNeverTurnsTheDrawingOver) {
  // Canvases of a hidden or tiny window: 20 pixels less the usable margin leave 10, less twice 12
  // nothing; the scale stays positive in x and negative in y (rows grow downwards).
  for (const app::ScrollSize canvas : {app::ScrollSize{20, 20}, app::ScrollSize{30, 40}, app::ScrollSize{11, 11}}) {
    ViewState s = viewtest::MappedState(Rect(0, 0, 100, 60), canvas, 12);
    EXPECT_GT(s.viewTransform.scaleX, 0.0) << canvas.cx;
    EXPECT_LT(s.viewTransform.scaleY, 0.0) << canvas.cx;
    EXPECT_LT(s.viewTransform.WorldToScreenX(0.0), s.viewTransform.WorldToScreenX(100.0));
  }
  // A canvas with no room at all keeps the scale it had.
  ViewState s = viewtest::MappedState(Rect(0, 0, 100, 60), {1010, 610}, 12);
  const double scale = s.printScaleX;
  s.canvasWidth = s.canvasHeight = 5;
  s.CalcolaScalaPagina();
  EXPECT_DOUBLE_EQ(s.printScaleX, scale);
}

TEST(ViewStateMapping, TheVisibleAreaIsTheClientAtTheScrollPositionInWorldUnits) {
  ViewState s = viewtest::MappedState(Rect(0, 0, 100, 50), {2010, 1010}, 12);
  const PixelRect client{0, 0, 400, 300};
  const app::ScrollPoint scroll{300, 200};
  const CRettangolo v = s.GetAreaVisibile(client, scroll);
  const CScalaVideo& t = s.viewTransform;
  EXPECT_NEAR(v.left, t.ScreenToWorldX(300), 1e-9);
  EXPECT_NEAR(v.right, t.ScreenToWorldX(700), 1e-9);
  EXPECT_NEAR(v.top, t.ScreenToWorldY(200), 1e-9);
  EXPECT_NEAR(v.bottom, t.ScreenToWorldY(500), 1e-9);
  // A client point and back.
  const CPunto2D w = s.ClientToWorld(120, 80, scroll);
  const app::ScrollPoint back = s.WorldToClient(w.x, w.y, scroll);
  EXPECT_EQ(back, (app::ScrollPoint{120, 80}));
}

}  // namespace view_state_test
