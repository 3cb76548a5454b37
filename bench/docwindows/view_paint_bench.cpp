// The view's painting of a drawing of 100,000 elements (lines, circles, arcs and polylines on a
// grid) into an off-screen 1920 x 1080 window, at zoom extents and zoomed in 10 times: a full paint
// (the cache rendered again, then composed and copied), a paint from a valid cache and a pan inside
// it, beside the same drawing drawn by the render context alone onto an image of the window's size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "annotation/AnnotationServices.h"
#include "annotation/render/CadDC.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewCad.h"
#include "docwindows/view/ViewDocument.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"
#include "render/BandedPaint.h"
#include "render/QtCanvas.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kColumns = 400;
constexpr int kRows = 250;  // 100,000 cells, one element each
constexpr double kCell = 5.0;
constexpr double kQuarterTurn = 1.570796326794897;
constexpr double kZoomIn = 10.0;

void FillGrid(CVessaCurves& drawing) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const double x = column * kCell, y = row * kCell;
      CCadElement& e = *drawing.NewElement();
      e.SetColor(static_cast<std::int16_t>(1 + (row + column) % 7));
      switch ((row * kColumns + column) % 4) {
        case 0:
          e.SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({x, y}, {x + 4, y + 3})), ElementPayload{});
          break;
        case 1:
          e.SetCircleCurve({x + 2.5, y + 2.5}, 1.8);
          break;
        case 2:
          e.AddArcSegment({x + 2.5, y + 2.5}, 2.0, 0.0, 3 * kQuarterTurn, 1, false);
          e.SetCurve(e.DetachCurve(), kTypeArc);
          break;
        default:
          e.AddVertexXY(x, y);
          e.AddVertexXY(x + 4, y + 1);
          e.AddVertexXY(x + 2, y + 4);
          e.SetCurve(e.DetachCurve(), kTypePolyline);
          break;
      }
    }
  }
}

class GridDocument : public docwindows::ViewDocument {
 public:
  GridDocument() {
    drawing.Initialize("", nullptr);
    FillGrid(*drawing.GetContainer());
  }
  CDisegnoCore* GetDrawing() override { return &drawing; }
  CElencoXRef* GetElencoXRef() override { return &xrefs; }
  void AddViewCount(int delta) override { views += delta; }
  int GetViewCount() const override { return views; }
  bool AvviaBackup() override { return false; }

  CDisegno drawing;
  CElencoXRef xrefs;
  int views = 0;
};

// One process-wide application, document and view: building 100,000 elements once.
struct Fixture {
  Fixture() {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    static int argc = 1;
    static char name[] = "bench_docwindows";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
    annotation::InstallAnnotationServices();
    document = std::make_unique<GridDocument>();
    view = std::make_unique<CViewCad>(*document, docwindows::ViewSite{});
    auto owned = std::make_unique<paint::CadViewPainter>();
    painter = owned.get();
    view->SetPainter(std::move(owned));
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    view->resize(kWidth, kHeight);
    view->show();
    QApplication::processEvents();
    view->OnInitialUpdate();
    view->State().quickPaintEnabled = 0;  // every zoom step paints exactly
  }
  // The mappings are recomputed as a paint would, so the render context alone draws with them too.
  void ZoomExtents() {
    view->State().zoomExtentsDone = 0;
    view->OnZoomExtents();
    view->CalcolaScalaPagina();
    view->AggiornaTrasformazione();
  }
  void ZoomedIn() {
    ZoomExtents();
    view->ZoomFattore(kZoomIn, false);
    view->CalcolaScalaPagina();
    view->AggiornaTrasformazione();
  }

  std::unique_ptr<GridDocument> document;
  std::unique_ptr<CViewCad> view;
  paint::CadViewPainter* painter = nullptr;
  QImage window{kWidth, kHeight, QImage::Format_RGB32};
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void PaintOnce(Fixture& f) {
  QPainter p(&f.window);
  f.painter->PaintOnto(*f.view, p, QSize(kWidth, kHeight));
}

// Goals: a full paint of the 100,000 elements within 100 ms, a paint from the cached picture and
// a pan inside it within 5 ms; the worst of the zooms is printed against each when the program ends.
constexpr double kFullPaintGoalMs = 100.0;
constexpr double kCachedPaintGoalMs = 5.0;

struct PaintSummary {
  std::map<std::string, double> milliseconds;  // by row; the last (measured) run of each
  void Print(const char* what, const char* prefix, double goal) const {
    double worst = 0;
    for (const auto& [row, ms] : milliseconds)
      if (row.starts_with(prefix)) worst = std::max(worst, ms);
    if (worst > 0)
      std::printf("%s of %d elements at %d x %d: worst %.1f ms over the zooms; goal <= %.0f ms: %s\n", what,
                  kRows * kColumns, kWidth, kHeight, worst, goal, worst <= goal ? "met" : "MISSED");
  }
  ~PaintSummary() {
    Print("full paint", "full", kFullPaintGoalMs);
    Print("paint from the cached picture", "cached", kCachedPaintGoalMs);
    Print("pan of the cached picture", "pan", kCachedPaintGoalMs);
    std::printf("the full paint draws in bands on %d threads (%u hardware threads)\n", render::PaintThreads(),
                std::thread::hardware_concurrency());
  }
};
PaintSummary g_summary;

void Keep(benchmark::State& state, const std::string& row, std::chrono::steady_clock::time_point start) {
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  if (state.iterations() > 0) g_summary.milliseconds[row] = spent.count() / static_cast<double>(state.iterations());
}

void ViewFullPaint(benchmark::State& state, bool zoomed) {
  Fixture& f = Shared();
  zoomed ? f.ZoomedIn() : f.ZoomExtents();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    f.painter->InvalidateCache();
    PaintOnce(f);
  }
  Keep(state, zoomed ? "full zoom 10" : "full extents", start);
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void ViewCachedPaint(benchmark::State& state, bool zoomed) {
  Fixture& f = Shared();
  zoomed ? f.ZoomedIn() : f.ZoomExtents();
  PaintOnce(f);
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) PaintOnce(f);
  Keep(state, zoomed ? "cached zoom 10" : "cached extents", start);
}

// A pan within the cached picture: the view scrolls by a few pixels each paint (back and forth),
// staying inside the cache, so each paint composes the moved picture without rendering it again.
void ViewCachedPan(benchmark::State& state) {
  Fixture& f = Shared();
  f.ZoomedIn();
  PaintOnce(f);
  const app::ScrollPoint home = f.view->ScrollPosition();
  const PixelRect cached = f.painter->Painter().State().cacheRect;
  int step = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const int dx = (step % 2 == 0) ? 40 : 0, dy = (step % 2 == 0) ? 30 : 0;
    f.view->ScrollToDevicePosition(home.x + dx, home.y + dy);
    ++step;
    PaintOnce(f);
  }
  Keep(state, "pan zoom 10", start);
  // A pan out of the cache would have moved the cache rectangle to render it again.
  const PixelRect now = f.painter->Painter().State().cacheRect;
  if (now.left != cached.left || now.top != cached.top)
    state.SkipWithError("the pan did not stay inside the cached picture");
  f.view->ScrollToDevicePosition(home.x, home.y);
}

// The render context alone: the drawing through CCadDC with the view's transform, onto an image
// of the window's size offset by the scroll position.
void RenderContextAlone(benchmark::State& state, bool zoomed) {
  Fixture& f = Shared();
  zoomed ? f.ZoomedIn() : f.ZoomExtents();
  const CScalaVideo mapping = f.view->State().viewTransform;
  const app::ScrollPoint scroll = f.view->ScrollPosition();
  CRettangolo visible = f.view->GetAreaVisibile();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(-scroll.x, -scroll.y);
    render::QtCanvas canvas(p);
    CCadDC dc;
    dc.m_pDC = &canvas;
    dc.m_pScala = &mapping;
    dc.m_pRettVisibile = &visible;
    f.document->drawing.Draw(dc.DocumentContext());
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

// The view's screen rendering (raster, grid, origin marker, print area, elements) of the window's
// area alone, without the cache: what the view's own rendering adds to the render context's.
void ViewRenderWindow(benchmark::State& state, bool zoomed) {
  Fixture& f = Shared();
  zoomed ? f.ZoomedIn() : f.ZoomExtents();
  const app::ScrollPoint scroll = f.view->ScrollPosition();
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    p.translate(-scroll.x, -scroll.y);
    render::QtCanvas canvas(p);
    f.painter->RenderDocumentOnto(*f.view, canvas,
                                  PixelRect{scroll.x, scroll.y, scroll.x + kWidth, scroll.y + kHeight});
  }
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void BM_ViewFullPaintExtents(benchmark::State& s) { ViewFullPaint(s, false); }
void BM_RenderContextAloneExtents(benchmark::State& s) { RenderContextAlone(s, false); }
void BM_ViewCachedPaintExtents(benchmark::State& s) { ViewCachedPaint(s, false); }
void BM_ViewFullPaintZoom10(benchmark::State& s) { ViewFullPaint(s, true); }
void BM_RenderContextAloneZoom10(benchmark::State& s) { RenderContextAlone(s, true); }
void BM_ViewCachedPaintZoom10(benchmark::State& s) { ViewCachedPaint(s, true); }
void BM_ViewRenderWindowExtents(benchmark::State& s) { ViewRenderWindow(s, false); }
void BM_ViewRenderWindowZoom10(benchmark::State& s) { ViewRenderWindow(s, true); }
void BM_ViewCachedPanZoom10(benchmark::State& s) { ViewCachedPan(s); }

BENCHMARK(BM_ViewFullPaintExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderContextAloneExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRenderWindowExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewCachedPaintExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewFullPaintZoom10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderContextAloneZoom10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRenderWindowZoom10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewCachedPaintZoom10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewCachedPanZoom10)->Unit(benchmark::kMillisecond);

}  // namespace
