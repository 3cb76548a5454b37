// Re-panelling 1,000 airfoils to the rib sections' 270 nodes, timed per airfoil (items are
// airfoils); beside it, loading and splining the same airfoils without panelling, the part of
// the work every airfoil operation pays before its own routine.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "wing/airfoils/FoilGeometry.h"
#include "wing/airfoils/Profilo.h"

namespace {

constexpr int kAirfoils = 1000;
constexpr int kPointsPerSurface = 61;
constexpr int kRibSectionNodes = 270;

// NACA 4-digit sections of 0-6 % camber at 20-60 % and 6-20 % thickness, in percent of chord.
std::vector<CProfilo> Airfoils() {
  std::vector<CProfilo> out;
  for (int k = 0; k < kAirfoils; ++k) {
    const double m = 0.01 * (k % 7), p = 0.2 + 0.1 * (k % 5), t = 0.06 + 0.14 * (k % 11) / 10.0;
    CProfilo a;
    a.name_ = "bench";
    for (int i = 0; i < kPointsPerSurface; ++i) {
      const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / (kPointsPerSurface - 1)));
      const double h =
          5 * t * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
      const double yc = m == 0  ? 0
                        : x < p ? m / (p * p) * (2 * p * x - x * x)
                                : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
      a.upper_.AddXY(100 * x, 100 * (yc + h), 1);
      a.lower_.AddXY(100 * x, 100 * (yc - h), 1);
    }
    out.push_back(a);
  }
  return out;
}

void BM_RepanelAirfoilsTo270Nodes(benchmark::State& state) {
  const std::vector<CProfilo> source = Airfoils();
  for (auto _ : state) {
    for (const CProfilo& a : source) {
      CProfilo copy = a;
      copy.RipannellaPanGen(kRibSectionNodes, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
      benchmark::DoNotOptimize(copy.upper_.GetSize());
    }
  }
  state.SetItemsProcessed(state.iterations() * kAirfoils);
}
BENCHMARK(BM_RepanelAirfoilsTo270Nodes)->Unit(benchmark::kMillisecond);

void BM_LoadAndSplineAirfoilsOnly(benchmark::State& state) {
  const std::vector<CProfilo> source = Airfoils();
  for (auto _ : state) {
    for (const CProfilo& a : source) {
      CProfilo copy = a;
      CFoilGeometry geometry;
      copy.PreparaGeometria(geometry);
      benchmark::DoNotOptimize(geometry.current.Count());
    }
  }
  state.SetItemsProcessed(state.iterations() * kAirfoils);
}
BENCHMARK(BM_LoadAndSplineAirfoilsOnly)->Unit(benchmark::kMillisecond);

}  // namespace
