// The container stream: byte-exact round trips in the document and undo forms, the header checks,
// which elements are written, progress thresholds, and reads of damaged streams, which must leave
// the container exactly as it was.
#include <gtest/gtest.h>

#include "kernel/Transform.h"
#include "kernel/curves/Curve.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "../ContainerTestSupport.h"
#include "drawing/document/files/DocumentIo.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "platform/strings/StringTable.h"

namespace container_stream_test {

using namespace ctest;

std::vector<std::uint8_t> WriteStream(CVessaCurvesBase& c, int documento, bool selectedOnly = false,
                                      platform::IProgress* progress = nullptr) {
  CMioMemFile f;
  f.m_bDocumento = documento;
  c.WriteFile(f, selectedOnly, progress);
  return Bytes(f);
}

int ReadStream(CVessaCurves& c, const std::vector<std::uint8_t>& bytes, int documento,
               platform::IProgress* progress = nullptr, bool clearFirst = true) {
  auto f = FileWith(bytes, documento);
  return c.ReadFile(*f, progress, clearFirst, false, false);
}

struct CountingProgress : platform::IProgress {
  bool Step(std::uint64_t, std::uint64_t) override {
    ++calls;
    return calls < stopAfter;
  }
  int calls = 0;
  int stopAfter = INT_MAX;
};

// The magic with another version text, or other kind letters.
std::vector<std::uint8_t> WithMagic(std::vector<std::uint8_t> bytes, const char* magic) {
  std::memcpy(bytes.data(), magic, 8);
  return bytes;
}

// A container with units, two layers and a few lines; the reference state for failed reads.
void FillSample(CVessaCurves& c) {
  c.SetUnits("inch", "in", 25.4);
  CLayer walls("Walls");
  c.GetLayerTable()->Add(walls, false);
  AddLine(c, 0, 0, 1, 1);
  AddLine(c, 2, 2, 3, 5);
}

class StreamForms : public ::testing::TestWithParam<int> {};

TEST_P(StreamForms, EveryStoredTypeReadsBackToTheSameBytes) {
  const int documento = GetParam();
  DimensionHookScope dimensions;
  CVessaCurves original;
  original.GetLayerTable()->Add(CLayer("Walls"), false);
  AddEveryStoredType(original);
  // Undo snapshots carry erase marks: an element revived by undo keeps its negative mark.
  original.GetAt(2)->SetErased(-3);
  ASSERT_EQ(original.CountLive(), 12);

  const auto first = WriteStream(original, documento);
  CVessaCurves copy;
  ASSERT_EQ(ReadStream(copy, first, documento), 1);
  EXPECT_EQ(copy.GetSize(), 12);
  EXPECT_EQ(WriteStream(copy, documento), first);
  for (int i = 0; i < copy.GetSize(); ++i) {
    EXPECT_EQ(copy.GetAt(i)->GetType(), original.GetAt(i)->GetType()) << i;
    EXPECT_EQ(copy.GetAt(i)->GetId(), original.GetAt(i)->GetId()) << i;
  }
  EXPECT_EQ(copy.GetAt(2)->GetErased(), documento ? 0 : -3);
  EXPECT_EQ(copy.GetLayerTable()->FindByName("walls"), 1);
}

INSTANTIATE_TEST_SUITE_P(DocumentAndUndo, StreamForms, ::testing::Values(1, 0));

// Ellipse records keep the values they were built from, so a drawing read and written again keeps
// its bytes (reading them back from the spline would drift in the last digits on every save).
TEST(ContainerStream, EllipsesReadBackToTheSameBytes) {
  CVessaCurves original;
  AddEllipses(original);
  const auto first = WriteStream(original, 1);
  CVessaCurves copy;
  ASSERT_EQ(ReadStream(copy, first, 1), 1);
  EXPECT_EQ(WriteStream(copy, 1), first);
  CVessaCurves again;
  ASSERT_EQ(ReadStream(again, WriteStream(copy, 1), 1), 1);
  EXPECT_EQ(WriteStream(again, 1), first);
  EXPECT_EQ(copy.GetAt(0)->GetType(), kTypeEllipse);
  EXPECT_EQ(copy.GetAt(1)->GetType(), kTypeEllipticalArc);
  EXPECT_NEAR(copy.GetAt(1)->GetEllipticalArcData()->end, 2.5, 1e-13);
}

// Once the curve no longer is the one the stored values give, the record takes the curve's own.
TEST(ContainerStream, AnEllipseWhoseCurveChangedWritesTheCurvesValues) {
  CVessaCurves c;
  AddEllipses(c);
  CCadElement* e = c.GetAt(0);
  VessaPoint centre;
  double a, b, rotation;
  ASSERT_TRUE(e->GetEllipseDefinition(centre, a, b, rotation));
  VessaCurvePtr moved(VessaCurveClone(e->GetCurve()));
  VessaCurveTranslate(moved.get(), {10, 0});
  e->SetCurve(std::move(moved), kTypeEllipse);
  VessaPoint movedCentre;
  ASSERT_TRUE(e->GetEllipseDefinition(movedCentre, a, b, rotation));
  EXPECT_NEAR(movedCentre.x, centre.x + 10, 1e-9);
  EXPECT_NEAR(movedCentre.y, centre.y, 1e-9);
}

TEST(ContainerStream, DocumentAndUndoFormsDifferByTheEraseMarks) {
  CVessaCurves c;
  AddLine(c, 0, 0, 1, 1);
  AddLine(c, 0, 0, 2, 1);
  EXPECT_EQ(WriteStream(c, 0).size(), WriteStream(c, 1).size() + 2 * 2);
}

TEST(ContainerStream, EmptyContainerHeaderLayoutAndRoundTrip) {
  CVessaCurves c;
  c.SetUnits("inch", "in", 25.4);
  c.SetPrintScale(2);
  const auto bytes = WriteStream(c, 1);
  // Magic, line pattern length, units name and abbreviation, factor, print scale.
  const std::size_t header = 9 + 8 + (4 + 4) + (4 + 2) + 8 + 8;
  CMioMemFile layers;
  c.GetLayerTable()->Write(layers);
  const std::size_t emptyBlockTable = 4 + 5 + 4;
  // Linetypes, hatch patterns, text and dimension styles: each an empty list, "v1.00" and count 0.
  const std::size_t emptyStyleTables = 4 * (4 + 5 + 4);
  EXPECT_EQ(bytes.size(), header + emptyStyleTables + layers.GetLength() + emptyBlockTable + 4);
  for (std::size_t table = 0; table < 4; ++table)
    EXPECT_EQ(std::memcmp(bytes.data() + header + 13 * table, "\x05\0\0\0v1.00\0\0\0\0", 13), 0) << table;
  EXPECT_EQ(std::memcmp(bytes.data(), "qvxV0.03\0", 9), 0);

  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, bytes, 1), 1);
  EXPECT_EQ(back.GetSize(), 0);
  EXPECT_EQ(back.GetUnitsName(), "inch");
  EXPECT_EQ(back.GetUnitsAbbreviation(), "in");
  EXPECT_TRUE(back.IsInch());
  EXPECT_EQ(back.GetPrintScale(), 2);
}

TEST(ContainerStream, NewerVersionAndForeignKindAreRefusedWithTheirMessages) {
  CVessaCurves c;
  FillSample(c);
  const auto bytes = WriteStream(c, 1);
  struct Case {
    const char* magic;
    std::string message;
  } cases[] = {
      {"qvxV0.04", platform::FormatString(platform::kStrNewerFormatVersion, {std::string()})},
      {"qvyV0.03", platform::LoadString(platform::kStrUnknownFileFormat)},
      {"QVXV0.03", platform::LoadString(platform::kStrUnknownFileFormat)},
  };
  for (const auto& k : cases) {
    platform::ScopedRecordingSink sink;
    CVessaCurves target;
    AddLine(target, 9, 9, 8, 8);
    EXPECT_EQ(ReadStream(target, WithMagic(bytes, k.magic), 1), 0) << k.magic;
    ASSERT_EQ(sink->Messages().size(), 1u) << k.magic;
    EXPECT_EQ(sink->Messages()[0].text, k.message);
    EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(target.GetSize(), 1) << "a refused stream changes nothing";
  }
}

TEST(ContainerStream, OlderVersionStreamIsReadInItsOwnLayout) {
  // A "V0.02" stream: element records have no machining byte.
  CVessaCurves c;
  AddLine(c, 0, 0, 4, 3);
  AddLine(c, 1, 1, 5, 5);
  auto bytes = WriteStream(c, 1);
  // Each V0.03 record is header (20) + machining byte (1) + four doubles: drop the byte.
  const std::size_t record = 20 + 1 + 32;
  const std::size_t elementsStart = bytes.size() - 2 * record;
  std::vector<std::uint8_t> old(bytes.begin(), bytes.begin() + elementsStart);
  for (int r = 0; r < 2; ++r) {
    const auto* rec = bytes.data() + elementsStart + r * record;
    old.insert(old.end(), rec, rec + 20);
    old.insert(old.end(), rec + 21, rec + record);
  }
  old = WithMagic(old, "qvxV0.02");
  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, old, 1), 1);
  ASSERT_EQ(back.GetSize(), 2);
  VessaPoint end;
  ASSERT_TRUE(back.GetAt(0)->GetEndPoint(1, end));
  EXPECT_DOUBLE_EQ(end.x, 4);
  EXPECT_DOUBLE_EQ(end.y, 3);
  EXPECT_EQ(back.GetVersion(), "V0.03") << "the stream version holds only during the element loop";
}

TEST(ContainerStream, SelectedOnlyWritesSelectedLiveElementsWithoutPrintAreas) {
  CVessaCurves c;
  for (int i = 0; i < 3; ++i) AddLine(c, i, 0, i, 1)->Select(true, 0);
  AddPrintArea(c, 0, 0, 10)->Select(true, 0);
  CCadElement* erased = AddLine(c, 5, 5, 6, 6);
  erased->Select(true, 0);
  erased->SetErased(2);
  AddLine(c, 7, 7, 8, 8);
  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, WriteStream(c, 1, true), 1), 1);
  EXPECT_EQ(back.GetSize(), 3);
  EXPECT_EQ(back.CountOfType(kTypeLine), 3);
}

TEST(ContainerStream, SharedTablesAreNeitherWrittenNorRead) {
  CVessaCurves owner;
  owner.GetLayerTable()->Add(CLayer("Walls"), false);
  CVessaCurves block(CVessaCurves::ShareTables{}, owner);
  AddLine(block, 0, 0, 1, 1);
  const auto shared = WriteStream(block, 1);
  CVessaCurves standalone;
  AddLine(standalone, 0, 0, 1, 1);
  standalone.SetUnits("", "", 1.0);
  CMioMemFile layers;
  standalone.GetLayerTable()->Write(layers);
  // The standalone stream adds its four empty style tables, its layers and its empty block
  // table, 13 bytes each but the layers.
  EXPECT_EQ(WriteStream(standalone, 1).size(), shared.size() + 4 * 13 + layers.GetLength() + 13);

  CVessaCurves reader(CVessaCurves::ShareTables{}, owner);
  ASSERT_EQ(ReadStream(reader, shared, 1), 1);
  EXPECT_EQ(reader.GetSize(), 1);
  EXPECT_EQ(owner.GetLayerTable()->GetSize(), 2) << "the owner's tables are untouched";
}

TEST(ContainerStream, ProgressIsReportedAboveTheThresholds) {
  struct Case {
    int elements;
    bool writeReports;
    bool readReports;
  } cases[] = {{1000, false, false}, {1200, false, true}, {5000, false, true}, {5001, true, true}};
  for (const auto& k : cases) {
    CVessaCurves c;
    for (int i = 0; i < k.elements; ++i) AddLine(c, i, 0, i, 1);
    CountingProgress writing, reading;
    const auto bytes = WriteStream(c, 1, false, &writing);
    EXPECT_EQ(writing.calls > 0, k.writeReports) << k.elements;
    CVessaCurves back;
    ASSERT_EQ(ReadStream(back, bytes, 1, &reading), 1);
    EXPECT_EQ(reading.calls > 0, k.readReports) << k.elements;
  }
}

TEST(ContainerStream, CancelKeepsTheElementsReadSoFarAndReturnsZero) {
  CVessaCurves c;
  for (int i = 0; i < 2000; ++i) AddLine(c, i, 0, i, 1);
  CountingProgress cancel;
  cancel.stopAfter = 2;
  CVessaCurves back;
  EXPECT_EQ(ReadStream(back, WriteStream(c, 1), 1, &cancel), 0);
  EXPECT_GT(back.GetSize(), 0);
  EXPECT_LT(back.GetSize(), 2000);
  EXPECT_EQ(back.GetLastId(), back.GetAt(back.GetSize() - 1)->GetId());
}

TEST(ContainerStream, WriteFromAnIdWritesTheNewerElementsWithAllTables) {
  CVessaCurves c;
  for (int i = 0; i < 5; ++i) AddLine(c, i, 0, i, 1);
  c.GetAt(4)->SetErased(1);  // written all the same: undo needs it
  CMioMemFile from2;
  EXPECT_EQ(c.WriteFileFrom(from2, 2), 1);
  CVessaCurves added;
  auto f = FileWith(Bytes(from2), 0);
  ASSERT_EQ(added.ReadFile(*f, nullptr, true, false, false), 1);
  ASSERT_EQ(added.GetSize(), 3);
  EXPECT_EQ(added.GetAt(0)->GetId(), 3);
  EXPECT_EQ(added.GetAt(2)->GetErased(), 1);

  CMioMemFile none;
  EXPECT_EQ(c.WriteFileFrom(none, 5), 0);
  const auto bytes = Bytes(none);
  std::int32_t n = -1;
  std::memcpy(&n, bytes.data() + bytes.size() - 4, 4);
  EXPECT_EQ(n, 0);
}

// Mended: a count that the data cannot hold (here 2^31 - 1) ends the read at once with an error;
// the container keeps what it held.
TEST(ContainerStream, HugeClaimedCountOnShortDataFailsAndChangesNothing) {
  CVessaCurves source;
  AddLine(source, 0, 0, 1, 1);
  auto bytes = WriteStream(source, 1);
  const std::size_t countAt = bytes.size() - (20 + 1 + 32) - 4;
  const std::int32_t huge = INT_MAX;
  std::memcpy(bytes.data() + countAt, &huge, 4);

  CVessaCurves target;
  FillSample(target);
  const auto before = WriteStream(target, 0);
  EXPECT_EQ(ReadStream(target, bytes, 1), 0);
  EXPECT_EQ(WriteStream(target, 0), before);
  // A count just one too high fails the same way: the records end before it is reached.
  std::int32_t two = 2;
  std::memcpy(bytes.data() + countAt, &two, 4);
  bytes.resize(bytes.size() + 15, 0);  // enough for the count check, not for a second record
  EXPECT_EQ(ReadStream(target, bytes, 1), 0);
  EXPECT_EQ(WriteStream(target, 0), before);
}

// Mended: a read that fails part way (a record cut short, a table refused) leaves the container
// exactly as it was instead of half replaced.
TEST(ContainerStream, FailedReadLeavesTheContainerAsItWas) {
  CVessaCurves source;
  source.SetUnits("cm", "cm", 10);
  source.GetLayerTable()->Add(CLayer("Other"), false);
  for (int i = 0; i < 4; ++i) AddLine(source, i, 0, i, 1);
  const auto good = WriteStream(source, 1);
  const auto cut = std::vector<std::uint8_t>(good.begin(), good.end() - 10);

  CVessaCurves target;
  FillSample(target);
  const auto before = WriteStream(target, 0);
  const int lastIdBefore = target.GetLastId();
  for (bool clearFirst : {true, false}) {
    EXPECT_EQ(ReadStream(target, cut, 1, nullptr, clearFirst), 0);
    EXPECT_EQ(WriteStream(target, 0), before);
    EXPECT_EQ(target.GetLastId(), lastIdBefore);
  }
}

// A value that is not a number in a line's end or a polyline's vertex refuses the whole read with a
// message naming the file and the element, and leaves the container as it was.
TEST(ContainerStream, NonFiniteCoordinatesRefuseTheReadNamingTheElement) {
  constexpr double kMarked = 7777.125;
  struct Case {
    bool inPath;
    double bad;
  };
  for (const Case& c : {Case{false, std::nan("")}, Case{true, std::nan("")}, Case{true, HUGE_VAL}}) {
    CVessaCurves source;
    AddLine(source, 0, 0, 1, 1);
    if (c.inPath) {
      CCadElement* e = source.NewElement();
      e->SetGeometry(kTypePolyline, SquarePath(kMarked, 0, 2), std::monostate{});
    } else {
      AddLine(source, 0, 0, kMarked, 1);
    }
    AddLine(source, 2, 2, 3, 5);
    std::vector<std::uint8_t> bytes = WriteStream(source, 1);
    std::uint8_t marked[sizeof(double)];
    std::memcpy(marked, &kMarked, sizeof marked);
    std::uint8_t bad[sizeof(double)];
    std::memcpy(bad, &c.bad, sizeof bad);
    int replaced = 0;
    for (std::size_t i = 0; i + sizeof marked <= bytes.size(); ++i) {
      if (std::memcmp(bytes.data() + i, marked, sizeof marked) == 0) {
        std::memcpy(bytes.data() + i, bad, sizeof bad);
        ++replaced;
      }
    }
    ASSERT_GT(replaced, 0);

    CVessaCurves target;
    FillSample(target);
    const auto before = WriteStream(target, 0);
    platform::ScopedRecordingSink sink;
    std::string held(bytes.begin(), bytes.end());
    docio::NamedDocumentFile f(held, "/drawings/rib.kw1");
    EXPECT_EQ(target.ReadFile(f, nullptr, true, false, false), 0);
    EXPECT_EQ(WriteStream(target, 0), before);
    const auto messages = sink->Messages();
    ASSERT_EQ(messages.size(), 1u) << c.inPath;
    EXPECT_EQ(messages[0].text,
              "The file '/drawings/rib.kw1' is damaged: element 2 of 3 holds a value that is not "
              "a number or lies out of range, so it was not read, and nothing was changed.");
  }
}

// Mended: the id counter continues after the highest id, so a copy that kept a high id earlier in
// the array is never given again.
TEST(ContainerStream, IdCounterContinuesAfterTheHighestId) {
  CVessaCurves source;
  AddLine(source, 0, 0, 1, 1)->SetId(5);
  AddLine(source, 0, 0, 1, 2)->SetId(4);
  CVessaCurves back;
  ASSERT_EQ(ReadStream(back, WriteStream(source, 1), 1), 1);
  EXPECT_EQ(back.NewElement()->GetId(), 6);
}

TEST(ContainerStream, ReadWithoutClearingAppendsAfterTheExistingElements) {
  CVessaCurves source;
  AddLine(source, 0, 0, 1, 1)->SetId(10);
  CVessaCurves target;
  AddLine(target, 5, 5, 6, 6);
  ASSERT_EQ(ReadStream(target, WriteStream(source, 1), 1, nullptr, false), 1);
  ASSERT_EQ(target.GetSize(), 2);
  EXPECT_EQ(target.GetAt(1)->GetId(), 10);
  EXPECT_EQ(target.GetLastId(), 10);
}

TEST(ContainerStream, RecordOfAnUnreadablePayloadFailsTheWholeRead) {
  // Without annotation's dimension payloads a dimension record cannot be located past its frame.
  CVessaCurves source;
  source.NewElement()->SetGeometry(kTypeDimLinear, SquarePath(0, 0, 1),
                                   std::make_unique<StoredDimension>(kTypeDimLinear, 1));
  AddLine(source, 0, 0, 1, 1);
  CVessaCurves target;
  AddLine(target, 3, 3, 4, 4);
  EXPECT_EQ(ReadStream(target, WriteStream(source, 1), 1), 0);
  EXPECT_EQ(target.GetSize(), 1);
}

}  // namespace container_stream_test
