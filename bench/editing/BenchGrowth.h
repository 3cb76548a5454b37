// Growth of a benchmark's time with its size: processor seconds per call kept by size under the
// benchmark's name, and the least-squares slope of log(time) over log(size) for the largest row.
#pragma once
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>

namespace bench_growth {

// Processor seconds per call by size, per benchmark name.
inline std::map<int, double>& Times(const std::string& name) {
  static std::map<std::string, std::map<int, double>> times;
  return times[name];
}

// Least-squares slope of log(time) over log(size); NaN for fewer than two sizes.
inline double Slope(const std::map<int, double>& points) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double k = static_cast<double>(points.size());
  for (const auto& [n, t] : points) {
    const double x = std::log(n), y = std::log(t);
    sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  return points.size() < 2 ? std::nan("") : (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

// Keeps the row's time per call; on the largest size's row the counter "slope" shows the growth
// over every size run so far.
inline void Record(benchmark::State& state, const std::string& name, int n, double seconds, int largest) {
  auto& times = Times(name);
  times[n] = seconds / static_cast<double>(state.iterations());
  if (n == largest) state.counters["slope"] = Slope(times);
}

}  // namespace bench_growth
