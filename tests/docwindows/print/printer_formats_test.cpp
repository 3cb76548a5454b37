// Printers and paper formats: "PSize.ini" with quoted names, the sheet's upright and rotated
// items with the printable margins, the installed file, printer lookup by the cut device name
// and the print fields a printer block carries over.
#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdlib>
#include <filesystem>

#include "../view/ViewTestSupport.h"
#include "docwindows/print/PaperFormats.h"
#include "docwindows/printer/AppPrinter.h"
#include "docwindows/printer/PrinterBlock.h"
#include "docwindows/printer/PrinterList.h"
#include "platform/messages/Message.h"

namespace {

// Checks paper formats, the printer list and printer blocks, mostly on texts and blocks made in
// the tests. Formats() parses a format text into PaperSizes and builds the CFormatiCarta whose
// lookups, items and combo are then examined. An item's data is the one-based number of its
// format, positive for upright and negative for rotated. The printer tests send names and print
// fields through a block, whose device name has a fixed length. The last test works on the shared
// application printer, so it loads the defaults both before and after its changes.
CFormatiCarta Formats(const char* text) {
  PaperSizes sizes;
  sizes.LoadText(text);
  return CFormatiCarta(sizes);
}

TEST(PaperFormatsTest, QuotedNameWithACommaAndSkippedLines) {
  // Two of the four lines survive. The comma inside the quotes belongs to the name, the third line
  // lacks its last field, and the fourth has a width that is not a number.
  const CFormatiCarta f = Formats("\"Wide, custom\",300,200,1\nA4,210,297,0\nbroken,210,297\nbad,x,297,1\n");
  ASSERT_EQ(f.Formats().Formats().size(), 2u);
  double w = 0, h = 0;
  bool common = false;
  ASSERT_TRUE(f.FindByName("wide, CUSTOM", w, h, &common));
  EXPECT_EQ(w, 200);  // stored upright
  EXPECT_EQ(h, 300);
  EXPECT_TRUE(common);
  // A failed lookup still fills the sizes, with 210 x 297, so a caller has to look at the result
  // and not at the numbers.
  EXPECT_FALSE(f.FindByName("B9", w, h));
  EXPECT_EQ(w, 210);
  EXPECT_EQ(h, 297);
}

TEST(PaperFormatsTest, UprightAndRotatedItemsMatchTheAreaLessTheMargins) {
  const CFormatiCarta f = Formats("A4,210,297,1\nA3,297,420,0\n");
  // The margins take 15 off the short side and 40 off the long one: 210 - 15 = 195 and 297 - 40 =
  // 257. The turned area 257 x 195 therefore matches the rotated item, the full sheet matches
  // nothing, and a difference of 0.001 is already too much.
  struct Case {
    double areaW, areaH;
    int matched;  // item data, 0 none
  } cases[] = {{195, 257, 1}, {257, 195, -1}, {210, 297, 0}, {195, 257.001, 0}};
  for (const Case& c : cases) {
    const auto items = f.Items(false, "a4", c.areaW, c.areaH);
    ASSERT_EQ(items.size(), 4u);
    int matched = 0;
    for (const auto& item : items)
      if (item.matchesArea) matched = item.data;
    EXPECT_EQ(matched, c.matched) << c.areaW << " x " << c.areaH;
  }
  const auto items = f.Items(false, "", 0, 0);
  EXPECT_EQ(items[0].text, "A4 : 210 x 297");
  EXPECT_EQ(items[1].text, "A4 Rotated: 297 x 210 mm");
  // A3 is marked 0 and drops out, which leaves A4 upright and A4 rotated.
  EXPECT_EQ(f.Items(true, "", 0, 0).size(), 2u);  // only the common A4
  std::string name;
  double w = 0, h = 0;
  bool rotated = false;
  ASSERT_TRUE(f.GetSelection(-1, name, w, h, rotated));
  EXPECT_TRUE(rotated);
  // Works in place on the rotated sheet from GetSelection, so 297 x 210 becomes 257 x 195.
  print::PrintableOfFormat(w, h);
  EXPECT_EQ(w, 257);
  EXPECT_EQ(h, 195);
  EXPECT_FALSE(f.GetSelection(3, name, w, h, rotated));
}

TEST(PaperFormatsTest, ComboSelectsTheAreaFormat) {
  viewtest::EnsureApplication();
  const CFormatiCarta f = Formats("A4,210,297,1\nA3,297,420,1\n");
  QComboBox combo;
  f.FillCombo(combo, false, "A3", 405 - 25, 282);  // A3 rotated less the margins: 380 x 282
  ASSERT_GE(combo.currentIndex(), 0);
  // A3 is the second format in the list and the match is its rotated item, hence -2.
  EXPECT_EQ(combo.currentData().toInt(), -2);
  EXPECT_EQ(combo.count(), 4);
}

TEST(PaperFormatsTest, InstalledFileHasTheIsoAndNorthAmericanSeries) {
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  // The path of the installed file is built from this variable, so there is nothing to read
  // without it.
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is not set";
  const CFormatiCarta f(std::filesystem::path(source) / "resources/install/PSize.ini");
  double w = 0, h = 0;
  for (const char* name : {"A0", "A4", "A6", "B0", "B5", "Letter", "Legal", "Tabloid"})
    EXPECT_TRUE(f.FindByName(name, w, h)) << name;
  ASSERT_TRUE(f.FindByName("B4", w, h));
  // This is the ISO B4 sheet; the JIS sheet of the same name measures 257 x 364.
  EXPECT_EQ(w, 250);
  EXPECT_EQ(h, 353);
}

TEST(PrinterListTest, FindsAPrinterByTheCutDeviceName) {
  const std::string longName = "Office Laser Printer Second Floor Room 4";  // 40 characters
  // The name has to exceed the 31 characters that a block keeps, or the lookup by a cut name would
  // not be exercised.
  ASSERT_EQ(longName.size(), 40u);
  const CElencoStampanti list({{"PDF", "", "", "lpt1"}, {longName, "", "", "usb"}});
  PrinterSettingsBlock block{};
  print::SetBlockDeviceName(block, longName);
  EXPECT_EQ(print::BlockDeviceName(block).size(), 31u);
  EXPECT_EQ(list.FindByName(print::BlockDeviceName(block)), 1);
  EXPECT_EQ(list.FindByName("pdf"), 0);
  EXPECT_EQ(list.FindByName("Office"), 1);  // a prefix of the cut name
  EXPECT_EQ(list.FindByName("Plotter"), -1);
  // Index 2 is one past the end; a bad index yields the text "Error" instead of a failure.
  EXPECT_EQ(list.GetName(2), "Error");
  EXPECT_EQ(list.GetPort(-1), "Error");
  EXPECT_EQ(list.GetPort(1), "usb");
}

TEST(PrinterBlockTest, PrintFieldsCopyWithoutTheDeviceName) {
  PrinterSettingsBlock area = print::MakePrinterBlock("Plotter", 420, 594, true, "A2");
  print::SetBlockShort(area, print::kQualityAt, -3);
  PrinterSettingsBlock app = print::MakePrinterBlock("Desk", 210, 297, false, "A4");
  print::CopyPrintFields(area, app);
  EXPECT_EQ(print::BlockDeviceName(app), "Desk");
  EXPECT_EQ(print::BlockShort(app, print::kOrientationAt), print::kOrientLandscape);
  EXPECT_EQ(print::BlockFormName(app), "A2");
  // The quality field has two readings: a negative value names a level, such as -3 for Medium, and
  // a positive one is a resolution in dpi. Zero gives an empty text.
  EXPECT_EQ(print::QualityText(print::BlockShort(app, print::kQualityAt)), "Medium");
  EXPECT_EQ(print::QualityText(300), "300 dpi");
  EXPECT_EQ(print::QualityText(0), "");
  PrintPageSettings page;
  ASSERT_TRUE(PageSettingsFromPrinterBlock(app, page));
  // The paper width stays 420 although the page is landscape; the orientation travels as its own
  // flag and the sides are not swapped.
  EXPECT_EQ(page.paperWidth, 420);
  EXPECT_EQ(page.landscape, 1);
}

TEST(AppPrinterTest, AMissingPrinterIsNamedAndAPdfAreaKeepsItsPrintFields) {
  viewtest::EnsureApplication();
  platform::ScopedRecordingSink sink;
  print::AppPrinter& app = print::GetAppPrinter();
  app.LoadDefaults();
  const PrinterSettingsBlock before = app.Block();
  const PrinterSettingsBlock missing = print::MakePrinterBlock("No Such Printer Anywhere", 210, 297, false, "A4");
  // The second argument decides whether a missing printer is reported. With true one message is
  // recorded, with false none is added, and both calls return false.
  EXPECT_FALSE(app.SetPrinterFromDevMode(missing, true));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Printer\n'No Such Printer Anywhere'\nnot found.");
  EXPECT_EQ(app.Block(), before);
  EXPECT_FALSE(app.SetPrinterFromDevMode(missing, false));
  EXPECT_EQ(sink->Messages().size(), 1u);
  // The area's block names the current printer: only its print fields are taken.
  PrinterSettingsBlock same = print::MakePrinterBlock(print::BlockDeviceName(before), 420, 594, true, "A2");
  ASSERT_TRUE(app.SetPrinterFromDevMode(same, true));
  EXPECT_EQ(print::BlockDeviceName(app.Block()), print::BlockDeviceName(before));
  EXPECT_EQ(print::BlockShort(app.Block(), print::kOrientationAt), print::kOrientLandscape);
  EXPECT_EQ(app.Page().paperWidth, 420);
  app.LoadDefaults();
}

}  // namespace
