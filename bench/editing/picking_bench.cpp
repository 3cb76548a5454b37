// Picking over drawings of lines, arcs, circles and polylines with an arc: the element under the
// cursor, as a view asks on every mouse move, through the container's pick index beside a walk
// over every element with the same tests, from 12,500 to 1,000,000 elements; the index's first
// build after the array changed; and the grips of the selected elements under the cursor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/picking/ContainerPicking.h"
#include "editing/picking/PickingSupport.h"
#include "kernel/Tolerance.h"

namespace {

constexpr int kElements = 100000;
constexpr int kCursorPoints = 1000;
constexpr int kPerRow = 300;
constexpr double kSpacing = 3.0;       // mm between neighbouring elements
constexpr double kPickDistance = 0.2;  // mm: a 4-pixel pick box at 20 pixels per mm
constexpr int kSelectedEvery = 1000;   // one element in this many shows grips

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x;
  p.y = y;
  return p;
}

std::unique_ptr<CVessaCurves> MixedDrawing(int elements = kElements) {
  VessaSetStartupTolerances();
  auto c = std::make_unique<CVessaCurves>();
  for (int i = 0; i < elements; ++i) {
    const double x = (i % kPerRow) * kSpacing, y = (i / kPerRow) * kSpacing;
    CCadElement& e = *c->NewElement();
    switch (i % 4) {
      case 0:
        SetLine(e, At(x, y), At(x + 2, y + 1), kTypeLine);
        break;
      case 1:
        SetArcCentreSweep(e, At(x + 1, y), At(x, y), std::numbers::pi / 2);
        break;
      case 2:
        e.SetCircleCurve({x, y}, 1.0);
        break;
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
std::vector<VessaPoint> CursorPoints(int elements = kElements) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> element(0, elements - 1);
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

// The pick the index replaced: every element, in list order, through the same tests.
CCadElement* PickByWalk(CVessaCurvesBase& c, double x, double y, double distance) {
  for (int i = 0; i < c.GetSize(); ++i) {
    CCadElement* e = c.GetAt(i);
    if (editing::IsPickable(c, *e) && HitTest(*e, x, y, distance, false, nullptr, nullptr)) return e;
  }
  return nullptr;
}

void PickSizes(benchmark::internal::Benchmark* b) {
  for (int n = 12500; n <= 800000; n *= 2) b->Arg(n);
  b->Arg(1000000);
  b->Unit(benchmark::kMicrosecond);
}

// One pick per iteration, cycling over the cursor points; the index is built before the clock runs.
template <bool kIndexed>
void PickOnePoint(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto c = MixedDrawing(n);
  const std::vector<VessaPoint> cursors = CursorPoints(n);
  PickAt(*c, 0, 0, kPickDistance, false, nullptr, nullptr);
  std::size_t k = 0;
  int hits = 0;
  for (auto _ : state) {
    const VessaPoint& p = cursors[k++ % cursors.size()];
    const CCadElement* e = kIndexed ? PickAt(*c, p.x, p.y, kPickDistance, false, nullptr, nullptr)
                                    : PickByWalk(*c, p.x, p.y, kPickDistance);
    if (e) ++hits;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}

void BM_PickIndexed(benchmark::State& state) { PickOnePoint<true>(state); }
BENCHMARK(BM_PickIndexed)->Apply(PickSizes);

void BM_PickByWalk(benchmark::State& state) { PickOnePoint<false>(state); }
BENCHMARK(BM_PickByWalk)->Apply(PickSizes);

// The first pick after the element array changed: the index is built anew over every element.
void BM_PickIndexBuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto c = MixedDrawing(n);
  for (auto _ : state) {
    state.PauseTiming();
    c->ExchangeElements(0, 1);  // an array change: the next pick builds the index again
    state.ResumeTiming();
    PickAt(*c, 0, 0, kPickDistance, false, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PickIndexBuild)->Apply(PickSizes)->Unit(benchmark::kMillisecond);

// An edit of one element and the first pick after it: an element added, then removed again, each
// followed by a pick, which brings the index up to date. The goal: at most 1 ms for the two at
// 1,000,000 elements (the index follows the edit instead of being built anew).
constexpr double kEditGoalMs = 1.0;

struct EditSummary {
  std::map<int, double> millisecondsBySize;
  ~EditSummary() {
    if (millisecondsBySize.empty()) return;
    const auto& [largest, ms] = *millisecondsBySize.rbegin();
    double worst = 0;
    for (const auto& [n, t] : millisecondsBySize) worst = std::max(worst, t);
    std::printf(
        "pick after one added and one removed element: %.4f ms at %d elements, worst %.4f ms over sizes; "
        "goal <= %.1f ms at every size: %s\n",
        ms, largest, worst, kEditGoalMs, worst <= kEditGoalMs ? "met" : "MISSED");
  }
};
EditSummary g_editSummary;

void BM_PickAfterEdit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto c = MixedDrawing(n);
  const std::vector<VessaPoint> cursors = CursorPoints(n);
  PickAt(*c, 0, 0, kPickDistance, false, nullptr, nullptr);
  std::size_t k = 0;
  int hits = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const VessaPoint& p = cursors[k++ % cursors.size()];
    CCadElement& e = *c->NewElement();
    SetLine(e, At(p.x, p.y), At(p.x + 1, p.y + 1), kTypeLine);
    e.SetDrawn(true);
    if (PickAt(*c, p.x, p.y, kPickDistance, false, nullptr, nullptr)) ++hits;
    c->RemoveLast();
    if (PickAt(*c, p.x, p.y, kPickDistance, false, nullptr, nullptr)) ++hits;
  }
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  benchmark::DoNotOptimize(hits);
  // The last run of a size is the measured one: it overwrites the estimates before it.
  if (state.iterations() > 0)
    g_editSummary.millisecondsBySize[n] = spent.count() / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickAfterEdit)->Apply(PickSizes);

void BM_GripsAtCursorPoints(benchmark::State& state) {
  auto c = MixedDrawing();
  const std::vector<VessaPoint> cursors = CursorPoints();
  editing::GripHitLists lists;
  double x = 0, y = 0;
  for (auto _ : state) {
    for (const VessaPoint& p : cursors) FindGripsAt(*c, p.x, p.y, kPickDistance, lists, x, y, editing::GripView{});
  }
  state.SetItemsProcessed(state.iterations() * kCursorPoints);
}
BENCHMARK(BM_GripsAtCursorPoints)->Unit(benchmark::kMillisecond);

}  // namespace
