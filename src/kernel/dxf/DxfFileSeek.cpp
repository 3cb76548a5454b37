// Finding things in a DXF group file: single groups and pairs of groups, the four sections (their
// positions remembered once found), the tables inside TABLES and the blocks of BLOCKS. Every search
// that fails puts the file back where it started.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "kernel/List.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfFile.h"
#include "kernel/dxf/DxfFileInput.h"

using namespace vessa_dxf;

namespace {

// Moves a DXF file opened for reading to a wanted place by scanning its groups, a code and then a
// value, from the current position onward. VessaDxfFindGroup and VessaDxfFindGroupPair do the
// scanning, the section, table and block seeks are built on them, and VessaDxfSeek picks a seek by
// its `how` number. Later seeks are shortened by what the file record keeps: the bits in `state`
// with `sectionPos`, and the block list made on the first seek to a named block.
const char* const kSectionNames[4] = {"HEADER", "TABLES", "BLOCKS", "ENTITIES"};

bool IsEof(int code, const char* text) { return (code == 0 || code == 9) && std::strcmp(text, "EOF") == 0; }

bool Same(const char* wanted, const char* text) { return !wanted || std::strcmp(wanted, text) == 0; }

bool GoTo(VessaDxfFile* f, long position) {
  if (position < 0 || position > f->size) return false;
  return Jump(f, position);
}

bool SeekSection(VessaDxfFile* f, int section) {
  const long back = Tell(f);
  const int bit = 1 << section;
  // A set bit says that sectionPos holds a found position, so no scan is needed. The section
  // number gives both bit and slot: section 2 has bit 4 and slot 2.
  if (f->state & bit) return GoTo(f, f->sectionPos[section]);
  auto search = [&] {
    // The header is known by its name group alone.
    if (section == kVessaDxfHeader) return VessaDxfFindGroup(f, 2, "HEADER", nullptr);
    return VessaDxfFindGroupPair(f, 0, "SECTION", 2, kSectionNames[section]);
  };
  // Looks ahead from the current position first, which is enough when sections are visited in file
  // order. Only a miss costs a second scan from the start of the data.
  bool found = search();
  if (!found) {
    VessaDxfRewind(f);
    found = search();
  }
  if (!found) {
    GoTo(f, back);
    return false;
  }
  f->sectionPos[section] = Tell(f);
  f->state |= bit;
  return true;
}

void FreeBlock(void* block) { VessaFree(block); }

// Records every BLOCK of the BLOCKS section with the position after its name group.
bool BuildBlockList(VessaDxfFile* f) {
  if (!SeekSection(f, kVessaDxfBlocks)) return false;
  const long start = Tell(f);
  VessaList* list = VessaListNew();
  if (!list) return false;
  char text[kVessaDxfStringSize];
  for (;;) {
    // The end of the file closes the list like ENDSEC: a truncated file keeps the blocks it has.
    if (!VessaDxfFindGroup(f, 0, nullptr, nullptr) || !VessaDxfReadString(f, text)) break;
    if (std::strcmp(text, "ENDSEC") == 0 || std::strcmp(text, "SECTION") == 0 || std::strcmp(text, "EOF") == 0) break;
    if (std::strcmp(text, "BLOCK") != 0) continue;
    auto* block = static_cast<VessaDxfBlock*>(VessaAlloc(sizeof(VessaDxfBlock)));
    if (!block) {
      VessaListFreeAll(list, FreeBlock);
      GoTo(f, start);
      return false;
    }
    // Taken right after the BLOCK value and before the name is looked for, so a later seek lands
    // ahead of the block's name group.
    block->position = Tell(f);
    // Until the append succeeds the record is not in the list, so the failure path frees it
    // separately from the list's own blocks.
    if (!VessaDxfFindGroup(f, 2, nullptr, nullptr) || !VessaDxfReadString(f, text) || !VessaListAppend(list, block)) {
      VessaFree(block);
      VessaListFreeAll(list, FreeBlock);
      GoTo(f, start);
      return false;
    }
    // Names longer than the record's 31 bytes are cut, never copied past it.
    const std::size_t n = std::min(std::strlen(text), sizeof block->name - 1);
    std::memcpy(block->name, text, n);
    block->name[n] = '\0';
  }
  // Stored only once finished: a failed build leaves the pointer null and the next seek tries
  // again. A section without blocks gives an empty list that is not null, so it is not scanned
  // again.
  f->blocks = list;
  GoTo(f, start);
  return true;
}

bool SeekBlock(VessaDxfFile* f, const char* name) {
  const long back = Tell(f);
  if (!f->blocks && !BuildBlockList(f)) {
    GoTo(f, back);
    return false;
  }
  // With duplicate names the first block in the file wins.
  for (VessaListNode* n = VessaListFirst(f->blocks); n; n = VessaListNext(n)) {
    const auto* block = static_cast<const VessaDxfBlock*>(VessaListData(n));
    if (std::strcmp(block->name, name) == 0) return GoTo(f, block->position);
  }
  GoTo(f, back);
  return false;
}

bool SeekTable(VessaDxfFile* f, const char* name) {
  const long back = Tell(f);
  if (name && SeekSection(f, kVessaDxfTables) && VessaDxfFindGroupPair(f, 0, "TABLE", 2, name) &&
      VessaDxfFindGroup(f, 70, nullptr, nullptr))
    return true;
  GoTo(f, back);
  return false;
}

}  // namespace

void VessaDxfRewind(VessaDxfFile* file) {
  if (file) Jump(file, file->dataStart);
}

bool VessaDxfSeek(VessaDxfFile* file, const char* name, int how) {
  if (!file || !(file->mode & kVessaDxfRead)) return false;
  switch (how) {
    case 0:
      return name ? SeekBlock(file, name) : SeekSection(file, kVessaDxfEntities);
    case 1:
      return SeekSection(file, kVessaDxfBlocks);
    case 2:
      return SeekTable(file, name);
    case 3: {
      if (!name) return false;
      std::int32_t position = 0;
      // Here name is no text: its first four bytes hold a file position in the machine's own byte
      // order. GoTo refuses one that is negative or beyond the file size.
      std::memcpy(&position, name, sizeof position);
      return GoTo(file, static_cast<long>(position));
    }
    case 4:
      return SeekSection(file, kVessaDxfHeader);
    default:
      return false;
  }
}

bool VessaDxfFindGroup(VessaDxfFile* file, int code, const char* value, long* position) {
  if (!file || !(file->mode & kVessaDxfRead)) return false;
  const long start = Tell(file);
  char text[kVessaDxfStringSize];
  for (;;) {
    // Noted before each code is read, so on success it is the offset of the matching group's code.
    // A failed search overwrites it too.
    if (position) *position = Tell(file);
    const int c = VessaDxfReadCode(file);
    if (c < 0) break;
    // Type 0 values are read as strings. For other types `value` is ignored, and the file ends up
    // after the group's value.
    if (VessaDxfCodeType(file, c) != 0) {
      if (!VessaDxfSkipValue(file, c)) break;
      if (c == code) return true;
      continue;
    }
    // Without a wanted value the search stops before the string, so the caller can read it next,
    // as BuildBlockList does.
    if (!value && c == code) return true;
    if (!VessaDxfReadString(file, text)) break;
    if (c == code && std::strcmp(text, value ? value : "") == 0) return true;
    // Tested after the match, so a search for the EOF group itself can succeed.
    if (IsEof(c, text)) break;
  }
  GoTo(file, start);
  return false;
}

// Carries one flag from group to group. For SECTION then TABLES, the 0 group sets `previous` and
// the 2 group completes the pair, leaving the file after its value. A null value matches any
// string, and the first group must be of string type because only that path sets the flag.
bool VessaDxfFindGroupPair(VessaDxfFile* file, int code1, const char* value1, int code2, const char* value2) {
  if (!file || !(file->mode & kVessaDxfRead)) return false;
  const long start = Tell(file);
  char text[kVessaDxfStringSize];
  bool previous = false;  // the group before was (code1, value1)
  for (;;) {
    const int c = VessaDxfReadCode(file);
    if (c < 0) break;
    const int type = VessaDxfCodeType(file, c);
    if (type != 0) {
      if (!VessaDxfSkipValue(file, c)) break;
      if (c == code2 && previous) return true;
      // A type 1 group between the two does not break the pair; other non-string types do.
      if (type != 1 || c == code2) previous = false;
      continue;
    }
    if (!VessaDxfReadString(file, text)) break;
    if (previous && c == code2 && Same(value2, text)) return true;
    if (IsEof(c, text)) break;
    previous = c == code1 && Same(value1, text);
  }
  GoTo(file, start);
  return false;
}
