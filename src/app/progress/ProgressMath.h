// The numbers of the progress dialogs without a window: the bar percentage of done out of total,
// and the percent text of a bar with a 16-bit range (where a range may be empty or wrapped).
#pragma once
#include <cstdint>
#include <string>

inline constexpr int kPercentFull = 100;

namespace app {
// done x 100 / total in floating point, truncated and clamped to 0..100. A total of 0 gives 0
// for nothing done and 100 for anything done; no result is ever outside 0..100.
int BarPercent(double done, double total);

// A value as the 16-bit bar control keeps it (65536 wraps to 0, 40000 to -25536).
std::int16_t To16Bit(int value);

// The percent of position in lower..upper, p = (position - lower) x 100 / (upper - lower) in
// integers, shown as p when p is 100 and p modulo 100 otherwise (the bar's historic text).
// A range without length never divides: equal bounds read 100 once position has reached them,
// else 0; a wrapped upper below lower reads 0.
int RangePercent(int lower, int upper, int position);
// "50%".
std::string PercentText(int percent);
}  // namespace app
