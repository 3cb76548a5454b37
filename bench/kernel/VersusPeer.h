// The polygon-clipping peer the kernel's offsets and unions are measured against: the same input
// flattened within 0.01 mm, timed in the same process. Built only when the peer library is found
// (HALVANE_BENCH_PEER); the summary then prints the kernel's times alone.
#pragma once
#include <vector>

#include <benchmark/benchmark.h>

#include "kernel/chains/Chain.h"

namespace versus {

// Largest distance between a flattened polygon and the curves it stands for (mm).
inline constexpr double kFlattenTolerance = 0.01;

#ifdef HALVANE_BENCH_PEER
// Offsets the flattened source by d (round joins, arcs within the flattening tolerance); the area
// of the result goes into the "area" counter. The source is not changed.
void PeerOffset(benchmark::State& state, const VessaChain* source, double d);
// Unites the flattened regions (not consumed: the caller frees them); "area" as above.
void PeerUnion(benchmark::State& state, const std::vector<VessaChainSet*>& regions);
#endif

}  // namespace versus
