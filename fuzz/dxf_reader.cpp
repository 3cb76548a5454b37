// Fuzz target of the DXF reader: any bytes read into a drawing store (ASCII or binary), then the
// store walked the way the import walks it, checking what the store promises: unique handles,
// data records that fit their kinds, and block references that name a block or say none.
// The reader only takes a path, so the input goes through a scratch file.
#include <unordered_set>

#include "FuzzSupport.h"
#include "dxf/reader/DxfReader.h"

namespace {

void CheckList(const dxf::DxfStore& store, const dxf::DxfEntityList& list, std::unordered_set<dxf::DxfHandle>& seen) {
  for (const dxf::DxfEntity& e : list.entities) {
    fuzzsupport::Require(dxf::DxfDataFitsKind(e.header.kind, e.data), "an entity's data does not fit its kind");
    fuzzsupport::Require(e.header.handle != dxf::kDxfNoHandle && seen.insert(e.header.handle).second,
                         "an entity handle is none or given twice");
    if (const auto* insert = std::get_if<dxf::DxfInsertData>(&e.data))
      fuzzsupport::Require(insert->block == dxf::kDxfMissingBlock || store.BlockIndexByHandle(insert->block) >= 0,
                           "an INSERT names a block the store does not hold");
    if (const auto* dimension = std::get_if<dxf::DxfDimensionData>(&e.data))
      fuzzsupport::Require(dimension->block == dxf::kDxfNoHandle || store.BlockIndexByHandle(dimension->block) >= 0,
                           "a DIMENSION names a block the store does not hold");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto path = fuzzsupport::WriteScratchFile("input.dxf", data, size);
  dxf::DxfStore store;
  int last = -1;
  dxf::DxfReadFile(store, 0, path.string(), [&last](int percent) {
    fuzzsupport::Require(percent > last && percent <= 100, "progress fell back or passed 100");
    last = percent;
  });
  std::unordered_set<dxf::DxfHandle> seen;
  CheckList(store, store.Entities(), seen);
  for (const dxf::DxfBlock& block : store.Blocks()) {
    fuzzsupport::Require(seen.insert(block.record.handle).second, "a block handle is given twice");
    CheckList(store, block.list, seen);
  }
  for (const auto& layer : store.Layers())
    fuzzsupport::Require(seen.insert(layer.handle).second && layer.linetype != dxf::kDxfNoHandle,
                         "a layer handle is given twice or the layer has no linetype");
  return 0;
}
