// The program-wide text styles loaded from their folder: one ".tst" file per style named by its
// title, in an order that does not depend on the file system, case twins and unusable names
// skipped with a warning, "Standard.tst" standing in for the built-in default, and the hand-made
// fixture read field by field.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace {

// A ".tst" file: the style's record without its name.
void WriteStyleFile(const fs::path& path, float height) {
  // All fields but the height keep their defaults, so the height tells a test which file a loaded
  // style came from.
  CStileTesto s;
  s.height = height;
  CMioMemFile f;
  s.Write(f, false);
  testsupport::WriteFileBytes(path, std::string(reinterpret_cast<const char*>(f.Data()), f.GetLength()));
}

std::vector<std::string> Names(const CTabellaStiliTesto& t) {
  std::vector<std::string> names;
  for (int i = 0; i < t.GetSize(); ++i) names.push_back(t.GetName(i));
  return names;
}

int CountContaining(platform::RecordingMessageSink& sink, const std::string& part) {
  int n = 0;
  // Counts messages and not occurrences: each comparison adds 0 or 1. The search respects case, so
  // "title.tst" does not match "TITLE.tst".
  for (const auto& m : sink.Messages()) n += m.text.find(part) != std::string::npos;
  return n;
}

}  // namespace

TEST(TextStyleFile, HandMadeFixtureReadsFieldByField) {
  platform::ScopedRecordingSink sink;
  CStileTesto s;
  ASSERT_TRUE(annotation::LoadTextStyleFromFile(s, testsupport::FixtureDir() / "annotation" / "Title.tst"));
  EXPECT_EQ(s.name, "Title") << "the name is the file's title";
  EXPECT_EQ(s.faceName, "Arial");
  EXPECT_EQ(s.kind, 1);
  EXPECT_FLOAT_EQ(s.height, 2.5f);
  // The record's first mirror byte flips the text left to right: the model's upsideDown field.
  EXPECT_EQ(s.upsideDown, 1);
  EXPECT_EQ(s.backwards, 0);
  EXPECT_FLOAT_EQ(s.widthFactor, 0.75f);
  EXPECT_FLOAT_EQ(s.obliqueAngle, 0.5f);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(TextStyleFile, BrokenFilesAreRefusedWithAMessage) {
  const fs::path dir = testsupport::FreshDir("tst-broken");
  const std::string good = testsupport::ReadFileBytes(testsupport::FixtureDir() / "annotation" / "Title.tst");
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Each case damages the valid fixture in one place, except the empty one. Byte 18 is the font
  // style: the version takes four leading bytes and five characters, the face name "Arial" the
  // same again, and 9 + 9 = 18.
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() - 1)},
      {"a byte after the record", good + "x"},
      {"font style 4", std::string(good).replace(18, 1, "\x04")},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    const fs::path path = dir / "Broken.tst";
    testsupport::WriteFileBytes(path, c.bytes);
    CStileTesto s;
    // A mark that must survive: a file refused halfway may not leave the fields read so far in the
    // caller's style.
    s.faceName = "kept";
    EXPECT_FALSE(annotation::LoadTextStyleFromFile(s, path)) << c.what;
    EXPECT_EQ(s.faceName, "kept") << c.what;
    EXPECT_EQ(CountContaining(*sink, platform::LoadString(platform::kStrUnknownFileFormat)), 1) << c.what;
  }
  platform::ScopedRecordingSink sink;
  CStileTesto s;
  // A file that cannot be opened is reported by its name, unlike one that opens but has a bad
  // format.
  EXPECT_FALSE(annotation::LoadTextStyleFromFile(s, dir / "missing.tst"));
  EXPECT_EQ(CountContaining(*sink, "missing.tst"), 1);
}

TEST(TextStyleFolder, StandardFileReplacesTheDefault) {
  const fs::path dir = testsupport::FreshDir("tst-standard");
  WriteStyleFile(dir / "Standard.tst", 1.25f);
  CTabellaStiliTesto t;
  // The new table already holds a built-in "Standard". Loading must replace it and not refuse the
  // file as a twin, so one style is left, with the file's height.
  ASSERT_TRUE(t.LoadFolder(dir));
  ASSERT_EQ(Names(t), std::vector<std::string>{"Standard"});
  EXPECT_FLOAT_EQ(t.GetAt(0)->height, 1.25f);
}

TEST(TextStyleFolder, LoadsInCaseBlindOrderAndSkipsTwinsAndStrangers) {
  platform::ScopedRecordingSink sink;
  const fs::path dir = testsupport::FreshDir("tst-order");
  // Created in an order unlike the sorted one; the folder's own order must not matter.
  WriteStyleFile(dir / "title.tst", 1.0f);
  // Needs a file system that keeps names differing only in case apart. 'I' (0x49) is below 'i'
  // (0x69), so "TITLE" is the byte-wise first of the two and its height 2 is the one kept.
  WriteStyleFile(dir / "TITLE.tst", 2.0f);
  // The extension is matched without regard to case, so this file is loaded too.
  WriteStyleFile(dir / "Bold.TST", 3.0f);
  WriteStyleFile(dir / "arrows.tst", 4.0f);
  WriteStyleFile(dir / "bad\x01name.tst", 5.0f);
  // The bare version text without the bytes that lead it in a record, so reading fails at the very
  // start.
  testsupport::WriteFileBytes(dir / "Broken.tst", "v1.00");
  testsupport::WriteFileBytes(dir / "notes.txt", "not a style");
  // A folder can carry the extension as well; it must not be taken for a style.
  fs::create_directory(dir / "Folder.tst");

  CTabellaStiliTesto t;
  ASSERT_TRUE(t.LoadFolder(dir));
  // The loaded styles come first in case-blind order. No file gave a "Standard", so the built-in
  // one is added behind them and not sorted in.
  EXPECT_EQ(Names(t), (std::vector<std::string>{"arrows", "Bold", "TITLE", "Standard"}));
  EXPECT_FLOAT_EQ(t.GetAt(2)->height, 2.0f) << "of two case twins the byte-wise first is kept";
  EXPECT_EQ(CountContaining(*sink, "title.tst"), 1) << "the skipped twin is named in a warning";
  EXPECT_EQ(CountContaining(*sink, "control characters"), 1);
  EXPECT_EQ(CountContaining(*sink, platform::LoadString(platform::kStrUnknownFileFormat)), 1) << "Broken.tst";
}

TEST(TextStyleFolder, MissingFolderKeepsTheTable) {
  CTabellaStiliTesto t;
  CStileTesto kept;
  kept.name = "Kept";
  // Goes in beside the "Standard" that a new table has. Both must still be there after the failed
  // load, so the table may not be cleared before the folder is known to exist.
  t.Add(kept);
  EXPECT_FALSE(t.LoadFolder(testsupport::FreshDir("tst-none") / "absent"));
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Standard", "Kept"}));
}

TEST(StyleNames, NamesThatWouldLeaveTheFolderMakeNoPath) {
  const fs::path folder = "/data/TextStyles";
  // Names that are empty, point to a folder, hold a separator or a colon, or contain a control
  // character, which includes 0x7F.
  for (const char* bad : {"", ".", "..", "../evil", "a/b", "a\\b", "c:x", "tab\there", "line\nfeed", "del\x7F"})
    EXPECT_TRUE(annotation::StyleFilePath(folder, bad, ".tst").empty()) << bad;
  // Two dots inside a name are harmless; only the whole name ".." leads out of the folder.
  EXPECT_EQ(annotation::StyleFilePath(folder, "Title 2..3", ".tst"), folder / "Title 2..3.tst");
  // Letters beyond ASCII are allowed, so the control character test must not catch bytes above
  // 0x7F.
  EXPECT_EQ(annotation::StyleFilePath(folder, "Größe", ".tst"), folder / "Größe.tst");
}
