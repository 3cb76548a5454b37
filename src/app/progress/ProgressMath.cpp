// Percentages of the progress dialogs.
#include "app/progress/ProgressMath.h"

#include <cmath>

using namespace app;

// Turns work done or a bar position into whole percentages and their text, with defined results
// for empty totals and ranges.
int app::BarPercent(double done, double total) {
  const double ratio = done * kPercentFull / total;
  if (std::isnan(ratio)) return 0;  // 0 of 0
  if (ratio <= 0) return 0;
  if (ratio >= kPercentFull) return kPercentFull;
  return static_cast<int>(ratio);
}

std::int16_t app::To16Bit(int value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }

int app::RangePercent(int lower, int upper, int position) {
  const long long span = static_cast<long long>(upper) - lower;
  if (span <= 0) return span == 0 && position >= upper ? kPercentFull : 0;
  // In 0..200, position 50 gives 5000 / 200 = 25, and position 300 gives 150, which the modulo
  // turns into 50.
  const long long p = (static_cast<long long>(position) - lower) * kPercentFull / span;
  return static_cast<int>(p == kPercentFull ? p : p % kPercentFull);
}

std::string app::PercentText(int percent) { return std::to_string(percent) + '%'; }
