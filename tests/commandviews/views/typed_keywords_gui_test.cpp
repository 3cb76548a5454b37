// The command pane as a user drives it in the started program's CAD and CAM windows: keys typed
// in the drawing and then in the pane after a click into it, a word no command knows, DIST's
// answer with its degree sign, and the menu commands that type their keyword in (Undo and Ctrl+Z
// after ERASE, Move after ID and the others), each of which must start its own command, never
// repeat the last one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include "OpenCadWindow.h"
#include "OpenCamWindow.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "editing/construction/ElementConstruction.h"

namespace typed_keywords_gui_test {

// Types line into the pane and presses Enter, as a user does.
void TypeLine(QPlainTextEdit& pane, const QString& line) {
  pane.setFocus();
  QTest::keyClicks(&pane, line);
  QTest::keyClick(&pane, Qt::Key_Return);
}

// A mark on the command line, a word no command knows; the pane keeps at most 1000 characters, so
// what a step added is found after the mark, not at a position.
const QString kMarkLine = QStringLiteral("Unknown command 'MARK'\n");
void Mark(QPlainTextEdit& pane) { TypeLine(pane, QStringLiteral("mark")); }
QString AddedSinceMark(const QPlainTextEdit& pane) {
  const QString text = pane.toPlainText();
  const qsizetype at = text.lastIndexOf(kMarkLine);
  return at < 0 ? text : text.mid(at + kMarkLine.size());
}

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

// The menu entry named name (the window's menus are the menu bar's, not the frame's children).
QAction* MenuEntry(QWidget& mainFrame, const QString& name) {
  auto* bar = static_cast<QMainWindow&>(mainFrame).menuBar();
  for (QAction* top : bar->actions()) {
    if (QMenu* menu = top->menu()) {
      for (QAction* entry : menu->actions())
        if (entry->objectName() == name) return entry;
    }
  }
  return mainFrame.findChild<QAction*>(name);
}

// The menus' states follow the window on the views' timer ticks: one tick passes.
void LetTheStatesFollow() { QTest::qWait(250); }

// The elements of the drawing that are not erased (an erased one stays for its undo step).
int Standing(const CVessaCurves& elements) {
  int count = 0;
  for (int i = 0; i < elements.GetSize(); ++i) count += elements.GetAt(i)->IsErased() ? 0 : 1;
  return count;
}

// The keys both windows share: typed in the drawing, they reach the pane; after a click into the
// pane the first key counts; an unknown word is named; DIST answers with one degree sign.
void CheckTypedKeys(QWidget& view, QPlainTextEdit& pane) {
  pane.setFocus();
  QTest::keyClick(&pane, Qt::Key_Escape);
  view.setFocus();
  QTest::keyClicks(&view, QStringLiteral("dist"));
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("Command: DIST"))) << pane.toPlainText().toStdString();
  EXPECT_EQ(pane.window()->focusWidget(), &pane) << "the pane takes the focus from the first typed key";
  QTest::keyClick(&pane, Qt::Key_Return);
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("Specify first point: "))) << pane.toPlainText().toStdString();
  TypeLine(pane, QStringLiteral("0,0"));
  TypeLine(pane, QStringLiteral("30,40"));
  const QString answer = pane.toPlainText();
  EXPECT_TRUE(answer.contains(QStringLiteral("Distance = 50.000    Angle = 53.13\u00B0    Delta X = 30.000")))
      << answer.toStdString();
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

  Mark(pane);
  TypeLine(pane, QStringLiteral("foobar"));
  EXPECT_EQ(AddedSinceMark(pane), QStringLiteral("Command: FOOBAR\nUnknown command 'FOOBAR'\nCommand: "));
}

// Edit > Undo and Ctrl+Z after an edit (the typed lines) undo it; they do not run the edit again.
// state is what the edit changes; editWord the edit's keyword, which must not run again.
void CheckUndoAfterEdit(const std::function<void()>& select, const QString& edit, const QString& editWord,
                        const std::function<std::string()>& state, QWidget& view, QPlainTextEdit& pane,
                        QWidget& mainFrame, const char* actionName) {
  const std::string before = state();
  for (const bool byKey : {false, true}) {
    select();
    TypeLine(pane, edit);
    ASSERT_NE(state(), before) << editWord.toStdString() << " changed nothing: " << pane.toPlainText().toStdString();
    Mark(pane);
    LetTheStatesFollow();
    if (byKey) {
      // A window's shortcuts run while it is the active window.
      mainFrame.activateWindow();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&mainFrame));
      view.setFocus();
      QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    } else {
      QAction* undo = MenuEntry(mainFrame, QString::fromLatin1(actionName).arg(33152));
      ASSERT_NE(undo, nullptr);
      EXPECT_TRUE(undo->isEnabled());
      undo->trigger();
    }
    QApplication::processEvents();
    const QString added = AddedSinceMark(pane);
    EXPECT_EQ(state(), before) << (byKey ? "Ctrl+Z" : "Edit > Undo") << " did not undo: " << added.toStdString();
    EXPECT_TRUE(added.startsWith(QStringLiteral("Command: U\n"))) << added.toStdString();
    EXPECT_FALSE(added.contains(editWord)) << added.toStdString();
  }
  TypeLine(pane, QStringLiteral("ai_selnone"));
}

// A menu command that types its keyword in, run after another command: the pane shows the
// keyword typed after the prompt and the command's own prompt, never the last command again.
struct KeywordEntry {
  int id;
  const char* keyword;
  const char* prompt;  // what the command shows (a part of it); null: the keyword line is all
  bool camOnly;        // the CAD keyword set has no such word: the CAD entry stays disabled
  bool onSelection;    // enabled while something is selected
};
constexpr KeywordEntry kKeywordEntries[] = {
    {33794, "ZOOM D", nullptr, false, false},
    {33848, "MOVE", "Select objects for moving", false, false},
    {33857, "ROTATE", "Select objects for rotating", false, false},
    {33862, "SCALE", "Select objects for scaling", false, false},
    {33894, "DIST", "Specify first point: ", false, false},
    {33895, "ID", "Specify point: ", false, false},
    {33896, "AREA", nullptr, false, false},
    {33976, "MOVE_UCS_ORIGIN", "Specify new origin point: ", true, false},
    {34046, "LAYOUT", nullptr, false, false},
    {34061, "OPTIONS", nullptr, false, false},
    {34071, "PROPERTY", nullptr, false, true},
};

// actionName: "command%1" in the CAD window, "Command%1" in the CAM window.
void CheckKeywordEntries(QWidget& mainFrame, QPlainTextEdit& pane, const char* actionName, bool cam) {
  for (const KeywordEntry& e : kKeywordEntries) {
    const std::string keyword = e.keyword;
    // The last command (ID, DIST for the ID entry itself, AI_SELALL where a selection is
    // needed): Enter on an empty line would repeat it.
    const QString previous = e.onSelection     ? QStringLiteral("ai_selall")
                             : keyword == "ID" ? QStringLiteral("dist")
                                               : QStringLiteral("id");
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_Escape);
    TypeLine(pane, previous);
    if (!e.onSelection) QTest::keyClick(&pane, Qt::Key_Escape);  // Esc would drop the selection
    Mark(pane);
    LetTheStatesFollow();
    QAction* action = MenuEntry(mainFrame, QString::fromLatin1(actionName).arg(e.id));
    ASSERT_NE(action, nullptr) << e.id;
    if (e.camOnly && !cam) {
      EXPECT_FALSE(action->isEnabled()) << e.id;
      continue;
    }
    if (e.id == 33794 && !action->isEnabled()) continue;  // enabled once its keyword "ZOOM D" is known
    EXPECT_TRUE(action->isEnabled()) << e.id;
    ClosingDialogs([action] { action->trigger(); });
    const QString added = AddedSinceMark(pane);
    EXPECT_TRUE(added.contains(QStringLiteral("Command: ") + QString::fromUtf8(e.keyword)))
        << e.id << ": " << added.toStdString();
    EXPECT_FALSE(added.contains(QStringLiteral("Command: ") + previous.toUpper()))
        << e.id << " ran the last command: " << added.toStdString();
    if (e.prompt != nullptr) {
      EXPECT_TRUE(added.contains(QString::fromUtf8(e.prompt))) << e.id << ": " << added.toStdString();
    }
    pane.setFocus();
    QTest::keyClick(&pane, Qt::Key_Escape);
  }
}

TEST(TypedKeywordsGui, CadWindowKeysAndMenuKeywordsRunTheirOwnCommands) {
  apptest::ApplicationFirst app;  // the platform is known from here on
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
  // The window with DIST's answer on its command line stays beside the test program.
  const std::filesystem::path shots = std::filesystem::current_path() / "command_line_screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(window.MainFrame().grab().save(QString::fromStdString((shots / "typed_keywords_cad.png").string())));

  const CVessaCurves& elements = *view.GetDisegno()->GetContainer();
  ASSERT_GT(Standing(elements), 1);
  CheckUndoAfterEdit([&pane] { TypeLine(pane, QStringLiteral("ai_selall")); }, QStringLiteral("erase"),
                     QStringLiteral("ERASE"), [&elements] { return std::to_string(Standing(elements)); }, view, pane,
                     window.MainFrame(), "command%1");

  // Modify > Move after ID 1,1 starts MOVE.
  TypeLine(pane, QStringLiteral("ai_selnone"));
  TypeLine(pane, QStringLiteral("id 1,1"));
  LetTheStatesFollow();
  QAction* move = MenuEntry(window.MainFrame(), QStringLiteral("command33848"));
  ASSERT_NE(move, nullptr);
  move->trigger();
  EXPECT_EQ(line.Session().commandName, "MOVE");
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral(
      "Command: MOVE\nSelect objects for moving, then press 'Enter' or 'Esc' to cancel the action....: ")))
      << pane.toPlainText().toStdString();
  QTest::keyClick(&pane, Qt::Key_Escape);

  // View > Zoom Window shows its prompt on the command line.
  QAction* zoomWindow = MenuEntry(window.MainFrame(), QStringLiteral("command33142"));
  ASSERT_NE(zoomWindow, nullptr);
  zoomWindow->trigger();
  EXPECT_TRUE(pane.toPlainText().endsWith(QStringLiteral("\nClick a corner of the area you are going to select....")))
      << pane.toPlainText().toStdString();
  QTest::keyClick(&pane, Qt::Key_Escape);
  // Edit > Select in polygon keeps the line the user began, for the polygon selection.
  QTest::keyClicks(&pane, QStringLiteral("li"));
  QAction* polygon = MenuEntry(window.MainFrame(), QStringLiteral("command33586"));
  ASSERT_NE(polygon, nullptr);
  polygon->trigger();
  EXPECT_EQ(view.savedCommandLine_, "Command: LI");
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
  EXPECT_TRUE(
      pane.toPlainText().contains(QRegularExpression(QStringLiteral("\nModified Color in \\d+ objects\nCommand: $"))))
      << pane.toPlainText().toStdString();
  TypeLine(pane, QStringLiteral("ai_selnone"));

  CheckKeywordEntries(window.MainFrame(), pane, "command%1", false);
}

TEST(TypedKeywordsGui, CamWindowKeysAndMenuKeywordsRunTheirOwnCommands) {
  apptest::ApplicationFirst app;  // the platform is known from here on
  if (const std::string reason = open_cam_window::SkipReason(); !reason.empty()) GTEST_SKIP() << reason;
  open_cam_window::OpenCamWindow window("typed_keywords_cam");
  ASSERT_NE(window.Frame(), nullptr);
  ASSERT_NE(window.Line(), nullptr);
  commands::CamCommandLine& line = *window.Line();
  commands::CommandPaneWidget& pane = line.PaneWidget();
  EXPECT_EQ(window.View().GetEditPanel(), &line);
  CheckTypedKeys(window.View(), pane);
  // Two rectangles to edit beside the project's material block, which is not for editing.
  std::vector<CCadElement*> rectangles;
  for (const double x : {20.0, 150.0}) {
    rectangles.push_back(window.Drawing().GetContainer()->NewElement());
    SetRectangle(*rectangles.back(), CPunto2D{x, 20.0}, 60.0, 40.0, 0, 0);
  }
  // The CAM window's edit: the selection moved by (10, 0).
  const CVessaCurves& elements = *window.Drawing().GetContainer();
  const auto corners = [&elements] {
    std::string all;
    for (int i = 0; i < elements.GetSize(); ++i) {
      all += std::to_string(elements.GetAt(i)->GetExtents().left) + " ";
    }
    return all;
  };
  const auto selectRectangles = [&rectangles] {
    for (CCadElement* r : rectangles) r->Select(true, 0);
  };
  CheckUndoAfterEdit(selectRectangles, QStringLiteral("move 0,0 10,0"), QStringLiteral("MOVE"), corners, window.View(),
                     pane, window.MainFrame(), "Command%1");
  CheckKeywordEntries(window.MainFrame(), pane, "Command%1", true);
}

}  // namespace typed_keywords_gui_test
