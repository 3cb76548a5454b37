// The container's pick index: elements entered by array position in the grid cells their boxes
// cover; boxes over too many cells kept in a short list tested one by one; elements without a box
// listed as candidates always.
#include "drawing/container/PickIndex.h"

#include <algorithm>
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/GeometryChangeLog.h"
#include "drawing/values/ModelTolerances.h"

namespace drawing {
namespace {

// Where an element is, and (as bits) the lists that hold its position.
constexpr std::uint8_t kInGrid = 1;
constexpr std::uint8_t kLarge = 2;
constexpr std::uint8_t kUnplaced = 4;
// An element over more cells than this goes to the large list.
constexpr std::int64_t kMostCellsPerElement = 16;
// Cells per placed element, about: a cell holds one or two elements of an even drawing.
constexpr double kCellsPerElement = 1.0;
// The grid never has more cells a side than this.
constexpr std::int32_t kMostCellsPerSide = 4096;

bool FiniteBox(const VessaBox& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY) &&
         b.minX <= b.maxX && b.minY <= b.maxY;
}

bool BoxHolds(const VessaBox& b, double x, double y, double reach) {
  return x >= b.minX - reach && x <= b.maxX + reach && y >= b.minY - reach && y <= b.maxY + reach;
}

}  // namespace

ElementPickIndex::ElementPickIndex() { AddGeometryChangeListener(); }
ElementPickIndex::~ElementPickIndex() { RemoveGeometryChangeListener(); }

std::int32_t ElementPickIndex::CellX(double x) const {
  const double c = std::floor((x - originX_) / cell_);
  if (!(c > 0)) return 0;  // also a coordinate that is not a number
  return c >= columns_ - 1 ? columns_ - 1 : static_cast<std::int32_t>(c);
}

std::int32_t ElementPickIndex::CellY(double y) const {
  const double c = std::floor((y - originY_) / cell_);
  if (!(c > 0)) return 0;
  return c >= rows_ - 1 ? rows_ - 1 : static_cast<std::int32_t>(c);
}

void ElementPickIndex::Enter(int position) {
  Slot& s = slots_[static_cast<std::size_t>(position)];
  if (s.place == kUnplaced) {
    if (!(s.listed & kUnplaced)) unplaced_.push_back(position);
    s.listed |= kUnplaced;
    return;
  }
  s.cellX0 = CellX(s.box.minX), s.cellX1 = CellX(s.box.maxX);
  s.cellY0 = CellY(s.box.minY), s.cellY1 = CellY(s.box.maxY);
  const std::int64_t cells = std::int64_t{s.cellX1 - s.cellX0 + 1} * (s.cellY1 - s.cellY0 + 1);
  if (cells > kMostCellsPerElement) {
    s.place = kLarge;
    if (!(s.listed & kLarge)) large_.push_back(position);
    s.listed |= kLarge;
    return;
  }
  s.place = kInGrid;
  for (std::int32_t cy = s.cellY0; cy <= s.cellY1; ++cy)
    for (std::int32_t cx = s.cellX0; cx <= s.cellX1; ++cx)
      cells_[static_cast<std::size_t>(cy) * columns_ + cx].push_back(position);
}

// Takes the element out of its cells; the large and unplaced lists are cleaned when read.
void ElementPickIndex::Leave(int position) {
  Slot& s = slots_[static_cast<std::size_t>(position)];
  if (s.place == kInGrid)
    for (std::int32_t cy = s.cellY0; cy <= s.cellY1; ++cy)
      for (std::int32_t cx = s.cellX0; cx <= s.cellX1; ++cx)
        std::erase(cells_[static_cast<std::size_t>(cy) * columns_ + cx], position);
  s.place = kUnplaced;
}

void ElementPickIndex::Reposition(const CVessaCurvesBase& container, int position) {
  Leave(position);
  Slot& s = slots_[static_cast<std::size_t>(position)];
  CCadElement* e = container.GetAt(position);
  s.place = e && rule_(*e, s.box) && FiniteBox(s.box) ? kLarge : kUnplaced;  // Enter decides grid or large
  Enter(position);
}

void ElementPickIndex::Rebuild(const CVessaCurvesBase& container, PickBoxRule rule) {
  container_ = &container;
  rule_ = rule;
  arrayStamp_ = container.GetChangeStamp();
  // Changes noted while the boxes are taken (a smart shape builds its outline) need no second look.
  changeSequence_ = GeometryChangeSequence();
  const int n = container.GetSize();
  slots_.assign(static_cast<std::size_t>(n), Slot{{0, 0, 0, 0}, 0, 0, 0, 0, kUnplaced, 0, 0});
  large_.clear();
  unplaced_.clear();
  query_ = 0;
  idsRise_ = true;
  VessaBox all{0, 0, 0, 0};
  int placed = 0;
  for (int i = 0; i < n; ++i) {
    CCadElement* e = container.GetAt(i);
    if (i > 0 && e && container.GetAt(i - 1) && container.GetAt(i - 1)->GetId() >= e->GetId()) idsRise_ = false;
    Slot& s = slots_[static_cast<std::size_t>(i)];
    if (!e || !rule(*e, s.box) || !FiniteBox(s.box)) continue;
    s.place = kLarge;
    all = placed == 0 ? s.box
                      : VessaBox{std::min(all.minX, s.box.minX), std::min(all.minY, s.box.minY),
                                 std::max(all.maxX, s.box.maxX), std::max(all.maxY, s.box.maxY)};
    ++placed;
  }
  // Square cells sized for about one element each over the placed boxes.
  const double width = all.maxX - all.minX, height = all.maxY - all.minY;
  const double area = std::max(width * height, 1e-300);
  cell_ = std::sqrt(area / (std::max(placed, 1) * kCellsPerElement));
  cell_ = std::max({cell_, width / kMostCellsPerSide, height / kMostCellsPerSide, 1e-9});
  if (!std::isfinite(cell_)) cell_ = 1.0;
  originX_ = all.minX;
  originY_ = all.minY;
  columns_ = static_cast<std::int32_t>(std::min<double>(std::floor(width / cell_) + 1, kMostCellsPerSide));
  rows_ = static_cast<std::int32_t>(std::min<double>(std::floor(height / cell_) + 1, kMostCellsPerSide));
  cells_.assign(static_cast<std::size_t>(columns_) * rows_, {});
  for (int i = 0; i < n; ++i) Enter(i);
  built_ = true;
}

void ElementPickIndex::Sync(const CVessaCurvesBase& container, PickBoxRule rule) {
  if (!built_ || &container != container_ || rule != rule_ || container.GetChangeStamp() != arrayStamp_) {
    Rebuild(container, rule);
    return;
  }
  std::vector<GeometryChange> changes;
  std::uint64_t now = 0;
  if (!GeometryChangesSince(changeSequence_, changes, now) || (!changes.empty() && !idsRise_)) {
    Rebuild(container, rule);
    return;
  }
  changeSequence_ = now;
  for (const GeometryChange& change : changes) {
    // Changes of elements of other containers, or of ones gone, find no slot here.
    bool found = false;
    const int i = container.SearchId(change.id, found);
    if (found && container.GetAt(i) == change.element) Reposition(container, i);
  }
}

void ElementPickIndex::List(int position) {
  Slot& s = slots_[static_cast<std::size_t>(position)];
  if (s.seen == query_) return;
  s.seen = query_;
  result_.push_back(position);
}

const std::vector<int>& ElementPickIndex::Candidates(const CVessaCurvesBase& container, PickBoxRule rule, double x,
                                                     double y, double reach) {
  Sync(container, rule);
  result_.clear();
  // A point or reach the grid cannot place, or a reach over more cells than there are elements:
  // every element is a candidate.
  const bool placeable = std::isfinite(x) && std::isfinite(y) && reach >= 0 && std::isfinite(reach);
  const std::int32_t x0 = placeable ? CellX(x - reach) : 0, x1 = placeable ? CellX(x + reach) : 0;
  const std::int32_t y0 = placeable ? CellY(y - reach) : 0, y1 = placeable ? CellY(y + reach) : 0;
  if (!placeable || std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) > static_cast<std::int64_t>(slots_.size())) {
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) result_.push_back(i);
    return result_;
  }
  // Room for the rounding of boxes and coordinates far from the origin.
  reach += kPickBoxSlack * (1.0 + std::fabs(x) + std::fabs(y) + reach);
  if (++query_ == 0) {
    for (Slot& s : slots_) s.seen = 0;
    query_ = 1;
  }
  // The lists keep positions that left them; their slots tell.
  const auto leftList = [&](std::uint8_t list) {
    return [&, list](int i) {
      Slot& s = slots_[static_cast<std::size_t>(i)];
      if (s.place == list) return false;
      s.listed &= static_cast<std::uint8_t>(~list);
      return true;
    };
  };
  std::erase_if(unplaced_, leftList(kUnplaced));
  std::erase_if(large_, leftList(kLarge));
  for (int i : unplaced_) List(i);
  for (int i : large_)
    if (BoxHolds(slots_[static_cast<std::size_t>(i)].box, x, y, reach)) List(i);
  for (std::int32_t cy = y0; cy <= y1; ++cy)
    for (std::int32_t cx = x0; cx <= x1; ++cx)
      for (int i : cells_[static_cast<std::size_t>(cy) * columns_ + cx])
        if (BoxHolds(slots_[static_cast<std::size_t>(i)].box, x, y, reach)) List(i);
  std::sort(result_.begin(), result_.end());
  return result_;
}

}  // namespace drawing
