// bench_cam's main: the usual run, then every registered summary. A summary whose results
// disagreed with the peer's makes the exit status 1.
#include "../BenchSummaries.h"
#include "CamBenchSummary.h"

namespace cambench {

bool AddSummary(Summary summary) { return benchsummaries::Add(std::move(summary)); }

}  // namespace cambench

int main(int argc, char** argv) { return benchsummaries::RunThenSummarise(argc, argv); }
