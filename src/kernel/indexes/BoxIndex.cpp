// The uniform grid behind VessaBoxIndex: cells about as large as a typical box, each box filed in
// every cell it covers; boxes covering very many cells, or not finite, are looked at by every
// query instead. Every candidate is confirmed with the overlap test itself.
#include "kernel/indexes/BoxIndex.h"

#include <algorithm>
#include <cmath>

#include "kernel/Box.h"
#include "kernel/Tolerance.h"

namespace {

// Up to this many boxes a query tests them all: cheaper than building a grid.
constexpr int kFewBoxes = 24;
// A box covering more cells than this is cheaper to test on every query than to file.
constexpr long kMostCellsPerBox = 64;
// The grid never holds more cells than this many per box (a few very long boxes among tiny ones
// would otherwise ask for a huge grid).
constexpr double kCellsPerBox = 4.0;

bool Finite(const VessaBox& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY) &&
         b.minX <= b.maxX && b.minY <= b.maxY;
}

// Query ranges are widened by this much before cells are picked, so that rounding in "min - margin"
// never drops a cell the exact test would accept.
double Slack(double v, double margin, double cell) {
  return tolerance::kIndexRoundingSlack * (std::fabs(v) + std::fabs(margin) + cell);
}

}  // namespace

VessaBoxIndex::VessaBoxIndex(std::vector<VessaBox> boxes) : boxes_(std::move(boxes)) {
  if (Count() <= kFewBoxes) return;  // tested one by one: faster than filing them
  seen_.assign(boxes_.size(), 0);
  std::vector<int> finite;
  VessaBox all{};
  std::vector<double> sides;
  for (int i = 0; i < Count(); ++i) {
    const VessaBox& b = Box(i);
    if (!Finite(b)) {
      everywhere_.push_back(i);
      continue;
    }
    if (finite.empty()) {
      all = b;
    } else {
      VessaBoxUnionInto(all, b);
    }
    finite.push_back(i);
    sides.push_back(std::max(b.maxX - b.minX, b.maxY - b.minY));
  }
  if (finite.empty()) return;
  const double n = static_cast<double>(finite.size());
  const double width = all.maxX - all.minX, height = all.maxY - all.minY;
  std::nth_element(sides.begin(), sides.begin() + static_cast<long>(sides.size() / 2), sides.end());
  double cell = std::max({std::sqrt(width * height / n), sides[sides.size() / 2], std::max(width, height) / n});
  if (!(cell > 0.0) || !std::isfinite(cell)) cell = 1.0;
  while ((width / cell + 1.0) * (height / cell + 1.0) > kCellsPerBox * n + 1.0) cell *= 2.0;
  x0_ = all.minX;
  y0_ = all.minY;
  inverseCell_ = 1.0 / cell;
  columns_ = static_cast<int>(width / cell) + 1;
  rows_ = static_cast<int>(height / cell) + 1;

  cellStart_.assign(static_cast<std::size_t>(columns_) * rows_ + 1, 0);
  std::vector<int> kept;
  for (int i : finite) {
    const VessaBox& b = Box(i);
    const long cells = static_cast<long>(Column(b.maxX) - Column(b.minX) + 1) * (Row(b.maxY) - Row(b.minY) + 1);
    if (cells > kMostCellsPerBox) {
      everywhere_.push_back(i);
      continue;
    }
    kept.push_back(i);
    for (int r = Row(b.minY); r <= Row(b.maxY); ++r)
      for (int c = Column(b.minX); c <= Column(b.maxX); ++c)
        ++cellStart_[static_cast<std::size_t>(r) * columns_ + c + 1];
  }
  for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
  filed_.resize(static_cast<std::size_t>(cellStart_.back()));
  std::vector<int> fill(cellStart_.begin(), cellStart_.end() - 1);
  for (int i : kept) {
    const VessaBox& b = Box(i);
    for (int r = Row(b.minY); r <= Row(b.maxY); ++r)
      for (int c = Column(b.minX); c <= Column(b.maxX); ++c)
        filed_[static_cast<std::size_t>(fill[static_cast<std::size_t>(r) * columns_ + c]++)] = i;
  }
  std::sort(everywhere_.begin(), everywhere_.end());
}

int VessaBoxIndex::Column(double x) const {
  const double d = (x - x0_) * inverseCell_;
  if (!(d >= 0.0)) return 0;
  return d >= columns_ - 1 ? columns_ - 1 : static_cast<int>(d);
}

int VessaBoxIndex::Row(double y) const {
  const double d = (y - y0_) * inverseCell_;
  if (!(d >= 0.0)) return 0;
  return d >= rows_ - 1 ? rows_ - 1 : static_cast<int>(d);
}

void VessaBoxIndex::Query(const VessaBox& query, double margin, std::vector<int>& out) const {
  out.clear();
  const bool finiteQuery = std::isfinite(margin) && std::isfinite(query.minX) && std::isfinite(query.minY) &&
                           std::isfinite(query.maxX) && std::isfinite(query.maxY);
  if (!finiteQuery || columns_ == 0) {
    // A few boxes, no finite one, or a query the overlap test accepts everything for (it cannot
    // compare what is not a number): a full scan gives its answer.
    for (int i = 0; i < Count(); ++i)
      if (VessaBoxOverlapWithin(query, Box(i), margin)) out.push_back(i);
    return;
  }
  if (++query_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0u);
    query_ = 1;
  }
  const double cell = 1.0 / inverseCell_;
  const int c0 = Column(query.minX - margin - Slack(query.minX, margin, cell));
  const int c1 = Column(query.maxX + margin + Slack(query.maxX, margin, cell));
  const int r0 = Row(query.minY - margin - Slack(query.minY, margin, cell));
  const int r1 = Row(query.maxY + margin + Slack(query.maxY, margin, cell));
  for (int r = r0; r <= r1; ++r) {
    for (int c = c0; c <= c1; ++c) {
      const std::size_t at = static_cast<std::size_t>(r) * columns_ + c;
      for (int k = cellStart_[at]; k < cellStart_[at + 1]; ++k) {
        const int i = filed_[static_cast<std::size_t>(k)];
        if (seen_[static_cast<std::size_t>(i)] == query_) continue;
        seen_[static_cast<std::size_t>(i)] = query_;
        if (VessaBoxOverlapWithin(query, Box(i), margin)) out.push_back(i);
      }
    }
  }
  for (int i : everywhere_)
    if (VessaBoxOverlapWithin(query, Box(i), margin)) out.push_back(i);
  std::sort(out.begin(), out.end());
}
