// The DXF drawing wrapper: current properties, table entries, blocks, entity adders and the copy
// of another file's blocks, all on the one store the wrapper owns.
#include "dxf/store/DxfDrawing.h"

#include <string>

namespace dxf {

namespace {

// A wrapper without a store writes nothing; the reason is for the log, never shown here.
constexpr const char* kNoStoreError = "no DXF store";

}  // namespace

// Handles have meaning only inside the store that issued them, so Create calls this to keep values
// from an earlier store out of the new one.
void DxfDrawing::ResetCurrent() {
  layer_ = linetype_ = dimStyle_ = textStyle_ = kDxfNoHandle;
  colour_ = kDxfColourByLayer;
  width_ = 0.0;
  block_ = kDxfNoHandle;
}

bool DxfDrawing::Create() {
  if (store_) return false;
  store_ = std::make_unique<DxfStore>();
  ResetCurrent();
  return true;
}

// The current values are left as they are, so CurrentLayer and its siblings go on returning
// handles of the freed store until the next Create. Pointers obtained from Store() dangle after
// this.
bool DxfDrawing::Destroy() {
  if (!store_) return false;
  store_.reset();
  return true;
}

bool DxfDrawing::SetLayer(std::string_view name) {
  if (!store_) return false;
  const int index = store_->LayerIndex(name);
  if (index < 0) return false;
  layer_ = store_->Layers()[index].handle;
  // A linetype chosen earlier is dropped here, so callers must set the layer first and the
  // linetype second. An unknown layer name returns before this point and keeps both.
  linetype_ = kDxfNoHandle;
  return true;
}

bool DxfDrawing::SetLinetype(std::string_view name) {
  if (!store_) return false;
  // Tested before the lookup because by layer is stored as the absence of a handle, not as a table
  // entry.
  if (name.empty()) {
    linetype_ = kDxfNoHandle;
    return true;
  }
  const int index = store_->LinetypeIndex(name);
  if (index < 0) return false;
  linetype_ = store_->Linetypes()[index].handle;
  return true;
}

// Unlike SetLinetype, an empty name gets no special meaning and is looked up like any other. Of
// the adders in this class, only AddText uses the result.
bool DxfDrawing::SetTextStyle(std::string_view name) {
  if (!store_) return false;
  const int index = store_->TextStyleIndex(name);
  if (index < 0) return false;
  textStyle_ = store_->TextStyles()[index].handle;
  return true;
}

bool DxfDrawing::SetDimStyle(std::string_view name) {
  if (!store_) return false;
  const int index = store_->DimStyleIndex(name);
  if (index < 0) return false;
  dimStyle_ = store_->DimStyles()[index].handle;
  return true;
}

bool DxfDrawing::SetColour(std::int16_t colour) {
  if (!store_) return false;
  colour_ = colour;
  return true;
}

bool DxfDrawing::SetLineWidth(double width) {
  if (!store_) return false;
  width_ = width;
  return true;
}

bool DxfDrawing::SetCurrentBlock(DxfHandle block) {
  if (!store_) return false;
  // No handle stands for the drawing's own list, which is not in the block table, so it skips the
  // lookup.
  if (block != kDxfNoHandle && store_->BlockIndexByHandle(block) < 0) return false;
  block_ = block;
  return true;
}

// Reads only the current values, never the store, so it also works before Create. Fields not
// assigned here keep the defaults of DxfEntityHeader.
DxfEntityHeader DxfDrawing::HeaderTemplate(DxfEntityKind kind) const {
  DxfEntityHeader header;
  header.kind = kind;
  header.layer = layer_;
  header.linetype = linetype_;
  header.colour = colour_;
  header.thickness = width_;
  header.linetypeScale = 1.0;
  return header;
}

// The new layer does not become current; that takes a SetLayer call with its name.
DxfHandle DxfDrawing::AddLayer(const DxfLayerRecord& record) {
  return store_ ? store_->AddTableEntry(record) : kDxfNoHandle;
}

DxfHandle DxfDrawing::AddLinetype(const DxfLinetypeRecord& record) {
  return store_ ? store_->AddTableEntry(record) : kDxfNoHandle;
}

DxfHandle DxfDrawing::AddTextStyle(const DxfTextStyleRecord& record) {
  return store_ ? store_->AddTableEntry(record) : kDxfNoHandle;
}

DxfHandle DxfDrawing::AddDimStyle(const DxfDimStyleRecord& record) {
  return store_ ? store_->AddTableEntry(record) : kDxfNoHandle;
}

DxfHandle DxfDrawing::AddBlock(const DxfBlockRecord& record, const std::filesystem::path& file) {
  if (!store_) return kDxfNoHandle;
  const DxfHandle block = store_->AddBlock(record);
  // The block has to be in the store first, because the reader needs its handle as the target. The
  // read result is dropped, so the returned handle does not tell whether the file was read.
  if (block != kDxfNoHandle && !file.empty()) DxfReadFile(*store_, block, file.string());
  return block;
}

DxfHandle DxfDrawing::FindBlock(std::string_view name) const {
  if (!store_ || name.empty()) return kDxfNoHandle;
  const int index = store_->BlockIndexByName(name);
  // Indexes stay inside this class's lookups; callers get the handle, which AddInsert and
  // SetCurrentBlock accept.
  return index < 0 ? kDxfNoHandle : store_->Blocks()[index].record.handle;
}

// With "D" and blocks "*D" and "*D1" present, the base fails, number 1 fails and "*D2" is
// returned. Nothing is reserved: two calls without an AddBlock between them give the same name.
// Without a store FindBlock finds nothing, so the base comes back at once.
std::string DxfDrawing::UniqueBlockName(std::string_view letter) const {
  const std::string base = "*" + std::string(letter);
  if (FindBlock(base) == kDxfNoHandle) return base;
  for (unsigned long number = 1;; ++number) {
    std::string name = base + std::to_string(number);
    if (FindBlock(name) == kDxfNoHandle) return name;
  }
}

bool DxfDrawing::CopyBlocksFromFile(const std::filesystem::path& file) {
  if (!store_) return false;
  // A separate wrapper keeps the other file's tables and its own entities out of this store; only
  // blocks are carried over below.
  DxfDrawing source;
  source.Create();
  if (!source.ReadFile(file)) return false;
  for (const DxfBlock& block : source.store_->Blocks()) {
    DxfBlockRecord record = block.record;
    record.layer = layer_;
    // A name taken here skips the block with its entities: the drawing's own block wins.
    const DxfHandle copy = AddBlock(record);
    if (copy == kDxfNoHandle) continue;
    for (const DxfEntity& entity : block.list.entities) {
      if (entity.header.skip != 0) continue;
      DxfEntityHeader header = entity.header;
      // The entity's layer handle was issued by the temporary store, so it is replaced with one
      // valid here.
      header.layer = layer_;
      // Goes straight to the new block's handle, so the current block plays no part and stays
      // unchanged. An entity the store refuses does not stop the copy.
      store_->AddEntity(copy, header, entity.data);
    }
  }
  source.Destroy();
  return true;
}

// The block and header are taken as given; the current values matter only when the caller puts
// them in, as AddToCurrent does.
DxfHandle DxfDrawing::AddEntity(DxfHandle block, const DxfEntityHeader& header, const DxfEntityData& data) {
  return store_ ? store_->AddEntity(block, header, data) : kDxfNoHandle;
}

// The simple adders need no store check of their own, since AddEntity returns no handle when there
// is none.
DxfHandle DxfDrawing::AddToCurrent(DxfEntityKind kind, const DxfEntityData& data) {
  return AddEntity(block_, HeaderTemplate(kind), data);
}

DxfHandle DxfDrawing::AddLine(double x1, double y1, double x2, double y2) {
  return AddToCurrent(DxfEntityKind::Line, DxfLineData{{x1, y1, 0.0}, {x2, y2, 0.0}});
}

DxfHandle DxfDrawing::AddLine3D(double x1, double y1, double z1, double x2, double y2, double z2) {
  return AddToCurrent(DxfEntityKind::Line, DxfLineData{{x1, y1, z1}, {x2, y2, z2}});
}

DxfHandle DxfDrawing::AddCircle(double x, double y, double radius) {
  return AddToCurrent(DxfEntityKind::Circle, DxfCircleData{{x, y, 0.0}, radius});
}

DxfHandle DxfDrawing::AddArc(double x, double y, double radius, double startAngle, double endAngle) {
  return AddToCurrent(DxfEntityKind::Arc, DxfArcData{{x, y, 0.0}, radius, startAngle, endAngle});
}

// The corners are stored in the order given, with no reordering here. In DXF the outline of a
// SOLID runs 1, 2, 4, 3.
DxfHandle DxfDrawing::AddSolid(const DxfPoint& p1, const DxfPoint& p2, const DxfPoint& p3, const DxfPoint& p4) {
  return AddToCurrent(DxfEntityKind::Solid, DxfSolidData{{p1, p2, p3, p4}});
}

DxfHandle DxfDrawing::AddPoint(double x, double y) {
  return AddToCurrent(DxfEntityKind::Point, DxfPointData{{x, y, 0.0}});
}

DxfHandle DxfDrawing::AddText(std::string_view text, double x, double y, double alignX, double alignY, double height,
                              std::uint16_t alignment, double rotation, double widthFactor) {
  DxfTextData data;
  data.insertion = {x, y, 0.0};
  data.alignmentPoint = {alignX, alignY, 0.0};
  data.height = height;
  data.alignment = alignment;
  data.rotation = rotation;
  data.widthFactor = widthFactor;
  data.style = textStyle_;
  // The limit counts bytes: a text of 2100 keeps its first 2047 and loses 53, while a shorter one
  // is taken whole.
  data.text = std::string(text.substr(0, kDxfMaxTextLength));
  return AddToCurrent(DxfEntityKind::Text, data);
}

DxfHandle DxfDrawing::AddPolyline(std::span<const DxfPolylineVertex> vertices, std::int16_t flags, double elevation) {
  DxfPolylineData data;
  // The vertices are copied, so the caller's span need not outlive the call. An empty span is
  // passed on as a polyline without vertices.
  data.vertices.assign(vertices.begin(), vertices.end());
  data.flags = flags;
  data.elevation = elevation;
  return AddToCurrent(DxfEntityKind::Polyline, data);
}

DxfHandle DxfDrawing::AddInsert(DxfHandle block, double x, double y, double scaleX, double scaleY, double rotation) {
  // Checked here, ahead of AddToCurrent, because the block lookup below already dereferences the
  // store.
  if (!store_) return kDxfNoHandle;
  const int index = store_->BlockIndexByHandle(block);
  if (index < 0) return kDxfNoHandle;
  DxfInsertData data;
  data.insertion = {x, y, 0.0};
  data.scaleX = scaleX;
  data.scaleY = scaleY;
  data.rotation = rotation;
  data.block = block;
  // The insert carries the block's name as well as its handle, taken from the record so the two
  // agree when it is added.
  data.blockName = store_->Blocks()[index].record.name;
  return AddToCurrent(DxfEntityKind::Insert, data);
}

DxfHandle DxfDrawing::AddInsertByName(std::string_view blockName, double x, double y, double scaleX, double scaleY,
                                      double rotation) {
  // FindBlock also covers a missing store and an empty name, both ending in no handle.
  const DxfHandle block = FindBlock(blockName);
  return block == kDxfNoHandle ? kDxfNoHandle : AddInsert(block, x, y, scaleX, scaleY, rotation);
}

bool DxfDrawing::ReadFile(const std::filesystem::path& file, const DxfProgress& progress, DxfReadSummary* summary) {
  // The target is the drawing's own list even while a block is current; AddBlock is the way to
  // read into a block. Without a store the reader is not called and summary stays untouched.
  return store_ && DxfReadFile(*store_, kDxfNoHandle, file.string(), progress, summary);
}

platform::WriteResult DxfDrawing::WriteFile(const std::filesystem::path& file, const DxfWriteProgress& progress) const {
  if (!store_) return {false, kNoStoreError};
  return DxfWriteFile(*store_, file, progress);
}

bool DxfDrawing::GetView(DxfViewRecord& view) const {
  if (!store_) return false;
  // Written only on success, so a caller's defaults survive when there is no store.
  view = store_->View();
  return true;
}

bool DxfDrawing::SetView(const DxfViewRecord& view) {
  if (!store_) return false;
  store_->SetView(view);
  return true;
}

}  // namespace dxf
