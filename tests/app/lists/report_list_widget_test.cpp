// The report list on screen (offscreen platform): a first click selects a row, a second click on
// one of its cells edits it in place; Tab, Up, Enter and Esc move, commit and cancel as the owner
// sees through its signals; a header click sorts by that column.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>

#include "../AppTestSupport.h"
#include "app/lists/ListCtrlColonne.h"

namespace report_list_widget_test {

// Drives CListCtrlColonne through synthetic events and compares three views of the same cell: the
// model, the tree item on screen and the editor laid over it. The fixture builds a list of three
// names with a mixed Size column, refreshes it, makes it editable and shows it, and collects the
// listEdited signals for the tests. Clicks go to the viewport and keys straight to the editor. The
// tests run as sequences in which each step relies on the selection and edit state left by the one
// before.
class ReportListWidget : public ::testing::Test {
 protected:
  ReportListWidget() {
    list.resize(400, 300);
    list.SetColumns("Name,120;Size,60,2;Date");
    for (const char* name : {"beta", "alpha", "gamma"}) list.Model().InsertItem(list.Model().RowCount(), name);
    // Column 1 mixes two numbers with a hex word, so sorting it as plain text would give a
    // different order from the one tested below.
    list.Model().SetItemText(0, 1, "10");
    list.Model().SetItemText(1, 1, "9");
    list.Model().SetItemText(2, 1, "Add");
    // The cells were set on the model directly, so the tree items have to be brought up to date
    // before they are looked at.
    list.Refresh();
    list.SetEditable(true);
    list.show();
    QObject::connect(&list, &CListCtrlColonne::listEdited,
                     [this](int row, int column) { edited.emplace_back(row, column); });
  }

  void Click(int row, int column) {
    const QPoint at = list.CellRect(row, column).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(list.viewport(), &event);
    }
  }
  // The key is delivered to the editor itself, so no window needs the keyboard focus.
  void Key(int key, const QString& text = {}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(list.EditControl(), &event);
  }
  void Type(const QString& text) {
    for (QChar c : text) Key(Qt::Key_A, QString(c));  // the line edit inserts the event's text
  }
  // Gives (-1, -1) when no edit is in progress.
  std::pair<int, int> EditCell() const { return {list.Model().EditRow(), list.Model().EditColumn()}; }

  // Has to stay above the list, since Qt widgets cannot be created before the application object.
  apptest::ApplicationFirst app;
  CListCtrlColonne list;
  std::vector<std::pair<int, int>> edited;
};

TEST_F(ReportListWidget, SecondClickEditsAndKeysMoveCommitAndCancel) {
  const std::pair<int, int> idle{-1, -1};
  EXPECT_EQ(list.columnCount(), 3);
  EXPECT_EQ(list.header()->sectionSize(0), 120);
  // The mask drops the vertical bits that Qt may keep in the same value.
  EXPECT_EQ(list.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  Click(1, 1);
  EXPECT_EQ(EditCell(), idle) << "the first click only selects";
  EXPECT_EQ(list.Model().ItemStates(1), kStateSelected | kStateFocused);
  Click(1, 1);
  ASSERT_EQ(EditCell(), std::pair(1, 1));
  EXPECT_TRUE(list.EditControl()->isVisible());
  EXPECT_EQ(list.EditControl()->text(), "9");
  EXPECT_EQ(list.EditControl()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(list.EditControl()->geometry(), list.CellRect(1, 1));

  // The result is "12" and not "912": the old text is replaced by what is typed after the editor
  // opens.
  Type("12");
  Key(Qt::Key_Tab);
  EXPECT_EQ(list.Model().ItemText(1, 1), "12") << "Tab commits";
  EXPECT_EQ(list.topLevelItem(1)->text(1), "12");
  EXPECT_EQ(edited, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(EditCell(), std::pair(1, 2));
  // The empty Date cell is left unchanged, and Tab wraps to column 0 of the same row.
  Key(Qt::Key_Tab);
  EXPECT_EQ(EditCell(), std::pair(1, 0)) << "after the last column comes the first";

  Type("zeta");
  Key(Qt::Key_Escape);
  EXPECT_EQ(EditCell(), idle);
  EXPECT_FALSE(list.EditControl()->isVisible());
  EXPECT_EQ(list.Model().ItemText(1, 0), "alpha") << "Esc cancels";

  // Cancelling did not clear the selection, so a single click is enough to open the editor here.
  Click(1, 0);
  ASSERT_EQ(EditCell(), std::pair(1, 0)) << "the row stayed selected";
  Key(Qt::Key_Up);
  EXPECT_EQ(EditCell(), std::pair(0, 0));
  Key(Qt::Key_Up);
  EXPECT_EQ(EditCell(), std::pair(0, 0)) << "no row above: the key goes on to the editor";
  Type("aardvark");
  Key(Qt::Key_Return);
  EXPECT_EQ(EditCell(), idle);
  EXPECT_EQ(list.topLevelItem(0)->text(0), "aardvark");
  EXPECT_EQ(edited.back(), std::pair(0, 0));

  Click(2, 0);  // another row: selects it only
  EXPECT_EQ(EditCell(), idle);
  Click(2, 0);
  ASSERT_EQ(EditCell(), std::pair(2, 0));
  // Row 0 would need two clicks to be edited, but the first is used up by ending the edit on row
  // 2.
  Click(0, 0);
  EXPECT_EQ(EditCell(), idle) << "a click while editing only ends the edit";
}

TEST_F(ReportListWidget, HeaderClicksSortTheMixedColumnBothWays) {
  std::vector<std::pair<int, bool>> sorted;
  QObject::connect(&list, &CListCtrlColonne::listSorted,
                   [&sorted](int column, bool ascending) { sorted.emplace_back(column, ascending); });
  // Emitting the header's signal runs the same handler as a real click, without working out where
  // the header section lies.
  emit list.header()->sectionClicked(1);
  // Reads the tree items and not the model, so the checks cover what the user sees after a sort.
  auto shown = [this](int column) {
    std::vector<QString> texts;
    for (int r = 0; r < list.topLevelItemCount(); ++r) texts.push_back(list.topLevelItem(r)->text(column));
    return texts;
  };
  // 9 and 10 compare as numbers and Add follows as a hex word; the names in column 0 move with
  // their rows.
  EXPECT_EQ(shown(1), (std::vector<QString>{"9", "10", "Add"}));
  EXPECT_EQ(shown(0), (std::vector<QString>{"alpha", "beta", "gamma"}));
  emit list.header()->sectionClicked(1);
  EXPECT_EQ(shown(1), (std::vector<QString>{"Add", "10", "9"}));
  EXPECT_EQ(sorted, (std::vector<std::pair<int, bool>>{{1, true}, {1, false}}));
  list.setHeaderHidden(true);
  EXPECT_FALSE(list.SortItems(0, true)) << "no header, no sorting";
  EXPECT_EQ(shown(1), (std::vector<QString>{"Add", "10", "9"}));
  list.setHeaderHidden(false);
  EXPECT_TRUE(list.SortItems(0, true));
  EXPECT_EQ(shown(0), (std::vector<QString>{"alpha", "beta", "gamma"}));
}

TEST_F(ReportListWidget, EditorLeavesACellsImageVisible) {
  // The icon is 16 pixels wide, which is the distance the editor's left edge must move to keep it
  // uncovered.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  list.SetImageList({QIcon(pixmap)});
  list.Model().SetItemImage(1, 1, 0);
  // The image list has one entry, so 0 is its only valid index; with 3 the editor fills the whole
  // cell.
  list.Model().SetItemImage(2, 1, 3);  // past the list: no image
  list.Refresh();
  ASSERT_TRUE(list.StartEdit(1, 1));
  EXPECT_EQ(list.EditControl()->geometry().left(), list.CellRect(1, 1).left() + 16);
  ASSERT_TRUE(list.StartEdit(2, 1));
  EXPECT_EQ(list.EditControl()->geometry(), list.CellRect(2, 1));
  // Turning editing off also closes the edit still open on row 2, and later starts are refused.
  list.SetEditable(false);
  EXPECT_FALSE(list.EditControl()->isVisible());
  EXPECT_FALSE(list.StartEdit(2, 1));
}

}  // namespace report_list_widget_test
