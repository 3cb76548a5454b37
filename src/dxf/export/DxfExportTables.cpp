// The export's tables: linetypes, text styles, dimension styles and layers of the container as
// DXF table records, and the block definitions as DXF blocks. Layer and block names are cleaned
// and made unique in the file only; the drawing's own names never change.
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/VessaCurves.h"
#include "dxf/convert/DxfDimStyleLinks.h"
#include "dxf/convert/DxfTextScale.h"
#include "dxf/export/DxfExportDetail.h"
#include "platform/strings/Text.h"

namespace dxf {

namespace {

// A DXF linetype holds this many dash elements at most.
constexpr std::size_t kMaxDashElements = 29;
// DIMPOST and DIMAPOST are cut to this length.
constexpr std::size_t kMaxDimPostLength = 511;
// The drawing model keeps layer lineweights five times the DXF value (the import multiplies).
constexpr int kLayerLineweightFactor = 5;
constexpr const char* kContinuousName = "Continuous";
constexpr const char* kContinuousDescription = "Solid line";

std::string Unnamed(int index) { return platform::FormatPrintf(kUnnamedRecordFormat, {static_cast<long long>(index)}); }

std::string FileText(const std::string& utf8) { return platform::Utf8ToCp1252(utf8); }

std::string CleanName(const std::string& name, const std::string& toDash, const std::string& toUnderscore) {
  std::string out = name;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (toDash.find(out[i]) != std::string::npos)
      out[i] = '-';
    else if (toUnderscore.find(out[i]) != std::string::npos)
      out[i] = '_';
  }
  return out;
}

// Picks the file name of each entry: its own name when clean, else the cleaned name or the first
// numbered form of it that no entry of the drawing holds and no earlier entry was given.
class NamePicker {
 public:
  void Reserve(const std::string& name) { reserved_.insert(DxfFoldName(name)); }
  std::string Pick(const std::string& name, const std::string& cleaned) {
    std::string out = cleaned;
    if (cleaned != name) {
      for (int n = 1; reserved_.count(DxfFoldName(out)) || given_.count(DxfFoldName(out)); ++n)
        out = NumberedName(cleaned, n);
    }
    given_.insert(DxfFoldName(out));
    return out;
  }

 private:
  std::set<std::string> reserved_;
  std::set<std::string> given_;
};

}  // namespace

std::string NumberedName(const std::string& name, int number) {
  return platform::FormatPrintf("%s_%i", {name, static_cast<long long>(number)});
}

// Besides the documented characters, those DXF readers refuse in layer names ('?' is also what the
// code page conversion leaves for a character it lacks). The backslash of a "\U+XXXX" code-page
// escape goes too: readers refuse it in a table name, so such a name keeps its code point as text.
std::string CleanLayerName(const std::string& name) { return CleanName(name, "*|", " <>/\\?\":;="); }

std::string CleanBlockName(const std::string& name) { return CleanName(name, "", " <>/\\:;?|,+'."); }

void DxfExporter::ExportLinetypes() {
  auto* table = dynamic_cast<CTabellaTipiLinea*>(container_.GetLinetypeTable());
  const int count = table ? table->GetSize() : 0;
  linetypeHandles_.assign(static_cast<std::size_t>(count), kDxfNoHandle);
  linetypeNames_.assign(static_cast<std::size_t>(count), std::string());
  for (int i = 0; i < count; ++i) {
    const CTipoLinea* linetype = table->GetAt(i);
    if (!linetype) continue;
    DxfLinetypeRecord record;
    record.name = linetype->name.empty() ? Unnamed(i) : FileText(linetype->name);
    record.description = FileText(linetype->description);
    const bool shaped = linetype->HasOffsets() || !linetype->symbols.empty();
    if (!linetype->solid && !shaped) {
      // The dash list opens with a lead entry of no length, which DXF does not have.
      for (std::size_t d = 1; d < linetype->dashes.size() && record.elements.size() < kMaxDashElements; ++d) {
        const annotation::LinetypeDash& dash = linetype->dashes[d];
        record.elements.push_back(dash.penDown ? dash.x : -dash.x);
      }
    }
    record.patternLength = linetype->PatternLength();
    const DxfHandle handle = dxf_.AddLinetype(record);
    linetypeHandles_[static_cast<std::size_t>(i)] = handle;
    if (handle) linetypeNames_[static_cast<std::size_t>(i)] = record.name;
    if (!continuous_ && handle && linetype->solid && !shaped) {
      continuous_ = handle;
      continuousName_ = record.name;
    }
  }
  if (!continuous_) {
    DxfLinetypeRecord record;
    record.name = kContinuousName;
    record.description = kContinuousDescription;
    continuous_ = dxf_.AddLinetype(record);
    continuousName_ = kContinuousName;
  }
}

void DxfExporter::ExportTextStyles() {
  auto* table = dynamic_cast<CTabellaStiliTesto*>(container_.GetTextStyleTable());
  const int count = table ? table->GetSize() : 0;
  for (int i = 0; i < count; ++i) {
    const CStileTesto* style = table->GetAt(i);
    if (!style) continue;
    DxfTextStyleRecord record;
    record.name = style->name.empty() ? Unnamed(i) : FileText(style->name);
    record.fontFile = FileText(style->faceName);
    record.obliqueAngle = style->obliqueAngle * 180.0 / std::numbers::pi;
    record.generation = static_cast<std::uint8_t>((style->backwards ? kDxfTextBackwards : 0) |
                                                  (style->upsideDown ? kDxfTextUpsideDown : 0));
    record.widthFactor = style->widthFactor;
    // The style import multiplies the DXF height: dividing keeps the height over a round trip.
    record.height = style->height / kDxfStyleHeightFactor;
    record.lastHeight = record.height;
    if (const DxfHandle handle = dxf_.AddTextStyle(record)) textStyles_[DxfFoldName(record.name)] = handle;
  }
}

void DxfExporter::ExportDimStyles() {
  auto* table = dynamic_cast<CTabellaStiliQuota*>(container_.GetDimStyleTable());
  const int count = table ? table->GetSize() : 0;
  for (int i = 0; i < count; ++i) {
    const CStileQuota* style = table->GetAt(i);
    if (!style) continue;
    DxfDimStyleRecord record;
    record.name = style->name.empty() ? Unnamed(i) : FileText(style->name);
    const auto text = textStyles_.find(DxfFoldName(FileText(style->textStyle.name)));
    record.textStyle = text == textStyles_.end() ? kDxfNoHandle : text->second;
    DxfDimOverrides settings;
    DxfDimSettingsFromStyle(*style, settings);
    record.dimClrD = settings.dimClrD;
    record.strings = settings.strings;
    record.strings[kDimPost].resize(std::min(record.strings[kDimPost].size(), kMaxDimPostLength));
    record.strings[kDimAPost].resize(std::min(record.strings[kDimAPost].size(), kMaxDimPostLength));
    record.strings[kDimBlk].clear();  // dimension style records carry only the two arrow blocks
    record.vars = settings.vars;
    dxf_.AddDimStyle(record);
  }
}

void DxfExporter::ExportLayers() {
  const CLayerTable* table = container_.GetLayerTable();
  const int count = table ? table->GetSize() : 0;
  NamePicker picker;
  for (int i = 0; i < count; ++i)
    if (const CLayer* layer = table->LayerAt(i)) picker.Reserve(FileText(layer->name));
  layerNames_.assign(static_cast<std::size_t>(count), std::string());
  for (int i = 0; i < count; ++i) {
    const CLayer* layer = table->LayerAt(i);
    if (!layer) continue;
    const std::string own = FileText(layer->name);
    DxfLayerRecord record;
    record.name = own.empty() ? Unnamed(i) : picker.Pick(own, CleanLayerName(own));
    record.colour = static_cast<std::int16_t>(layer->colour);
    record.lineweight = static_cast<std::int16_t>(layer->lineweight / kLayerLineweightFactor);
    record.visible = layer->Print;
    if (layer->Lock != 0) record.flags |= kDxfLayerLocked;
    const int linetype = layer->linetype;
    record.linetype = linetype >= 0 && linetype < static_cast<int>(linetypeHandles_.size()) &&
                              linetypeHandles_[static_cast<std::size_t>(linetype)]
                          ? linetypeHandles_[static_cast<std::size_t>(linetype)]
                          : continuous_;
    if (dxf_.AddLayer(record)) layerNames_[static_cast<std::size_t>(i)] = record.name;
  }
}

const std::string& DxfExporter::LayerName(int index) const {
  static const std::string kNone;
  if (index >= 0 && index < static_cast<int>(layerNames_.size()) &&
      !layerNames_[static_cast<std::size_t>(index)].empty())
    return layerNames_[static_cast<std::size_t>(index)];
  return layerNames_.empty() ? kNone : layerNames_.front();
}

void DxfExporter::NameBlocks() {
  const CBlockTable* table = container_.GetBlockTable();
  const int count = table ? table->GetSize() : 0;
  NamePicker picker;
  for (int i = 0; i < count; ++i)
    if (const CBlockDef* def = table->GetAt(i)) picker.Reserve(FileText(def->name));
  for (int i = 0; i < count; ++i) {
    const CBlockDef* def = table->GetAt(i);
    if (!def || def->IsErased()) continue;
    const std::string own = FileText(def->name);
    blockNames_[DxfFoldName(own)] = picker.Pick(own, CleanBlockName(own));
  }
}

std::string DxfExporter::BlockName(const std::string& definitionName) const {
  const std::string own = FileText(definitionName);
  const auto it = blockNames_.find(DxfFoldName(own));
  return it == blockNames_.end() ? CleanBlockName(own) : it->second;
}

void DxfExporter::ExportBlocks() {
  const CBlockTable* table = container_.GetBlockTable();
  const int count = table ? table->GetSize() : 0;
  const DxfHandle layer0 = dxf_.SetLayer(LayerName(0)) ? dxf_.CurrentLayer() : kDxfNoHandle;
  for (int i = 0; i < count; ++i) {
    CBlockDef* def = table->GetAt(i);
    if (!def || def->IsErased()) continue;
    DxfBlockRecord record;
    record.name = BlockName(def->name);
    record.flags = def->name.starts_with('*') ? kDxfBlockAnonymous : 0;
    record.secondName = FileText(def->text3);
    record.layer = layer0;
    record.base = {def->baseX, def->baseY, 0.0};
    // A block the store refuses leaves its elements in the drawing's own list.
    dxf_.SetCurrentBlock(dxf_.AddBlock(record));
    CVessaCurves& elements = def->Geometry();
    for (int e = 0; e < elements.GetSize(); ++e) {
      CCadElement* element = elements.GetAt(e);
      if (element && !element->IsErased()) ExportElement(*element);
    }
    dxf_.SetCurrentBlock(kDxfNoHandle);
  }
}

}  // namespace dxf
