// The release-11 group tables of the entity reader: per entity type its name, type bit and fields
// in order with their defaults. Shared by the record code and the reader; not a public header.
#pragma once
#include "kernel/dxf/DxfEntities.h"

namespace vessa_dxf {

struct EntityField {
  int code;
  double fallback;  // value before reading (strings start empty)
};

struct EntityTypeLayout {
  const char* name;
  int bit;
  const EntityField* fields;  // after the common fields
  int count;
  bool repeatable;     // the k-th group of a code fills the k-th field of that code (VIEWPORT)
  int stringListCode;  // groups of this code are appended to the string list (VIEWPORT 1003), else 0
};

// Layer, handle, linetype, thickness, colour, space, extrusion: every type starts with these.
extern const EntityField kCommonFields[];
extern const int kCommonFieldCount;

// Null for a name the reader does not know.
const EntityTypeLayout* FindType(const char* name);
const EntityTypeLayout* FindTypeByBit(int bit);

// The types in table order.
extern const int kTypeCount;
const EntityTypeLayout& TypeAt(int index);
int TypeIndex(const EntityTypeLayout& entityType);

// ---- Records (DxfEntitiesRecord.cpp) ----

// A new record of the type with every field at its default, colour 256, both by-layer flags 1.
// The fields live in the record's own block.
VessaDxfEntity* NewEntity(const EntityTypeLayout& entityType);
// Releases the block of a record made by NewEntity (its lists are the caller's).
void FreeRecord(VessaDxfEntity* entity);
// The first field of every code in a record of one type: what VessaDxfEntityField finds first.
struct FieldIndex {
  const signed char* first;  // by code, -1 for none
  int codes;                 // the codes indexed; no table has a field of a higher code
  int operator()(int code) const { return code >= 0 && code < codes ? first[code] : -1; }
};
FieldIndex FieldIndexOf(const EntityTypeLayout& entityType);

}  // namespace vessa_dxf
