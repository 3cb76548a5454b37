// The DXF drawing store: one DXF drawing in memory as four symbol tables (layers, linetypes, text
// styles, dimension styles), a block table whose blocks own entity lists, the drawing's own entity
// list, two header variables, a handle counter and a view record. Tables, blocks and lists grow
// without limit; failure is reported by returning handle 0.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/store/DxfEntitySequence.h"
#include "dxf/store/DxfRecords.h"

namespace dxf {

// Table types of FindTable and AddTableEntry; kDxfAnyTable only for searches by name or handle.
enum DxfTableType : int {
  kDxfAnyTable = 0,
  kDxfDimStyleTable = 4,
  kDxfLayerTable = 8,
  kDxfLinetypeTable = 16,
  kDxfTextStyleTable = 32,
};

// Walk and search flags of FindTable, FindBlock and FindEntity.
enum DxfFindFlag : int {
  kDxfFindFirst = 1,
  kDxfFindLast = 2,
  kDxfFindNext = 4,
  kDxfFindPrevious = 8,
  kDxfFindByName = 512,
  kDxfFindByHandle = 1024,
};

// The handle counter of a new store: the first handle given is one more.
constexpr DxfHandle kDxfFirstNextHandle = 15;

// The screen mapping of the store. A world point (x, y) lies at column
// left + (x - worldX) * zoom * scale and row bottom - (y - worldY) * zoom * scale.
struct DxfViewRecord {
  std::int32_t valid = 1;                                 // 0 once destroyed: drawing and conversion then do nothing
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;  // pixels
  double worldX = 0.0;                                    // at the left edge
  double worldY = 0.0;                                    // at the bottom edge
  double worldRight = 0.0;                                // derived, see DxfStore::SetView
  double worldTop = 0.0;                                  // derived
  double zoom = 0.0;
  double scale = 0.0;  // pixels per drawing unit at zoom 1
  double clipXMin = 0.0, clipYMin = 0.0, clipXMax = 0.0, clipYMax = 0.0;
  std::int32_t darkBackground = 0;
  double lineWidthDivisor = 0.0;
  std::int32_t lineweightsOn = 0;
  std::int32_t monochrome = 0;
  std::int32_t mode = 0;  // 2 once imported into a drawing
};

// One entity list: the entities in the order of adding (in blocks that never move, so a large
// file's list grows without copying) and the walk cursor (the index of the next entity a "next"
// walk returns).
struct DxfEntityList {
  DxfEntitySequence entities;
  std::size_t cursor = 0;
};

struct DxfBlock {
  DxfBlockRecord record;
  DxfEntityList list;
  // Set when an import has made the block's definition and let its entity records go
  // (DxfStore::ReleaseBlockEntities): the block held entities, which now live in the definition.
  bool released = false;
  bool HoldsEntities() const { return released || !list.entities.empty(); }
};

// Names are compared without regard to case (ASCII and the Windows-1252 letters).
bool DxfSameName(std::string_view a, std::string_view b);

class DxfStore {
 public:
  DxfStore() = default;
  DxfStore(const DxfStore&) = delete;
  DxfStore& operator=(const DxfStore&) = delete;

  // Header variables: 0 in a new store; the reader sets both to 1.0 before it reads a file.
  double ltScale = 0.0;  // $LTSCALE
  double dimAsz = 0.0;   // $DIMASZ

  // ---- Tables ----
  // Walks (flags first, last, previous, next, tested in that order) or searches (by name, by
  // handle, or both) one table. Copies the record found into record, moves the table's cursor to
  // it on a walk and returns its handle; 0 and the cursor unchanged when there is none.
  DxfHandle FindTable(int flags, DxfLayerRecord& record);
  DxfHandle FindTable(int flags, DxfLinetypeRecord& record);
  DxfHandle FindTable(int flags, DxfTextStyleRecord& record);
  DxfHandle FindTable(int flags, DxfDimStyleRecord& record);
  // Type 0 search: dimension styles, layers, linetypes, text styles in that order, by name and/or
  // handle; returns the handle found and its table in *table.
  DxfHandle FindAnyTable(int flags, std::string_view name, DxfHandle handle, DxfTableType* table) const;

  // Adds a copy with a new handle (the handle passed in is ignored) and returns it; 0 when the name
  // is taken in that table, when a layer's linetype or a dimension style's text style names no
  // existing record.
  DxfHandle AddTableEntry(const DxfLayerRecord& record);
  DxfHandle AddTableEntry(const DxfLinetypeRecord& record);
  DxfHandle AddTableEntry(const DxfTextStyleRecord& record);
  DxfHandle AddTableEntry(const DxfDimStyleRecord& record);

  const std::vector<DxfLayerRecord>& Layers() const { return layers_.records; }
  const std::vector<DxfLinetypeRecord>& Linetypes() const { return linetypes_.records; }
  const std::vector<DxfTextStyleRecord>& TextStyles() const { return textStyles_.records; }
  const std::vector<DxfDimStyleRecord>& DimStyles() const { return dimStyles_.records; }
  // Index by name (case-insensitive) or by handle; -1 when none.
  int LayerIndex(std::string_view name) const { return layers_.IndexOf(name); }
  int LinetypeIndex(std::string_view name) const { return linetypes_.IndexOf(name); }
  int TextStyleIndex(std::string_view name) const { return textStyles_.IndexOf(name); }
  int DimStyleIndex(std::string_view name) const { return dimStyles_.IndexOf(name); }
  int DimStyleIndexByHandle(DxfHandle handle) const { return dimStyles_.IndexOf(handle); }
  int TextStyleIndexByHandle(DxfHandle handle) const { return textStyles_.IndexOf(handle); }

  // ---- Blocks ----
  // flags exactly one of first, last, next, previous, by name (first match), by handle. Copies the
  // block's record, moves the block cursor and returns its handle; 0 when nothing matches.
  DxfHandle FindBlock(int flags, DxfBlockRecord& record);
  int BlockIndexByHandle(DxfHandle handle) const;
  int BlockIndexByName(std::string_view name) const;
  // A copy of record with a new handle and an empty entity list; 0 when the name is taken.
  DxfHandle AddBlock(const DxfBlockRecord& record);
  const std::vector<DxfBlock>& Blocks() const { return blocks_; }

  // ---- Entities ----
  // Appends to the list of the block whose handle is given, or to the drawing's own list for 0.
  // The header's handle is replaced and its skip flag cleared; a DIMENSION without a block gets an
  // anonymous block "*D<n>" when its style exists. 0 when the kind is unknown, the data is not of
  // the kind's record or the block does not exist.
  DxfHandle AddEntity(DxfHandle block, const DxfEntityHeader& header, const DxfEntityData& data);
  // The same, taking the record's strings and arrays over instead of copying them (the reader's
  // entity is dropped after adding).
  DxfHandle AddEntity(DxfHandle block, const DxfEntityHeader& header, DxfEntityData&& data);
  // Walks the list of the named block, or the drawing's for an empty name: first, last, next, by
  // handle (from the start). Copies header and data and returns the handle; 0 at the end, for an
  // empty or unknown list, and for any other flags (a previous walk included).
  DxfHandle FindEntity(std::string_view blockName, DxfEntityHeader& header, DxfEntityData& data, int flags);
  // Sets the block of the INSERT or DIMENSION at index in the list of list (0 the drawing's): a
  // reference read before its block was defined. A dimension given block 0 gets an anonymous
  // block as at its adding. False when there is no such entity.
  bool ResolveBlockReference(DxfHandle list, std::size_t index, DxfHandle block);
  const DxfEntityList& Entities() const { return drawing_; }
  // The list of the block is complete: its spare room is given back (DxfEntitySequence::ShrinkToFit).
  void FinishBlockList(DxfHandle block);
  // The list of a block, or the drawing's own for 0; null when no block has that handle.
  const DxfEntityList* EntitiesOf(DxfHandle block) const;
  // Frees the entity records of the block at index once an import has converted them: a large
  // file's blocks then never hold their records and their definitions at the same time. The
  // block is marked released; nothing happens for an index outside the blocks.
  void ReleaseBlockEntities(std::size_t index);

  // ---- Handles, anonymous dimension blocks, view ----
  DxfHandle NextHandle() const { return nextHandle_; }
  std::uint32_t AnonymousDimensionCount() const { return anonymousDimensions_; }
  // Raises the anonymous dimension block counter to count when it is greater (the reader keeps
  // the numbers of "*D" blocks the file defines).
  void RaiseAnonymousDimensionCount(std::uint32_t count);
  const DxfViewRecord& View() const { return view_; }
  // Sets the view and derives its right and top world edges from the rectangle, scale and zoom.
  void SetView(const DxfViewRecord& view);

 private:
  template <typename Record>
  struct Table {
    std::vector<Record> records;
    std::unordered_map<std::string, int> byName;  // folded name -> index
    int cursor = 0;
    int IndexOf(std::string_view name) const;
    int IndexOf(DxfHandle handle) const;
    DxfHandle Find(int flags, Record& record);
    DxfHandle Add(Record record, DxfHandle handle);
  };

  DxfHandle TakeHandle() { return ++nextHandle_; }
  DxfEntityList* ListOf(DxfHandle block);
  DxfHandle MakeDimensionBlock(const DxfEntityHeader& header, const DxfDimensionData& dimension);
  template <typename Data>
  DxfHandle AddEntityRecord(DxfHandle block, const DxfEntityHeader& header, Data&& data);

  Table<DxfLayerRecord> layers_;
  Table<DxfLinetypeRecord> linetypes_;
  Table<DxfTextStyleRecord> textStyles_;
  Table<DxfDimStyleRecord> dimStyles_;
  DxfEntityList drawing_;
  std::vector<DxfBlock> blocks_;
  std::unordered_map<std::string, int> blockByName_;  // folded name -> index
  std::unordered_map<DxfHandle, int> blockByHandle_;
  int blockCursor_ = 0;
  DxfHandle nextHandle_ = kDxfFirstNextHandle;
  std::uint32_t anonymousDimensions_ = 0;
  DxfViewRecord view_;
};

// Folds a name for the case-insensitive comparisons of the store.
std::string DxfFoldName(std::string_view name);

}  // namespace dxf
