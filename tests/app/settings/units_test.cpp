// The display unit (conversions, names, formatted texts, the code in the settings file) and the
// unit table (reading, the combo of metric and inch entries, lookups by size).
#include <gtest/gtest.h>

#include <QComboBox>

#include "../AppTestSupport.h"
#include "app/settings/TabellaUnita.h"
#include "platform/messages/Message.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/UnitaMisura.h"

namespace fs = std::filesystem;

namespace {

// The constructor takes its code from the settings file, as the round-trip test below shows.
// Setting the code here makes the result independent of what is stored there.
CUnitaMisura UnitWithCode(int code) {
  CUnitaMisura unit;
  unit.SetCode(code);
  return unit;
}

// Only the folder varies with the hint; the file always has the table's own name,
// kUnitTableFileName.
fs::path WriteTable(const std::string& hint, const std::string& text) {
  const fs::path file = testsupport::FreshDir(hint) / kUnitTableFileName;
  testsupport::WriteFileBytes(file, text);
  return file;
}

}  // namespace

TEST(UnitaMisura, NamesAndFactorsByCode) {
  struct Case {
    int code;
    const char* name;
    const char* abbrev;
    const char* area;
    double tenMillimetres;
  };
  // Only kUnitInches selects inches. An unknown code such as 7 and the unset code both behave as
  // millimetres, with a factor of 1.
  const Case cases[] = {{kUnitInches, "inches", "in", "sq in", 10 * kInchesPerMillimetre},
                        {kUnitMillimetres, "mm", "mm", "mm\u00b2", 10.0},
                        {7, "mm", "mm", "mm\u00b2", 10.0},
                        {kUnitUnset, "mm", "mm", "mm\u00b2", 10.0}};
  for (const Case& c : cases) {
    const CUnitaMisura unit = UnitWithCode(c.code);
    EXPECT_EQ(unit.GetUnitName(), c.name) << c.code;
    EXPECT_EQ(unit.GetUnitAbbrev(), c.abbrev) << c.code;
    EXPECT_EQ(unit.GetAreaUnitName(), c.area) << c.code;
    EXPECT_DOUBLE_EQ(unit.ToDisplay(10.0), c.tenMillimetres) << c.code;
    EXPECT_DOUBLE_EQ(unit.FromDisplay(unit.ToDisplay(10.0)), 10.0) << c.code;
  }
  // Areas use the squared factor: 25.4 * 25.4 = 645.16 square millimetres make one square inch.
  EXPECT_DOUBLE_EQ(UnitWithCode(kUnitInches).AreaToDisplay(645.16), 1.0);
  EXPECT_DOUBLE_EQ(UnitWithCode(kUnitInches).FromDisplay(1.0), 25.4);
}

TEST(UnitaMisura, FormattedTextsUnderAGermanLocale) {
  apptest::ScopedGermanLocale german;
  const CUnitaMisura inches = UnitWithCode(kUnitInches);
  const CUnitaMisura mm = UnitWithCode(kUnitMillimetres);
  // The two numbers are the decimals for millimetres and for inches, in that order, so the same
  // call gives "1.000 in" here and "25.40 mm" below.
  EXPECT_EQ(inches.FormatLength(25.4, 2, 3), "1.000 in");
  EXPECT_EQ(mm.FormatLength(25.4, 2, 3), "25.40 mm");
  EXPECT_EQ(inches.FormatArea(645.16, 2, 4), "1.0000 sq in");
  EXPECT_EQ(mm.FormatArea(645.16, 1, 4), "645.2 mm\u00b2");
  EXPECT_EQ(inches.FormatShort(25.4), "1.000");
  EXPECT_EQ(mm.FormatShort(0.3), "0.30");
  // FormatValue only formats; its argument is already in the display unit, so 2.0 stays 2.000.
  // FormatShort above takes millimetres and converts, turning 25.4 into 1.000.
  EXPECT_EQ(inches.FormatValue(2.0), "2.000");
  // The double nearest to 1.005 lies slightly below it, so two decimals give -1.00 and not -1.01.
  EXPECT_EQ(mm.FormatValue(-1.005), "-1.00");
}

TEST(UnitaMisura, CodeRoundTripsThroughTheSettingsFile) {
  apptest::ScopedHome home("unit_code");
  fs::create_directories(app::UserSettingsPath().parent_path());
  EXPECT_EQ(CUnitaMisura().GetCode(), kUnitMillimetres);  // missing key
  CUnitaMisura unit;
  unit.SetCode(kUnitInches);
  ASSERT_TRUE(unit.Save());
  // A new object reads the code in its constructor, so this passes only if Save reached the disk.
  EXPECT_TRUE(CUnitaMisura().IsInches());
  CSettingsIni ini;
  EXPECT_EQ(ini.GetString("UNITAMISURA", "codice", ""), "1");
}

TEST(TabellaUnita, ReadsQuotedNamesSizesAndFlags) {
  // The lines end in CRLF and in LF, and a blank line follows; the table must accept both endings
  // and add no record for the blank one.
  const fs::path file = WriteTable("units_read", "\"Millimeters\",\"mm\",1,1\r\n\"Inches\",\"in\",25.4,0\n\n");
  CTabellaUnita table(file);
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetName(1), "Inches");
  EXPECT_EQ(table.GetAbbrev(1), "in");
  EXPECT_EQ(table.GetSize(1), 25.4);
  EXPECT_EQ(table.GetFlag(1), 0.0);
  std::string name = "keep", abbrev = "keep";
  // Sizes match within a tolerance that lies between the two offsets tried: 5e-8 is accepted, 2e-7
  // is not.
  EXPECT_TRUE(table.FindBySize(25.4 + 5e-8, name, abbrev));
  EXPECT_EQ(name, "Inches");
  // Reset first, so that the next check shows a failed lookup leaving the caller's string alone.
  name = "keep";
  EXPECT_FALSE(table.FindBySize(25.4 + 2e-7, name, abbrev));
  EXPECT_EQ(name, "keep");
}

TEST(TabellaUnita, MalformedLineShowsTheParserMessageAndIsStillAdded) {
  // The table reads its file in the constructor and reports errors there, so the sink has to be in
  // place before the table is built.
  platform::ScopedRecordingSink sink;
  const fs::path file = WriteTable("units_bad", "\"Feet\",\"ft\",304.8\n\"Inches\",\"in\",25.4,1\n");
  CTabellaUnita table(file);
  ASSERT_EQ(table.GetCount(), 2);
  EXPECT_EQ(table.GetSize(0), 304.8);
  // The first line lacks its fourth field. The record is kept with the flag at -1, one message is
  // shown, and the next line is read normally.
  EXPECT_EQ(table.GetFlag(0), -1.0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Record empty");
}

TEST(TabellaUnita, MissingFileShowsTheFailureAndLeavesTheTableEmpty) {
  platform::ScopedRecordingSink sink;
  const fs::path file = testsupport::FreshDir("units_missing") / kUnitTableFileName;
  CTabellaUnita table(file);
  EXPECT_EQ(table.GetCount(), 0);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Failure on " + file.string() + "\nFile not found");
}

TEST(TabellaUnita, ComboOffersMillimetreAndInchEntriesOnly) {
  // Qt requires an application object before any widget, such as the combo below, is created.
  apptest::EnsureApplication();
  const fs::path file = WriteTable("units_combo",
                                   "\"Millimeters\",\"mm\",1,1\n\"Centimeters\",\"cm\",10,1\n\"Inches\",\"in\",25.4,1\n"
                                   "\"Hidden inch\",\"hi\",25.4,0.5\n");
  CTabellaUnita table(file);
  QComboBox combo;
  table.FillCombo(combo);
  // Centimeters is left out because of its size, and "Hidden inch" because of its flag of 0.5,
  // although its size is that of an inch.
  ASSERT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.itemText(0), "Millimeters");
  EXPECT_EQ(combo.itemText(1), "Inches");
  EXPECT_EQ(combo.currentIndex(), 0);
  combo.setCurrentIndex(1);
  // Filling the combo again keeps the current choice, where a first fill selects the first entry.
  table.FillCombo(combo);
  EXPECT_EQ(combo.currentText(), "Inches");
  std::string name, abbrev;
  double size = 0;
  ASSERT_TRUE(table.GetSelected(combo, name, abbrev, size));
  EXPECT_EQ(abbrev, "in");
  EXPECT_EQ(size, 25.4);
  // Index -1 is Qt's value for no selection; GetSelected must then report failure.
  combo.setCurrentIndex(-1);
  EXPECT_FALSE(table.GetSelected(combo, name, abbrev, size));
}

TEST(TabellaUnita, AComboWhosePreviousChoiceIsGoneSelectsItsFirstItem) {
  apptest::EnsureApplication();
  CTabellaUnita table(WriteTable("units_gone", "\"Millimeters\",\"mm\",1,1\n\"Inches\",\"in\",25.4,1\n"));
  QComboBox combo;
  // The selected text is not in the table, so refilling cannot restore it and falls back to the
  // first entry.
  combo.addItem("Furlongs");
  combo.setCurrentIndex(0);
  table.FillCombo(combo);
  EXPECT_EQ(combo.currentText(), "Millimeters");
}

// Reads the table that is installed with the program, so an edit that breaks its syntax or drops
// the inch or millimetre size fails here.
TEST(TabellaUnita, TheInstalledSeedReadsWithoutAMessage) {
  platform::ScopedRecordingSink sink;
  const fs::path install = testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install";
  CTabellaUnita table(install / kUnitTableFileName);
  EXPECT_TRUE(sink->Messages().empty());
  std::string name, abbrev;
  ASSERT_TRUE(table.FindBySize(25.4, name, abbrev));
  EXPECT_EQ(abbrev, "in");
  ASSERT_TRUE(table.FindBySize(1.0, name, abbrev));
  EXPECT_EQ(abbrev, "mm");
}
