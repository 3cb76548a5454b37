// The element container: the ordered list of drawing elements with the drawing's units, cached
// extents, id counter and style tables. Its three forms are three types: CVessaCurves owns its
// elements and owns or shares its tables; CVessaCurvesRef only borrows elements and never frees them.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "drawing/container/BlockTable.h"
#include "drawing/container/Layer.h"
#include "drawing/container/PickIndex.h"
#include "drawing/element/CadElement.h"
#include "drawing/services/Services.h"
#include "drawing/values/Rettangolo.h"

namespace platform {
class IProgress;
class Canvas;
}  // namespace platform
// Drawing and transforming all elements.
class RenderContext;
struct SnapMarkerRecord;
class CMatrice2D;

class CVessaCurves;
// The drawing objects whose undo history a new print area resets (Disegno.h, DisegnoCam.h).
class CDisegno;
class CDisegnoCam;
// Breaking and machining passes (SortedArray.h, MachiningPasses.h; the records are CAM's).
class CParamArrayOrdinato;
struct MachiningConversionReport;
class CPathParameters;
class CBlockMoldParameters;
class CToolpathList;

// The six tables of a drawing; owned by one container and shared by the containers of its blocks,
// block references and machining data.
struct ContainerTables {
  ContainerTables();
  // An empty layer table holding "0", empty style and block tables.
  void Reset();
  CLayerTable layers;
  std::unique_ptr<IStyleTable> linetypes;
  std::unique_ptr<IStyleTable> hatches;
  std::unique_ptr<IStyleTable> textStyles;
  std::unique_ptr<IStyleTable> dimStyles;
  std::unique_ptr<CBlockTable> blocks;
};

// The current properties a render context gives new elements.
struct CCurrentProperties {
  std::int16_t linetype = -1;
  std::int16_t lineweight = -1;
  float linetypeScale = 1.0f;
  std::int16_t colour = -1;
  std::int16_t hatchPattern = -1;
};

// Waits element-array changes out while a writer walks the array (the backup thread writes a
// drawing while the user-interface thread edits it). Writers count, so two writers never clear
// each other's mark.
class WriteGate {
 public:
  WriteGate();
  void BeginWrite();
  void EndWrite();
  bool IsBeingWritten() const;
  // Blocks until no writer is active and returns the lock, held for the length of the change.
  std::unique_lock<std::mutex> WaitForChange() const;
  // The changes blocked in WaitForChange now.
  int Waiting() const;
  // A number that changes with every change of the element array (each WaitForChange draws a new
  // one from one sequence for the whole process, so two gates never share a stamp either). A
  // search that resumes at an array position compares it to know that its position still holds.
  std::uint64_t ChangeStamp() const;

  // Notes an insertion or removal made under the lock WaitForChange returned (call only while
  // holding it). A change that notes nothing (a clear, a read, an exchange) is one no reader of
  // the edits can follow.
  void NoteEdit(const CCadElement* element, std::int32_t id, bool added) const;
  // The gate's number, unique in the process, and the count of its changes so far.
  std::uint64_t Serial() const { return serial_; }
  std::uint64_t Changes() const;
  // The edits of the changes after count `since`, oldest first, appended to out, with now the
  // count they reach; false when some change after `since` noted no edit or the kept edits no
  // longer reach back that far (the reader must then look at every element again).
  bool EditsSince(std::uint64_t since, std::vector<ArrayEdit>& out, std::uint64_t& now) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable idle_;
  int writers_ = 0;
  mutable int waiting_ = 0;
  mutable std::uint64_t stamp_;
  const std::uint64_t serial_;
  mutable std::uint64_t changes_ = 0;
  // The edits noted for the changes after editsFrom_; a bounded list, dropped when full.
  mutable std::vector<ArrayEdit> edits_;
  mutable std::uint64_t editsFrom_ = 0;
};

// What every form of container answers: the elements in drawing order, lookups, counts,
// selection filters, extents, units and the stream writer.
class CVessaCurvesBase {
 public:
  static constexpr const char* kVersion = "V0.03";
  static constexpr const char* kMagic = "qvxV0.03";  // written with its terminating zero: 9 bytes

  virtual ~CVessaCurvesBase() = default;
  CVessaCurvesBase(const CVessaCurvesBase&) = delete;
  CVessaCurvesBase& operator=(const CVessaCurvesBase&) = delete;

  virtual int GetSize() const = 0;
  // The element at index, or null outside the array.
  virtual CCadElement* GetAt(int index) const = 0;

  // ---- Finding (ids rise along the array except where copies kept their source ids)
  // Binary search: the index with found true, else the insertion position.
  int SearchId(std::int32_t id, bool& found) const;
  // SearchId, then a linear scan; -1 when absent.
  int FindIndexById(std::int32_t id) const;
  CCadElement* FindById(std::int32_t id) const;
  CCadElement* GetFirstSelected() const;

  // ---- Counting and selection filters (live elements with a type above 0)
  int CountLive() const;
  // Selected, live, not print areas.
  int CountSelected() const;
  int CountSelectedOfType(int type) const;
  int CountSelectedInFilter(std::uint32_t mask) const;
  int CountOfType(int type) const;
  int CountInFilter(std::uint32_t mask) const;
  void KeepSelectedOfType(int type);
  void KeepSelectedInFilter(std::uint32_t mask);
  // Deselects elements on layers that are not selectable or whose type fails the type filter;
  // true when any was deselected.
  bool DeselectUnselectable();
  void SetModifiedFlagAll(bool on);
  int CountSelectedBridges() const;
  std::uint32_t GetTypeFilter() const { return typeFilter_; }
  void SetTypeFilter(std::uint32_t mask) { typeFilter_ = mask; }

  // ---- Extents
  void RecomputeExtents(bool selectedOnly);
  void GrowExtents(const CCadElement& element);
  // Recomputes first when empty; with includePrintAreas, united with the print-area extents.
  CRettangolo GetExtents(bool includePrintAreas);
  // The extents of what a view draws: the elements on layers that are on (an element whose layer
  // the table lacks counts as on layer 0's), without print areas, united with the extra rectangle;
  // the extents of every element when none is on a shown layer.
  CRettangolo GetShownExtents();
  const CRettangolo& GetPrintAreaExtents() const { return printExtents_; }
  // Replaces the cached extents (a caller that knows them already spares the walk over elements).
  void SetExtents(const CRettangolo& r) { extents_ = r; }
  void SetExtraRect(const CRettangolo& r) { extraRect_ = r; }

  // ---- Tables (null in the reference form)
  ContainerTables* GetTables() const { return tables_; }
  CLayerTable* GetLayerTable() const { return tables_ ? &tables_->layers : nullptr; }
  IStyleTable* GetLinetypeTable() const { return tables_ ? tables_->linetypes.get() : nullptr; }
  IStyleTable* GetHatchLibrary() const { return tables_ ? tables_->hatches.get() : nullptr; }
  IStyleTable* GetTextStyleTable() const { return tables_ ? tables_->textStyles.get() : nullptr; }
  IStyleTable* GetDimStyleTable() const { return tables_ ? tables_->dimStyles.get() : nullptr; }
  CBlockTable* GetBlockTable() const { return tables_ ? tables_->blocks.get() : nullptr; }
  bool TablesShared() const { return tablesShared_; }
  std::string GetLayerName(int index) const;
  // None for negative layer fields (toolpaths) and indexes outside the table.
  const CLayer* GetLayerOfField(std::int16_t value) const;
  // CLayerTable::GetAt of the element's layer index; none for no element or no table.
  CLayer* GetElementLayer(const CCadElement* element) const;

  // ---- Units and scales
  void SetUnits(const std::string& name, const std::string& abbreviation, double factor);
  const std::string& GetUnitsName() const { return unitsName_; }
  const std::string& GetUnitsAbbreviation() const { return unitsAbbreviation_; }
  double GetUnitsFactor() const { return unitsFactor_; }  // millimetres per drawing unit
  bool IsInch() const;
  double GetLinePatternLength() const { return linePatternLength_; }
  // Values below 0.01 become 0.01.
  void SetLinePatternLength(double value) { linePatternLength_ = value < 0.01 ? 0.01 : value; }
  double GetPrintScale() const { return printScale_; }
  void SetPrintScale(double value) { printScale_ = value; }
  // length x units factor / scale; a negative scale means the print scale.
  double DrawingToPaper(double length, double scale) const;
  double PaperToDrawing(double length, double scale) const;
  const std::string& GetVersion() const { return version_; }
  void ResetVersion() { version_ = kVersion; }
  std::int32_t GetLastId() const { return lastId_; }

  // ---- Stream
  static void WriteMagic(CFile& f);
  // Reads the 9 magic bytes: the kind letters must match ("Unknown file format" otherwise) and
  // the version must not be newer than "V0.03" (message 64033). Both refusals show a message.
  static bool CheckHeader(CFile& f, std::string& version);
  // Magic, units, the tables unless shared, N and the element records (every live element, or
  // the selected ones without print areas). Progress is reported for more than 5000 records.
  // Returns 1, or 0 when a record could not be written whole (the stream cannot be read back).
  int WriteFile(CFile& f, bool selectedOnly, platform::IProgress* progress = nullptr);
  bool IsBeingWritten() const { return gate_.IsBeingWritten(); }
  // Changes waiting for a writer to finish.
  int ChangesWaiting() const { return gate_.Waiting(); }
  // Changes with every insertion, removal, exchange or replacement of elements in the array (not
  // with a change of an element's own geometry or marks, which moves no position).
  std::uint64_t GetChangeStamp() const { return gate_.ChangeStamp(); }
  // The index of the elements' pick boxes, made on first use; it follows the array and the
  // elements' geometry by itself (PickIndex.h).
  drawing::ElementPickIndex& GetPickIndex() const;
  // The gate's number, its change count and the insertions and removals since a count
  // (WriteGate::EditsSince), for an index that follows the array.
  std::uint64_t GetGateSerial() const { return gate_.Serial(); }
  std::uint64_t GetArrayChanges() const { return gate_.Changes(); }
  bool GetArrayEditsSince(std::uint64_t since, std::vector<ArrayEdit>& out, std::uint64_t& now) const {
    return gate_.EditsSince(since, out, now);
  }

 protected:
  CVessaCurvesBase() = default;
  void WriteUnits(CFile& f) const;
  // Writes count, then the listed elements, under the write gate; 0 when any record failed.
  int WriteElements(CFile& f, const std::vector<CCadElement*>& list, platform::IProgress* progress);

  std::int32_t lastId_ = 0;
  CRettangolo extents_;
  CRettangolo printExtents_;
  std::uint32_t typeFilter_ = 0xFFFFFFFFu;
  mutable WriteGate gate_;
  mutable std::unique_ptr<drawing::ElementPickIndex> pickIndex_;
  double linePatternLength_ = 1.0;
  std::string unitsName_;
  std::string unitsAbbreviation_;
  double unitsFactor_ = 1.0;
  double printScale_ = 1.0;
  CRettangolo extraRect_;
  bool tablesShared_ = false;
  ContainerTables* tables_ = nullptr;
  std::string version_ = kVersion;
};

// The owning and sharing forms: the container owns its elements and frees them.
class CVessaCurves : public CVessaCurvesBase {
 public:
  // Owning: new tables (layer "0"), units "millimeter" / "mm", factor 1.0.
  CVessaCurves();
  // Sharing: uses owner's tables (which must outlive it) and never resets, writes or frees them.
  // The tag keeps a sharing container from ever being taken for a copy.
  struct ShareTables {};
  CVessaCurves(ShareTables, const CVessaCurvesBase& owner);
  // The same on the tables themselves (null: a container without tables, as owner's may be).
  CVessaCurves(ShareTables, ContainerTables* tables);
  CVessaCurves(const CVessaCurves&) = delete;
  CVessaCurves& operator=(const CVessaCurves&) = delete;
  ~CVessaCurves() override;

  int GetSize() const override { return static_cast<int>(elements_.size()); }
  CCadElement* GetAt(int index) const override;

  // ---- Adding (ids: last id + 1)
  CCadElement* NewElement(const CCurrentProperties* props = nullptr);
  int AddNewElement();
  // Takes a clone of curve (when given) and becomes a polyline.
  int AddElement(std::int16_t layer, std::int16_t colour, std::int16_t linetype, std::int16_t lineweight,
                 float linetypeScale, const VessaCurve* curve);
  // layer: -999 keeps the copied layer, -998 the current layer, else that index; an index
  // outside the layer table becomes 0.
  static constexpr int kKeepLayer = -999;
  static constexpr int kCurrentLayer = -998;
  int AddCopy(const CCadElement& src, const CCurrentProperties* props, int layer);
  int AddCopyKeepId(const CCadElement& src);
  int InsertCopySorted(const CCadElement& src);
  CCadElement* InsertNewFirst();

  // ---- Removing (each waits while a writer walks the array)
  void RemoveAll();
  void RemoveAt(int index);
  void RemoveById(std::int32_t id);
  void RemoveLast();
  int RemoveSelected(bool withPrintAreas);
  // Every element whose index is marked (indexes beyond the marks stay), in one pass over the
  // array: removing them one by one moves the rest of the array each time. The count removed.
  int RemoveIndexes(const std::vector<bool>& marks);
  // The elements at the two indexes change places (drawing order; ids stay with their elements).
  // Nothing when either index is outside the array. Waits while a writer walks the array.
  void ExchangeElements(int a, int b);

  // ---- Erase marks (undo keeps erased elements; step numbers come from the undo recorder)
  void EraseAt(int index, std::int16_t step, std::list<std::int32_t>& idList);
  void EraseById(std::int32_t id, std::int16_t step, std::list<std::int32_t>& idList);
  int EraseSelected(std::int16_t step, std::list<std::int32_t>& idList, bool withPrintAreas);
  int RestoreErased(std::int16_t step, const std::list<std::int32_t>& idList);

  // Use counts of the layers; elements on unnamed or missing layers move to layer 0.
  void CountElementsPerLayer(bool reset);
  // Drops every element's caches; returns the element count.
  int RegenerateAll();

  // ---- Stream
  // Magic, units, all six tables (the block table with erased definitions), N and the records
  // from the first element whose id is above lastId to the end. 0 (and N = 0) when there is none.
  int WriteFileFrom(CFile& f, std::int32_t lastId);
  // Reads one stream. The container changes only when the read succeeds: everything is read
  // aside and swapped in at the end. Returns 1, or 0 on refusal, damaged data or cancel. A stream
  // nested more than kMaxStreamNesting deep in the streams being read on this thread (through
  // block definitions and block references' attributes, and the drawings they load) is refused
  // with "Unknown file format".
  int ReadFile(CFile& f, platform::IProgress* progress, bool clearFirst, bool tablesOnly, bool elementOption);
  // Real drawings nest a handful of levels (a definition holding references with attributes,
  // within a chain of external references); a stack holds thousands, so this leaves room for both.
  static constexpr int kMaxStreamNesting = 100;

  // ---- Blocks and copying between containers (BlockImport.cpp, ContainerCopy.cpp)
  // Makes the definition src of another drawing available here with everything it references:
  // an existing definition of that name (any case) stays and gives 1. 0 when the references nest
  // deeper than 50 levels (the definitions imported so far stay) or when a definition references
  // itself, directly or through others (nothing of that import stays).
  int ImportBlock(const CBlockDef& src, int depth);
  // After an element copy: imports the definition a copied block reference names (from the
  // tables src's contents share) and rebinds copy to this container's tables.
  void BindBlockReference(const CCadElement& src, CCadElement& copy, const CVessaCurvesBase& srcContainer);
  // Indexes in this container's tables of an entry of a source table, matched by name and added
  // when missing. -1 (linetypes, patterns) or 0 (layers) for no entry.
  int MapLinetype(const IStyleTable* source, int index);
  int MapHatchPattern(const IStyleTable* source, int index);
  int MapLayer(const CLayer* layer, const IStyleTable* sourceLinetypes);
  // Appends copies of src's live elements (or its selected ones) with their table indexes
  // mapped; with props, on the current layer with props' linetype and hatch pattern. With
  // checkLayerAdd, elements whose layer refuses new objects are skipped and reported once
  // (message 63598). Returns the number copied.
  int AppendFrom(const CVessaCurvesBase& src, bool selectedOnly, const CCurrentProperties* props, bool checkLayerAdd);
  // From a reference container: no block references; copies on layer 0, linetype and pattern -1.
  int AppendFromReference(const CVessaCurvesBase& src, bool selectedOnly);
  // Replaces the content and the linetype, hatch, block and layer tables by copies of src's;
  // the live elements keep their ids.
  void CopyFrom(const CVessaCurvesBase& src);
  // Replaces the content by copies of src's live elements on the current layer, new ids, without
  // cached display curves; linetype and layer tables copied.
  void CopyFromOnCurrentLayer(const CVessaCurvesBase& src);
  // Copies of src's elements of the listed ids (a repeated id once), keeping the ids.
  void AppendListedFrom(const CVessaCurvesBase& src, const std::vector<std::int32_t>& ids);

  // ==== Drawing and transforming all elements (ContainerDraw.cpp, ContainerTransform.cpp).
  // ==== Drawing skips erased elements (mark above 0); every whole-container transform moves the
  // ==== erased ones too, so an undo that brings them back finds them where their neighbours are.
  // Draws every element with this container's layer table in the context; the context's own
  // table comes back afterwards when it had one. A highlight pass set on entry is run at the end.
  void DrawAll(RenderContext& context);
  void DrawAllRotated(RenderContext& context, double angle);  // radians
  // The toolpaths of one CAM operation (layer field = -operation), in toolpath mode.
  void DrawOperation(RenderContext& context, int operation);
  void DrawAllWithPlacement(RenderContext& context, const double placement[6], int a, int b);
  // Draws the context's highlighted element again with the highlight pass on.
  void DrawHighlightedElement(RenderContext& context);
  // The marker of an object-snap mode: the elements of this marker container's layer named by the
  // mode ("%i"), fitted from the world square (-5, -5)..(5, 5) to halfSize pixels around the snap
  // point in the given COLORREF; the extension modes (256, 512, 8192) add their dotted guides.
  void DrawSnapMarker(platform::Canvas& canvas, const CScalaVideo& mapping, const SnapMarkerRecord& snap, int halfSize,
                      std::uint32_t colour);
  // The elements of the named layer around a world point, as the snap marker without the guides.
  void DrawMarkerByName(platform::Canvas& canvas, const CScalaVideo& mapping, double x, double y,
                        const std::string& layerName, int halfSize, std::uint32_t colour);
  // Returns the number of elements moved.
  int TranslateAll(double dx, double dy);
  void RotateAll(const CPunto2D& pivot, double angle);  // radians
  void ScaleAll(const CPunto2D& base, double factor);
  void ScaleXYAll(const CPunto2D& base, double fx, double fy);
  void MirrorAll(const CPunto2D& p1, const CPunto2D& p2);
  // Nothing for the identity; a pure translation (linear part the identity within 1e-7) goes
  // through TranslateAll; any other matrix through the element transform.
  void TransformAll(const CMatrice2D& matrix);
  // ==== end of drawing and transforming all elements

  // ==== Breaking at intersections (ContainerBreak.cpp). Progress goes to the dialog the user
  // ==== interface opens through SetProgressDialogHook (ContainerBreak.h).
  // Cuts the elements where they cross each other (modes bit 0) and themselves (bit 1). Without
  // inPlace the live elements are replaced by the pieces, elements without crossings by copies on
  // the current layer; erased elements and the tables stay. With inPlace the pieces are appended
  // and the broken elements left selected. 1 when finished; 0 when empty or cancelled (without
  // inPlace, the elements not reached yet come back unchanged).
  int BreakAtIntersections(int modes, bool selectedOnly, bool selectedPartnersOnly, int breakOption, bool inPlace,
                           bool drawnPartnersOnly);
  // Crossings of a and b (kind word bit 0, or every one with all) strictly inside each curve's
  // range shrunk by its margin go into that curve's list as (segment, parameter, 0) when used.
  static void CollectIntersections(const VessaCurve* a, const VessaCurve* b, CParamArrayOrdinato& listA,
                                   CParamArrayOrdinato& listB, double marginA, double marginB, bool useA, bool useB,
                                   bool all);
  // Self-crossings of the element's curve as (segment, parameter, 1) pairs; nothing for circles,
  // ellipses, smart shapes and regions.
  static void CollectSelfIntersections(CCadElement& element, CParamArrayOrdinato& list, double margin);
  // ==== end of breaking at intersections

  // ==== Machining passes (MachiningPasses.cpp, MachiningPasses.h).
  // Converts an imported drawing into machinable geometry in place. Elements that cannot be made
  // machinable are removed, listed in the result and reported through the message sink.
  MachiningConversionReport ConvertForMachining();
  void ProcessPolylines(double tolerance);
  void SimplifyPolylines(double tolerance);
  // Removes the toolpaths of one CAM operation (all for a negative id) from every stage of every
  // element; returns the element count.
  int RemoveToolpaths(int operation);
  void RemoveMachiningAll(bool restore);
  // The units name, abbreviation, factor and print scale of units go to every toolpath container.
  void SetMachiningUnits(const CVessaCurvesBase& units);
  // 1 when every element succeeded and the user did not cancel.
  int CreatePaths(const CPathParameters& parameters, const std::string& name);
  int MoldMaterialBlock(const CBlockMoldParameters& parameters, CToolpathList& toolpaths, const std::string& name);
  // ==== end of machining passes

  // ==== Print areas (PrintAreaContainer.cpp). Erased areas are not considered.
  // The id of the first current print area, else of the first one; with none, a default print
  // area is appended and the document's undo history reset (document may be null).
  std::int32_t FindCurrentPrintArea(std::int32_t& id, CDisegno* document);
  std::int32_t FindCurrentPrintAreaCam(std::int32_t& id, CDisegnoCam* document);
  // Only the area of that id is current afterwards.
  void SetCurrentPrintArea(std::int32_t id);
  // Rebuilds every frame; the first current area met stays the only current one, and with none
  // current the first area becomes it. The print-area extents follow.
  void RefreshPrintAreas(RenderContext* context);
  // ==== end of print areas

 private:
  std::vector<std::unique_ptr<CCadElement>> elements_;
  std::unique_ptr<ContainerTables> ownTables_;  // null in the sharing form
};

// The reference form: borrowed elements (never freed here) under a count limit, with a private
// owning store for the copies Append makes when asked.
class CVessaCurvesRef : public CVessaCurvesBase {
 public:
  explicit CVessaCurvesRef(int limit);
  ~CVessaCurvesRef() override;

  int GetSize() const override { return static_cast<int>(elements_.size()); }
  CCadElement* GetAt(int index) const override;

  // -1 when the count already exceeds the limit; with copy, a copy made in the copy store is
  // appended instead of element. Returns the index.
  int Append(CCadElement* element, bool copy);
  // Forget the elements (never freed) and empty the copy store.
  void RemoveAll();
  void RemoveAt(int index);
  int GetLimit() const { return limit_; }
  const CVessaCurves& CopyStore() const { return *copyStore_; }

 private:
  std::vector<CCadElement*> elements_;
  int limit_;
  std::unique_ptr<CVessaCurves> copyStore_;
};
