// CBridge and CBridgeList: records, copies, selection, picking and transforms.
#include "cam/bridges/Bridge.h"

#include <cmath>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/ModelTolerances.h"
#include "drawing/values/Rettangolo.h"

namespace {

// A document bridge record with its version text: the least a count of bridges stands for.
constexpr std::size_t kSmallestBridgeRecordBytes = 9 + 8 + 8 + 8 + 4;

// Once positions change, the stored path points no longer match them; with placed at 0,
// NextAlongPath skips the bridges until PlaceOnPath sets the flag again.
void ClearPlaced(std::vector<std::unique_ptr<CBridge>>& bridges) {
  for (auto& b : bridges) b->placed = 0;
}

}  // namespace

// ---- CBridge

CBridge::CBridge() = default;

CBridge::CBridge(const CPunto2D& at, double l, std::int32_t contour) : position(at), length(l), contourIndex(contour) {}

void CBridge::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteDouble(f, position.x);
  WriteDouble(f, position.y);
  WriteDouble(f, length);
  WriteInt32(f, contourIndex);
  // Only undo snapshots carry the region each bridge came from.
  if (CarriesEraseMarks(f)) {
    WriteDouble(f, thicknessCopy);
    WriteInt32(f, elementId);
  }
}

cam::ReadOutcome CBridge::Read(CFile& f) {
  std::string version;
  if (const auto v = cam::ReadVersionText(f, VersioneRecord(), version); v != cam::ReadOutcome::kRead) return v;
  // Reading into a copy keeps this bridge whole on failure, and fields the record lacks, such as
  // selected and placed, keep their present values.
  CBridge read = *this;
  if (!ReadDouble(f, read.position.x) || !ReadDouble(f, read.position.y) || !ReadDouble(f, read.length) ||
      !ReadInt32(f, read.contourIndex))
    return cam::ReadOutcome::kDamaged;
  if (CarriesEraseMarks(f) && (!ReadDouble(f, read.thicknessCopy) || !ReadInt32(f, read.elementId)))
    return cam::ReadOutcome::kDamaged;
  *this = read;
  return cam::ReadOutcome::kRead;
}

// ---- CBridgeList

CBridge* CBridgeList::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? bridges_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CBridgeList::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return false;
  // Later bridges move down one index. Pointers to them stay valid because the list holds them by
  // unique_ptr; a pointer to the removed one does not.
  bridges_.erase(bridges_.begin() + index);
  return true;
}

int CBridgeList::Add(const CPunto2D& at, double length, double t, std::int32_t contour) {
  // The list has one thickness, so the newest value applies to the earlier bridges too.
  thickness = t;
  bridges_.push_back(std::make_unique<CBridge>(at, length, contour));
  return GetSize() - 1;
}

CBridge* CBridgeList::AddDefault() {
  bridges_.push_back(std::make_unique<CBridge>());
  return bridges_.back().get();
}

int CBridgeList::AddCopy(const CBridge& bridge) {
  // An unstamped bridge has a thicknessCopy of 0, which would become the list's thickness; AddFrom
  // stamps it first.
  thickness = bridge.thicknessCopy;
  bridges_.push_back(std::make_unique<CBridge>(bridge));
  return GetSize() - 1;
}

void CBridgeList::AddFrom(const CBridgeList& source, std::int32_t regionId) {
  // Appending to the list being walked would invalidate the loop's iterators.
  if (&source == this) return;
  for (const auto& b : source.bridges_) {
    // The stamps are written into the source's own bridges: a const list still gives access to the
    // objects its pointers own.
    b->elementId = regionId;
    b->thicknessCopy = source.thickness;
    AddCopy(*b);
  }
}

void CBridgeList::Copy(const CBridgeList& source) {
  // Without this test, clear() would empty the source before it is copied.
  if (&source == this) return;
  bridges_.clear();
  for (const auto& b : source.bridges_) bridges_.push_back(std::make_unique<CBridge>(*b));
  thickness = source.thickness;
}

void CBridgeList::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  WriteInt32(f, GetSize());
  for (const auto& b : bridges_) b->Write(f);
  WriteDouble(f, thickness);
}

cam::ReadOutcome CBridgeList::Read(CFile& f) {
  // Bridges and thickness are swapped in only after both have been read. With at least 37 bytes to
  // a bridge, a count of 10 needs 370 bytes.
  std::vector<std::unique_ptr<CBridge>> read;
  const cam::ReadOutcome outcome =
      cam::ReadCountedList(f, kSmallestBridgeRecordBytes, read, [](CBridge& b, CFile& file) { return b.Read(file); });
  if (outcome != cam::ReadOutcome::kRead) return outcome;
  double t = 0;
  if (!ReadDouble(f, t)) return cam::ReadOutcome::kDamaged;
  bridges_ = std::move(read);
  thickness = t;
  return cam::ReadOutcome::kRead;
}

void CBridgeList::SelectAll(bool flag) {
  for (auto& b : bridges_) b->selected = flag ? 1 : 0;
}

int CBridgeList::CountSelected() const {
  int n = 0;
  for (const auto& b : bridges_) n += b->selected ? 1 : 0;
  return n;
}

void CBridgeList::SelectInWindow(const CPunto2D& a, const CPunto2D& b) {
  CRettangolo r;
  // The corners may come in any order: (10, 2) and (4, 8) give left 4, right 10, bottom 2 and top
  // 8 before the slack.
  r.left = std::min(a.x, b.x) - kBridgeWindowSlack;
  r.right = std::max(a.x, b.x) + kBridgeWindowSlack;
  r.bottom = std::min(a.y, b.y) - kBridgeWindowSlack;
  r.top = std::max(a.y, b.y) + kBridgeWindowSlack;
  for (auto& bridge : bridges_)
    if (r.Contains(bridge->position.x, bridge->position.y)) bridge->selected = 1;
}

int CBridgeList::FindNearest(const CPunto2D& p, double maxDistance, bool select, bool shiftDown) {
  int best = -1;
  // This start value limits the search even when maxDistance is 0 or less. The strict comparison
  // below keeps the lowest index on a tie.
  double bestDistance = kBridgePickStartDistance;
  for (int i = 0; i < GetSize(); ++i) {
    const CPunto2D& q = bridges_[static_cast<std::size_t>(i)]->position;
    const double distance = std::hypot(q.x - p.x, q.y - p.y);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  if (best < 0 || (maxDistance > 0 && bestDistance > maxDistance)) return -1;
  if (select) {
    CBridge& b = *bridges_[static_cast<std::size_t>(best)];
    // Other bridges keep their selection; a caller wanting a single selection clears it first with
    // SelectAll(false).
    b.selected = shiftDown ? (b.selected ? 0 : 1) : 1;
  }
  return best;
}

void CBridgeList::Move(double dx, double dy) {
  for (auto& b : bridges_) {
    b->position.x += dx;
    b->position.y += dy;
  }
  ClearPlaced(bridges_);
}

void CBridgeList::Rotate(const CPunto2D& c, double angle) {
  const double cs = std::cos(angle), sn = std::sin(angle);
  for (auto& b : bridges_) {
    // Both offsets are taken before position.x is overwritten, since the new y needs the old x.
    // About (1, 1) by a quarter turn, (3, 1) has offsets 2 and 0 and lands on (1, 3).
    const double x = b->position.x - c.x, y = b->position.y - c.y;
    b->position.x = c.x + x * cs - y * sn;
    b->position.y = c.y + x * sn + y * cs;
  }
  ClearPlaced(bridges_);
}

void CBridgeList::Mirror(const CPunto2D& p1, const CPunto2D& p2) {
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  const double d2 = dx * dx + dy * dy;
  // Two equal points define no line and would divide by zero, so the positions stay, though the
  // placed flags are still cleared. For the line (0, 0) to (0, 10), a bridge at (3, 4) has t = 0.4
  // and foot (0, 4), and goes to (-3, 4).
  if (d2 > 0) {
    for (auto& b : bridges_) {
      // The foot of the perpendicular, then as far again beyond the line.
      const double t = ((b->position.x - p1.x) * dx + (b->position.y - p1.y) * dy) / d2;
      const double fx = p1.x + t * dx, fy = p1.y + t * dy;
      b->position.x = 2 * fx - b->position.x;
      b->position.y = 2 * fy - b->position.y;
    }
  }
  ClearPlaced(bridges_);
}

void CBridgeList::Scale(const CPunto2D& c, double factor) {
  // Only positions scale; lengths and the list's thickness stay. With centre (10, 0) and factor 2,
  // (13, 1) goes to (16, 2).
  for (auto& b : bridges_) {
    b->position.x = c.x + (b->position.x - c.x) * factor;
    b->position.y = c.y + (b->position.y - c.y) * factor;
  }
  ClearPlaced(bridges_);
}

void CBridgeList::ResetFlags() {
  // Selection and the stored path data are kept.
  for (auto& b : bridges_) b->placed = b->processed = 0;
}

void CBridgeList::ResetProcessed() {
  // Lets a new walk with NextAlongPath return the same placed bridges again.
  for (auto& b : bridges_) b->processed = 0;
}

CBridge* CBridgeList::NextAlongPath(std::int32_t pathElementId) {
  CBridge* next = nullptr;
  for (auto& b : bridges_)
    if (b->placed && !b->processed && b->pathElementId == pathElementId &&
        (!next || b->pathParameter < next->pathParameter))
      next = b.get();
  // The mark is what moves the walk on: parameters 2.5, 0.3 and 1.1 come back as 0.3, 1.1, 2.5,
  // then null. Without it each call would return the same bridge.
  if (next) next->processed = 1;
  return next;
}
