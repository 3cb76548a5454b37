// The shared helpers: wildcard matching, image codes by extension, folder copies and deletes by
// pattern, the percentage combo, the one-byte check-box exchange and the US short date.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include "../AppTestSupport.h"
#include "app/controls/WidgetUtils.h"
#include "app/shell/SharedUtils.h"

namespace fs = std::filesystem;

// The pattern has to cover the whole text, so "abcd" fails against "abc", while a star may stand
// for nothing. "abab" against "*ab" matches only when the star takes the first "ab" and leaves the
// second to the pattern; a matcher that settles for the first "ab" it finds would stop with text
// left over.
TEST(MatchWildcard, Table) {
  struct Case {
    const char* text;
    const char* pattern;
    bool ignoreCase;
    bool expected;
  };
  // "ab" and "abab" against "ab*ab" show that the parts around a star may not share characters:
  // the shortest match has four. "aXcYb" holds all three letters of "a*b*c", but not in that
  // order.
  const Case cases[] = {
      {"abab", "*ab", false, true},
      {"aXbXb", "a*b", false, true},
      {"abc", "a*d", false, false},
      {"", "**", false, true},
      {"", "", false, true},
      {"", "a*", false, false},
      {"Layer1", "layer*", true, true},
      {"Layer1", "layer*", false, false},
      {"abc", "abc", false, true},
      {"abcd", "abc", false, false},
      {"ab", "ab*ab", false, false},
      {"abab", "ab*ab", false, true},
      {"aXbYc", "a*b*c", false, true},
      {"aXcYb", "a*b*c", false, false},
      {"xyz", "***", false, true},
      {"WALL-2", "*ALL*", false, true},
      {"wall", "*ALL*", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchWildcard(c.text, c.pattern, c.ignoreCase), c.expected)
        << "'" << c.text << "' against '" << c.pattern << "' ignoreCase " << c.ignoreCase;
}

TEST(GetImageTypeFromExtension, Table) {
  struct Case {
    const char* path;
    int expected;
  };
  // Case does not matter, but the spelling has to be exact: "jpeg" and "tiff" are unknown although
  // "jpg" and "tif" are known. A missing or overlong extension also gives the unknown code instead
  // of an error.
  const Case cases[] = {{"a/b/photo.JPG", kImageTypeJpg},
                        {"x.tif", kImageTypeTif},
                        {"x.Gif", kImageTypeGif},
                        {"x.pcx", kImageTypePcx},
                        {"x.tga", kImageTypeTga},
                        {"x.bmp", kImageTypeBmp},
                        {"x.png", kImageTypePng},
                        {"x.jpeg", kImageTypeUnknown},
                        {"x.tiff", kImageTypeUnknown},
                        {"noextension", kImageTypeUnknown},
                        {"x.averyveryverylongextension", kImageTypeUnknown}};
  for (const Case& c : cases) EXPECT_EQ(GetImageTypeFromExtension(c.path), c.expected) << c.path;
}

TEST(CopyFolderFiles, WithoutOverwriteKeepsExistingTargetsAndCopiesTheOthers) {
  const fs::path from = testsupport::FreshDir("copy_from");
  const fs::path to = testsupport::FreshDir("copy_to");
  testsupport::WriteFileBytes(from / "a.txt", "new a");
  testsupport::WriteFileBytes(from / "b.txt", "new b");
  testsupport::WriteFileBytes(from / "c.dat", "new c");
  testsupport::WriteFileBytes(from / "README", "no dot");  // "*.*" takes names without a dot too
  fs::create_directories(from / "sub");
  testsupport::WriteFileBytes(from / "sub" / "d.txt", "deep");
  // The same name exists on both sides with different content, so the bytes left in the target
  // tell which side won.
  testsupport::WriteFileBytes(to / "a.txt", "user a");

  // Skipping a.txt because it already exists does not count as a failure, so the result is still
  // true.
  EXPECT_TRUE(CopyFolderFiles("*.*", from, to, false));
  EXPECT_EQ(testsupport::ReadFileBytes(to / "a.txt"), "user a");
  EXPECT_EQ(testsupport::ReadFileBytes(to / "b.txt"), "new b");
  EXPECT_EQ(testsupport::ReadFileBytes(to / "c.dat"), "new c");
  EXPECT_EQ(testsupport::ReadFileBytes(to / "README"), "no dot");
  // The copy stays on one level: neither the folder nor d.txt inside it reaches the target.
  EXPECT_FALSE(fs::exists(to / "sub"));

  // The upper-case pattern has to find the lower-case a.txt, so names are matched without regard
  // to case here.
  EXPECT_TRUE(CopyFolderFiles("*.TXT", from, to, true));
  EXPECT_EQ(testsupport::ReadFileBytes(to / "a.txt"), "new a");
}

TEST(CopyFolderFiles, StopsAtTheFirstFailedCopy) {
  const fs::path from = testsupport::FreshDir("copy_fail_from");
  const fs::path to = testsupport::FreshDir("copy_fail_to");
  for (const char* name : {"a", "b", "c"}) testsupport::WriteFileBytes(from / name, name);
  fs::create_directories(to / "b");  // a folder where file "b" must go: that copy fails
  EXPECT_FALSE(CopyFolderFiles("*", from, to, true));
  // These two checks depend on the files being taken in name order: a is copied, b fails and c is
  // not reached. The copy of a stays; nothing is rolled back.
  EXPECT_TRUE(fs::exists(to / "a"));
  EXPECT_FALSE(fs::exists(to / "c"));
}

TEST(DeleteFolderFiles, DeletesMatchingFilesOnly) {
  const fs::path dir = testsupport::FreshDir("delete_files");
  testsupport::WriteFileBytes(dir / "x.bck1", "1");
  testsupport::WriteFileBytes(dir / "y.kw1", "2");
  // A folder whose name fits the pattern has to survive, since only files are deleted.
  fs::create_directories(dir / "z.bck1");
  DeleteFolderFiles(dir, "*.bck1");
  EXPECT_FALSE(fs::exists(dir / "x.bck1"));
  EXPECT_TRUE(fs::exists(dir / "y.kw1"));
  EXPECT_TRUE(fs::is_directory(dir / "z.bck1"));
  DeleteFolderFiles({}, "*.*");  // no folder: nothing, not the working folder
}

TEST(FillPercentCombo, OffersTwentyNineStepsAndKeepsTheSelection) {
  apptest::EnsureApplication();
  QComboBox combo;
  FillPercentCombo(combo);
  // The checked entries fit steps of 5 from 0% to 85% (18 entries, 17 * 5 = 85), then steps of 1
  // from 90% to 100% (11 entries), which makes 29.
  ASSERT_EQ(combo.count(), 29);
  EXPECT_EQ(combo.itemText(0), "0%");
  EXPECT_EQ(combo.itemText(17), "85%");
  EXPECT_EQ(combo.itemText(18), "90%");
  EXPECT_EQ(combo.itemText(28), "100%");
  combo.setCurrentIndex(combo.findText("95%"));
  // Filling again replaces the entries instead of adding to them, so the count stays 29, and the
  // selection is found again by its text.
  FillPercentCombo(combo);
  EXPECT_EQ(combo.currentText(), "95%");
  EXPECT_EQ(combo.count(), 29);

  QComboBox other;
  other.addItem("42%");
  other.setCurrentIndex(0);
  // "42%" is not among the steps, so nothing may be selected. Qt by itself selects the first item
  // added to an empty combo, which would show 0% as if the user had chosen it.
  FillPercentCombo(other);
  EXPECT_EQ(other.currentIndex(), -1);
}

TEST(DDX_CheckByte, SavesOneOrZeroAndLoadsAnyNonZeroAsChecked) {
  apptest::EnsureApplication();
  QCheckBox box;
  // 7 is neither 0 nor 1: loading (false) shows it as checked, and saving (true) the untouched box
  // turns it into 1.
  std::uint8_t flag = 7;
  DDX_CheckByte(false, box, flag);
  EXPECT_TRUE(box.isChecked());
  DDX_CheckByte(true, box, flag);
  EXPECT_EQ(flag, 1);
  box.setChecked(false);
  DDX_CheckByte(true, box, flag);
  EXPECT_EQ(flag, 0);
}

TEST(DateUS, ShortFormWithoutLeadingZerosReadsBack) {
  struct Case {
    CivilDate date;
    const char* text;
  };
  const Case cases[] = {{{2026, 3, 4}, "3/4/2026"}, {{1999, 12, 31}, "12/31/1999"}, {{2023, 7, 4}, "7/4/2023"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateUS(c.date), c.text);
    const std::optional<CivilDate> back = ParseDateUS(c.text);
    // The check must stop the test here, because reading an empty optional below would be
    // undefined.
    ASSERT_TRUE(back.has_value()) << c.text;
    // Folding the date into one number compares all three parts at once: 3/4/2026 becomes
    // 20260304, so a swapped day and month would show.
    EXPECT_EQ(back->year * 10000 + back->month * 100 + back->day,
              c.date.year * 10000 + c.date.month * 100 + c.date.day);
  }
  EXPECT_EQ(FormatDateUS(CivilDate{}), "");
}
