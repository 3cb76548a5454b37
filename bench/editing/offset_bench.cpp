// Offsetting 100,000 mixed elements (lines, construction lines, circles, arcs, open polylines with
// arcs, closed rectangles and small square regions) into a container: by the kernel's curve
// offset and by chains, beside copying the same elements, the floor any offset pays for results.
// Then a long open wavy polyline of 2,500 to 100,000 vertices offset both ways, and a long zigzag
// whose offset folds at every tooth and a long closed wavy ring, both by chains (the plain offset
// keeps no piece of the zigzag), with the growth of each (the log-log slope of time over vertices,
// on the largest size's row).
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "BenchGrowth.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/offsets/ElementOffset.h"
#include "editing/polylines/PathVertexList.h"
#include "kernel/Tolerance.h"
#include "kernel/construction/Construct.h"

namespace {

constexpr int kElements = 100000;
constexpr int kKinds = 7;
constexpr double kSpacing = 30.0;  // mm between neighbouring elements
constexpr double kDistance = 1.5;  // mm, the offset

// A vertex with the bulge of the segment that starts there.
struct BenchVertex {
  double x, y, bulge = 0.0;
};

void SetPath(CCadElement& e, std::int16_t type, const std::vector<BenchVertex>& vertices) {
  editing::PathVertexList v;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    if (i == 0) {
      v.AddPoint({vertices[0].x, vertices[0].y}, false);
    } else {
      v.AddBulge({vertices[i].x, vertices[i].y}, vertices[i - 1].bulge);
    }
  }
  e.SetGeometry(type, v.ToCurve(), ElementPayload{});
}

// Element i of the mix, placed on a grid so no two touch.
void MakeElement(CVessaCurves& c, int i) {
  const double x = (i % 300) * kSpacing, y = (i / 300) * kSpacing;
  CCadElement& e = *c.NewElement();
  switch (i % kKinds) {
    case 0:
      e.SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({x, y}, {x + 20, y + 5})), ElementPayload{});
      break;
    case 1:
      e.SetGeometry(kTypeConstructionLine, VessaCurvePtr(VessaCurveNewLine({x, y}, {x + 1, y + 1})), ElementPayload{});
      break;
    case 2:
      e.SetCircleCurve({x + 10, y + 10}, 8);
      break;
    case 3:
      SetPath(e, kTypeArc, {{x, y, 0.4}, {x + 20, y}});
      break;
    case 4:
      SetPath(e, kTypePolyline, {{x, y}, {x + 10, y, 0.3}, {x + 15, y + 10}, {x + 5, y + 15}});
      break;
    case 5:
      SetPath(e, kTypePolyline, {{x, y}, {x + 20, y}, {x + 20, y + 12}, {x, y + 12}, {x, y}});
      break;
    default: {
      CCadElement square(0);
      SetPath(square, kTypePolyline, {{x, y}, {x + 16, y}, {x + 16, y + 16}, {x, y + 16}, {x, y}});
      e.SetRegion(square, false, false, 0);
      break;
    }
  }
}

std::unique_ptr<CVessaCurves> MixedElements() {
  auto c = std::make_unique<CVessaCurves>();
  for (int i = 0; i < kElements; ++i) MakeElement(*c, i);
  return c;
}

template <typename Operation>
void RunOn(benchmark::State& state, Operation operation) {
  VessaSetStartupTolerances();
  SetModelTolerance(0.02);
  const std::unique_ptr<CVessaCurves> source = MixedElements();
  std::int64_t results = 0;
  for (auto _ : state) {
    CVessaCurves target;
    for (int i = 0; i < source->GetSize(); ++i) operation(*source->GetAt(i), target);
    results = target.GetSize();
    benchmark::DoNotOptimize(results);
  }
  state.counters["results"] = static_cast<double>(results);
  state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_CopyMixedElements(benchmark::State& state) {
  RunOn(state, [](CCadElement& e, CVessaCurves& target) { target.AddCopy(e, nullptr, CVessaCurves::kKeepLayer); });
}

void BM_OffsetMixedElements(benchmark::State& state) {
  RunOn(state, [](CCadElement& e, CVessaCurves& target) { OffsetToContainer(e, target, kDistance, false); });
}

void BM_OffsetMixedElementsByChains(benchmark::State& state) {
  RunOn(state, [](CCadElement& e, CVessaCurves& target) { OffsetToContainerByChains(e, target, kDistance, false); });
}

// A long open wavy polyline: every other side a gentle arc, waves of 40 vertices 6 mm high, so the
// offset meets convex and concave corners all along without folding over itself.
std::unique_ptr<CCadElement> LongPolyline(int n) {
  std::vector<BenchVertex> v;
  v.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v.push_back({i * 1.0, 3.0 * std::sin(i * 2 * 3.141592653589793 / 40), i % 2 ? 0.1 : 0.0});
  auto e = std::make_unique<CCadElement>(1);
  SetPath(*e, kTypePolyline, v);
  return e;
}

// A long open zigzag of teeth 1 mm wide and 4 mm high: offset by 1.5 mm, every notch on the inner
// side folds the raw offset over itself, so the cleanup cuts and joins a stretch per tooth.
std::unique_ptr<CCadElement> LongZigzag(int n) {
  std::vector<BenchVertex> v;
  v.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v.push_back({i * 0.5, i % 2 ? 4.0 : 0.0, 0.0});
  auto e = std::make_unique<CCadElement>(1);
  SetPath(*e, kTypePolyline, v);
  return e;
}

// A long closed wavy ring of n vertices (radius n / 20 mm, so sides stay about 0.3 mm), every
// other side a gentle arc, 37 waves 3 mm high round it, counter-clockwise: offset both ways.
std::unique_ptr<CCadElement> LongRing(int n) {
  std::vector<BenchVertex> v;
  v.reserve(static_cast<std::size_t>(n) + 1);
  const double radius = n / 20.0;
  for (int i = 0; i <= n; ++i) {
    const double a = 2 * 3.141592653589793 * i / n, r = radius + 1.5 * std::sin(37 * a);
    v.push_back({r * std::cos(a), r * std::sin(a), i % 2 ? 0.05 : 0.0});
  }
  v.back() = {v.front().x, v.front().y, 0.0};
  auto e = std::make_unique<CCadElement>(1);
  SetPath(*e, kTypePolyline, v);
  return e;
}

constexpr int kMostVertices = 100000;

void LongSizes(benchmark::internal::Benchmark* b) {
  for (int n : {2500, 5000, 10000, 25000, 50000, kMostVertices}) b->Arg(n);
}

template <typename Offset>
void RunLong(benchmark::State& state, const char* name, Offset offset,
             std::unique_ptr<CCadElement> (*shape)(int) = LongPolyline) {
  VessaSetStartupTolerances();
  SetModelTolerance(0.02);
  const int n = static_cast<int>(state.range(0));
  const std::unique_ptr<CCadElement> source = shape(n);
  std::int64_t results = 0;
  // Processor time: on a shared machine waiting for a core says nothing about the offset.
  const std::clock_t start = std::clock();
  for (auto _ : state) {
    CVessaCurves target;
    offset(*source, target);
    results = target.GetSize();
  }
  const double spent = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  if (results == 0) state.SkipWithError("no offset came back");
  state.counters["results"] = static_cast<double>(results);
  bench_growth::Record(state, name, n, spent, kMostVertices);
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_OffsetLongPolyline(benchmark::State& state) {
  RunLong(state, "plain", [](CCadElement& e, CVessaCurves& target) { OffsetToContainer(e, target, kDistance, false); });
}

void BM_OffsetLongPolylineByChains(benchmark::State& state) {
  RunLong(state, "chains",
          [](CCadElement& e, CVessaCurves& target) { OffsetToContainerByChains(e, target, kDistance, false); });
}

void BM_OffsetLongZigzagByChains(benchmark::State& state) {
  RunLong(
      state, "chains zigzag",
      [](CCadElement& e, CVessaCurves& target) { OffsetToContainerByChains(e, target, kDistance, false); }, LongZigzag);
}

void BM_OffsetLongRingOutwardByChains(benchmark::State& state) {
  RunLong(
      state, "chains ring outward",
      [](CCadElement& e, CVessaCurves& target) { OffsetToContainerByChains(e, target, kDistance, false); }, LongRing);
}

void BM_OffsetLongRingInwardByChains(benchmark::State& state) {
  RunLong(
      state, "chains ring inward",
      [](CCadElement& e, CVessaCurves& target) { OffsetToContainerByChains(e, target, -kDistance, false); }, LongRing);
}

BENCHMARK(BM_CopyMixedElements)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetMixedElements)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OffsetMixedElementsByChains)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OffsetLongPolyline)->Apply(LongSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffsetLongPolylineByChains)->Apply(LongSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OffsetLongZigzagByChains)->Apply(LongSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OffsetLongRingOutwardByChains)->Apply(LongSizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OffsetLongRingInwardByChains)->Apply(LongSizes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
