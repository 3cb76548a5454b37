// The DXF writer: a store written as an ASCII release-12 file (header with $ACADVER and the
// Windows-1252 code page, the LTYPE, LAYER, STYLE, APPID and DIMSTYLE tables, the blocks, the
// entities, EOF). The text goes in pieces of a few hundred kilobytes into a temporary file that the
// close renames over the target (a safe write), so a failed write leaves any earlier file whole
// and is reported.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dxf/store/DxfStore.h"
#include "dxf/writer/DxfGroupOut.h"
#include "platform/files/SafeFile.h"

namespace dxf {

// Sections, as bits of the set of sections written.
enum DxfSection : int {
  kDxfSectionNone = 0,
  kDxfSectionHeader = 1,
  kDxfSectionTables = 4,
  kDxfSectionBlocks = 8,
  kDxfSectionEntities = 16,
};
// The APPID table beside the four table types of the store (its bit in the set of tables written).
constexpr int kDxfAppIdTable = 64;
// The application name of the extended data the writer writes (dimension overrides).
inline constexpr std::string_view kDxfAcadAppId = "ACAD";

// Receives the percentage written, rising, from 0 to 100.
using DxfWriteProgress = std::function<void(int percent)>;

// The current entity properties every entity writer starts from.
struct DxfEntityProps {
  std::string layer = "0";
  std::string linetype;  // empty: none written (by layer)
  std::string textStyle;
  int colour = kDxfColourByLayer;
};

class DxfWriter {
 public:
  explicit DxfWriter(std::filesystem::path path);
  ~DxfWriter();
  DxfWriter(const DxfWriter&) = delete;
  DxfWriter& operator=(const DxfWriter&) = delete;

  // Each structural call is refused (false, nothing written) out of order: a section while another
  // is open or a second time, a table outside TABLES or a second time, an entry outside its table,
  // a block outside BLOCKS, an entity outside ENTITIES or a block.
  bool BeginSection(DxfSection section);
  bool EndSection();
  // $ACADVER, $DWGCODEPAGE, and $LTSCALE and $DIMASZ when positive; inside HEADER only.
  bool WriteHeaderVariables(double ltScale, double dimAsz);
  // type: a DxfTableType or kDxfAppIdTable; entryCount goes into the table's group 70.
  bool BeginTable(int type, int entryCount = 0);
  bool EndTable();
  bool WriteLayerEntry(const DxfLayerRecord& layer, std::string_view linetypeName);
  // The store's dashes are in drawing units; a file's are multiplied by its $LTSCALE when read, so
  // they are written divided by ltScale when it is positive.
  bool WriteLinetypeEntry(const DxfLinetypeRecord& linetype, double ltScale = 0.0);
  bool WriteTextStyleEntry(const DxfTextStyleRecord& style);
  bool WriteDimStyleEntry(const DxfDimStyleRecord& style);
  bool WriteAppIdEntry(std::string_view name);
  bool BeginBlock(const DxfBlockRecord& block, std::string_view layerName);
  bool EndBlock();

  // A missing layer name leaves both names unchanged and gives false; a missing linetype clears it.
  bool SetEntityLayer(const char* layerName, const char* linetypeName);
  void SetEntityColour(int colour) { props_.colour = colour; }
  void SetTextStyleName(std::string_view name) { props_.textStyle = std::string(name); }
  const DxfEntityProps& Props() const { return props_; }

  // One stored entity with its layer, linetype and colour looked up in store. False when nothing
  // could be written: outside ENTITIES or a block, an INSERT of a missing block, a dimension
  // without a style, or a kind release 12 has no entity for (ELLIPSE, MTEXT, LEADER).
  bool WriteEntity(const DxfStore& store, const DxfEntity& entity);

  // Release 12 draws every dimension from a block: a written dimension whose block the store lacks
  // names the (empty) block given here for it, which the caller writes among the blocks.
  void SetPictureBlocks(std::unordered_map<const DxfEntity*, std::string> names) { pictureBlocks_ = std::move(names); }

  // Writes EOF and saves the file; refused while a section is open (nothing saved).
  platform::WriteResult Close();

  // Values written so far that were not finite numbers: Close refuses to save such a file.
  long NonFiniteValues() const { return out_.NonFiniteCount(); }

  // The text not yet passed to the file: all of it while it is shorter than one piece.
  const std::string& Text() const { return out_.Text(); }

 private:
  bool InEntityScope() const;
  bool WriteEntityGroups(const DxfStore& store, const DxfEntity& entity);
  // Passes the text to the temporary file once it has grown to a piece.
  void PassOnFullPiece();

  std::filesystem::path path_;
  std::unique_ptr<platform::SafeFileWriter> file_;  // opened at the first piece
  DxfGroupOut out_;
  DxfEntityProps props_;
  int sectionsWritten_ = 0;
  int section_ = kDxfSectionNone;
  bool blockOpen_ = false;
  int tablesWritten_ = 0;
  int table_ = 0;
  long entitiesWritten_ = 0;
  long firstNonFiniteEntity_ = 0;  // 1-based; 0 while every value was a number
  std::unordered_map<const DxfEntity*, std::string> pictureBlocks_;
};

// Writes the whole store to path (through a safe write) and reports progress. On failure the user
// is shown "Cannot write file  <path>" with the error icon, and the result carries why.
platform::WriteResult DxfWriteFile(const DxfStore& store, const std::filesystem::path& path,
                                   const DxfWriteProgress& progress = {});

}  // namespace dxf
