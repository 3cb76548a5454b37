// The block table: the one name rule (Windows-1252 text folded to lower case), the sorted
// lookups and insertions, the table record and the undo restoring of erased definitions.
#include "drawing/container/BlockTable.h"

#include <algorithm>
#include <cstdlib>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/SortedSearch.h"
#include "platform/strings/Text.h"

namespace {

// Lower case of a Windows-1252 byte: ASCII letters, the accented capitals 0xC0..0xDE (0xD7 is
// the multiplication sign) and the four capitals 1252 keeps below 0xA0.
unsigned char FoldCp1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + ('a' - 'A'));
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
  switch (c) {
    case 0x8A:
      return 0x9A;  // S caron
    case 0x8C:
      return 0x9C;  // OE
    case 0x8E:
      return 0x9E;  // Z caron
    case 0x9F:
      return 0xFF;  // Y diaeresis
    default:
      return c;
  }
}

// The smallest a stored definition can be: version and empty name (9 + 4), kind flags (2), two
// empty container streams (45 each), base point (16), two empty texts (8), factors (16), flag C
// (1), three empty texts (12), value D (4), flags E and F (2).
constexpr std::size_t kMinDefinitionBytes = 9 + 4 + 2 + 45 + 16 + 45 + 8 + 16 + 1 + 12 + 4 + 2;

}  // namespace

int CompareBlockNames(const std::string& a, const std::string& b) {
  const std::string x = platform::Utf8ToCp1252(a);
  const std::string y = platform::Utf8ToCp1252(b);
  const std::size_t n = std::min(x.size(), y.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char cx = FoldCp1252(static_cast<unsigned char>(x[i]));
    const unsigned char cy = FoldCp1252(static_cast<unsigned char>(y[i]));
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  return CompareValues(x.size(), y.size());
}

std::string drawing::FoldedBlockName(const std::string& name) {
  std::string folded = platform::Utf8ToCp1252(name);
  for (char& c : folded) c = static_cast<char>(FoldCp1252(static_cast<unsigned char>(c)));
  return folded;
}

void CBlockTable::Settle() const {
  if (sorted_ == entries_.size()) return;
  const auto byKey = [](const Entry& a, const Entry& b) { return a.key < b.key; };
  const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(sorted_);
  std::stable_sort(middle, entries_.end(), byKey);
  std::inplace_merge(entries_.begin(), middle, entries_.end(), byKey);
  sorted_ = entries_.size();
}

void CBlockTable::RepointKey(const std::string& key) {
  Settle();
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, const std::string& k) { return e.key < k; });
  if (it != entries_.end() && it->key == key)
    byKey_[key] = it->def.get();
  else
    byKey_.erase(key);
}

CBlockDef* CBlockTable::GetAt(int index) const {
  if (index < 0 || index >= GetSize()) return nullptr;
  Settle();
  return entries_[static_cast<std::size_t>(index)].def.get();
}

void CBlockTable::RemoveAll() {
  entries_.clear();
  sorted_ = 0;
  byKey_.clear();
}

void CBlockTable::Write(CFile& f, bool includeErased) const {
  Settle();
  ScriviStringaArchivio(f, kVersion);
  std::int32_t n = 0;
  for (const Entry& e : entries_) n += includeErased || !e.def->IsErased();
  WriteInt32(f, n);
  for (const Entry& e : entries_)
    if (includeErased || !e.def->IsErased()) e.def->Write(f);
}

bool CBlockTable::Read(CFile& f, const CVessaCurvesBase& owner) {
  std::string stored;
  if (!ReadRecordVersion(f, kVersion, stored)) return false;
  RemoveAll();
  std::int32_t n = 0;
  if (!ReadCount(f, n, kMinDefinitionBytes)) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    auto def = std::make_unique<CBlockDef>(owner);
    if (!def->Read(f)) {
      RemoveAll();
      return false;
    }
    std::string key = drawing::FoldedBlockName(def->name);
    byKey_.emplace(key, def.get());  // a name stored twice: the first one answers
    entries_.push_back({std::move(key), std::move(def)});
  }
  // Stored tables are already sorted, and then this changes nothing.
  Settle();
  return true;
}

int CBlockTable::SearchName(const std::string& name, bool& found) const {
  Settle();
  const std::string key = drawing::FoldedBlockName(name);
  return SortedSearch(
      GetSize(), [&](int i) { return key.compare(entries_[static_cast<std::size_t>(i)].key); }, found);
}

CBlockDef* CBlockTable::FindByName(const std::string& name) const {
  const auto it = byKey_.find(drawing::FoldedBlockName(name));
  return it == byKey_.end() ? nullptr : it->second;
}

CBlockDef* CBlockTable::AddNew(const CVessaCurvesBase& owner, const std::string& name) {
  std::string key = drawing::FoldedBlockName(name);
  if (byKey_.count(key)) return nullptr;
  auto def = std::make_unique<CBlockDef>(owner);
  def->name = name;
  CBlockDef* added = def.get();
  byKey_.emplace(key, added);
  entries_.push_back({std::move(key), std::move(def)});
  return added;
}

void CBlockTable::RemoveAt(int index) {
  if (index < 0 || index >= GetSize()) return;
  Settle();
  const auto at = entries_.begin() + index;
  const std::string key = at->key;
  entries_.erase(at);
  sorted_ = entries_.size();
  RepointKey(key);
}

void CBlockTable::RemoveByName(const std::string& name) {
  bool found = false;
  const int i = SearchName(name, found);
  if (found) RemoveAt(i);
}

int CBlockTable::RestoreErased(std::int16_t step, const std::list<std::string>& nameList) {
  int n = 0;
  for (Entry& e : entries_) {
    if (e.def->erased != step) continue;
    e.def->erased = static_cast<std::int16_t>(-step);
    ++n;
  }
  // Bit 15 set: a redo (negated step) erases the listed definitions again; an undo revives them.
  const bool erase = (static_cast<std::uint16_t>(step) & 0x8000) != 0;
  for (const std::string& name : nameList) {
    if (CBlockDef* d = FindByName(name)) {
      const auto mark = static_cast<std::int16_t>(std::abs(d->erased));
      d->erased = erase ? mark : static_cast<std::int16_t>(-mark);
    }
  }
  return n + static_cast<int>(nameList.size());
}
