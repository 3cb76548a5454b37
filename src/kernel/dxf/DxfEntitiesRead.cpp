// Reading DXF entities group by group into their records: the fields of the type's table, the
// extended data that is skipped, the vertices of a polyline and the attributes of an insert, and the
// filter test. Unknown types and entities with a refused number are skipped, never taken for an end.
#include <cstring>

#include "kernel/List.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntitiesTable.h"
#include "kernel/dxf/DxfFileInput.h"

using namespace vessa_dxf;

namespace {

enum class Name { Entity, End, Unknown, Fail };

bool IsEndMarker(const char* name) {
  // SEQEND, ENDBLK and ENDSEC close what is being read; EOF and SECTION can only follow a section
  // that was never closed, and must not be skipped over like an unknown entity.
  static const char* const kEnds[] = {"SEQEND", "ENDBLK", "ENDSEC", "EOF", "SECTION"};
  for (const char* end : kEnds)
    if (name[0] == end[0] && std::strcmp(name, end) == 0) return true;
  return false;
}

// Where ReadName found its group 0 and the name's line, for giving the group back.
struct NameAt {
  long group = 0;
  long value = 0;
};

// Finds the next group 0 and reads its name.
Name ReadName(VessaDxfFile* f, const EntityTypeLayout*& entityType, char* name, NameAt* at = nullptr) {
  entityType = nullptr;
  long group = 0;
  if (!VessaDxfFindGroup(f, 0, nullptr, &group)) return Name::Fail;
  if (at) *at = NameAt{group, Tell(f)};
  if (!VessaDxfReadString(f, name)) return Name::Fail;
  if (IsEndMarker(name)) return Name::End;
  entityType = FindType(name);
  return entityType ? Name::Entity : Name::Unknown;
}

void CutCopy(char* target, std::size_t size, const char* text) {
  std::size_t n = std::strlen(text);
  if (n > size - 1) n = size - 1;
  std::memcpy(target, text, n);
  target[n] = '\0';
}

// From a 1001 group (its code just read) to the next group 0, every group is read and dropped;
// the group 0 is given back.
bool SkipExtendedData(VessaDxfFile* f, VessaDxfEntity* e, int code) {
  if (!e->xdata && !(e->xdata = VessaListNew())) return false;
  for (;; code = VessaDxfReadCode(f)) {
    if (code < 0) return false;
    if (code == 0) {
      HoldCode(f, code);
      return true;
    }
    if (!VessaDxfSkipValue(f, code)) return false;
  }
}

// Reads one group's value into its field: kVessaDxfValueRead, Refused (a number that is no finite
// number of its type) or Failed.
int ReadField(VessaDxfFile* f, VessaDxfEntity* e, VessaDxfField& field) {
  if (field.type == 1) return VessaDxfReadValueChecked(f, field.code, &field.real);
  if (field.type == 2) return VessaDxfReadValueChecked(f, field.code, &field.integer);
  char text[kVessaDxfStringSize];
  const int status = VessaDxfReadValueChecked(f, field.code, text);
  if (status != kVessaDxfValueRead) return status;
  // Values longer than the field are cut to it.
  if (field.code == 1)
    CutCopy(e->text, sizeof e->text, text);
  else
    CutCopy(field.string, sizeof field.string, text);
  return kVessaDxfValueRead;
}

bool AppendString(VessaDxfEntity* e, const char* text) {
  if (!e->strings && !(e->strings = VessaListNew())) return false;
  const std::size_t n = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(VessaAlloc(n));
  if (!copy) return false;
  std::memcpy(copy, text, n);
  if (VessaListAppend(e->strings, copy)) return true;
  VessaFree(copy);
  return false;
}

// The groups after the entity's group 0, up to the next group 0 (given back). False when the
// groups cannot be read; a refused number sets damaged and the reading goes on, so the entity is
// passed over whole and the file stays in step.
bool ReadGroups(VessaDxfFile* f, const EntityTypeLayout& entityType, VessaDxfEntity* e, bool& damaged) {
  int seen[64] = {};  // occurrences per field index of repeatable codes
  bool had1001 = false;
  const FieldIndex firstField = FieldIndexOf(entityType);
  const bool has1001Field = firstField(1001) >= 0;
  for (;;) {
    const int code = VessaDxfReadCode(f);
    if (code < 0) return false;
    if (code == 0 || code == 9) {
      HoldCode(f, code);
      return true;
    }
    if (code == 1001 && (had1001 || !has1001Field)) return SkipExtendedData(f, e, code);
    if (code == 1001) had1001 = true;
    if (code == 6) e->linetypeByLayer = 0;
    if (code == 62) e->colourByLayer = 0;
    VessaDxfField* field = nullptr;
    const int first = firstField(code);
    if (entityType.repeatable && first >= 0) {
      // The k-th group of a code fills the k-th field of that code; counts are kept per code in
      // the slot of its first field.
      const int occurrence = first < 64 ? seen[first]++ : 0;
      field = const_cast<VessaDxfField*>(VessaDxfEntityField(e, code, occurrence));
    } else if (first >= 0) {
      field = &e->fields[first];
    }
    if (field) {
      const int status = ReadField(f, e, *field);
      if (status == kVessaDxfValueFailed) return false;
      if (status == kVessaDxfValueRefused) damaged = true;
    } else if (entityType.stringListCode != 0 && code == entityType.stringListCode) {
      char text[kVessaDxfStringSize];
      if (!VessaDxfReadString(f, text) || !AppendString(e, text)) return false;
    } else if (!VessaDxfSkipValue(f, code)) {
      return false;
    }
  }
}

// Steps common to every entity: the record, its groups, the style default of texts. damaged is
// set when a number in it was refused (and left alone otherwise).
VessaDxfEntity* ReadBody(VessaDxfFile* f, const EntityTypeLayout& entityType, bool& damaged) {
  VessaDxfEntity* e = NewEntity(entityType);
  if (!e) return nullptr;
  if (!ReadGroups(f, entityType, e, damaged)) {
    VessaDxfEntityFree(e);
    return nullptr;
  }
  if (entityType.bit == kVessaDxfText || entityType.bit == kVessaDxfAttdef || entityType.bit == kVessaDxfAttrib) {
    auto* style = const_cast<VessaDxfField*>(VessaDxfEntityField(e, 7));
    if (style && style->string[0] == '\0') CutCopy(style->string, sizeof style->string, "STANDARD");
  }
  return e;
}

// Children of type childBit until an end marker (consumed) or an unknown name (that entity is then
// skipped by the next search). Any other entity there is an error. A damaged child damages the
// parent: a polyline without one of its vertices would be a different shape.
bool ReadChildren(VessaDxfFile* f, VessaDxfEntity* parent, int childBit, VessaDxfEntity* first, bool& damaged) {
  if (!(parent->children = VessaListNew())) return false;
  if (first && !VessaListAppend(parent->children, first)) {
    VessaDxfEntityFree(first);
    return false;
  }
  char name[kVessaDxfStringSize];
  for (;;) {
    const EntityTypeLayout* entityType = nullptr;
    switch (ReadName(f, entityType, name)) {
      case Name::End:
        return true;
      case Name::Unknown:
        ++f->skippedEntities;
        return true;
      case Name::Fail:
        return false;
      case Name::Entity:
        break;
    }
    if (entityType->bit != childBit) return false;
    VessaDxfEntity* child = ReadBody(f, *entityType, damaged);
    if (!child) return false;
    if (!VessaListAppend(parent->children, child)) {
      VessaDxfEntityFree(child);
      return false;
    }
  }
}

// An INSERT owns the ATTRIB entities that follow it directly; anything else is left to be read next.
bool ReadAttributes(VessaDxfFile* f, VessaDxfEntity* insert, bool& damaged) {
  const long at = Tell(f);
  const EntityTypeLayout* entityType = nullptr;
  char name[kVessaDxfStringSize];
  NameAt found;
  const Name kind = ReadName(f, entityType, name, &found);
  if (kind != Name::Entity || entityType->bit != kVessaDxfAttrib) {
    // The usual case, the next group 0 right here, is given back from memory; anything else
    // (groups passed over to reach it, a failed read) is undone by moving back.
    if (kind != Name::Fail && found.group == at)
      HoldGroup(f, 0, name, found.group, found.value);
    else
      Jump(f, at);
    return true;
  }
  VessaDxfEntity* first = ReadBody(f, *entityType, damaged);
  return first && ReadChildren(f, insert, kVessaDxfAttrib, first, damaged);
}

VessaDxfEntity* ReadComplete(VessaDxfFile* f, const EntityTypeLayout& entityType, bool& damaged) {
  VessaDxfEntity* e = ReadBody(f, entityType, damaged);
  if (!e) return nullptr;
  bool ok = true;
  if (entityType.bit == kVessaDxfPolyline)
    ok = ReadChildren(f, e, kVessaDxfVertex, nullptr, damaged);
  else if (entityType.bit == kVessaDxfInsert)
    ok = ReadAttributes(f, e, damaged);
  if (!ok) {
    VessaDxfEntityFree(e);
    return nullptr;
  }
  return e;
}

}  // namespace

VessaDxfEntity* VessaDxfReadEntity(VessaDxfFile* file, const VessaDxfFilter* filter) {
  if (!file || !(file->mode & kVessaDxfRead)) return nullptr;
  char name[kVessaDxfStringSize];
  for (;;) {
    const EntityTypeLayout* entityType = nullptr;
    switch (ReadName(file, entityType, name)) {
      case Name::End:
      case Name::Fail:
        return nullptr;
      case Name::Unknown:
        // The next search for group 0 passes over the rest of this entity.
        ++file->skippedEntities;
        continue;
      case Name::Entity:
        break;
    }
    bool damaged = false;
    VessaDxfEntity* e = ReadComplete(file, *entityType, damaged);
    if (!e) return nullptr;
    if (damaged) {
      // Passed over whole, counted like an entity of unknown type; the reading goes on after it.
      ++file->skippedEntities;
      ++file->damagedEntities;
      VessaDxfEntityFree(e);
      continue;
    }
    if (VessaDxfFilterPasses(filter, e)) return e;
    VessaDxfEntityFree(e);
  }
}
