// The structure of a written DXF file: sections, tables and their entries, block definitions and
// the close, each refused out of order so a caller cannot produce a file no reader can pair up.
#include "dxf/writer/DxfWriter.h"

namespace dxf {

namespace {

// The release every written file declares: the entities, tables and groups below are all of it.
constexpr std::string_view kReleaseR12 = "AC1009";
// The program's texts are Windows-1252 and are written as they are.
constexpr std::string_view kCodePage = "ANSI_1252";
// LTYPE group 72: the alignment code, always 'A'.
constexpr int kLinetypeAlignment = 65;
// A layer that is off or not plotted is written with its colour negated.
constexpr int kDefaultLayerColour = kDxfColourWhite;

std::string_view SectionName(int section) {
  switch (section) {
    case kDxfSectionHeader:
      return "HEADER";
    case kDxfSectionTables:
      return "TABLES";
    case kDxfSectionBlocks:
      return "BLOCKS";
    case kDxfSectionEntities:
      return "ENTITIES";
    default:
      return {};
  }
}

std::string_view TableName(int type) {
  switch (type) {
    case kDxfLayerTable:
      return "LAYER";
    case kDxfLinetypeTable:
      return "LTYPE";
    case kDxfTextStyleTable:
      return "STYLE";
    case kDxfDimStyleTable:
      return "DIMSTYLE";
    case kDxfAppIdTable:
      return "APPID";
    default:
      return {};
  }
}

// The text passed to the file at a time: small enough to stay in the processor's cache.
constexpr std::size_t kPieceBytes = 256 * 1024;

}  // namespace

DxfWriter::DxfWriter(std::filesystem::path path) : path_(std::move(path)) {}

DxfWriter::~DxfWriter() = default;

bool DxfWriter::WriteEntity(const DxfStore& store, const DxfEntity& entity) {
  const long before = out_.NonFiniteCount();
  const bool written = WriteEntityGroups(store, entity);
  ++entitiesWritten_;
  if (out_.NonFiniteCount() != before && firstNonFiniteEntity_ == 0) firstNonFiniteEntity_ = entitiesWritten_;
  PassOnFullPiece();
  return written;
}

void DxfWriter::PassOnFullPiece() {
  if (out_.Text().size() < kPieceBytes) return;
  if (!file_) file_ = std::make_unique<platform::SafeFileWriter>(path_);
  file_->Write(out_.Text());
  out_.Clear();
}

bool DxfWriter::BeginSection(DxfSection section) {
  const std::string_view name = SectionName(section);
  if (name.empty() || section_ != kDxfSectionNone || (sectionsWritten_ & section) != 0) return false;
  out_.String(0, "SECTION");
  out_.String(2, name);
  section_ = section;
  sectionsWritten_ |= section;
  return true;
}

bool DxfWriter::EndSection() {
  if (section_ == kDxfSectionNone || blockOpen_ || table_ != 0) return false;
  out_.String(0, "ENDSEC");
  section_ = kDxfSectionNone;
  return true;
}

bool DxfWriter::WriteHeaderVariables(double ltScale, double dimAsz) {
  if (section_ != kDxfSectionHeader) return false;
  out_.String(9, "$ACADVER");
  out_.String(1, kReleaseR12);
  out_.String(9, "$DWGCODEPAGE");
  out_.String(3, kCodePage);
  if (ltScale > 0.0) {
    out_.String(9, "$LTSCALE");
    out_.Real(40, ltScale);
  }
  if (dimAsz > 0.0) {
    out_.String(9, "$DIMASZ");
    out_.Real(40, dimAsz);
  }
  return true;
}

bool DxfWriter::BeginTable(int type, int entryCount) {
  const std::string_view name = TableName(type);
  if (name.empty() || section_ != kDxfSectionTables || table_ != 0 || (tablesWritten_ & type) != 0) return false;
  out_.String(0, "TABLE");
  out_.String(2, name);
  out_.Int(70, entryCount);
  table_ = type;
  tablesWritten_ |= type;
  return true;
}

bool DxfWriter::EndTable() {
  if (table_ == 0) return false;
  out_.String(0, "ENDTAB");
  table_ = 0;
  return true;
}

bool DxfWriter::WriteLayerEntry(const DxfLayerRecord& layer, std::string_view linetypeName) {
  if (table_ != kDxfLayerTable) return false;
  int colour = layer.colour < 0 ? -layer.colour : layer.colour;
  if (colour == 0 || colour >= kDxfColourByLayer) colour = kDefaultLayerColour;  // no layer is by block
  out_.String(0, "LAYER");
  out_.String(2, layer.name);
  out_.Int(70, layer.flags);
  out_.Int(62, layer.visible != 0 ? colour : -colour);
  out_.String(6, linetypeName);
  if (layer.lineweight != 0) out_.Int(370, layer.lineweight);
  return true;
}

bool DxfWriter::WriteLinetypeEntry(const DxfLinetypeRecord& linetype, double ltScale) {
  const double scale = ltScale > 0.0 ? ltScale : 1.0;
  if (table_ != kDxfLinetypeTable) return false;
  out_.String(0, "LTYPE");
  out_.String(2, linetype.name);
  out_.Int(70, linetype.flags);
  out_.String(3, linetype.description);
  out_.Int(72, kLinetypeAlignment);
  out_.Int(73, static_cast<long>(linetype.elements.size()));
  out_.Real(40, linetype.patternLength / scale);
  for (double element : linetype.elements) out_.Real(49, element / scale);
  return true;
}

bool DxfWriter::WriteTextStyleEntry(const DxfTextStyleRecord& style) {
  if (table_ != kDxfTextStyleTable) return false;
  out_.String(0, "STYLE");
  out_.String(2, style.name);
  out_.String(3, style.fontFile);
  out_.Int(70, style.flags);
  out_.Int(71, style.generation);
  out_.Real(40, style.height);
  out_.Real(41, style.widthFactor);
  out_.Real(42, style.lastHeight);
  out_.Real(50, style.obliqueAngle);
  return true;
}

bool DxfWriter::WriteAppIdEntry(std::string_view name) {
  if (table_ != kDxfAppIdTable) return false;
  out_.String(0, "APPID");
  out_.String(2, name);
  out_.Int(70, 0);
  return true;
}

bool DxfWriter::BeginBlock(const DxfBlockRecord& block, std::string_view layerName) {
  if (section_ != kDxfSectionBlocks || blockOpen_) return false;
  out_.String(0, "BLOCK");
  out_.String(8, layerName);
  out_.String(2, block.name);
  out_.Int(70, block.flags);
  out_.Point(10, block.base.x, block.base.y, block.base.z);
  out_.String(3, block.name);
  blockOpen_ = true;
  return true;
}

bool DxfWriter::EndBlock() {
  if (!blockOpen_) return false;
  out_.String(0, "ENDBLK");
  blockOpen_ = false;
  return true;
}

bool DxfWriter::SetEntityLayer(const char* layerName, const char* linetypeName) {
  if (layerName == nullptr) return false;
  props_.layer = layerName;
  props_.linetype = linetypeName ? linetypeName : "";
  return true;
}

bool DxfWriter::InEntityScope() const {
  return section_ == kDxfSectionEntities || (section_ == kDxfSectionBlocks && blockOpen_);
}

platform::WriteResult DxfWriter::Close() {
  if (section_ != kDxfSectionNone) return {false, "a section is still open"};
  // A value that is not a number has no DXF text: a file with zeros in its place would be a
  // different drawing reported as saved. The temporary file is dropped, the target left as it was.
  if (out_.NonFiniteCount() > 0) {
    file_.reset();
    out_.Clear();
    std::string why = std::to_string(out_.NonFiniteCount()) + " values are not numbers";
    if (firstNonFiniteEntity_ > 0) why += " (the first in entity " + std::to_string(firstNonFiniteEntity_) + ")";
    return {false, why + ": nothing was written"};
  }
  out_.String(0, "EOF");
  if (!file_) file_ = std::make_unique<platform::SafeFileWriter>(path_);
  file_->Write(out_.Text());
  out_.Clear();
  platform::WriteResult result = file_->Commit();
  file_.reset();
  return result;
}

}  // namespace dxf
