// Hatch patterns: the ".hst" record against a fixture written by hand, the all-or-nothing readers
// and version gate, the library's names, families and stream record, the folder loader and saver,
// the install folder's patterns, and what the region fill is handed.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "TestSupport.h"
#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/hatches/HatchPatterns.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/files/RegularFile.h"
#include "platform/messages/Message.h"

namespace {

std::filesystem::path Fixture() { return testsupport::FixtureDir() / "annotation" / "Grid.hst"; }

// The path goes two levels up from the fixture folder to reach the tree that holds
// resources/install, so tests using it read the patterns that are shipped, not a copy made for the
// tests.
std::filesystem::path InstallFolder() {
  return testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / "HatchStyles";
}

// Copies the whole buffer whatever the read position is. The length is passed explicitly, so a
// zero byte inside a record does not end the string.
std::string Bytes(const CMioMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Writing leaves the position behind the last byte, so without the rewind a following Read would
// start at the end of the data.
void Fill(CMioMemFile& f, const std::string& bytes) {
  f.Write(bytes.data(), bytes.size());
  f.SeekToBegin();
}

// Binary mode keeps "\r\n" and raw record bytes exactly as given. The stream closes on return, so
// callers can open the file at once.
void WriteText(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

// Gives the pattern one default line family. An empty name is allowed, since several tests need a
// slot without a name.
annotation::HatchStyle Named(const std::string& name, const std::string& family = {}) {
  annotation::HatchStyle p;
  p.name = name;
  p.family = family;
  p.lines.emplace_back();
  return p;
}

// Keeps the list's own order, so comparing the result with a vector checks the sorting as well as
// the contents.
std::vector<std::string> FamilyList(const CLibreriaTratteggi& library) {
  std::vector<std::string> out;
  for (int i = 0; i < library.Families().GetSize(); ++i) out.push_back(library.Families().GetAt(i));
  return out;
}

}  // namespace

// Checks both directions against the same fixture: the field checks catch a misread value, and the
// byte comparison catches a field that is read but written differently or dropped.
TEST(HatchFile, HandWrittenFileReadsEveryFieldAndWritesBackTheSameBytes) {
  platform::ScopedRecordingSink sink;
  annotation::HatchStyle p;
  ASSERT_TRUE(p.ReadFile(Fixture()));
  EXPECT_EQ(p.name, "Grid");
  EXPECT_EQ(p.description, "Test grid");
  EXPECT_EQ(p.family, "Test");
  EXPECT_EQ(p.scale, 2.0);
  EXPECT_EQ(p.angle, 0.5);
  EXPECT_EQ(p.floodFill, 1);
  EXPECT_EQ(p.fillColour, 3);
  EXPECT_EQ(p.fillTransparency, 40);
  // This has to stop the test on failure, because the reference taken next would point into an
  // empty vector.
  ASSERT_EQ(p.lines.size(), 1u);
  const annotation::HatchLineFamily& l = p.lines[0];
  EXPECT_EQ(l.linetype.name, "Dashes");
  EXPECT_EQ(l.linetype.dashes.size(), 3u);
  EXPECT_EQ(l.colour, 2);
  EXPECT_EQ(l.lineweight, 35);
  EXPECT_EQ(l.angle, 0.25);
  EXPECT_EQ(l.shift, 1.5);
  EXPECT_EQ(l.spacing, -4.0);
  EXPECT_EQ(l.originX, 1.0);
  EXPECT_EQ(l.originY, 2.0);
  EXPECT_TRUE(p.symbols.empty());

  // The copy goes to a fresh folder so that the fixture itself is never overwritten.
  const auto out = testsupport::FreshDir("hst") / "Grid.hst";
  ASSERT_TRUE(p.WriteFile(out));
  EXPECT_EQ(testsupport::ReadFileBytes(out), testsupport::ReadFileBytes(Fixture()));
  EXPECT_TRUE(sink->Messages().empty());
}

// Each case puts one defect into a copy of the good bytes, so a refusal can be traced to that
// defect. The target pattern already has a name and a line, which would show a read that stored
// some fields before it failed.
TEST(HatchFile, DamagedOrNewerRecordsRefuseTheWholePattern) {
  const std::string bytes = testsupport::ReadFileBytes(Fixture());
  const std::size_t lineArray = bytes.find("v1.00", bytes.find("Test") + 4);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string newerFamily = bytes;
  // Five characters replace five, so all later fields keep their offsets and the version text is
  // the only difference.
  newerFamily.replace(bytes.find("v1.00", lineArray + 9), 5, "v1.01");  // the family's own version
  std::string hugeCount = bytes;
  hugeCount[lineArray + 9] = '\x7f';  // the line count after the array's version text
  std::string trailing = bytes + "x";
  const Case cases[] = {{"cut short", bytes.substr(0, bytes.size() - 6)},
                        {"newer family", newerFamily},
                        {"count beyond the bytes", hugeCount},
                        {"bytes after the record", trailing}};
  const auto dir = testsupport::FreshDir("hst-bad");
  for (const Case& c : cases) {
    // A sink for each case starts the count at zero, so exactly one message has to come from this
    // read alone.
    platform::ScopedRecordingSink sink;
    WriteText(dir / "Bad.hst", c.bytes);
    annotation::HatchStyle p = Named("Kept");
    EXPECT_FALSE(p.ReadFile(dir / "Bad.hst")) << c.what;
    EXPECT_EQ(p.name, "Kept") << c.what;
    EXPECT_EQ(p.lines.size(), 1u) << c.what << ": a refused record changes nothing";
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
  }
  // The loop only counts messages. This second read of the newer record checks that its message
  // names the version as the reason.
  platform::ScopedRecordingSink sink;
  WriteText(dir / "Bad.hst", newerFamily);
  annotation::HatchStyle p;
  p.ReadFile(dir / "Bad.hst");
  EXPECT_NE(sink->Messages()[0].text.find("invalid format version"), std::string::npos);
}

// Add returns the new index, or -1 for a name already taken. The refused "brick" uses up no slot,
// so the empty name that follows gets index 1.
TEST(HatchLibrary, NamesAreUniqueWithoutRegardToCase) {
  CLibreriaTratteggi library;
  EXPECT_EQ(library.Add(Named("BRICK")), 0);
  EXPECT_EQ(library.Add(Named("brick")), -1);
  EXPECT_EQ(library.Add(Named("")), 1) << "an empty name holds its slot";
  EXPECT_FALSE(library.IsValid(1));
  // The slot at index 1 does have an empty name, yet a search for an empty name must not find it.
  EXPECT_EQ(library.FindIndex(""), -1);
  EXPECT_EQ(library.FindIndex("Brick"), 0);
  annotation::HatchStyle again = Named("Brick");
  // The suffix goes on the pattern's own spelling: "Brick" clashes with "BRICK" and becomes
  // "Brick_1", not "BRICK_1".
  library.MakeUniqueName(again);
  EXPECT_EQ(again.name, "Brick_1");
}

// The file mixes both line endings. Of the two spellings the first one read stays, and sorting
// ignores case: by plain byte values "Steel" would come before "brick".
TEST(HatchLibrary, FamiliesFileListsCaseTwinsOnce) {
  const auto dir = testsupport::FreshDir("families");
  WriteText(dir / "Families.txt", "Steel\r\nbrick\nBrick\n");
  CLibreriaTratteggi library;
  ASSERT_TRUE(library.LoadFolder(dir));
  EXPECT_EQ(FamilyList(library), (std::vector<std::string>{"brick", "Steel"}));
  std::filesystem::remove(dir / "Families.txt");
  // A missing families file empties the list and returns false, unlike a missing folder, which
  // leaves the library as it is.
  EXPECT_FALSE(library.LoadFamilies(dir));
  EXPECT_EQ(library.Families().GetSize(), 0);
  library.Add(Named("Kept"));
  EXPECT_FALSE(library.LoadFolder(dir / "missing"));
  EXPECT_EQ(library.GetSize(), 1) << "a missing folder changes nothing";
}

// A pipe in the families file's place blocks a plain open until a writer comes; an oversized
// file is no families list. Both leave the list empty at once.
TEST(HatchLibrary, FamiliesFileThatIsAPipeOrTooLargeIsNotRead) {
  const auto dir = testsupport::FreshDir("families-hostile");
  // Creating the pipe must succeed, because LoadFamilies also returns false for a missing file and
  // the check below would then pass without testing the pipe.
  ASSERT_EQ(::mkfifo((dir / "Families.txt").c_str(), 0600), 0);
  CLibreriaTratteggi library;
  EXPECT_FALSE(library.LoadFamilies(dir));
  std::filesystem::remove(dir / "Families.txt");
  // The first line alone takes the text past the limit. It is also a valid family, so reading just
  // the permitted part of the file would leave "Steel" in the list and fail the test.
  WriteText(dir / "Families.txt", "Steel\n" + std::string(platform::kMaxListFileBytes, 'x'));
  EXPECT_FALSE(library.LoadFamilies(dir));
  EXPECT_EQ(library.Families().GetSize(), 0);
}

// Builds a record that Add could not produce, reads it into a library that already has families,
// then checks that what was read survives another write and read unchanged.
TEST(HatchLibrary, StreamRecordRenamesTwinsAndTakesFamiliesFromItsPatterns) {
  CLibreriaTratteggi source;
  source.Add(Named("ANSI31", "ANSI"));
  source.Add(Named("Mesh", "other"));
  source.Add(Named("", "ANSI"));
  annotation::HatchStyle twin = Named("ansi31", "Other");
  CMioMemFile f;
  source.Write(f);
  // A second ANSI31 that a library would refuse, appended by editing the record's count.
  std::string bytes = Bytes(f);
  CMioMemFile extra;
  twin.name = "ANSI31";
  twin.Write(extra, true);
  bytes += Bytes(extra);
  // The record starts with a four-byte length and the five characters of the version text, so byte
  // 9 is the low byte of the pattern count. It goes from 3 to 4 to take in the appended twin.
  bytes[9] = 4;

  platform::ScopedRecordingSink sink;
  CLibreriaTratteggi back;
  // Loads ANSI, ISO and Other beforehand, so a family left over from before the read would show up
  // in the list checked below.
  back.LoadFamilies(InstallFolder());
  CMioMemFile in;
  Fill(in, bytes);
  ASSERT_TRUE(back.Read(in));
  ASSERT_EQ(back.GetSize(), 4);
  EXPECT_EQ(back.GetName(0), "ANSI31");
  EXPECT_EQ(back.GetName(3), "ANSI31_1");
  EXPECT_EQ(back.GetName(2), "") << "empty-named slots keep their index";
  EXPECT_EQ(FamilyList(back), (std::vector<std::string>{"ANSI", "other"}))
      << "the families of the patterns, each once, none from before";
  EXPECT_TRUE(sink->Messages().empty());

  // The comparison starts from the library after the rename, not from the edited bytes, which
  // still hold "ANSI31" twice and so could not match.
  CMioMemFile again;
  back.Write(again);
  CLibreriaTratteggi third;
  CMioMemFile in2;
  Fill(in2, Bytes(again));
  ASSERT_TRUE(third.Read(in2));
  CMioMemFile last;
  third.Write(last);
  EXPECT_EQ(Bytes(last), Bytes(again));
}

// Losing the last two bytes damages the record's end, after pattern A. The target must still not
// take over A or lose its own pattern.
TEST(HatchLibrary, BadStreamRecordKeepsTheLibrary) {
  CLibreriaTratteggi source;
  source.Add(Named("A"));
  source.Add(Named("B"));
  CMioMemFile f;
  source.Write(f);
  const std::string bytes = Bytes(f);
  std::string newer = bytes;
  // Offset 4 skips the length in front of the version text.
  newer.replace(0 + 4, 5, "v2.00");
  for (const std::string& bad : {bytes.substr(0, bytes.size() - 2), newer}) {
    platform::ScopedRecordingSink sink;
    CLibreriaTratteggi target;
    target.Add(Named("Mine"));
    CMioMemFile in;
    Fill(in, bad);
    EXPECT_FALSE(target.Read(in));
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target.GetName(0), "Mine");
    EXPECT_EQ(sink->Messages().size(), 1u);
  }
}

TEST(HatchLibrary, EveryInstalledPatternLoads) {
  platform::ScopedRecordingSink sink;
  CLibreriaTratteggi library;
  ASSERT_TRUE(library.LoadFolder(InstallFolder()));
  std::size_t files = 0;
  // Adds 1 for each file with the pattern extension, so other files in the folder, such as the
  // families list, do not count.
  for (const auto& entry : std::filesystem::directory_iterator(InstallFolder()))
    files += entry.path().extension() == ".hst";
  EXPECT_GE(files, 11u) << "a new drawing takes the first 11";
  // Equal counts show that no file was refused and none was dropped because its name was already
  // taken.
  EXPECT_EQ(static_cast<std::size_t>(library.GetSize()), files);
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_EQ(FamilyList(library), (std::vector<std::string>{"ANSI", "ISO", "Other"}));
  const annotation::HatchStyle* ansi31 = library.GetAt(library.FindIndex("ANSI31"));
  ASSERT_NE(ansi31, nullptr);
  ASSERT_EQ(ansi31->lines.size(), 1u);
  EXPECT_NEAR(ansi31->lines[0].spacing, 3.175, 1e-12) << "1/8 inch in millimetres";
  // A quarter of pi, that is 45 degrees; angles are held in radians.
  EXPECT_NEAR(ansi31->lines[0].angle, 0.7853981633974483, 1e-12);
}

TEST(HatchLibrary, SavingAFolderReplacesOnlyPatternFiles) {
  const auto dir = testsupport::FreshDir("hatch-save");
  WriteText(dir / "Old.hst", "old");
  WriteText(dir / "Families.txt", "Keep\n");
  CLibreriaTratteggi library;
  library.Add(Named("New", "Keep"));
  // Joined to the folder unchanged, this name would lead to Escape.hst in the parent folder, which
  // is the path checked below.
  library.Add(Named("../Escape"));
  ASSERT_TRUE(library.SaveFolder(dir));
  EXPECT_TRUE(std::filesystem::exists(dir / "New.hst"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Old.hst")) << "replaced";
  EXPECT_TRUE(std::filesystem::exists(dir / "Families.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir.parent_path() / "Escape.hst")) << "names never leave the folder";

  // A pattern that cannot be written (its file name is taken by a folder) deletes nothing.
  WriteText(dir / "Old.hst", "old");
  std::filesystem::create_directory(dir / "Blocked.hst");
  library.Add(Named("Blocked"));
  platform::ScopedRecordingSink sink;
  // The save fails on "Blocked", and Old.hst, which a successful save would remove, must still be
  // there. Removing old files before all patterns are written would lose data here.
  EXPECT_FALSE(library.SaveFolder(dir));
  EXPECT_TRUE(std::filesystem::exists(dir / "Old.hst"));
}

// Follows the fixture's values into the structures the region fill reads. The fixture's scale is
// 2, yet the spacing arrives as -4, so the scale is not multiplied in at this stage.
TEST(HatchLibrary, RegionFillSeesThePatternFields) {
  annotation::HatchStyle p;
  ASSERT_TRUE(p.ReadFile(Fixture()));
  annotation::HatchSymbolGrid unnamed;
  unnamed.symbol.SetName("");
  p.symbols.push_back(unnamed);
  CLibreriaTratteggi library;
  ASSERT_EQ(library.Add(p), 0);
  const IHatchLibrary* hatches = AsHatchLibrary(&library);
  ASSERT_NE(hatches, nullptr);
  const CTratteggio* drawn = hatches->GetHatchPattern(0);
  ASSERT_NE(drawn, nullptr);
  EXPECT_TRUE(drawn->backgroundFill);
  EXPECT_EQ(drawn->backgroundTransparency, 40);
  ASSERT_EQ(drawn->lines.size(), 1u);
  const CLineaTratteggio& l = drawn->lines[0];
  EXPECT_EQ(l.spacing, -4.0) << "the sign says which side the lines step to";
  EXPECT_EQ(l.stagger, 1.5);
  EXPECT_FALSE(l.linetype.continuous);
  // The three stored entries arrive as two signed lengths, positive for pen down and negative for
  // pen up. The pattern length adds their sizes: 5 + 2 = 7.
  EXPECT_EQ(l.linetype.dashes, (std::vector<double>{5.0, -2.0}));
  EXPECT_EQ(l.linetype.patternLength, 7.0);
  EXPECT_TRUE(drawn->tiles.empty()) << "a grid of an unnamed symbol draws nothing";
  // The library holds one pattern, so index 1 is just past the end and gives null.
  EXPECT_EQ(hatches->GetHatchPattern(1), nullptr);
}

TEST(HatchLibrary, ComboRowsSkipEmptyNamesAndKeepNoStyleSelected) {
  CLibreriaTratteggi library;
  library.Add(Named("ANSI31"));
  library.Add(Named(""));
  library.Add(Named("NET"));
  annotation::ComboRowList combo;
  library.FillComboBox(combo);
  ASSERT_EQ(combo.GetCount(), 3);
  const struct {
    const char* text;
    // The value is the library index and the icon counts only the patterns shown. The empty slot 1
    // is skipped, so NET has value 2 but icon 1.
    int value, icon;
  } rows[] = {{"  No Style", -1, -1}, {"  ANSI31", 0, 0}, {"  NET", 2, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(combo.Row(i)->text, rows[i].text);
    EXPECT_EQ(combo.Row(i)->value, rows[i].value) << rows[i].text;
    EXPECT_EQ(combo.Row(i)->icon, rows[i].icon) << rows[i].text;
  }
  // Row 0 is No Style, whose value is -1. The selection is a row number, not a library index.
  combo.SetSelected(0);
  library.FillComboBox(combo);
  EXPECT_EQ(combo.GetSelected(), 0) << "a chosen No Style stays chosen";
  combo.SetSelected(2);
  library.FillComboBox(combo);
  EXPECT_EQ(combo.GetSelected(), -1) << "a pattern row is not kept by the refill";
}
