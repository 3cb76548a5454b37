// The six tables a container holds, and the stand-ins it uses until the libraries that build them
// install their own: style tables come from annotation through a hook. A stand-in stores its
// table's exact empty record and reads nothing else.
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/EmptyRecords.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/strings/StringTable.h"

namespace {

NewStyleTableHook g_newStyleTable = nullptr;
NewDimensionPayloadHook g_newDimensionPayload = nullptr;

using platform::kStrSolidLine;

// Holds nothing: the gap annotation fills with its own tables. Its record is the empty table's,
// and a stored table with entries is refused, since they could be neither kept nor written back.
class PlaceholderStyleTable : public IStyleTable {
 public:
  explicit PlaceholderStyleTable(StyleTableKind kind) : kind_(kind) {}
  void RemoveAll() override {}
  int GetSize() const override { return 0; }
  // An empty table finds no name, so the name goes unread.
  int FindIndex(const std::string&) const override { return -1; }
  std::string GetName(int index) const override {
    return kind_ == StyleTableKind::Linetypes && index == -3 ? platform::LoadString(kStrSolidLine) : std::string();
  }
  void Write(CFile& f) const override { emptyrecord::WriteEmptyList(f); }
  bool Read(CFile& f) override {
    // The hatch library takes its version text without comparing it.
    return emptyrecord::ReadEmptyList(f, kind_ == StyleTableKind::HatchPatterns ? emptyrecord::VersionGate::kTaken
                                                                                : emptyrecord::VersionGate::kChecked);
  }

 private:
  StyleTableKind kind_;
};

}  // namespace

void SetNewStyleTableHook(NewStyleTableHook hook) { g_newStyleTable = hook; }
NewStyleTableHook GetNewStyleTableHook() { return g_newStyleTable; }

std::unique_ptr<IStyleTable> NewStyleTable(StyleTableKind kind) {
  if (g_newStyleTable)
    if (auto table = g_newStyleTable(kind)) return table;
  return std::make_unique<PlaceholderStyleTable>(kind);
}

void SetNewDimensionPayloadHook(NewDimensionPayloadHook hook) { g_newDimensionPayload = hook; }
NewDimensionPayloadHook GetNewDimensionPayloadHook() { return g_newDimensionPayload; }

ContainerTables::ContainerTables()
    : linetypes(NewStyleTable(StyleTableKind::Linetypes)),
      hatches(NewStyleTable(StyleTableKind::HatchPatterns)),
      textStyles(NewStyleTable(StyleTableKind::TextStyles)),
      dimStyles(NewStyleTable(StyleTableKind::DimensionStyles)),
      blocks(std::make_unique<CBlockTable>()) {}

void ContainerTables::Reset() {
  layers.ResetToDefault();
  linetypes->RemoveAll();
  hatches->RemoveAll();
  textStyles->RemoveAll();
  dimStyles->RemoveAll();
  blocks->RemoveAll();
}
