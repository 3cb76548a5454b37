// The edit widgets driven by key events offscreen: typed characters reach the text only when the
// kind lets them through, the arrow and page keys step the value instead of moving the cursor, the
// name edits beep, lengths follow the user's unit, and the file-failure warning's text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QKeyEvent>

#include "../AppTestSupport.h"
#include "app/controls/EditControls.h"
#include "app/shell/AppGlobals.h"
#include "platform/messages/Message.h"
#include "settings/files/FileExceptionMessage.h"
#include "settings/options/UnitaMisura.h"

namespace edit_controls_test {

// Sends one key press per character with key code 0, so only the event's text can tell the edit
// what was typed.
void Type(QWidget& w, const QString& chars) {
  for (QChar ch : chars) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(&w, &press);
  }
}

// True when the edit took the key for itself.
bool Press(QWidget& w, int key) {
  // A key event starts out accepted, so a false result means that the widget explicitly ignored
  // the key and left it to its parent.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&w, &press);
  return press.isAccepted();
}

// Counts the beeps from its construction on. The connection keeps a pointer to the counter, so the
// edit must not beep after the counter is gone.
struct BeepCounter {
  explicit BeepCounter(CEditBase& edit) {
    QObject::connect(&edit, &CEditBase::Beeped, [this] { ++count; });
  }
  int count = 0;
};

// Members are built in order: the application first, then the private home, which stays in force
// for the whole test body.
class EditControls : public ::testing::Test {
 protected:
  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"edit_controls"};
};

// Widgets cannot be copied, so each row carries a factory that builds its edit when the case runs.
struct TypedCase {
  std::function<std::unique_ptr<CEditBase>()> make;
  QString typed;
  QString shown;
  int beeps;
};

// Numeric kinds drop a refused character silently, while the name kinds beep once for each. In
// "Dash (2)-x" the space, both brackets and the minus are refused, which makes four beeps.
TEST_F(EditControls, TypedCharactersPassTheKindsFilter) {
  const std::vector<TypedCase> cases = {
      {[] { return std::make_unique<CEditInteger>(); }, "-1a2.3", "-123", 0},
      {[] { return std::make_unique<CEditIntegerPos>(); }, "-1a2.3", "123", 0},
      {[] { return std::make_unique<CEditNumber>(); }, "-2,5e", "-2,5", 0},
      {[] { return std::make_unique<CEditNumberPos>(); }, "-2.5x", "2.5", 0},
      {[] { return std::make_unique<CEditLength>(); }, "-1.5mm", "-1.5", 0},
      {[] { return std::make_unique<CEditLengthPos>(); }, "-1,5 in", "1,5", 0},
      {[] { return std::make_unique<CEditFileName>(); }, "wing*1.dxf", "wing1dxf", 2},
      {[] { return std::make_unique<CEditStyleName>(); }, "Dash (2)-x", "Dash2x", 4},
      {[] { return std::make_unique<CEditFileName>(); }, QString::fromUtf8("ab\u00e9\u20ac\u4e2d"), "ab", 3},
  };
  for (const TypedCase& c : cases) {
    std::unique_ptr<CEditBase> edit = c.make();
    BeepCounter beeps(*edit);
    Type(*edit, c.typed);
    EXPECT_EQ(edit->text(), c.shown) << c.typed.toStdString();
    EXPECT_EQ(beeps.count, c.beeps) << c.typed.toStdString();
  }
}

// Up adds 1 and PageDown takes 10: 5 becomes -5, then -4. The positive kind stops at 0 when
// stepping, yet its getter still returns a negative number that was set as text.
TEST_F(EditControls, IntegerKeysStepTheValue) {
  CEditInteger edit;
  edit.SetValue(5);
  Press(edit, Qt::Key_PageDown);
  EXPECT_EQ(edit.text(), "-5");
  Press(edit, Qt::Key_Up);
  EXPECT_EQ(edit.GetValue(), -4);
  CEditIntegerPos pos;
  pos.SetValueLong(5);
  Press(pos, Qt::Key_PageDown);
  EXPECT_EQ(pos.text(), "0");
  pos.setText("-12abc");  // pasted text is not filtered; the getter reads its number
  EXPECT_EQ(pos.GetValueLong(), -12);
}

TEST_F(EditControls, NumberKeysAndSpin) {
  CEditNumber edit;
  edit.SetValue(0, 3);
  Press(edit, Qt::Key_Up);
  EXPECT_EQ(edit.text(), "1.000");
  edit.SetValue(100, 0);
  // The page step is a tenth of the value, here 10, and the text keeps the zero decimals given to
  // SetValue.
  Press(edit, Qt::Key_PageUp);
  EXPECT_EQ(edit.text(), "110");
  edit.setText("2,5");
  EXPECT_DOUBLE_EQ(edit.GetValue(), 2.5);

  BeepCounter beeps(edit);
  edit.SetValue(10, 3);
  // The arguments are direction, small step, large step, minimum and maximum. Direction -1 raises,
  // and 10 is already the maximum, so the text keeps its three decimals and the edit beeps.
  EXPECT_FALSE(edit.Spin(-1, 1, 10, 0, 10));
  EXPECT_EQ(edit.text(), "10.000");
  EXPECT_EQ(beeps.count, 1);
  EXPECT_TRUE(edit.Spin(1, 1, 10, 0, 10));
  // A spin that succeeds writes two decimals, whatever SetValue asked for earlier.
  EXPECT_EQ(edit.text(), "9.00");
  EXPECT_EQ(beeps.count, 1);

  CEditNumberPos pos;
  pos.SetValue(0.3, 2);
  // The smallest step is 0.5, which would lead to -0.2; this kind stops at zero.
  Press(pos, Qt::Key_Down);
  EXPECT_EQ(pos.text(), "0.00");
}

TEST_F(EditControls, LengthsShowTheUsersUnit) {
  // The global unit of this test; whatever was there before comes back at the end.
  std::unique_ptr<CUnitaMisura> previous = std::exchange(g_pUnitaMisura, std::make_unique<CUnitaMisura>());
  g_pUnitaMisura->SetCode(kUnitInches);
  CEditLength edit;
  edit.SetValue(25.4);
  EXPECT_EQ(edit.text(), "1.000");
  edit.setText("1");
  EXPECT_DOUBLE_EQ(edit.GetValue(), 25.4);
  // With true the number comes back as shown, without the conversion to millimetres.
  EXPECT_DOUBLE_EQ(edit.GetValue(true), 1.0);
  // Steps are millimetres even while inches are shown: 25.4 - 50.8 = -25.4, which reads -1.000.
  // This kind takes no bounds.
  EXPECT_TRUE(edit.Spin(1, 50.8, 254));
  EXPECT_EQ(edit.text(), "-1.000");

  g_pUnitaMisura->SetCode(kUnitMillimetres);
  CEditLengthPos pos;
  pos.SetValue(0.3);
  // 0.3 - 0.5 gives -0.2, and the positive length drops the sign, where the positive number edit
  // would stop at 0.
  Press(pos, Qt::Key_Down);
  EXPECT_EQ(pos.text(), "0.20");
  BeepCounter beeps(pos);
  EXPECT_FALSE(pos.Spin(1, 1, 10, 0.2, 100));
  EXPECT_EQ(beeps.count, 1);
  // An ASSERT above would leave the test early and skip this restore, so the checks before it must
  // be ones that carry on.
  g_pUnitaMisura = std::move(previous);
}

TEST_F(EditControls, OnlyTheNumericEditsKeepThePageKeys) {
  CEditFileName name;
  name.setText("12");
  EXPECT_FALSE(Press(name, Qt::Key_PageUp));  // goes on to the dialog
  EXPECT_EQ(name.text(), "12");
  CEditLengthPos length;
  length.setText("12");
  EXPECT_TRUE(Press(length, Qt::Key_PageUp));
  // A tenth of 12 is only 1.2, so the 2.5 minimum of the page step applies.
  EXPECT_EQ(length.text(), "14.50");
}

TEST_F(EditControls, CharFilterCleansAndFilters) {
  CEditCharFilter edit;
  edit.setText("12a.5");
  edit.SetAllowedChars("0123456789");
  EXPECT_EQ(edit.text(), "125");
  // The counter is attached after the first clean-up, so it counts only the refused '.' and 'x'
  // typed next.
  BeepCounter beeps(edit);
  Type(edit, "7.x");
  EXPECT_EQ(edit.text(), "1257");
  EXPECT_EQ(beeps.count, 2);
  // The refused set replaces the allowed one and cleans the text at once. From here on 'x' passes
  // and only 5 is stopped.
  edit.SetRefusedChars("5");
  EXPECT_EQ(edit.text(), "127");
  Type(edit, "x5");
  EXPECT_EQ(edit.text(), "127x");
}

// The path line and its line break come out for any code; 0, 15 and -1 add no cause after it.
TEST(FileExceptionMessage, PathLineThenCause) {
  EXPECT_EQ(app::FileExceptionText("/a b/c.txt", 0), "Failure on /a b/c.txt\n");
  EXPECT_EQ(app::FileExceptionText("x", 4), "Failure on x\nUnhandled error");
  EXPECT_EQ(app::FileExceptionText("x", 6), "Failure on x\nInvalid file handle ");
  EXPECT_EQ(app::FileExceptionText("x", 14), "Failure on x\nEnd of file reached");
  EXPECT_EQ(app::FileExceptionText("x", 15), "Failure on x\n");
  EXPECT_EQ(app::FileExceptionText("x", -1), "Failure on x\n");
  // The sink has to exist before the warning is raised, because the checks read the message from
  // it.
  platform::ScopedRecordingSink sink;
  ShowFileException("x", static_cast<int>(app::FileFailureCause::SharingViolation));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text,
            "Failure on x\nThis file is probably locked by another application, I cannot write it");
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Warning);
}

}  // namespace edit_controls_test
