// The context menu of a CAD view under a display: with MOVE running, the menu shows the option
// word of its prompt before Enter, Esc, the properties and the snap switches; choosing it types
// the option's keyword into the command line and runs it. A screenshot of the menu is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "annotation/styles/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "app/shell/ShellHooks.h"
#include "commands/pane/CommandPaneWidget.h"
#include "commands/views/CadCommandLine.h"
#include "commands/views/CadContextMenu.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/view/ViewCad.h"
#include "platform/Message.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace context_menu_gui_test {

namespace fs = std::filesystem;

QStringList Texts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

TEST(ContextMenuGui, TheMenuOfARunningMoveOffersItsOptionWord) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::ApplicationFirst app;
  apptest::ScopedHome home("context_menu_gui");
  app::GetShellHooks() = app::ShellHooks{};
  startup::ProgramOptions options;
  options.messages = std::make_shared<platform::RecordingMessageSink>();
  options.openWindows = false;
  auto wiring = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp program(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(program.InitInstance());
  wiring->Frame()->resize(1280, 960);
  wiring->Frame()->show();

  const fs::path fixture = testsupport::FreshDir("context_menu_gui_in") / "every_type.kw1";
  fs::copy_file(testsupport::FixtureDir() / "fuzz" / "drawing_load" / "seed-every-type.kw1", fixture);
  ASSERT_NE(wiring->CadWindows()->OpenDocument(fixture.string()), nullptr);
  CChildFrameCad* frame = wiring->CadWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  CViewCad& view = link->View();
  commands::CadCommandLine* line = commands::FindCadCommandLine(view);
  ASSERT_NE(line, nullptr);
  auto* pane = line->Widget();
  QApplication::processEvents();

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
  wiring->CadWindows()->CloseAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_FontRatioCache.Save();
}

}  // namespace context_menu_gui_test
