// The container's pick index: elements entered by slot in the grid cells their boxes cover; boxes
// over too many cells kept in a short list tested one by one; elements without a box listed as
// candidates always. Slots are found by element id, which rises along the array, so an insertion
// or a removal touches one slot and the cells of its box, not the rest of the index.
#include "drawing/container/PickIndex.h"

#include <algorithm>
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/GeometryChangeLog.h"
#include "drawing/values/ModelTolerances.h"

namespace drawing {
namespace {

// Where an element is, and (as bits) the lists that hold its slot.
constexpr std::uint8_t kFree = 0;
constexpr std::uint8_t kInGrid = 1;
constexpr std::uint8_t kLarge = 2;
constexpr std::uint8_t kUnplaced = 4;
constexpr std::uint8_t kWaiting = 8;  // added by an edit, its box not taken yet
// An element over more cells than this goes to the large list.
constexpr std::int64_t kMostCellsPerElement = 16;
// Cells per placed element, about: a cell holds one or two elements of an even drawing.
constexpr double kCellsPerElement = 1.0;
// The grid never has more cells a side than this.
constexpr std::int32_t kMostCellsPerSide = 4096;
// Slots are found by id in a table indexed by id while the highest id is at most this many times
// the element count (plus a margin), and in a hash map beyond that.
constexpr std::int64_t kIdsPerElement = 4;
constexpr std::int64_t kIdMargin = 65536;
// A grid sized for this many times fewer elements than it holds is built again.
constexpr int kGrowthBeforeRebuild = 2;
constexpr int kSmallestRegrid = 1024;

bool FiniteBox(const VessaBox& b) {
  return std::isfinite(b.minX) && std::isfinite(b.minY) && std::isfinite(b.maxX) && std::isfinite(b.maxY) &&
         b.minX <= b.maxX && b.minY <= b.maxY;
}

bool BoxHolds(const VessaBox& b, double x, double y, double reach) {
  return x >= b.minX - reach && x <= b.maxX + reach && y >= b.minY - reach && y <= b.maxY + reach;
}

}  // namespace

// ---- slots by id

void ElementPickIndex::IdSlots::Reset(std::int32_t highestId, int elements) {
  byId_.clear();
  hashed_.clear();
  dense_ = highestId >= 0 && std::int64_t{highestId} <= kIdsPerElement * elements + kIdMargin;
  if (dense_) {
    byId_.assign(static_cast<std::size_t>(highestId) + 1, -1);
  } else {
    hashed_.reserve(static_cast<std::size_t>(elements));
  }
}

int ElementPickIndex::IdSlots::Find(std::int32_t id) const {
  if (dense_) return id >= 0 && static_cast<std::size_t>(id) < byId_.size() ? byId_[static_cast<std::size_t>(id)] : -1;
  const auto it = hashed_.find(id);
  return it == hashed_.end() ? -1 : it->second;
}

void ElementPickIndex::IdSlots::Set(std::int32_t id, int slot, int elements) {
  if (dense_ && (id < 0 || std::int64_t{id} > kIdsPerElement * elements + kIdMargin)) {
    // Ids have run far beyond the element count: the table would be mostly empty.
    hashed_.reserve(byId_.size() / 2);
    for (std::size_t i = 0; i < byId_.size(); ++i)
      if (byId_[i] >= 0) hashed_.emplace(static_cast<std::int32_t>(i), byId_[i]);
    byId_ = {};
    dense_ = false;
  }
  if (!dense_) {
    hashed_[id] = slot;
    return;
  }
  const auto at = static_cast<std::size_t>(id);
  if (at >= byId_.size()) byId_.resize(std::max(at + 1, byId_.size() * 2), -1);
  byId_[at] = slot;
}

void ElementPickIndex::IdSlots::Erase(std::int32_t id) {
  if (!dense_) {
    hashed_.erase(id);
  } else if (id >= 0 && static_cast<std::size_t>(id) < byId_.size()) {
    byId_[static_cast<std::size_t>(id)] = -1;
  }
}

// ---- the index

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

// Files the slot by its box: kLarge on entry means "has a box", kUnplaced means none. A box
// beyond the grid goes to the border cells, where a query beyond the grid looks too.
void ElementPickIndex::Enter(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.place == kUnplaced) {
    if (!(s.listed & kUnplaced)) unplaced_.push_back(slot);
    s.listed |= kUnplaced;
    return;
  }
  s.cellX0 = CellX(s.box.minX), s.cellX1 = CellX(s.box.maxX);
  s.cellY0 = CellY(s.box.minY), s.cellY1 = CellY(s.box.maxY);
  const std::int64_t cells = std::int64_t{s.cellX1 - s.cellX0 + 1} * (s.cellY1 - s.cellY0 + 1);
  if (cells > kMostCellsPerElement) {
    s.place = kLarge;
    if (!(s.listed & kLarge)) large_.push_back(slot);
    s.listed |= kLarge;
    return;
  }
  s.place = kInGrid;
  for (std::int32_t cy = s.cellY0; cy <= s.cellY1; ++cy)
    for (std::int32_t cx = s.cellX0; cx <= s.cellX1; ++cx)
      cells_[static_cast<std::size_t>(cy) * columns_ + cx].push_back(slot);
}

// Takes the element out of its cells; the large and unplaced lists are cleaned when read.
void ElementPickIndex::Leave(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.place == kInGrid)
    for (std::int32_t cy = s.cellY0; cy <= s.cellY1; ++cy)
      for (std::int32_t cx = s.cellX0; cx <= s.cellX1; ++cx)
        std::erase(cells_[static_cast<std::size_t>(cy) * columns_ + cx], slot);
  s.place = kUnplaced;
}

// Takes the box of the slot's element anew and files it again.
void ElementPickIndex::Place(int slot, CCadElement& element) {
  Leave(slot);
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.place = rule_(element, s.box) && FiniteBox(s.box) ? kLarge : kUnplaced;  // Enter decides grid or large
  Enter(slot);
}

void ElementPickIndex::Rebuild(const CVessaCurvesBase& container, PickBoxRule rule) {
  container_ = &container;
  rule_ = rule;
  gateSerial_ = container.GetGateSerial();
  arrayStamp_ = container.GetChangeStamp();
  arrayChanges_ = container.GetArrayChanges();
  // Changes noted while the boxes are taken (a smart shape builds its outline) need no second look.
  changeSequence_ = GeometryChangeSequence();
  const int n = container.GetSize();
  slots_.assign(static_cast<std::size_t>(n), Slot{{0, 0, 0, 0}, nullptr, 0, 0, 0, 0, 0, kUnplaced, 0, 0});
  freeSlots_.clear();
  large_.clear();
  unplaced_.clear();
  query_ = 0;
  live_ = n;
  builtWith_ = n;
  slotsArePositions_ = true;
  idsRise_ = true;
  std::int32_t lowestId = 0, highestId = 0;
  VessaBox all{0, 0, 0, 0};
  int placed = 0;
  for (int i = 0; i < n; ++i) {
    CCadElement* e = container.GetAt(i);
    Slot& s = slots_[static_cast<std::size_t>(i)];
    s.element = e;
    s.id = e->GetId();
    if (i > 0 && slots_[static_cast<std::size_t>(i) - 1].id >= s.id) idsRise_ = false;
    lowestId = i == 0 ? s.id : std::min(lowestId, s.id);
    highestId = i == 0 ? s.id : std::max(highestId, s.id);
    if (!rule(*e, s.box) || !FiniteBox(s.box)) continue;
    s.place = kLarge;
    all = placed == 0 ? s.box
                      : VessaBox{std::min(all.minX, s.box.minX), std::min(all.minY, s.box.minY),
                                 std::max(all.maxX, s.box.maxX), std::max(all.maxY, s.box.maxY)};
    ++placed;
  }
  // Edits are followed only while ids rise along the array: then the order of ids is the order
  // of positions, and a binary search over the array finds each slot's position.
  followsEdits_ = idsRise_;
  if (followsEdits_) {
    idSlots_.Reset(lowestId < 0 ? -1 : highestId, n);
    for (int i = 0; i < n; ++i) idSlots_.Set(slots_[static_cast<std::size_t>(i)].id, i, n);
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

bool ElementPickIndex::Follow(const CVessaCurvesBase& container, const std::vector<ArrayEdit>& edits) {
  std::vector<int> added;
  for (const ArrayEdit& edit : edits) {
    if (edit.added) {
      if (idSlots_.Find(edit.id) >= 0) return false;  // an id given twice: ids no longer rise
      int slot = 0;
      if (freeSlots_.empty()) {
        slot = static_cast<int>(slots_.size());
        slots_.push_back(Slot{{0, 0, 0, 0}, nullptr, 0, 0, 0, 0, 0, kFree, 0, 0});
      } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
      }
      // The lists that still hold a reused slot stay marked, so the slot is never listed twice.
      Slot& s = slots_[static_cast<std::size_t>(slot)];
      s.element = edit.element;
      s.id = edit.id;
      s.place = kWaiting;
      ++live_;
      idSlots_.Set(edit.id, slot, live_);
      added.push_back(slot);
    } else {
      const int slot = idSlots_.Find(edit.id);
      if (slot < 0) return false;
      Slot& s = slots_[static_cast<std::size_t>(slot)];
      if (s.element != edit.element) return false;
      Leave(slot);
      s.place = kFree;
      s.element = nullptr;
      idSlots_.Erase(edit.id);
      freeSlots_.push_back(slot);
      --live_;
    }
  }
  if (live_ != container.GetSize()) return false;
  // Each new element must sit where its id says, between smaller and larger ids.
  const int n = container.GetSize();
  for (int slot : added) {
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    if (s.place != kWaiting) continue;  // removed again, or the slot reused and placed already
    bool found = false;
    const int i = container.SearchId(s.id, found);
    CCadElement* e = found ? container.GetAt(i) : nullptr;
    if (e != s.element) return false;
    if (i > 0 && container.GetAt(i - 1)->GetId() >= s.id) return false;
    if (i + 1 < n && container.GetAt(i + 1)->GetId() <= s.id) return false;
    s.place = kUnplaced;
    Place(slot, *e);
  }
  slotsArePositions_ = false;
  return true;
}

void ElementPickIndex::Sync(const CVessaCurvesBase& container, PickBoxRule rule) {
  if (!built_ || &container != container_ || rule != rule_ || container.GetGateSerial() != gateSerial_) {
    Rebuild(container, rule);
    return;
  }
  if (container.GetChangeStamp() != arrayStamp_) {
    edits_.clear();
    std::uint64_t now = 0;
    if (!followsEdits_ || !container.GetArrayEditsSince(arrayChanges_, edits_, now) || !Follow(container, edits_) ||
        live_ > kGrowthBeforeRebuild * std::max(builtWith_, kSmallestRegrid)) {
      Rebuild(container, rule);
      return;
    }
    arrayStamp_ = container.GetChangeStamp();
    arrayChanges_ = now;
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
    CCadElement* e = found ? container.GetAt(i) : nullptr;
    if (!e || e != change.element) continue;
    const int slot = followsEdits_ ? idSlots_.Find(change.id) : i;
    if (slot >= 0) Place(slot, *e);
  }
}

void ElementPickIndex::List(int slot) {
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.seen == query_) return;
  s.seen = query_;
  found_.push_back(slot);
}

const std::vector<int>& ElementPickIndex::Candidates(const CVessaCurvesBase& container, PickBoxRule rule, double x,
                                                     double y, double reach) {
  Sync(container, rule);
  result_.clear();
  found_.clear();
  const int n = container.GetSize();
  // A point or reach the grid cannot place, or a reach over more cells than there are elements:
  // every element is a candidate.
  const bool placeable = std::isfinite(x) && std::isfinite(y) && reach >= 0 && std::isfinite(reach);
  const std::int32_t x0 = placeable ? CellX(x - reach) : 0, x1 = placeable ? CellX(x + reach) : 0;
  const std::int32_t y0 = placeable ? CellY(y - reach) : 0, y1 = placeable ? CellY(y + reach) : 0;
  if (!placeable || std::int64_t{x1 - x0 + 1} * (y1 - y0 + 1) > static_cast<std::int64_t>(n)) {
    for (int i = 0; i < n; ++i) result_.push_back(i);
    return result_;
  }
  // Room for the rounding of boxes and coordinates far from the origin.
  reach += kPickBoxSlack * (1.0 + std::fabs(x) + std::fabs(y) + reach);
  if (++query_ == 0) {
    for (Slot& s : slots_) s.seen = 0;
    query_ = 1;
  }
  // The lists keep slots that left them; the slots tell.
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
  if (slotsArePositions_) {
    result_.assign(found_.begin(), found_.end());
    std::sort(result_.begin(), result_.end());
    return result_;
  }
  // Ids rise along the array: ordered by id is ordered by position.
  ids_.clear();
  for (int slot : found_) ids_.push_back(slots_[static_cast<std::size_t>(slot)].id);
  std::sort(ids_.begin(), ids_.end());
  for (std::int32_t id : ids_) {
    bool found = false;
    const int i = container.SearchId(id, found);
    if (found) result_.push_back(i);
  }
  return result_;
}

}  // namespace drawing
