// The six tables a container holds, and the stand-ins it uses until the libraries that build them
// install their own: style tables come from annotation through a hook, the block table from the
// block definitions. The stand-ins never invent a record format.
#include "drawing/MioMemFile.h"
#include "drawing/VessaCurves.h"
#include "platform/StringTable.h"

namespace {

NewStyleTableHook g_newStyleTable = nullptr;
NewDimensionPayloadHook g_newDimensionPayload = nullptr;

constexpr int kStrSolidLine = 63231;

// Holds nothing and stores nothing: the gap annotation fills with its own tables.
class PlaceholderStyleTable : public IStyleTable {
 public:
  explicit PlaceholderStyleTable(StyleTableKind kind) : kind_(kind) {}
  void RemoveAll() override {}
  int GetSize() const override { return 0; }
  int FindIndex(const std::string&) const override { return -1; }
  std::string GetName(int index) const override {
    return kind_ == StyleTableKind::Linetypes && index == -3 ? platform::LoadString(kStrSolidLine) : std::string();
  }
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }

 private:
  StyleTableKind kind_;
};

// Always empty: writes the exact record of an empty block table and reads only such records.
class PlaceholderBlockTable : public IBlockTable {
 public:
  void RemoveAll() override {}
  int GetSize() const override { return 0; }
  void Write(CFile& f, bool) const override {
    ScriviStringaArchivio(f, VersioneRecord());
    WriteInt32(f, 0);
  }
  bool Read(CFile& f, CVessaCurves&) override {
    std::string stored;
    std::int32_t count = 0;
    if (!ReadRecordVersion(f, VersioneRecord(), stored) || !ReadInt32(f, count)) return false;
    // A stored definition cannot be read here; failing keeps the stream from being misread.
    return count == 0;
  }
};

}  // namespace

void SetNewStyleTableHook(NewStyleTableHook hook) { g_newStyleTable = hook; }

std::unique_ptr<IStyleTable> NewStyleTable(StyleTableKind kind) {
  if (g_newStyleTable)
    if (auto table = g_newStyleTable(kind)) return table;
  return std::make_unique<PlaceholderStyleTable>(kind);
}

void SetNewDimensionPayloadHook(NewDimensionPayloadHook hook) { g_newDimensionPayload = hook; }
NewDimensionPayloadHook GetNewDimensionPayloadHook() { return g_newDimensionPayload; }

std::unique_ptr<IBlockTable> NewBlockTable() { return std::make_unique<PlaceholderBlockTable>(); }

ContainerTables::ContainerTables()
    : linetypes(NewStyleTable(StyleTableKind::Linetypes)),
      hatches(NewStyleTable(StyleTableKind::HatchPatterns)),
      textStyles(NewStyleTable(StyleTableKind::TextStyles)),
      dimStyles(NewStyleTable(StyleTableKind::DimensionStyles)),
      blocks(NewBlockTable()) {}

void ContainerTables::Reset() {
  layers.ResetToDefault();
  linetypes->RemoveAll();
  hatches->RemoveAll();
  textStyles->RemoveAll();
  dimStyles->RemoveAll();
  blocks->RemoveAll();
}
