// The report list without a window: the column layout, the cell order (a strict weak
// order even on mixed columns, so the standard sort is safe), sorting that carries each row's
// data and colours, columns kept in step with every row, and the in-place editing states and keys.
#include <gtest/gtest.h>

#include <algorithm>

#include "settings/lists/ReportListLogic.h"

namespace {

// A model with one column "Value" holding texts, each row's user data its first position.
void Fill(app::ReportListModel& model, const std::vector<std::string>& texts) {
  // Two columns are made though only the first gets texts; the tests use the empty one for column
  // bounds and for editing an empty cell.
  model.SetColumns("Value,80;Other");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Inserting at RowCount() appends, and the returned index is the row that receives the data,
    // so the data equals the position in the given texts.
    const int row = model.InsertItem(model.RowCount(), texts[i]);
    model.SetItemData(row, static_cast<std::uint32_t>(i));
  }
}

std::vector<std::string> Column(const app::ReportListModel& model, int column) {
  std::vector<std::string> texts;
  for (int r = 0; r < model.RowCount(); ++r) texts.push_back(model.ItemText(r, column));
  return texts;
}

// The user data never changes after Fill, so this shows where each row came from once sorting or
// deleting has moved it.
std::vector<std::uint32_t> Data(const app::ReportListModel& model) {
  std::vector<std::uint32_t> data;
  for (int r = 0; r < model.RowCount(); ++r) data.push_back(model.ItemData(r));
  return data;
}

}  // namespace

TEST(ReportListColumns, LayoutEntries) {
  using C = app::ColumnDef;
  constexpr app::ColumnAlign L = app::ColumnAlign::Left, M = app::ColumnAlign::Centre, R = app::ColumnAlign::Right;
  struct Case {
    const char* layout;
    std::vector<app::ColumnDef> columns;
  };
  // Entries are split at semicolons and fields at commas, in the order title, width, alignment.
  // Alignment 1 is centre, 2 is right and the rest left; a missing width is 100. So "Size,60,2"
  // gives a right-aligned column 60 wide, while "Date" alone gives 100 and left.
  const Case cases[] = {
      {"Name,120;Size,60,2;Date", {C{"Name", 120, L}, C{"Size", 60, R}, C{"Date", 100, L}}},
      {"", {}},
      {";;,;", {}},
      {"A;;B;", {C{"A", 100, L}, C{"B", 100, L}}},
      {",60", {C{"60", 100, L}}},     // the width alone becomes the title
      {"A,,1", {C{"A", 1, L}}},       // empty fields are dropped, so 1 is the width
      {"A,abc,1", {C{"A", 0, M}}},    // no number: no width
      {"A,-40,2", {C{"A", 0, R}}},    // never negative
      {"A,50px,1", {C{"A", 50, M}}},  // the leading number counts
      {"A,10,7;B,10,x;C,10,0", {C{"A", 10, L}, C{"B", 10, L}, C{"C", 10, L}}},
      {" ,30", {C{" ", 30, L}}},  // a title that looks empty
      {"A,1,2,extra", {C{"A", 1, R}}},
      {"A,99999999999", {C{"A", 0, L}}},  // out of range reads as nothing
  };
  for (const Case& c : cases) EXPECT_EQ(app::ParseColumnLayout(c.layout), c.columns) << c.layout;
}

TEST(ReportListColumns, ColumnChangesKeepEveryRowInStep) {
  app::ReportListModel model;
  // A layout that holds only separators has no columns and reports false, which leaves the model
  // unable to take a row.
  EXPECT_FALSE(model.SetColumns(";"));
  EXPECT_EQ(model.InsertItem(0, "x"), -1) << "no row without a column";
  ASSERT_TRUE(model.SetColumns("A;C"));
  model.InsertItem(0, "a0");
  model.InsertItem(1, "a1");
  model.SetItemText(0, 1, "c0");
  model.SetCellColours(0, 1, 0xFF0000, 0x00FF00);
  // B goes in at index 1 and pushes C to index 2 in the rows as well as in the header, so "c0" and
  // its colours have to move along while the new cell starts empty and uncoloured.
  EXPECT_EQ(model.InsertColumn(1, app::ColumnDef{"B"}), 1);
  EXPECT_EQ(model.ItemText(0, 1), "");
  EXPECT_EQ(model.ItemText(0, 2), "c0");
  EXPECT_EQ(model.Cell(0, 2)->textColour, 0xFF0000u);
  EXPECT_FALSE(model.Cell(0, 1)->textColour.has_value());
  // Removing A leaves B at 0 and C at 1, which is why "c0" is now read from column 1.
  EXPECT_TRUE(model.DeleteColumn(0));
  EXPECT_EQ(model.ItemText(0, 1), "c0");
  EXPECT_EQ(model.ItemText(1, 0), "");
  // Two columns remain, so index 2 is past the end and nothing is deleted.
  EXPECT_FALSE(model.DeleteColumn(2));
  EXPECT_EQ(model.InsertColumn(99, app::ColumnDef{"Z"}), 2) << "appended";
  // The appended column must have a cell in the existing rows too, or a later Cell() call on it
  // would return null.
  for (int r = 0; r < model.RowCount(); ++r) EXPECT_NE(model.Cell(r, 2), nullptr);
  // Reads outside the table are allowed and give a null cell, an empty text or data 0, so callers
  // can ask without checking bounds first.
  EXPECT_EQ(model.Cell(0, 3), nullptr);
  EXPECT_EQ(model.ItemText(5, 0), "");
  EXPECT_EQ(model.ItemData(-1), 0u);
}

TEST(ReportListOrder, PairsFollowClassThenValue) {
  struct Case {
    const char* a;
    const char* b;
    int expected;  // -1 a first, 0 equal, 1 b first
  };
  // Empty cells come first, then numbers, then hex words, then other text. Hex goes by value and
  // ignores case: 1A is 26, Add is 2781 and Cafe is 51966, and values too long for 64 bits still
  // compare rightly. Plain text goes by bytes, so "Zebra" precedes "apple" because Z is 90 and a
  // is 97. Bytes count as unsigned: 0xC3 is 195 and sorts after z, which is 122.
  const Case cases[] = {
      {"9", "10", -1},
      {"10", "100", -1},
      {"-1", "9", -1},
      {"7.5", "50%", -1},
      {"50%", "50", 0},
      {"010", "10", 0},
      {"9", "1A", -1},
      {"1A", "Add", -1},
      {"Add", "Cafe", -1},
      {"00ff", "FF", 0},
      {"FFFFFFFFFFFFFFFFFFFF", "1FFFFFFFFFFFFFFFFFFFF", -1},
      {"Cafe", "Zebra", -1},
      {"ABC", "abc", 0},
      {"Abz", "abz", -1},
      {"Zebra", "apple", -1},
      {"nan", "inf", 1},
      {"", "x", -1},
      {"1e3", "999", 1},
      {"1,5", "2", 1},
      {"\xC3\xA9", "z", 1},
  };
  for (const Case& c : cases) {
    const app::CellKey a = app::ClassifyCell(c.a), b = app::ClassifyCell(c.b);
    // The order offers only "less", so the three-way answer takes two calls; 0 means that neither
    // cell precedes the other, as with "50%" and "50".
    const int got = app::CellKeyLess(a, b) ? -1 : app::CellKeyLess(b, a) ? 1 : 0;
    EXPECT_EQ(got, c.expected) << c.a << " vs " << c.b;
  }
}

// Irreflexive, transitive, and equality transitive on texts where reading each pair its own way
// (hex when both are hex, else reals, else bytes) goes round in circles.
TEST(ReportListOrder, IsAStrictWeakOrderOnMixedCells) {
  // Choosing the reading per pair would go round here: 7.5 is below 9 as reals, 9 below 1A as hex,
  // and 1A below 7.5 as bytes. The 20 cells give 8000 triples, few enough to try them all.
  const std::vector<std::string> cells = {"Add", "Cafe", "-1",  "10",  "9",  "1A",   "50%", "7.5", "abc", "ABC",
                                          "",    "nan",  "inf", "1e3", "ff", "00FF", "0.5", "B",   "Ba",  "0"};
  std::vector<app::CellKey> keys;
  // Each cell is classified once, without knowing its partner; that single fixed key is what rules
  // out such circles.
  for (const std::string& c : cells) keys.push_back(app::ClassifyCell(c));
  auto less = [&](std::size_t i, std::size_t j) { return app::CellKeyLess(keys[i], keys[j]); };
  // Equality is derived from the order, as std::sort sees it, so "ff" and "00FF" count as the same
  // although their texts differ.
  auto same = [&](std::size_t i, std::size_t j) { return !less(i, j) && !less(j, i); };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_FALSE(less(i, i)) << cells[i];
    for (std::size_t j = 0; j < keys.size(); ++j) {
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string triple = cells[i] + " " + cells[j] + " " + cells[k];
        // Transitivity only says something when both premises hold, so the other triples are
        // passed over.
        if (less(i, j) && less(j, k)) {
          EXPECT_TRUE(less(i, k)) << triple;
        }
        if (same(i, j) && same(j, k)) {
          EXPECT_TRUE(same(i, k)) << triple;
        }
      }
    }
  }
}

TEST(ReportListSort, MixedColumnSortsStablyBothWaysWithItsRows) {
  app::ReportListModel model;
  // "10" and "010" are equal in value, which makes them the pair that shows whether the sort is
  // stable.
  Fill(model, {"Add", "Cafe", "-1", "10", "9", "010"});
  model.SetCellColours(2, 0, 0x123456, std::nullopt);  // "-1"
  std::vector<std::pair<int, bool>> told;
  model.onSorted = [&told](int column, bool ascending) { told.emplace_back(column, ascending); };

  ASSERT_TRUE(model.SortItems(0, true));
  EXPECT_EQ(Column(model, 0), (std::vector<std::string>{"-1", "9", "10", "010", "Add", "Cafe"}));
  // The data are the old positions: "-1" was row 2, "9" row 4, then "10" and "010" rows 3 and 5,
  // and the hex words rows 0 and 1.
  EXPECT_EQ(Data(model), (std::vector<std::uint32_t>{2, 4, 3, 5, 0, 1}));
  EXPECT_EQ(model.Cell(0, 0)->textColour, 0x123456u) << "colours travel with their row";
  ASSERT_TRUE(model.SortItems(0, false));
  // Simply reversing the ascending result would put "010" before "10"; descending therefore has to
  // sort with the comparison turned round.
  EXPECT_EQ(Column(model, 0), (std::vector<std::string>{"Cafe", "Add", "10", "010", "9", "-1"}))
      << "equal cells keep their order in both directions";
  EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));

  // The model has columns 0 and 1, so -1 and 2 are refused, and a refused sort does not call
  // onSorted: the count stays at 2.
  EXPECT_FALSE(model.SortItems(-1, true));
  EXPECT_FALSE(model.SortItems(2, true));
  EXPECT_EQ(told.size(), 2u);
}

TEST(ReportListSort, HeaderClicksAlternateUntilAnEditOrInsertion) {
  app::ReportListModel model;
  Fill(model, {"b", "a", "c"});
  model.SetEditable(true);
  // Column -1 with ascending true is the state of a model that is not sorted.
  const std::pair<int, bool> unsorted{-1, true};
  auto state = [&model] { return std::pair{model.SortColumn(), model.SortAscending()}; };
  EXPECT_EQ(state(), unsorted);
  model.ColumnClick(0);
  EXPECT_EQ(state(), std::pair(0, true));
  model.ColumnClick(0);
  EXPECT_EQ(state(), std::pair(0, false));
  // A click on another header starts ascending again, whatever the direction of the last one.
  model.ColumnClick(1);
  EXPECT_EQ(state(), std::pair(1, true));
  // Two clicks leave column 0 descending, so the edit below has a sorted state to clear.
  model.ColumnClick(0);
  model.ColumnClick(0);
  ASSERT_TRUE(model.StartEdit(0, 0));
  model.SetEditText("zz");
  model.EndEdit(true);
  EXPECT_EQ(state(), unsorted);
  model.ColumnClick(0);
  EXPECT_EQ(state(), std::pair(0, true)) << "after an edit the same header sorts ascending again";
  model.InsertItem(0, "d");
  EXPECT_EQ(state(), unsorted);
}

TEST(ReportListEdit, CommitCancelAndTheRowBeingDeleted) {
  app::ReportListModel model;
  Fill(model, {"a", "b", "c"});
  std::vector<std::pair<int, int>> edited;
  model.onEdited = [&edited](int row, int column) { edited.emplace_back(row, column); };

  EXPECT_FALSE(model.StartEdit(0, 0)) << "not editable";
  model.SetEditable(true);
  // Rows 0 to 2 and columns 0 to 1 exist, so both calls ask for the first index past the end.
  EXPECT_FALSE(model.StartEdit(3, 0));
  EXPECT_FALSE(model.StartEdit(0, 2));
  // Row 2 is selected beforehand to show that starting an edit moves the selection: afterwards row
  // 1 alone is selected and focused.
  model.SetItemStates(2, kStateSelected);
  ASSERT_TRUE(model.StartEdit(1, 1));
  EXPECT_EQ(model.CountItems(kStateSelected), 1);
  EXPECT_EQ(model.FindNextItem(kStateSelected | kStateFocused, -1), 1);
  EXPECT_EQ(model.EditText(), "");
  model.SetEditText("new");
  // The result tells whether an edit was in progress, not whether the text was kept, so a cancel
  // also returns true.
  EXPECT_TRUE(model.EndEdit(false));
  EXPECT_EQ(model.ItemText(1, 1), "") << "cancelled";
  EXPECT_FALSE(model.EndEdit(true)) << "nothing in progress";

  ASSERT_TRUE(model.StartEdit(1, 0));
  EXPECT_TRUE(model.EndEdit(true));
  EXPECT_TRUE(edited.empty()) << "an unchanged text tells no one";

  model.StartEdit(1, 0);
  model.SetEditText("B");
  // The open edit is committed before the new one begins, and onEdited gets the old cell (1, 0).
  EXPECT_TRUE(model.StartEdit(2, 0)) << "moving on commits";
  EXPECT_EQ(model.ItemText(1, 0), "B");
  EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 0}}));

  // The open edit is now on row 2, the very row that is deleted next, so its text has nowhere to
  // go.
  model.SetEditText("lost");
  EXPECT_TRUE(model.DeleteItem(2));
  EXPECT_FALSE(model.IsEditing());
  EXPECT_EQ(Column(model, 0), (std::vector<std::string>{"a", "B"}));
  EXPECT_EQ(edited.size(), 1u) << "the deleted row's edit is dropped";

  model.StartEdit(1, 0);
  model.SetEditText("kept");
  // The commit has to come before the removal, while row 1 is still the edited row; afterwards
  // that row has moved up to 0.
  EXPECT_TRUE(model.DeleteItem(0));
  EXPECT_EQ(Column(model, 0), std::vector<std::string>{"kept"}) << "deleting another row commits first";

  model.StartEdit(0, 0);
  model.SetEditText("gone");
  EXPECT_EQ(model.DeleteAllItems(), 1);
  EXPECT_FALSE(model.IsEditing());
}

TEST(ReportListStates, MasksMatchSelectDeleteAndFind) {
  app::ReportListModel model;
  Fill(model, {"a", "b", "c", "d"});
  // A state always carries one bit of each pair, so a fresh row has the two negative bits and not
  // 0.
  EXPECT_EQ(model.ItemStates(0), kStateNotSelected | kStateNotFocused);
  EXPECT_EQ(model.SetAllItemsState(kStateAny, kStateSelected), 4);
  // From here row 0 is selected, row 1 is not, row 2 is selected, and row 3 is selected and has
  // the focus it took from row 2.
  model.SetItemStates(1, kStateNotSelected);
  model.SetItemStates(2, kStateFocused);
  model.SetItemStates(3, kStateFocused);  // focus moves: one row at most
  struct Case {
    std::uint32_t mask;
    int count;
    int firstAfter0;
  };
  // All bits of a mask must hold, so selected with focused leaves row 3 only, and a mask that
  // contradicts itself matches nothing, as does 0. The search starts after row 0: for selected it
  // skips row 1 and finds row 2.
  const Case cases[] = {
      {kStateAny, 4, 1},
      {0, 0, -1},
      {kStateSelected, 3, 2},
      {kStateNotSelected, 1, 1},
      {kStateSelected | kStateFocused, 1, 3},
      {kStateSelected | kStateNotFocused, 2, 2},
      {kStateSelected | kStateNotSelected, 0, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(model.CountItems(c.mask), c.count) << c.mask;
    EXPECT_EQ(model.FindNextItem(c.mask, 0), c.firstAfter0) << c.mask;
  }
  EXPECT_EQ(model.FindNextItem(kStateSelected, -5), 0) << "from the first row";
  // Row 4 does not exist, and even the mask that fits every row must not match it.
  EXPECT_FALSE(model.MatchState(4, kStateAny));

  model.SetEditable(true);
  model.StartEdit(1, 0);  // selects row 1 only
  model.SetEditText("lost");
  // Setting a state on one row leaves the others alone, so rows 1 and 3 are now both selected.
  // Deleting them removes the edited row 1 too, and its text is dropped.
  model.SetItemStates(3, kStateSelected);
  EXPECT_EQ(model.DeleteItems(kStateSelected), 2);
  EXPECT_FALSE(model.IsEditing());
  EXPECT_EQ(Column(model, 0), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Data(model), (std::vector<std::uint32_t>{0, 2}));
  EXPECT_EQ(model.DeleteItems(kStateAny), 2);
  EXPECT_EQ(model.RowCount(), 0);
}

TEST(ReportListEdit, KeysWhileEditing) {
  using P = std::pair<int, int>;
  struct Case {
    app::EditKey key;
    bool editing;
    int row, column;
    app::EditKeyOutcome expected;
  };
  // In a table of 3 rows and 2 columns, Tab stays in its row and wraps, while Up and Down keep the
  // column and stop at rows 0 and 2. The expected fields are consumed, endEdit, commit and next;
  // an empty outcome hands the key on untouched.
  constexpr int kRows = 3, kColumns = 2;
  const Case cases[] = {
      {app::EditKey::Tab, true, 1, 0, {true, true, true, P{1, 1}}},
      {app::EditKey::Tab, true, 1, 1, {true, true, true, P{1, 0}}},  // last column: back to the first
      {app::EditKey::Enter, true, 1, 1, {true, true, true, std::nullopt}},
      {app::EditKey::Escape, true, 1, 1, {true, true, false, std::nullopt}},
      {app::EditKey::Up, true, 1, 1, {true, true, true, P{0, 1}}},
      {app::EditKey::Up, true, 0, 1, {}},  // first row: the key passes on
      {app::EditKey::Down, true, 1, 0, {true, true, true, P{2, 0}}},
      {app::EditKey::Down, true, 2, 0, {}},
      {app::EditKey::Other, true, 1, 0, {}},
      {app::EditKey::Space, true, 1, 0, {}},  // a space typed into the cell
      {app::EditKey::Space, false, -1, -1, {true, false, false, std::nullopt}},
      {app::EditKey::Enter, false, -1, -1, {}},
  };
  for (const Case& c : cases) {
    const app::EditKeyOutcome got = app::RouteEditKey(c.key, c.editing, c.row, c.column, kRows, kColumns);
    // The enum is cast because a scoped enum has no stream output of its own.
    EXPECT_EQ(got.consumed, c.expected.consumed) << static_cast<int>(c.key) << " row " << c.row;
    EXPECT_EQ(got.endEdit, c.expected.endEdit) << static_cast<int>(c.key) << " row " << c.row;
    EXPECT_EQ(got.commit, c.expected.commit) << static_cast<int>(c.key) << " row " << c.row;
    EXPECT_EQ(got.next, c.expected.next) << static_cast<int>(c.key) << " row " << c.row;
  }
}
