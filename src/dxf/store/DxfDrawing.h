// The DXF drawing the rest of the program works through: it owns one store, keeps the current
// layer, linetype, styles, colour, width and block that new entities receive, adds table entries,
// blocks and entities, copies the blocks of another file and reads and writes DXF files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "dxf/reader/DxfReader.h"
#include "dxf/store/DxfStore.h"
#include "dxf/writer/DxfWriter.h"
#include "platform/files/SafeFile.h"

class CCadElement;
class CLayerTable;
class CTabellaStiliQuota;
class CTabellaStiliTesto;
class CTabellaTipiLinea;
class CVessaCurves;

namespace dxf {

struct DxfImportControl;
enum class DxfImportOutcome;

// Converts one stored entity into elements of a drawing container (the DXF import's entity
// conversion); used for the entities of imported blocks.
using DxfEntityConverter = std::function<void(const DxfEntity& entity, CVessaCurves& into)>;

// A store name (Windows-1252) as the drawing model keeps it (UTF-8). Every layer, linetype, style
// and block name that enters the drawing's tables goes through here, and so does every lookup of
// such a name by an imported entity: a raw byte 0xC4 would otherwise name no table entry.
std::string DxfModelName(std::string_view storeName);

// The longest text a TEXT entity is given; longer texts are cut.
constexpr std::size_t kDxfMaxTextLength = 2047;

class DxfDrawing {
 public:
  DxfDrawing() = default;
  DxfDrawing(const DxfDrawing&) = delete;
  DxfDrawing& operator=(const DxfDrawing&) = delete;

  // ---- Life: the owner calls Destroy; every other call fails while there is no store ----
  // False when a store exists already (it is kept); else makes an empty store and resets the
  // current values (no layer, linetype or styles, colour by layer, width 0, no block).
  bool Create();
  // Frees the store; false when there was none.
  bool Destroy();
  bool HasStore() const { return store_ != nullptr; }
  DxfStore* Store() { return store_.get(); }
  const DxfStore* Store() const { return store_.get(); }

  // ---- Current properties: false and nothing changed when the name or block is unknown ----
  // The layer becomes current and the linetype goes back to by layer.
  bool SetLayer(std::string_view name);
  // An empty name means by layer.
  bool SetLinetype(std::string_view name);
  bool SetTextStyle(std::string_view name);
  bool SetDimStyle(std::string_view name);
  bool SetColour(std::int16_t colour);
  // The width becomes the thickness of the next entities.
  bool SetLineWidth(double width);
  // kDxfNoHandle: entities go into the drawing's own list.
  bool SetCurrentBlock(DxfHandle block);

  DxfHandle CurrentLayer() const { return layer_; }
  DxfHandle CurrentLinetype() const { return linetype_; }
  DxfHandle CurrentTextStyle() const { return textStyle_; }
  DxfHandle CurrentDimStyle() const { return dimStyle_; }
  DxfHandle CurrentBlock() const { return block_; }
  // The header every adder starts from: the current layer, linetype, colour and width.
  DxfEntityHeader HeaderTemplate(DxfEntityKind kind) const;

  // ---- Tables and blocks: the new handle, or 0 when the store refuses ----
  DxfHandle AddLayer(const DxfLayerRecord& record);
  DxfHandle AddLinetype(const DxfLinetypeRecord& record);
  DxfHandle AddTextStyle(const DxfTextStyleRecord& record);
  DxfHandle AddDimStyle(const DxfDimStyleRecord& record);
  // With a file, the file is read into the new block (its ENTITIES section becomes the block's
  // list; its tables and blocks join the store). A failed read keeps the block.
  DxfHandle AddBlock(const DxfBlockRecord& record, const std::filesystem::path& file = {});
  DxfHandle FindBlock(std::string_view name) const;
  // "*" and the letter when free, else the first free "*<letter>1", "*<letter>2", ...
  std::string UniqueBlockName(std::string_view letter) const;
  // Reads the file into a temporary store and copies every block whose name is free here, on the
  // current layer, with its entities (those marked skip excepted) moved to the current layer.
  // False when there is no store or the file cannot be read.
  bool CopyBlocksFromFile(const std::filesystem::path& file);

  // ---- Entities: into the current block (or the drawing); the new handle or 0 ----
  DxfHandle AddLine(double x1, double y1, double x2, double y2);
  DxfHandle AddLine3D(double x1, double y1, double z1, double x2, double y2, double z2);
  DxfHandle AddCircle(double x, double y, double radius);
  // Angles in degrees.
  DxfHandle AddArc(double x, double y, double radius, double startAngle, double endAngle);
  DxfHandle AddSolid(const DxfPoint& p1, const DxfPoint& p2, const DxfPoint& p3, const DxfPoint& p4);
  DxfHandle AddPoint(double x, double y);
  // With the current text style; alignment as DxfTextData, rotation in degrees.
  DxfHandle AddText(std::string_view text, double x, double y, double alignX, double alignY, double height,
                    std::uint16_t alignment, double rotation, double widthFactor);
  DxfHandle AddPolyline(std::span<const DxfPolylineVertex> vertices, std::int16_t flags, double elevation);
  // Rotation in degrees. The block must exist.
  DxfHandle AddInsert(DxfHandle block, double x, double y, double scaleX, double scaleY, double rotation);
  // Nothing added (0) when no block has the name.
  DxfHandle AddInsertByName(std::string_view blockName, double x, double y, double scaleX, double scaleY,
                            double rotation);
  DxfHandle AddEntity(DxfHandle block, const DxfEntityHeader& header, const DxfEntityData& data);
  // A DIMENSION from a linear, ordinate, angular or radial dimension element (any other element
  // gives type 0 without geometry) drawn by the named block, with the current dimension style and
  // the element's own style as its override set.
  DxfHandle AddDimension(const CCadElement& element, std::string_view blockName);

  // ---- Files and view ----
  bool ReadFile(const std::filesystem::path& file, const DxfProgress& progress = {}, DxfReadSummary* summary = nullptr);
  // Not ok (nothing written) when there is no store.
  platform::WriteResult WriteFile(const std::filesystem::path& file, const DxfWriteProgress& progress = {}) const;
  bool GetView(DxfViewRecord& view) const;
  bool SetView(const DxfViewRecord& view);

  // ---- Style tables of a drawing, from the store: false when there is no store ----
  // With replace the table is emptied first (layers keep a fresh "0"); without it an entry whose
  // name the table holds (any case) stays untouched. A layer's linetype is found by name in
  // linetypes (solid when absent); its lineweight is kept five times the DXF value.
  bool ImportLayers(const CTabellaTipiLinea& linetypes, CLayerTable& layers, bool replace) const;
  // scale receives the store's $LTSCALE. Elements become dashes of their length, drawn unless a
  // gap (negative); no elements is a continuous linetype.
  bool ImportLinetypes(CTabellaTipiLinea& linetypes, double& scale, bool replace) const;
  // The face is the font file name up to its first '.'; heights are 1.5 times the DXF height.
  bool ImportTextStyles(CTabellaStiliTesto& styles, bool replace) const;
  // Each style's text style is a copy of the drawing's of the same name (the default when none);
  // its settings follow DxfDimSettingsToStyle.
  bool ImportDimStyles(CTabellaStiliQuota& styles, CTabellaStiliTesto& textStyles, bool replace) const;
  // Every store block with entities whose name the container's block table lacks (any case)
  // becomes a definition with the base point and second name, its entities passed to convert.
  // With replace the block table is emptied first. False without store or block table.
  bool ImportBlocks(CVessaCurves& container, bool replace, const DxfEntityConverter& convert) const;
  // Converts the drawing's own entities into container (DxfImportEntityList, DxfImport.h):
  // Failed without a store, Cancelled when control's cancel check stopped the walk.
  DxfImportOutcome ImportEntities(CVessaCurves& container, const DxfImportControl& control) const;

 private:
  DxfHandle AddToCurrent(DxfEntityKind kind, const DxfEntityData& data);
  void ResetCurrent();

  std::unique_ptr<DxfStore> store_;
  DxfHandle layer_ = kDxfNoHandle;
  DxfHandle linetype_ = kDxfNoHandle;
  DxfHandle dimStyle_ = kDxfNoHandle;
  DxfHandle textStyle_ = kDxfNoHandle;
  std::int16_t colour_ = kDxfColourByLayer;
  double width_ = 0.0;
  DxfHandle block_ = kDxfNoHandle;
};

}  // namespace dxf
