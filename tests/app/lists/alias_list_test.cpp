// The command alias list: which commands a type filter lists and in what order, and the alias
// rules (capitals, command keywords, option words and other commands' aliases refused, clearing
// removes both map entries), headless and through the list widget's real clicks and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "../AppTestSupport.h"
#include "app/aliases/ListCtrlAlias.h"
#include "platform/messages/Message.h"

namespace alias_list_test {

// Checks the alias rules at two levels over the same small catalogue. The AliasList fixture drives
// AliasListLogic directly on a bare row model, so each edit is a StartEdit and an EndEdit call,
// while AliasListWidget sends mouse and key events to CListCtrlAlias and lets it make the edit.
// Both fixtures fill the two alias maps first, then set up the columns, then fill the rows. The
// tests afterwards compare the cells with the same map objects, since a committed alias has to
// show in the row and in both directions of the mapping.
aliases::CommandCatalogue Catalogue() {
  aliases::CommandCatalogue c;
  // The keywords stand out of alphabetical order, so the lists expected below only match if
  // filling sorts them. TWO WORDS has type 1 but is missing from the expected rows of both -1 and
  // 1: a keyword with a space is left out.
  c.commands = {{"LINE", "Draw a line", 1},
                {"CIRCLE", "Draw a circle", 1},
                {"ZOOM", "Zoom the view", 2},
                {"TWO WORDS", "Never listed", 1},
                {"ARC", "Draw an arc", 1}};
  // User commands carry type 0 and are merged by keyword with the others under -1, which puts
  // M_FRAME and M_HOLES between LINE and ZOOM.
  c.userCommands = {{"M_HOLES", "Drill the holes", 0}, {"M_FRAME", "Frame the sheet", 0}};
  c.optionWords = {"ON", "OFF"};
  return c;
}

// Reads from the top row down, so comparing the result checks order as well as content; a model
// without rows gives an empty vector, as the type 7 case expects.
std::vector<std::string> Column(const app::ReportListModel& rows, int column) {
  std::vector<std::string> texts;
  for (int r = 0; r < rows.RowCount(); ++r) texts.push_back(rows.ItemText(r, column));
  return texts;
}

class AliasList : public ::testing::Test {
 protected:
  // The maps are seeded as mirror images of each other before Fill, which reads them for the Alias
  // column. Columns come before rows because the model takes no row while it has no column.
  AliasList() {
    maps.aliasToCommand = {{"L", "LINE"}, {"Z", "ZOOM"}};
    maps.commandToAlias = {{"LINE", "L"}, {"ZOOM", "Z"}};
    logic.SetupColumns();
    logic.Fill(-1);
  }
  // Looks the row up by keyword because positions depend on the filter and the sort. A missing
  // keyword gives -1, which StartEdit refuses, so Edit reports the mistake.
  int RowOf(const std::string& keyword) const {
    for (int r = 0; r < rows.RowCount(); ++r) {
      if (rows.ItemText(r, aliases::kColumnCommand) == keyword) return r;
    }
    return -1;
  }
  // Uses EXPECT and not ASSERT because a fatal assertion cannot return from a function that has a
  // result; EndEdit therefore runs even when StartEdit failed.
  aliases::AliasEditResult Edit(const std::string& keyword, const std::string& text, bool commit = true) {
    EXPECT_TRUE(logic.StartEdit(RowOf(keyword), aliases::kColumnAlias));
    return logic.EndEdit(commit, text);
  }

  // Members are built in the order they are declared, so the catalogue, maps and rows have to stay
  // above the logic that is constructed from them.
  aliases::CommandCatalogue catalogue = Catalogue();
  aliases::AliasMaps maps;
  app::ReportListModel rows;
  aliases::AliasListLogic logic{rows, catalogue, maps};
};

TEST_F(AliasList, ColumnsAreCommandAliasDescription) {
  ASSERT_EQ(rows.ColumnCount(), 3);
  EXPECT_EQ(rows.Column(0), (app::ColumnDef{"Command", 150}));
  EXPECT_EQ(rows.Column(1), (app::ColumnDef{"Alias", 150}));
  EXPECT_EQ(rows.Column(2), (app::ColumnDef{"Description", 350}));
  EXPECT_TRUE(rows.Editable());
}

TEST_F(AliasList, TypeFilterChoosesTheRowsInKeywordOrder) {
  struct Case {
    int type;
    std::vector<std::string> keywords;
  };
  const Case cases[] = {
      {-1, {"ARC", "CIRCLE", "LINE", "M_FRAME", "M_HOLES", "ZOOM"}},
      {0, {"M_FRAME", "M_HOLES"}},
      {1, {"ARC", "CIRCLE", "LINE"}},
      {2, {"ZOOM"}},
      {7, {}},
  };
  for (const Case& c : cases) {
    logic.Fill(c.type);
    EXPECT_EQ(Column(rows, aliases::kColumnCommand), c.keywords) << "type " << c.type;
  }
  logic.Fill(-1);
  // Same order as the keywords above: LINE is third and ZOOM sixth, and the commands without an
  // alias show an empty cell.
  EXPECT_EQ(Column(rows, aliases::kColumnAlias), (std::vector<std::string>{"", "", "L", "", "", "Z"}));
  EXPECT_EQ(rows.ItemText(0, aliases::kColumnDescription), "Draw an arc");
  EXPECT_EQ(rows.SortColumn(), 0);
}

TEST_F(AliasList, FillSelectsTheSameRowPositionWhileItExists) {
  // Row 4 of the six is M_HOLES; filling with -1 again lists the same six rows, so the position
  // still exists.
  rows.SetItemStates(4, kStateSelected);
  logic.Fill(-1);
  EXPECT_EQ(rows.FindNextItem(kStateSelected, -1), 4);
  logic.Fill(2);  // one row: position 4 is gone
  EXPECT_EQ(rows.FindNextItem(kStateSelected, -1), -1);
}

TEST_F(AliasList, OnlyTheAliasCellOfAValidRowIsEdited) {
  EXPECT_FALSE(logic.StartEdit(0, aliases::kColumnCommand));
  EXPECT_FALSE(logic.StartEdit(0, aliases::kColumnDescription));
  EXPECT_FALSE(logic.StartEdit(-1, aliases::kColumnAlias));
  // Valid rows run from 0 to RowCount() - 1, so the count itself is the first row refused.
  EXPECT_FALSE(logic.StartEdit(rows.RowCount(), aliases::kColumnAlias));
  EXPECT_TRUE(logic.StartEdit(2, aliases::kColumnAlias));
  EXPECT_EQ(logic.EditedRow(), 2);
}

TEST_F(AliasList, SmallLettersAreStoredInCapitalsAndReplaceTheOldAlias) {
  platform::ScopedRecordingSink sink;
  std::vector<std::pair<int, int>> edited;
  rows.onEdited = [&](int row, int column) { edited.emplace_back(row, column); };
  // The blanks around the text are trimmed and the rest put in capitals: "  ln " becomes LN.
  const aliases::AliasEditResult result = Edit("LINE", "  ln ");
  EXPECT_TRUE(result.changed);
  EXPECT_FALSE(result.refusal);
  EXPECT_EQ(rows.ItemText(RowOf("LINE"), aliases::kColumnAlias), "LN");
  // Comparing the whole map also proves that the old key L is gone; a leftover would still lead to
  // LINE.
  EXPECT_EQ(maps.aliasToCommand, (std::map<std::string, std::string>{{"LN", "LINE"}, {"Z", "ZOOM"}}));
  EXPECT_EQ(maps.commandToAlias.at("LINE"), "LN");
  EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{RowOf("LINE"), 1}}));
  // Fill left the rows sorted by column 0; an edit drops that mark.
  EXPECT_EQ(rows.SortColumn(), -1);
  EXPECT_FALSE(rows.IsEditing());
}

TEST_F(AliasList, RefusedAliasesLeaveTheCellAndBothMapsAlone) {
  struct Case {
    std::string typed;
    std::string message;
  };
  // The texts are typed in small letters, so they collide with CIRCLE, with ZOOM's alias Z and
  // with the option word OFF only once they are in capitals.
  const Case cases[] = {
      {"circle", "You cannot use this Alias, this name is already included in commands list"},
      {"z", "You cannot use this Alias, it's already use by ZOOM command"},
      {"off", "You cannot use this Alias, OFF is an option word of the command line"},
  };
  for (const Case& c : cases) {
    const aliases::AliasMaps before = maps;
    const aliases::AliasEditResult result = Edit("LINE", c.typed);
    EXPECT_FALSE(result.changed) << c.typed;
    // With value_or a missing refusal shows up as a text mismatch and an empty optional is never
    // dereferenced.
    EXPECT_EQ(result.refusal.value_or(""), c.message);
    EXPECT_EQ(rows.ItemText(RowOf("LINE"), aliases::kColumnAlias), "L");
    EXPECT_EQ(maps.aliasToCommand, before.aliasToCommand);
    EXPECT_EQ(maps.commandToAlias, before.commandToAlias);
    EXPECT_FALSE(rows.IsEditing());
  }
}

TEST_F(AliasList, ClearingRemovesBothEntriesAndTheSameAliasChangesNothing) {
  // Z already belongs to ZOOM itself, so this is neither a change nor a refusal; only another
  // command's alias is refused.
  const aliases::AliasEditResult same = Edit("ZOOM", "z");
  EXPECT_FALSE(same.changed);
  EXPECT_FALSE(same.refusal);
  // Blanks alone trim to nothing, which counts as clearing.
  const aliases::AliasEditResult cleared = Edit("ZOOM", "   ");
  EXPECT_TRUE(cleared.changed);
  EXPECT_EQ(rows.ItemText(RowOf("ZOOM"), aliases::kColumnAlias), "");
  EXPECT_FALSE(maps.aliasToCommand.contains("Z"));
  EXPECT_FALSE(maps.commandToAlias.contains("ZOOM"));
  // Escape drops the typed text whatever it is.
  const aliases::AliasEditResult cancelled = Edit("ARC", "circle", false);
  // A committed "circle" would be refused as a command keyword; on cancel the text is not even
  // judged, so both result fields stay unset.
  EXPECT_FALSE(cancelled.changed);
  EXPECT_FALSE(cancelled.refusal);
  EXPECT_FALSE(maps.commandToAlias.contains("ARC"));
}

// The widget: a click selects, a second click edits the Alias cell, keys type and Enter commits.
class AliasListWidget : public ::testing::Test {
 protected:
  // ARC has no alias here, which lets the tests below add one to row 0. The list must be shown,
  // since Qt reports a child editor as visible only when its parents are.
  AliasListWidget() {
    maps.aliasToCommand = {{"Z", "ZOOM"}};
    maps.commandToAlias = {{"ZOOM", "Z"}};
    list.resize(700, 300);
    list.SetupColumns();
    list.Fill(-1);
    list.show();
  }
  // Mouse events of a scroll area arrive at its viewport, so they are sent there in viewport
  // coordinates. The release names the left button but reports no button as still held. sendEvent
  // returns after handling, so the outcome can be checked at once.
  void Click(int row, int column) {
    const QPoint at = list.CellRect(row, column).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list.viewport(), &event);
    }
  }
  void Key(int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(list.EditControl(), &press);
  }
  // Expects an unselected row, as the first click selects and the second opens the editor. The
  // ASSERT leaves only this helper, so the calling test still runs its own checks.
  void TypeAlias(int row, const QString& text) {
    Click(row, aliases::kColumnAlias);
    Click(row, aliases::kColumnAlias);
    ASSERT_TRUE(list.EditControl()->isVisible());
    list.EditControl()->selectAll();
    // The key code is counted from A: for "r", 'R' - 'A' is 17, giving Key_R. This holds for
    // letters only; the text passed along keeps its small letter.
    for (QChar c : text) Key(Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
    Key(Qt::Key_Return);
  }

  // Qt needs the application object before any widget, so this member has to stay above the list.
  bool application = (apptest::EnsureApplication(), true);
  aliases::CommandCatalogue catalogue = Catalogue();
  aliases::AliasMaps maps;
  CListCtrlAlias list{catalogue, maps};
};

TEST_F(AliasListWidget, TypedAliasGoesIntoTheMapsInCapitals) {
  TypeAlias(0, "ar");  // ARC
  EXPECT_FALSE(list.EditControl()->isVisible());
  EXPECT_EQ(list.Model().ItemText(0, aliases::kColumnAlias), "AR");
  EXPECT_EQ(list.topLevelItem(0)->text(aliases::kColumnAlias), "AR");
  EXPECT_EQ(maps.aliasToCommand.at("AR"), "ARC");
}

TEST_F(AliasListWidget, ARefusedAliasShowsAnErrorMessage) {
  // The sink has to exist before the alias is typed, because the refusal is reported while Enter
  // is being handled.
  platform::ScopedRecordingSink sink;
  TypeAlias(0, "z");
  const auto messages = sink->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "You cannot use this Alias, it's already use by ZOOM command");
  EXPECT_EQ(messages[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(list.Model().ItemText(0, aliases::kColumnAlias), "");
  EXPECT_FALSE(list.EditControl()->isVisible());
}

TEST_F(AliasListWidget, OtherCellsAreNotEdited) {
  Click(1, aliases::kColumnCommand);
  Click(1, aliases::kColumnCommand);
  // The editor and the model's editing state are checked separately, since a hidden editor alone
  // would not prove that no edit is in progress.
  EXPECT_FALSE(list.EditControl()->isVisible());
  EXPECT_FALSE(list.Model().IsEditing());
}

}  // namespace alias_list_test
