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
#include "drawing/payloads/blocks/BlockRefData.h"
#include "dxf/import/DxfImportDetail.h"

namespace dxf {

using namespace importdetail;

namespace {

const DxfBlock* BlockOf(const DxfStore& store, const DxfInsertData& insert) {
  const int index = insert.block == kDxfMissingBlock ? store.BlockIndexByName(insert.blockName)
                                                     : store.BlockIndexByHandle(insert.block);
  return index < 0 ? nullptr : &store.Blocks()[static_cast<std::size_t>(index)];
}

bool FinitePlacement(const DxfInsertData& insert) {
  return Usable(insert.insertion) && Usable(insert.scaleX) && Usable(insert.scaleY) && std::isfinite(insert.rotation);
}

// The copies of an array: along an axis whose count is below 2 or whose spacing is 0 or not a
// number there is one (copies in one place are one copy).
struct ArrayCells {
  std::int64_t columns = 1, rows = 1;
  double columnStep = 0.0, rowStep = 0.0;
  std::int64_t Count() const { return columns * rows; }
};

ArrayCells CellsOf(const DxfInsertData& insert) {
  ArrayCells cells;
  if (insert.columns > 1 && std::isfinite(insert.columnSpacing) && insert.columnSpacing != 0.0) {
    cells.columns = insert.columns;
    cells.columnStep = insert.columnSpacing;
  }
  if (insert.rows > 1 && std::isfinite(insert.rowSpacing) && insert.rowSpacing != 0.0) {
    cells.rows = insert.rows;
    cells.rowStep = insert.rowSpacing;
  }
  return cells;
}

// An attribute of the copy moved by offset from where the file placed it.
DxfTextData Shifted(const DxfTextData& text, const VessaPoint& offset) {
  DxfTextData moved = text;
  moved.insertion.x += offset.x;
  moved.insertion.y += offset.y;
  moved.alignmentPoint.x += offset.x;
  moved.alignmentPoint.y += offset.y;
  return moved;
}

}  // namespace

CBlockDef* DxfEntityImporter::DefinitionFor(const DxfBlock& block) {
  CBlockTable* table = drawing_.GetBlockTable();
  if (!block.HoldsEntities() || !table) return nullptr;
  const std::string name = DxfModelName(block.record.name);
  // A block whose definition is being filled would end up inside itself (A in B in A).
  for (const Filling& outer : filling_)
    if (DxfSameName(outer.name, name)) return nullptr;
  CBlockDef* def = table->FindByName(name);
  if (!def) {
    if (filling_.size() >= static_cast<std::size_t>(kDxfMaxBlockDepth)) return nullptr;
    def = table->AddNew(drawing_, name);
    if (!def) return nullptr;
    def->baseX = block.record.base.x;
    def->baseY = block.record.base.y;
    def->text3 = DxfModelName(block.record.secondName);
    // By-block colours stay by block, so every reference gives them its own colour (not the
    // first reference met).
    BeginFilling(name);
    for (const DxfEntity& inner : block.list.entities) Convert(inner, def->Geometry());
    EndFilling();
    if (releasing_) releasing_->ReleaseBlockEntities(static_cast<std::size_t>(&block - store_.Blocks().data()));
  }
  // Inside a definition, a reference adds its definition's depth to it: a chain of finished
  // definitions (a file written leaf first) is bounded here, not only the chain being made.
  if (!filling_.empty()) {
    const int depth = DepthOf(name) + 1;
    if (depth > kDxfMaxBlockDepth) return nullptr;
    filling_.back().depth = std::max(filling_.back().depth, depth);
  }
  return def;
}

void DxfEntityImporter::ConvertInsert(const DxfEntity& entity, CVessaCurves& target) {
  const auto* insert = std::get_if<DxfInsertData>(&entity.data);
  if (!insert || !FinitePlacement(*insert)) return;
  const DxfBlock* block = BlockOf(store_, *insert);
  CBlockDef* def = block ? DefinitionFor(*block) : nullptr;
  const CBlockTable* table = drawing_.GetBlockTable();
  if (!def || !table) return;
  const ArrayCells cells = CellsOf(*insert);
  const auto attributes = static_cast<std::int64_t>(insert->attributes.size());
  // Counted before anything is built. A reference inside a definition is one element until the
  // definition is placed (whose own count then takes in every copy); one in the drawing brings
  // its whole expansion.
  const bool inDefinition = !filling_.empty();
  const std::int64_t perCopy = 1 + attributes + (inDefinition ? 0 : drawing::BlockExpansionSize(*def, *table));
  if (cells.Count() == 1 && perCopy > kMaxExpandedElements + 1) {
    if (leftOut_->tooLargeBlock.empty()) leftOut_->tooLargeBlock = def->name;
    return;
  }
  if (cells.Count() > 1) {
    // Columns and rows are at most 2^31 each: their product and the costs stay far inside 64 bits.
    const std::int64_t cost = std::min(cells.Count(), kDxfMaxArrayObjects + 1) * perCopy;
    if (leftOut_->arrayObjects + cost > kDxfMaxArrayObjects) {
      if (leftOut_->refusedArrays.empty()) leftOut_->refusedArrays.push_back({def->name, cells.columns, cells.rows});
      return;
    }
    leftOut_->arrayObjects += cost;
  }
  if (!inDefinition) {
    // Counted in memory too, over every reference the drawing places.
    const std::int64_t bytes =
        std::min(cells.Count(), kDxfMaxArrayObjects + 1) * (perCopy - 1) * kDxfExpandedObjectBytes;
    if (leftOut_->expansionBytes + bytes > kDxfMaxExpansionBytes) {
      if (leftOut_->heavyBlock.empty()) {
        leftOut_->heavyBlock = def->name;
        leftOut_->heavyObjects = perCopy - 1;
      }
      return;
    }
    leftOut_->expansionBytes += bytes;
  }
  const double turn = Radians(insert->rotation);
  const double c = std::cos(turn), s = std::sin(turn);
  const Properties properties = PropertiesOf(entity.header);
  for (std::int64_t row = 0; row < cells.rows; ++row) {
    for (std::int64_t column = 0; column < cells.columns; ++column) {
      // The grid runs along the block's turned axes and is not scaled.
      const double u = static_cast<double>(column) * cells.columnStep, v = static_cast<double>(row) * cells.rowStep;
      const VessaPoint offset{u * c - v * s, u * s + v * c};
      const double x = insert->insertion.x + offset.x, y = insert->insertion.y + offset.y;
      if (!Usable(x) || !Usable(y)) continue;
      CCadElement& element = AppendElement(target, properties);
      if (inDefinition) {
        drawing::PlaceBlockRefUnexpanded(element, *def, drawing_, x, y, 0.0, 0.0, insert->scaleX, insert->scaleY, turn);
      } else if (element.SetBlockRef(*def, false, drawing_, x, y, 0.0, 0.0, insert->scaleX, insert->scaleY, turn,
                                     false) == 0) {
        element.Reset(false, false);  // refused: the clean-up removes it, and every other copy would be too
        return;
      }
      // The attribute values as the texts the file placed, moved with their copy.
      for (const DxfInsertAttribute& attribute : insert->attributes)
        ImportText(*this, target, attribute.header, Shifted(attribute.text, offset));
    }
  }
}

void DxfEntityImporter::ImportBlocks() {
  // Indexes, not references: the store's blocks stay where they are, but the loop must not
  // outlive a block whose records were freed on the way.
  for (std::size_t i = 0; i < store_.Blocks().size(); ++i) DefinitionFor(store_.Blocks()[i]);
}

void DxfEntityImporter::BeginFilling(const std::string& name) { filling_.push_back({name, DepthOf(name)}); }

void DxfEntityImporter::EndFilling() {
  depths_[DxfFoldName(filling_.back().name)] = filling_.back().depth;
  filling_.pop_back();
}

int DxfEntityImporter::DepthOf(const std::string& name) const {
  const auto it = depths_.find(DxfFoldName(name));
  return it == depths_.end() ? 1 : it->second;
}

}  // namespace dxf
