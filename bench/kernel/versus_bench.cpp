// The kernel's offsets and region unions measured beside the polygon-clipping peer on the same
// inputs: every row at every size, kernel then peer, so both see the same machine state. The
// summary (versus_main.cpp) turns the times into ratios and growth slopes and checks the areas.
#include <benchmark/benchmark.h>

#include <span>
#include <string>

#include "VersusInputs.h"
#include "VersusPeer.h"
#include "VersusRows.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/chains/ChainBuild.h"
#include "kernel/chains/ChainTidy.h"
#include "kernel/curves/Curve.h"
#include "kernel/offsets/ProfileOffset.h"
#include "kernel/regions/RegionBoolean.h"

namespace versus {
namespace {

// The offset tidies its source once (merging, joint repair) before anything else; tidying it here
// first hands the peer exactly the profile the kernel offsets.
constexpr double kTidyFactor = 100.0;

VessaChain* Profile(const Row& row, int n) {
  VessaChain* source = row.input == Input::kAirfoil ? Airfoil()
                       : row.input == Input::kSpiky ? SpikyOutline(n, 0.0)
                                                    : MixedProfile(n, row.distance > 0);
  VessaChainTidy(source, kTidyFactor * g_vessaWorkingTolerance);
  return source;
}

std::vector<VessaChainSet*> Circles(const Row& row, int n) {
  if (row.input == Input::kSpikyPair) return SpikyPair(n);
  return row.input == Input::kGrid ? CirclesOnGrid(n) : CirclesAtRandom(n);
}

// The loose sides joined into chains (grown by nearest ends and tidied) under the start-up
// tolerances; the area counter is the one loop's.
void KernelJoin(benchmark::State& state, const Row&) {
  VessaToleranceScope scope;
  UseRegionTolerances();
  VessaList* chains = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    VessaListFreeAll(chains, VessaChainFreeData);
    VessaList* lines = SpikyLines(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    chains = VessaChainsGrowFromCurves(lines, nullptr, g_vessaWorkingTolerance);
    state.PauseTiming();
    const bool joined = chains && VessaListCount(chains) == 1 && VessaListCount(lines) == 0;
    VessaListFreeAll(lines, VessaCurveFreeData);
    state.ResumeTiming();
    if (!joined) {
      state.SkipWithError("the lines did not join into one chain");
      break;
    }
  }
  state.counters[kAreaCounter] = ChainsArea(chains);
  VessaListFreeAll(chains, VessaChainFreeData);
}

void KernelOffset(benchmark::State& state, const Row& row) {
  VessaToleranceScope scope;
  UseOffsetTolerances();
  VessaChain* source = Profile(row, static_cast<int>(state.range(0)));
  VessaList* out = nullptr;
  for (auto _ : state) {
    VessaListFreeAll(out, VessaChainFreeData);  // the previous iteration's answer
    out = VessaOffsetChain(source, row.distance, nullptr, nullptr);
    if (!out || VessaListCount(out) == 0) {
      state.SkipWithError("the offset failed");
      break;
    }
  }
  state.counters[kAreaCounter] = ChainsArea(out);
  VessaListFreeAll(out, VessaChainFreeData);
  VessaChainFree(source);
}

void KernelUnion(benchmark::State& state, const Row& row) {
  VessaToleranceScope scope;
  UseRegionTolerances();
  VessaList* merged = nullptr;
  for (auto _ : state) {
    state.PauseTiming();
    VessaRegionListFree(merged);
    VessaList* regions = VessaListNew();
    for (VessaChainSet* set : Circles(row, static_cast<int>(state.range(0)))) VessaListAppend(regions, set);
    state.ResumeTiming();
    merged = VessaRegionsMerge(regions, nullptr);
    if (!merged) {
      state.SkipWithError("the merge failed");
      break;
    }
  }
  state.counters[kAreaCounter] = RegionsArea(merged);
  VessaRegionListFree(merged);
}

#ifdef HALVANE_BENCH_PEER
void PeerOffsetRow(benchmark::State& state, const Row& row) {
  VessaToleranceScope scope;
  UseOffsetTolerances();
  VessaChain* source = Profile(row, static_cast<int>(state.range(0)));
  PeerOffset(state, source, row.distance);
  VessaChainFree(source);
}

void PeerUnionRow(benchmark::State& state, const Row& row) {
  VessaToleranceScope scope;
  UseRegionTolerances();
  const std::vector<VessaChainSet*> circles = Circles(row, static_cast<int>(state.range(0)));
  PeerUnion(state, circles);
  for (VessaChainSet* set : circles) VessaChainSetFree(set);
}
#endif

void Register(const Row& row, const char* who, void (*fn)(benchmark::State&, const Row&), int n) {
  const std::string name = std::string(kPrefix) + "/" + row.name + "/" + who;
  benchmark::RegisterBenchmark(name.c_str(), fn, row)->Arg(n)->ArgName(kSizeName)->Unit(benchmark::kMillisecond);
}

bool RegisterAll() {
  for (const Row& row : kRows) {
    const bool offset = row.input == Input::kProfile || row.input == Input::kAirfoil || row.input == Input::kSpiky;
    const bool growth = row.input == Input::kSpiky || row.input == Input::kSpikyPair || row.input == Input::kJoin;
    const bool scaling = row.input != Input::kAirfoil;
    const auto& sizes = growth   ? std::span<const int>(kGrowthSizes)
                        : offset ? std::span<const int>(kOffsetSizes)
                                 : std::span<const int>(kSizes);
    for (int n : sizes) {
      if (!scaling && n != sizes[0]) break;
      const int size = scaling ? n : 0;
      if (row.input == Input::kJoin) {
        Register(row, kKernelName, KernelJoin, size);  // the peer has no such operation
        continue;
      }
      Register(row, kKernelName, offset ? KernelOffset : KernelUnion, size);
#ifdef HALVANE_BENCH_PEER
      // On the spiky outline the peer grows quadratically (minutes per call from 32000 on): the
      // ratio is taken where it still answers in seconds, the kernel's growth over all sizes.
      if (!growth || size <= kLargestPeerGrowthSize)
        Register(row, kPeerName, offset ? PeerOffsetRow : PeerUnionRow, size);
#endif
    }
  }
  return true;
}

const bool registered = RegisterAll();

}  // namespace
}  // namespace versus
