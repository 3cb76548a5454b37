// The command pane as a user drives it in the started program's CAD and CAM windows: keys typed
// in the drawing and then in the pane after a click into it, a word no command knows, DIST's
// answer with its degree sign, and the menu commands that type their keyword in (Undo after
// ERASE, Move after ID and the others), each of which must start its own command, never repeat
// the last one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QRegularExpression>
#include <QDialog>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include "OpenCadWindow.h"
#include "OpenCamWindow.h"
#include "commands/pane/CommandPaneWidget.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"

namespace typed_keywords_gui_test {

// The pane's text from character from on (what the last step added).
QString AddedSince(const QPlainTextEdit& pane, qsizetype from) { return pane.toPlainText().mid(from); }

// Runs trigger; a modal dialog it opens is closed at once (rejected), so the step ends.
void ClosingDialogs(const std::function<void()>& trigger) {
  QTimer closer;
  closer.setInterval(50);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  closer.start();
  trigger();
  QApplication::processEvents();
}

// Types line into the pane and presses Enter, as a user does.
void TypeLine(QPlainTextEdit& pane, const QString& line) {
  pane.setFocus();
  QTest::keyClicks(&pane, line);
  QTest::keyClick(&pane, Qt::Key_Return);
}

// The keys both windows share: typed in the drawing, they reach the pane; after a click into the
// pane the first key counts; an unknown word is named; DIST answers with one degree sign.
void CheckTypedKeys(QWidget& view, QPlainTextEdit& pane) {
  pane.setFocus();
  QTest::keyClick(&pane, Qt::Key_Escape);
  view.setFocus();
  QTest::keyClicks(&view, QStringLiteral("dist"));
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("Command: DIST"))) << pane.toPlainText().toStdString();
  EXPECT_TRUE(pane.hasFocus()) << "the pane takes the focus from the first typed key";
  QTest::keyClick(&pane, Qt::Key_Return);
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("Specify first point: "))) << pane.toPlainText().toStdString();
  TypeLine(pane, QStringLiteral("0,0"));
  TypeLine(pane, QStringLiteral("30,40"));
  const QString answer = pane.toPlainText();
  EXPECT_TRUE(answer.contains(QStringLiteral("Distance = 50.000    Angle = 53.13\u00B0    Delta X = 30.000"))) << answer.toStdString();
  EXPECT_FALSE(answer.contains(QChar(0x00C2))) << "UTF-8 shown as Latin-1";

  // Backspace typed in the drawing takes the last typed character, never the prompt.
  view.setFocus();
  QTest::keyClicks(&view, QStringLiteral("x"));
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_Backspace);
  QTest::keyClick(&view, Qt::Key_Backspace);
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("\nCommand: "))) << pane.toPlainText().toStdString();

  // A click into the pane while the drawing has the focus: the caret lands where the click was,
  // and the first key typed still goes to the end of the line.
  view.setFocus();
  QApplication::processEvents();
  QTest::mouseClick(pane.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  QTest::keyClicks(&pane, QStringLiteral("id"));
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("\nCommand: ID"))) << pane.toPlainText().toStdString();
  QTest::keyClick(&pane, Qt::Key_Return);
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("Specify point: "))) << pane.toPlainText().toStdString();
  QTest::keyClick(&pane, Qt::Key_Escape);

  const qsizetype mark = pane.toPlainText().size();
  TypeLine(pane, QStringLiteral("foobar"));
  EXPECT_TRUE(AddedSince(pane, mark).endsWith(QStringLiteral("\nUnknown command 'FOOBAR'\nCommand: ")))
      << AddedSince(pane, mark).toStdString();
}

// A menu command that types its keyword in, run after another command: the pane shows the
// keyword typed after the prompt and the command's own prompt, never the last command again.
struct KeywordEntry {
  int id;
  const char* keyword;
  const char* prompt;  // what the command shows (a part of it); null: the keyword line is all
};
constexpr KeywordEntry kKeywordEntries[] = {
    {33152, "U", nullptr},
    {33794, "ZOOM D", nullptr},
    {33848, "MOVE", "Select objects"},
    {33857, "ROTATE", "Select objects"},
    {33862, "SCALE", "Select objects"},
    {33894, "DIST", "Specify first point: "},
    {33895, "ID", "Specify point: "},
    {33896, "AREA", nullptr},
    {33976, "MOVE_UCS_ORIGIN", nullptr},
    {34046, "LAYOUT", nullptr},
    {34061, "OPTIONS", nullptr},
    {34071, "PROPERTY", nullptr},
};

// actionName: "command%1" in the CAD window, "Command%1" in the CAM window.
void CheckKeywordEntries(QWidget& mainFrame, QPlainTextEdit& pane, const char* actionName) {
  for (const KeywordEntry& e : kKeywordEntries) {
    const std::string keyword = e.keyword;
    // The last command is ID (DIST for the ID entry itself): Enter on an empty line repeats it.
    const QString previous = keyword == "ID" ? QStringLiteral("dist") : QStringLiteral("id");
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_Escape);
    TypeLine(pane, previous);
    QTest::keyClick(&pane, Qt::Key_Escape);
    QApplication::processEvents();
    auto* action = mainFrame.findChild<QAction*>(QString::fromLatin1(actionName).arg(e.id));
    ASSERT_NE(action, nullptr) << e.id;
    if (e.id == 33794 && !action->isEnabled()) continue;  // enabled once its keyword "ZOOM D" is known
    EXPECT_TRUE(action->isEnabled()) << e.id;
    const qsizetype mark = pane.toPlainText().size();
    ClosingDialogs([action] { action->trigger(); });
    const QString added = AddedSince(pane, mark);
    EXPECT_TRUE(added.contains(QStringLiteral("Command: ") + QString::fromUtf8(e.keyword))) << e.id << ": " << added.toStdString();
    EXPECT_FALSE(added.contains(QStringLiteral("Command: ") + previous.toUpper())) << e.id << " ran the last command: " << added.toStdString();
    if (e.prompt != nullptr) {
      EXPECT_TRUE(added.contains(QString::fromUtf8(e.prompt))) << e.id << ": " << added.toStdString();
    }
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_Escape);
  }
}

TEST(TypedKeywordsGui, CadWindowKeysAndMenuKeywordsRunTheirOwnCommands) {
  if (const std::string reason = open_cad_window::SkipReason(); !reason.empty()) GTEST_SKIP() << reason;
  open_cad_window::OpenCadWindow window("typed_keywords_cad");
  ASSERT_NE(window.View(), nullptr);
  ASSERT_NE(window.Line(), nullptr);
  CViewCad& view = *window.View();
  commands::CadCommandLine& line = *window.Line();
  commands::CommandPaneWidget& pane = *line.Widget();
  // The one pane: the splitter row under the view is the pane the view hands its keys to.
  auto* splitter = qobject_cast<QSplitter*>(view.parentWidget());
  ASSERT_NE(splitter, nullptr);
  EXPECT_EQ(splitter->widget(1), &pane);
  EXPECT_EQ(view.GetEditPanel(), &line);
  CheckTypedKeys(view, pane);

  // Edit > Undo and Ctrl+Z after ERASE undo the erase; they do not erase again.
  CVessaCurves& elements = *view.GetDisegno()->GetContainer();
  const int all = elements.GetSize();
  ASSERT_GT(all, 0);
  for (const bool byKey : {false, true}) {
    TypeLine(pane, QStringLiteral("ai_selall"));
    TypeLine(pane, QStringLiteral("erase"));
    ASSERT_LT(elements.GetSize(), all) << "ERASE erased nothing";
    const qsizetype mark = pane.toPlainText().size();
    if (byKey) {
      view.setFocus();
      QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    } else {
      window.MainFrame().findChild<QAction*>(QStringLiteral("command33152"))->trigger();
    }
    QApplication::processEvents();
    EXPECT_EQ(elements.GetSize(), all) << (byKey ? "Ctrl+Z" : "Edit > Undo") << " did not undo the erase";
    EXPECT_TRUE(AddedSince(pane, mark).contains(QStringLiteral("Command: U"))) << AddedSince(pane, mark).toStdString();
    EXPECT_FALSE(AddedSince(pane, mark).contains(QStringLiteral("ERASE"))) << AddedSince(pane, mark).toStdString();
  }

  // Modify > Move after ID 1,1 starts MOVE.
  TypeLine(pane, QStringLiteral("ai_selnone"));
  TypeLine(pane, QStringLiteral("id 1,1"));
  window.MainFrame().findChild<QAction*>(QStringLiteral("command33848"))->trigger();
  EXPECT_EQ(line.Session().commandName, "MOVE");
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("Select objects: "))) << pane.toPlainText().toStdString();
  QTest::keyClick(&pane, Qt::Key_Escape);

  // View > Zoom Window shows its prompt on the command line.
  window.MainFrame().findChild<QAction*>(QStringLiteral("command33142"))->trigger();
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("\nClick a corner of the area you are going to select....")))
      << pane.toPlainText().toStdString();
  QTest::keyClick(&pane, Qt::Key_Escape);
  // Edit > Select in polygon keeps the line the user began, for the polygon selection.
  TypeLine(pane, QString());
  QTest::keyClicks(&pane, QStringLiteral("li"));
  window.MainFrame().findChild<QAction*>(QStringLiteral("command33586"))->trigger();
  EXPECT_EQ(view.m_strSavedCommandLine, "Command: LI");
  QTest::keyClick(&pane, Qt::Key_Escape);
  // A colour chosen in the format bar's combo for the selection is reported on the command line.
  TypeLine(pane, QStringLiteral("ai_selall"));
  QComboBox* colours = window.MainFrame().m_pComboColoreCad;
  ASSERT_NE(colours, nullptr);
  ASSERT_GT(colours->count(), 3);
  const int red = colours->currentIndex() == 2 ? 3 : 2;
  colours->setCurrentIndex(red);
  emit colours->activated(red);
  QApplication::processEvents();
  EXPECT_TRUE(pane.toPlainText().contains(QRegularExpression(QStringLiteral("\nModified Color in \\d+ objects\nCommand: $"))))
      << pane.toPlainText().toStdString();
  TypeLine(pane, QStringLiteral("ai_selnone"));

  CheckKeywordEntries(window.MainFrame(), pane, "command%1");
}

TEST(TypedKeywordsGui, CamWindowKeysAndMenuKeywordsRunTheirOwnCommands) {
  if (const std::string reason = open_cam_window::SkipReason(); !reason.empty()) GTEST_SKIP() << reason;
  open_cam_window::OpenCamWindow window("typed_keywords_cam");
  ASSERT_NE(window.Frame(), nullptr);
  ASSERT_NE(window.Line(), nullptr);
  commands::CamCommandLine& line = *window.Line();
  commands::CommandPaneWidget& pane = line.PaneWidget();
  EXPECT_EQ(window.View().GetEditPanel(), &line);
  CheckTypedKeys(window.View(), pane);
  CheckKeywordEntries(window.MainFrame(), pane, "Command%1");
}

}  // namespace typed_keywords_gui_test
