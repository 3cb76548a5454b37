// The CAM window's View and Bridges menus in the main frame: they show only while a CAM window
// is active, every enabled entry reaches its handler (a switch flips its flag and its check mark),
// and the keyword entries wait for a pane with the command interpreter.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include "CamWindowTestSupport.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "docwindows/cam/CamViewMap.h"
#include "docwindows/cam/CamWindows.h"
#include "docwindows/cam/ChildFrameCam.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/view/ViewCam.h"

namespace cam_window_menus_test {

using docwindows::CamMenuKeyword;

class CamWindowMenus : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    frame_ = std::make_unique<CMainFrame>(QSize(1280, 1024));
    frame_->show();
    cad_ = std::make_unique<docwindows::CadWindows>(*frame_, &docwintest::MakeStandInView);
    cam_ = std::make_unique<docwindows::CamWindows>(*frame_, *cad_);
  }
  void TearDown() override {
    cam_.reset();
    cad_.reset();
    frame_.reset();
    camwintest::CamDocumentFixture::TearDown();
  }
  // The menu's entries as its opening fills them.
  static QList<QAction*> Opened(QMenu& menu) {
    emit menu.aboutToShow();
    return menu.actions();
  }
  static int IdOf(const QAction* a) { return a->objectName().mid(QStringLiteral("Command").size()).toInt(); }
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<docwindows::CadWindows> cad_;
  std::unique_ptr<docwindows::CamWindows> cam_;
};

TEST_F(CamWindowMenus, MenusShowWhileACamWindowIsActive) {
  for (QMenu* menu : {cam_->ViewMenu(), cam_->BridgesMenu()}) EXPECT_FALSE(menu->menuAction()->isVisible());
  ASSERT_NE(cam_->NewProject(), nullptr);
  for (QMenu* menu : {cam_->ViewMenu(), cam_->BridgesMenu()}) EXPECT_TRUE(menu->menuAction()->isVisible());
  ASSERT_TRUE(cam_->CloseAll());
  for (QMenu* menu : {cam_->ViewMenu(), cam_->BridgesMenu()}) EXPECT_FALSE(menu->menuAction()->isVisible());
}

TEST_F(CamWindowMenus, EveryEnabledEntryReachesItsHandler) {
  std::vector<std::filesystem::path> pages;
  app::SetHelpPageOpener([&](const std::filesystem::path& page) { pages.push_back(page); });
  ASSERT_NE(cam_->NewProject(), nullptr);
  CViewCam& view = *cam_->ActiveFrame()->GetView();
  int entries = 0;
  for (QMenu* menu : {cam_->ViewMenu(), cam_->BridgesMenu()}) {
    for (QAction* a : Opened(*menu)) {
      if (a->isSeparator()) continue;
      ++entries;
      const int id = IdOf(a);
      EXPECT_FALSE(a->text().isEmpty()) << id;
      // The plain pane has no command interpreter: its keyword entries wait for one.
      EXPECT_EQ(a->isEnabled(), CamMenuKeyword(id).empty()) << id;
      if (!a->isEnabled()) continue;
      QTimer::singleShot(0, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
      });
      const bool before = docwindows::CamSwitchChecked(view, id);
      a->trigger();
      // None only clears the modes: it is no switch of its own.
      if (a->isCheckable() && id != docwindows::kCmdSnapNone) {
        EXPECT_NE(docwindows::CamSwitchChecked(view, id), before) << id << " did not switch";
      }
    }
  }
  EXPECT_GT(entries, 0);
  EXPECT_EQ(pages.size(), 1u) << "About bridges opens its help page";
  app::SetHelpPageOpener(nullptr);
}

TEST_F(CamWindowMenus, GridEntryCarriesTheGridsCheckMark) {
  ASSERT_NE(cam_->NewProject(), nullptr);
  CViewCam& view = *cam_->ActiveFrame()->GetView();
  const auto gridEntry = [this] {
    for (QAction* a : Opened(*cam_->ViewMenu()))
      if (IdOf(a) == docwindows::kCmdShowGrid) return a;
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_NE(gridEntry(), nullptr);
  const bool shown = view.State().gridShown != 0;
  EXPECT_EQ(gridEntry()->isChecked(), shown);
  gridEntry()->trigger();
  EXPECT_EQ(view.State().gridShown != 0, !shown);
  EXPECT_EQ(gridEntry()->isChecked(), !shown);
}

}  // namespace cam_window_menus_test
