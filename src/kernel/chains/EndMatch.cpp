// The quantised-point hash behind VessaEndMatcher and its exact reproduction of the scans' choice.
#include "kernel/chains/EndMatch.h"

#include <cmath>
#include <cstdint>

#include "kernel/Point.h"

namespace {

// Cells are this many tolerances wide: the tolerance interval of a point then touches one cell per
// axis seven times in eight, two otherwise. Pieces' ends are far apart against the tolerance, so
// wider cells hold hardly more ends.
constexpr double kCellWidths = 16.0;
// |coordinate| / cell stays below 2^40, where the quotient's rounding stays below a thousandth of
// a cell; the interval looked at is widened by ten times that.
constexpr double kLargestCellIndex = 1099511627776.0;
constexpr double kCellSlack = 1e-2;
// The scans' candidate codes in the order they are met within one piece.
constexpr int kCodes[4] = {10, 11, 0, 1};

// Cells of one block of 512 x 512 take slots in Morton order (the bits of x and y interleaved) from
// an offset hashed from the block: the cells along a chain's way round the drawing, asked one after
// the other, then mostly lie in nearby slots, and the ends they file in nearby places too, which on
// large drawings saves a cache miss per probe.
constexpr int kBlockBits = 9;

std::uint64_t Spread(std::uint64_t v) {
  v &= (1u << kBlockBits) - 1;
  v = (v | (v << 8)) & 0x00FF00FFULL;
  v = (v | (v << 4)) & 0x0F0F0F0FULL;
  v = (v | (v << 2)) & 0x33333333ULL;
  v = (v | (v << 1)) & 0x55555555ULL;
  return v;
}

std::size_t HashOf(std::int64_t x, std::int64_t y) {
  const auto ux = static_cast<std::uint64_t>(x), uy = static_cast<std::uint64_t>(y);
  const std::uint64_t bx = ux >> kBlockBits, by = uy >> kBlockBits;
  const std::uint64_t h = bx * 0x9E3779B97F4A7C15ULL ^ (by * 0xC2B2AE3D27D4EB4FULL + 0x165667B19E3779F9ULL);
  return static_cast<std::size_t>((h ^ (h >> 29)) + (Spread(ux) | (Spread(uy) << 1)));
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

void VessaEndMatcher::Reserve(int pieces) {
  if (pieces <= 0) return;
  ends_.reserve(2 * static_cast<std::size_t>(pieces));
  removed_.reserve(static_cast<std::size_t>(pieces));
}

void VessaEndMatcher::Remove(int item) {
  if (item >= 0 && item < static_cast<int>(removed_.size())) removed_[item] = 1;
}

void VessaEndMatcher::Seal() const {
  std::size_t size = 2;
  while (size < 2 * ends_.size()) size *= 2;
  table_.assign(size, Slot{});
  // Each end's slot: the cells are counted in their slots first, then given their ranges, and the
  // ends placed there (no sort).
  std::vector<std::uint32_t> slotOf(ends_.size());
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    const Key& k = ends_[i].key;
    std::size_t h = HashOf(k.x, k.y) & (size - 1);
    while (table_[h].begin >= 0 && !(table_[h].key == k)) h = (h + 1) & (size - 1);
    if (table_[h].begin < 0) table_[h] = Slot{k, 0, 0};
    ++table_[h].end;
    slotOf[i] = static_cast<std::uint32_t>(h);
  }
  int at = 0;
  for (Slot& slot : table_) {
    if (slot.begin < 0) continue;
    const int count = slot.end;
    slot.begin = slot.end = at;
    at += count;
  }
  filed_.resize(ends_.size());
  for (std::size_t i = 0; i < ends_.size(); ++i) {
    Slot& slot = table_[slotOf[i]];
    filed_[static_cast<std::size_t>(slot.end++)] = Filed{ends_[i].point, ends_[i].item, ends_[i].which};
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
        const Filed& end = filed_[static_cast<std::size_t>(k)];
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
