// Picking over a 100,000-element drawing (lines, arcs, circles and polylines with an arc): the
// element under the cursor at 1,000 cursor points, as a view asks on every mouse move, and the
// grips of the selected elements under the same points.
#include <benchmark/benchmark.h>

#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/ContainerPicking.h"
#include "editing/ElementConstruction.h"
#include "kernel/Tolerance.h"

namespace {

constexpr int kElements = 100000;
constexpr int kCursorPoints = 1000;
constexpr int kPerRow = 300;
constexpr double kSpacing = 3.0;     // mm between neighbouring elements
constexpr double kPickDistance = 0.2;  // mm: a 4-pixel pick box at 20 pixels per mm
constexpr int kSelectedEvery = 1000;   // one element in this many shows grips

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

std::unique_ptr<CVessaCurves> MixedDrawing() {
  VessaSetStartupTolerances();
  auto c = std::make_unique<CVessaCurves>();
  for (int i = 0; i < kElements; ++i) {
    const double x = (i % kPerRow) * kSpacing, y = (i / kPerRow) * kSpacing;
    CCadElement& e = *c->NewElement();
    switch (i % 4) {
      case 0: SetLine(e, At(x, y), At(x + 2, y + 1), kTypeLine); break;
      case 1: SetArcCentreSweep(e, At(x + 1, y), At(x, y), std::numbers::pi / 2); break;
      case 2: e.SetCircleCurve({x, y}, 1.0); break;
      default:
        StartPolyline(e, x, y);
        e.AddVertexXY(x + 1, y);
        e.AddArcSegment({x + 1, y + 0.5}, 0.5, -std::numbers::pi / 2, std::numbers::pi, 1, false);
        break;
    }
    e.SetDrawn(true);
    if (i % kSelectedEvery == 0) e.Select(true, kSelectWithGrips);
  }
  return c;
}

// Cursor points spread over the drawing, half of them on an element's start so some hit.
std::vector<VessaPoint> CursorPoints() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> element(0, kElements - 1);
  std::uniform_real_distribution<double> offset(-1.5, 1.5);
  std::vector<VessaPoint> points;
  for (int i = 0; i < kCursorPoints; ++i) {
    const int k = element(random);
    const double x = (k % kPerRow) * kSpacing, y = (k / kPerRow) * kSpacing;
    points.push_back(i % 2 ? VessaPoint{x + offset(random), y + offset(random)} : VessaPoint{x, y});
  }
  return points;
}

void BM_PickAtCursorPoints(benchmark::State& state) {
  auto c = MixedDrawing();
  const std::vector<VessaPoint> cursors = CursorPoints();
  int hits = 0;
  for (auto _ : state) {
    for (const VessaPoint& p : cursors)
      if (PickAt(*c, p.x, p.y, kPickDistance, false, nullptr, nullptr)) ++hits;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * kCursorPoints);
}
BENCHMARK(BM_PickAtCursorPoints)->Unit(benchmark::kMillisecond);

void BM_GripsAtCursorPoints(benchmark::State& state) {
  auto c = MixedDrawing();
  const std::vector<VessaPoint> cursors = CursorPoints();
  GripHitLists lists;
  double x = 0, y = 0;
  for (auto _ : state) {
    for (const VessaPoint& p : cursors) FindGripsAt(*c, p.x, p.y, kPickDistance, lists, x, y, GripView{});
  }
  state.SetItemsProcessed(state.iterations() * kCursorPoints);
}
BENCHMARK(BM_GripsAtCursorPoints)->Unit(benchmark::kMillisecond);

}  // namespace
