// Hooks and small interfaces by which the drawing model reaches services of the libraries above
// it (settings, annotation, CAM) without linking them: the upper library implements or fills
// them at start-up. Each entry says who fills it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "kernel/Records.h"

// Typed access to one INI file, in the Windows dialect. The settings layer's CFileIni
// implements it; the point list reads and writes itself through it.
class IIniFile {
 public:
  virtual ~IIniFile() = default;
  virtual int GetInt(const std::string& section, const std::string& key, int defaultValue) = 0;
  virtual double GetDouble(const std::string& section, const std::string& key, double defaultValue) = 0;
  // Text values as they stand; the default serves files that hold no texts (CFileIni overrides it).
  virtual std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue) {
    (void)section, (void)key;
    return defaultValue;
  }
  // Integers are written "%i".
  virtual void WriteInt(const std::string& section, const std::string& key, int value) = 0;
  // Reals are written "%.8lf", without the locale.
  virtual void WriteDouble(const std::string& section, const std::string& key, double value) = 0;
};

// ---- Attachments of a drawing element that upper libraries build. The element owns them and
// ---- frees, copies, writes and reads them only through these interfaces.

class CFile;
class CCadElement;
class CVessaCurves;
class CStileTesto;  // text style value record (StileTesto.h)
class CPointList;   // point records (PointList.h)

// The cached display list of an element: drawing primitives in world units expanded with the
// linetype. Annotation's CLinePattern implements it; the render context makes it on demand.
class ElementDisplayList {
 public:
  virtual ~ElementDisplayList() = default;
  // A new list filled from this one.
  virtual std::unique_ptr<ElementDisplayList> Clone() const = 0;
  // CLinePattern::Explode (the editing library's explode of patterned lines, polylines and
  // regions): every drawable piece (dash, dot, hatch line) longer than the drawing tolerance
  // becomes a new line, arc or point element of target with the colour, layer and lineweight
  // given. Returns the number of elements added. Annotation's linetype lists override it; the
  // default, for lists that hold no drawable pieces (a curve text's placed characters), adds
  // none, and the explode then treats the element as drawn solid.
  virtual int Explode(CVessaCurves& target, std::int16_t colour, std::int16_t layer, std::int16_t lineweight) const {
    (void)target, (void)colour, (void)layer, (void)lineweight;
    return 0;
  }
};

// The payload of a dimension element, types 17 to 23. Annotation's CDimLinearData,
// CDimArcLengthData, CDimOrdinateData, CDimAngularData, CDimRadialData, CDimToleranceData and
// CDimLeaderData implement it; their record (after the element's frame path) is annotation's.
class DimensionPayload {
 public:
  virtual ~DimensionPayload() = default;
  // The element type code the payload belongs to (17 to 23): an element refuses any other.
  virtual int TypeCode() const = 0;
  // A new payload of the same kind with this one's copy operation applied.
  virtual std::unique_ptr<DimensionPayload> Clone() const = 0;
  // Drops the cached display data: the generated curve (types 17 to 21) or the entries of the
  // kept display list (types 22, 23).
  virtual void FreeDisplayData() = 0;
  // Passes the element's new colour on to the generated text parts as the dimension style says.
  virtual void SetPartsColour(short colour) = 0;
  // Grows box (each side only outwards) by what the element's extents take in besides its frame:
  // the generated curve of types 17 to 21 (regenerated for the call and freed again when missing),
  // the generated parts and arrowhead of a leader (23, regenerated when missing). Annotation
  // fills it in; the default adds nothing.
  virtual void ExtendExtents(VessaBox& box) { (void)box; }
  // The closed frame curve kept with the display data of types 17 to 21 (the element operations
  // intersect other elements with it); null when the dimension has not been drawn, and the default.
  virtual const VessaCurve* GetFrameCurve() const { return nullptr; }
  // The value the dimension measures (a length in drawing units; radians for an angular
  // dimension), which is the element's length for the measures. Annotation's payloads answer it;
  // the default 0 is what a dimension without a computed value measures.
  virtual double GetMeasuredValue() const { return 0.0; }
  // The point the centre snap offers: the centre an arc-length or radius/diameter dimension keeps,
  // the vertex of an angular one. False, centre untouched, for the other kinds (the default).
  virtual bool GetSnapCentre(VessaPoint& centre) const {
    (void)centre;
    return false;
  }
  // The stored values the snap hints of a grabbed grip run along or about (the editing library's
  // hint tables say which kind uses which); false, hint left as it was, when the kind keeps none
  // (the default).
  struct HintGeometry {
    double angle = 0.0;           // the dimension's angle; a leader text's or leader's stored angle
    double firstAngle = 0.0;      // arc-length: first stored angle; angular: first line angle;
                                  // radius: the angle stored with its text grip
    double secondAngle = 0.0;     // arc-length: second stored angle; angular: second line angle
    VessaPoint centre{0.0, 0.0};  // arc-length, angular and radius dimensions
    double radius = 0.0;          // the dimension arc's radius; a radius dimension's first radius
    double secondRadius = 0.0;    // a radius dimension's second radius
    VessaPoint point{0.0, 0.0};   // an ordinate's first stored point; a leader text's stored point
  };
  virtual bool GetHintGeometry(HintGeometry& hint) const {
    (void)hint;
    return false;
  }
  // ---- Element operations (the editing library's move, rotate, scale, mirror and transform of
  // ---- the element call them after mapping its frame curve). Each maps the definition points,
  // ---- angles and radius-like lengths the type keeps, resets a user-placed text offset where the
  // ---- type's rule says so, multiplies the style's scale factor by styleScale (the linear size
  // ---- factor of the map, 1 for moves, turns and reflections) and regenerates the dimension.
  // ---- Annotation fills them in; the defaults change nothing and answer false, so the element
  // ---- keeps a dimension that did not follow its frame visibly stale rather than half-moved.
  virtual bool Move(double dx, double dy) {
    (void)dx, (void)dy;
    return false;
  }
  virtual bool Rotate(const VessaPoint& centre, double angle) {
    (void)centre, (void)angle;
    return false;
  }
  // Uniform scale about base (a negative factor is a point reflection with the scale).
  virtual bool Scale(const VessaPoint& base, double factor) {
    (void)base, (void)factor;
    return false;
  }
  // Reflection in the line through p1 and p2 (angles wrapped into [0, 2*pi]).
  virtual bool Mirror(const VessaPoint& p1, const VessaPoint& p2) {
    (void)p1, (void)p2;
    return false;
  }
  // Separate factors about base; an arc-length dimension changes only under equal factors.
  virtual bool ScaleXY(const VessaPoint& base, double sx, double sy, double styleScale) {
    (void)base, (void)sx, (void)sy, (void)styleScale;
    return false;
  }
  // A general affine map; an arc-length dimension changes only under a uniform scale without turn.
  virtual bool Transform(const VessaMatrix& matrix, double styleScale) {
    (void)matrix, (void)styleScale;
    return false;
  }
  // Called by those operations after the payload followed the map: rebuilds the element's own
  // curve where the kind makes it from its layout (an ordinate's leader, a linear dimension's
  // definition path), since the mapped old curve is not that layout after a turn, a reflection or
  // an unequal scale. The default keeps the mapped curve.
  virtual void RebuildElementCurve(CCadElement& element) { (void)element; }
  // The editing library's vertex move of a leader (type 23): each of the count listed vertex
  // indices below the leader's vertex count moves by (dx, dy), then the leader is regenerated
  // (CCadElement::UpdateLeader: path and arrowhead). Annotation fills it in; the default moves
  // nothing and answers false.
  virtual bool MoveVertices(const std::int32_t* indices, int count, double dx, double dy) {
    (void)indices, (void)count, (void)dx, (void)dy;
    return false;
  }
  // ---- Grips and picking (the editing library's grip lists and element pick test). Annotation
  // ---- fills them in per kind; the defaults offer no grips and add no hit to the curve's.
  // Appends the point grips (records of the editing library's grip lists, in the kind's grip
  // numbering); false when the kind offers none.
  virtual bool AppendPointGrips(CPointList& grips) const {
    (void)grips;
    return false;
  }
  // Appends the handle grips (text-angle handle, then the centre, vertex or base point the kind
  // has); false when the kind offers none.
  virtual bool AppendHandleGrips(CPointList& grips) const {
    (void)grips;
    return false;
  }
  // The pick test beyond the element's own curve (text outline and frame, the measured centre,
  // a leader's text box), at distance from (x, y) in drawing units.
  virtual bool HitTestBeyondCurve(double x, double y, double distance) const {
    (void)x, (void)y, (void)distance;
    return false;
  }
  // ---- Grip drags (the editing library's point and handle movers). The grip, numbered as
  // ---- AppendPointGrips or AppendHandleGrips list it, follows cursor by the kind's rule; the
  // ---- dimension is regenerated and element's frame curve made again, and anchor (never null)
  // ---- receives the fixed point of the move when the kind has one. Annotation fills them in;
  // ---- the defaults move nothing and answer false, so a drag never claims a change.
  virtual bool MovePointGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
    (void)element, (void)grip, (void)cursor, (void)anchor;
    return false;
  }
  virtual bool MoveHandleGrip(CCadElement& element, int grip, const VessaPoint& cursor, VessaPoint& anchor) {
    (void)element, (void)grip, (void)cursor, (void)anchor;
    return false;
  }
  // ---- Text style of the dimension (text elements): the dimension's own copy, or null (the
  // ---- default, and type 20); RegenerateAfterStyle rebuilds the dimension after it changed.
  virtual CStileTesto* GetTextStyle() { return nullptr; }
  virtual void RegenerateAfterStyle() {}
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;
};

// The machining attributes of an element. CAM's CEntityMachining implements it; its record
// ("v1.00" after a leading byte 1) is CAM's.
class ElementMachining {
 public:
  virtual ~ElementMachining() = default;
  // A new attribute set filled from this one.
  virtual std::unique_ptr<ElementMachining> Clone() const = 0;
  // Clears the per-bridge work flags.
  virtual void ResetBridgeFlags() = 0;
  // Number of selected bridges (the container sums them).
  virtual int CountSelectedBridges() const { return 0; }
  // The element record writes and reads the leading byte 1 itself; Write and Read handle the
  // record after it.
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;

  // ---- Reached by the machining passes over a container (MachiningPasses.cpp). CAM overrides
  // ---- them; the defaults stand for attributes that keep no toolpaths and no saved display.
  // The toolpath container of stage 1, 2 or 3 (a container sharing the drawing's tables); null
  // when the attributes keep none.
  virtual CVessaCurves* GetToolpaths(int stage) {
    (void)stage;
    return nullptr;
  }
  // Keeps the element's layer, colour, linetype and lineweight (and a region's hatch settings)
  // and puts the display overrides in their place; RestoreDisplayAttributes puts them back.
  virtual void SaveDisplayAttributes(CCadElement& element) { (void)element; }
  virtual void RestoreDisplayAttributes(CCadElement& element) { (void)element; }
  // The first and second machining depth of a toolpath element (drawing units; the exchange
  // export writes them as z); false when the attributes carry no depth pair, the default.
  virtual bool GetDepths(double& first, double& second) const {
    (void)first, (void)second;
    return false;
  }

  // ---- Reached by the element operations of the editing library (CBridgeList::Move, Rotate,
  // ---- Scale and Mirror): the bridges follow their element; turning, scaling and reflecting
  // ---- also clear each bridge's computed flag. CAM overrides them; the defaults stand for
  // ---- attributes that keep no bridges. The toolpath containers are moved through GetToolpaths.
  virtual void MoveBridges(double dx, double dy) { (void)dx, (void)dy; }
  virtual void RotateBridges(const VessaPoint& centre, double angle) { (void)centre, (void)angle; }
  virtual void ScaleBridges(const VessaPoint& base, double factor) { (void)base, (void)factor; }
  virtual void MirrorBridges(const VessaPoint& p1, const VessaPoint& p2) { (void)p1, (void)p2; }
};

// Filled by CAM at start-up: makes empty machining attributes for CCadElement::GetMachining
// (true). Unset, elements get none.
using NewElementMachiningHook = std::unique_ptr<ElementMachining> (*)();
void SetNewElementMachiningHook(NewElementMachiningHook hook);
NewElementMachiningHook GetNewElementMachiningHook();

// ---- Style tables of an element container that annotation builds: linetypes, hatch patterns,
// ---- text styles and dimension styles (CTabellaTipiLinea, CLibreriaTratteggi, CTabellaStiliTesto,
// ---- CTabellaStiliQuota). The container holds, resets and streams them only through this.

class IStyleTable {
 public:
  virtual ~IStyleTable() = default;
  virtual void RemoveAll() = 0;
  virtual int GetSize() const = 0;
  // Index of the entry of that name; -1 when absent.
  virtual int FindIndex(const std::string& name) const = 0;
  // The entry's name; for linetypes also -3 "Solid line" and -2 / -1 the by-block and by-layer
  // names; "" for anything else.
  virtual std::string GetName(int index) const = 0;
  // Appends a copy of entry index of source (a table of the same kind) and returns its index in
  // this table; -1 when nothing was added. Copying elements between drawings adds the linetypes
  // and hatch patterns the target lacks through it.
  virtual int AddCopyOf(const IStyleTable& source, int index) {
    (void)source, (void)index;
    return -1;
  }
  // The table's record inside the container stream; Read is false on failure.
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;
};

enum class StyleTableKind { Linetypes, HatchPatterns, TextStyles, DimensionStyles };

// Filled by annotation at start-up: makes an empty table of a kind.
using NewStyleTableHook = std::unique_ptr<IStyleTable> (*)(StyleTableKind kind);
void SetNewStyleTableHook(NewStyleTableHook hook);
NewStyleTableHook GetNewStyleTableHook();
// A new empty table: annotation's when its hook is installed. Without it, a placeholder that
// holds nothing, writes the table's empty record (version text and count 0), reads only that
// record (a table with entries is refused with the unknown-format message) and whose linetype
// names are only -3 "Solid line".
std::unique_ptr<IStyleTable> NewStyleTable(StyleTableKind kind);

// Filled by annotation at start-up: an empty dimension payload of a type code (17 to 23) for the
// element record reader to read into. Unset, a dimension record cannot be read.
using NewDimensionPayloadHook = std::unique_ptr<DimensionPayload> (*)(int typeCode);
void SetNewDimensionPayloadHook(NewDimensionPayloadHook hook);
NewDimensionPayloadHook GetNewDimensionPayloadHook();

// ---- Document-level services of a drawing object (CDisegno, CDisegnoCam). The records below
// ---- belong to annotation, the views and CAM; the drawing object holds, streams and copies
// ---- them only through these interfaces. Filled at start-up by the library named at each.

class CVessaCurves;
class CVessaCurvesBase;
class CRettangolo;

// A versioned record that a document stream carries for another library: the named views
// (CNamedViewMap, views), the lineweight table (CDialSpessoriLinea, annotation) and the layer
// categories (CElencoCategorieLayer, annotation). A failed Read shows its own message.
class IDocumentRecord {
 public:
  virtual ~IDocumentRecord() = default;
  virtual void Write(CFile& f) const = 0;
  virtual bool Read(CFile& f) = 0;
  // The drawing moved as a whole by (dx, dy) (its origin move and the undo of it); a record
  // without places keeps what it holds.
  virtual void Translate(double dx, double dy) {
    (void)dx;
    (void)dy;
  }
};

enum class DocumentRecordKind { NamedViews, Lineweights, LayerCategories };

// The symbols a drawing's point elements use (CLibreriaSagome, annotation).
class IDocumentSymbols : public IDocumentRecord {
 public:
  // Adds copies of the symbols the container's point elements use (CollectUsedSymbols).
  virtual void CollectUsedSymbols(const CVessaCurvesBase& container) = 0;
  // Writes the symbols the global library lacks into the Symbols folder (after asking once,
  // message 63168) and reloads the library. pathFor turns a stored symbol name into its file in
  // the Symbols folder, or an empty path for a name that would lead anywhere else: names come
  // from files and are never used as paths without it.
  virtual void ArchiveMissingSymbols(std::string (*pathFor)(const std::string& name)) = 0;
};

// Filled by annotation and the views: empty records of each kind. Unset (tests, tools), a
// placeholder that holds nothing and, like the style-table stand-in, writes the record's empty
// form (for lineweights the table of a new drawing) and refuses any other with the
// unknown-format message.
using NewDocumentRecordHook = std::unique_ptr<IDocumentRecord> (*)(DocumentRecordKind kind);
void SetNewDocumentRecordHook(NewDocumentRecordHook hook);
NewDocumentRecordHook GetNewDocumentRecordHook();
std::unique_ptr<IDocumentRecord> NewDocumentRecord(DocumentRecordKind kind);
using NewDocumentSymbolsHook = std::unique_ptr<IDocumentSymbols> (*)();
void SetNewDocumentSymbolsHook(NewDocumentSymbolsHook hook);
NewDocumentSymbolsHook GetNewDocumentSymbolsHook();
std::unique_ptr<IDocumentSymbols> NewDocumentSymbols();

// Filled by annotation: the 256 COLORREF values a new drawing's palette starts with
// (CDialSelezionaColore's default palette). Unset, a new palette is all 0.
using DefaultPaletteHook = void (*)(std::uint32_t (&colours)[256]);
void SetDefaultPaletteHook(DefaultPaletteHook hook);
DefaultPaletteHook GetDefaultPaletteHook();

// Filled by annotation: stamps symbol grid `grid` (its index among the pattern's grids) of hatch
// pattern `pattern` of library at world point at, the symbol scaled by factor about its origin
// and turned by rotation radians, through context. True when it drew. Unset, the fill stamps
// nothing: StampHatchSymbol draws nothing and answers false.
class RenderContext;
class IHatchLibrary;
using StampHatchSymbolHook = bool (*)(RenderContext& context, const IHatchLibrary& library, int pattern, int grid,
                                      const VessaPoint& at, double factor, double rotation);
void SetStampHatchSymbolHook(StampHatchSymbolHook hook);
StampHatchSymbolHook GetStampHatchSymbolHook();
bool StampHatchSymbol(RenderContext& context, const IHatchLibrary& library, int pattern, int grid, const VessaPoint& at,
                      double factor, double rotation);
// Filled by annotation: stamps placement `placement` of the linetype symbols of line family
// `family` of hatch pattern `pattern` of library at world point at, scaled by factor about the
// symbol's origin and turned by rotation radians, through context. True when it drew. Unset,
// hatch lines carry no symbols: StampHatchLineSymbol draws nothing and answers false.
using StampHatchLineSymbolHook = bool (*)(RenderContext& context, const IHatchLibrary& library, int pattern, int family,
                                          int placement, const VessaPoint& at, double factor, double rotation);
void SetStampHatchLineSymbolHook(StampHatchLineSymbolHook hook);
StampHatchLineSymbolHook GetStampHatchLineSymbolHook();
bool StampHatchLineSymbol(RenderContext& context, const IHatchLibrary& library, int pattern, int family, int placement,
                          const VessaPoint& at, double factor, double rotation);

// What a drawing lends the render context for one paint (CCadDC, annotation).
struct DocumentDrawResources {
  IDocumentSymbols* symbols = nullptr;
  IStyleTable* linetypes = nullptr;
  IStyleTable* hatches = nullptr;
  const std::uint32_t* palette = nullptr;  // 256 COLORREF values
  IDocumentRecord* lineweights = nullptr;
  double linePatternLength = 1.0;  // the container header's first double
  double unitsFactor = 1.0;        // millimetres per drawing unit
  double printScale = 1.0;         // the container header's last double
};

// The render context as CDisegno::Draw and CDisegnoCam::Draw use it; annotation's CCadDC
// implements it.
class IDocumentRenderContext {
 public:
  virtual ~IDocumentRenderContext() = default;
  // True with the clip rectangle in world units when the context clips.
  virtual bool GetClipRect(CRettangolo& clip) const = 0;
  virtual void Lend(const DocumentDrawResources& resources) = 0;
  virtual void Begin() = 0;
  virtual void DrawAll(CVessaCurves& container) = 0;  // CVessaCurves::DrawAll
  virtual int End() = 0;
  // The render context the pass draws through, for what a kind draws over the elements; none
  // for a pass that has none.
  virtual RenderContext* GetRenderContext() { return nullptr; }
};

// The view of a document window as a drawing object calls it (CViewCad, CViewCam).
class IDocumentView {
 public:
  virtual ~IDocumentView() = default;
  // RiempiComboLayer, RiempiComboColore and, in CAD views, RiempiComboColoreRiempimento and
  // RiempiComboTrasparenza.
  virtual void RefillCombos() = 0;
  // The view copies the drawing's work rectangle after a DXF import.
  virtual void SetWorkRect(const CRettangolo& work) = 0;
};

// The document that shows a drawing (CDocCad, CDocCam): borrowed by the drawing.
class IDrawingDocument {
 public:
  virtual ~IDrawingDocument() = default;
  // The process-wide serial number taken at construction: the "Doc#" selection folder.
  virtual long SerialNumber() const = 0;
  // The view of the active frame, else the last one found; none.
  virtual IDocumentView* GetView() = 0;
};

// DXF reading (CDisegno::ReadDxf) lives in the DXF library, which installs it at start-up: fills
// the fresh container of the drawing from the file, sets the work rectangle and view limits to
// the extents and returns 1; 0 when the file cannot be read. Unset, an import fails with a
// message that says DXF reading is not available.
class CDisegno;
using ReadDxfHook = int (*)(CDisegno& drawing, const std::string& path, bool keepUnits);
void SetReadDxfHook(ReadDxfHook hook);
ReadDxfHook GetReadDxfHook();

// ---- Services of the command interpreter.

// The modal "Input attribute values" dialog (CDialInputAttributes) with the block's name and the
// reference's attribute elements: it asks from the first attribute that is not preset, ten per
// page, and writes the entered values (and valueSet 1) into their payloads. Filled by the command
// interpreter at start-up; unset (tests, tools), nothing is asked and the values stay as copied.
using InputAttributesHook = void (*)(const std::string& blockName, CVessaCurves& attributes);
void SetInputAttributesHook(InputAttributesHook hook);
InputAttributesHook GetInputAttributesHook();

// ---- Services of the CAD document windows that external references use, filled by the document
// ---- windows at start-up. Unset: no active document, and browsing for a file is always cancelled.

// The path of the active CAD document, a global text set when a CAD document is opened or its
// window is activated; an external reference loaded without a base drawing resolves against it.
using ActiveCadDocumentPathHook = std::string (*)();
void SetActiveCadDocumentPathHook(ActiveCadDocumentPathHook hook);
ActiveCadDocumentPathHook GetActiveCadDocumentPathHook();
std::string ActiveCadDocumentPath();
// The open-file dialog: path as the proposed file name, filter as "text|pattern||", read-only box
// hidden. True with path replaced on OK; false on Cancel.
using BrowseOpenFileHook = bool (*)(std::string& path, const std::string& filter);
void SetBrowseOpenFileHook(BrowseOpenFileHook hook);
BrowseOpenFileHook GetBrowseOpenFileHook();
