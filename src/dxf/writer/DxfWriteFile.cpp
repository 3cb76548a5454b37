// Writing a whole store: header, tables, blocks with their entities, the drawing's entities and
// EOF, with progress over all entities, saved through a safe write and reported when it fails.
#include <cstdint>
#include <unordered_map>
#include <variant>
#include <vector>

#include "dxf/writer/DxfWriteInternal.h"
#include "dxf/writer/DxfWriter.h"
#include "platform/messages/Message.h"

namespace dxf {

namespace {

// Shown with the path when the file cannot be written (two blanks before the path).
constexpr std::string_view kCannotWriteFile = "Cannot write file  ";
constexpr int kFullPercent = 100;

// Sends the percentage only when it rose.
class ProgressCounter {
 public:
  ProgressCounter(const DxfWriteProgress& sink, std::uint64_t total) : sink_(sink), total_(total) {}
  void Send(int percent) {
    if (sink_ && percent > last_) {
      last_ = percent;
      sink_(percent);
    }
  }
  void Start() {
    if (sink_) sink_(0);
    last_ = 0;
  }
  void EntityDone() {
    ++done_;
    if (total_ > 0) Send(static_cast<int>(done_ * kFullPercent / total_));
  }

 private:
  const DxfWriteProgress& sink_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
  int last_ = -1;
};

void WriteTables(DxfWriter& writer, const DxfStore& store) {
  writer.BeginSection(kDxfSectionTables);
  writer.BeginTable(kDxfLinetypeTable, static_cast<int>(store.Linetypes().size()));
  for (const DxfLinetypeRecord& linetype : store.Linetypes()) writer.WriteLinetypeEntry(linetype, store.ltScale);
  writer.EndTable();
  writer.BeginTable(kDxfLayerTable, static_cast<int>(store.Layers().size()));
  for (const DxfLayerRecord& layer : store.Layers()) {
    // A layer whose linetype is gone draws continuously.
    const int linetype = DxfIndexByHandle(store.Linetypes(), layer.linetype);
    writer.WriteLayerEntry(
        layer, linetype >= 0 ? store.Linetypes()[static_cast<size_t>(linetype)].name : std::string("CONTINUOUS"));
  }
  writer.EndTable();
  writer.BeginTable(kDxfTextStyleTable, static_cast<int>(store.TextStyles().size()));
  for (const DxfTextStyleRecord& style : store.TextStyles()) writer.WriteTextStyleEntry(style);
  writer.EndTable();
  // Every file names the application of the extended data it may carry (dimension overrides).
  writer.BeginTable(kDxfAppIdTable, 1);
  writer.WriteAppIdEntry(kDxfAcadAppId);
  writer.EndTable();
  writer.BeginTable(kDxfDimStyleTable, static_cast<int>(store.DimStyles().size()));
  for (const DxfDimStyleRecord& style : store.DimStyles()) writer.WriteDimStyleEntry(style);
  writer.EndTable();
  writer.EndSection();
}

// The block a stored entity refers to, -1 when none.
int ReferencedBlock(const DxfStore& store, const DxfEntity& entity) {
  if (const auto* insert = std::get_if<DxfInsertData>(&entity.data)) return store.BlockIndexByHandle(insert->block);
  if (const auto* dimension = std::get_if<DxfDimensionData>(&entity.data)) {
    return store.BlockIndexByHandle(dimension->block);
  }
  return -1;
}

void VisitBlock(const DxfStore& store, int index, std::vector<int>& state, std::vector<int>& order) {
  constexpr int kSeen = 1;
  if (state[static_cast<size_t>(index)] != 0) return;  // done, or on the current path (a cycle)
  state[static_cast<size_t>(index)] = kSeen;
  for (const DxfEntity& entity : store.Blocks()[static_cast<size_t>(index)].list.entities) {
    const int referenced = ReferencedBlock(store, entity);
    if (referenced >= 0) VisitBlock(store, referenced, state, order);
  }
  order.push_back(index);
}

// Table order, except that a block comes after the blocks its entities insert or dimension with,
// so a reader that resolves names as it goes finds every one of them defined.
std::vector<int> BlockWriteOrder(const DxfStore& store) {
  std::vector<int> state(store.Blocks().size(), 0);
  std::vector<int> order;
  for (size_t i = 0; i < store.Blocks().size(); ++i) VisitBlock(store, static_cast<int>(i), state, order);
  return order;
}

struct PictureBlock {
  const DxfEntity* dimension;
  std::string name;
  DxfBlockRecord record;
};

// An empty anonymous block for every written dimension whose block the store lacks, named on from
// the store's anonymous dimension counter past every name taken.
std::vector<PictureBlock> PictureBlocks(const DxfStore& store) {
  std::vector<PictureBlock> blocks;
  std::uint32_t number = store.AnonymousDimensionCount();
  const auto visit = [&](const DxfEntityList& list) {
    for (const DxfEntity& entity : list.entities) {
      const auto* dimension = std::get_if<DxfDimensionData>(&entity.data);
      if (dimension == nullptr || entity.header.skip != 0 || store.BlockIndexByHandle(dimension->block) >= 0 ||
          DxfDimensionWriteStyle(store, *dimension) < 0) {
        continue;
      }
      std::string name;
      do {
        name = "*D" + std::to_string(++number);
      } while (store.BlockIndexByName(name) >= 0);
      DxfBlockRecord record;
      record.name = name;
      record.flags = kDxfBlockAnonymous;
      record.layer = entity.header.layer;
      blocks.push_back({&entity, name, record});
    }
  };
  for (const DxfBlock& block : store.Blocks()) visit(block.list);
  visit(store.Entities());
  return blocks;
}

std::string BlockLayerName(const DxfStore& store, DxfHandle layer) {
  const int index = DxfIndexByHandle(store.Layers(), layer);
  return index >= 0 ? store.Layers()[static_cast<size_t>(index)].name : std::string("0");
}

void WriteList(DxfWriter& writer, const DxfStore& store, const DxfEntityList& list, ProgressCounter& progress) {
  for (const DxfEntity& entity : list.entities) {
    if (entity.header.skip == 0) writer.WriteEntity(store, entity);
    progress.EntityDone();
  }
}

}  // namespace

platform::WriteResult DxfWriteFile(const DxfStore& store, const std::filesystem::path& path,
                                   const DxfWriteProgress& progress) {
  if (path.empty()) return {false, "no file name"};
  std::uint64_t total = store.Entities().entities.size();
  for (const DxfBlock& block : store.Blocks()) total += block.list.entities.size();
  ProgressCounter counter(progress, total);
  counter.Start();

  DxfWriter writer(path);
  writer.BeginSection(kDxfSectionHeader);
  writer.WriteHeaderVariables(store.ltScale, store.dimAsz);
  writer.EndSection();
  WriteTables(writer, store);
  writer.BeginSection(kDxfSectionBlocks);
  const std::vector<PictureBlock> pictures = PictureBlocks(store);
  std::unordered_map<const DxfEntity*, std::string> pictureNames;
  for (const PictureBlock& picture : pictures) {
    pictureNames[picture.dimension] = picture.name;
    writer.BeginBlock(picture.record, BlockLayerName(store, picture.record.layer));
    writer.EndBlock();
  }
  writer.SetPictureBlocks(std::move(pictureNames));
  for (const int index : BlockWriteOrder(store)) {
    const DxfBlock& block = store.Blocks()[static_cast<size_t>(index)];
    writer.BeginBlock(block.record, BlockLayerName(store, block.record.layer));
    WriteList(writer, store, block.list, counter);
    writer.EndBlock();
  }
  writer.EndSection();
  writer.BeginSection(kDxfSectionEntities);
  WriteList(writer, store, store.Entities(), counter);
  writer.EndSection();
  counter.Send(kFullPercent);

  platform::WriteResult result = writer.Close();
  if (!result) {
    std::string text = std::string(kCannotWriteFile) + path.string();
    if (writer.NonFiniteValues() > 0) text += ": " + result.error;
    platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
  }
  return result;
}

}  // namespace dxf
