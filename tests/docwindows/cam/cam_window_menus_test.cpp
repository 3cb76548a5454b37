// The CAM window's command map in the main frame: its menus and the CAM toolbars serve only an
// active CAM window, every enabled entry and button reaches a handler (keyword entries wait for
// the command interpreter), the switches flip their flags and check marks, the toolbar and
// language commands, and the CAM layer and line colour combos over the active project.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include "CamWindowTestSupport.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamCommandMap.h"
#include "docwindows/commands/CamCommandStates.h"
#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/status/FormatCombos.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"

namespace cam_window_menus_test {

using namespace docwindows;

class CamWindowMenus : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    frame_ = std::make_unique<CMainFrame>(QSize(1280, 1024));
    frame_->show();
    cad_ = std::make_unique<CadWindows>(*frame_, &docwintest::MakeStandInView);
    cam_ = std::make_unique<CamWindows>(*frame_, *cad_);
  }
  void TearDown() override {
    cam_.reset();
    cad_.reset();
    frame_.reset();
    camwintest::CamDocumentFixture::TearDown();
  }
  CViewCam& View() const { return *cam_->ActiveFrame()->GetView(); }
  // The first menu action of id (null when the map has none).
  QAction* MenuAction(int id) const {
    for (QAction* a : cam_->Commands().Actions(id))
      if (qobject_cast<QMenu*>(a->parent()) != nullptr) return a;
    return nullptr;
  }
  static void CloseNextDialog() {
    QTimer::singleShot(0, [] {
      if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    });
  }
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<CadWindows> cad_;
  std::unique_ptr<CamWindows> cam_;
};

TEST_F(CamWindowMenus, MenusAndButtonsServeOnlyAnActiveCamWindow) {
  QAction* extents = MenuAction(kCmdZoomExtents);
  ASSERT_NE(extents, nullptr);
  for (QMenu* menu : {cam_->ViewMenu(), cam_->BridgesMenu()}) EXPECT_FALSE(menu->menuAction()->isVisible());
  EXPECT_FALSE(extents->isEnabled());
  ASSERT_NE(cam_->NewProject(), nullptr);
  for (QMenu* menu : {cam_->ViewMenu(), cam_->BridgesMenu()}) EXPECT_TRUE(menu->menuAction()->isVisible());
  EXPECT_TRUE(extents->isEnabled());
  for (int bar : {469, 131, 130, 134, 135}) EXPECT_TRUE(frame_->Toolbar(bar)->isVisible()) << bar;
  EXPECT_EQ(MenuAction(kCmdErase)->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_FALSE(frame_->Toolbar(278)->isVisible());
  ASSERT_TRUE(cam_->CloseAll());
  for (QMenu* menu : {cam_->ViewMenu(), cam_->BridgesMenu()}) EXPECT_FALSE(menu->menuAction()->isVisible());
  EXPECT_FALSE(extents->isEnabled());
}

TEST_F(CamWindowMenus, EveryEnabledEntryAndButtonReachesAHandler) {
  std::vector<std::filesystem::path> pages;
  app::SetHelpPageOpener([&](const std::filesystem::path& page) { pages.push_back(page); });
  ASSERT_NE(cam_->NewProject(), nullptr);
  cam_->Commands().UpdateCommands();
  // The CAM toolbars' enabled buttons are all the map's (or the frame's File commands).
  for (int bar : {469, 131, 130, 134, 135}) {
    for (QAction* a : frame_->Toolbar(bar)->actions()) {
      const int id = a->data().toInt();
      if (!a->isEnabled() || a->isSeparator() || id == 0 || qobject_cast<QWidgetAction*>(a)) continue;
      const bool frameCommand = (id >= kFileNewCommand && id <= kFileSaveAsCommand) || id == 32771 || id == 57667 ||
                                id == 32797 || id == 34090;
      EXPECT_TRUE(!cam_->Commands().Actions(id).empty() || frameCommand) << bar << " " << id;
    }
  }
  // The keyword entries run through the window's command line: the started program's display
  // test types them there and checks the command each one starts.
  int ran = 0;
  for (const CadCommand& c : CamCommands()) {
    if (c.id == kCmdClose) continue;        // last: it takes the window away
    if (c.menu == CadMenu::None) continue;  // a toolbar button, checked above
    cam_->Commands().UpdateCommands();
    QAction* a = MenuAction(c.id);
    ASSERT_NE(a, nullptr) << c.id;
    if (c.kind != CommandKind::View || !a->isEnabled()) continue;
    CloseNextDialog();
    EXPECT_TRUE(RunCamCommand(*cam_->ActiveFrame(), c.id)) << c.id << " " << c.text;
    ++ran;
  }
  EXPECT_GT(ran, 20);
  EXPECT_EQ(pages.size(), 1u) << "Help index opened the manual";
  MenuAction(kCmdClose)->trigger();
  QApplication::processEvents();
  EXPECT_EQ(cam_->ActiveFrame(), nullptr);
  app::SetHelpPageOpener(nullptr);
}

TEST_F(CamWindowMenus, EachSwitchFlipsItsFlagAndItsCheckMark) {
  ASSERT_NE(cam_->NewProject(), nullptr);
  CViewCam& view = View();
  const struct {
    int id;
    const int* flag;
  } switches[] = {
      {kCmdShowGrid, &view.State().gridShown},
      {kCmdShowCursorTooltip, &g_GlobalOptions.VisualizzaTooltipSuCursore},
      {kCmdShowReferenceLines, &g_GlobalOptions.VisualizzaLineediRiferimento},
      {kCmdShowOrigin, &view.switches_.originShown},
      {kCmdShowPrintArea, &view.switches_.printAreaShown},
      {kCmdSynchronizeViews, &view.GetDisegno()->redrawAllViews},
      {kCmdGridSnap, &view.activeSnaps_.GridSnap},
      {kCmdOrthoSnap, &view.activeSnaps_.OrthoSnap},
      {kCmdRenderHatches, &view.screenDc_.m_bRiempimenti},
  };
  for (const auto& sw : switches) {
    const int before = *sw.flag;
    QAction* action = MenuAction(sw.id);
    ASSERT_NE(action, nullptr) << sw.id;
    action->trigger();
    EXPECT_EQ(*sw.flag, before != 0 ? 0 : 1) << sw.id;
    EXPECT_EQ(action->isChecked(), *sw.flag != 0) << sw.id;
    action->trigger();
    EXPECT_EQ(*sw.flag, before) << sw.id;
  }
}

TEST_F(CamWindowMenus, ToolbarAndLanguageCommands) {
  ASSERT_NE(cam_->NewProject(), nullptr);
  QToolBar* format = frame_->Toolbar(134);
  ASSERT_TRUE(format->isVisible());
  QAction* show = MenuAction(kCmdShowCamFormatToolbar);
  ASSERT_NE(show, nullptr);
  EXPECT_TRUE(show->isChecked());
  show->trigger();
  EXPECT_FALSE(format->isVisible());
  EXPECT_FALSE(show->isChecked());
  MenuAction(kCmdCustomizeCamFormatToolbar)->trigger();  // a hidden toolbar is shown again
  EXPECT_TRUE(format->isVisible());
  // English is the program's one language: checked, with nothing to switch to.
  QAction* english = MenuAction(kCmdEnglish);
  EXPECT_TRUE(english->isChecked());
  EXPECT_FALSE(english->isEnabled());
  MenuAction(kCmdItalian)->trigger();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "Italian language still not available - Lingua italiana ancora non disponibile");
}

TEST_F(CamWindowMenus, TheCamCombosShowTheProjectAndAColourChoiceChangesTheSelection) {
  ASSERT_NE(cam_->NewProject(), nullptr);
  CViewCam& view = View();
  QComboBox* layers = frame_->m_pComboLayerCam;
  QComboBox* colours = frame_->m_pComboColoreCam;
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(colours, nullptr);
  EXPECT_EQ(cam_->Commands().Combos().View(), &view);
  EXPECT_GT(layers->count(), 0);
  EXPECT_EQ(layers->currentData().toInt(), 0);
  EXPECT_EQ(colours->currentIndex(), 0);  // by layer for new elements
  // The command line runs the colour manager: its row is offered.
  EXPECT_GE(colours->findData(-4), 0);
  CDisegnoCam& drawing = *view.GetDisegno();
  CCadElement& square = camwintest::CamDocumentFixture::AddSquare(drawing, 20, 20, 60);
  square.Select(true, 0);
  const int steps = drawing.GetUndoStack().GetUndoCount();
  int row = -1;
  for (int i = 0; i < colours->count(); ++i)
    if (colours->itemData(i).toInt() == 3) row = i;
  ASSERT_GE(row, 0);
  colours->setCurrentIndex(row);
  emit colours->activated(row);
  EXPECT_EQ(square.GetColor(), 3);
  EXPECT_EQ(drawing.GetUndoStack().GetUndoCount(), steps + 1);
  EXPECT_EQ(CurrentValuesOf(view).colour, -1) << "the current colour is the one before the choice";
  // The material block (element 1, on no layer of the table) is never changed by a combo.
  CCadElement& block = *drawing.GetContainer()->FindById(1);
  const int blockColour = block.GetColor();
  block.Select(true, 0);
  emit colours->activated(row == 0 ? 1 : 0);
  EXPECT_EQ(block.GetColor(), blockColour);
  EXPECT_FALSE(block.IsSelected());
}

}  // namespace cam_window_menus_test
