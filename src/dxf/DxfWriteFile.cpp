// Writing a whole store: header, tables, blocks with their entities, the drawing's entities and
// EOF, with progress over all entities, saved through a safe write and reported when it fails.
#include <cstdint>

#include "dxf/DxfWriteInternal.h"
#include "dxf/DxfWriter.h"
#include "platform/Message.h"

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
    writer.WriteLayerEntry(layer, linetype >= 0 ? store.Linetypes()[static_cast<size_t>(linetype)].name
                                                : std::string("CONTINUOUS"));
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
  for (const DxfBlock& block : store.Blocks()) {
    const int layer = DxfIndexByHandle(store.Layers(), block.record.layer);
    writer.BeginBlock(block.record, layer >= 0 ? store.Layers()[static_cast<size_t>(layer)].name : std::string("0"));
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
    platform::ShowMessage(std::string(kCannotWriteFile) + path.string(), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  }
  return result;
}

}  // namespace dxf
