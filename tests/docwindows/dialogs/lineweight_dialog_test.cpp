// The lineweight manager's window through its modal run: New in millimetres and inches through
// the value question, the default's row and buttons, colour associations applied from the combo,
// previews that show the line, and Cancel or OK deciding what the table keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "app/controls/ComboBoxSuper.h"
#include "docwindows/dialogs/LineweightDialog.h"
#include "drawing/services/InputValue.h"
#include "platform/messages/Message.h"

namespace lineweight_dialog_test {

using docwindows::LineweightManagerDialog;

int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  QTimer::singleShot(0, &dialog, [&] {
    steps();
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.exec();
}

// Answers the value questions from a queue and records what they asked.
class Answers {
 public:
  // Replaces the global input hook for as long as this object lives. The hook captures this, so
  // the object must not be moved or copied while it is installed.
  Answers() {
    previous_ = SetInputValueHook([this](CDialInputValue& q) {
      // The question is copied before its value is filled in, so asked holds it as the dialog
      // posed it.
      asked.push_back(q);
      // With no value left, the question is answered with false instead of waiting for input that
      // cannot come.
      if (values.empty()) return false;
      q.value = values.front();
      values.pop_front();
      return true;
    });
  }
  // Puts back the hook found at construction, so that no call reaches a destroyed object.
  ~Answers() { SetInputValueHook(previous_); }
  std::deque<double> values;
  std::vector<CDialInputValue> asked;

 private:
  InputValueHook previous_;
};

QStringList Texts(const QTreeWidget& list, int column = 0) {
  QStringList texts;
  for (int i = 0; i < list.topLevelItemCount(); ++i) texts << list.topLevelItem(i)->text(column);
  return texts;
}

// Matches the whole text of column 0, including the two leading spaces and any (Default) ending,
// and gives -1 if no row has it.
int RowOf(const QTreeWidget& list, const QString& text) { return static_cast<int>(Texts(list).indexOf(text)); }

class LineweightDialog : public ::testing::Test {
 protected:
  apptest::ApplicationFirst app_;
  platform::ScopedRecordingSink sink_;
};

TEST_F(LineweightDialog, NewLineweightsInBothUnitsAndCancelKeepsTheTable) {
  CDialSpessoriLinea table;
  const std::vector<int> before = table.Lineweights();
  Answers answers;
  // The first value is read in millimetres and the second in inches: 0.33 mm is 33 hundredths, and
  // 0.012 in is 0.3048 mm, which rounds to 30.
  answers.values = {0.33, 0.012};
  LineweightManagerDialog dialog(table);
  RunModal(dialog, [&] {
    EXPECT_GE(RowOf(dialog.LineweightList(), "  0.25 mm (Default)"), 0);
    dialog.Button(kIdLineweightNew)->click();
    const int row33 = RowOf(dialog.LineweightList(), "  0.33 mm");
    ASSERT_GE(row33, 0);
    // The neighbours show that the new row was inserted in order of weight, between 30 and 35, and
    // not appended.
    EXPECT_EQ(dialog.LineweightList().topLevelItem(row33 - 1)->text(0), "  0.30 mm");
    EXPECT_EQ(dialog.LineweightList().topLevelItem(row33 + 1)->text(0), "  0.35 mm");
    dialog.Inches().setChecked(true);
    // The same default in the other unit: 0.25 mm / 25.4 is 0.0098 in, shown as 0.010.
    EXPECT_GE(RowOf(dialog.LineweightList(), "  0.010'' (Default)"), 0);
    // Counted after the switch to inches, so only the second New can change it.
    const int count = dialog.LineweightList().topLevelItemCount();
    dialog.Button(kIdLineweightNew)->click();
    EXPECT_EQ(dialog.LineweightList().topLevelItemCount(), count) << "0.012 in is 30, offered already";
  });
  ASSERT_EQ(answers.asked.size(), 2u);
  EXPECT_EQ(answers.asked[0].prompt, "Specify Lineweight...");
  EXPECT_EQ(answers.asked[0].unit, "mm");
  EXPECT_EQ(answers.asked[0].decimals, 2);
  EXPECT_EQ(answers.asked[1].unit, "in");
  EXPECT_EQ(answers.asked[1].decimals, 3);
  EXPECT_EQ(table.Lineweights(), before) << "Cancel keeps none of the edits";
  // The switch to inches is an edit like the others, and Cancel drops it too.
  EXPECT_EQ(table.units, annotation::kLineweightMillimetres);
}

TEST_F(LineweightDialog, DefaultRowCannotBeRemovedAndOkCommits) {
  CDialSpessoriLinea table;
  Answers answers;
  answers.values = {-0.45};
  LineweightManagerDialog dialog(table);
  const int result = RunModal(dialog, [&] {
    QTreeWidget& list = dialog.LineweightList();
    list.topLevelItem(RowOf(list, "  0.25 mm (Default)"))->setSelected(true);
    // The default row can be neither removed nor modified, and it cannot be made the default
    // again.
    EXPECT_FALSE(dialog.Button(kIdLineweightRemove)->isEnabled());
    EXPECT_FALSE(dialog.Button(kIdLineweightModify)->isEnabled());
    EXPECT_FALSE(dialog.Button(kIdLineweightSetDefault)->isEnabled());
    list.clearSelection();
    list.topLevelItem(RowOf(list, "  0.50 mm"))->setSelected(true);
    EXPECT_TRUE(dialog.Button(kIdLineweightRemove)->isEnabled());
    dialog.Button(kIdLineweightModify)->click();
    EXPECT_GE(RowOf(list, "  0.45 mm"), 0) << "a negative number is taken as its size";
    // Modify replaces the lineweight: 0.45 appears and 0.50 is gone.
    EXPECT_LT(RowOf(list, "  0.50 mm"), 0);
    list.clearSelection();
    // The row is looked up again by its text, since the change from 0.50 to 0.45 may have moved
    // it.
    list.topLevelItem(RowOf(list, "  0.45 mm"))->setSelected(true);
    dialog.Button(kIdLineweightSetDefault)->click();
    // The mark for the default is part of the row's text, so the row is now found only with that
    // ending.
    EXPECT_GE(RowOf(list, "  0.45 mm (Default)"), 0);
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // The table stores hundredths of a millimetre, so 0.45 mm is 45.
  EXPECT_EQ(table.defaultLineweight, 45);
  EXPECT_LT(table.IndexOf(50), 0);
  EXPECT_EQ(table.chosenLineweight, 45);
}

TEST_F(LineweightDialog, ColourAssociationsTakeTheComboValue) {
  CDialSpessoriLinea table;
  LineweightManagerDialog dialog(table);
  RunModal(dialog, [&] {
    QTreeWidget& colours = dialog.AssociationList();
    ASSERT_EQ(colours.topLevelItemCount(), 255) << "colours 1 to 255";
    EXPECT_FALSE(dialog.Button(kIdAssociationApply)->isEnabled());
    colours.topLevelItem(0)->setSelected(true);
    // The second selection adds to the first, so a single Apply sets both colours.
    colours.topLevelItem(1)->setSelected(true);
    CComboBoxSuper& combo = dialog.AssociationCombo();
    // The combo's texts start with the same two spaces as the lineweight list; the association
    // column checked below shows the value without them.
    const int row = combo.findText(QStringLiteral("  0.70 mm"));
    ASSERT_GE(row, 0);
    combo.setCurrentIndex(row);
    ASSERT_TRUE(dialog.Button(kIdAssociationApply)->isEnabled());
    dialog.Button(kIdAssociationApply)->click();
    EXPECT_EQ(colours.topLevelItem(0)->text(1), "0.70 mm");
    // The third row was not selected and keeps 0.25 mm.
    EXPECT_EQ(colours.topLevelItem(2)->text(1), "0.25 mm");
    dialog.accept();
  });
  // Colours count from 1 and rows from 0, so rows 0 and 1 are colours 1 and 2, and the untouched
  // row 2 is colour 3.
  EXPECT_EQ(table.GetColourLineweight(1), 70);
  EXPECT_EQ(table.GetColourLineweight(2), 70);
  EXPECT_EQ(table.GetColourLineweight(3), 25);
}

TEST_F(LineweightDialog, PreviewsShowTheirLine) {
  CDialSpessoriLinea table;
  LineweightManagerDialog dialog(table);
  // The dialog is not run here; the rows and their icons are there once it has been constructed.
  QTreeWidget& list = dialog.LineweightList();
  const QImage thin = list.topLevelItem(RowOf(list, "  0.05 mm"))->icon(0).pixmap(64, 16).toImage();
  const QImage thick = list.topLevelItem(RowOf(list, "  2.00 mm"))->icon(0).pixmap(64, 16).toImage();
  // Counts the pixels darker than middle grey, as a measure of how much line the icon shows.
  const auto ink = [](const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
  };
  // Even the thinnest lineweight, 0.05 mm, must leave a visible line; a blank icon would count 0.
  EXPECT_GT(ink(thin), 30);
  EXPECT_GT(ink(thick), ink(thin)) << "a heavier lineweight draws a heavier line";
}

}  // namespace lineweight_dialog_test
