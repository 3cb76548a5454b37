// What every form of element container answers: id lookups over the (mostly rising) ids, counts
// and selection filters over live elements, cached extents, layer lookups, units, and the gate
// that keeps the element array still while a writer walks it.
#include <algorithm>
#include <atomic>
#include <cmath>

#include "drawing/container/VessaCurves.h"
#include "drawing/values/SortedSearch.h"

namespace {

// Live (not erased) with geometry given: what is counted, written and selected.
bool IsLiveTyped(const CCadElement* e) { return e && !e->IsErased() && e->GetType() > 0; }
bool IsSelectedLive(const CCadElement* e) { return IsLiveTyped(e) && e->IsSelected(); }

}  // namespace

// ---- write gate

namespace {
// One sequence for every gate of the process: a stamp never repeats, whichever gate drew it.
std::atomic<std::uint64_t> g_changeStamps{0};
// The increment comes before the return, so the first number drawn is 1 and 0 never equals a drawn
// stamp or serial.
std::uint64_t NextChangeStamp() { return ++g_changeStamps; }
}  // namespace

// Edits kept per gate: enough for a selection deleted at once; more and the reader starts afresh.
constexpr std::size_t kMostKeptEdits = 8192;

// Both numbers are drawn at birth, so a gate that has seen no change yet already differs from
// every other gate. The change count and editsFrom_ start at 0, so the first change is number 1.
WriteGate::WriteGate() : stamp_(NextChangeStamp()), serial_(NextChangeStamp()) {}

std::uint64_t WriteGate::Changes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return changes_;
}

// Takes no lock itself: the caller already holds mutex_ through WaitForChange, and std::mutex
// cannot be locked twice by one thread. For the same reason a caller holding that lock must not
// call Changes, ChangeStamp or EditsSince.
void WriteGate::NoteEdit(const CCadElement* element, std::int32_t id, bool added) const {
  if (edits_.size() >= kMostKeptEdits) {
    // The current change loses its earlier edits with the rest: no reader can follow it.
    edits_.clear();
    // With changes_ at 5, a reader that stopped at 4 is now refused, while one that starts from 5
    // can follow change 6 onwards.
    editsFrom_ = changes_;
    return;
  }
  if (editsFrom_ == changes_) return;  // a change already dropped stays dropped
  edits_.push_back({element, id, added, changes_});
}

// Sets now even when it returns false, so a reader that then walks every element knows the count
// to resume from. A refusal leaves out at the length it came with.
bool WriteGate::EditsSince(std::uint64_t since, std::vector<ArrayEdit>& out, std::uint64_t& now) const {
  std::lock_guard<std::mutex> lock(mutex_);
  now = changes_;
  if (since < editsFrom_ || since > changes_) return false;
  // Edits are appended with a count that never falls, which is what lets a binary search find the
  // first one after since.
  auto it = std::partition_point(edits_.begin(), edits_.end(), [&](const ArrayEdit& e) { return e.change <= since; });
  // Every change after `since` must have noted at least one edit.
  std::uint64_t next = since + 1;
  const std::size_t first = out.size();
  for (; it != edits_.end(); ++it) {
    // next is the change whose first edit is still awaited. With since 3 and edits of changes 4,
    // 4, 5, it goes to 5, stays there for the second 4, then goes to 6. Had change 4 noted
    // nothing, the first edit met would be 5, neither 4 nor 3, and the reader is refused.
    if (it->change == next) {
      ++next;
    } else if (it->change != next - 1) {
      out.resize(first);
      return false;
    }
    out.push_back(*it);
  }
  // Catches silent changes at the end of the range, which the loop cannot see. When since equals
  // changes_ the loop does not run and the test passes: true, with nothing appended.
  if (next != changes_ + 1) {
    out.resize(first);
    return false;
  }
  return true;
}

std::uint64_t WriteGate::ChangeStamp() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return stamp_;
}

// Waits for a change in progress, since that change holds mutex_ to its end. Each call needs its
// own EndWrite, or later changes block for good.
void WriteGate::BeginWrite() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++writers_;
}

void WriteGate::EndWrite() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    --writers_;
  }
  // Wakes all waiters, as several changes may be blocked; each checks writers_ again under the
  // lock and they proceed one at a time.
  idle_.notify_all();
}

bool WriteGate::IsBeingWritten() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return writers_ > 0;
}

// Must not be called by a thread between its own BeginWrite and EndWrite: it would wait for
// itself.
std::unique_lock<std::mutex> WriteGate::WaitForChange() const {
  std::unique_lock<std::mutex> lock(mutex_);
  if (writers_ > 0) {
    ++waiting_;
    // The wait releases mutex_, so EndWrite can lower writers_ and Waiting can read the count
    // meanwhile.
    idle_.wait(lock, [this] { return writers_ == 0; });
    --waiting_;
  }
  // Every caller changes the array under the lock it gets here.
  stamp_ = NextChangeStamp();
  ++changes_;
  return lock;
}

int WriteGate::Waiting() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_;
}

// ---- finding

int CVessaCurvesBase::SearchId(std::int32_t id, bool& found) const {
  return SortedSearch(
      GetSize(), [&](int i) { return CompareValues(id, GetAt(i)->GetId()); }, found);
}

int CVessaCurvesBase::FindIndexById(std::int32_t id) const {
  bool found = false;
  const int i = SearchId(id, found);
  if (found) return i;
  // Where ids do not rise, as in 5, 6, 1, the binary search can miss one that is there. The scan
  // settles it, at the cost of a full pass for an absent id.
  for (int k = 0; k < GetSize(); ++k)
    if (GetAt(k)->GetId() == id) return k;
  return -1;
}

drawing::ElementPickIndex& CVessaCurvesBase::GetPickIndex() const {
  if (!pickIndex_) pickIndex_ = std::make_unique<drawing::ElementPickIndex>();
  return *pickIndex_;
}

// Erased elements are found too; the caller checks the mark if it matters.
CCadElement* CVessaCurvesBase::FindById(std::int32_t id) const {
  const int i = FindIndexById(id);
  return i < 0 ? nullptr : GetAt(i);
}

CCadElement* CVessaCurvesBase::GetFirstSelected() const {
  for (int i = 0; i < GetSize(); ++i)
    if (IsSelectedLive(GetAt(i))) return GetAt(i);
  return nullptr;
}

// ---- counting and selection filters

int CVessaCurvesBase::CountLive() const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) n += IsLiveTyped(GetAt(i));
  return n;
}

// Print areas are left out here only: CountSelectedOfType and CountSelectedInFilter count them
// when the type or mask matches.
int CVessaCurvesBase::CountSelected() const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) {
    const CCadElement* e = GetAt(i);
    n += IsSelectedLive(e) && e->GetType() != kTypePrintArea;
  }
  return n;
}

int CVessaCurvesBase::CountSelectedOfType(int type) const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) n += IsSelectedLive(GetAt(i)) && GetAt(i)->GetType() == type;
  return n;
}

int CVessaCurvesBase::CountSelectedInFilter(std::uint32_t mask) const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) n += IsSelectedLive(GetAt(i)) && GetAt(i)->MatchesTypeFilter(mask) != 0;
  return n;
}

int CVessaCurvesBase::CountOfType(int type) const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) n += IsLiveTyped(GetAt(i)) && GetAt(i)->GetType() == type;
  return n;
}

int CVessaCurvesBase::CountInFilter(std::uint32_t mask) const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i) n += IsLiveTyped(GetAt(i)) && GetAt(i)->MatchesTypeFilter(mask) != 0;
  return n;
}

// Only clears marks, never sets one, and does not skip erased elements.
void CVessaCurvesBase::KeepSelectedOfType(int type) {
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement* e = GetAt(i);
    if (e->IsSelected() && e->GetType() != type) e->Select(false, 0);
  }
}

void CVessaCurvesBase::KeepSelectedInFilter(std::uint32_t mask) {
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement* e = GetAt(i);
    if (e->IsSelected() && e->MatchesTypeFilter(mask) == 0) e->Select(false, 0);
  }
}

bool CVessaCurvesBase::DeselectUnselectable() {
  bool any = false;
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement* e = GetAt(i);
    if (!e->IsSelected()) continue;
    const CLayer* layer = GetElementLayer(e);
    // An element without a layer is judged by the type filter alone.
    if ((layer && !layer->IsSelectable()) || e->MatchesTypeFilter(typeFilter_) == 0) {
      e->Select(false, 0);
      any = true;
    }
  }
  return any;
}

void CVessaCurvesBase::SetModifiedFlagAll(bool on) {
  for (int i = 0; i < GetSize(); ++i) GetAt(i)->SetModifiedFlag(on);
}

int CVessaCurvesBase::CountSelectedBridges() const {
  int n = 0;
  for (int i = 0; i < GetSize(); ++i)
    if (ElementMachining* m = GetAt(i)->GetMachining(false)) n += m->CountSelectedBridges();
  return n;
}

// ---- extents

void CVessaCurvesBase::RecomputeExtents(bool selectedOnly) {
  extents_.SetEmpty();
  printExtents_.SetEmpty();
  for (int i = 0; i < GetSize(); ++i) {
    const CCadElement* e = GetAt(i);
    if (!selectedOnly || e->IsSelected()) GrowExtents(*e);
  }
  if (!selectedOnly && !extraRect_.IsEmpty()) {
    if (extents_.IsZero())
      extents_ = extraRect_;
    else
      extents_.SetUnion(extents_, extraRect_);
  }
}

// Can only enlarge the cached boxes; after a removal or a move inwards, RecomputeExtents is
// needed.
void CVessaCurvesBase::GrowExtents(const CCadElement& element) {
  if (element.IsErased() || !element.GetCurve()) return;
  // The queries may build a missing display curve; the element's stored state is not changed.
  const CRettangolo box = const_cast<CCadElement&>(element).GetExtents();
  CRettangolo& target = element.GetType() == kTypePrintArea ? printExtents_ : extents_;
  // A zero target means no box yet. Merging into it would pull in the origin: a box from 10 to 20
  // would become 0 to 20.
  if (target.IsZero()) {
    target = box;
    return;
  }
  target.left = std::min(target.left, box.left);
  target.bottom = std::min(target.bottom, box.bottom);
  target.right = std::max(target.right, box.right);
  target.top = std::max(target.top, box.top);
}

CRettangolo CVessaCurvesBase::GetExtents(bool includePrintAreas) {
  if (extents_.IsEmpty()) RecomputeExtents(false);
  if (!includePrintAreas || printExtents_.IsEmpty()) return extents_;
  // Reached still empty when the drawing has print areas but nothing else with extents.
  if (extents_.IsEmpty()) return printExtents_;
  CRettangolo both;
  both.SetUnion(extents_, printExtents_);
  return both;
}

CRettangolo CVessaCurvesBase::GetShownExtents() {
  CRettangolo shown;
  bool any = false;
  for (int i = 0; i < GetSize(); ++i) {
    CCadElement* e = GetAt(i);
    if (e->IsErased() || !e->GetCurve() || e->GetType() == kTypePrintArea) continue;
    // Negative layer fields skip the layer test, so those elements count as shown.
    if (e->GetLayer() >= 0 && tables_) {
      const CLayer* layer = tables_->layers.LayerAt(e->GetLayer());
      if (!layer) layer = tables_->layers.LayerAt(0);
      if (layer && layer->On == 0) continue;
    }
    const CRettangolo box = e->GetExtents();
    if (any)
      shown.SetUnion(shown, box);
    else
      shown = box;
    any = true;
  }
  if (!any) return GetExtents(false);
  if (!extraRect_.IsEmpty()) shown.SetUnion(shown, extraRect_);
  return shown;
}

// ---- tables

std::string CVessaCurvesBase::GetLayerName(int index) const {
  const CLayer* l = tables_ ? tables_->layers.LayerAt(index) : nullptr;
  return l ? l->name : std::string();
}

const CLayer* CVessaCurvesBase::GetLayerOfField(std::int16_t value) const {
  if (value < 0 || !tables_) return nullptr;  // bit 15 set: toolpaths keep operation ids there
  return tables_->layers.LayerAt(value);
}

CLayer* CVessaCurvesBase::GetElementLayer(const CCadElement* element) const {
  if (!element || !tables_) return nullptr;
  return tables_->layers.GetAt(element->GetLayer());
}

// ---- units

void CVessaCurvesBase::SetUnits(const std::string& name, const std::string& abbreviation, double factor) {
  unitsName_ = name;
  unitsAbbreviation_ = abbreviation;
  unitsFactor_ = factor;
}

// Goes by millimetres per unit, not by the units name.
bool CVessaCurvesBase::IsInch() const { return std::fabs(unitsFactor_ - 25.4) <= 1e-7; }

// With a factor of 25.4 and scale 10, a length of 2 gives 2 x 25.4 / 10 = 5.08; PaperToDrawing
// turns 5.08 back into 2.
double CVessaCurvesBase::DrawingToPaper(double length, double scale) const {
  return length * unitsFactor_ / (scale < 0 ? printScale_ : scale);
}

double CVessaCurvesBase::PaperToDrawing(double length, double scale) const {
  return (scale < 0 ? printScale_ : scale) * (length / unitsFactor_);
}
