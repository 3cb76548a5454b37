// The per-type payload records of drawing elements and the one type-safe slot an element keeps
// them in: a payload can only ever be read as the record it is, never as another type's.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "drawing/element/ElementArena.h"
#include "drawing/payloads/blocks/AttributeData.h"
#include "drawing/payloads/blocks/BlockRefData.h"
#include "drawing/payloads/images/RasterImageData.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/xrefs/XRefData.h"
#include "drawing/services/Services.h"
#include "drawing/text/RichTextData.h"
#include "drawing/text/TextData.h"
#include "drawing/values/PayloadBox.h"
#include "drawing/values/PointList.h"
#include "kernel/Records.h"

// Spline (type 7): the defining fit points (at least 2, successive ones at least the model
// tolerance apart) and the end tangents, which are zero unless hasTangents.
struct CSplineData {
  CPointList points;
  std::int32_t hasTangents = 0;  // 1 when start and end tangents were given
  std::int32_t closed = 0;       // 1 for a closed spline
  VessaPoint startTangent{0, 0};
  VessaPoint endTangent{0, 0};
};

// Elliptical arc (type 9): the arc's parameters on the whole ellipse, radians,
// start in [0, 2*pi) and start <= end <= start + 2*pi.
struct CEllipticalArcData {
  double start = 0;
  double end = 0;
};

// Point (type 10): a plain point or a symbol insertion. The marker styles and the meaning of
// value are the render context's.
struct CPointData {
  // One per point element: cut from the element arena while a container is read.
  static void* operator new(std::size_t bytes) { return ElementArena::Allocate(bytes); }
  static void operator delete(void* memory) noexcept { ElementArena::Free(memory); }

  std::int32_t kind = 0;   // 0 plain point, 1 symbol insertion
  std::int32_t style = 0;  // 0 default marker
  double scale = 1.0;
  std::string symbolName;  // kind 1
  double value = 0;
  std::array<std::int32_t, 2> workWords{0, 0};  // zeroed by every set, not stored
};

// Smart shape (type 11): four control points (the corners in order) and how far each corner's
// rounding reaches along its two sides.
struct CSmartShapeData {
  CPointList points;
  std::int32_t shapeKind = 0;                 // stored and copied; no meaning in the drawing model
  std::array<double, 4> radiusA{0, 0, 0, 0};  // along the side of pair P0-P1 / P2-P3
  std::array<double, 4> radiusB{0, 0, 0, 0};  // along the side of pair P1-P2 / P3-P0
  std::int32_t showHandles = 1;               // 0: grips leave out the corner handles; not stored
};

// The payload slot of an element. Every record sits in a box, so the slot is two words whatever
// it holds (most elements hold none).
using ElementPayload = std::variant<std::monostate, PayloadBox<CSplineData>, PayloadBox<CEllipticalArcData>,
                                    PayloadBox<CPointData>, PayloadBox<CSmartShapeData>,
                                    std::unique_ptr<DimensionPayload>, PayloadBox<CRegionData>, PayloadBox<CTextData>,
                                    PayloadBox<CRichTextData>, PayloadBox<CRasterImageData>, PayloadBox<CBlockRefData>,
                                    PayloadBox<CAttributeData>, PayloadBox<CXRefData>, PayloadBox<CPrintAreaData>>;

// The record of kind T in the slot, or null when it holds anything else.
template <typename T>
T* PayloadRecord(ElementPayload& payload) {
  auto* box = std::get_if<PayloadBox<T>>(&payload);
  return box ? box->get() : nullptr;
}
template <typename T>
const T* PayloadRecord(const ElementPayload& payload) {
  const auto* box = std::get_if<PayloadBox<T>>(&payload);
  return box ? box->get() : nullptr;
}
// The record of kind T in the slot; a default one replaces anything else the slot held.
template <typename T>
T& EnsurePayloadRecord(ElementPayload& payload) {
  if (!std::holds_alternative<PayloadBox<T>>(payload)) payload = PayloadBox<T>();
  return *std::get<PayloadBox<T>>(payload);
}

// True when payload may belong to an element of type: no payload fits every type; each record
// fits only its own type code (a dimension payload only the code it reports).
bool PayloadFitsType(int type, const ElementPayload& payload);

// A deep copy of the payload of an element of type (no payload when it holds none, or when the
// payload does not belong to that type).
ElementPayload CopyPayload(int type, const ElementPayload& payload);
