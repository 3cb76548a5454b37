// The quantised-point hash behind VessaEndMatcher and its exact reproduction of the scans' choice.
#include "kernel/EndMatch.h"

#include <cmath>

#include "kernel/Point.h"

namespace {

// Cells are this many tolerances wide: two ends within the tolerance then differ by at most one
// cell index in x and in y, even after rounding of the division.
constexpr double kCellWidths = 2.0;
// |coordinate| / cell stays below 2^50, where the quotient's rounding is far below half a cell.
constexpr double kLargestCellIndex = 1125899906842624.0;
// The scans' candidate codes in the order they are met within one piece.
constexpr int kCodes[4] = {10, 11, 0, 1};

}  // namespace

std::size_t VessaEndMatcher::KeyHash::operator()(const Key& k) const {
  const std::uint64_t x = static_cast<std::uint64_t>(k.x), y = static_cast<std::uint64_t>(k.y);
  return static_cast<std::size_t>(x * 0x9E3779B97F4A7C15ULL ^ (y + 0x632BE59BD9B4E019ULL + (x << 6) + (x >> 2)));
}

VessaEndMatcher::VessaEndMatcher(double tolerance) : tolerance_(tolerance), cell_(kCellWidths * tolerance) {
  usable_ = std::isfinite(cell_) && cell_ > 0.0;
}

bool VessaEndMatcher::Placeable(const VessaPoint& p) const {
  return usable_ && std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) / cell_ < kLargestCellIndex &&
         std::fabs(p.y) / cell_ < kLargestCellIndex;
}

VessaEndMatcher::Key VessaEndMatcher::KeyOf(const VessaPoint& p) const {
  return Key{static_cast<std::int64_t>(std::floor(p.x / cell_)), static_cast<std::int64_t>(std::floor(p.y / cell_))};
}

void VessaEndMatcher::Add(int item, const VessaPoint& start, const VessaPoint& end) {
  if (!Placeable(start) || !Placeable(end)) {
    usable_ = false;
    return;
  }
  if (item >= static_cast<int>(removed_.size())) removed_.resize(item + 1, 0);
  cells_[KeyOf(start)].push_back(End{item, 0, start});
  cells_[KeyOf(end)].push_back(End{item, 1, end});
}

void VessaEndMatcher::Remove(int item) {
  if (item >= 0 && item < static_cast<int>(removed_.size())) removed_[item] = 1;
}

// Candidates from one chain end: rank orders them as the scan meets them (piece, then code).
void VessaEndMatcher::Look(const VessaPoint& from, int firstRank, int& item, int& rank, double& best) const {
  const Key k = KeyOf(from);
  for (std::int64_t dy = -1; dy <= 1; ++dy) {
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      const auto cell = cells_.find(Key{k.x + dx, k.y + dy});
      if (cell == cells_.end()) continue;
      for (const End& end : cell->second) {
        if (removed_[end.item]) continue;
        const double d = VessaPointDistance(from, end.point);
        if (!(d <= tolerance_)) continue;
        const int r = firstRank + end.which;
        if (item < 0 || d < best || (d == best && (end.item < item || (end.item == item && r < rank)))) {
          item = end.item;
          rank = r;
          best = d;
        }
      }
    }
  }
}

bool VessaEndMatcher::Best(const VessaPoint& s, const VessaPoint& e, int& item, int& code) const {
  int found = -1, rank = 0;
  double best = 0.0;
  Look(e, 0, found, rank, best);
  Look(s, 2, found, rank, best);
  if (found < 0) return false;
  item = found;
  code = kCodes[rank];
  return true;
}
