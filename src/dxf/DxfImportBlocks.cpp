// INSERT entities as block references: the block definition is found in the drawing's block
// table or made there from the store's block, references inside definitions are refused when
// they would contain themselves or nest too deep (counting the depth of the definitions they
// place), and the reference is placed with its scale and rotation.
#include <algorithm>
#include <cmath>

#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "dxf/DxfImportDetail.h"

namespace dxf {

using namespace importdetail;

namespace {

const DxfBlock* BlockOf(const DxfStore& store, const DxfInsertData& insert) {
  const int index = insert.block == kDxfMissingBlock ? store.BlockIndexByName(insert.blockName)
                                                     : store.BlockIndexByHandle(insert.block);
  return index < 0 ? nullptr : &store.Blocks()[static_cast<std::size_t>(index)];
}

bool FinitePlacement(const DxfInsertData& insert) {
  return Usable(insert.insertion) && Usable(insert.scaleX) && Usable(insert.scaleY) &&
         std::isfinite(insert.rotation);
}

}  // namespace

void DxfEntityImporter::ConvertInsert(const DxfEntity& entity, CVessaCurves& target) {
  const auto* insert = std::get_if<DxfInsertData>(&entity.data);
  if (!insert || !FinitePlacement(*insert)) return;
  const DxfBlock* block = BlockOf(store_, *insert);
  CBlockTable* table = drawing_.GetBlockTable();
  if (!block || block->list.entities.empty() || !table) return;
  const std::string name = DxfModelName(block->record.name);
  // A block whose definition is being filled would end up inside itself (A in B in A).
  for (const Filling& outer : filling_)
    if (DxfSameName(outer.name, name)) return;
  CBlockDef* def = table->FindByName(name);
  if (!def) {
    if (filling_.size() >= static_cast<std::size_t>(kDxfMaxBlockDepth)) return;
    def = table->AddNew(drawing_, name);
    if (!def) return;
    def->baseX = block->record.base.x;
    def->baseY = block->record.base.y;
    def->text3 = DxfModelName(block->record.secondName);
    // Converted like the blocks the table import makes: by-block colours stay by block, so every
    // reference gives them its own colour (not the first reference met).
    BeginFilling(name);
    for (const DxfEntity& inner : block->list.entities) Convert(inner, def->Geometry());
    EndFilling();
  }
  // Inside a definition, a reference adds its definition's depth to it: a chain of finished
  // definitions (a file written leaf first) is bounded here, not only the chain being made.
  if (!filling_.empty()) {
    const int depth = DepthOf(name) + 1;
    if (depth > kDxfMaxBlockDepth) return;
    filling_.back().depth = std::max(filling_.back().depth, depth);
  }
  CCadElement& element = AppendElement(target, PropertiesOf(entity.header));
  if (element.SetBlockRef(*def, false, drawing_, insert->insertion.x, insert->insertion.y, 0.0, 0.0, insert->scaleX,
                          insert->scaleY, Radians(insert->rotation), false) == 0)
    element.Reset(false, false);  // refused: the clean-up removes it
}

DxfEntityConverter DxfEntityImporter::BlockConverter() {
  return [this](const DxfEntity& entity, CVessaCurves& into) {
    const std::string* name = BlockNameOf(into);
    if (name) BeginFilling(*name);
    Convert(entity, into);
    if (name) EndFilling();
  };
}

void DxfEntityImporter::BeginFilling(const std::string& name) {
  // A definition filled entity by entity (the table import) keeps the depth its earlier entities
  // gave it.
  filling_.push_back({name, DepthOf(name)});
}

void DxfEntityImporter::EndFilling() {
  depths_[DxfFoldName(filling_.back().name)] = filling_.back().depth;
  filling_.pop_back();
}

int DxfEntityImporter::DepthOf(const std::string& name) const {
  const auto it = depths_.find(DxfFoldName(name));
  return it == depths_.end() ? 1 : it->second;
}

// The table import walks the store's blocks in order and fills one definition after another, so
// the search goes on from the block found last.
const std::string* DxfEntityImporter::BlockNameOf(const CVessaCurves& container) {
  if (&container == lastContainer_) return &lastName_;
  const CBlockTable* table = drawing_.GetBlockTable();
  const auto& blocks = store_.Blocks();
  if (!table || blocks.empty()) return nullptr;
  for (std::size_t n = 0; n < blocks.size(); ++n) {
    const std::size_t i = (blockCursor_ + n) % blocks.size();
    const std::string name = DxfModelName(blocks[i].record.name);
    const CBlockDef* def = table->FindByName(name);
    if (!def || &def->Geometry() != &container) continue;
    blockCursor_ = i;
    lastContainer_ = &container;
    lastName_ = name;
    return &lastName_;
  }
  return nullptr;
}

}  // namespace dxf
