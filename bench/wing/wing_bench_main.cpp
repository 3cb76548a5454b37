// bench_wing's main: the usual run, then every registered summary (the process rows' ratios
// beside admesh). A summary whose goals were not met makes the exit status 1.
#include "../BenchSummaries.h"

int main(int argc, char** argv) { return benchsummaries::RunThenSummarise(argc, argv); }
