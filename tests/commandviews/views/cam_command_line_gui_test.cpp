// The started program's CAM windows under a display: File offers New Cam Project..., a new
// project opens in a CAM window whose pane is the typed command line with the CAM keyword set
// (a CAD-only word is unknown there, ZOOM works), File > Open takes a saved ".kw2", and the
// Toolpaths menu shows while the CAM window is active.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "../../app/AppTestSupport.h"
#include "OpenCamWindow.h"
#include "TestSupport.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "cam/sorting/ToolpathCommands.h"
#include "cam/toolpaths/ToolpathList.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamCommandMap.h"
#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/dialogs/SelectionFilterDialog.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace cam_command_line_gui_test {

namespace fs = std::filesystem;

TEST(CamCommandLineGui, NewProjectOpensACamWindowWithTheCamCommandLine) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::ApplicationFirst app;
  apptest::ScopedHome home("cam_commands_gui");
  app::GetShellHooks() = app::ShellHooks{};
  startup::ProgramOptions options;
  options.messages = std::make_shared<platform::RecordingMessageSink>();
  options.openWindows = false;
  auto wiring = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp program(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(program.InitInstance());
  wiring->Frame()->resize(1280, 960);
  wiring->Frame()->show();
  CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });

  auto* newProject = wiring->Frame()->findChild<QAction*>(QStringLiteral("command34090"));
  ASSERT_NE(newProject, nullptr) << "File offers no New Cam Project...";
  newProject->trigger();
  QApplication::processEvents();
  CChildFrameCam* frame = wiring->CamWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  auto* line = dynamic_cast<commands::CamCommandLine*>(frame->GetPane());
  ASSERT_NE(line, nullptr) << "the CAM window has no command line";
  auto* pane = dynamic_cast<commands::CommandPaneWidget*>(line->Widget());
  ASSERT_NE(pane, nullptr);
  EXPECT_TRUE(wiring->CamWindows()->ToolpathsMenu()->menuAction()->isVisible());

  EXPECT_EQ(line->ParseCommand("SELMODE0", true), 0);  // a CAD view's word
  EXPECT_EQ(line->ParseCommand("ZOOM", true), 1);
  // The marker switches reach the drawing of the toolpaths, each word switching its own.
  const cam::ToolpathDrawState& shown = cam::ToolpathListOf(*frame->GetDocument().GetDisegno())->drawState;
  for (const auto& [word, startPoints, vertices] : {std::tuple{"SHOW_START_POINT", true, false},
                                                    {"SHOW_VERTICES", true, true},
                                                    {"SHOW_START_POINT", false, true},
                                                    {"SHOW_VERTICES", false, false}}) {
    line->ParseCommand(word, true);
    EXPECT_EQ(shown.showStartPoints, startPoints) << word;
    EXPECT_EQ(shown.showVertices, vertices) << word;
  }
  // With the interpreter the View menu's keyword entries are enabled and type their words.
  QMenu* view = wiring->CamWindows()->ViewMenu();
  emit view->aboutToShow();
  QAction* startPoints = view->findChild<QAction*>(QStringLiteral("Command34091"));
  ASSERT_NE(startPoints, nullptr);
  ASSERT_TRUE(startPoints->isEnabled());
  startPoints->trigger();
  EXPECT_TRUE(shown.showStartPoints);
  line->ParseCommand("SHOW_START_POINT", true);
  pane->setFocus();
  QTest::keyClick(pane, Qt::Key_Escape);
  QApplication::processEvents();

  // A toolpath switched off from the tree's menu is switched on again by the menu's Undo, which
  // runs the typed word U.
  CToolpathParam& toolpath = *cam::ToolpathListOf(*frame->GetDocument().GetDisegno())->AddNew();
  toolpath.name = "Outline";
  toolpath.kind = kToolpathProfiling;
  frame->GetTree()->FillTree(0);
  frame->Commands()->Run(docwindows::kCamCmdToggleToolpath);
  EXPECT_EQ(toolpath.enabled, 0);
  QMenu* menu = wiring->CamWindows()->ToolpathsMenu();
  emit menu->aboutToShow();
  QAction* undo = menu->findChild<QAction*>(QStringLiteral("Command33152"));
  ASSERT_NE(undo, nullptr);
  EXPECT_EQ(undo->text(), QStringLiteral("Undo: Toggle Enable/Disable Toolpath 'Outline'\tCtrl+Z"));
  undo->trigger();
  EXPECT_EQ(cam::ToolpathListOf(*frame->GetDocument().GetDisegno())->GetAt(0)->enabled, 1);

  // Saved, closed and opened again through File > Open.
  const fs::path path = testsupport::FreshDir("cam_commands_gui") / "job.kw2";
  docwindows::GetDocumentPrompts().askSavePath = [&](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>(path.string());
  };
  ASSERT_TRUE(frame->GetDocument().FileSaveAs());
  ASSERT_TRUE(wiring->CamWindows()->CloseAll());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(wiring->CamWindows()->ActiveFrame(), nullptr);
  std::string filter;
  docwindows::GetDocumentPrompts().askOpenPath = [&](const std::string& offered) {
    filter = offered;
    return std::optional<std::string>(path.string());
  };
  wiring->Frame()->OnFileOpen();
  QApplication::processEvents();
  EXPECT_NE(filter.find("*.kw2"), std::string::npos);
  EXPECT_NE(filter.find("*.kw1"), std::string::npos);
  ASSERT_NE(wiring->CamWindows()->ActiveFrame(), nullptr);
  EXPECT_EQ(wiring->CamWindows()->ActiveFrame()->GetDocument().GetPathName(), path.string());

  docwindows::ResetDocumentPrompts();
  CDocCam::SetNewProjectPrompt(nullptr);
  wiring->CamWindows()->CloseAll();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_FontRatioCache.Save();
}

// With the command line under the CAM view, the CAM window's menu entries and toolbar buttons
// that type their words are enabled and run; the selection filter dialog sets the filter the
// commands put back; the CAM combos offer their managers.
TEST(CamCommandLineGui, EveryEnabledCommandOfTheCamWindowRunsWithTheCommandLine) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("cam_command_map_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CChildFrameCam* frame = window.Frame();
  commands::CamCommandLine* line = window.Line();
  startup::ProgramWiring* wiring = &window.Wiring();
  docwindows::CamCommandMap& map = wiring->CamWindows()->Commands();
  map.UpdateCommands();

  // The selection filter: a kind switched off in the dialog is off for every command after.
  QTimer::singleShot(100, [] {
    if (auto* dialog = dynamic_cast<CDialFiltroSelezione*>(QApplication::activeModalWidget())) {
      dialog->Box(0).setChecked(false);
      dialog->accept();
    }
  });
  ASSERT_FALSE(map.Actions(docwindows::kCmdFilterSelectable).empty());
  ASSERT_TRUE(map.Actions(docwindows::kCmdFilterSelectable).front()->isEnabled());
  map.Actions(docwindows::kCmdFilterSelectable).front()->trigger();
  EXPECT_NE(line->SelectionFilter(), 0xFFFFFFFFu);
  EXPECT_EQ(frame->GetDocument().GetDisegno()->GetContainer()->GetTypeFilter(), line->SelectionFilter());
  line->SetSelectionFilter(0xFFFFFFFFu);

  // The combos' manager rows run through the command line.
  QComboBox* layers = wiring->Frame()->m_pComboLayerCam;
  ASSERT_NE(layers, nullptr);
  EXPECT_EQ(layers->itemData(layers->count() - 1).toInt(), -1) << "no Layer manager.... row";

  // Every enabled entry runs, the keyword entries among them; a command left waiting is ended.
  std::vector<std::filesystem::path> pages;
  app::SetHelpPageOpener([&pages](const std::filesystem::path& page) { pages.push_back(page); });
  int keywords = 0;
  for (const docwindows::CadCommand& c : docwindows::CamCommands()) {
    if (c.id == docwindows::kCmdClose) continue;
    map.UpdateCommands();
    const std::vector<QAction*> actions = map.Actions(c.id);
    if (actions.empty() || !actions.front()->isEnabled()) continue;
    keywords += c.kind != docwindows::CommandKind::View ? 1 : 0;
    QTimer::singleShot(100, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    EXPECT_TRUE(docwindows::RunCamCommand(*frame, c.id)) << c.id << " " << c.text;
    static_cast<commands::CommandPaneWidget*>(line->Widget())->onEsc();
  }
  EXPECT_GT(keywords, 10) << "the keyword entries wait for no interpreter now";
  EXPECT_EQ(pages.size(), 1u) << "Help index opened the manual";
  app::SetHelpPageOpener(nullptr);

  // The CAD window's keys reach the CAM window's commands while the command line has the focus:
  // Delete erases, Ctrl+Z undoes.
  wiring->Frame()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(wiring->Frame()));
  line->Widget()->setFocus();
  QApplication::processEvents();
  CVessaCurves& container = *frame->GetDocument().GetDisegno()->GetContainer();
  CCadElement& drawn = *container.NewElement();
  SetLine(drawn, CPunto2D{10, 10}, CPunto2D{50, 30}, kTypeLine);
  const std::int32_t id = drawn.GetId();
  drawn.Select(true, 0);
  map.UpdateCommands();
  QTest::keyClick(line->Widget(), Qt::Key_Delete);
  QApplication::processEvents();
  ASSERT_NE(container.FindById(id), nullptr);
  EXPECT_TRUE(container.FindById(id)->IsErased()) << "Delete did not erase the selected line";
  map.UpdateCommands();
  QTest::keyClick(line->Widget(), Qt::Key_Z, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_NE(container.FindById(id), nullptr);
  EXPECT_FALSE(container.FindById(id)->IsErased()) << "Ctrl+Z did not bring the line back";
}

}  // namespace cam_command_line_gui_test
