// The dimension style table: its stream record (names made unique, "Standard" ensured, bad
// records refused whole), loading the ".qst" files of a folder, the combo rows, and a drawing
// whose dimension style table travels in its file byte for byte.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/dialogs/ComboRows.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/services/Services.h"
#include "drawing/text/TextData.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace {

// The file's title matters as well as its content: a style loaded from here is called "Metric".
fs::path Fixture() { return testsupport::FixtureDir() / "annotation" / "Metric.qst"; }

// The length is passed along because a binary record may hold zero bytes, at which a plain C
// string would end.
std::string Bytes(const CMioMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Two tables can be compared through these bytes without a list of their fields, which is how the
// round trip below is checked.
std::string TableBytes(const CTabellaStiliQuota& t) {
  CMioMemFile f;
  t.Write(f);
  return Bytes(f);
}

// Makes a stream over a copy of the bytes. In a call such as Read(*Memory(x)) the temporary lives
// until the whole expression ends, so the stream outlasts the read.
std::unique_ptr<CMioMemFile> Memory(const std::string& bytes) {
  auto f = std::make_unique<CMioMemFile>();
  f->Write(bytes.data(), bytes.size());
  // Writing leaves the position at the end; without going back the reader would find no data.
  f->SeekToBegin();
  return f;
}

// Keeps the table's order, so comparing with a list checks the index of each style along with its
// name.
std::vector<std::string> Names(const CTabellaStiliQuota& t) {
  std::vector<std::string> names;
  for (int i = 0; i < t.GetSize(); ++i) names.push_back(t.GetName(i));
  return names;
}

// Everything but the name and the precision stays at its default. The precision serves as a mark
// by which a test can tell which style it got back.
CStileQuota Named(const std::string& name, std::int16_t precision) {
  CStileQuota s;
  s.name = name;
  s.precision = precision;
  return s;
}

}  // namespace

// Reading may repair a table, so the record is not compared with its own source. It is read,
// written, read and written again, and the two written forms must agree.
TEST(DimStyleTable, RecordRoundTripsWithTwinsRenamedAndStandardEnsured) {
  // Collects the messages reported while it is in scope, so the test can check that the repairs
  // are made silently.
  platform::ScopedRecordingSink sink;
  // A hand-made record: two styles whose names differ only in case, no "Standard".
  const std::string twins =
      testsupport::ReadFileBytes(testsupport::FixtureDir() / "fuzz" / "dim_style_file" / "valid-table-twins");
  CTabellaStiliQuota t;
  ASSERT_TRUE(t.Read(*Memory(twins)));
  // "METRIC" counts as a twin of "Metric" and gets a suffix, while the first one keeps its name.
  // "Standard" goes last because the record did not bring one.
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Metric", "METRIC_1", "Standard"}));
  // The renamed style keeps the rest of its data.
  EXPECT_EQ(t.GetAt(1)->comment, "metric drawings");
  const std::string first = TableBytes(t);
  CTabellaStiliQuota back;
  ASSERT_TRUE(back.Read(*Memory(first)));
  // The names are unique and "Standard" is present after the first pass, so the second has nothing
  // left to change.
  EXPECT_EQ(TableBytes(back), first);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(DimStyleTable, BadRecordsAreRefusedWholeAndTheTableKept) {
  CTabellaStiliQuota good;
  // With the "Standard" of a new table this makes two styles, so cutting three bytes off the end
  // damages only the second.
  good.Add(Named("Metric", 2));
  const std::string bytes = TableBytes(good);
  std::string hugeCount = bytes;
  // Four bytes and the five letters of the version come first, which puts the count at offset 9.
  // Its low byte is stored first, so 0x7F raises it from 2 to 127.
  hugeCount[9] = '\x7F';  // the count after "v1.00": far more styles than bytes
  const std::pair<const char*, std::string> cases[] = {
      {"cut inside the second style", bytes.substr(0, bytes.size() - 3)},
      {"a count the data cannot hold", hugeCount},
      {"a negative count", std::string(bytes).replace(9, 4, "\xFF\xFF\xFF\xFF", 4)},
      {"no version", ""},
  };
  for (const auto& [what, data] : cases) {
    platform::ScopedRecordingSink sink;
    CTabellaStiliQuota t;
    // A table with its own content shows whether a refused read left anything behind: neither the
    // good first style of a cut record nor an emptied table may appear.
    t.Add(Named("Kept", 3));
    EXPECT_FALSE(t.Read(*Memory(data))) << what;
    EXPECT_EQ(Names(t), (std::vector<std::string>{"Standard", "Kept"})) << what;
    // Exactly one message for each record, even where several styles could not be read.
    EXPECT_EQ(sink->Messages().size(), 1u) << what;
  }
}

TEST(DimStyleTable, LookupInsertAndUniqueNames) {
  CTabellaStiliQuota t;
  EXPECT_EQ(Names(t), std::vector<std::string>{"Standard"}) << "a new table holds Standard";
  // Add returns the new style's index; "Standard" already holds 0.
  EXPECT_EQ(t.Add(Named("Fine", 3)), 1);
  EXPECT_EQ(t.Add(Named("FINE", 1)), -1) << "names are unique without regard to case";
  // Index 2 also shows that the refused "FINE" took no slot. The nameless style counts in the
  // size, but IsValidIndex turns it down.
  EXPECT_EQ(t.Add(Named("", 1)), 2) << "an empty name keeps a slot";
  EXPECT_FALSE(t.IsValidIndex(2));
  ASSERT_NE(t.FindByName("fine"), nullptr);
  EXPECT_EQ(t.FindByName("fine")->precision, 3);
  CStileQuota s = Named("Fine", 0);
  // Changes the style's name in place and does not add it to the table.
  t.MakeUniqueName(s);
  EXPECT_EQ(s.name, "Fine_1");
  CTabellaStiliQuota other;
  // The 1 passed in is an index in t; the 1 returned is the place in the other table, after its
  // own "Standard".
  EXPECT_EQ(other.AddCopyOf(t, 1), 1);
  EXPECT_EQ(other.GetAt(1)->precision, 3);
  t.RemoveAll();
  EXPECT_EQ(t.GetSize(), 0) << "RemoveAll leaves no Standard";
}

TEST(DimStyleTable, FolderOfQstFiles) {
  const fs::path dir = testsupport::FreshDir("dimstyles");
  fs::copy_file(Fixture(), dir / "Metric.qst");
  // Holds the version letters but no record after them, so it is refused and accounts for the
  // single message. The .txt file is passed over in silence.
  testsupport::WriteFileBytes(dir / "Broken.qst", "v1.00");
  testsupport::WriteFileBytes(dir / "notes.txt", "not a style");
  platform::ScopedRecordingSink sink;
  CTabellaStiliQuota t;
  // Must be gone after the load: a folder that can be read replaces the old content instead of
  // adding to it.
  t.Add(Named("Old", 1));
  // One broken file does not make the whole load fail.
  ASSERT_TRUE(t.LoadFolder(dir));
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Metric", "Standard"})) << "the broken file is skipped";
  EXPECT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(t.FindByName("METRIC")->decimalSeparator, ',');
  EXPECT_FALSE(t.LoadFolder(dir / "missing"));
  EXPECT_EQ(t.GetSize(), 2) << "a missing folder leaves the table as it was";
}

TEST(DimStyleTable, ComboRowsKeepACodeRowsChoice) {
  CTabellaStiliQuota t;
  t.Add(Named("Metric", 1));
  // A slot without a name gets no row in the combo.
  t.Add(Named("", 1));
  annotation::ComboRowList combo;
  combo.AddRow("Metric (by block)", -2);
  combo.SetSelected(0);
  // The fill puts new rows in place of the old ones and then looks for the text that was selected.
  // The two rows are "Standard" and "Metric", and each value is the style's table index.
  t.FillCombo(combo);
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.Row(1)->text, "Metric");
  EXPECT_EQ(combo.Row(1)->value, 1);
  EXPECT_EQ(combo.Row(1)->icon, -1);
  // The remembered text must be the beginning of a row. "Metric (by block)" is longer than
  // "Metric", so it matches nothing and the selection is cleared.
  EXPECT_EQ(combo.GetSelected(), -1) << "no row begins with the remembered text";
  combo.Clear();
  // "Metr" is the beginning of "Metric", so this time row 1 is selected after the fill.
  combo.AddRow("Metr", -1);
  combo.SetSelected(0);
  t.FillCombo(combo);
  EXPECT_EQ(combo.GetSelected(), 1);
}

// The annotation hooks for one test, taken out again so the other tests see the stand-ins.
class DimStylesInDrawing : public ::testing::Test {
 protected:
  void SetUp() override { annotation::InstallAnnotationServices(); }
  // The hooks outlive the fixture object, so a hook added to the installation needs its reset here
  // too.
  void TearDown() override {
    SetNewStyleTableHook(nullptr);
    SetNewDocumentRecordHook(nullptr);
    SetNewDocumentSymbolsHook(nullptr);
    SetEngravingFontClassifier(nullptr);
    SetDefaultPaletteHook(nullptr);
    SetFontHeightRatioProvider(nullptr);
  }
};

TEST_F(DimStylesInDrawing, TableTravelsWithTheDrawingByteForByte) {
  platform::ScopedRecordingSink sink;
  CDisegno d;
  d.Initialize("", nullptr);
  // The container hands out a general table pointer. The cast succeeds only if the installed hook
  // made the real table, which the next line checks before it is used.
  auto* table = dynamic_cast<CTabellaStiliQuota*>(d.GetContainer()->GetDimStyleTable());
  ASSERT_NE(table, nullptr);
  CStileQuota metric;
  ASSERT_TRUE(metric.LoadFromFile(Fixture()));
  ASSERT_GE(table->Add(metric), 0);

  const fs::path dir = testsupport::FreshDir("dimstyle-drawing");
  ASSERT_TRUE(d.Save((dir / "first.kw1").string(), false));
  CDisegno back;
  ASSERT_EQ(back.Load((dir / "first.kw1").string(), true, false), 1);
  ASSERT_TRUE(back.Save((dir / "second.kw1").string(), false));
  // The first file came from the styles in memory and the second from styles read back, so any
  // field lost or changed on the way shows as a difference.
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "second.kw1"), testsupport::ReadFileBytes(dir / "first.kw1"));
  auto* read = dynamic_cast<CTabellaStiliQuota*>(back.GetContainer()->GetDimStyleTable());
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->FindByName("metric"), nullptr);
  // IsEqual does not look at the name, so the lookup by name is a check of its own.
  EXPECT_TRUE(read->FindByName("metric")->IsEqual(metric));
  EXPECT_NE(read->FindByName("Standard"), nullptr);
  EXPECT_TRUE(sink->Messages().empty());
}
