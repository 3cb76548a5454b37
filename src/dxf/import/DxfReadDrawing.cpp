// A DXF file read into a drawing object: the file into a store, the store's tables into the
// drawing's tables (each given its fallback entry when it ends up empty), the blocks, then the
// entities, and the extents into the work rectangle and view limits. Also the drawing model's
// hook that opens ".dxf" files through it, with the program's progress displays.
#include <memory>
#include <string>

#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/ElementArena.h"
#include "drawing/services/Services.h"
#include "dxf/import/DxfImport.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace dxf {

namespace {

constexpr int kWholePercent = 100;
constexpr const char* kSolidName = "Solid";
constexpr const char* kSolidDescription = "Solid line";
constexpr const char* kDefaultLayerName = "0";

// The drawing's tables the import fills; null members when the style tables are the drawing
// model's stand-ins (annotation's services not installed).
struct Tables {
  CTabellaTipiLinea* linetypes = nullptr;
  CTabellaStiliTesto* textStyles = nullptr;
  CTabellaStiliQuota* dimStyles = nullptr;
  CLayerTable* layers = nullptr;
  bool Complete() const { return linetypes && textStyles && dimStyles && layers; }
};

Tables TablesOf(CVessaCurves& container) {
  Tables t;
  t.linetypes = dynamic_cast<CTabellaTipiLinea*>(container.GetLinetypeTable());
  t.textStyles = dynamic_cast<CTabellaStiliTesto*>(container.GetTextStyleTable());
  t.dimStyles = dynamic_cast<CTabellaStiliQuota*>(container.GetDimStyleTable());
  t.layers = container.GetLayerTable();
  return t;
}

void ImportTables(const DxfDrawing& dxf, const Tables& t, bool replace) {
  double linetypeScale = 0.0;
  dxf.ImportLinetypes(*t.linetypes, linetypeScale, replace);
  if (t.linetypes->GetSize() == 0) {
    CTipoLinea solid(kSolidName);
    solid.description = kSolidDescription;
    t.linetypes->Add(solid);
  }
  dxf.ImportTextStyles(*t.textStyles, replace);
  if (t.textStyles->GetSize() == 0) t.textStyles->EnsureStandard();
  dxf.ImportDimStyles(*t.dimStyles, *t.textStyles, replace);
  if (t.dimStyles->GetSize() == 0) t.dimStyles->EnsureStandard();
  dxf.ImportLayers(*t.linetypes, *t.layers, replace);
  if (t.layers->GetSize() == 0) t.layers->Add(CLayer(kDefaultLayerName), false);
}

void ShowLoadError() {
  platform::ShowMessage(platform::kStrDxfLoadError, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Error);
}

// One progress display per stage from the installed factory; its stop button cancels.
class StageDisplays {
 public:
  void Report(DxfImportStage stage, int percent) {
    if (!display_ || stage != stage_) {
      stage_ = stage;
      display_ = platform::MakeProgress(platform::LoadString(
          stage == DxfImportStage::Reading ? platform::kStrLoadingInProgress : platform::kStrDxfImportProgress));
    }
    if (display_ && !display_->Step(static_cast<std::uint64_t>(percent), kWholePercent)) stopped_ = true;
  }
  bool Stopped() const { return stopped_; }

 private:
  std::unique_ptr<platform::IProgress> display_;
  DxfImportStage stage_ = DxfImportStage::Reading;
  bool stopped_ = false;
};

int ReadDxfIntoDrawing(CDisegno& drawing, const std::string& path, bool /*keepUnits*/) {
  StageDisplays displays;
  DxfImportControl control;
  control.progress = [&displays](DxfImportStage stage, int percent) { displays.Report(stage, percent); };
  control.cancelled = [&displays] { return displays.Stopped(); };
  // The drawing's content is fresh: its tables are replaced by the file's.
  return DxfReadDrawing(drawing, path, true, control) == DxfImportOutcome::Done ? 1 : 0;
}

}  // namespace

DxfImportOutcome DxfReadDrawing(CDisegno& drawing, const std::filesystem::path& path, bool replace,
                                const DxfImportControl& control) {
  CVessaCurves* container = drawing.GetContainer();
  const Tables tables = container ? TablesOf(*container) : Tables{};
  DxfDrawing dxf;
  if (!tables.Complete() || !dxf.Create()) return DxfImportOutcome::Failed;
  const DxfProgress reading = [&control](int percent) {
    if (control.progress) control.progress(DxfImportStage::Reading, percent);
  };
  // Input without a single section (an empty file, a picture, plain text, a lone EOF) reads as an
  // empty store; imported, it would pass for an empty drawing: it is no DXF file and is refused.
  DxfReadSummary summary;
  if (!dxf.ReadFile(path, reading, &summary) || summary.sections == 0) {
    ShowLoadError();
    return DxfImportOutcome::Failed;
  }
  ImportTables(dxf, tables, replace);
  // The elements of the blocks and the drawing (and their side records) are cut from one arena
  // instead of one heap block each, as a container read does.
  ElementArena arena;
  const ElementArena::Scope arenaScope(arena);
  DxfLeftOut leftOut;
  if (CBlockTable* table = container->GetBlockTable(); table && replace) table->RemoveAll();
  DxfEntityImporter blocks(*dxf.Store(), *container);
  blocks.SetLeftOut(&leftOut);
  // The store is this import's own: each block's records go once its definition is made.
  blocks.ReleaseBlocksOnceMade(*dxf.Store());
  blocks.ImportBlocks();
  DxfImportControl counted = control;
  counted.leftOut = &leftOut;
  const DxfImportOutcome outcome = dxf.ImportEntities(*container, counted);
  if (outcome != DxfImportOutcome::Done) return outcome;
  // However many references named it, a block too large to place is said once.
  if (!leftOut.tooLargeBlock.empty()) ShowBlockTooLargeMessage(leftOut.tooLargeBlock);
  if (!leftOut.heavyBlock.empty()) {
    platform::ShowMessage(
        platform::FormatString(platform::kStrDxfExpansionTooLarge,
                               {path.string(), leftOut.heavyBlock, static_cast<long long>(leftOut.heavyObjects),
                                static_cast<long long>(kDxfMaxExpansionBytes >> 20)}),
        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
  }
  for (const DxfLeftOut::RefusedArray& array : leftOut.refusedArrays) {
    platform::ShowMessage(
        platform::FormatString(platform::kStrDxfArrayTooLarge,
                               {path.string(), array.block, static_cast<long long>(array.columns),
                                static_cast<long long>(array.rows), static_cast<long long>(kDxfMaxArrayObjects)}),
        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
  }
  if (const int total = leftOut.Total(); total > 0) {
    platform::ShowMessage(platform::FormatString(platform::kStrDxfEntitiesLeftOut,
                                                 {path.string(), static_cast<long long>(total), leftOut.Describe()}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
  }
  container->RecomputeExtents(false);
  const CRettangolo extents = container->GetExtents(false);
  drawing.WorkRect() = extents;
  drawing.Content().viewLimits = extents;
  return DxfImportOutcome::Done;
}

void InstallDxfServices() { SetReadDxfHook(&ReadDxfIntoDrawing); }

void UninstallDxfServices() {
  if (GetReadDxfHook() == &ReadDxfIntoDrawing) SetReadDxfHook(nullptr);
}

}  // namespace dxf
