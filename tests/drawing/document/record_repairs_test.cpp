// Record reading and writing faults that went unnoticed: the region record's layout, reversal of a
// region loop filled to its capacity, element type codes without a stored form, records that
// cannot be written whole, and bridge snapshots of undo that cannot be read back.
#include <gtest/gtest.h>

#include <map>

#include "../DocumentTestSupport.h"
#include "../element/ElementFakes.h"
#include "HandBuiltDocument.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/payloads/regions/RegionFill.h"
#include "drawing/services/UndoServices.h"
#include "drawing/undo/UndoDisegno.h"
#include "kernel/curves/Curve.h"

using namespace handbuilt;
namespace fs = std::filesystem;

namespace {

// A "V0.03" container stream with the standalone tables and the given element records.
std::vector<std::uint8_t> ContainerStream(std::int32_t count, const std::string& records) {
  ByteWriter w;
  ContainerHeader(w);
  for (int table = 0; table < 4; ++table) EmptyList(w);  // linetypes, hatches, text and dimension styles
  w.Raw(TwoLayerTable());
  EmptyList(w);  // blocks
  w.I32(count).Raw(records);
  return {w.Bytes().begin(), w.Bytes().end()};
}

std::string RecordOf(const CCadElement& e) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  e.Write(f);
  const auto bytes = ctest::Bytes(f);
  return {bytes.begin(), bytes.end()};
}

}  // namespace

// A region record holds no frame path: its boundary follows the fill settings. The record built
// from the documented field list reads, and writes back to the same bytes.
TEST(RegionRecord, TheDocumentedLayoutReadsAndWritesBackUnchanged) {
  ByteWriter record;
  RegionElement(record, 1);
  CVessaCurves c;
  auto f = ctest::FileWith(ContainerStream(1, record.Bytes()));
  ASSERT_EQ(c.ReadFile(*f, nullptr, true, false, false), 1);
  ASSERT_EQ(c.GetSize(), 1);
  const CCadElement& region = *c.GetAt(0);
  EXPECT_EQ(region.GetType(), kTypeRegion);
  EXPECT_EQ(region.GetHoleCount(), 1);
  EXPECT_EQ(region.GetFillTransparency(), 40);
  EXPECT_EQ(RecordOf(region), record.Bytes());
}

// The worked example: transparency 40 and hatch style 0x0105 give the bytes 40, 5, 5, 1 right
// after the inner point and the fill colour, which follow the common fields directly.
TEST(RegionRecord, FillSettingsFollowTheCommonFieldsDirectly) {
  CCadElement region(7);
  region.SetGeometry(kTypeRegion, ctest::SquarePath(0, 0, 10), PayloadBox<CRegionData>());
  region.SetFillTransparency(40);
  region.SetHatchStyle(0x0105);
  const std::string bytes = RecordOf(region);
  const std::size_t common = 20 + 1;                  // header and machining byte
  const std::size_t items5 = common + 8 + 8 + 1 + 2;  // after the inner point and fill colour
  ASSERT_GT(bytes.size(), items5 + 4);
  EXPECT_EQ(bytes.substr(items5, 4), std::string("\x28\x05\x05\x01", 4));
}

// Reversing a loop whose vertex array is full: the last vertex has no bulge slot, so nothing may
// be read or written past 3n - 1 doubles. A guard value placed right after the array shows a
// write past it in any build; the sanitizer build also sees the read.
TEST(RegionLoop, ReversalStaysInsideTheArrayAndCarriesTheBulgesBackwards) {
  VessaCurvePtr path(VessaCurveNewPath(4, 4));
  ASSERT_TRUE(path);
  VessaVertexArray& a = VessaCurvePath(path.get())->main;
  ASSERT_EQ(a.capacity, 4);
  constexpr double kGuard = 12345.0;
  // x, y, bulge for vertices 0..2; the last vertex is x, y only.
  std::vector<double> storage = {0, 0, 0.25, 10, 0, -0.5, 10, 10, 0.75, 0, 10, kGuard};
  double* own = a.vertices;
  a.vertices = storage.data();
  RegionPathReverse(path.get());
  a.vertices = own;  // the curve frees its own array

  EXPECT_EQ(storage[11], kGuard) << "written past the last vertex";
  // Reversed: (0,10) -> (10,10) -> (10,0) -> (0,0); each bulge is the old one of the same
  // segment, negated.
  const std::vector<double> expected = {0, 10, -0.75, 10, 10, 0.5, 10, 0, -0.25, 0, 0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(storage[i], expected[i]) << i;
}

struct TypeCodeCase {
  std::int16_t type;
  int position;  // which of the four line records carries the code
};

class TypeCodeRead : public ::testing::TestWithParam<TypeCodeCase> {};

// Four line records, the one at the given position carrying another type code (its line values
// stay in place, as when the type field alone is damaged).
std::vector<std::uint8_t> FourLinesWithType(int position, std::int16_t type) {
  ByteWriter records;
  for (int i = 0; i < 4; ++i)
    LineElement(records, i + 1, i, 0, i + 10.0, 10, i == position ? type : std::int16_t{kTypeLine});
  return ContainerStream(4, records.Bytes());
}

// A record with a type code that has no stored form cannot be skipped (its length is unknown),
// wherever it falls: the read fails with the format message and the container keeps what it held.
// 0 and 24 are no exception in a stored drawing: read on as empty records, the bytes after them
// were taken for phantom headers and the read ended with success and a truncated drawing.
TEST_P(TypeCodeRead, WithoutAStoredFormFailsTheRead) {
  CVessaCurves c;
  ctest::AddLine(c, 9, 9, 8, 8);
  platform::ScopedRecordingSink sink;
  auto f = ctest::FileWith(FourLinesWithType(GetParam().position, GetParam().type));
  EXPECT_EQ(c.ReadFile(*f, nullptr, true, false, false), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrUnknownFileFormat));
  ASSERT_EQ(c.GetSize(), 1);
  EXPECT_EQ(c.GetAt(0)->GetId(), 1);
  EXPECT_EQ(c.GetAt(0)->GetExtents().right, 9.0);
}

std::vector<TypeCodeCase> TypeCodeCases() {
  std::vector<TypeCodeCase> cases;
  for (const std::int16_t type : std::initializer_list<std::int16_t>{0, 24, 29, 100, -2, -3, 0x7FFF})
    for (const int position : {0, 1, 3}) cases.push_back({type, position});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Codes, TypeCodeRead, ::testing::ValuesIn(TypeCodeCases()));

// Undo snapshots do hold elements not yet given geometry: there a type 0 record ends after its
// common fields, and the records after it are found.
TEST(TypeCodeRead, AnEmptyElementReadsOnInsideAnUndoSnapshot) {
  CCadElement empty(2);
  CMioMemFile snapshot;
  ASSERT_FALSE(snapshot.m_bDocumento);
  ASSERT_EQ(empty.Write(snapshot), 1);
  CVessaCurves c;
  ctest::AddLine(c, 0, 0, 3, 4)->Write(snapshot);
  snapshot.SeekToBegin();
  CCadElement first(0), second(0);
  platform::ScopedRecordingSink sink;
  EXPECT_EQ(first.Read(snapshot, c, false), 1);
  EXPECT_EQ(first.GetType(), kTypeNone);
  EXPECT_EQ(second.Read(snapshot, c, false), 1);
  EXPECT_EQ(second.GetType(), kTypeLine);
  EXPECT_TRUE(sink->Messages().empty());
  // The same empty record in a document cannot be written whole.
  CMioMemFile document;
  document.m_bDocumento = 1;
  EXPECT_EQ(empty.Write(document), 0);
}

// An element whose record cannot be written whole (a type code without a stored form, a text
// without its payload) makes the stream unreadable: the write reports it and a save keeps the
// old file.
TEST(ElementWrite, ARecordThatCannotBeWrittenWholeFailsTheSave) {
  for (const std::int16_t type : {std::int16_t{30}, std::int16_t{kTypeText}}) {
    auto d = dtest::SampleDrawing(2);
    d->GetContainer()->NewElement()->SetCurve(ctest::SquarePath(0, 0, 5), type);
    CMioMemFile stream;
    EXPECT_EQ(d->GetContainer()->WriteFile(stream, false), 0) << type;

    const fs::path dir = testsupport::FreshDir("unwritable");
    testsupport::WriteFileBytes(dir / "keep.kw1", "the old file");
    platform::ScopedRecordingSink sink;
    EXPECT_FALSE(d->Save((dir / "keep.kw1").string(), false)) << type;
    EXPECT_FALSE(sink->Messages().empty());
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "keep.kw1"), "the old file");
    EXPECT_TRUE(d->IsModified());
  }
}

// Without annotation a style table stores the empty table's record and reads only that: the
// version rule of its family applies first (the hatch library takes its version text unread).
TEST(StyleTableStandIn, ReadsOnlyTheEmptyTableUnderItsVersionRule) {
  struct Case {
    StyleTableKind kind;
    const char* version;
    std::int32_t count;
    bool accepted;
    int messageId;  // 0: no message
  } cases[] = {
      {StyleTableKind::Linetypes, "v1.00", 0, true, 0},
      {StyleTableKind::TextStyles, "v0.99", 0, true, 0},
      {StyleTableKind::TextStyles, "v1.01", 0, false, platform::kStrNewerFormatVersion},
      {StyleTableKind::DimensionStyles, "v1.00", 2, false, platform::kStrUnknownFileFormat},
      {StyleTableKind::HatchPatterns, "v9.99", 0, true, 0},
      {StyleTableKind::HatchPatterns, "v1.00", 1, false, platform::kStrUnknownFileFormat},
  };
  for (const Case& k : cases) {
    auto table = NewStyleTable(k.kind);
    CMioMemFile written;
    table->Write(written);
    EXPECT_EQ(ctest::Bytes(written), (std::vector<std::uint8_t>{5, 0, 0, 0, 'v', '1', '.', '0', '0', 0, 0, 0, 0}));
    ByteWriter w;
    w.Text(k.version).I32(k.count);
    auto f = ctest::FileWith({w.Bytes().begin(), w.Bytes().end()});
    platform::ScopedRecordingSink sink;
    EXPECT_EQ(table->Read(*f), k.accepted) << k.version << " " << k.count;
    if (k.messageId == 0) {
      EXPECT_TRUE(sink->Messages().empty()) << k.version;
      continue;
    }
    ASSERT_EQ(sink->Messages().size(), 1u) << k.version;
    const std::string expected = k.messageId == platform::kStrUnknownFileFormat
                                     ? platform::LoadString(k.messageId)
                                     : platform::FormatString(k.messageId, {std::string()});
    EXPECT_EQ(sink->Messages()[0].text, expected) << k.version;
  }
}

namespace {

// Bridges as CAM keeps them, reduced to one count per element id; the next read can be made to
// fail, as a damaged snapshot would.
struct BridgeServices : UndoServices {
  std::map<std::int32_t, std::int32_t> bridges;
  bool failNextRead = false;
  void WriteBridges(const std::vector<CCadElement*>& elements, CFile& f) override {
    WriteInt32(f, static_cast<std::int32_t>(elements.size()));
    for (const CCadElement* e : elements) WriteInt32(f, e->GetId()), WriteInt32(f, bridges[e->GetId()]);
  }
  void ClearBridges(CCadElement& e) override { bridges[e.GetId()] = 0; }
  bool ReadBridgesInto(CFile& f, CVessaCurves&) override {
    if (failNextRead) {
      failNextRead = false;
      return false;
    }
    std::int32_t n = 0, id = 0, count = 0;
    if (!ReadInt32(f, n)) return false;
    for (std::int32_t i = 0; i < n; ++i) {
      if (!ReadInt32(f, id) || !ReadInt32(f, count)) return false;
      bridges[id] = count;
    }
    return true;
  }
};

struct BridgeList : UndoBridgeList {
  std::int32_t id = 0, count = 0;
  void Write(CFile& f) const override {
    WriteInt32(f, 1);
    WriteInt32(f, id);
    WriteInt32(f, count);
  }
};

}  // namespace

// A bridge snapshot that cannot be read back refuses the step and leaves the bridges the element
// had, instead of reporting success with every bridge of the step deleted.
TEST(UndoBridges, ASnapshotThatCannotBeReadRefusesTheStepAndKeepsTheBridges) {
  auto services = std::make_shared<BridgeServices>();
  SetUndoServices(services);
  FakeCounters counters;
  CVessaCurves c;
  CCadElement* e = ctest::AddLine(c, 0, 0, 10, 0);
  e->SetMachining(std::make_unique<FakeMachining>(counters));
  CPilaUndo stack(CPilaUndo::kInitialCapacity);
  auto current = std::make_unique<CUndoDisegno>();
  current->SetSuspended(true);
  current = stack.PushStep(c, std::move(current), nullptr);

  services->bridges[e->GetId()] = 2;
  current->SetKind(kUndoBridges);
  current->AddElementId(e->GetId());
  auto before = std::make_unique<BridgeList>();
  before->id = e->GetId();
  before->count = 2;
  current->SetBridgeList(std::move(before));
  services->bridges[e->GetId()] = 5;
  current = stack.PushStep(c, std::move(current), nullptr);

  services->failNextRead = true;
  EXPECT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kSnapshotFailed);
  EXPECT_EQ(services->bridges[e->GetId()], 5);
  ASSERT_EQ(stack.PopUndo(c, nullptr), UndoOutcome::kDone);
  EXPECT_EQ(services->bridges[e->GetId()], 2);
  services->failNextRead = true;
  EXPECT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kSnapshotFailed);
  EXPECT_EQ(services->bridges[e->GetId()], 2);
  ASSERT_EQ(stack.PopRedo(c, nullptr), UndoOutcome::kDone);
  EXPECT_EQ(services->bridges[e->GetId()], 5);
  SetUndoServices(nullptr);
}
