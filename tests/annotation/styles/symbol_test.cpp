// Symbols and the sorted library: the case-blind order whatever the file order, lookups, which
// elements a symbol takes, the all-or-nothing library record, and archiving a drawing's symbols
// into the Symbols folder without ever overwriting a file.
#include <gtest/gtest.h>

#include "StyleTestSupport.h"
#include "TestSupport.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/symbols/Symbols.h"
#include "platform/messages/Message.h"

namespace {

namespace fs = std::filesystem;
using styletest::BytesOf;
using styletest::LineSymbol;
using styletest::MemoryOf;

// Lists the names in index order, which is the library's sorted order, so one comparison checks
// both contents and order.
std::vector<std::string> Names(const CLibreriaSagome& lib) {
  std::vector<std::string> out;
  for (int i = 0; i < lib.GetSize(); ++i) out.push_back(lib.GetAt(i)->GetName());
  return out;
}

TEST(Symbols, LibraryFromFilesSortsCaseBlindWhateverTheFileOrder) {
  const fs::path dir = testsupport::FreshDir("symbols-sorted");
  // Each symbol is written under the name "ignored" but loaded under its file's title. The files
  // are created out of order on purpose.
  for (const char* name : {"valve", "Arrow", "bolt"})
    ASSERT_TRUE(LineSymbol("ignored").WriteFile(dir / (std::string(name) + ".kws")));
  CLibreriaSagome lib;
  ASSERT_TRUE(lib.LoadFolder(dir));
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"Arrow", "bolt", "valve"}));
  ASSERT_NE(lib.Find("VALVE"), nullptr);
  EXPECT_EQ(lib.Find("VALVE")->GetName(), "valve");
  // A name that differs only in case counts as taken: AddCopy answers -1 and leaves the library at
  // three symbols. Find likewise ignores case, but the symbol keeps the spelling of its file.
  EXPECT_EQ(lib.AddCopy(LineSymbol("Valve")), -1);
  EXPECT_EQ(lib.GetSize(), 3);
}

TEST(Symbols, NamesFoldOnlyCapitalsToSmallLetters) {
  // Only the sign of the comparison is part of the rule. For "A" against "_" the capital folds to
  // 'a' (0x61), which is above '_' (0x5F), so the sign is 1; without folding, 0x41 would give -1.
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  // '_' lies between the capitals and the small letters: folding the other way would flip it.
  const Case cases[] = {{"A", "_", 1}, {"_", "a", -1}, {"bolt", "BOLT", 0}, {"Nut", "nut1", -1}, {"Z", "a", 1}};
  for (const Case& c : cases) {
    const int r = annotation::CompareSymbolNames(c.a, c.b);
    // Reduces any result to -1, 0 or 1, since the comparison may return other magnitudes.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
  CLibreriaSagome lib;
  // After folding, the order is "_", "a", "a_", "b": the underscore comes before the letters, and
  // a name comes before a longer one that begins with it.
  for (const char* n : {"a", "_", "B", "A_"}) lib.AddCopy(LineSymbol(n));
  EXPECT_EQ(Names(lib), (std::vector<std::string>{"_", "a", "A_", "B"}));
}

TEST(Symbols, AddElementTakesOutlinesOnlyAndMakesThemSolid) {
  CSagoma s;
  CCadElement line(1);
  line.SetLineCurve({0, 0}, {2, 0});
  line.SetCurve(line.DetachCurve(), kTypeLine);
  // A linetype other than the solid -3, so that the change made by AddElement can be seen.
  line.SetLinetype(4);
  // AddElement changes the element it is given, not just the copy it keeps. A caller that still
  // needs the old linetype has to pass a copy.
  EXPECT_TRUE(s.AddElement(line));
  CCadElement point(2);
  point.SetPoint(PointArgs{});
  point.SetLinetype(4);
  EXPECT_FALSE(s.AddElement(point));
  EXPECT_EQ(point.GetLinetype(), -3) << "the caller's element is made solid even when it is not taken";
  ASSERT_EQ(s.Curves().GetSize(), 1);
  EXPECT_EQ(s.Curves().GetAt(0)->GetLinetype(), -3);
  EXPECT_DOUBLE_EQ(s.LargerExtent(), 2.0);
}

TEST(Symbols, LibraryRecordRoundTripsAndRefusesAnyCutWhole) {
  CLibreriaSagome lib;
  lib.AddCopy(LineSymbol("nut", 2));
  lib.AddCopy(LineSymbol("Bolt", 3));
  const std::string bytes = BytesOf(lib);
  CLibreriaSagome back;
  ASSERT_TRUE(back.Read(*MemoryOf(bytes)));
  EXPECT_EQ(Names(back), (std::vector<std::string>{"Bolt", "nut"}));
  // Writing what was read gives the same bytes, so neither the sorting nor the reading loses or
  // changes anything in the record.
  EXPECT_EQ(BytesOf(back), bytes);

  platform::ScopedRecordingSink sink;
  // Starts with an empty file and stops short of the full length, which would be a valid record.
  // Steps of 7 put the cuts at varying places within the fields.
  for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
    CLibreriaSagome kept;
    kept.AddCopy(LineSymbol("keep"));
    // The sink serves all cuts, so a message left from the previous one would hide a silent
    // refusal here.
    sink->Clear();
    EXPECT_FALSE(kept.Read(*MemoryOf(bytes.substr(0, cut)))) << "cut at " << cut;
    EXPECT_EQ(Names(kept), std::vector<std::string>{"keep"}) << "cut at " << cut;
    EXPECT_FALSE(sink->Messages().empty()) << "a refusal is never silent; cut at " << cut;
  }
}

TEST(Symbols, RecordCountBeyondTheBytesLeftIsRefusedBeforeReading) {
  std::string bytes = BytesOf(CLibreriaSagome());
  // The record of an empty library ends with its count. The four bytes make it 0x7FFFFFFF, or
  // 2147483647 symbols with no byte behind them, which has to be refused by comparing it with the
  // bytes left, not by making room first.
  bytes.replace(bytes.size() - 4, 4, std::string("\xff\xff\xff\x7f", 4));
  platform::ScopedRecordingSink sink;
  CLibreriaSagome lib;
  EXPECT_FALSE(lib.Read(*MemoryOf(bytes)));
  EXPECT_FALSE(sink->Messages().empty());
}

TEST(Symbols, NewerRecordVersionIsRefusedWithTheVersionMessage) {
  std::string bytes = BytesOf(CLibreriaSagome());
  // The version text starts at byte 4, after four leading bytes, so byte 5 is its major digit.
  bytes[5] = '2';  // "v1.00" -> "v2.00"
  platform::ScopedRecordingSink sink;
  CLibreriaSagome lib;
  EXPECT_FALSE(lib.Read(*MemoryOf(bytes)));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find("newer version"), std::string::npos);
}

TEST(Symbols, FileHoldsTheRecordWithoutNameAndRefusesTrailingBytes) {
  const fs::path dir = testsupport::FreshDir("symbol-file");
  ASSERT_TRUE(LineSymbol("stored name").WriteFile(dir / "title.kws"));
  const std::string bytes = testsupport::ReadFileBytes(dir / "title.kws");
  EXPECT_EQ(bytes.find("stored name"), std::string::npos);
  CSagoma s;
  ASSERT_TRUE(s.ReadFile(dir / "title.kws"));
  EXPECT_EQ(s.GetName(), "title");

  testsupport::WriteFileBytes(dir / "long.kws", bytes + "x");
  platform::ScopedRecordingSink sink;
  // Has a name and a size of its own, so the checks below show that a refused file changes
  // neither.
  CSagoma other = LineSymbol("other", 5);
  EXPECT_FALSE(other.ReadFile(dir / "long.kws"));
  EXPECT_EQ(other.GetName(), "other");
  EXPECT_DOUBLE_EQ(other.LargerExtent(), 5.0);
}

// ---- Archiving: g_SymbolLibrary is loaded from a test folder and pathFor points into it.

fs::path g_archiveFolder;

// ArchiveSymbols gets this as a plain function pointer, which cannot carry a folder with it; hence
// the variable above. For a name that would leave the folder StyleFilePath gives an empty path,
// and so this gives an empty string.
std::string PathInArchive(const std::string& name) {
  return annotation::StyleFilePath(g_archiveFolder, name, annotation::SymbolFileExtension()).string();
}

// Each test starts with a new folder holding "nut.kws" of size 1, already loaded into the
// program-wide library. Files that a test adds afterwards are on disk but unknown to the library
// until it is reloaded.
class Archive : public ::testing::Test {
 protected:
  void SetUp() override {
    g_archiveFolder = testsupport::FreshDir("symbol-archive");
    ASSERT_TRUE(LineSymbol("nut", 1).WriteFile(g_archiveFolder / "nut.kws"));
    ASSERT_TRUE(g_SymbolLibrary.LoadFolder(g_archiveFolder));
    nutBytes_ = testsupport::ReadFileBytes(g_archiveFolder / "nut.kws");
  }
  // The library is shared by the whole program, so its symbols must not stay for the next test.
  void TearDown() override { g_SymbolLibrary.RemoveAll(); }
  std::string nutBytes_;
};

TEST_F(Archive, SameDrawingWritesNothingAndAsksNothing) {
  platform::ScopedRecordingSink sink;
  CLibreriaSagome drawing;
  // Differs from the archived symbol only in the case of its name, which does not make it a
  // changed one.
  drawing.AddCopy(LineSymbol("NUT", 1));
  EXPECT_EQ(drawing.ArchiveSymbols(&PathInArchive), 0);
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_FALSE(fs::exists(g_archiveFolder / "nut_1.kws"));
}

TEST_F(Archive, ChangedSymbolGoesToTheNextFreeNumberAndTheArchivedOneStays) {
  // Written after SetUp loaded the library, so only the disk shows that this number is taken. The
  // changed "nut" therefore has to go on to "nut_2".
  ASSERT_TRUE(LineSymbol("", 7).WriteFile(g_archiveFolder / "nut_1.kws"));
  const std::string taken = testsupport::ReadFileBytes(g_archiveFolder / "nut_1.kws");
  platform::ScopedRecordingSink sink;
  // The answer has to be queued before the call, because the question is asked while the symbols
  // are being archived.
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  CLibreriaSagome drawing;
  drawing.AddCopy(LineSymbol("nut", 4));
  EXPECT_EQ(drawing.ArchiveSymbols(&PathInArchive), 1);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(testsupport::ReadFileBytes(g_archiveFolder / "nut.kws"), nutBytes_);
  EXPECT_EQ(testsupport::ReadFileBytes(g_archiveFolder / "nut_1.kws"), taken);
  ASSERT_TRUE(fs::exists(g_archiveFolder / "nut_2.kws"));
  ASSERT_NE(g_SymbolLibrary.Find("nut_2"), nullptr) << "the library is reloaded";
  EXPECT_DOUBLE_EQ(g_SymbolLibrary.Find("nut_2")->LargerExtent(), 4.0);
}

TEST_F(Archive, NewSymbolNeverOverwritesAFileTheLibraryCouldNotLoad) {
  // The library has no "bolt", so the symbol counts as new, yet a file of that name exists. A
  // lookup in the library alone would overwrite it.
  testsupport::WriteFileBytes(g_archiveFolder / "bolt.kws", "not a symbol");
  platform::ScopedRecordingSink sink;
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  CLibreriaSagome drawing;
  drawing.AddCopy(LineSymbol("bolt"));
  EXPECT_EQ(drawing.ArchiveSymbols(&PathInArchive), 1);
  EXPECT_EQ(testsupport::ReadFileBytes(g_archiveFolder / "bolt.kws"), "not a symbol");
  EXPECT_TRUE(fs::exists(g_archiveFolder / "bolt_1.kws"));
}

TEST_F(Archive, DecliningWritesNothing) {
  platform::ScopedRecordingSink sink;
  sink->QueueAnswer(platform::MessageAnswer::No);
  CLibreriaSagome drawing;
  drawing.AddCopy(LineSymbol("washer"));
  // One new and one changed symbol share a single question, and the answer No holds for both.
  drawing.AddCopy(LineSymbol("nut", 9));
  EXPECT_EQ(drawing.ArchiveSymbols(&PathInArchive), 0);
  EXPECT_EQ(sink->Messages().size(), 1u);
  EXPECT_FALSE(fs::exists(g_archiveFolder / "washer.kws"));
  EXPECT_FALSE(fs::exists(g_archiveFolder / "nut_1.kws"));
}

TEST_F(Archive, NamesThatWouldLeaveTheFolderAreNeverWritten) {
  const fs::path outside = g_archiveFolder.parent_path();
  platform::ScopedRecordingSink sink;
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  CLibreriaSagome drawing;
  for (const char* name : {"../escape", "..", "a\\b", "c:d", "bell\a", "what?"}) drawing.AddCopy(LineSymbol(name));
  drawing.ArchiveSymbols(&PathInArchive);
  EXPECT_FALSE(fs::exists(outside / "escape.kws"));
  std::vector<std::string> files;
  // Lists the whole folder and does not look for the bad names one by one, so a file written under
  // an altered name would be found as well.
  for (const auto& e : fs::directory_iterator(g_archiveFolder)) files.push_back(e.path().filename().string());
  EXPECT_EQ(files, std::vector<std::string>{"nut.kws"});
}

}  // namespace
