// The walk over a drawing's own entity list: each entity converted in file order, the rising
// percentage reported, and the caller's cancel check asked before every entity. A stopped walk
// takes back what it added, so no caller can mistake a part of the drawing for all of it.
#include <cstdint>

#include "drawing/container/VessaCurves.h"
#include "dxf/import/DxfImport.h"

namespace dxf {

namespace {

constexpr int kWholePercent = 100;

void Report(const DxfImportControl& control, int percent) {
  if (control.progress) control.progress(DxfImportStage::Converting, percent);
}

}  // namespace

DxfImportOutcome DxfImportEntityList(const DxfStore& store, CVessaCurves& container, const DxfImportControl& control) {
  Report(control, 0);
  // A store whose view was destroyed converts nothing.
  if (!store.View().valid) return DxfImportOutcome::Done;
  DxfEntityImporter importer(store, container);
  importer.SetLeftOut(control.leftOut);
  const auto& entities = store.Entities().entities;
  const std::uint64_t count = entities.size();
  const int before = container.GetSize();
  int highest = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (control.cancelled && control.cancelled()) {
      while (container.GetSize() > before) container.RemoveLast();
      return DxfImportOutcome::Cancelled;
    }
    importer.Convert(entities[i], container);
    const int percent = static_cast<int>((i + 1) * kWholePercent / count);
    if (percent > highest) {
      highest = percent;
      Report(control, percent);
    }
  }
  return DxfImportOutcome::Done;
}

DxfImportOutcome DxfDrawing::ImportEntities(CVessaCurves& container, const DxfImportControl& control) const {
  if (!store_) return DxfImportOutcome::Failed;
  return DxfImportEntityList(*store_, container, control);
}

}  // namespace dxf
