// Entity records of the DXF reader: the group tables of the seventeen release-11 types, making
// and freeing records, field access, and filters by type, layer and colour.
#include <algorithm>
#include <cstring>

#include "kernel/List.h"
#include "kernel/curves/Curve.h"
#include "kernel/dxf/DxfEntitiesTable.h"

namespace vessa_dxf {

// These stand ahead of the type's own fields in a record, so a search by code meets them first.
const EntityField kCommonFields[] = {{8, 0}, {5, 0}, {6, 0}, {39, 0}, {62, 0}, {67, 0}, {210, 0}, {220, 0}, {230, 0}};
// Must be changed together with the table above, which has nine entries.
const int kCommonFieldCount = 9;

namespace {

// Each table is a true array rather than a pointer, because TYPE takes its length with sizeof.
#define FIELDS(name, ...) const EntityField name[] = {__VA_ARGS__}
FIELDS(kPoint, {10, 0}, {20, 0}, {30, 0}, {50, 0});
FIELDS(kVertex, {10, 0}, {20, 0}, {30, 0}, {40, -1}, {41, -1}, {42, 0}, {70, 0}, {71, 0}, {72, 0}, {73, 0}, {74, 0},
       {50, 0});
// Shared by LINE and 3DLINE, so a change here alters both record layouts.
FIELDS(kLine, {10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0});
FIELDS(kCircle, {10, 0}, {20, 0}, {30, 0}, {40, 0});
FIELDS(kArc, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {51, 0});
// Shared by TRACE and SOLID. Codes 10 to 13 and 20 to 23 carry x and y of corners 0 to 3, which is
// how the curve conversion addresses them.
FIELDS(kQuad, {10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0}, {12, 0}, {22, 0}, {32, 0}, {13, 0}, {23, 0},
       {33, 0});
FIELDS(kFace, {10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0}, {12, 0}, {22, 0}, {32, 0}, {13, 0}, {23, 0},
       {33, 0}, {70, 0});
FIELDS(kPolyline, {66, 1}, {10, 0}, {20, 0}, {30, 0}, {70, 0}, {40, -1}, {41, -1}, {71, 0}, {72, 0}, {73, 0}, {74, 0},
       {75, 0});
FIELDS(kText, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {1, 0}, {50, 0}, {41, 1}, {51, 0}, {7, 0}, {71, 0}, {72, 0}, {73, 0},
       {11, 0}, {21, 0}, {31, 0});
FIELDS(kShape, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {2, 0}, {50, 0}, {41, 1}, {51, 0});
FIELDS(kInsert, {66, 0}, {2, 0}, {10, 0}, {20, 0}, {30, 0}, {41, 1}, {42, 1}, {43, 1}, {50, 0}, {70, 1}, {71, 1},
       {44, 0}, {45, 0});
FIELDS(kAttdef, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {1, 0}, {3, 0}, {2, 0}, {70, 0}, {73, 0}, {50, 0}, {41, 1}, {51, 0},
       {7, 0}, {71, 0}, {72, 0}, {74, 0}, {11, 0}, {21, 0}, {31, 0});
FIELDS(kAttrib, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {1, 0}, {2, 0}, {70, 0}, {73, 0}, {50, 0}, {41, 1}, {51, 0}, {7, 0},
       {71, 0}, {72, 0}, {74, 0}, {11, 0}, {21, 0}, {31, 0});
FIELDS(kDimension, {2, 0}, {3, 0}, {10, 0}, {20, 0}, {30, 0}, {11, 0}, {21, 0}, {31, 0}, {12, 0}, {22, 0}, {32, 0},
       {70, 0}, {1, 0}, {13, 0}, {23, 0}, {33, 0}, {14, 0}, {24, 0}, {34, 0}, {15, 0}, {25, 0}, {35, 0}, {16, 0},
       {26, 0}, {36, 0}, {40, 0}, {50, 0}, {51, 0}, {52, 0}, {53, 0});
// The 1003 strings between the 1002 groups are the string list, not fields.
FIELDS(kViewport, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {41, 0}, {69, 0}, {68, 0}, {1001, 0}, {1000, 0}, {1002, 0},
       {1070, 0}, {1010, 0}, {1020, 0}, {1030, 0}, {1010, 0}, {1020, 0}, {1030, 0}, {1040, 0}, {1040, 0}, {1040, 0},
       {1040, 0}, {1040, 0}, {1040, 0}, {1040, 0}, {1070, 0}, {1070, 0}, {1070, 0}, {1070, 0}, {1070, 0}, {1070, 0},
       {1070, 0}, {1070, 0}, {1040, 0}, {1040, 0}, {1040, 0}, {1040, 0}, {1040, 0}, {1040, 0}, {1040, 0}, {1070, 0},
       {1002, 0}, {1002, 0}, {1002, 0});
#undef FIELDS

// The field count comes from the table itself, so adding a field to a type needs no second edit
// here.
#define TYPE(name, bit, fields, repeat, list) \
  { name, bit, fields, int(sizeof fields / sizeof fields[0]), repeat, list }
// The bits must equal the VessaDxfEntityType values, since filters and the curve conversion test
// those. Each bit is 1 shifted by the row's index: LINE is row 2 and has bit 4.
const EntityTypeLayout kTypes[] = {
    TYPE("POINT", 1, kPoint, false, 0),
    TYPE("VERTEX", 2, kVertex, false, 0),
    TYPE("LINE", 4, kLine, false, 0),
    TYPE("CIRCLE", 8, kCircle, false, 0),
    TYPE("ARC", 16, kArc, false, 0),
    TYPE("TRACE", 32, kQuad, false, 0),
    TYPE("SOLID", 64, kQuad, false, 0),
    TYPE("POLYLINE", 128, kPolyline, false, 0),
    TYPE("3DLINE", 256, kLine, false, 0),
    TYPE("3DFACE", 512, kFace, false, 0),
    TYPE("TEXT", 1024, kText, false, 0),
    TYPE("SHAPE", 2048, kShape, false, 0),
    TYPE("INSERT", 4096, kInsert, false, 0),
    TYPE("ATTDEF", 8192, kAttdef, false, 0),
    TYPE("ATTRIB", 16384, kAttrib, false, 0),
    TYPE("DIMENSION", 32768, kDimension, false, 0),
    TYPE("VIEWPORT", 65536, kViewport, true, 1003),
};
#undef TYPE

// Lets the list code free child records through VessaDxfEntityFree, so a POLYLINE takes its VERTEX
// records with it.
void FreeEntityData(void* entity) { VessaDxfEntityFree(static_cast<VessaDxfEntity*>(entity)); }
void FreeString(void* text) { VessaFree(text); }

}  // namespace

const int kTypeCount = int(sizeof kTypes / sizeof kTypes[0]);

// The comparison is exact and case-sensitive. Checking the first letter before strcmp rejects most
// rows cheaply.
const EntityTypeLayout* FindType(const char* name) {
  if (!name) return nullptr;
  for (const EntityTypeLayout& t : kTypes)
    if (t.name[0] == name[0] && std::strcmp(t.name, name) == 0) return &t;  // once per entity read
  return nullptr;
}

// Expects a single bit: a mask such as 12 (LINE and CIRCLE) equals no row and gives null.
const EntityTypeLayout* FindTypeByBit(int bit) {
  for (const EntityTypeLayout& t : kTypes)
    if (t.bit == bit) return &t;
  return nullptr;
}

// The index is not checked; it must lie in 0 to kTypeCount - 1.
const EntityTypeLayout& TypeAt(int index) { return kTypes[index]; }

// Works by pointer difference, so the argument must be a row of kTypes itself, as FindType and
// TypeAt return it, and not a copy.
int TypeIndex(const EntityTypeLayout& entityType) { return static_cast<int>(&entityType - kTypes); }

}  // namespace vessa_dxf

using namespace vessa_dxf;

int VessaDxfEntityTypeOf(const char* name) {
  const EntityTypeLayout* t = FindType(name);
  return t ? t->bit : 0;
}

// The lists go first because their pointers are read from the record, which FreeRecord then
// releases together with its fields. Field and string pointers obtained from the entity end here
// too.
void VessaDxfEntityFree(VessaDxfEntity* entity) {
  if (!entity) return;
  VessaListFreeAll(entity->children, FreeEntityData);
  VessaListFreeAll(entity->strings, FreeString);
  VessaListFree(entity->xdata);
  FreeRecord(entity);
}

// Repeated codes are told apart by table order: VIEWPORT has 1010 twice, so occurrence 0 is the
// first, 1 the second, and 2 gives null.
const VessaDxfField* VessaDxfEntityField(const VessaDxfEntity* entity, int code, int occurrence) {
  if (!entity) return nullptr;
  for (int i = 0; i < entity->fieldCount; ++i) {
    if (entity->fields[i].code != code) continue;
    // The count drops on matching codes alone, as the line above skips the others.
    if (occurrence-- == 0) return &entity->fields[i];
  }
  return nullptr;
}

// Reads the real member without looking at the field's type, so the code asked for has to be one
// that holds a double. A result of 0 may also mean that the type lacks the field.
double VessaDxfEntityDouble(const VessaDxfEntity* entity, int code) {
  const VessaDxfField* f = VessaDxfEntityField(entity, code);
  return f ? f->real : 0.0;
}

int VessaDxfEntityInt(const VessaDxfEntity* entity, int code) {
  const VessaDxfField* f = VessaDxfEntityField(entity, code);
  return f ? f->integer : 0;
}

// The result points into the record, or at a constant empty string, and must not be used after the
// entity is freed. A type without group 1 gives the empty string, because the field is looked up
// before text is chosen.
const char* VessaDxfEntityString(const VessaDxfEntity* entity, int code) {
  const VessaDxfField* f = VessaDxfEntityField(entity, code);
  if (!f) return "";
  return code == 1 ? entity->text : f->string;
}

const char* VessaDxfEntityLayer(const VessaDxfEntity* entity) { return VessaDxfEntityString(entity, 8); }

// A null entity also gives -1, so the caller cannot tell it from a missing group 62.
int VessaDxfEntityColour(const VessaDxfEntity* entity) {
  if (!entity || entity->colourByLayer) return -1;
  return VessaDxfEntityInt(entity, 62);
}

VessaDxfFilter* VessaDxfFilterNew(int mask, const char* layer, int colour) {
  auto* f = static_cast<VessaDxfFilter*>(VessaAlloc(sizeof(VessaDxfFilter)));
  if (!f) return nullptr;
  f->mask = mask;
  f->colour = colour;
  VessaDxfFilterSetLayer(f, layer);
  return f;
}

// A null or empty layer clears the name, which lets every layer pass.
void VessaDxfFilterSetLayer(VessaDxfFilter* filter, const char* layer) {
  if (!filter) return;
  // Clearing all 36 bytes first leaves a zero after the copied part: a name of 40 bytes is cut to
  // 35 and stays terminated. For the same reason layer must not point into this filter, whose old
  // name is gone by the time of the copy.
  std::memset(filter->layer, 0, sizeof filter->layer);
  if (layer) std::memcpy(filter->layer, layer, std::min(std::strlen(layer), sizeof filter->layer - 1));
}

// All three tests must pass, and a mask of 0 rejects every entity. The colour test reads the
// stored group 62 field, not the -1 that VessaDxfEntityColour gives for an entity without one.
bool VessaDxfFilterPasses(const VessaDxfFilter* filter, const VessaDxfEntity* entity) {
  if (!entity) return false;
  if (!filter) return true;
  return (entity->type & filter->mask) != 0 &&
         (filter->layer[0] == '\0' || std::strcmp(filter->layer, VessaDxfEntityLayer(entity)) == 0) &&
         (filter->colour == 15 || filter->colour == VessaDxfEntityInt(entity, 62));
}
