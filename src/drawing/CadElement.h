// CCadElement: the one class of every drawing element. A type code says what it is, a kernel curve
// holds its geometry and a per-type payload the rest; per-type behaviour is a switch on the code
// whose cases call a function of that type's payload. Setters, records and queries build on this.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/CadElementPayloads.h"
#include "drawing/CadElementTypes.h"
#include "drawing/OwnedCurve.h"
#include "drawing/PointList.h"
#include "drawing/Services.h"

class CCadElement {
 public:
  // Defaults below, then Reset(false, false): type 0, no geometry, id as given.
  explicit CCadElement(std::int32_t id);
  virtual ~CCadElement();
  // Copies go through Copy, which keeps the target's own id and point lists.
  CCadElement(const CCadElement&) = delete;
  CCadElement& operator=(const CCadElement&) = delete;

  // ---- Life cycle
  // Frees geometry, payload and machining, clears the erase mark, the flags and the type; the id
  // becomes 0 with clearId, the attributes their defaults with resetAttributes.
  void Reset(bool clearId, bool resetAttributes);
  // layer 0, linetype, lineweight and colour -1 (by layer), linetype scale 1.0.
  void ResetAttributes();
  // Makes this a deep, independent copy of from: curves, display list, payload and machining are
  // copied; id, erase mark, workPoints and auxPoints are not (a copy is live and keeps its id).
  void Copy(const CCadElement& from);
  // layer, colour, linetype, lineweight and linetype scale only.
  void CopyAttributes(const CCadElement& from);
  // Frees the curve, the display curve and the display list and empties workPoints.
  void FreeGeometry();
  void FreeDisplayCurve();
  // Deletes the display list and drops the display data cached in the payload.
  void FreeDisplayList();
  // After any geometry change: empties both point lists, the display list and the bridge flags.
  void InvalidateCaches();

  // ---- Geometry hand-over (the setters and the record reader build on these)
  // Makes the element a type-code element with this curve and payload (replacing its geometry
  // and payload; attributes stay), then marks it changed and invalidates its caches. False, and
  // nothing changes, for an unassigned type code or a payload of another type.
  bool SetGeometry(std::int16_t typeCode, VessaCurvePtr newCurve, ElementPayload payload);
  const VessaCurve* GetCurve() const { return curve.get(); }
  VessaCurve* GetCurve() { return curve.get(); }
  // Display curve of types 2, 3, 7, 8 and 9, built from the curve for drawing and picking.
  void SetDisplayCurve(VessaCurvePtr newCurve) { displayCurve = std::move(newCurve); }
  const VessaCurve* GetDisplayCurve() const { return displayCurve.get(); }
  ElementDisplayList* GetDisplayList() const { return displayList.get(); }
  void SetDisplayList(std::unique_ptr<ElementDisplayList> list) { displayList = std::move(list); }

  // ---- Attributes
  std::int32_t GetId() const { return id; }
  // Ids are the container's to give (new elements and copies).
  void SetId(std::int32_t newId) { id = newId; }
  std::int16_t GetType() const { return type; }
  // Construction lines and rays.
  bool IsInfiniteLine() const { return type == kTypeConstructionLine || type == kTypeRay; }
  // Every type code except points, curve texts, dimensions, block and external references and
  // attributes.
  bool IsCurveType() const;
  void SetLayer(std::int16_t value) { layer = value; }
  std::int16_t GetLayer() const { return layer; }
  void SetLinetype(std::int16_t value) { linetype = value; }
  std::int16_t GetLinetype() const { return linetype; }
  // Hundredths of a millimetre; -1 by layer, -2 by block, -3..-5 resolved by the render context.
  void SetLineweight(std::int16_t value) { lineweight = value; }
  std::int16_t GetLineweight() const { return lineweight; }
  // A colour outside -2..255 becomes 7; drops the display list and passes the colour on to a
  // dimension's generated text parts.
  void SetColor(std::int16_t value);
  std::int16_t GetColor() const { return colour; }
  void SetLinetypeScale(float value) { linetypeScale = value; }
  float GetLinetypeScale() const { return linetypeScale; }

  // ---- Flags, selection and the erase mark
  // mode 1 selects with grips, mode 2 is the third selection mode; off clears every selection
  // bit (and in mode 0 the tangent handles) and empties workPoints.
  void Select(bool on, int mode);
  bool IsSelected() const { return (flags & kElemSelected) != 0 && !IsErased(); }
  bool IsSelectedActive() const {
    return (flags & (kElemSelected | kElemGrips)) == (kElemSelected | kElemGrips) && !IsErased();
  }
  void SetShowTangents(bool on) { SetFlag(kElemShowTangents, on); }
  bool ShowsTangents() const { return (flags & kElemShowTangents) != 0; }
  void SetModifiedFlag(bool on) { SetFlag(kElemModified, on); }
  bool IsModified() const { return (flags & kElemModified) != 0; }
  void SetDrawn(bool on) { SetFlag(kElemDrawn, on); }
  bool WasDrawn() const { return (flags & kElemDrawn) != 0; }
  std::uint8_t GetFlags() const { return flags; }
  // 0 live; positive: erased by that undo step; negative: brought back by undo. The undo
  // recorder sets it.
  bool IsErased() const { return erased > 0; }
  std::int16_t GetErased() const { return erased; }
  void SetErased(std::int16_t mark) { erased = mark; }
  // mask AND the element's type-filter bits: non-zero when the type passes the filter.
  std::uint32_t MatchesTypeFilter(std::uint32_t mask) const { return mask & TypeFilterBits(type); }

  // ---- Payload
  const ElementPayload& GetData() const { return data; }
  // Typed getters: the payload only when the type code is its own, else null.
  CSplineData* GetSplineData();
  const CSplineData* GetSplineData() const;
  CEllipticalArcData* GetEllipticalArcData();
  const CEllipticalArcData* GetEllipticalArcData() const;
  CPointData* GetPointData();
  const CPointData* GetPointData() const;
  CSmartShapeData* GetSmartShapeData();
  const CSmartShapeData* GetSmartShapeData() const;
  DimensionPayload* GetDimensionData() const;
  // Point payload fields, with 0, "", 0 and 1.0 for an element without a point payload.
  std::int32_t GetPointKind() const;
  std::string GetPointSymbolName() const;
  std::int32_t GetPointStyle() const;
  double GetPointScale() const;

  // ---- Machining attributes and services of the libraries above
  // The machining attributes; with create, made through CAM's hook when missing (none while
  // no hook is installed).
  ElementMachining* GetMachining(bool create);
  void SetMachining(std::unique_ptr<ElementMachining> value) { machining = std::move(value); }
  // Clears the per-bridge work flags of the machining attributes (nothing without them).
  void ResetBridgeFlags();
  // Passes the colour on to a dimension's generated text parts (nothing for other types).
  void SetDimensionPartsColour();

  // ---- Point lists owned by the element (emptied by geometry changes, never copied or stored)
  CPointList& WorkPoints() { return workPoints; }
  const CPointList& WorkPoints() const { return workPoints; }
  CPointList& AuxPoints() { return auxPoints; }
  const CPointList& AuxPoints() const { return auxPoints; }

  // ---- State kept for the views: copied by Copy, never stored
  std::array<std::int32_t, 4> viewWords{-1, -1, -1, -1};
  // Non-zero style or width: drawn with this pen (width in pixels) instead of linetype and weight.
  std::int32_t penStyle = 0;
  std::int32_t penWidth = 0;
  CPunto2D markPoint;  // (0, 0), flag 1
  std::uint32_t gripColour = 0xFF0000;  // COLORREF of a Point element's grips
  std::array<std::int32_t, 2> viewValues{0, 0};
  std::string viewText;
  // The fifth (index 4, showFrame) makes the render context draw an ellipse's bounding rectangle.
  std::array<std::int32_t, 7> viewFlags{0, 0, -1, 0, 0, 1, 0};
  static constexpr int kShowFrame = 4;

 private:
  void SetFlag(std::uint8_t bit, bool on) {
    flags = static_cast<std::uint8_t>(on ? (flags | bit) : (flags & ~bit));
  }

  std::int32_t id = 0;
  std::int16_t type = kTypeNone;
  // A toolpath element of the CAM data holds the negative id of its CAM operation here.
  std::int16_t layer = 0;
  std::int16_t linetype = -1;
  std::int16_t lineweight = -1;
  std::int16_t colour = -1;
  float linetypeScale = 1.0f;
  VessaCurvePtr curve;
  VessaCurvePtr displayCurve;
  std::unique_ptr<ElementDisplayList> displayList;
  std::uint8_t flags = 0;
  std::uint8_t spare = 0;  // cleared and copied with flags
  ElementPayload data;
  std::unique_ptr<ElementMachining> machining;
  CPointList workPoints;  // tangent handles of a spline, points marked while editing
  std::int16_t erased = 0;
  CPointList auxPoints;  // kept by the CAM code
};
