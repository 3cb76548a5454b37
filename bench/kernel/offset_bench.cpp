// Cost of profile offsetting as the offset commands ask for it: a closed 2,000-vertex profile of
// alternating lines and arcs offset outward and inward, and a spline airfoil outline offset
// inward by 1 mm (the rib and mold outlines of the wing road), under the commands' tolerances.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kernel/Chain.h"
#include "kernel/Construct.h"
#include "kernel/List.h"
#include "kernel/ProfileOffset.h"
#include "kernel/Tolerance.h"

namespace {

constexpr double kPi = 3.141592653589793;

VessaChain* ChainOver(VessaList* curves) {
  VessaList* edges = VessaListNew();
  for (VessaListNode* n = VessaListFirst(curves); n; n = VessaListNext(n))
    VessaListAppend(edges, VessaEdgeNew(nullptr, static_cast<VessaCurve*>(VessaListData(n)), 1));
  VessaListFree(curves);
  return VessaChainNew(nullptr, edges);
}

// A wavy ring of n vertices (radius 500 mm +- 20 mm), every other side a gentle arc, so the
// offset meets convex and concave corners all round.
VessaChain* MixedProfile(int n) {
  std::vector<VessaPoint> p(n);
  for (int i = 0; i < n; ++i) {
    const double a = 2 * kPi * i / n, r = 500 + 20 * std::sin(37 * a);
    p[i] = {r * std::cos(a), r * std::sin(a)};
  }
  VessaList* curves = VessaListNew();
  for (int i = 0; i < n; ++i) {
    const VessaPoint& a = p[i];
    const VessaPoint& b = p[(i + 1) % n];
    VessaListAppend(curves, i % 2 ? VessaCurveNewArcBulge(a, b, 0.15) : VessaCurveNewLine(a, b));
  }
  return ChainOver(curves);
}

// NACA 2412 with a closed trailing edge, 250 mm chord, as one closed interpolating spline.
VessaChain* Airfoil() {
  std::vector<VessaPoint> upper, lower;
  const int perSide = 80;
  for (int i = 0; i <= perSide; ++i) {
    const double x = 0.5 * (1 - std::cos(kPi * i / perSide));
    const double yt = 0.6 * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                             0.1036 * x * x * x * x);
    const double m = 0.02, q = 0.4;
    const double yc = x < q ? m / (q * q) * (2 * q * x - x * x) : m / ((1 - q) * (1 - q)) * (1 - 2 * q + 2 * q * x - x * x);
    upper.push_back({250 * x, 250 * (yc + yt)});
    lower.push_back({250 * x, 250 * (yc - yt)});
  }
  std::vector<VessaPoint> points(upper.rbegin(), upper.rend());
  points.insert(points.end(), lower.begin() + 1, lower.end() - 1);
  VessaList* curves = VessaListNew();
  VessaListAppend(curves, VessaCurveNewClosedSpline(points.data(), static_cast<int>(points.size()), 3));
  VessaChain* chain = ChainOver(curves);
  VessaChainOrient(chain, true);
  return chain;
}

void OffsetLoop(benchmark::State& state, VessaChain* source, double d) {
  for (auto _ : state) {
    VessaList* out = VessaOffsetChain(source, d, nullptr, nullptr);
    benchmark::DoNotOptimize(out);
    if (!out || VessaListCount(out) == 0) state.SkipWithError("offset failed");
    VessaListFreeAll(out, VessaChainFreeData);
  }
}

void BM_OffsetMixedProfile(benchmark::State& state) {
  VessaToleranceScope scope;
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  VessaChain* source = MixedProfile(2000);
  OffsetLoop(state, source, static_cast<double>(state.range(0)));
  VessaChainFree(source);
}
BENCHMARK(BM_OffsetMixedProfile)->Arg(2)->Arg(-2)->Unit(benchmark::kMillisecond);

void BM_OffsetAirfoilInward(benchmark::State& state) {
  VessaToleranceScope scope;
  SetBaseTolerance(1e-6);
  SetToleranceFactor(10.0);
  VessaChain* source = Airfoil();
  OffsetLoop(state, source, -1.0);
  VessaChainFree(source);
}
BENCHMARK(BM_OffsetAirfoilInward)->Unit(benchmark::kMillisecond);

}  // namespace
