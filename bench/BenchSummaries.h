// The summaries a bench prints after its run: a row of side-by-side timings registers a function
// that prints its figures against its goals; the bench's main runs the benchmarks, then every
// summary in order of registration.
#pragma once
#include <benchmark/benchmark.h>

#include <functional>
#include <utility>
#include <vector>

namespace benchsummaries {

// A summary prints its lines and answers false when its results disagreed with the peer's.
using Summary = std::function<bool()>;

inline std::vector<Summary>& All() {
  static std::vector<Summary> summaries;
  return summaries;
}

// Registers a summary (at static initialisation); answers true so that it can initialise a flag.
inline bool Add(Summary summary) {
  All().push_back(std::move(summary));
  return true;
}

// A bench's main: the usual run, then every summary. 1 when an argument was not understood or a
// summary answered false.
inline int RunThenSummarise(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bool agreed = true;
  for (const Summary& s : All()) agreed = s() && agreed;
  return agreed ? 0 : 1;
}

}  // namespace benchsummaries
