// The hooks by which annotation, the views and the DXF library give the drawing object their
// document records, default palette and DXF reader, and the stand-ins used until they do. The
// stand-ins never invent a record format: they hold nothing and store nothing.
#include "drawing/Services.h"

namespace {

NewDocumentRecordHook g_newRecord = nullptr;
NewDocumentSymbolsHook g_newSymbols = nullptr;
DefaultPaletteHook g_defaultPalette = nullptr;
ReadDxfHook g_readDxf = nullptr;

class PlaceholderRecord : public IDocumentRecord {
 public:
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
};

class PlaceholderSymbols : public IDocumentSymbols {
 public:
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }
  void CollectUsedSymbols(const CVessaCurvesBase&) override {}
  void ArchiveMissingSymbols(std::string (*)(const std::string&)) override {}
};

}  // namespace

void SetNewDocumentRecordHook(NewDocumentRecordHook hook) { g_newRecord = hook; }

std::unique_ptr<IDocumentRecord> NewDocumentRecord(DocumentRecordKind kind) {
  if (g_newRecord)
    if (auto record = g_newRecord(kind)) return record;
  return std::make_unique<PlaceholderRecord>();
}

void SetNewDocumentSymbolsHook(NewDocumentSymbolsHook hook) { g_newSymbols = hook; }

std::unique_ptr<IDocumentSymbols> NewDocumentSymbols() {
  if (g_newSymbols)
    if (auto symbols = g_newSymbols()) return symbols;
  return std::make_unique<PlaceholderSymbols>();
}

void SetDefaultPaletteHook(DefaultPaletteHook hook) { g_defaultPalette = hook; }
DefaultPaletteHook GetDefaultPaletteHook() { return g_defaultPalette; }

void SetReadDxfHook(ReadDxfHook hook) { g_readDxf = hook; }
ReadDxfHook GetReadDxfHook() { return g_readDxf; }
