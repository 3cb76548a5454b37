// The painter in a real CAD view, offscreen with a fake clock: a zoom step of a drawing that took
// more than 100 ms to render is first shown stretched from the cache (a full paint stays owed),
// one that rendered faster is painted exactly; the view's paint count and zoom since render follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include "DrawingViewTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"
#include "render/QtCanvas.h"

namespace cad_view_painter_test {

using namespace viewtest;

void AddLines(CVessaCurves& c) {
  for (int i = 0; i < 10; ++i) {
    CCadElement* e = c.NewElement();
    e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({10.0 * i, 0}, {10.0 * i + 5, 80})), std::monostate{});
  }
}

// A view whose painter reads a clock that moves stepMs at every reading.
struct ClockedView {
  explicit ClockedView(std::uint32_t stepMs) {
    AddLines(*document.drawing.GetContainer());
    view = std::make_unique<CViewCad>(document, docwindows::ViewSite{});
    auto owned = std::make_unique<paint::CadViewPainter>(false, [this, stepMs] { return now += stepMs; });
    painter = owned.get();
    view->SetPainter(std::move(owned));
    view->resize(400, 300);
    view->show();
    QApplication::processEvents();
    view->OnInitialUpdate();
    view->OnZoomExtents();
    view->viewport()->repaint();
    QApplication::processEvents();
  }
  StandInDocument document;
  std::unique_ptr<CViewCad> view;
  paint::CadViewPainter* painter = nullptr;
  std::uint32_t now = 0;
};

TEST(CadViewPainter, ASlowDrawingIsStretchedWhileZooming) {
  EnsureApplication();
  InstallDrawingServices();
  for (const std::uint32_t step : {50u, 150u}) {
    ClockedView v(step);
    const paint::ViewPaintState& s = v.painter->Painter().State();
    ASSERT_GT(s.paintCount, 0) << "the view was not painted";
    EXPECT_EQ(s.renderTimeMs, step);
    const int paints = s.paintCount;
    v.view->ZoomFattore(1.5, false);
    if (step > paint::kQuickZoomRenderMs) {
      EXPECT_EQ(s.fullPaintOwed, 1) << "a render of " << step << " ms is stretched first";
      EXPECT_EQ(s.paintCount, paints);  // the stretched preview is not a full paint
    } else {
      EXPECT_EQ(s.fullPaintOwed, 0) << "a render of " << step << " ms is painted exactly";
      EXPECT_GT(s.paintCount, paints);
    }
    // The zoom's redraw then renders the drawing at its new size.
    QApplication::processEvents();
    EXPECT_EQ(s.fullPaintOwed, 0);
    EXPECT_DOUBLE_EQ(v.view->State().zoomSinceRender, 1.0);
    EXPECT_EQ(v.view->paintCount_, s.paintCount);
  }
}

TEST(CadViewPainter, AWindowLargerThanTheScreenIsPaintedWhole) {
  EnsureApplication();
  InstallDrawingServices();
  StandInDocument document;
  CCadElement* e = document.drawing.GetContainer()->NewElement();
  e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 0}, {100, 0})), std::monostate{});
  e = document.drawing.GetContainer()->NewElement();
  e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({100, 0}, {100, 70})), std::monostate{});
  const QSize screen = QApplication::primaryScreen()->size();
  const QSize client = screen + QSize(300, 200);
  OpenView open = OpenAtExtents(document, client);
  const QImage shot = open.view->viewport()->grab().toImage();
  ASSERT_EQ(shot.size(), client);
  // The right-hand edge of the drawing lies beyond the screen's width: it is drawn all the same.
  int ink = 0, background = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = screen.width(); x < shot.width(); ++x) {
      const QRgb p = shot.pixel(x, y);
      if (p == qRgb(255, 255, 255))
        ++background;
      else if (qRed(p) < 128)
        ++ink;
    }
  EXPECT_GT(ink, 100);
  EXPECT_GT(background, 300 * client.height() / 2);  // painted background, not whatever was there
}

// A drawing of many elements is painted into the cache in bands, on as many threads as the machine
// gives: the cache holds what one canvas drawing the whole cache rectangle makes, to the pixel.
TEST(CadViewPainter, ACachePaintedInBandsIsThePictureOfOnePass) {
  EnsureApplication();
  InstallDrawingServices();
  StandInDocument document;
  CVessaCurves& container = *document.drawing.GetContainer();
  for (int row = 0; row < 60; ++row)
    for (int column = 0; column < 100; ++column) {
      CCadElement& e = *container.NewElement();
      e.SetColor(static_cast<std::int16_t>(1 + (row * 3 + column) % 7));
      const double x = column * 4.0, y = row * 4.0;
      if ((row + column) % 3 == 0)
        e.SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({x, y}, {x + 30, y + 9})), std::monostate{});
      else
        e.SetCircleCurve({x + 2, y + 2}, 1.5 + (column % 4));
    }
  OpenView open = OpenAtExtents(document, QSize(900, 600));
  open.painter->InvalidateCache();
  PaintView(open);
  const QImage& cache = open.painter->Painter().CachePicture();
  const PixelRect rect = open.painter->Painter().State().cacheRect;
  ASSERT_EQ(cache.size(), QSize(rect.right - rect.left, rect.bottom - rect.top));

  QImage onePass(cache.size(), cache.format());
  onePass.fill(Qt::white);
  {
    QPainter p(&onePass);
    p.translate(-rect.left, -rect.top);
    render::QtCanvas canvas(p);
    open.painter->RenderDocumentOnto(*open.view, canvas, rect);
  }
  EXPECT_EQ(cache, onePass);
  int ink = 0;
  for (int y = 0; y < cache.height(); y += 3)
    for (int x = 0; x < cache.width(); x += 3) ink += cache.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(ink, 5000);
}

}  // namespace cad_view_painter_test
