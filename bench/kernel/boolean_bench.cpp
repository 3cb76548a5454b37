// Cost of uniting many overlapping regions, as region subtraction does with its cutters: 200
// circles merged into non-overlapping regions with VessaRegionsMerge, once scattered at random
// and once on a grid whose gaps between four neighbours become islands of the result.
#include <benchmark/benchmark.h>

#include <random>

#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/Chain.h"
#include "kernel/construction/Construct.h"
#include "kernel/regions/RegionBoolean.h"

namespace {

constexpr double kPi = 3.141592653589793;

// A circle region as one loop of its two halves, counter-clockwise.
VessaChainSet* CircleRegion(const VessaPoint& centre, double r) {
  VessaList* edges = VessaListNew();
  VessaListAppend(edges, VessaEdgeNew(nullptr, VessaCurveNewArcByAngles(centre, r, 0.0, kPi, 1), 1));
  VessaListAppend(edges, VessaEdgeNew(nullptr, VessaCurveNewArcByAngles(centre, r, kPi, kPi, 1), 1));
  return VessaChainSetFromChain(VessaChainNew(nullptr, edges));
}

// 200 circles of radius 8..12 mm over a 100 mm square (fixed seed: the same work every run), or
// on a 20 x 10 grid of 15 mm pitch with radius 10 mm: side neighbours overlap, diagonal ones not.
VessaList* Circles(bool grid) {
  VessaList* list = VessaListNew();
  std::mt19937 random(20240612);
  std::uniform_real_distribution<double> place(0.0, 100.0), radius(8.0, 12.0);
  for (int i = 0; i < 200; ++i) {
    if (grid) {
      VessaListAppend(list, CircleRegion({15.0 * (i % 20), 15.0 * (i / 20)}, 10.0));
    } else {
      const VessaPoint at{place(random), place(random)};
      VessaListAppend(list, CircleRegion(at, radius(random)));
    }
  }
  return list;
}

void UnionOf200Circles(benchmark::State& state) {
  VessaToleranceScope scope;
  VessaSetStartupTolerances();
  const bool grid = state.range(0) != 0;
  int regions = 0, loops = 0;
  for (auto _ : state) {
    state.PauseTiming();
    VessaList* circles = Circles(grid);
    state.ResumeTiming();
    VessaList* merged = VessaRegionsMerge(circles, nullptr);
    state.PauseTiming();
    if (!merged) {
      state.SkipWithError("the merge failed");
      break;
    }
    regions = VessaListCount(merged);
    loops = 0;
    for (VessaListNode* n = VessaListFirst(merged); n; n = VessaListNext(n))
      loops += VessaListCount(static_cast<VessaChainSet*>(VessaListData(n))->chains);
    VessaRegionListFree(merged);
    state.ResumeTiming();
  }
  state.counters["regions"] = regions;
  state.counters["loops"] = loops;
}
BENCHMARK(UnionOf200Circles)->Arg(0)->Arg(1)->ArgName("grid")->Unit(benchmark::kMillisecond);

}  // namespace
