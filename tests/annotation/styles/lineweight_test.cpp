// The lineweight table: typed numbers to hundredths of a millimetre and back, the texts in both
// units (never with the locale's comma), sorted insertion, the 16-bit clamp, the record against a
// hand-made fixture, refused records that leave the table as it was, and the combo rows.
#include <gtest/gtest.h>

#include <clocale>

#include "TestSupport.h"
#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/lines/Lineweights.h"
#include "annotation/styles/records/StyleNames.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace lineweight_test {

namespace fs = std::filesystem;

// The length is passed explicitly because records are full of zero bytes, at which a plain C
// string would end.
std::string Bytes(const CMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

std::string RecordOf(const CDialSpessoriLinea& t) {
  CMioMemFile f;
  t.Write(f);
  return Bytes(f);
}

// The position stands at the end after the write, so without the seek Read would find no data.
bool ReadRecord(CDialSpessoriLinea& t, const std::string& bytes) {
  CMioMemFile f;
  f.Write(bytes.data(), bytes.size());
  f.SeekToBegin();
  return t.Read(f);
}

TEST(Lineweights, TypedNumbersBecomeHundredthsOfAMillimetre) {
  const CDialSpessoriLinea t;
  struct Case {
    double typed;
    int units;
    int stored;
  };
  // The 0.49 is added before truncation so that a product slightly below a whole number still
  // lands on it: 0.33 mm gives 33 + 0.49 and is cut to 33. 1e30 does not fit an int at all and has
  // to come out as the maximum.
  const Case cases[] = {
      {0.33, annotation::kLineweightMillimetres, 33}, {0.25, annotation::kLineweightMillimetres, 25},
      {0.012, annotation::kLineweightInches, 30},  // 30.48 + 0.49 = 30.97, truncated
      {0.0, annotation::kLineweightMillimetres, 0},   {1e30, annotation::kLineweightMillimetres, kMaxLineweight},
  };
  for (const Case& c : cases) EXPECT_EQ(t.UnitsToLineweight(c.typed, c.units), c.stored) << c.typed;
}

TEST(Lineweights, TextsInBothUnitsMarkTheDefault) {
  CDialSpessoriLinea t;
  const int i25 = t.IndexOf(25);
  EXPECT_EQ(t.GetText(i25), "0.25 mm (Default)");
  EXPECT_EQ(t.GetText(t.IndexOf(5)), "0.05 mm");
  EXPECT_EQ(t.GetText(0), "ByLayer");
  EXPECT_EQ(t.GetText(4), "ByColor");
  // The texts are stored and not made on request, so a change of units shows only after
  // RebuildTexts. The order of the entries does not depend on the units, which is why i25 can be
  // used again.
  t.units = annotation::kLineweightInches;
  t.RebuildTexts();
  EXPECT_EQ(t.GetText(i25), "0.010'' (Default)");
  EXPECT_EQ(t.GetText(t.IndexOf(300)), "0.119''");
  // Indexes out of range give an empty text or 0. The colours run from 0 to 255, so 256 is the
  // first one past the end.
  EXPECT_EQ(t.GetText(99), "");
  EXPECT_EQ(t.GetAt(-1), 0);
  EXPECT_EQ(t.GetColourLineweight(256), 0);
  EXPECT_EQ(t.GetColourLineweight(255), 25);
}

TEST(Lineweights, InsertKeepsAscendingOrderAfterTheCodes) {
  CDialSpessoriLinea t;
  ASSERT_TRUE(t.InsertSorted(33));
  EXPECT_EQ(t.GetAt(t.IndexOf(33) - 1), 30);
  EXPECT_EQ(t.GetAt(t.IndexOf(33) + 1), 35);
  EXPECT_FALSE(t.InsertSorted(30)) << "0.012 in gives 30, which is offered already";
  ASSERT_TRUE(t.InsertSorted(1000));
  EXPECT_EQ(t.GetAt(t.GetCount() - 1), 1000);
  // 30 entries in a new table plus 33 and 1000; the refused 30 adds nothing.
  EXPECT_EQ(t.GetCount(), 32);
}

TEST(Lineweights, ValuesBeyondSixteenBitsAreClampedBeforeTheyAreStored) {
  CDialSpessoriLinea t;
  ASSERT_TRUE(t.InsertSorted(40000));  // 400 mm: wrapped to 16 bits it would read back as -25536
  ASSERT_FALSE(t.InsertSorted(-7)) << "clamped to 0, which is offered";
  // The check goes through the record because values are stored there in 16 bits: 40000 would turn
  // into 40000 - 65536 = -25536, which is no lineweight.
  CDialSpessoriLinea back;
  ASSERT_TRUE(ReadRecord(back, RecordOf(t)));
  EXPECT_EQ(back.GetAt(back.GetCount() - 1), kMaxLineweight);
  EXPECT_EQ(back.IndexOf(-7), -1);
  EXPECT_EQ(annotation::ClampLineweight(-1), 0);
  // 32768 is the first value that a signed 16-bit number cannot hold.
  EXPECT_EQ(annotation::ClampLineweight(32768), kMaxLineweight);
}

TEST(Lineweights, HandMadeFixtureReadsFieldByFieldAndWritesBackTheSame) {
  platform::ScopedRecordingSink sink;
  const fs::path path = testsupport::FixtureDir() / "annotation" / "inches.lwe";
  CDialSpessoriLinea t;
  ASSERT_TRUE(t.LoadFromFile(path));
  // The five negative codes come first, then the lineweights in ascending order.
  EXPECT_EQ(t.Lineweights(), (std::vector<int>{-1, -2, -3, -4, -5, 0, 33}));
  EXPECT_EQ(t.GetColourLineweight(0), 25);
  EXPECT_EQ(t.GetColourLineweight(1), 50);
  EXPECT_EQ(t.units, annotation::kLineweightInches);
  EXPECT_EQ(t.defaultLineweight, 33);
  EXPECT_EQ(t.applyOnScreen, 0);
  EXPECT_EQ(t.colourAssociationsInPrint, 1);
  // Entry 6 is 33: 0.33 / 25.4 = 0.01299, shown as 0.013. It carries the default mark because the
  // record names 33 as default, so the mark follows the field and is not tied to 25.
  EXPECT_EQ(t.GetText(6), "0.013'' (Default)");
  EXPECT_EQ(RecordOf(t), testsupport::ReadFileBytes(path));
  EXPECT_TRUE(sink->Messages().empty());

  const fs::path saved = testsupport::FreshDir("lwe") / "copy.lwe";
  ASSERT_TRUE(t.SaveToFile(saved));
  EXPECT_EQ(testsupport::ReadFileBytes(saved), testsupport::ReadFileBytes(path));
}

TEST(Lineweights, NewTableWritesTheRecordOfANewDrawing) {
  // The drawing model's stand-in writes the same bytes for a new drawing: files made before this
  // library was installed read back unchanged.
  const std::string fixture = testsupport::ReadFileBytes(testsupport::FixtureDir() / "annotation" / "inches.lwe");
  const std::string fresh = RecordOf(CDialSpessoriLinea());
  // A lineweight takes 2 bytes, so 30 - 7 = 23 more entries make the record 46 bytes longer; the
  // other fields keep their size.
  ASSERT_EQ(fresh.size(), fixture.size() + 23 * 2) << "30 lineweights instead of 7";
  // The text length 5 in 4 bytes, the version text, then the count 30 (hex 1e), low byte first.
  EXPECT_EQ(fresh.substr(0, 13), std::string("\x05\0\0\0v1.00\x1e\0\0\0", 13));
}

TEST(Lineweights, ABadRecordIsRefusedWholeAndChangesNothing) {
  const std::string good = testsupport::ReadFileBytes(testsupport::FixtureDir() / "annotation" / "inches.lwe");
  // The list starts after 4 + 5 + 4 = 13 bytes. Seven entries of 2 bytes put the colours at 27,
  // and 256 colours of 2 bytes put the units at 539.
  constexpr std::size_t kFirstLineweight = 13, kColours = kFirstLineweight + 7 * 2, kUnits = kColours + 512;
  struct Case {
    const char* what;
    std::string bytes;
    int message;
  };
  // Numbers are patched low byte first: "\xfa\xff" is -6, one below the last code, and "\xfe\xff"
  // is -2. The count gets only its two low bytes, which makes it 32767. The version text starts at
  // 4, after its length; a well-formed but higher version has a message of its own.
  const Case cases[] = {
      {"cut in the colours", good.substr(0, kColours + 10), platform::kStrUnknownFileFormat},
      {"count beyond the data", std::string(good).replace(9, 2, "\xff\x7f"), platform::kStrUnknownFileFormat},
      {"code -6 in the list", std::string(good).replace(kFirstLineweight, 2, "\xfa\xff"),
       platform::kStrUnknownFileFormat},
      {"negative colour lineweight", std::string(good).replace(kColours, 2, "\xff\xff"),
       platform::kStrUnknownFileFormat},
      {"units 2", std::string(good).replace(kUnits, 1, "\x02"), platform::kStrUnknownFileFormat},
      {"negative default", std::string(good).replace(kUnits + 4, 2, "\xfe\xff"), platform::kStrUnknownFileFormat},
      {"newer version", std::string(good).replace(4, 5, "v1.01"), platform::kStrNewerFormatVersion},
      {"malformed version", std::string(good).replace(4, 5, "v1,00"), platform::kStrUnknownFileFormat},
  };
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    CDialSpessoriLinea t;
    // Makes the table differ from a new one, so a reader that fell back to the defaults would be
    // noticed as well.
    t.InsertSorted(33);
    const std::string before = RecordOf(t);
    EXPECT_FALSE(ReadRecord(t, c.bytes)) << c.what;
    EXPECT_EQ(RecordOf(t), before) << c.what;
    // ASSERT, because the next line takes the first message and must not run on an empty list.
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    EXPECT_EQ(sink->Messages()[0].text.substr(0, 8), platform::LoadString(c.message).substr(0, 8)) << c.what;
  }
}

TEST(Lineweights, FileWithBytesAfterTheRecordIsRefused) {
  platform::ScopedRecordingSink sink;
  const fs::path path = testsupport::FreshDir("lwe-tail") / "tail.lwe";
  testsupport::WriteFileBytes(
      path, testsupport::ReadFileBytes(testsupport::FixtureDir() / "annotation" / "inches.lwe") + "!");
  CDialSpessoriLinea t;
  EXPECT_FALSE(t.LoadFromFile(path));
  // The fixture is in inches, so millimetres here show that nothing was taken over from the
  // refused file, although its record was complete.
  EXPECT_EQ(t.units, annotation::kLineweightMillimetres);
  EXPECT_FALSE(t.LoadFromFile(path.parent_path() / "absent.lwe"));
  EXPECT_EQ(sink->Messages().size(), 2u);
}

TEST(Lineweights, ComboRowsWithAndWithoutCodes) {
  const CDialSpessoriLinea t;
  annotation::ComboRowList combo;
  std::vector<int> images;
  t.FillCombo(combo, false, {10, 20, 30}, &images);
  // 30 entries and the row that opens the lineweight manager.
  ASSERT_EQ(combo.GetCount(), 31);
  EXPECT_EQ(combo.Row(0)->text, "  ByLayer");
  EXPECT_EQ(combo.Row(30)->text, "  Lineweight manager.....");
  EXPECT_EQ(combo.Row(30)->value, kLineweightManagerRow);
  EXPECT_EQ(combo.Row(30)->icon, -1);
  EXPECT_EQ(combo.Row(10)->icon, 10);
  // The three given images go to entries 0, 3 and 4, the codes -1, -4 and -5; the others get 0.
  EXPECT_EQ(std::vector<int>(images.begin(), images.begin() + 6), (std::vector<int>{10, 0, 0, 20, 30, 0}));
  EXPECT_EQ(images.size(), 30u);

  combo.SetSelected(2);  // "Default": a code row is chosen again by its text
  t.FillCombo(combo, false, {10, 20, 30});
  EXPECT_EQ(combo.GetSelected(), 2);

  t.FillCombo(combo, true, {10, 20, 30});
  // Without the five codes and without the manager row 25 are left. The first is entry 5, so row
  // and entry index differ by 5 from here on.
  ASSERT_EQ(combo.GetCount(), 25);
  EXPECT_EQ(combo.Row(0)->text, "  0.00 mm");
  EXPECT_EQ(combo.Row(0)->icon, 5) << "icons keep the entry's index";
}

TEST(Lineweights, GermanLocaleChangesNoTextAndNoKey) {
  // Copied into a string, because the next setlocale call may overwrite the text behind the
  // returned pointer.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // A failed call leaves the locale as it was, so the skip has nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  CDialSpessoriLinea t;
  const std::string millimetres = t.GetText(t.IndexOf(25));
  t.units = annotation::kLineweightInches;
  t.RebuildTexts();
  const std::string inches = t.GetText(t.IndexOf(25));
  const std::string key = annotation::StyleNameKey("Maße");
  // The locale belongs to the whole process, so the results are collected first and compared only
  // after it is restored.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(millimetres, "0.25 mm (Default)");
  EXPECT_EQ(inches, "0.010'' (Default)");
  EXPECT_EQ(key, "MAßE") << "folded by the code page, not by the locale";
}

}  // namespace lineweight_test
