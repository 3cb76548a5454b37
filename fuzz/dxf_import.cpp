// Fuzz target of the DXF import into a drawing: any bytes read into a store and converted into a
// fresh drawing's tables, blocks and elements (annotation's style tables and dimension payloads
// installed, as at start-up), checking that the import ends, reports one of its outcomes and
// leaves no element without geometry behind.
#include "FuzzSupport.h"
#include "annotation/AnnotationServices.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/element/ElementArena.h"
#include "dxf/import/DxfImport.h"
#include "platform/messages/Message.h"

namespace {

void ImportOnce(const std::uint8_t* data, std::size_t size) {
  static const bool installed = [] {
    annotation::InstallAnnotationServices();
    return true;
  }();
  (void)installed;
  // The reader asks about missing linetypes; the recording sink answers with the default.
  platform::ScopedRecordingSink sink;
  const auto path = fuzzsupport::WriteScratchFile("input.dxf", data, size);
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  int last[2] = {-1, -1};  // per stage: reading, converting
  dxf::DxfImportControl control;
  control.progress = [&last](dxf::DxfImportStage stage, int percent) {
    int& before = last[stage == dxf::DxfImportStage::Reading ? 0 : 1];
    fuzzsupport::Require(percent > before && percent <= 100, "progress fell back or passed 100 within a stage");
    before = percent;
  };
  const dxf::DxfImportOutcome outcome = dxf::DxfReadDrawing(drawing, path, true, control);
  fuzzsupport::Require(outcome != dxf::DxfImportOutcome::Cancelled, "an import nobody stopped was cancelled");
  const CVessaCurves& container = *drawing.GetContainer();
  for (int i = 0; i < container.GetSize(); ++i)
    fuzzsupport::Require(container.GetAt(i)->GetType() != kTypeNone, "an element without a type was kept");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  ImportOnce(data, size);
  // The element arena keeps freed chunks for the next large read, apart from the heap: each
  // input is measured on its own, not on top of the chunks an earlier one left.
  ElementArena::ReleaseKeptChunks();
  return 0;
}
