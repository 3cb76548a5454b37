// The context menu of a CAD view under a display: with MOVE running, the menu shows the option
// word of its prompt before Enter, Esc, the properties and the snap switches; choosing it types
// the option's keyword into the command line and runs it. A screenshot of the menu is kept.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QMenu>
#include <QTest>

#include "OpenCadWindow.h"
#include "commands/pane/CommandPaneWidget.h"
#include "commands/views/CadContextMenu.h"

namespace context_menu_gui_test {

namespace fs = std::filesystem;

QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

TEST(ContextMenuGui, TheMenuOfARunningMoveOffersItsOptionWord) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("context_menu_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CViewCad& view = *window.View();
  commands::CadCommandLine* line = window.Line();
  auto* pane = line->Widget();

  EXPECT_EQ(line->ParseCommand("AI_SELALL", true), 1);
  EXPECT_EQ(line->ParseCommand("MOVE", true), 1);
  ASSERT_TRUE(pane->toPlainText().endsWith(QStringLiteral("[Displacement] <Displacement>: ")))
      << pane->toPlainText().toStdString();

  QStringList shownTexts;
  bool propertiesEnabled = false;
  const fs::path shots = fs::current_path() / "context_menu_screenshots";
  fs::create_directories(shots);
  bool saved = false;
  commands::MenuContestuale(*line, 200, 150, [&](QMenu& menu) {
    shownTexts = Texts(menu);
    for (QAction* action : menu.actions()) {
      if (action->text() == QStringLiteral("Properties....")) propertiesEnabled = action->isEnabled();
    }
    saved = menu.grab().toImage().save(QString::fromStdString((shots / "move_context_menu.png").string()));
    menu.setActiveAction(menu.actions().front());
    QTest::keyClick(&menu, Qt::Key_Return);
  });

  const QStringList expected = {QStringLiteral("Displacement"),
                                QStringLiteral("Enter"),
                                QStringLiteral("Esc"),
                                QStringLiteral("-"),
                                QStringLiteral("Properties...."),
                                QStringLiteral("-"),
                                QStringLiteral("Smart Polar Snap!"),
                                QStringLiteral("Grid Snap"),
                                QStringLiteral("Polar Snap"),
                                QStringLiteral("Ortho Snap"),
                                QStringLiteral("-"),
                                QStringLiteral("Object snap")};
  EXPECT_EQ(shownTexts, expected);
  EXPECT_TRUE(propertiesEnabled) << "the selection's properties are grayed";
  EXPECT_TRUE(saved) << "the menu's screenshot was not written";
  // The option's keyword was typed after the prompt and run as Enter.
  EXPECT_TRUE(pane->toPlainText().contains(QStringLiteral("[Displacement] <Displacement>: D")))
      << pane->toPlainText().toStdString();
  EXPECT_EQ(view.contextMenuOpen, 0);

  pane->setFocus();
  QTest::keyClick(pane, Qt::Key_Escape);
}

}  // namespace context_menu_gui_test
