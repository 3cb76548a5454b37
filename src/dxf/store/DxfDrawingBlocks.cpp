// The block definitions of a drawing filled from the blocks of a DXF store: each block with
// entities whose name is free becomes a definition with the block's base point and second name,
// its entities converted into the definition's container by the caller's converter.
#include "drawing/container/BlockTable.h"
#include "drawing/container/VessaCurves.h"
#include "dxf/store/DxfDrawing.h"

namespace dxf {

bool DxfDrawing::ImportBlocks(CVessaCurves& container, bool replace, const DxfEntityConverter& convert) const {
  if (!store_) return false;
  CBlockTable* table = container.GetBlockTable();
  if (!table) return false;
  if (replace) table->RemoveAll();
  for (const DxfBlock& block : store_->Blocks()) {
    // Empty blocks are the pictures of dimensions a writer left to be drawn again: nothing to keep.
    const std::string name = DxfModelName(block.record.name);
    if (block.list.entities.empty() || table->FindByName(name)) continue;
    CBlockDef* def = table->AddNew(container, name);
    if (!def) continue;
    def->baseX = block.record.base.x;
    def->baseY = block.record.base.y;
    def->text3 = DxfModelName(block.record.secondName);
    if (!convert) continue;
    for (const DxfEntity& entity : block.list.entities) convert(entity, def->Geometry());
  }
  return true;
}

}  // namespace dxf
