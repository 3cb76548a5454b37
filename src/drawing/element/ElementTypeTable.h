// One descriptor per element type code: its name, which payload record it keeps, how that payload
// is copied, how its part of the element record is written and read, and the per-type answers of
// the element's own queries. Every per-type question of the drawing core is asked here.
#pragma once
#include "drawing/element/CadElementPayloads.h"
#include "drawing/element/CadElementTypes.h"

class CCadElement;
class CFile;
class CVessaCurves;

namespace drawing {

// What a type's record reader may need besides the file: the container it is read into (block
// references look their definition up there) and whether a reference's base folder comes from the
// file (external references).
struct ElementReadPlace {
  const CVessaCurves& container;
  bool baseFolderFromFile = false;
};

// How IsClosed answers for a type that has a curve.
enum class TypeClosure : std::uint8_t {
  kOpen,        // never closed
  kClosed,      // always closed
  kByEnds,      // closed when the curve's ends meet
  kSplineFlag,  // closed when the spline says so, otherwise by its ends
};

// Which points GetKeyPoints lists for a type.
enum class TypeKeyPoints : std::uint8_t {
  kDefiningPoints,  // the start and end of the curve (lines: not the far ends of the display line)
  kCentre,          // the arc centre of the curve
  kFitPoints,       // the spline's fit points with their tags
  kVertices,        // the vertices of the element's own curve
  kShownVertices,   // the vertices of the curve that is drawn (smart shapes: the rounded outline)
};

// What stands for a type's geometry where it is taken as plain outline (symbols, display lists,
// exports): the curve itself, or the one it is drawn by.
enum class TypeOutline : std::uint8_t {
  kNone,        // no outline of its own (infinite lines, texts, pictures, dimensions, references)
  kLine,        // the line curve
  kPath,        // its own path curve (arcs, polylines)
  kCircle,      // its own circle
  kShownCurve,  // the curve it is drawn by, built on demand (display curve or rounded outline)
  kRegion,      // the boundary path and its holes
  kPoint,       // a single position
};

struct ElementTypeDescriptor {
  int code = kTypeNone;
  // Plain English, as the type is named to a user ("construction line").
  const char* name = "";
  // False for type 0 and the codes that are not assigned.
  bool assigned = false;
  // True when payload may belong to an element of this type (no payload fits every type).
  bool (*payloadFits)(int type, const ElementPayload& payload) = nullptr;
  // A deep copy of payload, or no payload when it holds none or another type's record.
  ElementPayload (*copyPayload)(int type, const ElementPayload& payload) = nullptr;
  // The type's part of the element record, after the common fields: 1, or 0 when what was
  // written is not whole. See ElementRecords.h and the payload headers.
  int (*writeRecord)(const CCadElement& element, CFile& f) = nullptr;
  // 1, 0 when the element cannot be kept, or CCadElement::kRecordBroken.
  int (*readRecord)(CCadElement& element, CFile& f, const ElementReadPlace& place) = nullptr;
  // The reader builds exactly the curve the element keeps (no temporary curves): its kernel
  // records may be cut from the read's arena.
  bool buildsOnlyItsCurve = false;
  TypeClosure closure = TypeClosure::kByEnds;
  // Points, curve texts, dimensions, block and external references and attributes are not curves.
  bool isCurve = true;
  TypeKeyPoints keyPoints = TypeKeyPoints::kVertices;
  TypeOutline outline = TypeOutline::kNone;
  // Drops display data the type caches in its payload (regions: hatch lines; dimensions: their
  // generated parts); null when it caches none.
  void (*freePayloadDisplay)(CCadElement& element) = nullptr;
};

// The descriptor of a type code: for type 0 the one of an element without geometry, for any code
// that is not assigned (24, negative, beyond the last) the one that refuses to be stored.
const ElementTypeDescriptor& DescribeElementType(int code);

}  // namespace drawing
