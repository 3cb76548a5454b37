// The hooks by which annotation, the views and the DXF library give the drawing object their
// document records, default palette and DXF reader, and the stand-ins used until they do. The
// stand-ins hold nothing: each stores its record's exact empty form and refuses any other.
#include "drawing/document/records/EmptyRecords.h"
#include "drawing/services/Services.h"

namespace {

NewDocumentRecordHook g_newRecord = nullptr;
NewDocumentSymbolsHook g_newSymbols = nullptr;
DefaultPaletteHook g_defaultPalette = nullptr;
ReadDxfHook g_readDxf = nullptr;
StampHatchSymbolHook g_stampHatchSymbol = nullptr;
StampHatchLineSymbolHook g_stampHatchLineSymbol = nullptr;

// Named views and layer categories are empty lists; a lineweight table is never empty, so its
// stand-in is the table a new drawing holds.
class PlaceholderRecord : public IDocumentRecord {
 public:
  explicit PlaceholderRecord(DocumentRecordKind kind) : kind_(kind) {}
  void Write(CFile& f) const override {
    if (kind_ == DocumentRecordKind::Lineweights) {
      emptyrecord::WriteDefaultLineweights(f);
    } else {
      emptyrecord::WriteEmptyList(f);
    }
  }
  bool Read(CFile& f) override {
    return kind_ == DocumentRecordKind::Lineweights ? emptyrecord::ReadDefaultLineweights(f)
                                                    : emptyrecord::ReadEmptyList(f);
  }

 private:
  DocumentRecordKind kind_;
};

class PlaceholderSymbols : public IDocumentSymbols {
 public:
  void Write(CFile& f) const override { emptyrecord::WriteEmptyList(f); }
  bool Read(CFile& f) override { return emptyrecord::ReadEmptyList(f); }
  // Without the symbol library there is nothing to collect or archive: the arguments go unread.
  void CollectUsedSymbols(const CVessaCurvesBase&) override {}
  void ArchiveMissingSymbols(std::string (*)(const std::string&)) override {}
};

}  // namespace

void SetNewDocumentRecordHook(NewDocumentRecordHook hook) { g_newRecord = hook; }
NewDocumentRecordHook GetNewDocumentRecordHook() { return g_newRecord; }

std::unique_ptr<IDocumentRecord> NewDocumentRecord(DocumentRecordKind kind) {
  if (g_newRecord)
    if (auto record = g_newRecord(kind)) return record;
  return std::make_unique<PlaceholderRecord>(kind);
}

void SetNewDocumentSymbolsHook(NewDocumentSymbolsHook hook) { g_newSymbols = hook; }
NewDocumentSymbolsHook GetNewDocumentSymbolsHook() { return g_newSymbols; }

std::unique_ptr<IDocumentSymbols> NewDocumentSymbols() {
  if (g_newSymbols)
    if (auto symbols = g_newSymbols()) return symbols;
  return std::make_unique<PlaceholderSymbols>();
}

void SetDefaultPaletteHook(DefaultPaletteHook hook) { g_defaultPalette = hook; }
DefaultPaletteHook GetDefaultPaletteHook() { return g_defaultPalette; }

void SetStampHatchSymbolHook(StampHatchSymbolHook hook) { g_stampHatchSymbol = hook; }
StampHatchSymbolHook GetStampHatchSymbolHook() { return g_stampHatchSymbol; }

bool StampHatchSymbol(RenderContext& context, const IHatchLibrary& library, int pattern, int grid, const VessaPoint& at,
                      double factor, double rotation) {
  return g_stampHatchSymbol && g_stampHatchSymbol(context, library, pattern, grid, at, factor, rotation);
}

void SetStampHatchLineSymbolHook(StampHatchLineSymbolHook hook) { g_stampHatchLineSymbol = hook; }
StampHatchLineSymbolHook GetStampHatchLineSymbolHook() { return g_stampHatchLineSymbol; }

bool StampHatchLineSymbol(RenderContext& context, const IHatchLibrary& library, int pattern, int family, int placement,
                          const VessaPoint& at, double factor, double rotation) {
  return g_stampHatchLineSymbol &&
         g_stampHatchLineSymbol(context, library, pattern, family, placement, at, factor, rotation);
}

void SetReadDxfHook(ReadDxfHook hook) { g_readDxf = hook; }
ReadDxfHook GetReadDxfHook() { return g_readDxf; }
