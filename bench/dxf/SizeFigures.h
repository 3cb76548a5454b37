// The figures the DXF rows compare across sizes and with each other: the seconds of one pass of
// each row at each file size, the log-log slope of a row's time over the file size, and the
// ratio of two rows at one size.
#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace dxfbench {

struct SizeTime {
  std::uintmax_t bytes = 0;
  double seconds = 0.0;  // one pass
};

// Row name -> size in MiB -> the file's bytes and the seconds of one pass.
inline std::map<int, SizeTime>& RowTimes(const std::string& row) {
  static std::map<std::string, std::map<int, SizeTime>> times;
  return times[row];
}

// Least-squares slope of log(seconds) over log(bytes): 1 when the time grows as the file does;
// NaN for fewer than two sizes.
inline double Slope(const std::map<int, SizeTime>& times) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int k = 0;
  for (const auto& [size, t] : times) {
    if (!(t.seconds > 0) || t.bytes == 0) continue;
    const double x = std::log(static_cast<double>(t.bytes)), y = std::log(t.seconds);
    sx += x, sy += y, sxx += x * x, sxy += x * y, ++k;
  }
  return k < 2 ? std::nan("") : (k * sxy - sx * sy) / (k * sxx - sx * sx);
}

// How many times longer row `slow` took than row `fast` at size; NaN when either has not run.
inline double TimeRatio(const std::string& slow, const std::string& fast, int size) {
  const auto& s = RowTimes(slow);
  const auto& f = RowTimes(fast);
  const auto is = s.find(size), jf = f.find(size);
  if (is == s.end() || jf == f.end() || !(jf->second.seconds > 0)) return std::nan("");
  return is->second.seconds / jf->second.seconds;
}

}  // namespace dxfbench
