// The lineweight manager's rules on its working copy: which rows its buttons act on, what New,
// Modify, Remove and Set as default store, the colour associations, and that only Commit (OK)
// reaches the drawing's table.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "annotation/dialogs/ComboRows.h"
#include "annotation/dialogs/LineweightManager.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/document/records/MioMemFile.h"

namespace {

// The whole table as bytes, so two states can be compared without naming each field. The length is
// passed explicitly because a binary record may hold zero bytes, which would end a plain C string
// early.
std::string RecordOf(const CDialSpessoriLinea& t) {
  CMioMemFile f;
  t.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// The row of the list that shows value; -1 when none does.
int RowOf(const annotation::LineweightManager& m, int value) {
  // Searches by value because row numbers move with showCodes and with each added or removed
  // lineweight.
  const auto rows = m.LineweightRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].value == value) return static_cast<int>(i);
  return -1;
}

}  // namespace

TEST(LineweightManager, ButtonsFollowTheSelectedRow) {
  CDialSpessoriLinea table;
  annotation::LineweightManager m(table);
  struct Case {
    int value;  // the row showing it is selected
    bool modifyOrRemove, setDefault;
  };
  // Value 0 may become the default but cannot be changed or removed, 25 is the default already,
  // and 30 is an ordinary entry that allows everything.
  const Case cases[] = {
      {kLineweightByLayer, false, false},  // the first row never enables them
      {kLineweightDefault, false, false},
      {0, false, true},
      {25, false, false},  // the default can be neither removed nor changed
      {30, true, true},
  };
  for (const Case& c : cases) {
    m.SelectRow(RowOf(m, c.value));
    EXPECT_EQ(m.CanModifyOrRemove(), c.modifyOrRemove) << c.value;
    EXPECT_EQ(m.CanSetDefault(), c.setDefault) << c.value;
  }
  m.SelectRow(RowOf(m, 25));
  // The calls themselves refuse, not just the buttons, so the default survives a direct call as
  // well.
  EXPECT_FALSE(m.RemoveSelected());
  EXPECT_FALSE(m.ModifySelected(0.5));
  EXPECT_NE(m.Working().IndexOf(25), -1) << "the default lineweight cannot be removed";
  // Row -1 means no selection: the value becomes kNoLineweight and the buttons go off.
  m.SelectRow(-1);
  EXPECT_EQ(m.GetSelectedLineweight(), kNoLineweight);
  EXPECT_FALSE(m.CanSetDefault());
}

TEST(LineweightManager, WithoutCodesTheListStartsAtZero) {
  CDialSpessoriLinea table;
  // Must come before the manager is built, as the manager works on a copy taken from the table.
  table.showCodes = 0;
  annotation::LineweightManager m(table);
  const auto rows = m.LineweightRows();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[0].text, "  0.00 mm");
  // Row 0 shows entry 5 of the table, so a row number cannot be used as an entry index when codes
  // are hidden.
  EXPECT_EQ(rows[0].image, 5) << "the image is the entry's index";
  // Value 0 could be made the default in the list with codes. Here it is the first row, and the
  // first-row rule wins.
  m.SelectRow(0);
  EXPECT_FALSE(m.CanSetDefault()) << "the first row never enables the buttons";
}

TEST(LineweightManager, NewTakesTheAbsoluteValueInTheCurrentUnit) {
  CDialSpessoriLinea table;
  annotation::LineweightManager m(table);
  // Selects 35 so that the additions below can show that the selection follows the value, not the
  // row number.
  m.SelectRow(RowOf(m, 35));
  EXPECT_TRUE(m.NewLineweight(0.33));
  EXPECT_EQ(m.GetSelectedLineweight(), 35) << "the selection stays on its value as rows move";
  EXPECT_TRUE(m.NewLineweight(-0.45)) << "typed negative";
  EXPECT_NE(m.Working().IndexOf(45), -1) << "the sign is dropped before rounding: -0.45 mm is 45, not 44";
  m.SetUnits(annotation::kLineweightInches);
  // 0.012 in is 0.3048 mm, or 30.48 hundredths, which rounds to the 30 already in the list, so
  // nothing is added.
  EXPECT_FALSE(m.NewLineweight(0.012)) << "30 is offered already";
  EXPECT_TRUE(m.NewLineweight(13.0));
  // 330.2 mm is 33020 hundredths, above the signed 16-bit limit of 32767. The value is held to
  // kMaxLineweight and ends up last.
  EXPECT_EQ(m.Working().GetAt(m.Working().GetCount() - 1), kMaxLineweight) << "13 in is 330.2 mm, past 16 bits";
}

TEST(LineweightManager, ModifyRemoveAndDefault) {
  CDialSpessoriLinea table;
  annotation::LineweightManager m(table);
  m.SelectRow(RowOf(m, 30));
  // The edit value for 30 is 0.3049 mm, which is 30.49 hundredths and still rounds back to 30.
  EXPECT_NEAR(m.SelectedInUnits(), 0.3049, 1e-12);
  ASSERT_TRUE(m.ModifySelected(0.33));
  EXPECT_EQ(m.Working().IndexOf(30), -1);
  EXPECT_EQ(m.GetSelectedLineweight(), 33);
  // Taken before the merge: changing 33 to 35 meets an existing entry, so the list gets one
  // shorter instead of holding 35 twice.
  const int count = m.Working().GetCount();
  ASSERT_TRUE(m.ModifySelected(0.35)) << "35 is offered already: the entry simply goes";
  EXPECT_EQ(m.Working().GetCount(), count - 1);
  m.SelectRow(RowOf(m, 40));
  ASSERT_TRUE(m.RemoveSelected());
  EXPECT_EQ(m.Working().IndexOf(40), -1);
  m.SelectRow(RowOf(m, 50));
  // The default is a single value, so the "(Default)" suffix moves from 25 to 50.
  ASSERT_TRUE(m.SetSelectedAsDefault());
  EXPECT_EQ(m.Working().defaultLineweight, 50);
  EXPECT_EQ(m.Working().GetText(m.Working().IndexOf(50)), "0.50 mm (Default)");
  EXPECT_EQ(m.Working().GetText(m.Working().IndexOf(25)), "0.25 mm");
}

TEST(LineweightManager, ColourAssociations) {
  CDialSpessoriLinea table;
  annotation::LineweightManager m(table);
  annotation::ComboRowList combo;
  m.FillOwnCombo(combo);
  ASSERT_EQ(combo.GetSelected(), 0);
  // Value 0 stands in row 0 because this combo leaves out codes such as ByLayer.
  EXPECT_EQ(combo.GetItemValue(0), 0) << "the manager's combo offers values only";
  EXPECT_FALSE(m.CanApply(combo)) << "no colour selected";
  m.SetColourSelected(3, true);
  m.SetColourSelected(9, true);
  // The two leading spaces belong to the row's text, so the prefix must have them too.
  combo.SetSelected(combo.SelectByPrefix("  0.60 mm"));
  ASSERT_TRUE(m.ApplyToSelected(combo));
  EXPECT_EQ(m.Working().GetColourLineweight(3), 60);
  EXPECT_EQ(m.Working().GetColourLineweight(9), 60);
  // Colour 4 was not selected and keeps its lineweight of 25.
  EXPECT_EQ(m.Working().GetColourLineweight(4), 25);
  const auto rows = m.AssociationRows();
  ASSERT_EQ(rows.size(), 255u) << "colour 0 has no row";
  // Rows start at colour 1, so row i is colour i + 1: row 2 is colour 3 and row 19 is colour 20.
  EXPECT_EQ(rows[2].colour, 3);
  EXPECT_EQ(rows[2].lineweight, "0.60 mm");
  EXPECT_EQ(rows[2].name, "  " + CDialSelezionaColore::GetColourName(3));
  EXPECT_EQ(rows[19].name, "  Color 20");
  m.SelectAllColours(false);
  EXPECT_FALSE(m.CanApply(combo));
}

TEST(LineweightManager, OnlyCommitReachesTheTable) {
  CDialSpessoriLinea table;
  // Records the whole table, so a change of units leaking through would show as well as a new
  // lineweight.
  const std::string before = RecordOf(table);
  {
    annotation::LineweightManager cancelled(table);
    cancelled.NewLineweight(0.33);
    cancelled.SetUnits(annotation::kLineweightInches);
  }
  EXPECT_EQ(RecordOf(table), before) << "closing without OK leaves the table as it was";
  EXPECT_EQ(table.chosenLineweight, kNoLineweight);

  annotation::LineweightManager m(table);
  m.NewLineweight(0.33);
  m.SelectRow(RowOf(m, 33));
  // Commit writes the edited list back and also stores the selected value, 33, as the table's
  // chosenLineweight.
  m.Commit();
  EXPECT_NE(table.IndexOf(33), -1);
  EXPECT_EQ(table.chosenLineweight, 33);
}

TEST(LineweightManager, SaveAndLoadGoThroughTheWorkingCopy) {
  const auto dir = testsupport::FreshDir("lwe-manager");
  CDialSpessoriLinea table;
  annotation::LineweightManager m(table);
  m.NewLineweight(0.33);
  ASSERT_TRUE(m.Save(dir / "mine.lwe"));
  // Built from the table, which never received 33 because m was not committed; the 33 found below
  // can come only from the file.
  annotation::LineweightManager other(table);
  ASSERT_TRUE(other.Load(dir / "mine.lwe"));
  EXPECT_NE(other.Working().IndexOf(33), -1);
  EXPECT_EQ(table.IndexOf(33), -1) << "loading edits the copy, not the drawing's table";
}
