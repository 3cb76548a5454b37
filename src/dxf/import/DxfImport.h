// DXF import into a drawing: every stored entity converted into drawing elements (lines, arcs,
// polylines, splines, texts, block references, dimensions, leaders), the entity walk with its
// progress and cancel check, and the reading of a whole DXF file into a drawing object.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/payloads/blocks/BlockRefData.h"
#include "dxf/store/DxfDrawing.h"
#include "dxf/store/DxfStore.h"

class CBlockDef;
class CDisegno;
class CVessaCurves;

namespace dxf {

// The two long stages of an import, each reported from 0 to 100.
enum class DxfImportStage { Reading, Converting };

enum class DxfImportOutcome {
  Done,
  Cancelled,  // the caller stopped it: the drawing must not be taken as converted
  Failed,     // no store, the file could not be read, or the drawing has no style tables
};

// How the caller follows and stops an import. Both may be empty.
// The entities of a drawing kind that gave no geometry (coordinates beyond the drawing's range, too
// few usable points), by kind: an import says once what it left out.
struct DxfLeftOut {
  std::map<DxfEntityKind, int> counts;
  // The first block whose INSERT was refused before anything was built, because it would expand
  // into more than kMaxExpandedElements objects; empty when none was.
  std::string tooLargeBlock;
  // The objects the copies of arrays have placed so far (each copy with its expansion), and the
  // first array refused because it would take them past kDxfMaxArrayObjects.
  std::int64_t arrayObjects = 0;
  struct RefusedArray {
    std::string block;
    std::int64_t columns = 0, rows = 0;
  };
  std::vector<RefusedArray> refusedArrays;  // the first one only
  // The memory the expansions of the references placed in the drawing take so far (estimated
  // by kDxfExpandedObjectBytes), and the first block refused because it would take them past
  // kDxfMaxExpansionBytes, with its object count.
  std::int64_t expansionBytes = 0;
  std::string heavyBlock;
  std::int64_t heavyObjects = 0;
  int Total() const;
  // "2 LINE, 1 POLYLINE", in the order of the kinds.
  std::string Describe() const;
};

struct DxfImportControl {
  // Percentages of the stage, only ever rising within a stage.
  std::function<void(DxfImportStage stage, int percent)> progress;
  // Asked before each entity of the drawing's own list is converted; true stops the walk.
  std::function<bool()> cancelled;
  // Where the walk counts the entities it leaves out; none when null.
  DxfLeftOut* leftOut = nullptr;
};

// The copies of every array INSERT of one import together place at most this many objects (a
// copy counts with the elements its expansion brings): a few bytes of groups 70 and 71 ask for
// any number of copies, and each costs as much as an element the file spells out.
constexpr std::int64_t kDxfMaxArrayObjects = 100'000;

// What one object of an expansion costs at least (its element and the records of its curve), and
// the memory the expansions of all references one import places may take together: under the
// object cap a tree still asks for hundreds of megabytes, and several references of one tree
// for any multiple of that.
constexpr std::int64_t kDxfExpandedObjectBytes = 160;
constexpr std::int64_t kDxfMaxExpansionBytes = std::int64_t{64} << 20;

// Block definitions made by the import nest at most this deep (a definition without references
// has depth 1), however the file orders them; an INSERT that would nest deeper is left out of its
// definition (a chain of blocks this long is a broken or hostile file).
constexpr int kDxfMaxBlockDepth = 32;

// Converts the entities of one store into elements. The drawing container is the top level of
// the drawing: its tables give the layer, linetype and style indexes and its block table
// receives the definitions of blocks met through INSERTs. The store must outlive the importer.
class DxfEntityImporter {
 public:
  DxfEntityImporter(const DxfStore& store, CVessaCurves& drawing);
  ~DxfEntityImporter();
  DxfEntityImporter(const DxfEntityImporter&) = delete;
  DxfEntityImporter& operator=(const DxfEntityImporter&) = delete;

  // Converts entity and appends what it makes, if anything, to target (the drawing container,
  // or the container of the block definition being filled).
  void Convert(const DxfEntity& entity, CVessaCurves& target);
  // Makes the definition of every store block with entities whose name the drawing's block
  // table lacks, in the store's order (the blocks their INSERTs meet first made on the way).
  void ImportBlocks();
  // From now on the entity records of each block are freed from store (the importer's own) as
  // soon as its definition is made: the caller has no further use for them.
  void ReleaseBlocksOnceMade(DxfStore& store) { releasing_ = &store == &store_ ? &store : nullptr; }

  const DxfStore& Store() const { return store_; }
  CVessaCurves& Drawing() { return drawing_; }
  // Where Convert counts the drawn entities that give no element; none when null.
  // Without one, the importer keeps its own record, which nobody reads.
  void SetLeftOut(DxfLeftOut* leftOut) { leftOut_ = leftOut ? leftOut : &ownLeftOut_; }

  // The properties a converted element receives from its entity header.
  struct Properties {
    std::int16_t layer = 0;
    std::int16_t colour = -1;
    std::int16_t linetype = -1;
    std::int16_t lineweight = -1;
    float linetypeScale = 1.0f;
  };
  Properties PropertiesOf(const DxfEntityHeader& header) const;

  // Conversion of an INSERT (DxfImportBlocks.cpp): the definition found or made, then the
  // reference placed in target.
  void ConvertInsert(const DxfEntity& entity, CVessaCurves& target);
  // The definition of the INSERT's block in the drawing, made from the store's block when
  // missing; null when it cannot be made (a block that would contain itself, too deep a chain).
  CBlockDef* DefinitionFor(const DxfBlock& block);

 private:
  struct LayerLink {
    std::int16_t index = 0;  // in the drawing's layer table
    DxfHandle linetype = kDxfNoHandle;
  };
  void BuildLinks();
  std::int16_t LinetypeIndex(DxfHandle linetype) const;

  const DxfStore& store_;
  DxfStore* releasing_ = nullptr;  // the same store, when its blocks' records are freed once made
  CVessaCurves& drawing_;
  DxfLeftOut ownLeftOut_;
  DxfLeftOut* leftOut_ = &ownLeftOut_;
  std::unordered_map<DxfHandle, LayerLink> layers_;
  std::unordered_map<DxfHandle, std::int16_t> linetypes_;
  // Depth bookkeeping (DxfImportBlocks.cpp): a definition being filled, the depth of what it
  // holds so far; finished ones by folded name.
  struct Filling {
    std::string name;
    int depth = 1;
  };
  void BeginFilling(const std::string& name);
  void EndFilling();
  int DepthOf(const std::string& name) const;
  // The blocks whose definitions are being filled, outermost first.
  std::vector<Filling> filling_;
  std::unordered_map<std::string, int> depths_;
};

// Converts the drawing's own entity list into container in file order, reporting progress to
// control and asking its cancel check before each entity. Cancelled removes the elements the walk
// had added (the container keeps what it held before), so a stopped import leaves no half drawing.
DxfImportOutcome DxfImportEntityList(const DxfStore& store, CVessaCurves& container, const DxfImportControl& control);

// Reads the DXF file into the drawing's container: the file into a store, the linetypes, text
// styles, dimension styles and layers (each table given a fallback entry when it ends up empty),
// the blocks, then the entities; finally the extents become the drawing's work rectangle and
// view limits. With replace the tables are emptied first. A file that cannot be read, or that
// holds no section at all (an empty file, a picture, plain text: no DXF file), shows
// "Error while loading the DXF file!" and leaves the container unchanged.
DxfImportOutcome DxfReadDrawing(CDisegno& drawing, const std::filesystem::path& path, bool replace,
                                const DxfImportControl& control);

// Installs the drawing model's DXF-reading hook (CDisegno::ImportDxf then opens ".dxf" files
// through DxfReadDrawing with the installed progress displays, whose stop button cancels).
// Install annotation's services first: the import needs their style tables.
void InstallDxfServices();
void UninstallDxfServices();

}  // namespace dxf
