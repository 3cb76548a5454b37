// The CAD view's command map: the snap switches that exclude one another, the display switches,
// the command states (keywords wait for the command interpreter, undo texts, selection and
// raster rules), the status strip's buttons, and Close going through the save question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>
#include <set>

#include "../DocWindowsTestSupport.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CadCommandMap.h"
#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/commands/CommandStates.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/status/SnapToggles.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/view/ViewCad.h"
#include "platform/strings/StringTable.h"

namespace command_map_test {

using namespace docwindows;

TEST(SnapSwitches, GridSnapOnLeavesOnlyItselfAndOffChangesNothingElse) {
  CSnapAttivi s;
  s.PolarSnap = 1;
  s.OrthoSnap = 1;
  s.SmartPolarSnap = 1;
  s.ViewSwitch = 1;
  int drawingSnap = 1;
  ToggleGridSnap(s, drawingSnap);
  EXPECT_EQ(s.GridSnap, 1);
  EXPECT_EQ(s.PolarSnap + s.OrthoSnap + s.SmartPolarSnap + s.ViewSwitch + drawingSnap, 0);
  s.PolarSnap = 1;  // set by hand meanwhile
  ToggleGridSnap(s, drawingSnap);
  EXPECT_EQ(s.GridSnap, 0);
  EXPECT_EQ(s.PolarSnap, 1);
}

TEST(SnapSwitches, OrthoPolarAndSmartPolarSwitchTheirRivalsOff) {
  CSnapAttivi s;
  s.GridSnap = 1;
  s.PolarSnap = 1;
  ToggleOrthoSnap(s);
  EXPECT_EQ(s.OrthoSnap, 1);
  EXPECT_EQ(s.GridSnap + s.PolarSnap + s.SmartPolarSnap, 0);
  TogglePolarSnap(s);
  EXPECT_EQ(s.PolarSnap, 1);
  EXPECT_EQ(s.OrthoSnap + s.GridSnap, 0);
  ToggleSmartPolarSnap(s);
  EXPECT_EQ(s.SmartPolarSnap, 1);
  EXPECT_EQ(s.PolarSnap, 1);  // Smart Polar does not exclude Polar
}

TEST(SnapSwitches, NoneClearsTheModesButKeepsObjectSnapAndSmartPolar45) {
  CSnapAttivi s;
  s.ObjectSnap = 1;
  s.ObjectSnapModes = kSnapEndPoint | kSnapVertex;
  s.GridSnap = 1;
  s.SmartPolarSnap45 = 1;
  int drawingSnap = 1;
  EXPECT_FALSE(SnapNoneChecked(s, drawingSnap));
  SnapNone(s, drawingSnap);
  EXPECT_EQ(s.ObjectSnapModes, 0);
  EXPECT_EQ(s.ObjectSnap, 1);
  EXPECT_EQ(s.SmartPolarSnap45, 1);
  EXPECT_EQ(drawingSnap, 0);
  EXPECT_TRUE(SnapNoneChecked(s, drawingSnap));
  ToggleSnapMode(s, kSnapMidPoint);
  EXPECT_EQ(s.ObjectSnapModes, kSnapMidPoint);
  EXPECT_FALSE(SnapNoneChecked(s, drawingSnap));
  ToggleObjectSnap(s);
  EXPECT_EQ(s.ObjectSnap, 0);
  EXPECT_EQ(s.ObjectSnapModes, kSnapMidPoint);
}

TEST(CommandStates, KeywordCommandsWaitForAnInterpreterThatKnowsThem) {
  CommandFacts f;
  f.selectedCount = 1;
  f.canUndo = true;
  EXPECT_FALSE(CadCommandState(kCmdErase, f).enabled);
  EXPECT_FALSE(CadCommandState(kCmdUndo, f).enabled);
  f.knows = [](const std::string& k) { return k == "ERASE" || k == "U" || k == "COPYCLIP"; };
  EXPECT_TRUE(CadCommandState(kCmdErase, f).enabled);
  EXPECT_TRUE(CadCommandState(kCmdUndo, f).enabled);
  EXPECT_TRUE(CadCommandState(kCmdCopyClip, f).enabled);
  EXPECT_FALSE(CadCommandState(kCmdRedo, f).enabled);  // unknown keyword
  f.selectedCount = 0;
  EXPECT_FALSE(CadCommandState(kCmdCopyClip, f).enabled);  // nothing selected
  // Views commands without an interpreter: the managers and Zoom Window need one; printing does not.
  EXPECT_FALSE(CadCommandState(kCmdLayers, f).enabled);
  EXPECT_FALSE(CadCommandState(kCmdZoomWindow, f).enabled);
  EXPECT_TRUE(CadCommandState(kCmdPrint, f).enabled);
  EXPECT_TRUE(CadCommandState(kCmdPrintPreview, f).enabled);
  EXPECT_TRUE(CadCommandState(kCmdZoomExtents, f).enabled);
  EXPECT_FALSE(CadCommandState(99999, f).enabled);
}

TEST(CommandStates, UndoAndRedoNameTheirStepsAndTheRasterCommandsNeedARaster) {
  CommandFacts f;
  EXPECT_EQ(*CadCommandState(kCmdUndo, f).text, "Undo\tCtrl+Z");
  f.undoName = "Modifying Color in 2 objects";
  EXPECT_EQ(*CadCommandState(kCmdUndo, f).text, "Undo: Modifying Color in 2 objects\tCtrl+Z");
  f.redoName = "Move";
  EXPECT_EQ(*CadCommandState(kCmdRedo, f).text, "Redo: Move\tCtrl+Y");
  for (int id : {kCmdZoomRasterResolution, kCmdRemoveRaster, kCmdRasterLineColour, kCmdShowRaster})
    EXPECT_FALSE(CadCommandState(id, f).enabled) << id;
  f.hasRaster = true;
  f.switches.rasterShown = 1;
  EXPECT_TRUE(CadCommandState(kCmdRemoveRaster, f).enabled);
  EXPECT_TRUE(*CadCommandState(kCmdShowRaster, f).checked);
}

TEST(CommandStates, CheckMarksFollowTheSwitches) {
  CommandFacts f;
  f.snaps.ObjectSnapModes = kSnapNode;
  f.switches.tilingGridShown = 1;
  f.toolbarShown[2] = true;
  EXPECT_TRUE(*CadCommandState(kCmdSnapNode, f).checked);
  EXPECT_FALSE(*CadCommandState(kCmdSnapEndPoint, f).checked);
  EXPECT_FALSE(*CadCommandState(kCmdSnapNone, f).checked);
  EXPECT_TRUE(*CadCommandState(kCmdShowTilingGrid, f).checked);
  EXPECT_FALSE(*CadCommandState(kCmdShowPrintArea, f).checked);
  EXPECT_TRUE(*CadCommandState(kCmdShowSnapToolbar, f).checked);
  EXPECT_FALSE(CadCommandState(kCmdZoomIn, f).checked.has_value());
}

// Each row of both tables runs through its own handler, one row per id, and every button of the
// CAD and CAM toolbars is a row of its window's table (or a command of the main frame, or a combo).
TEST(CommandTable, EveryRowOfBothTablesHasItsHandlerAndEveryButtonItsRow) {
  for (const auto& [table, kind] :
       {std::pair{CadCommands(), app::ToolbarKind::Cad}, std::pair{CamCommands(), app::ToolbarKind::Cam}}) {
    std::set<int> ids;
    for (const CadCommand& c : table) {
      EXPECT_NE(c.run, nullptr) << c.id;
      EXPECT_TRUE(ids.insert(c.id).second) << c.id << " has two rows";
      EXPECT_EQ(FindCommand(table, c.id), &c) << c.id;
      EXPECT_STRNE(c.text, "") << c.id << " names neither its menu item nor its button";
    }
    for (const app::ToolbarRow& bar : app::FrameToolbars()) {
      if (bar.kind != kind) continue;
      for (int id : bar.buttons) {
        const bool combo =
            std::any_of(app::ToolbarCombos().begin(), app::ToolbarCombos().end(),
                        [&](const app::ToolbarCombo& c) { return c.toolbarId == bar.id && c.commandId == id; });
        const bool frameCommand = (id >= kFileNewCommand && id <= kFileSaveAsCommand) || id == 32797 || id == 34090 ||
                                  id == 32771 || id == 57667;
        EXPECT_TRUE(id == kToolbarSeparator || combo || frameCommand || FindCommand(table, id) != nullptr)
            << "button " << id << " of toolbar " << bar.id << " has no row";
      }
    }
  }
}

TEST(CommandTable, EveryMenuCommandHasATextAndHelpTopicsNameTheCommand) {
  for (const CadCommand& c : CadCommands()) {
    EXPECT_EQ(FindCadCommand(c.id), &c) << c.id;  // each id once
    if (c.kind != CommandKind::View) {
      EXPECT_STRNE(c.keyword, "") << c.id;
    }
  }
  EXPECT_STREQ(FindCadCommand(kCmdErase)->shortcut, "Del");
  EXPECT_EQ(CommandHelpPage("LINE"), "ACR.LINE.htm");
}

// A CAD window of the program with its command map in a main frame.
class CadCommandMapTest : public docwintest::DocumentFixture {
 protected:
  void SetUp() override {
    DocumentFixture::SetUp();
    frame_ = std::make_unique<CMainFrame>(QSize(1280, 1024));
    frame_->show();
    windows_ = std::make_unique<CadWindows>(*frame_, &MakeCadView);
    map_ = std::make_unique<CadCommandMap>(*frame_, *windows_);
    ASSERT_NE(windows_->NewDocument(), nullptr);
    view_ = map_->ActiveView();
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    map_.reset();
    windows_.reset();
    frame_.reset();
    DocumentFixture::TearDown();
  }
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<CadWindows> windows_;
  std::unique_ptr<CadCommandMap> map_;
  CViewCad* view_ = nullptr;
};

TEST_F(CadCommandMapTest, TheStatusStripShowsTheSwitchesAndSnapRunsGridSnap) {
  CStatusDialogBarCad* strip = map_->StatusStrip();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->view_, view_);
  view_->activeSnaps_.PolarSnap = 1;
  view_->activeSnaps_.OrthoSnap = 0;
  strip->AggiornaPulsanti();
  EXPECT_TRUE(strip->Button(1459)->isChecked());
  EXPECT_EQ(strip->StateColour(1459), kPressedStateColour);
  EXPECT_EQ(strip->Button(1877)->toolTip(), QStringLiteral("Grid Snap"));
  QTest::mouseClick(strip->Button(1877), Qt::LeftButton);
  EXPECT_EQ(view_->activeSnaps_.GridSnap, 1);
  EXPECT_EQ(view_->activeSnaps_.PolarSnap, 0);
  EXPECT_TRUE(strip->Button(1877)->isChecked());
  EXPECT_FALSE(strip->Button(1459)->isChecked());  // every switch the command changed shows at once
  EXPECT_EQ(strip->StateColour(1459), kReleasedStateColour);
  // A switch changed by its menu command shows on the next refresh, its colour unchanged.
  map_->MenuAction(kCmdOrthoSnap)->trigger();
  EXPECT_EQ(view_->activeSnaps_.OrthoSnap, 1);
  EXPECT_TRUE(strip->Button(1458)->isChecked());
}

TEST_F(CadCommandMapTest, EachDisplaySwitchFlipsItsOwnFlagAndItsCheckMark) {
  CDisegno& drawing = *view_->GetDisegno();
  const struct {
    int id;
    const int* flag;
  } switches[] = {
      {kCmdShowCadObjects, &view_->switches_.showCadObjects},
      {kCmdShowGrid, &view_->State().gridShown},
      {kCmdApplyLineweight, &view_->switches_.applyLineweight},
      {kCmdShowCursorTooltip, &g_GlobalOptions.VisualizzaTooltipSuCursore},
      {kCmdRenderHatches, &view_->screenDc_.m_bRiempimenti},
      {kCmdShowOrigin, &view_->switches_.originShown},
      {kCmdShowPrintArea, &view_->switches_.printAreaShown},
      {kCmdSynchronizeViews, &drawing.redrawAllViews},
  };
  for (const auto& sw : switches) {
    const int before = *sw.flag;
    QAction* action = map_->MenuAction(sw.id);
    ASSERT_NE(action, nullptr) << sw.id;
    action->trigger();
    EXPECT_EQ(*sw.flag, before != 0 ? 0 : 1) << sw.id;
    EXPECT_EQ(action->isChecked(), *sw.flag != 0) << sw.id;
    action->trigger();
    EXPECT_EQ(*sw.flag, before) << sw.id;
  }
  // The GRID button follows the grid switch.
  map_->MenuAction(kCmdShowGrid)->trigger();
  EXPECT_EQ(map_->StatusStrip()->Button(1457)->isChecked(), view_->State().gridShown != 0);
}

TEST_F(CadCommandMapTest, EachActivationGivesTheActiveViewItsOwnStrip) {
  CViewCad* first = view_;
  ASSERT_NE(windows_->NewDocument(), nullptr);
  CViewCad* second = map_->ActiveView();
  ASSERT_NE(second, first);
  QApplication::processEvents();
  EXPECT_EQ(map_->StatusStrip()->view_, second);
  EXPECT_EQ(first->statusDialogBar_, nullptr);  // the first window's strip went with its pane
  RefreshStatusDialogBar(*first);               // nothing left to refresh: no harm
  frame_->MdiArea().setActiveSubWindow(windows_->Frames().front());
  QApplication::processEvents();
  EXPECT_EQ(map_->ActiveView(), first);
  EXPECT_EQ(map_->StatusStrip()->view_, first);
  EXPECT_EQ(frame_->StatusBarPanes().CommandToIndex(kTemplateStatusDialogBarCad), 1);
}

// The map may go before its windows: no view keeps a callback into the freed map.
TEST_F(CadCommandMapTest, ViewsThatOutliveTheMapKeepNoCallbackIntoIt) {
  ASSERT_NE(windows_->NewDocument(), nullptr);
  std::vector<CViewCad*> views;
  for (CChildFrameCad* f : windows_->Frames())
    if (auto* link = dynamic_cast<CadViewLink*>(f->GetView())) views.push_back(&link->View());
  ASSERT_EQ(views.size(), 2u);
  for (CViewCad* v : views) EXPECT_TRUE(v->refillCombos) << "the map gives the active view its combos";
  map_.reset();
  for (CViewCad* v : views) {
    EXPECT_FALSE(v->refillCombos);
    v->RefillCombos();  // read freed memory before
  }
}

TEST_F(CadCommandMapTest, TilingGridShowsThePrintAreaAndLeavesItWhenSwitchedOff) {
  QAction* tiling = map_->MenuAction(kCmdShowTilingGrid);
  ASSERT_NE(tiling, nullptr);
  tiling->trigger();
  EXPECT_EQ(view_->switches_.tilingGridShown, 1);
  EXPECT_EQ(view_->switches_.printAreaShown, 1);
  EXPECT_TRUE(map_->MenuAction(kCmdShowPrintArea)->isChecked());
  tiling->trigger();
  EXPECT_EQ(view_->switches_.tilingGridShown, 0);
  EXPECT_EQ(view_->switches_.printAreaShown, 1);
}

TEST_F(CadCommandMapTest, NoEnabledActionLacksAHandlerAndKeywordsWaitForTheInterpreter) {
  map_->UpdateCommands();
  for (const CadCommand& c : CadCommands()) {
    for (QAction* a : map_->Actions(c.id)) {
      if (c.kind != CommandKind::View) {
        EXPECT_FALSE(a->isEnabled()) << c.id;
      }
    }
  }
  EXPECT_TRUE(map_->MenuAction(kCmdPrint)->isEnabled()) << "printing runs without the interpreter";
  EXPECT_TRUE(map_->MenuAction(kCmdFileInfo)->isEnabled());
  // The toolbar's Zoom Previous button reaches the view: after Zoom Extents it returns to the view
  // held before.
  view_->viewHistory_.RemoveAll();
  const CRettangolo before = view_->GetAreaVisibile();
  view_->viewHistory_.Push(before);
  view_->State().zoomExtentsDone = 0;
  RunCadCommand(*view_, kCmdZoomIn);
  view_->viewHistory_.Push(view_->GetAreaVisibile());
  RunCadCommand(*view_, kCmdZoomPrevious);
  EXPECT_NEAR(view_->GetAreaVisibile().Width(), before.Width(), before.Width() * 0.05);
}

TEST_F(CadCommandMapTest, EveryEnabledMenuAndToolbarCommandReachesAHandler) {
  std::vector<std::filesystem::path> pages;
  app::SetHelpPageOpener([&](const std::filesystem::path& page) { pages.push_back(page); });
  map_->UpdateCommands();
  // The toolbars' enabled buttons are all the map's (or the frame's File commands).
  for (int bar : {278, 294, 295, 325}) {
    for (QAction* a : frame_->Toolbar(bar)->actions()) {
      const int id = a->data().toInt();
      // The format combos stand in their buttons' places and carry those ids: they are no commands.
      if (!a->isEnabled() || a->isSeparator() || id == 0 || qobject_cast<QWidgetAction*>(a)) continue;
      const bool fileCommand =
          (id >= kFileNewCommand && id <= kFileSaveAsCommand) || id == 32797;  // New Cad document...
      EXPECT_TRUE(FindCadCommand(id) != nullptr || fileCommand || id == 32771 || id == 57667) << id;
    }
  }
  for (const CadCommand& c : CadCommands()) {
    if (c.id == kCmdClose) continue;  // last: it takes the window away
    map_->UpdateCommands();
    const std::vector<QAction*> actions = map_->Actions(c.id);
    if (actions.empty() || !actions.front()->isEnabled()) continue;
    // A dialog the command runs is closed as soon as it shows.
    QTimer::singleShot(0, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
    EXPECT_TRUE(RunCadCommand(*view_, c.id)) << c.id << " " << c.text;
  }
  EXPECT_EQ(pages.size(), 1u);  // Help index opened the manual
  app::SetHelpPageOpener(nullptr);
}

// Two new drawings are told apart, an unsaved change shows as "*" in the window's title and the
// main frame's, which names the program once; the windows show the drawing's icon.
TEST_F(CadCommandMapTest, WindowTitlesNumberNewDrawingsAndMarkUnsavedChanges) {
  ASSERT_NE(windows_->NewDocument(), nullptr);
  ASSERT_EQ(windows_->Frames().size(), 2u);
  EXPECT_EQ(windows_->Frames()[0]->windowTitle(), QStringLiteral("Untitled"));
  EXPECT_EQ(windows_->Frames()[1]->windowTitle(), QStringLiteral("Untitled_2"));
  EXPECT_EQ(windows_->Frames()[1]->GetDocument().GetTitle(), "Untitled_2");
  EXPECT_FALSE(windows_->Frames()[1]->windowIcon().isNull());
  CViewCad* second = map_->ActiveView();
  second->GetDisegno()->SetModified();
  map_->UpdateCommands();
  EXPECT_EQ(windows_->Frames()[1]->windowTitle(), QStringLiteral("Untitled_2*"));
  EXPECT_EQ(windows_->Frames()[0]->windowTitle(), QStringLiteral("Untitled"));
  const QString title = frame_->windowTitle();
  EXPECT_EQ(title.count(QStringLiteral("Halvane Mold")), 1) << title.toStdString();
  EXPECT_TRUE(title.contains(QStringLiteral("[Untitled_2*]"))) << title.toStdString();
  // A third new drawing takes the first number free.
  ASSERT_NE(windows_->NewDocument(), nullptr);
  EXPECT_EQ(windows_->Frames()[2]->windowTitle(), QStringLiteral("Untitled_3"));
  EXPECT_EQ(UnusedTitle("Untitled", {"Untitled*", "Untitled_3"}), "Untitled_2");
  // The toolbar's New Cad document... is File > New.
  map_->UpdateCommands();
  for (QAction* a : frame_->Toolbar(278)->actions()) {
    if (a->data().toInt() != 32797) continue;
    EXPECT_FALSE(a->toolTip().isEmpty());
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
  }
  EXPECT_EQ(windows_->Frames().size(), 4u);
  EXPECT_EQ(windows_->Frames()[3]->windowTitle(), QStringLiteral("Untitled_4"));
}

// The CAD toolbars' buttons show their commands' texts as tooltip and status line, and each its
// own picture.
TEST_F(CadCommandMapTest, EveryCadButtonHasItsTextAndItsOwnPicture) {
  std::vector<std::pair<int, QImage>> pictures;
  for (int bar : {278, 294, 295, 325}) {
    for (QAction* a : frame_->Toolbar(bar)->actions()) {
      if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) != nullptr) continue;
      const int id = a->data().toInt();
      ASSERT_FALSE(a->icon().isNull()) << id;
      pictures.emplace_back(id, a->icon().pixmap(20, 20).toImage());
      // The frame's File commands are not in this frame; the texts of the string table come first.
      const CadCommand* row = FindCadCommand(id);
      if (row == nullptr || !platform::LoadString(id).empty()) continue;
      EXPECT_EQ(a->toolTip().toStdString(), row->text) << id;
      EXPECT_EQ(a->statusTip(), a->toolTip()) << id;
    }
  }
  EXPECT_GT(pictures.size(), 45u);
  // The four customise buttons share the customise picture; every other button has its own.
  const std::set<int> customise = {33692, 33717, 33729, 33748};
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      if (customise.count(pictures[i].first) != 0 && customise.count(pictures[j].first) != 0) continue;
      EXPECT_NE(pictures[i].second, pictures[j].second) << pictures[i].first << " and " << pictures[j].first;
    }
  }
  // Hovering a button puts its text on the status bar.
  QAction* distance = nullptr;
  for (QAction* a : frame_->Toolbar(278)->actions()) {
    if (a->data().toInt() == 33894) distance = a;
  }
  ASSERT_NE(distance, nullptr);
  distance->showStatusText(frame_.get());
  EXPECT_EQ(frame_->statusBar()->currentMessage(), QStringLiteral("Distance"));
}

TEST_F(CadCommandMapTest, CloseAsksAboutUnsavedChangesAndCancelKeepsTheWindow) {
  view_->GetDisegno()->GetContainer()->NewElement()->SetLineCurve(VessaPoint{0, 0}, VessaPoint{10, 10});
  view_->GetDisegno()->SetModified();
  sink_->QueueAnswer(platform::MessageAnswer::Cancel);
  map_->MenuAction(kCmdClose)->trigger();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_NE(Shown()[0].find("Untitled"), std::string::npos);  // the save question names the drawing
  EXPECT_EQ(windows_->Frames().size(), 1u);
  sink_->QueueAnswer(platform::MessageAnswer::No);
  map_->MenuAction(kCmdClose)->trigger();
  EXPECT_EQ(Shown().size(), 2u);
  EXPECT_TRUE(windows_->Frames().empty());
}

}  // namespace command_map_test
