// bench_kernel's main: runs the benchmarks as usual and then summarises the side-by-side rows:
// per row and size the kernel's and the peer's processor time (median over the repetitions),
// their ratio, the worst ratio over all sizes, the log-log growth slope over all sizes, the goals,
// and whether the areas agree.
// A disagreement is printed on stderr and makes the exit status 1. For the published figures run
// --benchmark_filter=versus --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "VersusInputs.h"
#include "VersusRows.h"

namespace {

// Collects the timings that the benchmark library reports during a run and turns them into a
// comparison table with an exit status. Each reported batch passes through ReportRuns to Collect,
// which files it by row, side and size; once the run is over, Summarise walks the rows in the
// order they first appeared and SummariseRow prints them. Summarising has to come last, because it
// reads only what has been collected by then. Disagreeing areas and failed runs make the result
// false, while missed goals are only printed.
const versus::Row* RowNamed(const std::string& name) {
  for (const versus::Row& r : versus::kRows)
    if (name == r.name) return &r;
  return nullptr;
}

struct Cell {
  std::vector<double> seconds;
  // NaN means no area was reported; the comparison is skipped unless both sides hold a finite
  // value.
  double area = std::nan("");
  bool failed = false;
};

// Takes its argument by value so that sorting leaves the collected samples in order. {3, 1, 2}
// gives 2, {1, 2, 3, 10} gives 2.5, and an empty list gives NaN.
double Median(std::vector<double> v) {
  if (v.empty()) return std::nan("");
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

// Least-squares slope of log(time) over log(n); NaN with fewer than two sizes.
double Slope(const std::vector<std::pair<int, double>>& points) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int k = 0;
  for (const auto& [n, t] : points) {
    // Written as a negation so that NaN times, from sizes without samples, are dropped together
    // with zero; either would spoil the sums.
    if (!(t > 0)) continue;
    const double x = std::log(n), y = std::log(t);
    sx += x, sy += y, sxx += x * x, sxy += x * y, ++k;
  }
  if (k < 2) return std::nan("");
  // For (10, 1) and (100, 100), with L = ln 10, this is (2·4 - 3·2) / (2·5 - 3·3) = 2 after L²
  // cancels: quadratic growth.
  return (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

class VersusReporter : public benchmark::ConsoleReporter {
 public:
  using ConsoleReporter::ConsoleReporter;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) Collect(run);
  }

  // Prints the summary; false when some areas disagreed or a run failed.
  bool Summarise() const;

 private:
  void Collect(const Run& run);
  bool SummariseRow(const std::string& row) const;

  // row -> who (kernel or peer) -> size -> cell
  std::map<std::string, std::map<std::string, std::map<int, Cell>>> cells_;
  // Keeps the rows in order of first appearance, since the map above sorts them by name.
  std::vector<std::string> order_;
};

void VersusReporter::Collect(const Run& run) {
  // Aggregates such as mean or median arrive as runs too; counting them would mix derived figures
  // with the samples.
  if (run.run_type != Run::RT_Iteration) return;
  const std::string& name = run.run_name.function_name;
  const std::string prefix = std::string(versus::kPrefix) + "/";
  if (name.rfind(prefix, 0) != 0) return;
  const std::size_t slash = name.rfind('/');
  // What lies between the prefix and the last slash is the row, the rest is the side, so a row
  // name may itself contain slashes.
  const std::string row = name.substr(prefix.size(), slash - prefix.size()), who = name.substr(slash + 1);
  const std::string& args = run.run_name.args;
  // "n:1000" gives 1000. Without a colon, find returns npos, npos + 1 wraps to 0 and the whole
  // string is parsed.
  const int n = std::atoi(args.substr(args.find(':') + 1).c_str());
  // Must precede the indexing below, which creates the row and would make it look already known.
  if (!cells_.count(row)) order_.push_back(row);
  Cell& cell = cells_[row][who][n];
  if (run.error_occurred) {
    cell.failed = true;
    return;
  }
  // Processor time: on a shared machine waiting for a core says nothing about either side.
  if (run.iterations > 0) cell.seconds.push_back(run.cpu_accumulated_time / static_cast<double>(run.iterations));
  const auto area = run.counters.find(versus::kAreaCounter);
  if (area != run.counters.end()) cell.area = area->second.value;
}

bool VersusReporter::SummariseRow(const std::string& row) const {
  using namespace versus;
  const auto& byWho = cells_.at(row);
  static const std::map<int, Cell> none;
  const auto kernel = byWho.count(kKernelName) ? byWho.at(kKernelName) : none;
  const auto peer = byWho.count(kPeerName) ? byWho.at(kPeerName) : none;
  bool ok = true;
  std::vector<std::pair<int, double>> kernelPoints, peerPoints;
  double worstRatio = std::nan("");
  int worstAt = 0;
  // The map yields sizes in ascending order, which the last-doubling figure relies on. A size the
  // peer lacks gets a NaN time and ratio.
  for (const auto& [n, k] : kernel) {
    const double tk = Median(k.seconds);
    const auto p = peer.find(n);
    const double tp = p != peer.end() ? Median(p->second.seconds) : std::nan("");
    const double ratio = tk / tp;
    std::printf("%-14s %6d %12.3f %12.3f %9.2f", row.c_str(), n, tk * 1e3, tp * 1e3, ratio);
    if (p != peer.end() && std::isfinite(k.area) && std::isfinite(p->second.area)) {
      // The tiny floor avoids 0/0 when both areas are zero: the difference is then 0 and they
      // agree.
      const double diff = std::fabs(k.area - p->second.area) / std::max(std::fabs(p->second.area), 1e-300);
      std::printf("   area %.6g mm2, differs by %.4f %%", k.area, 100.0 * diff);
      if (!(diff <= kAreaAgreement)) {
        ok = false;
        std::fprintf(stderr, "*** AREA MISMATCH: %s n=%d kernel %.9g mm2, %s %.9g mm2 (%.4f %%)\n", row.c_str(), n,
                     k.area, kPeerName, p->second.area, 100.0 * diff);
      }
    }
    if (k.failed || (p != peer.end() && p->second.failed)) {
      ok = false;
      std::printf("   FAILED");
    }
    std::printf("\n");
    if (n > 0) kernelPoints.push_back({n, tk});
    if (n > 0 && std::isfinite(tp)) peerPoints.push_back({n, tp});
    // The negated comparison also accepts the first finite ratio, while worstRatio is still NaN.
    if (std::isfinite(ratio) && !(ratio <= worstRatio)) {
      worstRatio = ratio;
      worstAt = n;
    }
  }
  if (kernelPoints.size() >= 2) {
    const double slope = Slope(kernelPoints);
    const auto& [n1, t1] = kernelPoints[kernelPoints.size() - 2];
    const auto& [n2, t2] = kernelPoints.back();
    // Growth exponent between the two largest sizes: from 1000 to 2000 with 2 ms becoming 4.4 ms
    // it is log 2.2 / log 2, about 1.14.
    const double lastDoubling = std::log(t2 / t1) / std::log(static_cast<double>(n2) / n1);
    const Row* goals = RowNamed(row);
    const double slopeGoal = goals ? goals->slopeGoal : std::nan(""),
                 ratioGoal = goals ? goals->ratioGoal : std::nan("");
    const char* ratioMet = std::isfinite(worstRatio) ? (worstRatio <= ratioGoal ? "met" : "MISSED") : "-";
    std::printf(
        "%-14s growth: kernel %.2f (last doubling %.2f), %s %.2f; worst ratio %.2f at n %d; goals: ratio <= %.1f"
        " %s, slope <= %.1f %s\n",
        row.c_str(), slope, lastDoubling, kPeerName, Slope(peerPoints), worstRatio, worstAt, ratioGoal, ratioMet,
        slopeGoal, slope <= slopeGoal ? "met" : "MISSED");
  }
  return ok;
}

bool VersusReporter::Summarise() const {
  if (cells_.empty()) return true;
  std::printf("\n%-14s %6s %12s %12s %9s   (processor time per call)\n", "versus", "n", "kernel ms", "clipper ms",
              "ratio");
  bool ok = true;
  // The call stands before && so that a bad row does not stop the later ones from being printed.
  for (const std::string& row : order_) ok = SummariseRow(row) && ok;
  std::fflush(stdout);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Colour codes are left out when the output goes to a file or pipe.
  VersusReporter reporter(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                 : benchmark::ConsoleReporter::OO_Tabular);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.Summarise() ? 0 : 1;
}
