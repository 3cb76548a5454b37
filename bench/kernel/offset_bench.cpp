// Cost of profile offsetting as the offset commands ask for it: a closed 2,000-vertex profile of
// alternating lines and arcs offset outward and inward, and a spline airfoil outline offset
// inward by 1 mm (the rib and mold outlines of the wing road), under the commands' tolerances.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "VersusInputs.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/offsets/ProfileOffset.h"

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
  VessaChain* source = versus::Airfoil();
  OffsetLoop(state, source, -1.0);
  VessaChainFree(source);
}
BENCHMARK(BM_OffsetAirfoilInward)->Unit(benchmark::kMillisecond);

}  // namespace
