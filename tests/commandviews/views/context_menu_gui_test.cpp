// The context menu of a CAD view under a display: with MOVE running, the menu shows the option
// word of its prompt before Enter, Esc, the properties and the snap switches; choosing it types
// the option's keyword into the command line and runs it. A screenshot of the menu is kept.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "OpenCadWindow.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "commandviews/views/ViewContextMenu.h"
#include "docwindows/view/ViewCad.h"
#include "settings/options/OpzioniGlobali.h"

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
  commands::MenuContestuale(commands::MenuLineOf(*line), 200, 150, [&](QMenu& menu) {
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

// What a right click on the view brought up: the texts of the popup menu (empty when none came
// within the wait), with its picture saved to picture when given; the menu is closed with Esc.
struct RightClickResult {
  QStringList texts;
  bool saved = false;
};
RightClickResult RightClick(CViewCad& view, QPoint at, const fs::path& picture = {}) {
  RightClickResult result;
  QTimer poll;
  int waited = 0;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) {
      if (++waited > 40) poll.stop();  // 2 s: no menu came
      return;
    }
    poll.stop();
    result.texts = Texts(*menu);
    if (!picture.empty()) result.saved = menu->grab().toImage().save(QString::fromStdString(picture.string()));
    menu->close();
  });
  poll.start(50);
  QTest::mouseMove(view.viewport(), at);
  QTest::mousePress(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
  QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::NoModifier, at);
  while (poll.isActive()) QTest::qWait(50);
  return result;
}

TEST(ContextMenuGui, ARightClickDuringMoveOpensTheMenuWithItsOptionWord) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("context_menu_right_click");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CViewCad& view = *window.View();
  commands::CadCommandLine* line = window.Line();
  auto* pane = line->Widget();
  EXPECT_EQ(line->ParseCommand("AI_SELALL", true), 1);
  EXPECT_EQ(line->ParseCommand("MOVE", true), 1);

  const fs::path shots = fs::current_path() / "context_menu_screenshots";
  fs::create_directories(shots);
  g_GlobalOptions.APPLICA_RIGHTCLICK_ENTER = 0;
  const RightClickResult menu = RightClick(view, QPoint(220, 160), shots / "move_right_click_menu.png");
  ASSERT_FALSE(menu.texts.isEmpty()) << "the right click opened no menu";
  EXPECT_EQ(menu.texts.front(), QStringLiteral("Displacement"));
  EXPECT_TRUE(menu.texts.contains(QStringLiteral("Enter")));
  EXPECT_TRUE(menu.saved) << "the menu's screenshot was not written";
  EXPECT_EQ(view.contextMenuOpen, 0);
  // The menu was closed unchosen: MOVE still waits for its displacement.
  EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral("[Displacement] <Displacement>: ")))
      << pane->toPlainText().toStdString();

  // With the right click as Enter, a quick click is Enter and opens no menu.
  g_GlobalOptions.APPLICA_RIGHTCLICK_ENTER = 1;
  g_GlobalOptions.RitardoPopUpMenuMillisec = 2000;
  const RightClickResult quick = RightClick(view, QPoint(220, 160));
  EXPECT_TRUE(quick.texts.isEmpty()) << "a quick right click opened the menu: " << quick.texts.join(',').toStdString();
  EXPECT_FALSE(pane->toPlainText().endsWith(QStringLiteral("[Displacement] <Displacement>: ")))
      << "the quick right click was not Enter: " << pane->toPlainText().toStdString();
  g_GlobalOptions.APPLICA_RIGHTCLICK_ENTER = 0;
  g_GlobalOptions.RitardoPopUpMenuMillisec = 200;

  pane->setFocus();
  QTest::keyClick(pane, Qt::Key_Escape);
}

}  // namespace context_menu_gui_test
