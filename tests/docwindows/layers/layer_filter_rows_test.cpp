// The filter definition list's rows: the fifteen cells of a filter line, the switch, colour,
// lineweight and file type clicks, the choosers, and the in-place edits of the Ids and the name.
#include <gtest/gtest.h>

#include "annotation/AnnotationServices.h"
#include "annotation/styles/layers/LayerFilters.h"
#include "docwindows/layers/LayerFilterRows.h"

namespace layer_filter_rows_test {

using namespace docwindows::layers;

// Sets up two fresh filter lines and plays the user's clicks and typing against them. StartEdit
// returns true when an in-place edit opens, which then waits for EndEdit; on switch cells it acts
// at once and returns false. The tests compare the cell with the stored filter value, where -1 or
// "*" means that the line does not restrict that property.
class LayerFilterRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    annotation::InstallAnnotationServices();
    filters_.AddNew();
    filters_.AddNew();
    rows_.filters = &filters_;
    rows_.onChanged = [this] { ++changes_; };
    model_.SetColumns(LayerFilterRows::ColumnLayout());
    // Has to precede the Id and name tests, which open in-place edits in this model.
    model_.SetEditable(true);
    rows_.Fill();
  }
  CLayerFilter& Line(int i) { return *filters_.GetAt(i); }
  bool Edit(int row, int column, const std::string& text, bool commit) {
    // EXPECT rather than ASSERT, because a helper that returns a value cannot use ASSERT. The
    // result is that of EndEdit: true for a committed name, false after Escape.
    EXPECT_TRUE(rows_.StartEdit(row, column));
    model_.SetEditText(text);
    return rows_.EndEdit(commit);
  }

  app::ReportListModel model_;
  LayerFilterRows rows_{model_};
  CElencoFiltriLayer filters_;
  int changes_ = 0;
};

TEST_F(LayerFilterRowsTest, ColumnsAndANewLine) {
  ASSERT_EQ(model_.ColumnCount(), kFilterColumns);
  const char* titles[] = {" ",     "Inizial Id", "Final Id",   "Layer Name", "On",
                          "Add",   "Lock",       "Select",     "Snap",       "Print",
                          "Color", "Linetype",   "Lineweight", "File type",  "File name"};
  const int widths[] = {30, 55, 50, 150, 30, 40, 40, 50, 40, 50, 90, 90, 90, 70, 200};
  for (int c = 0; c < kFilterColumns; ++c) {
    EXPECT_EQ(model_.Column(c).title, titles[c]);
    EXPECT_EQ(model_.Column(c).width, widths[c]);
  }
  ASSERT_EQ(model_.RowCount(), 2);
  // Line numbers count from one, so row 1 shows "2".
  EXPECT_EQ(model_.ItemText(1, kFilterColLine), "2");
  EXPECT_EQ(model_.ItemImage(1, kFilterColLine), kFilterImage);
  EXPECT_EQ(model_.ItemText(0, kFilterColInitialId), "");
  EXPECT_EQ(model_.ItemText(0, kFilterColName), "*");
  EXPECT_EQ(model_.ItemText(0, kFilterColOn), "");
  EXPECT_EQ(model_.ItemImage(0, kFilterColOn), -1);
  EXPECT_EQ(model_.ItemText(0, kFilterColFileType), "");
}

TEST_F(LayerFilterRowsTest, SwitchCellsCycleThroughOffOnAndAny) {
  const struct {
    const char* text;
    int image;
    int value;
  } turns[] = {{"Off", kFilterFirstSwitchImage, 0}, {"On", kFilterFirstSwitchImage + 1, 1}, {"", -1, -1}};
  for (const auto& turn : turns) {
    EXPECT_FALSE(rows_.StartEdit(0, kFilterColOn));
    EXPECT_EQ(model_.ItemText(0, kFilterColOn), turn.text);
    EXPECT_EQ(model_.ItemImage(0, kFilterColOn), turn.image);
    EXPECT_EQ(Line(0).On, turn.value);
  }
  rows_.StartEdit(1, kFilterColPrint);
  // Print is the sixth switch, index 5, and each switch has two pictures; the first click sets it
  // to 0, the lower picture of its pair.
  EXPECT_EQ(model_.ItemImage(1, kFilterColPrint), 2 * 5 + kFilterFirstSwitchImage);
  // Three clicks on On and one on Print.
  EXPECT_EQ(changes_, 4) << "the parent hears of every click";
}

TEST_F(LayerFilterRowsTest, FileTypeColourAndLineweightCells) {
  // Starting from the empty cell, the fourth click closes the circle and brings the stored kind
  // back to -1.
  const char* types[] = {"Current drawing", "XRef", "MFile", ""};
  for (const char* type : types) {
    rows_.StartEdit(0, kFilterColFileType);
    EXPECT_EQ(model_.ItemText(0, kFilterColFileType), type);
  }
  EXPECT_EQ(Line(0).fileKind, -1);
  // Empty means cancelled; the chooser below captures it by reference, so the same lambda later
  // answers 25.
  std::optional<int> chosen;
  rows_.actions.chooseLineweight = [&] { return chosen; };
  rows_.StartEdit(0, kFilterColLineweight);
  EXPECT_EQ(Line(0).lineweight, -1) << "a cancelled chooser changes nothing";
  chosen = 25;
  rows_.StartEdit(0, kFilterColLineweight);
  EXPECT_EQ(model_.ItemText(0, kFilterColLineweight), "0.25 mm");
  // The chooser would still answer 25 here, so ending at -1 shows that a set lineweight is cleared
  // instead of being chosen again.
  rows_.StartEdit(0, kFilterColLineweight);
  EXPECT_EQ(Line(0).lineweight, -1) << "a set lineweight is cleared by a click";
  EXPECT_EQ(model_.ItemText(0, kFilterColLineweight), "");
  // chooseColour is still unset at this point, and the click has to cope with the empty callback.
  rows_.StartEdit(1, kFilterColColour);
  EXPECT_EQ(Line(1).colour, -1) << "no colour dialog: nothing changes";
  rows_.actions.chooseColour = [] { return std::optional<int>(4); };
  rows_.StartEdit(1, kFilterColColour);
  EXPECT_EQ(Line(1).colour, 4);
  EXPECT_EQ(model_.ItemText(1, kFilterColColour), "Cyan");
  EXPECT_EQ(model_.ItemImage(1, kFilterColColour), kFilterColourBase + 4);
  EXPECT_TRUE(model_.ItemStates(1) & kStateSelected) << "the refilled row stays selected";
}

TEST_F(LayerFilterRowsTest, ChoosersOfferTheirListsAndTakeTheTextPicked) {
  rows_.linetypeNames = {"Dashed", "Solid line"};
  rows_.fileNames = {"Current drawing", "/plans/house.kw1"};
  std::vector<std::string> offered;
  // Not one of the offered names: the picked text is stored as it comes, so a pattern with a
  // wildcard is accepted too.
  std::optional<std::string> answer = "Dash*";
  rows_.actions.chooseText = [&](const std::vector<std::string>& choices, const std::string& start, int, int) {
    offered = choices;
    // Both choosers open on the line's present text, and linetype and file name of a new line are
    // both "*".
    EXPECT_EQ(start, "*");
    return answer;
  };
  rows_.StartEdit(0, kFilterColLinetype);
  EXPECT_EQ(offered, rows_.linetypeNames);
  EXPECT_EQ(Line(0).linetype, "Dash*");
  answer.reset();
  rows_.StartEdit(0, kFilterColFileName);
  EXPECT_EQ(offered, rows_.fileNames);
  EXPECT_EQ(Line(0).file, "*") << "cancelled";
}

TEST_F(LayerFilterRowsTest, IdAndNameEdits) {
  struct Case {
    int column;
    const char* typed;
    const char* shown;
    int stored;
  };
  // The stored number and the cell differ for zero and below: -3 is kept but shown as empty.
  // Blanks around the number are ignored, reading stops at the first character that is not a
  // digit, so "7abc" gives 7, and a number too large for an int ends at its maximum, 2147483647.
  const Case cases[] = {{kFilterColInitialId, "0", "", 0},
                        {kFilterColInitialId, "-3", "", -3},
                        {kFilterColFinalId, "  12  ", "12", 12},
                        {kFilterColFinalId, "7abc", "7", 7},
                        {kFilterColInitialId, "99999999999", "2147483647", 2147483647}};
  for (const Case& c : cases) {
    Edit(0, c.column, c.typed, true);
    EXPECT_EQ(model_.ItemText(0, c.column), c.shown) << c.typed;
    // The column decides which of the two Ids is compared; the cases share row 0, so each one
    // overwrites the value of an earlier case in its column.
    EXPECT_EQ(c.column == kFilterColInitialId ? Line(0).initialId : Line(0).finalId, c.stored) << c.typed;
  }
  // Escape is tried first, while the name is still "*", so a leaked edit would show; the same text
  // is then committed.
  EXPECT_FALSE(Edit(1, kFilterColName, "Walls*", false)) << "Escape";
  EXPECT_EQ(Line(1).layerName, "*");
  EXPECT_EQ(model_.ItemText(1, kFilterColName), "*");
  EXPECT_TRUE(Edit(1, kFilterColName, "Walls*", true));
  EXPECT_EQ(Line(1).layerName, "Walls*");
  EXPECT_FALSE(rows_.StartEdit(1, kFilterColLine));
  // The list has two lines, so row 5 must be turned down before a filter is looked up.
  EXPECT_FALSE(rows_.StartEdit(5, kFilterColOn)) << "a row beyond the filter lines";
}

TEST_F(LayerFilterRowsTest, RefillSelectsTheRowAgainWhileItExists) {
  model_.SetItemStates(1, kStateSelected);
  rows_.Fill();
  EXPECT_TRUE(model_.ItemStates(1) & kStateSelected);
  // With the selected line gone, the refill has to leave row 0 unselected instead of moving the
  // selection to the nearest row.
  filters_.RemoveAt(1);
  rows_.Fill();
  EXPECT_EQ(model_.RowCount(), 1);
  EXPECT_FALSE(model_.ItemStates(0) & kStateSelected);
}

}  // namespace layer_filter_rows_test
