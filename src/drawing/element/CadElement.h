// CCadElement: the one class of every drawing element. A type code says what it is, a kernel curve
// holds its geometry and a per-type payload the rest; what differs by type is read from the type's
// descriptor (ElementTypeTable.h). Setters, records and queries build on this.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/element/CadElementPayloads.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/ElementShapeArgs.h"
#include "drawing/element/ElementSide.h"
#include "drawing/services/Services.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"

// Value types of the geometry queries (Segment.h, Rettangolo.h).
struct CSegmento;
class CElencoSegmenti;
class CRettangolo;
// The container an element record is read in (VessaCurves.h).
class CVessaCurves;
// Any container form a print area measures the drawing in (print areas).
class CVessaCurvesBase;
// The sorted cut parameters of a break (SortedArray.h).
class CParamArrayOrdinato;
// The render context texts are drawn into (RenderContext.h).
class RenderContext;

// A hatch pattern as regions read it (HatchPattern.h).
struct CTratteggio;

// The element keeps its attributes and curve itself and everything else in a side record made
// only for the elements that need it (ElementSide.h): most elements of a large drawing are lines,
// circles and polylines without payload, display caches or view state. Elements made while a
// container is read come from the read's arena (ElementArena.h).
class CCadElement {
 public:
  static void* operator new(std::size_t bytes) { return ElementArena::Allocate(bytes); }
  static void operator delete(void* memory) noexcept { ElementArena::Free(memory); }

  // Defaults below, then Reset(false, false): type 0, no geometry, id as given.
  explicit CCadElement(std::int32_t id);
  ~CCadElement();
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
  // Frees the display curve, and forgets that building it failed: the next use tries again.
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
  void SetDisplayCurve(VessaCurvePtr newCurve) {
    if (newCurve || RareIfAny()) Rare().displayCurve = std::move(newCurve);
    displayBuildFailed = false;
  }
  const VessaCurve* GetDisplayCurve() const { return RareIfAny() ? RareIfAny()->displayCurve.get() : nullptr; }
  ElementDisplayList* GetDisplayList() const { return RareIfAny() ? RareIfAny()->displayList.get() : nullptr; }
  void SetDisplayList(std::unique_ptr<ElementDisplayList> list) {
    if (list || RareIfAny()) Rare().displayList = std::move(list);
  }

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
  const ElementPayload& GetData() const;
  // Typed getters: the payload only when the type code is its own, else null.
  CSplineData* GetSplineData();
  const CSplineData* GetSplineData() const;
  CEllipticalArcData* GetEllipticalArcData();
  const CEllipticalArcData* GetEllipticalArcData() const;
  // Centre, semi-axes and rotation of an ellipse or elliptical arc. The values the ellipse was
  // built from while its curve is still exactly the one they give (so a record read and written
  // again keeps its bytes: reading them back from the spline would drift in the last digits);
  // otherwise what the kernel reads from the curve. False when the element has no curve.
  bool GetEllipseDefinition(VessaPoint& centre, double& a, double& b, double& rotation) const;
  // Centre, radius, start angle and sweep of a circle or arc (type 3), and the position of a point
  // (its centre; radius 0). The values SetCircleArc, SetCircleCurve or SetPoint were given while
  // the curve still holds exactly the numbers they built: deriving them back from the arc record
  // drifts in the last digits, and for a point depends on the tolerances the proxy radius was
  // built with. False when there are none or the curve has changed since: the caller then reads
  // the values from the curve.
  bool GetCircleDefinition(VessaPoint& centre, double& radius, double& start, double& sweep) const;
  CPointData* GetPointData();
  const CPointData* GetPointData() const;
  CSmartShapeData* GetSmartShapeData();
  const CSmartShapeData* GetSmartShapeData() const;
  DimensionPayload* GetDimensionData() const;
  // The payload records of the later kinds; null when the element is of another type or holds none.
  CRegionData* GetRegionData();
  const CRegionData* GetRegionData() const;
  CTextData* GetTextData();
  const CTextData* GetTextData() const;
  CRichTextData* GetRichTextData();
  const CRichTextData* GetRichTextData() const;
  CRasterImageData* GetRasterImageData();
  const CRasterImageData* GetRasterImageData() const;
  CBlockRefData* GetBlockRefData();
  const CBlockRefData* GetBlockRefData() const;
  CAttributeData* GetAttributeData();
  const CAttributeData* GetAttributeData() const;
  CXRefData* GetXRefData();
  const CXRefData* GetXRefData() const;
  CPrintAreaData* GetPrintAreaData();
  const CPrintAreaData* GetPrintAreaData() const;
  // Point payload fields, with 0, "", 0 and 1.0 for an element without a point payload.
  std::int32_t GetPointKind() const;
  std::string GetPointSymbolName() const;
  std::int32_t GetPointStyle() const;
  double GetPointScale() const;

  // ---- Machining attributes and services of the libraries above
  // The machining attributes; with create, made through CAM's hook when missing (none while
  // no hook is installed).
  ElementMachining* GetMachining(bool create);
  void SetMachining(std::unique_ptr<ElementMachining> value) {
    if (value || RareIfAny()) Rare().machining = std::move(value);
  }
  // Hands the machining attributes over, leaving the element without them.
  std::unique_ptr<ElementMachining> TakeMachining() { return RareIfAny() ? std::move(Rare().machining) : nullptr; }
  // Clears the per-bridge work flags of the machining attributes (nothing without them).
  void ResetBridgeFlags();
  // Passes the colour on to a dimension's generated text parts (nothing for other types).
  void SetDimensionPartsColour();

  // ---- Point lists owned by the element (emptied by geometry changes, never copied or stored).
  // The const forms give an empty list while the element has none.
  CPointList& WorkPoints() { return Rare().workPoints; }
  const CPointList& WorkPoints() const;
  CPointList& AuxPoints() { return Rare().auxPoints; }
  const CPointList& AuxPoints() const;

  // ---- State kept for the views (ElementSide.h): copied by Copy, never stored. The const form
  // gives the defaults while the element has none of its own.
  ElementViewState& View() { return Rare().view; }
  const ElementViewState& View() const;
  static constexpr int kShowFrame = ElementViewState::kShowFrame;

  // ==== Geometry setters, curves and queries (CadElementPath.cpp, CadElementSetters.cpp,
  // ==== CadElementCurves.cpp, CadElementQueries.cpp). Every change ends with flag 0x10 and
  // ==== InvalidateCaches unless its comment says otherwise. Points in drawing units, angles radians.

  // ---- Path building: the curve is a path (kernel kind 2) or null.
  // No curve: a new path at the point (room for 10). Otherwise a straight segment to the point,
  // unless it is nearly the path's end point (its start when it has no end).
  void AddVertex(const VessaPoint& point);
  void AddVertexXY(double x, double y);
  // Fast appends for long imports: written in place when the main outline has room; the extents,
  // flag 0x10 and the caches are left to the caller (UpdateCurveExtents). Without a path, AddVertexXY.
  void AppendVertex(double x, double y);
  // The same with the bulge of the segment that ends at the new vertex; grows the storage when full.
  void AppendVertexBulge(double x, double y, double bulge);
  // mode -1 before the first vertex, 0 after vertex index, 1 at the end. A vertex inside an arc
  // segment splits it into two arcs that trace the old one. curve null: the element's. Not a path:
  // nothing.
  void InsertVertex(double x, double y, int index, int mode, VessaCurve* target = nullptr);
  // Arc from the path's last vertex through `through` to `end` (no curve: a path at start first).
  // When the kernel appends nothing the path and the flags stay as they were.
  void AddArc3P(const VessaPoint& start, const VessaPoint& through, const VessaPoint& end);
  // Arc tangent to the last segment ending at end (no curve: a path at end); as AddArc3P otherwise.
  void AddTangentArc(const VessaPoint& end);
  // Arc of centre and radius from startAngle through the signed sweep; reversed appends it from its
  // end to its start. Too short an arc (|radius*sweep| < 1 and |sweep| < 0.1) becomes a straight
  // segment. orientation is not used: the sign of sweep gives the direction.
  void AddArcSegment(const VessaPoint& centre, double radius, double startAngle, double sweep, int orientation,
                     bool reversed);
  // As AddArcSegment not reversed, ending exactly at end instead of the computed end point.
  void AddArcToPoint(const VessaPoint& centre, double radius, double startAngle, double sweep, int orientation,
                     const VessaPoint& end);
  void AddArcFromSegment(const CSegmento& segment, bool reversed);
  // An arc segment through AddArcFromSegment, a straight one through AddVertex of its end.
  void AddSegment(const CSegmento& segment);

  // ---- Whole shapes. Each begins with FreeGeometry (id, attributes, flags, erase mark, payload
  // ---- and machining stay), except SetSmartShape, which begins with Reset(false, false).
  // Line segment first-second; the type code is the caller's (1, 2 or 3).
  void SetLineCurve(const VessaPoint& first, const VessaPoint& second);
  // Counter-clockwise arc by angles (orientation not used); the type code is unchanged.
  void SetCircleArc(const VessaPoint& centre, double radius, double startAngle, double sweep, int orientation);
  // Arc about centre from start to end in the orientation (1 counter-clockwise); type unchanged.
  void SetArc3P(const VessaPoint& centre, const VessaPoint& start, const VessaPoint& end, int orientation);
  // Circle; type 5.
  void SetCircleCurve(const VessaPoint& centre, double radius);
  // Ellipse with semi-axis a at angle rotation and b across it; type 8.
  void SetEllipse(const VessaPoint& centre, double a, double b, double rotation);
  // Type 9: the whole ellipse as curve, the parameter interval in the payload, start in [0, 2*pi)
  // and start <= end.
  void SetEllipticalArc(const EllipticalArcArgs& args);
  // Type 7 splines. Points closer than the model tolerance to the previous kept one are dropped;
  // null points rebuilds from the payload's own. 1 when a curve was built; 0 with fewer than two
  // points left (payload dropped, no curve, type unchanged) or when the kernel fails.
  int SetSplineFitPoints(const CPointList* points);
  int SetSplineClosed(const CPointList* points);
  int SetSplineFitPointsTangents(const CPointList* points, const VessaPoint& startTangent,
                                 const VessaPoint& endTangent);
  // Type 10: a zero-radius circle at the position and the point payload.
  void SetPoint(const PointArgs& args);
  // Kind, style, scale and symbol name of a type-10 element with a payload; nothing otherwise.
  void SetPointProperties(const PointPropertiesArgs& args);
  // Type 11 from four corners (in order) with shapeKind and the eight setbacks of control; returns 1.
  int SetSmartShape(const CSmartShapeData& control);

  // ---- Curves for callers and display curves
  // mode 0 (display and picking): the display curve of types 2, 3, 7, 8, 9 and the outline of
  // type 11, built when missing; the curve otherwise. mode 1: the curve. mode 2: the display curve
  // as stored (possibly null).
  VessaCurve* GetCurve(int mode);
  // Hands the curve to the caller.
  VessaCurvePtr DetachCurve() { return std::move(curve); }
  // Installs the curve (taking it) or a clone of source, sets the type unless typeCode is -1 and
  // invalidates the caches; a display curve derived from the old curve is dropped with it.
  void SetCurve(VessaCurvePtr newCurve, std::int16_t typeCode);
  void SetCurve(const VessaCurve* source, std::int16_t typeCode);
  // The display curve of types 2, 3, 7, 8, 9, or the outline (the curve) of type 11; else empty.
  VessaCurvePtr DetachDisplayCurve();
  // A new display curve from source (null: the element's curve): extended line of types 2 and 3,
  // polyline of the arc of type 9, tessellation within the model tolerance otherwise. Empty when
  // there is no curve or the kernel fails.
  VessaCurvePtr BuildDisplayCurve(const VessaCurve* source = nullptr);
  // The closed outline of a type-11 element with four control points (the geometry is freed
  // first); empty otherwise.
  VessaCurvePtr BuildSmartShapeCurve();
  // Corners x[0..4], y[0..4] (the fifth repeats the first), the clamped setbacks and the tangent
  // points R (towards the previous corner) and Q (towards the next). False, outputs unchanged,
  // without four control points.
  bool GetSmartShapeFrame(double x[5], double y[5], double rA[4], double rB[4], double Rx[4], double Ry[4],
                          double Qx[4], double Qy[4]) const;
  // Mean of the four control points; false with fewer.
  bool GetSmartShapeCentre(double& x, double& y) const;
  // Appends one curve (line or path; other kinds only get the joining segment) to a path.
  static void AppendCurveToPath(const VessaCurve* source, VessaCurve* path);
  // Vertex count - 1 of a path (null: the mode-0 curve); 0 for other kinds and no curve.
  int GetSegmentCount(const VessaCurve* source = nullptr);
  // Recomputes the box of the curve (null: the mode-0 curve).
  void UpdateCurveExtents(VessaCurve* target = nullptr);

  // ---- Geometric queries. A curve argument of null means the mode-0 curve; no curve gives false.
  // The curve's box; empty for no curve and for construction lines and rays.
  CRettangolo GetExtents();
  // model tolerance / (L + model tolerance), L the larger side of GetExtents.
  double GetRelativeTolerance();
  bool IsClosed();
  // which 0 start, 1 end.
  bool GetEndPointXY(int which, double& x, double& y, const VessaCurve* source = nullptr);
  bool GetEndPoint(int which, VessaPoint& point, const VessaCurve* source = nullptr);
  bool GetEndTangent(int which, double& tx, double& ty, const VessaCurve* source = nullptr);
  // atan2 of the end tangent; 0 and false when it cannot be taken.
  bool GetEndTangentAngle(int which, double& angle, const VessaCurve* source = nullptr);
  bool PointAtParameter(double parameter, int segment, double& x, double& y, const VessaCurve* source = nullptr);
  // Segment and parameter of the nearest point, the foot when asked; false when the foot lies
  // outside the curve's used part (the outputs are filled all the same when the kernel found one).
  bool ProjectPoint(int& segment, double& parameter, const VessaPoint& point, VessaPoint* foot = nullptr,
                    const VessaCurve* source = nullptr);
  // Polylines (6) and regions (12): GetSegmentCount; else 0.
  int GetPolylineSegmentCount();
  bool GetSegment(CSegmento& out, int index, bool withMiddle, const VessaCurve* source = nullptr);
  bool GetSegments(CElencoSegmenti& out, bool withMiddle, const VessaCurve* source = nullptr);
  // Start point and the end of every segment of a path (flag 1); false for other kinds.
  bool GetVertices(CPointList& out, const VessaCurve* source = nullptr);
  // Nearest path vertex to (x, y), the earlier on a tie; index 0 the start, k + 1 the end of segment k.
  bool FindNearestVertex(double x, double y, VessaPoint& point, int& index, const VessaCurve* source = nullptr);
  // Appends the characteristic points of the type; true when the list is not empty afterwards.
  bool GetKeyPoints(CPointList& out);

 private:
  enum class SplineForm { kOpen, kClosed, kTangents };
  // The common steps of the three spline setters.
  int BuildSpline(SplineForm form, const CPointList* points, const VessaPoint& startTangent,
                  const VessaPoint& endTangent);

 public:
  // ==== end of geometry setters, curves and queries

  // ==== Element record (CadElementRecord.cpp): the stored form of an element inside a container
  // ==== stream, read in the stream's version ("V0.01", "V0.02", "V0.03") that the container gives.
  // Header, erase mark (only into a CMioMemFile with m_bDocumento 0), machining part, type part.
  // Returns 1; 0 when the record written is not whole (a type code without a stored form, type 0
  // outside an undo snapshot, a dimension or text without its payload): the stream holding it
  // cannot be read back.
  int Write(CFile& f) const;
  // Reads one record into this element and rebuilds its geometry through the setters. Returns 1;
  // 0 when the element cannot be kept (a spline without two distinct fit points): the container
  // drops it and goes on; kRecordBroken when the record cannot be read to its end (data cut short,
  // a payload or machining record this build cannot read or that refused its version, a type
  // code without a stored form (24, any unknown code, and 0 outside an undo snapshot), which also
  // shows the unknown-format message): nothing after it can be located, so the container's read
  // fails.
  static constexpr int kRecordBroken = -1;
  int Read(CFile& f, const CVessaCurves& container, bool baseFolderFromFile);
  // 18 for a "V0.01" container version, else 20.
  static int GetHeaderSize(const CVessaCurves& container);
  // The byte 0, or 1 followed by the machining record. Returns 1.
  int WriteMachining(CFile& f) const;
  // 1, or kRecordBroken when a machining record is present but cannot be read.
  int ReadMachining(CFile& f);
  // The same after the presence byte, already read: 1 announces the machining record.
  int ReadMachining(CFile& f, std::uint8_t present);
  // Path record: start point, vertex count, vertices (x, y, bulge), box. A curve that is not a
  // path is written as an empty path at (0, 0).
  void WritePath(CFile& f) const;
  // A new path curve from a path record (extents recomputed), or empty on damaged data.
  static VessaCurvePtr ReadPath(CFile& f);
  // ==== end of element record

  // ==== Breaking and machining (ElementBreak.cpp, MachiningPasses.cpp). The full element
  // ==== operations belong to the editing and CAM libraries; these are what the container passes
  // ==== need, reached through the hooks of ContainerBreak.h where an upper library installs them.
  // Splits the element at the sorted parameters (ascending, within the curve's range) and appends
  // the pieces to container, each with this element's attributes. Non-zero when pieces were made;
  // a closed element needs at least two parameters, an open one at least one. option is the
  // editing library's (passed to its routine when installed).
  int BreakAtPoints(CVessaCurves& container, const CParamArrayOrdinato& params, int option);
  // Delete the toolpath elements of one CAM operation (layer field = -operation; every one when
  // operation is negative) from the first, second or third toolpath stage. Return the number deleted.
  int RemoveToolpathsOfOperation1(int operation);
  int RemoveToolpathsOfOperation2(int operation);
  int RemoveToolpathsOfOperation3(int operation);
  // Keep the display attributes in the machining attributes and show the overrides / put them back
  // (nothing without machining attributes).
  void SalvaAttributiMachining();
  void RipristinaAttributiMachining();
  // With restore, RipristinaAttributiMachining first; then the machining attributes are deleted.
  void DropMachining(bool restore);
  // ==== end of breaking and machining

  // ==== Text elements (drawing/text: TextLayout.cpp, CurveText.cpp, TextDraw.cpp, TextDrawHitTest.cpp): single-line
  // ==== texts (13), texts along a curve (14) and the text style that texts, dimensions (17..23)
  // ==== and attributes (26) share. Heights and widths in drawing units, angles in radians.
  // Makes the element a type-13 text from the record (control codes expanded, the style copied
  // with the record's height, or the default text height when that is below 1e-7) and lays it out.
  void SetText(const CTextProperties& properties);
  // Makes the element a type-14 text along a copy of source's path; "%%u" codes are dropped.
  void SetCurveText(const std::string& text, double height, std::int32_t alignment, const CStileTesto& style,
                    const CCadElement& source);
  // Types 13 and 14: expands the codes, stores the text and lays it out again. Others: nothing.
  void SetTextString(const std::string& text);
  // The text of types 13, 14 and 26; "" otherwise.
  std::string GetTextString() const;
  // Types 13, 14, 17 to 23 and 26.
  bool HasTextStyle() const;
  // The payload's style (13, 14), the dimension's (17, 18, 19, 21, 22, 23), the attribute's (26).
  const CStileTesto* GetTextStyle() const;
  CStileTesto* GetTextStyle();
  std::string GetTextStyleName() const;
  // Copies every field of style; a height below 1e-7 keeps the previous one (or the default text
  // height); then lays out the text or regenerates the dimension.
  void SetTextStyle(const CStileTesto& style);
  // Type 13: fit, base point and frame (the curve). Other types: nothing.
  void UpdateTextFrame();
  // Extent of text (its "%%u" codes ignored) in units of a font of em size x the face's height
  // ratio; with metrics, that font's ascent and descent too. False when no font can be found.
  struct TextExtent {
    double cx = 0, cy = 0, ascent = 0, descent = 0;
  };
  static bool MeasureText(const std::string& text, const CStileTesto& style, double size, TextExtent& extent);
  // The curve a curve text follows, made from source by its type (line, arc, polyline, region,
  // text: path or copy; circle: two half circles from angle 0; spline, ellipses, smart shape: the
  // display curve); other types leave the curve unchanged.
  void TakeCurveFromElement(const CCadElement& source);
  // Type 14: width by the alignment and the curve length, and the offset from the curve.
  void LayoutCurveText();
  // Type 14: places the characters along the curve into the element's display list.
  void BuildCurveTextGlyphs();
  // Draws a type-13 or type-14 text (its frame or curve when too small to read).
  void DrawText(RenderContext& context);
  void DrawCurveText(RenderContext& context);
  // True when the text's ink comes within the square (x +- tolerance, y +- tolerance).
  bool HitTestText(double x, double y, double tolerance);
  // ==== end of text elements

  // ==== Rich-text boxes (RichTextElement.cpp, RichTextDraw.cpp): type 15, RTF text in a box
  // ==== centred on its insertion point, turned by its angle and its transform.
  // Frees the geometry, fills the payload from args (creating it when missing; the text copied,
  // the picture cache dropped, the transform back to identity), rebuilds the frame, sets type 15,
  // marks the element changed and drops its caches.
  void SetRichText(const RichTextArgs& args);
  // The frame: the closed box outline, turned by the angle and placed by the payload's transform
  // with its translation set to the insertion point. No payload: the curve is only freed.
  void UpdateRichTextFrame();
  // Draws the box: white background, the rendered text when it is more than 5 pixels wide or
  // high, the selection hatch and the frame (Draw of type 15).
  void DrawRichText(RenderContext& context);
  // Makes the picture cache current for the pixel size of the box at the context's zoom,
  // rendered at targetWidth x targetHeight pixels; reused when that size has not changed. False
  // when there is no picture (no text, no engine, nothing to render).
  bool BuildRichTextMetafile(const RenderContext& context, int targetWidth, int targetHeight);
  // Inverts the device polygon with the selection colour: the grey RGB(96, 96, 96), or the
  // given COLORREF with each component halved.
  static void HatchRichTextBox(platform::Canvas& canvas, const std::vector<platform::CanvasPoint>& box,
                               std::int32_t colour = -1);
  // ==== end of rich-text boxes

  // ==== Block references (25) and attributes (26) (BlockRefElement.cpp, BlockRefExpand.cpp,
  // ==== AttributeElement.cpp). Type-25 operations do nothing and return null, 0, "" or identity
  // ==== for other types. Points in drawing units, angles in radians.
  // Places def (imported into owner first with addToTable): frees the geometry, makes the payload
  // when missing, copies the definition's attributes, asks their values with askAttributes and
  // regenerates. 0 when the import or the expansion is refused (a definition that references
  // itself, or an expansion over kMaxExpandedElements; a message says so): the element is then a
  // reference without expansion or frame that the caller should remove.
  int SetBlockRef(const CBlockDef& def, bool addToTable, CVessaCurves& owner, double x, double y, double offsetX,
                  double offsetY, double scaleX, double scaleY, double rotation, bool askAttributes);
  // Empties the attributes and appends a copy of each attribute element of def's attribute list
  // (its second container) on the current layer.
  void CopyBlockAttributes(const CBlockDef& def);
  // Runs the "Input attribute values" dialog hook when any attribute is not preset.
  void AskAttributeValues();
  // target null and depth 0: rebuilds the expansion (display); depth -1 with a target: explode
  // copies with by-block codes resolved; depth >= 1: a nested reference expanding into target.
  // extra applies after the block transform. 1 when expanded; 0 without a definition or when
  // refused (a cycle, or too many elements; shown once per reference).
  int RegenerateBlock(CVessaCurves* target, int depth, std::int16_t byBlockColour, std::int16_t byBlockLinetype,
                      std::int16_t byBlockLineweight, const CMatrice2D* extra);
  // The curve becomes the closed axis-aligned rectangle around the expansion (none when empty).
  void UpdateBlockFrame();
  // Regenerates a missing expansion and draws it with this reference as the by-block source
  // (unless already inside one). Returns 1.
  int DrawBlockRef(RenderContext& context);
  std::string GetBlockName() const;
  CVessaCurves* GetBlockCurves() const;
  CMatrice2D GetBlockTransform() const;
  // The base point through the block transform (flag 1); (0, 0) without a definition.
  CPunto2D GetBlockInsertionPoint() const;
  double GetBlockRotation() const;
  void GetBlockScale(double& scaleX, double& scaleY) const;
  void RecreateBlockContainer(const CVessaCurvesBase& container);
  // Type 26 from the record; valueSet, flag4 and basePoint keep the payload's values.
  void SetAttribute(const CAttributeProperties& properties);
  bool IsAttributePreset() const;
  // ==== end of block references and attributes

  // ==== Regions (RegionElement.cpp, RegionEdit.cpp, RegionFill.cpp, HatchLines.cpp): type 12, an
  // ==== outer boundary path (the curve) with holes, filled flat or hatched. Operations answer 0,
  // ==== -1, null or the default below for elements that are not regions.
  // Makes this a region bounded by a copy of boundary converted to a closed path. 0 (element reset)
  // when check finds boundary not simple and closed, or when the conversion yields no path.
  int SetRegion(CCadElement& boundary, bool check, bool fitArcs, int fitOption);
  // With check, the hole must be a closed polyline that CanAddHole accepts. Returns 1 when added.
  int AddHole(CCadElement& hole, bool check, bool fitArcs, int fitOption);
  // Simple, closed, inside the boundary, and neither containing, inside nor crossing a hole.
  bool CanAddHole(CCadElement& hole);
  int GetHoleCount() const;
  CCadElement* GetHole(int i) const;
  int RemoveHole(int i);
  // -1 when the boundary is nearest (ties included), else the index of the nearest hole.
  int FindNearestLoop(double x, double y);
  // Computes the point first when not valid; other elements give (0, 0) with flag 1.
  void GetInnerPoint(CPunto2D& out);
  // With check, stored only when IsInsideRegion accepts it.
  void SetInnerPoint(const CPunto2D& point, bool check);
  void ComputeInnerPoint();
  // Inside the boundary and in no hole.
  bool IsInsideRegion(const VessaPoint& point);
  bool IsValidRegion();
  // Boundary counter-clockwise, holes clockwise.
  void NormaliseRegionOrientation();
  // Overall vertex / segment number i onto a loop (-1 the boundary), the loop's curve and the
  // overall number of its first vertex; false beyond the last hole.
  bool LocateRegionVertex(int i, int& loop, VessaCurve*& loopCurve, int& base);
  bool LocateRegionSegment(int i, int& loop, VessaCurve*& loopCurve, int& base);
  int RemoveRegionVertex(int i, bool validate);
  int MoveRegionVertex(double x, double y, int loop, int i, bool validate);
  void SetFillColor(std::int16_t index);
  std::int16_t GetFillColor() const;
  // Stores min(percent, 100).
  void SetFillTransparency(int percent);
  std::uint8_t GetFillTransparency() const;  // 255 for other elements
  void SetHatchStyle(std::int16_t index);
  std::int16_t GetHatchStyle() const;
  void SetHatchScale(double scale);
  double GetHatchScale() const;
  void SetHatchAngle(double radians);
  double GetHatchAngle() const;  // 1.0 for other elements
  // Painting into a render context (RegionFill.h holds the context's region settings). cosine and
  // sine rotate the world about its origin first, as RenderContext::DrawElementRotated does.
  void DrawRegionFill(RenderContext& context, double cosine = 1.0, double sine = 0.0);
  void DrawFlatFill(RenderContext& context, int nested, double cosine = 1.0, double sine = 0.0);
  void DrawHatch(RenderContext& context, double cosine = 1.0, double sine = 0.0);
  void BuildRegionClip(RenderContext& context, double cosine = 1.0, double sine = 0.0);
  // Appends one line family's pieces (world units) to the hatch cache; capped, never unbounded.
  void GenerateHatchLines(RenderContext& context, const CTratteggio& pattern, int family);
  // The lattice point of a family nearest the centre of the extents.
  VessaPoint AlignHatchOrigin(double period, double spacing, const VessaPoint& origin, double stagger, double angle);
  // ==== end of regions

  // ==== External references (XRefElement.cpp): type 27, another drawing file loaded into the
  // ==== payload's drawing object and placed by its transform. Other types: nothing, null, 0 or
  // ==== identity.
  // Loads the referenced file. basePath is the drawing file the reference belongs to (a relative
  // name resolves beside it; empty: the active CAD document). With a basePath a reference marked
  // unloaded stays unloaded. A missing file is reported and the
  // reference keeps its stored frame; a file that is already being loaded above this reference
  // (a drawing that references itself, directly or through others) is refused with message 63824.
  void LoadXRef(const std::string& basePath);
  // Empties the loaded container and its layer table; loaded becomes 0.
  void ClearXRef();
  // The curve becomes the closed rectangle of the loaded container's extents.
  void UpdateXRefFrame();
  // Draws the loaded drawing with its own tables lent to the context. 1, or 0 when not drawn.
  int DrawXRef(RenderContext& context);
  CVessaCurves* GetXRefCurves() const;
  CMatrice2D GetXRefTransform() const;
  // The referenced drawing's base point through GetXRefTransform (flag 1).
  CPunto2D GetXRefInsertionPoint() const;
  // The direction angle 0 through GetXRefTransform, radians.
  double GetXRefRotation() const;
  // layerStates becomes a copy of the loaded drawing's layer table.
  void StoreXRefLayerStates();
  // Each layer of layerStates gives its On, Snap and Print flags to the loaded layer of its name.
  void ApplyXRefLayerStates();
  // ==== end of external references

  // ==== Print areas (PrintAreaElement.cpp, PrintAreaDraw.cpp): type 28, a print layout whose
  // ==== curve is the frame of the printed part. Other types: nothing, false or 0.
  // Frees the geometry, makes the payload when missing with the default layout (units factor
  // from container), layer -1, type 28, then builds the frame.
  void SetDefaultPrintArea(CVessaCurvesBase* container);
  bool IsCurrentPrintArea() const;
  void SetPrintAreaCurrent(bool on);
  // Rebuilds the frame when the area follows the whole drawing or has no curve.
  void RebuildPrintAreaIfNeeded(CVessaCurvesBase* container, RenderContext* context);
  // The frame: the whole drawing's extents (with the context's print window) widened by
  // (width + height) / 2 times the widening option when printAll, else the paper size at scale
  // about the centre, turned by the rotation. container and context may be null.
  void BuildPrintAreaFrame(CVessaCurvesBase* container, RenderContext* context);
  // Fills the page grid with one rectangle per page of the tiling when the context shows it.
  void BuildPageGrid(RenderContext* context);
  // Frame (and grid) when the context shows print areas: returns 1. Otherwise keeps one current
  // area per repaint and returns 0.
  int DrawPrintArea(RenderContext& context);
  // ==== end of print areas

  // ==== Raster images (RasterImageRecord.cpp, RasterImageDraw.cpp): type 16, a picture in a
  // ==== frame centred on its insertion point, turned by its angle and placed by its transform.
  // The frame path (-w, h), (w, h), (w, -h), (-w, -h), (-w, h) turned and placed; a size below
  // 1e-7 becomes ten times the model tolerance. 1; 0 without a picture payload.
  int UpdateImageFrame();
  // The picture (with its alpha) when it is more than 10 pixels wide or high on the device, the
  // selection shading when selected, and the frame when the picture was not drawn, is not valid
  // or the element is selected. Returns 1.
  int DrawImage(RenderContext& context);
  // The picture stretched into the device rectangle (x1, y1)-(x2, y2), axis-aligned; 0 when there
  // is no valid picture.
  int DrawImageBitmap(platform::Canvas& canvas, double x1, double y1, double x2, double y2);
  // ==== end of raster images

 private:
  void SetFlag(std::uint8_t bit, bool on) { flags = static_cast<std::uint8_t>(on ? (flags | bit) : (flags & ~bit)); }
  // The common fields of the element record (CadElementRecord.cpp): header, erase mark and
  // machining part, before the type's own part. False when they cannot be read to their end.
  void WriteCommonFields(CFile& f) const;
  bool ReadCommonFields(CFile& f, const CVessaCurves& container);

  // The side record, made when missing (heap, or the arena of a read in progress).
  ElementSide& Side();
  ElementSide* SideIfAny() const { return side.get(); }
  // The rare record behind the side record, made when missing.
  ElementRare& Rare();
  ElementRare* RareIfAny() const { return side ? side->rare.get() : nullptr; }
  // The payload slot, made with the side record when missing.
  ElementPayload& Data() { return Side().data; }

  std::int32_t id = 0;
  std::int16_t type = kTypeNone;
  // A toolpath element of the CAM data holds the negative id of its CAM operation here.
  std::int16_t layer = 0;
  std::int16_t linetype = -1;
  std::int16_t lineweight = -1;
  std::int16_t colour = -1;
  std::int16_t erased = 0;
  float linetypeScale = 1.0f;
  std::uint8_t flags = 0;
  std::uint8_t spare = 0;  // cleared and copied with flags
  // The curve GetCurve(0) builds (display curve, smart-shape outline) could not be made from this
  // geometry: every later lookup would repeat the same work and fail again.
  bool displayBuildFailed = false;
  VessaCurvePtr curve;
  std::unique_ptr<ElementSide> side;
  void KeepCircleDefinition(const VessaPoint& centre, double radius, double start, double sweep);
  void KeepEllipseDefinition(const VessaPoint& centre, double a, double b, double rotation);
  void DropDefinitions();
};
