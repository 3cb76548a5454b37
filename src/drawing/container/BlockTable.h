// CBlockTable: a drawing's block definitions, kept sorted by name without regard to case, with
// the table record ("v1.00", count, definitions) that the container stream places. Names compare
// as the stored 8-bit text folded to lower case, byte by byte: the order the stored tables have.
// Lookups by name go through a hash of the folded names; new definitions wait at the end and
// are put in order at the next access by position, so an import that adds many definitions one
// by one, looking each name up, costs no more than sorting them once.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/container/BlockDef.h"

class CFile;

// Negative, zero or positive as a sorts before, with or after b: both names in Windows-1252,
// folded to lower case (ASCII and the 1252 letters), compared byte by byte. Every block name
// lookup and the table order use this one rule, so "A" and "a" are always the same name.
int CompareBlockNames(const std::string& a, const std::string& b);
namespace drawing {
// The text CompareBlockNames compares: name in Windows-1252, folded to lower case. Two names are
// the same block name exactly when their folded names are equal, and folded names compare (as
// std::string) in the order CompareBlockNames gives.
std::string FoldedBlockName(const std::string& name);
}  // namespace drawing

class CBlockTable {
 public:
  static constexpr const char* kVersion = "v1.00";

  CBlockTable() = default;
  CBlockTable(const CBlockTable&) = delete;
  CBlockTable& operator=(const CBlockTable&) = delete;

  int GetSize() const { return static_cast<int>(entries_.size()); }
  // The definition at index, or null outside the table.
  CBlockDef* GetAt(int index) const;
  void RemoveAll();

  // With includeErased (undo snapshots) every definition; otherwise the live ones only, and the
  // count says exactly how many follow.
  void Write(CFile& f, bool includeErased) const;
  // Replaces the definitions (created with owner as their owning container). False on a newer
  // version (message 64033), a count the data cannot hold, or the first definition that fails;
  // the table is then left empty rather than half read. Definitions stored out of order are put
  // in order, so lookups stay exact on foreign or damaged files.
  bool Read(CFile& f, const CVessaCurvesBase& owner);

  // Binary search by name: the index with found true, else the insertion position.
  int SearchName(const std::string& name, bool& found) const;
  CBlockDef* FindByName(const std::string& name) const;
  // Null when a definition of that name (any case) exists; otherwise a new empty definition of
  // owner, named name, inserted at its sorted position.
  CBlockDef* AddNew(const CVessaCurvesBase& owner, const std::string& name);
  void RemoveAt(int index);
  void RemoveByName(const std::string& name);

  // Undo (step > 0) revives the definitions erased at step; the named ones are revived too, or,
  // for a redo (bit 15 of step set), erased again. Returns the number touched.
  int RestoreErased(std::int16_t step, const std::list<std::string>& nameList);

 private:
  struct Entry {
    std::string key;  // FoldedBlockName of the definition's name when it was added
    std::unique_ptr<CBlockDef> def;
  };
  // Puts the definitions added since the last access by position in order.
  void Settle() const;
  // The key's entry in byKey_ points at the first definition of that key left (a damaged stored
  // table may hold a name twice), or is dropped when none is.
  void RepointKey(const std::string& key);

  // [0, sorted_) in order by key; the rest in the order added.
  mutable std::vector<Entry> entries_;
  mutable std::size_t sorted_ = 0;
  std::unordered_map<std::string, CBlockDef*> byKey_;
};
