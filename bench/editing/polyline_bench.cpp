// Arc fitting and simplification of 100,000-vertex polylines: a chain of arcs sampled densely (what
// fitting meets on imported outlines) and a long, slightly noisy, nearly straight run (the worst
// case of run merging: every vertex is tested against ever longer chords).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "drawing/element/CadElement.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/polylines/PathVertexList.h"
#include "editing/polylines/PolylineCleanup.h"
#include "editing/polylines/PolylineFit.h"
#include "kernel/Tolerance.h"

namespace {

constexpr int kVertices = 100000;
constexpr int kPointsPerArc = 200;
constexpr double kArcRadius = 50.0;  // mm
constexpr double kTolerance = 0.01;  // mm

std::unique_ptr<CCadElement> PolylineOf(const editing::PathVertexList& vertices) {
  auto e = std::make_unique<CCadElement>(1);
  e->SetGeometry(kTypePolyline, vertices.ToCurve(), ElementPayload{});
  return e;
}

// Half circles of alternating sense, each sampled by kPointsPerArc chords: a wavy strip.
std::unique_ptr<CCadElement> WavyArcs() {
  editing::PathVertexList v;
  v.Reserve(kVertices);
  double cx = kArcRadius;
  int arc = 0;
  while (v.GetCount() < kVertices) {
    const double sense = arc % 2 == 0 ? 1.0 : -1.0;
    for (int k = v.IsEmpty() ? 0 : 1; k <= kPointsPerArc && v.GetCount() < kVertices; ++k) {
      const double a = std::numbers::pi * (1.0 - static_cast<double>(k) / kPointsPerArc);
      v.AddPoint({cx + kArcRadius * std::cos(a), sense * kArcRadius * std::sin(a)});
    }
    cx += 2 * kArcRadius;
    ++arc;
  }
  return PolylineOf(v);
}

std::unique_ptr<CCadElement> NoisyLine() {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> jitter(-0.004, 0.004);
  editing::PathVertexList v;
  v.Reserve(kVertices);
  for (int i = 0; i < kVertices; ++i) v.AddPoint({i * 0.05, 0.002 * std::sin(i * 0.001) + jitter(random)});
  return PolylineOf(v);
}

template <typename Operation>
void RunOn(benchmark::State& state, const CCadElement& source, Operation operation) {
  VessaSetStartupTolerances();
  SetModelTolerance(0.02);
  CCadElement work(1);
  for (auto _ : state) {
    state.PauseTiming();
    work.Copy(source);
    state.ResumeTiming();
    benchmark::DoNotOptimize(operation(work));
  }
  state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_FitArcs100k(benchmark::State& state) {
  const auto source = WavyArcs();
  RunOn(state, *source, [](CCadElement& e) { return FitArcs(e, kTolerance); });
}
BENCHMARK(BM_FitArcs100k)->Unit(benchmark::kMillisecond);

void BM_SimplifyNoisyLine100k(benchmark::State& state) {
  const auto source = NoisyLine();
  RunOn(state, *source, [](CCadElement& e) { return SimplifyPolyline(e, kTolerance); });
}
BENCHMARK(BM_SimplifyNoisyLine100k)->Unit(benchmark::kMillisecond);

void BM_SimplifyWavyArcsAsLines100k(benchmark::State& state) {
  const auto source = WavyArcs();
  RunOn(state, *source, [](CCadElement& e) { return SimplifyPolyline(e, kTolerance); });
}
BENCHMARK(BM_SimplifyWavyArcsAsLines100k)->Unit(benchmark::kMillisecond);

}  // namespace
