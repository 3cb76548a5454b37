// The symbol tables and the block table of the DXF drawing store: walks, searches, additions, and
// the case-insensitive name folding they share.
#include "dxf/store/DxfStore.h"

namespace dxf {

namespace {

// Windows-1252 upper-case letters outside ASCII and their lower-case partners.
constexpr unsigned char kScaronUpper = 0x8A, kScaronLower = 0x9A;
constexpr unsigned char kOeUpper = 0x8C, kOeLower = 0x9C;
constexpr unsigned char kZcaronUpper = 0x8E, kZcaronLower = 0x9E;
// This pair is not kCaseDistance apart, and neither are the three above, so FoldByte maps them one
// by one.
constexpr unsigned char kYdiaeresisUpper = 0x9F, kYdiaeresisLower = 0xFF;
// The multiplication sign lies inside the range of letters but has no lower case; adding the
// distance would turn it into the division sign, 0xF7.
constexpr unsigned char kLatinUpperFirst = 0xC0, kLatinUpperLast = 0xDE, kMultiplySign = 0xD7;
constexpr unsigned char kCaseDistance = 0x20;

// The byte is compared unsigned, since a plain char may be negative from 0x80 up. 0xC4 becomes
// 0xE4; lower-case letters, digits and signs come back unchanged.
char FoldByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 'A' && b <= 'Z') return static_cast<char>(b + kCaseDistance);
  if (b >= kLatinUpperFirst && b <= kLatinUpperLast && b != kMultiplySign) return static_cast<char>(b + kCaseDistance);
  switch (b) {
    case kScaronUpper:
      return static_cast<char>(kScaronLower);
    case kOeUpper:
      return static_cast<char>(kOeLower);
    case kZcaronUpper:
      return static_cast<char>(kZcaronLower);
    case kYdiaeresisUpper:
      return static_cast<char>(kYdiaeresisLower);
    default:
      return c;
  }
}

}  // namespace

// The form of the keys in byName and blockByName_: a lookup that skips it misses names stored with
// capitals. One byte gives one byte, so the length is kept.
std::string DxfFoldName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldByte(c);
  return folded;
}

// Gives the same answer as comparing two folded names, without building them. Sizes can be
// compared first because folding keeps the length.
bool DxfSameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldByte(a[i]) != FoldByte(b[i])) return false;
  return true;
}

// The map holds positions in records, so records must not be reordered or erased without
// rebuilding it. -1 means not found.
template <typename Record>
int DxfStore::Table<Record>::IndexOf(std::string_view name) const {
  const auto it = byName.find(DxfFoldName(name));
  return it == byName.end() ? -1 : it->second;
}

// A linear search, as only names are indexed. kDxfNoHandle is refused first, so it cannot match a
// record that has no handle yet.
template <typename Record>
int DxfStore::Table<Record>::IndexOf(DxfHandle handle) const {
  if (handle == kDxfNoHandle) return -1;
  for (std::size_t i = 0; i < records.size(); ++i)
    if (records[i].handle == handle) return static_cast<int>(i);
  return -1;
}

// The flags are tested as bits in this order, so the first that fits decides when several walk
// flags are set. record is input for the searches by name or handle and output on a hit; a miss
// leaves it unchanged.
template <typename Record>
DxfHandle DxfStore::Table<Record>::Find(int flags, Record& record) {
  const int count = static_cast<int>(records.size());
  int found = -1;
  bool walk = true;
  if (flags & kDxfFindFirst)
    found = count > 0 ? 0 : -1;
  else if (flags & kDxfFindLast)
    found = count - 1;
  else if (flags & kDxfFindPrevious)
    found = cursor - 1;
  else if (flags & kDxfFindNext)
    found = cursor + 1;
  else if (flags & (kDxfFindByName | kDxfFindByHandle)) {
    // A search by name or handle does not move the cursor, so it can be made in the middle of a
    // walk.
    walk = false;
    found = (flags & kDxfFindByName) ? IndexOf(record.name) : IndexOf(record.handle);
    // With both flags the name finds the record and the handle must agree with it.
    if (found >= 0 && (flags & kDxfFindByName) && (flags & kDxfFindByHandle) && records[found].handle != record.handle)
      found = -1;
  }
  // A step past either end keeps the cursor: with three records and the cursor at 2, kDxfFindNext
  // gives nothing, and kDxfFindPrevious then returns record 1.
  if (found < 0 || found >= count) return kDxfNoHandle;
  if (walk) cursor = found;
  record = records[found];
  return record.handle;
}

template <typename Record>
DxfHandle DxfStore::Table<Record>::Add(Record record, DxfHandle handle) {
  std::string key = DxfFoldName(record.name);
  if (byName.count(key)) return kDxfNoHandle;
  record.handle = handle;
  // The position is taken before the push, when the size is still the index the new record will
  // get.
  byName.emplace(std::move(key), static_cast<int>(records.size()));
  records.push_back(std::move(record));
  return handle;
}

// The header's inline lookups and the entity code use these tables too.
template struct DxfStore::Table<DxfLayerRecord>;
// The members are defined in this source file, so they exist for other files only for the types
// listed here. A new table type needs its own line.
template struct DxfStore::Table<DxfLinetypeRecord>;
template struct DxfStore::Table<DxfTextStyleRecord>;
template struct DxfStore::Table<DxfDimStyleRecord>;

// The type of record picks the table, and each table has its own cursor.
DxfHandle DxfStore::FindTable(int flags, DxfLayerRecord& record) { return layers_.Find(flags, record); }
DxfHandle DxfStore::FindTable(int flags, DxfLinetypeRecord& record) { return linetypes_.Find(flags, record); }
DxfHandle DxfStore::FindTable(int flags, DxfTextStyleRecord& record) { return textStyles_.Find(flags, record); }
DxfHandle DxfStore::FindTable(int flags, DxfDimStyleRecord& record) { return dimStyles_.Find(flags, record); }

namespace {

// The index of the record matching the search flags in one table, -1 when none.
template <typename Table>
int SearchTable(const Table& table, int flags, std::string_view name, DxfHandle handle) {
  const bool byName = flags & kDxfFindByName;
  const bool byHandle = flags & kDxfFindByHandle;
  // Walk flags alone find nothing here: this search has no cursor to step.
  if (!byName && !byHandle) return -1;
  const int index = byName ? table.IndexOf(name) : table.IndexOf(handle);
  if (index >= 0 && byName && byHandle && table.records[index].handle != handle) return -1;
  return index;
}

}  // namespace

// The tables are tried in a fixed order, dimension styles, layers, linetypes, text styles, and the
// first hit wins: a name held by both a dimension style and a text style gives the dimension
// style. table may be null and is not written on a miss.
DxfHandle DxfStore::FindAnyTable(int flags, std::string_view name, DxfHandle handle, DxfTableType* table) const {
  const auto found = [&](DxfTableType type, DxfHandle h) {
    if (table) *table = type;
    return h;
  };
  if (int i = SearchTable(dimStyles_, flags, name, handle); i >= 0)
    return found(kDxfDimStyleTable, dimStyles_.records[i].handle);
  if (int i = SearchTable(layers_, flags, name, handle); i >= 0)
    return found(kDxfLayerTable, layers_.records[i].handle);
  if (int i = SearchTable(linetypes_, flags, name, handle); i >= 0)
    return found(kDxfLinetypeTable, linetypes_.records[i].handle);
  if (int i = SearchTable(textStyles_, flags, name, handle); i >= 0)
    return found(kDxfTextStyleTable, textStyles_.records[i].handle);
  return kDxfNoHandle;
}

DxfHandle DxfStore::AddTableEntry(const DxfLayerRecord& record) {
  // A layer always draws with a linetype the store holds.
  if (linetypes_.IndexOf(record.linetype) < 0 || layers_.IndexOf(record.name) >= 0) return kDxfNoHandle;
  // TakeHandle runs before Add can refuse the record, so the name is tested above to keep a
  // duplicate from using up a handle. The linetype has to be added before its layers.
  return layers_.Add(record, TakeHandle());
}

DxfHandle DxfStore::AddTableEntry(const DxfLinetypeRecord& record) {
  if (linetypes_.IndexOf(record.name) >= 0) return kDxfNoHandle;
  return linetypes_.Add(record, TakeHandle());
}

DxfHandle DxfStore::AddTableEntry(const DxfTextStyleRecord& record) {
  if (textStyles_.IndexOf(record.name) >= 0) return kDxfNoHandle;
  return textStyles_.Add(record, TakeHandle());
}

DxfHandle DxfStore::AddTableEntry(const DxfDimStyleRecord& record) {
  // The text style has to be in the store before a dimension style that uses it.
  if (textStyles_.IndexOf(record.textStyle) < 0 || dimStyles_.IndexOf(record.name) >= 0) return kDxfNoHandle;
  return dimStyles_.Add(record, TakeHandle());
}

// flags must be exactly one of these values. Unlike in the tables, a hit by name or handle also
// moves the cursor: finding block 4 by name makes the next kDxfFindNext return block 5.
DxfHandle DxfStore::FindBlock(int flags, DxfBlockRecord& record) {
  const int count = static_cast<int>(blocks_.size());
  int found = -1;
  switch (flags) {
    case kDxfFindFirst:
      found = count > 0 ? 0 : -1;
      break;
    case kDxfFindLast:
      found = count - 1;
      break;
    case kDxfFindNext:
      found = blockCursor_ + 1;
      break;
    case kDxfFindPrevious:
      found = blockCursor_ - 1;
      break;
    case kDxfFindByName:
      found = BlockIndexByName(record.name);
      break;
    case kDxfFindByHandle:
      found = BlockIndexByHandle(record.handle);
      break;
    default:
      return kDxfNoHandle;
  }
  if (found < 0 || found >= count) return kDxfNoHandle;
  blockCursor_ = found;
  record = blocks_[found].record;
  return record.handle;
}

int DxfStore::BlockIndexByHandle(DxfHandle handle) const {
  const auto it = blockByHandle_.find(handle);
  return it == blockByHandle_.end() ? -1 : it->second;
}

// The name is folded, so "*d1" finds "*D1".
int DxfStore::BlockIndexByName(std::string_view name) const {
  const auto it = blockByName_.find(DxfFoldName(name));
  return it == blockByName_.end() ? -1 : it->second;
}

// Refuses a name already in the table, whatever its case. A handle in the given record is ignored
// and a new one taken, after the name test so that a refusal uses none.
DxfHandle DxfStore::AddBlock(const DxfBlockRecord& record) {
  std::string key = DxfFoldName(record.name);
  if (blockByName_.count(key)) return kDxfNoHandle;
  const int index = static_cast<int>(blocks_.size());
  DxfBlock& block = blocks_.emplace_back();
  block.record = record;
  block.record.handle = TakeHandle();
  blockByName_.emplace(std::move(key), index);
  // Both maps hold positions in blocks_, so a block must keep its place once added.
  blockByHandle_.emplace(block.record.handle, index);
  return block.record.handle;
}

}  // namespace dxf
