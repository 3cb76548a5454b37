// The quantised-point hash behind VessaEndMatcher and its exact reproduction of the scans' choice.
#include "kernel/chains/EndMatch.h"

#include <algorithm>
#include <cmath>

#include "kernel/Point.h"

namespace {

// Cells are this many tolerances wide: the ends within the tolerance of a point then lie in the
// two (rarely three) cells per axis that its tolerance interval touches.
constexpr double kCellWidths = 2.0;
// |coordinate| / cell stays below 2^40, where the quotient's rounding stays below a thousandth of
// a cell; the interval looked at is widened by ten times that.
constexpr double kLargestCellIndex = 1099511627776.0;
constexpr double kCellSlack = 1e-2;
// The scans' candidate codes in the order they are met within one piece.
constexpr int kCodes[4] = {10, 11, 0, 1};

std::size_t HashOf(std::int64_t x, std::int64_t y) {
  const std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                          (static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL + 0x165667B19E3779F9ULL);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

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
  ends_.push_back(End{KeyOf(start), item, 0, start});
  ends_.push_back(End{KeyOf(end), item, 1, end});
  sealed_ = false;
}

void VessaEndMatcher::Remove(int item) {
  if (item >= 0 && item < static_cast<int>(removed_.size())) removed_[item] = 1;
}

void VessaEndMatcher::Seal() const {
  std::sort(ends_.begin(), ends_.end(), [](const End& a, const End& b) { return a.key < b.key; });
  std::size_t size = 2;
  while (size < 2 * ends_.size()) size *= 2;
  table_.assign(size, Slot{});
  for (std::size_t i = 0; i < ends_.size();) {
    std::size_t j = i;
    while (j < ends_.size() && ends_[j].key == ends_[i].key) ++j;
    std::size_t h = HashOf(ends_[i].key.x, ends_[i].key.y) & (size - 1);
    while (table_[h].begin >= 0) h = (h + 1) & (size - 1);
    table_[h] = Slot{ends_[i].key, static_cast<int>(i), static_cast<int>(j)};
    i = j;
  }
  sealed_ = true;
}

const VessaEndMatcher::Slot* VessaEndMatcher::Find(const Key& k) const {
  const std::size_t mask = table_.size() - 1;
  for (std::size_t h = HashOf(k.x, k.y) & mask;; h = (h + 1) & mask) {
    if (table_[h].begin < 0) return nullptr;
    if (table_[h].key == k) return &table_[h];
  }
}

// Candidates from one chain end: rank orders them as the scan meets them (piece, then code).
void VessaEndMatcher::Look(const VessaPoint& from, int firstRank, const std::vector<signed char>* senses, int sign,
                           int& item, int& rank, double& best) const {
  const auto x0 = static_cast<std::int64_t>(std::floor((from.x - tolerance_) / cell_ - kCellSlack));
  const auto x1 = static_cast<std::int64_t>(std::floor((from.x + tolerance_) / cell_ + kCellSlack));
  const auto y0 = static_cast<std::int64_t>(std::floor((from.y - tolerance_) / cell_ - kCellSlack));
  const auto y1 = static_cast<std::int64_t>(std::floor((from.y + tolerance_) / cell_ + kCellSlack));
  for (std::int64_t y = y0; y <= y1; ++y) {
    for (std::int64_t x = x0; x <= x1; ++x) {
      const Slot* cell = Find(Key{x, y});
      for (int k = cell ? cell->begin : 0; cell && k < cell->end; ++k) {
        const End& end = ends_[k];
        if (removed_[end.item]) continue;
        const double d = VessaPointDistance(from, end.point);
        if (!(d <= tolerance_)) continue;
        const int r = firstRank + end.which;
        const int sense = senses ? (*senses)[static_cast<std::size_t>(end.item)] * sign : 0;
        const bool forward = kCodes[r] == 10 || kCodes[r] == 1;
        if (sense != 0 && forward != (sense > 0)) continue;
        if (item < 0 || d < best || (d == best && (end.item < item || (end.item == item && r < rank)))) {
          item = end.item;
          rank = r;
          best = d;
        }
      }
    }
  }
}

bool VessaEndMatcher::Best(const VessaPoint& s, const VessaPoint& e, int& item, int& code,
                           const std::vector<signed char>* senses, int sign) const {
  if (!sealed_) Seal();
  int found = -1, rank = 0;
  double best = 0.0;
  Look(e, 0, senses, sign, found, rank, best);
  Look(s, 2, senses, sign, found, rank, best);
  if (found < 0) return false;
  item = found;
  code = kCodes[rank];
  return true;
}
