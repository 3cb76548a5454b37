// The three small input dialogs: the attribute pages (who is asked, rows, what is written back),
// the attribute dialog's page buttons, OK and Escape, the value dialog with and without Cancel,
// and the chooser over its rectangle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "../../app/AppTestSupport.h"
#include "app/controls/EditControls.h"
#include "commandviews/dialogs/ChooserDialog.h"
#include "commandviews/dialogs/InputAttributesDialog.h"
#include "commandviews/dialogs/InputValueDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"

namespace small_input_dialogs_test {

// The type codes are 0 for text, 1 for an integer, 2 for a real and 3 for a date. A preset of 1
// marks an attribute that is not asked, and a maximum length of 0 cuts nothing.
CCadElement* AddAttribute(CVessaCurves& into, const std::string& prompt, std::int16_t type, std::uint8_t preset = 0,
                          const std::string& value = "", std::int16_t maxLength = 0) {
  CAttributeProperties p;
  p.tag = "T" + prompt;
  p.prompt = prompt;
  p.value = value;
  p.preset = preset;
  p.format = type;
  p.option = maxLength;
  p.height = 2.5;
  CCadElement* e = into.NewElement();
  e->SetAttribute(p);
  return e;
}

// The pointers are dereferenced without a check, so i has to name an attribute element of c.
const CAttributeData& Attribute(const CVessaCurves& c, int i) { return *c.GetAt(i)->GetAttributeData(); }

// Two preset attributes, then twelve to ask: a text, an integer, a real, a date and eight texts.
void FillBlock(CVessaCurves& c) {
  // The order fixes the indices used below: presets at 0 and 1, Name at 2, Count at 3, the empty
  // prompt at 4, Date at 5 and the extras at 6 to 13. Row n of the first page is therefore
  // attribute n + 2.
  AddAttribute(c, "Fixed one", 0, 1, "keep 1");
  AddAttribute(c, "Fixed two", 0, 1, "keep 2");
  AddAttribute(c, "Name", 0, 0, "abcdef", 4);
  AddAttribute(c, "Count:", 1, 0, "7");
  AddAttribute(c, "", 2, 0, "2.5");
  AddAttribute(c, "Date", 3, 0, "7/4/2023");
  for (int i = 0; i < 8; ++i) AddAttribute(c, "Extra " + std::to_string(i), 0);
}

// Runs a dialog modally and the steps once it is up.
int RunModal(QDialog& dialog, const std::function<void()>& steps) {
  // Unlike a helper that cancels at the end, this one leaves closing to the steps; if they leave
  // the dialog open, exec() does not return.
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    steps();
  });
  return dialog.exec();
}

TEST(AttributePages, AskFromTheFirstAttributeThatNeedsInputTenAPage) {
  CVessaCurves block;
  FillBlock(block);
  commands::AttributePages pages(block);
  EXPECT_EQ(pages.FirstIndex(), 2);
  // Of 14 attributes the first 2 are skipped, which leaves 12 rows: one page of ten and one of
  // two.
  EXPECT_EQ(pages.PageCount(), 2);
  auto rows = pages.Rows();
  EXPECT_EQ(rows[0].label, "Name:");
  EXPECT_EQ(rows[0].text, "abcd") << "limited to the maximum length";
  EXPECT_EQ(rows[1].label, "Count:") << "a prompt ending in ':' keeps one";
  EXPECT_EQ(rows[1].allowed, "0123456789");
  EXPECT_EQ(rows[2].label, "") << "an empty prompt stays empty";
  EXPECT_EQ(rows[2].allowed, "0123456789.");
  ASSERT_TRUE(rows[3].date.has_value());
  // The stored text is read month first, so 7/4/2023 is the fourth of July.
  EXPECT_EQ(rows[3].date->month, 7);
  EXPECT_EQ(rows[3].entry, commands::AttributeEntry::Date);
  EXPECT_TRUE(rows[9].present);
  EXPECT_FALSE(pages.CanGoBack());
  pages.Next();
  rows = pages.Rows();
  EXPECT_TRUE(rows[1].present);
  EXPECT_FALSE(rows[2].present) << "12 rows: 10 and 2";
  EXPECT_FALSE(pages.CanGoForward());

  CVessaCurves allPreset;
  AddAttribute(allPreset, "a", 0, 1);
  // With nothing to ask there is no first index, and -1 says so.
  EXPECT_EQ(commands::AttributePages(allPreset).FirstIndex(), -1);
}

TEST(AttributePages, StoredValuesFollowTheValueType) {
  CVessaCurves block;
  FillBlock(block);
  commands::AttributePages pages(block);
  std::array<commands::AttributeEntryValue, commands::kAttributeRowsPerPage> entries;
  entries[0].text = "Wing";
  // Numbers are parsed and written anew rather than copied: "0042" becomes "42", and the real
  // "1.5" below gets six decimals.
  entries[1].text = "0042";
  entries[2].text = "1.5";
  entries[3].date = CivilDate{2024, 12, 31};
  pages.Store(entries);
  EXPECT_EQ(Attribute(block, 2).value, "Wing");
  EXPECT_EQ(Attribute(block, 3).value, "42");
  EXPECT_EQ(Attribute(block, 4).value, "1.500000");
  EXPECT_EQ(Attribute(block, 5).value, "12/31/2024");
  entries[3].date.reset();
  // An integer field left empty is stored as "0", whereas an absent date gives an empty text.
  entries[1].text = "";
  pages.Store(entries);
  EXPECT_EQ(Attribute(block, 5).value, "") << "a date that is not valid is stored empty";
  EXPECT_EQ(Attribute(block, 3).value, "0");
  // Marking is a step apart from storing and reaches the whole block, so the two presets get the
  // flag as well while their values stay.
  pages.MarkEntered();
  for (int i = 0; i < block.GetSize(); ++i) EXPECT_EQ(Attribute(block, i).valueSet, 1) << i;
  EXPECT_EQ(Attribute(block, 0).value, "keep 1") << "an attribute not asked keeps its value";
}

TEST(InputAttributesDialog, PagesOkAndEscape) {
  apptest::EnsureApplication();
  CVessaCurves block;
  FillBlock(block);
  {
    CDialInputAttributes dialog("WING_RIB", block);
    const int result = RunModal(dialog, [&] {
      EXPECT_TRUE(dialog.NextButton().isEnabled());
      EXPECT_FALSE(dialog.PreviousButton().isEnabled());
      EXPECT_FALSE(dialog.RowEdit(3).isVisible()) << "a date row shows its date picker";
      EXPECT_TRUE(dialog.RowDate(3).isVisible());
      // Row 1 is Count, which starts with "7"; without the clearing the typed digits would join
      // it.
      dialog.RowEdit(1).clear();
      QTest::keyClicks(&dialog.RowEdit(1), "12x3");
      EXPECT_EQ(dialog.RowEdit(1).text(), "123") << "an integer row takes digits only";
      dialog.NextButton().click();
      // The second page holds attributes 12 and 13, so row 2 has nothing to show and row 0 is
      // Extra 6.
      EXPECT_FALSE(dialog.RowLabel(2).isVisible());
      EXPECT_EQ(dialog.RowLabel(0).text(), "Extra 6:");
      dialog.RowEdit(0).setText("six");
      dialog.PreviousButton().click();
      EXPECT_EQ(dialog.RowEdit(1).text(), "123") << "turning the page stored it";
      dialog.accept();
    });
    EXPECT_EQ(result, QDialog::Accepted);
  }
  EXPECT_EQ(Attribute(block, 3).value, "123");
  // Attribute 12 was on the page not showing at accept(), so its text must have been stored when
  // Previous turned the page.
  EXPECT_EQ(Attribute(block, 12).value, "six");
  // The date went through the picker unchanged and comes back without padding zeros.
  EXPECT_EQ(Attribute(block, 5).value, "7/4/2023");
  EXPECT_EQ(Attribute(block, 0).valueSet, 1);

  CVessaCurves other;
  FillBlock(other);
  CDialInputAttributes escaped("WING_RIB", other);
  RunModal(escaped, [&] {
    escaped.RowEdit(0).setText("changed");
    // No page was turned before Escape, so the new text exists just in the field and the block
    // still holds the old value.
    QTest::keyClick(&escaped.RowEdit(0), Qt::Key_Escape);
  });
  EXPECT_EQ(Attribute(other, 2).value, "abcdef");
  EXPECT_EQ(Attribute(other, 0).valueSet, 0) << "Escape stores nothing and sets no flag";

  CVessaCurves small;
  AddAttribute(small, "Only", 0);
  CDialInputAttributes onePage("B", small);
  // This dialog is never shown, so isVisible() would be false for its children in any case;
  // isHidden() tells whether the button itself was hidden.
  EXPECT_TRUE(onePage.NextButton().isHidden()) << "one page needs no page buttons";
}

TEST(InputValueDialog, ShowsTheValueAndRefusesCancelWhenNotAllowed) {
  apptest::EnsureApplication();
  CDialInputValue question;
  question.prompt = "Length of the root part";
  question.unit = "mm";
  question.value = 12.3456;
  question.decimals = 2;
  question.cancelAllowed = false;
  commands::InputValueDialog dialog(question);
  const int result = RunModal(dialog, [&] {
    // The value is rounded to the two decimals asked for, so 12.3456 shows as 12.35.
    EXPECT_EQ(dialog.Edit().text(), "12.35");
    EXPECT_FALSE(dialog.CancelButton().isVisible());
    // Since Escape does nothing here, the steps have to call accept() to end the run.
    QTest::keyClick(&dialog.Edit(), Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Escape is ignored";
    dialog.Edit().setText("40.5");
    dialog.accept();
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // The dialog writes the entered number back into the question it was built on.
  EXPECT_DOUBLE_EQ(question.value, 40.5);

  CDialInputValue cancelled;
  cancelled.value = 3;
  commands::InputValueDialog other(cancelled);
  EXPECT_EQ(RunModal(other, [&] { QTest::keyClick(&other.Edit(), Qt::Key_Escape); }), QDialog::Rejected);
  EXPECT_DOUBLE_EQ(cancelled.value, 3);
}

TEST(ChooserDialog, CoversItsRectangleAndTakesTheChoice) {
  apptest::EnsureApplication();
  // The chooser gets a pointer to this list, so the list has to live through the run.
  const std::vector<std::string> choices = {"Dashed", "continuous", "Border"};
  CDialChooser chooser;
  chooser.choices_ = &choices;
  chooser.rect_ = QRect(100, 120, 200, 20);
  chooser.value_ = "Border";
  const int result = RunModal(chooser, [&] {
    // The combo's position is relative to the dialog, hence 0, 0, and its height is two pixels
    // less than the rectangle's 20.
    EXPECT_EQ(chooser.Combo().geometry(), QRect(0, 0, 200, 18));
    ASSERT_EQ(chooser.Combo().count(), 3);
    // The list is sorted without regard to case: Border, continuous, Dashed. A plain byte order
    // would put the lower-case word last.
    EXPECT_EQ(chooser.Combo().itemText(0), "Border");
    EXPECT_EQ(chooser.Combo().itemText(1), "continuous");
    EXPECT_EQ(chooser.Combo().currentText(), "Border");
    chooser.Combo().setCurrentIndex(2);
    // Setting the index from code does not make Qt emit activated(), so the test sends the signal
    // a user's pick would cause.
    emit chooser.Combo().activated(2);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  // Entry 2 of the sorted list is "Dashed", which stands at index 0 in choices, so the value must
  // come from the combo's order.
  EXPECT_EQ(chooser.value_, "Dashed");
}

}  // namespace small_input_dialogs_test
