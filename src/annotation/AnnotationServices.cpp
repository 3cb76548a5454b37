// Installs the annotation library's tables and records into the drawing model's hooks. A kind
// this library does not build yet answers null, which keeps the drawing model's stand-in for it.
#include "annotation/AnnotationServices.h"

#include <memory>

#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/render/Calibrazioni.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/symbols/Symbols.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "annotation/styles/text/StileTesto.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "drawing/services/Services.h"
#include "drawing/text/StileTesto.h"

using namespace annotation;

namespace {

// Three factories and one installer connect this library to the drawing model. Each factory makes
// a new object per call and hands it over as a unique_ptr to the interface, so the caller owns it
// and needs no concrete type. The installer passes the factories' addresses to the model's
// setters, along with functions from the palette, font, hatch, dimension and calibration code. It
// builds no table or record itself; that happens when a hook is called.
std::unique_ptr<IStyleTable> NewAnnotationStyleTable(StyleTableKind kind) {
  if (kind == StyleTableKind::TextStyles) return std::make_unique<CTabellaStiliTesto>();
  if (kind == StyleTableKind::HatchPatterns) return std::make_unique<CLibreriaTratteggi>();
  if (kind == StyleTableKind::Linetypes) return std::make_unique<CTabellaTipiLinea>();
  if (kind == StyleTableKind::DimensionStyles) return std::make_unique<CTabellaStiliQuota>();
  return nullptr;
}

// Both branches compare one enum value, and any other kind falls through to null without an error.
// A new record class is therefore reachable only once it has its own branch here.
std::unique_ptr<IDocumentRecord> NewAnnotationDocumentRecord(DocumentRecordKind kind) {
  if (kind == DocumentRecordKind::Lineweights) return std::make_unique<CDialSpessoriLinea>();
  if (kind == DocumentRecordKind::LayerCategories) return std::make_unique<CElencoCategorieLayer>();
  return nullptr;
}

std::unique_ptr<IDocumentSymbols> NewAnnotationDocumentSymbols() { return std::make_unique<CLibreriaSagome>(); }

}  // namespace

// The factories above have internal linkage, so the addresses passed here are the only way other
// code reaches them.
void annotation::InstallAnnotationServices() {
  SetNewStyleTableHook(&NewAnnotationStyleTable);
  SetNewDocumentRecordHook(&NewAnnotationDocumentRecord);
  SetNewDocumentSymbolsHook(&NewAnnotationDocumentSymbols);
  SetNewDimensionPayloadHook(&NewDimensionPayload);
  SetEngravingFontClassifier(&IsEngravingFontName);
  SetStampHatchSymbolHook(&StampHatchGridSymbol);
  SetStampHatchLineSymbolHook(&StampHatchLineSymbolOf);
  InstallPaletteServices();
  InstallFontRatioServices();
  SetRasterCalibrationHook(&CalibratedPixelSize);
}
