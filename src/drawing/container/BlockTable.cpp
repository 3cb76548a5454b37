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
    case 0x8A: return 0x9A;  // S caron
    case 0x8C: return 0x9C;  // OE
    case 0x8E: return 0x9E;  // Z caron
    case 0x9F: return 0xFF;  // Y diaeresis
    default: return c;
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

CBlockDef* CBlockTable::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? defs_[static_cast<std::size_t>(index)].get() : nullptr;
}

void CBlockTable::Write(CFile& f, bool includeErased) const {
  ScriviStringaArchivio(f, kVersion);
  std::int32_t n = 0;
  for (const auto& d : defs_) n += includeErased || !d->IsErased();
  WriteInt32(f, n);
  for (const auto& d : defs_)
    if (includeErased || !d->IsErased()) d->Write(f);
}

bool CBlockTable::Read(CFile& f, const CVessaCurvesBase& owner) {
  std::string stored;
  if (!ReadRecordVersion(f, kVersion, stored)) return false;
  defs_.clear();
  std::int32_t n = 0;
  if (!ReadCount(f, n, kMinDefinitionBytes)) return false;
  for (std::int32_t i = 0; i < n; ++i) {
    auto def = std::make_unique<CBlockDef>(owner);
    if (!def->Read(f)) {
      defs_.clear();
      return false;
    }
    defs_.push_back(std::move(def));
  }
  // Stored tables are already sorted, and then this changes nothing.
  std::stable_sort(defs_.begin(), defs_.end(), [](const auto& a, const auto& b) {
    return CompareBlockNames(a->name, b->name) < 0;
  });
  return true;
}

int CBlockTable::SearchName(const std::string& name, bool& found) const {
  return SortedSearch(GetSize(), [&](int i) { return CompareBlockNames(name, defs_[static_cast<std::size_t>(i)]->name); },
                      found);
}

CBlockDef* CBlockTable::FindByName(const std::string& name) const {
  bool found = false;
  const int i = SearchName(name, found);
  return found ? GetAt(i) : nullptr;
}

CBlockDef* CBlockTable::AddNew(const CVessaCurvesBase& owner, const std::string& name) {
  bool found = false;
  const int i = SearchName(name, found);
  if (found) return nullptr;
  auto def = std::make_unique<CBlockDef>(owner);
  def->name = name;
  return defs_.insert(defs_.begin() + i, std::move(def))->get();
}

void CBlockTable::RemoveAt(int index) {
  if (index >= 0 && index < GetSize()) defs_.erase(defs_.begin() + index);
}

void CBlockTable::RemoveByName(const std::string& name) {
  bool found = false;
  const int i = SearchName(name, found);
  if (found) RemoveAt(i);
}

int CBlockTable::RestoreErased(std::int16_t step, const std::list<std::string>& nameList) {
  int n = 0;
  for (auto& d : defs_) {
    if (d->erased != step) continue;
    d->erased = static_cast<std::int16_t>(-step);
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
