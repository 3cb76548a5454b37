// Drawing speed: a drawing of 100,000 elements (lines, circles, arcs and polylines on a grid)
// drawn through the render context into a 1920 x 1080 image on the QPainter canvas, reported as
// elements per second, beside the same image merely cleared, the floor any drawing pass pays.
#include <benchmark/benchmark.h>

#include <QImage>

#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"
#include "render/QtCanvas.h"

namespace {

constexpr int kImageWidth = 1920;
constexpr int kImageHeight = 1080;
// 400 x 250 cells of 4.8 x 4.32 units fill the image at one pixel per unit.
constexpr int kColumns = 400;
constexpr int kRows = 250;
constexpr double kCellWidth = static_cast<double>(kImageWidth) / kColumns;
constexpr double kCellHeight = static_cast<double>(kImageHeight) / kRows;
constexpr double kQuarterTurn = 1.570796326794897;

// One element per cell, the four kinds in turn, each within its cell.
void FillGrid(CVessaCurves& drawing) {
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const double x = column * kCellWidth, y = row * kCellHeight;
      CCadElement& e = *drawing.NewElement();
      e.SetColor(static_cast<std::int16_t>(1 + (row + column) % 7));
      switch ((row * kColumns + column) % 4) {
        case 0:
          e.SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({x, y}, {x + 4, y + 3})), ElementPayload{});
          break;
        case 1:
          e.SetCircleCurve({x + 2.4, y + 2.1}, 1.8);
          break;
        case 2:
          e.AddArcSegment({x + 2.4, y + 2.1}, 2.0, 0.0, 3 * kQuarterTurn, 1, false);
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

CScalaVideo ImageMapping() {
  CScalaVideo mapping;
  mapping.scaleX = 1.0;
  mapping.scaleY = -1.0;  // world y up, pixel rows down
  mapping.originX = 0.0;
  mapping.originY = kImageHeight;
  return mapping;
}

void BM_DrawHundredThousandElements(benchmark::State& state) {
  CVessaCurves drawing;
  FillGrid(drawing);
  QImage image(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
  const CScalaVideo mapping = ImageMapping();
  for (auto _ : state) {
    image.fill(Qt::white);
    render::QtCanvas canvas(&image);
    CCadDC context;
    context.m_pDC = &canvas;
    context.m_pScala = &mapping;
    context.Begin();
    drawing.DrawAll(context);
    context.End();
  }
  state.counters["elements_per_second"] =
      benchmark::Counter(static_cast<double>(drawing.GetSize()), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DrawHundredThousandElements)->Unit(benchmark::kMillisecond);

void BM_ClearImageOnly(benchmark::State& state) {
  QImage image(kImageWidth, kImageHeight, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    render::QtCanvas canvas(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ClearImageOnly)->Unit(benchmark::kMillisecond);

}  // namespace
