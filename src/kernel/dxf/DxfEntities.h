// DXF entities on top of the group files of DxfFile.h: entity records laid out by the release-11
// group table of their type, filters by type, layer and colour, the conversion of lines, circles,
// arcs, traces, solids, 3D faces and polylines into kernel curves, and the writing of curves back.
#pragma once
#include "kernel/Records.h"
#include "kernel/dxf/DxfFile.h"

// Type bits; any other entity name has type 0 and is skipped by the reader.
enum VessaDxfEntityType : int {
  kVessaDxfPoint = 1,
  kVessaDxfVertex = 2,
  kVessaDxfLine = 4,
  kVessaDxfCircle = 8,
  kVessaDxfArc = 16,
  kVessaDxfTrace = 32,
  kVessaDxfSolid = 64,
  kVessaDxfPolyline = 128,
  kVessaDxf3DLine = 256,
  kVessaDxf3DFace = 512,
  kVessaDxfText = 1024,
  kVessaDxfShape = 2048,
  kVessaDxfInsert = 4096,
  kVessaDxfAttdef = 8192,
  kVessaDxfAttrib = 16384,
  kVessaDxfDimension = 32768,
  kVessaDxfViewport = 65536,
};

// Mask of the entities that become curves: LINE, CIRCLE, ARC, TRACE, SOLID, POLYLINE, 3DLINE, 3DFACE.
constexpr int kVessaDxfCurveMask = 1020;

// One field of an entity: its group code and the value of the code's type. A string holds at most
// 31 bytes; the long text of group 1 is kept in VessaDxfEntity::text instead.
struct VessaDxfField {
  int code;
  int type;  // 0 string, 1 double, 2 integer
  double real;
  int integer;
  char string[32];
};

struct VessaDxfEntity {
  int type;             // one type bit
  int linetypeByLayer;  // 1 when the entity had no group 6
  int colourByLayer;    // 1 when it had no group 62
  VessaList* xdata;     // null, or an empty list once extended data was met and skipped
  VessaList* children;  // POLYLINE: its VERTEX records; INSERT: its ATTRIB records
  VessaList* strings;   // VIEWPORT: copies of its 1003 strings (char*)
  int fieldCount;
  VessaDxfField* fields;           // the common fields, then the type's fields, in table order; in the
                                   // record's own block (freed with it)
  char text[kVessaDxfStringSize];  // value of group 1 (511 bytes and a zero)
};

// Filter of VessaDxfReadEntity: mask of type bits, layer (cut to 35 bytes; empty: any layer),
// colour (15: any colour). Released with VessaFree.
struct VessaDxfFilter {
  int mask;
  char layer[36];
  int colour;
};

// ---- Records and filters (DxfEntities.cpp) ----------------------------------------------------

// The type bit of an entity name (exact comparison); 0 for a name the reader does not know.
int VessaDxfEntityTypeOf(const char* name);
void VessaDxfEntityFree(VessaDxfEntity* entity);
// The occurrence-th field of code (0 the first); null when the type has no such field.
const VessaDxfField* VessaDxfEntityField(const VessaDxfEntity* entity, int code, int occurrence = 0);
// Value of the first field of code; 0 or the empty string when there is none. Group 1 reads text.
double VessaDxfEntityDouble(const VessaDxfEntity* entity, int code);
int VessaDxfEntityInt(const VessaDxfEntity* entity, int code);
const char* VessaDxfEntityString(const VessaDxfEntity* entity, int code);
const char* VessaDxfEntityLayer(const VessaDxfEntity* entity);
// -1 when the entity had no group 62, else its value.
int VessaDxfEntityColour(const VessaDxfEntity* entity);

VessaDxfFilter* VessaDxfFilterNew(int mask, const char* layer, int colour);
void VessaDxfFilterSetLayer(VessaDxfFilter* filter, const char* layer);
bool VessaDxfFilterPasses(const VessaDxfFilter* filter, const VessaDxfEntity* entity);

// ---- Reading (DxfEntitiesRead.cpp) ------------------------------------------------------------

// The next entity that passes the filter (null: every entity), or null at an end marker (SEQEND,
// ENDBLK, ENDSEC, and EOF or SECTION where a section was left open), at the end of the file or on
// a read error. An entity of an unknown type (LWPOLYLINE, SPLINE ...) is passed over up to the
// next group 0 and counted in file->skippedEntities; the reading goes on after it. So is an entity
// holding a number that is refused (VessaDxfReadValueChecked), with its vertices or attributes;
// it is counted in file->damagedEntities as well, and the first such place is file->damageAt.
VessaDxfEntity* VessaDxfReadEntity(VessaDxfFile* file, const VessaDxfFilter* filter);

// ---- Curves (DxfEntitiesCurve.cpp) ------------------------------------------------------------

// New kernel curve of the entity (x and y only), or null for a type that has none. The entity
// stays with the caller.
VessaCurve* VessaDxfEntityToCurve(const VessaDxfEntity* entity);
// Null filter: mask kVessaDxfCurveMask, any layer, any colour.
VessaCurve* VessaDxfReadCurve(VessaDxfFile* file, const VessaDxfFilter* filter);
// Appends the curves of all following entities to list (a new list when null). Null when a curve
// cannot be appended (a list made here is then freed with its curves).
VessaList* VessaDxfReadCurves(VessaDxfFile* file, const VessaDxfFilter* filter, VessaList* list);
// Opens path, moves to the block called blockName or to ENTITIES, reads the curves and closes the
// file. Null when the file cannot be opened or the block or section is not found.
VessaList* VessaDxfReadFileCurves(const char* path, const char* blockName, const VessaDxfFilter* filter,
                                  VessaList* list);
// The same, also giving the number of entities that were skipped (may be null): unknown types and
// damaged entities.
VessaList* VessaDxfReadFileCurvesCounted(const char* path, const char* blockName, const VessaDxfFilter* filter,
                                         VessaList* list, int* skipped);

// What a file read met besides curves, for the caller's message ("... at line N").
struct VessaDxfReadReport {
  int skippedEntities;  // unknown types and damaged entities
  int damagedEntities;  // entities passed over for a refused number
  long damageAt;        // the first refused number or unreadable group code; 0 when none
  int binary;           // 1 when damageAt is a byte offset, 0 when it is a line (from 1)
  int stopped;          // 1 when a group code could not be read and the rest of the file was lost
};

// VessaDxfReadFileCurves with a report (may be null); the report is filled on every path, zero when
// the file cannot be opened.
VessaList* VessaDxfReadFileCurvesReported(const char* path, const char* blockName, const VessaDxfFilter* filter,
                                          VessaList* list, VessaDxfReadReport* report);

// ---- Writing (DxfEntitiesWrite.cpp) -----------------------------------------------------------

// Writes the used part of a curve as release-11 entities on layer (null: "0"): a line as LINE, a
// full circle as CIRCLE, an arc as a counter-clockwise ARC, a path as one POLYLINE per outline with
// bulges (closed when it ends where it starts), an order 3 or 4 spline with weights 1 and clamped
// uniform knots as a spline-frame POLYLINE. Inside an open block definition the entities belong
// to it, else ENTITIES is begun when needed. False for other curves and on a write error.
bool VessaDxfWriteCurve(VessaDxfFile* file, const VessaCurve* curve, const char* layer);
