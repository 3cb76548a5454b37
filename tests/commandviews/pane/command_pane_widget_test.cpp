// The command-line pane's widget over its text: UTF-8 texts shown as their characters (a degree
// sign stays one), keys typed anywhere in the pane going to the end of the line, and the keys the
// drawing view hands over.
#include <gtest/gtest.h>

#include <QTest>
#include <QTextCursor>

#include "../../app/AppTestSupport.h"
#include "commandviews/pane/CommandPaneWidget.h"

namespace command_pane_widget_test {

using commands::CommandPaneWidget;
using commands::PaneText;

TEST(CommandPaneWidget, ShowsUtf8TextsAsTheirCharacters) {
  apptest::ApplicationFirst app;
  PaneText text;
  CommandPaneWidget pane(text);
  pane.ShowMessage("Angle = 45.00\xC2\xB0");
  EXPECT_EQ(pane.toPlainText(), QString::fromUtf8("Command: \nAngle = 45.00\xC2\xB0\nCommand: "));
  EXPECT_FALSE(pane.toPlainText().contains(QChar(0x00C2)));
  // What the user types comes back as the same UTF-8 bytes.
  pane.insertPlainText(QString::fromUtf8("30\xC2\xB0"));
  EXPECT_EQ(text.GetCurrentLine(), "Command: 30\xC2\xB0");
}

TEST(CommandPaneWidget, KeysTypedAfterAClickIntoAnOldLineGoToTheEnd) {
  apptest::ApplicationFirst app;
  PaneText text;
  CommandPaneWidget pane(text);
  pane.ShowMessage("Distance = 50.000");
  QTextCursor caret = pane.textCursor();
  caret.movePosition(QTextCursor::Start);
  pane.setTextCursor(caret);
  QTest::keyClicks(&pane, QStringLiteral("dist"));
  EXPECT_EQ(text.GetCurrentLine(), "Command: DIST");
  EXPECT_EQ(text.GetInput(), "DIST");
}

TEST(CommandPaneWidget, KeysHandedOverByTheViewFollowTheTypedKeysSwitch) {
  apptest::ApplicationFirst app;
  PaneText text;
  CommandPaneWidget pane(text);
  int enters = 0;
  pane.onEnter = [&enters] { ++enters; };
  pane.TypeCharacter('m', true);
  pane.TypeCharacter(' ', true);  // the space only moves the focus
  pane.TypeCharacter('{', true);
  pane.TypeCharacter('o', false);
  EXPECT_EQ(text.GetCurrentLine(), "Command: M");
  pane.Backspace();
  pane.Backspace();  // the prompt stays
  EXPECT_EQ(text.GetCurrentLine(), "Command: ");
  pane.TypeCharacter('\r', true);
  EXPECT_EQ(enters, 1);
}

}  // namespace command_pane_widget_test
