// The entity lists of the DXF drawing store: adding entities (with the anonymous block a dimension
// without one gets), walking a list, and the view record.
#include <string>
#include <utility>

#include "dxf/store/DxfStore.h"

namespace dxf {

// A kind and its data are separate arguments, so this is what keeps an entity's header and variant
// in step. Text and MText share DxfTextData, and only the kind tells them apart. A Circle kind
// with DxfLineData gives false, as does a kind value outside the enumeration.
bool DxfDataFitsKind(DxfEntityKind kind, const DxfEntityData& data) {
  switch (kind) {
    case DxfEntityKind::Line:
      return std::holds_alternative<DxfLineData>(data);
    case DxfEntityKind::Point:
      return std::holds_alternative<DxfPointData>(data);
    case DxfEntityKind::Circle:
      return std::holds_alternative<DxfCircleData>(data);
    case DxfEntityKind::Ellipse:
      return std::holds_alternative<DxfEllipseData>(data);
    case DxfEntityKind::Spline:
      return std::holds_alternative<DxfSplineData>(data);
    case DxfEntityKind::Text:
    case DxfEntityKind::MText:
      return std::holds_alternative<DxfTextData>(data);
    case DxfEntityKind::Arc:
      return std::holds_alternative<DxfArcData>(data);
    case DxfEntityKind::Solid:
      return std::holds_alternative<DxfSolidData>(data);
    case DxfEntityKind::Insert:
      return std::holds_alternative<DxfInsertData>(data);
    case DxfEntityKind::Polyline:
      return std::holds_alternative<DxfPolylineData>(data);
    case DxfEntityKind::Dimension:
      return std::holds_alternative<DxfDimensionData>(data);
    case DxfEntityKind::Leader:
      return std::holds_alternative<DxfLeaderData>(data);
  }
  return false;
}

// kDxfNoHandle stands for the drawing's own list, and an unknown handle gives null. The pointer
// leads into blocks_, so it must not be kept across AddBlock.
DxfEntityList* DxfStore::ListOf(DxfHandle block) {
  if (block == kDxfNoHandle) return &drawing_;
  const int index = BlockIndexByHandle(block);
  return index < 0 ? nullptr : &blocks_[index].list;
}

// The drawing's own list is left as it is, and an unknown handle is ignored.
void DxfStore::FinishBlockList(DxfHandle block) {
  if (block == kDxfNoHandle) return;
  if (DxfEntityList* list = ListOf(block)) list->entities.ShrinkToFit();
}

// Takes a position in blocks_, not a handle. The record stays in place, so name and handle lookups
// and the indices of later blocks still hold; released tells this block from one that never had
// entities.
void DxfStore::ReleaseBlockEntities(std::size_t index) {
  if (index >= blocks_.size()) return;
  DxfBlock& block = blocks_[index];
  block.list.entities = DxfEntitySequence{};
  block.list.cursor = 0;
  block.released = true;
}

// The cast is sound because ListOf only looks up, and the result is const again.
const DxfEntityList* DxfStore::EntitiesOf(DxfHandle block) const { return const_cast<DxfStore*>(this)->ListOf(block); }

// Anonymous blocks of dimensions are named "*D" and the raised counter, so they run *D1, *D2 ...
DxfHandle DxfStore::MakeDimensionBlock(const DxfEntityHeader& header, const DxfDimensionData& dimension) {
  // A dimension whose style is not in the table gets no block, and the counter is not raised for
  // it.
  if (dimStyles_.IndexOf(dimension.style) < 0) return kDxfNoHandle;
  DxfBlockRecord record;
  record.flags = kDxfBlockAnonymous;
  record.layer = header.layer;
  // With the counter at 4 the name is *D5. If that name is taken, AddBlock returns kDxfNoHandle
  // and the counter stays raised.
  record.name = "*D" + std::to_string(++anonymousDimensions_);
  return AddBlock(record);
}

DxfHandle DxfStore::AddEntity(DxfHandle block, const DxfEntityHeader& header, const DxfEntityData& data) {
  if (!DxfDataFitsKind(header.kind, data)) return kDxfNoHandle;
  return AddEntityRecord(block, header, data);
}

// The data is moved from only when the record is made, so a refused call leaves the caller's data
// intact.
DxfHandle DxfStore::AddEntity(DxfHandle block, const DxfEntityHeader& header, DxfEntityData&& data) {
  if (!DxfDataFitsKind(header.kind, data)) return kDxfNoHandle;
  return AddEntityRecord(block, header, std::move(data));
}

// The record is made in its place in the list, its data copied or moved there once.
template <typename Data>
DxfHandle DxfStore::AddEntityRecord(DxfHandle block, const DxfEntityHeader& header, Data&& data) {
  // Tested before anything is changed: a refused entity leaves no anonymous block behind and uses
  // up no handle.
  if (block != kDxfNoHandle && BlockIndexByHandle(block) < 0) return kDxfNoHandle;
  DxfHandle dimensionBlock = kDxfNoHandle;
  // The dimension is read here, before the data is forwarded and perhaps moved from. One that
  // already names a block keeps it.
  if (const auto* dimension = std::get_if<DxfDimensionData>(&data); dimension && dimension->block == kDxfNoHandle)
    dimensionBlock = MakeDimensionBlock(header, *dimension);
  // The list is looked up after the dimension's block was added: adding a block may move blocks.
  DxfEntity& entity = ListOf(block)->entities.emplace_back(header, std::forward<Data>(data));
  // The header is the caller's copy: its skip and handle are replaced here, the rest is kept.
  entity.header.skip = 0;
  if (dimensionBlock != kDxfNoHandle) std::get<DxfDimensionData>(entity.data).block = dimensionBlock;
  entity.header.handle = TakeHandle();
  return entity.header.handle;
}

// An empty name walks the drawing's list. flags is matched as one value, not bit by bit as in the
// table searches. For kDxfFindByHandle the header is also input: its handle is read before the
// header is overwritten.
DxfHandle DxfStore::FindEntity(std::string_view blockName, DxfEntityHeader& header, DxfEntityData& data, int flags) {
  DxfEntityList* list = &drawing_;
  if (!blockName.empty()) {
    const int index = BlockIndexByName(blockName);
    if (index < 0) return kDxfNoHandle;
    list = &blocks_[index].list;
  }
  auto& entities = list->entities;
  std::size_t found = entities.size();
  switch (flags) {
    case kDxfFindFirst:
      found = 0;
      break;
    case kDxfFindLast:
      // In an empty list 0 equals the size, so the range test below refuses it.
      found = entities.empty() ? 0 : entities.size() - 1;
      break;
    case kDxfFindNext:
      found = list->cursor;
      break;
    case kDxfFindByHandle:
      for (found = 0; found < entities.size() && entities[found].header.handle != header.handle; ++found) {}
      break;
    default:
      return kDxfNoHandle;
  }
  if (found >= entities.size()) return kDxfNoHandle;
  // The cursor is the position after the last hit, whichever search made it: a hit by handle at 5
  // makes the next kDxfFindNext return 6. A miss leaves the cursor, header and data unchanged.
  list->cursor = found + 1;
  header = entities[found].header;
  data = entities[found].data;
  return header.handle;
}

// An insert stores the given block as it is, even kDxfNoHandle; a dimension given kDxfNoHandle
// gets an anonymous block instead. Other kinds of entity return false.
bool DxfStore::ResolveBlockReference(DxfHandle list, std::size_t index, DxfHandle block) {
  DxfEntityList* entities = ListOf(list);
  if (!entities || index >= entities->entities.size()) return false;
  DxfEntity& entity = entities->entities[index];
  if (auto* insert = std::get_if<DxfInsertData>(&entity.data)) {
    insert->block = block;
    return true;
  }
  auto* dimension = std::get_if<DxfDimensionData>(&entity.data);
  if (!dimension) return false;
  // Copied so that the header passed on does not lie in a list that may move.
  const DxfEntityHeader header = entity.header;
  // Making a block may move the lists: the entity is found again after it.
  const DxfHandle resolved = block != kDxfNoHandle ? block : MakeDimensionBlock(header, *dimension);
  std::get<DxfDimensionData>(ListOf(list)->entities[index].data).block = resolved;
  return true;
}

// The counter only goes up: after a count of 12 the next block made is *D13, and a later count of
// 3 changes nothing.
void DxfStore::RaiseAnonymousDimensionCount(std::uint32_t count) {
  if (count > anonymousDimensions_) anonymousDimensions_ = count;
}

void DxfStore::SetView(const DxfViewRecord& view) {
  view_ = view;
  // The far corner follows from the window's size: 800 wide at scale 2 and zoom 4 is 100 units, so
  // worldX 10 gives worldRight 110. With a zero scale or zoom the corner passed in is kept.
  if (view_.scale != 0.0 && view_.zoom != 0.0) {
    view_.worldRight = view_.worldX + (view_.right - view_.left) / view_.scale / view_.zoom;
    view_.worldTop = view_.worldY + (view_.bottom - view_.top) / view_.scale / view_.zoom;
  }
}

}  // namespace dxf
