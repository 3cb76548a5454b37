// The linetype's derived pattern values and the linetype table in memory: slots, the case-blind
// name index, unique names for names met again. Records and files are in LinetypeFile.cpp.
#include "annotation/styles/lines/Linetypes.h"

#include <cmath>

#include "annotation/styles/records/StyleNames.h"
#include "kernel/Tolerance.h"
#include "platform/strings/StringTable.h"

using namespace annotation;

CTabellaTipiLinea g_LinetypeTable;
std::filesystem::path g_LinePatternsFolder;

namespace {

// The geometric zero of the annotation styles.

}  // namespace

// Recomputes the cached length and offset flag, so it must run again after a change to dashes,
// solid or symbols; CTipoLinea::Read does so before handing over the record. Dash advances of 0, 5
// and 2 give a length of 7.
void CTipoLinea::UpdatePatternLength() {
  patternLength_ = 0.0;
  hasOffsets_ = false;
  if (solid == 0 && !dashes.empty()) {
    for (const LinetypeDash& d : dashes) {
      patternLength_ += d.x;
      if (std::fabs(d.y) > tolerance::kZeroLength) hasOffsets_ = true;
    }
    return;
  }
  // Reached for a solid line or one without dashes: the first placement's spacing alone sets the
  // length, and without placements it stays 0.
  if (!symbols.empty()) patternLength_ = symbols.front().spacing;
}

// The first dash is left out of the test, so a list of none or one gives true.
bool CTipoLinea::IsPenDownAfterFirst() const {
  for (std::size_t i = 1; i < dashes.size(); ++i)
    if (!dashes[i].penDown) return false;
  return true;
}

// Leaves out the first dash's advance, unlike patternLength_: advances of 5, 0 and 0 give a length
// of 5 but false here.
bool CTipoLinea::DashesAdvance() const {
  double advance = 0.0;
  for (std::size_t i = 1; i < dashes.size(); ++i) advance += dashes[i].x;
  return solid == 0 && advance > tolerance::kZeroLength;
}

bool CTipoLinea::PlacementAdvances(std::size_t i) const {
  return i < symbols.size() && symbols[i].spacing > tolerance::kZeroLength;
}

std::string GetEstensioneTipiLinea() { return ".lnp"; }

CTabellaTipiLinea::CTabellaTipiLinea(const CTabellaTipiLinea& other) : IStyleTable() { *this = other; }

CTabellaTipiLinea& CTabellaTipiLinea::operator=(const CTabellaTipiLinea& other) {
  if (&other == this) return *this;
  linetypes_.clear();
  for (const auto& l : other.linetypes_) linetypes_.push_back(std::make_unique<CTipoLinea>(*l));
  // The index holds slot positions, not pointers, so it can be copied as it is once the slots are
  // cloned in the same order.
  index_ = other.index_;
  return *this;
}

// An empty name is never looked up, so unnamed slots cannot be found by name. A miss gives -1 with
// found false.
int CTabellaTipiLinea::FindIndex(const std::string& name, bool& found) const {
  const auto it = name.empty() ? index_.end() : index_.find(StyleNameKey(name));
  found = it != index_.end();
  return found ? it->second : -1;
}

int CTabellaTipiLinea::FindIndex(const std::string& name) const {
  bool found = false;
  return FindIndex(name, found);
}

CTipoLinea* CTabellaTipiLinea::Find(const std::string& name) {
  bool found = false;
  const int i = FindIndex(name, found);
  return found ? GetAt(i) : nullptr;
}

CTipoLinea* CTabellaTipiLinea::GetAt(int index) {
  return index >= 0 && index < GetSize() ? linetypes_[static_cast<std::size_t>(index)].get() : nullptr;
}

const CTipoLinea* CTabellaTipiLinea::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? linetypes_[static_cast<std::size_t>(index)].get() : nullptr;
}

bool CTabellaTipiLinea::IsValid(int index) const {
  const CTipoLinea* l = GetAt(index);
  return l && !l->name.empty();
}

// Takes ownership only on success. A name already in the table, in any case, gives -1 and leaves
// the linetype with the caller, so Read calls MakeUniqueName first. Unnamed linetypes get a slot
// but no index entry.
int CTabellaTipiLinea::Attach(std::unique_ptr<CTipoLinea>& linetype) {
  if (!linetype) return -1;
  if (!linetype->name.empty()) {
    bool found = false;
    FindIndex(linetype->name, found);
    if (found) return -1;
    // The size before the append is the position the linetype is about to take.
    index_[StyleNameKey(linetype->name)] = GetSize();
  }
  linetypes_.push_back(std::move(linetype));
  return GetSize() - 1;
}

int CTabellaTipiLinea::Add(const CTipoLinea& linetype) {
  auto copy = std::make_unique<CTipoLinea>(linetype);
  return Attach(copy);
}

// Later slots move down by one, so their index entries must be rebuilt and indices kept elsewhere
// no longer fit. ClearName avoids this by keeping the slot.
void CTabellaTipiLinea::RemoveAt(int index) {
  if (!GetAt(index)) return;
  linetypes_.erase(linetypes_.begin() + index);
  RebuildIndex();
}

void CTabellaTipiLinea::Remove(const std::string& name) {
  bool found = false;
  const int i = FindIndex(name, found);
  if (found) RemoveAt(i);
}

void CTabellaTipiLinea::ClearName(int index) {
  CTipoLinea* l = GetAt(index);
  if (!l || l->name.empty()) return;
  // The key is derived from the name, so the entry has to go before the name is cleared.
  index_.erase(StyleNameKey(l->name));
  l->name.clear();
}

// Each try starts from the name on entry, so suffixes do not pile up: with "A" and "A_1" taken,
// "A" becomes "A_2". An empty name is never found and stays empty.
void CTabellaTipiLinea::MakeUniqueName(CTipoLinea& linetype) const {
  const std::string onEntry = linetype.name;
  int suffix = 0;
  while (FindIndex(linetype.name) >= 0) linetype.name = onEntry + "_" + std::to_string(++suffix);
}

void CTabellaTipiLinea::RebuildIndex() {
  index_.clear();
  for (int i = 0; i < GetSize(); ++i)
    if (!linetypes_[static_cast<std::size_t>(i)]->name.empty())
      index_[StyleNameKey(linetypes_[static_cast<std::size_t>(i)]->name)] = i;
}

void CTabellaTipiLinea::RemoveAll() {
  linetypes_.clear();
  index_.clear();
}

// The codes are answered before the table is consulted; any other index outside the table gives an
// empty text.
std::string CTabellaTipiLinea::GetName(int index) const {
  switch (index) {
    case kLinetypeByLayer:
      return platform::LoadString(platform::kStrByLayer);
    case kLinetypeByBlock:
      return platform::LoadString(platform::kStrByBlock);
    case kLinetypeSolid:
      return platform::LoadString(platform::kStrSolidLine);
    default: {
      const CTipoLinea* l = GetAt(index);
      return l ? l->name : std::string();
    }
  }
}

// Gives -1 when the source is another kind of table, the index is outside it, or Add refuses a
// name already present; the copy is not renamed.
int CTabellaTipiLinea::AddCopyOf(const IStyleTable& source, int index) {
  const auto* table = dynamic_cast<const CTabellaTipiLinea*>(&source);
  const CTipoLinea* l = table ? table->GetAt(index) : nullptr;
  return l ? Add(*l) : -1;
}
