// bench_cam's main: the usual run, then every registered summary. A summary whose results
// disagreed with the peer's makes the exit status 1.
#include <benchmark/benchmark.h>

#include <vector>

#include "CamBenchSummary.h"

namespace cambench {
namespace {
std::vector<Summary>& Summaries() {
  static std::vector<Summary> summaries;
  return summaries;
}
}  // namespace

bool AddSummary(Summary summary) {
  Summaries().push_back(std::move(summary));
  return true;
}

}  // namespace cambench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bool agreed = true;
  for (const cambench::Summary& s : cambench::Summaries()) agreed = s() && agreed;
  return agreed ? 0 : 1;
}
