// The main frame: toolbar table and show modes, first-run layout by screen height, the frame
// opening maximised with the main toolbar alone and a 28-pixel status bar, its bar state kept
// across runs (a damaged one ignored, floating bars brought back onto the screen), and the
// combos of the format toolbars by screen width.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "../AppTestSupport.h"
#include "MainFrameTestSupport.h"
#include "app/frame/FrameState.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/mdi/TabMDI.h"
#include "app/shell/AppGlobals.h"
#include "platform/files/Folders.h"
#include "settings/files/SettingsIni.h"
#include "settings/startup/ShellHooks.h"
#include "settings/startup/StartupNames.h"

namespace main_frame_test {

namespace fs = std::filesystem;

using frametest::FrameFixture;
using frametest::kAllToolbars;

// Checks the frame on two levels: first the functions in app:: that decide about toolbars, layouts
// and bar state from plain values, then whole CMainFrame objects built on those decisions. The
// size given to the frame's constructor stands for the screen, so one test can choose layout and
// combo widths without a real display. Runs of the program are imitated by building one frame
// after another over the same registry file, where closing the first writes what the second reads.
// Layout files, hooks and stored states must be in place before a frame is constructed, because
// the constructor already acts on them.
fs::path RegistryFile() { return platform::AppDataProgramFolder() / kRegistryFileName; }

TEST(FrameToolbars, TableOrderNamesAndTheCamBarDerivedFromTheCadBar) {
  std::vector<int> ids;
  for (const app::ToolbarRow& t : app::FrameToolbars()) ids.push_back(t.id);
  EXPECT_EQ(ids, std::vector<int>(std::begin(kAllToolbars), std::end(kAllToolbars)));
  const app::ToolbarRow* cad = app::FindToolbar(278);
  const app::ToolbarRow* cam = app::FindToolbar(469);
  ASSERT_TRUE(cad && cam);
  // The CAM bar is the CAD bar less button 33202, and its last button differs too: 34086 stands
  // where the CAD bar has 33692. A change to the CAD row therefore shows up in both bars.
  EXPECT_EQ(cam->buttons.size() + 1, cad->buttons.size()) << "without 33202";
  EXPECT_EQ(std::count(cam->buttons.begin(), cam->buttons.end(), 33202), 0);
  EXPECT_EQ(cad->buttons.back(), 33692);
  EXPECT_EQ(cam->buttons.back(), 34086);
  // The group includes the toolbar asked about, so 294 finds itself between 278 and 295. A toolbar
  // without a group, such as 128, and an unknown id, such as 1, both give an empty list.
  EXPECT_EQ(app::SiblingToolbars(294), (std::vector<int>{278, 294, 295, 325}));
  EXPECT_EQ(app::SiblingToolbars(135), (std::vector<int>{469, 131, 130, 134, 135}));
  EXPECT_TRUE(app::SiblingToolbars(128).empty());
  EXPECT_TRUE(app::SiblingToolbars(1).empty());
}

TEST(FrameToolbars, ShowModes) {
  struct Case {
    int mode, stored;
    bool visible;
    app::ToolbarModeResult result;
  };
  // Each row gives mode, stored value and visibility, then the new stored value and what happens
  // on screen. Mode -1 goes by what is visible: stored 1 but closed gives Show, not Hide. Mode -2
  // goes by the stored value instead: stored 0 while visible gives Hide, stored 1 while closed
  // gives Show. Mode -3 hides the bar but keeps 1 stored, and the unlisted mode 7 shows it while
  // the stored value stays 0.
  const Case cases[] = {
      {1, 0, false, {1, app::ToolbarShow::Show}},     {0, 1, true, {0, app::ToolbarShow::Hide}},
      {2, 1, true, {0, app::ToolbarShow::Unchanged}},  // only the stored value changes
      {-1, 1, true, {0, app::ToolbarShow::Hide}},     {-1, 1, false, {1, app::ToolbarShow::Show}},  // stored but closed
      {-1, 0, false, {1, app::ToolbarShow::Show}},    {-2, 0, true, {0, app::ToolbarShow::Hide}},
      {-2, 1, false, {1, app::ToolbarShow::Show}},    {-3, 1, true, {1, app::ToolbarShow::Hide}},
      {7, 0, false, {0, app::ToolbarShow::Show}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::ApplyToolbarMode(c.mode, c.stored, c.visible), c.result)
        << c.mode << " " << c.stored << " " << c.visible;
  }
}

TEST(FrameToolbars, ComboWidthsFollowTheScreenWidth) {
  std::map<int, int> narrow, wide;
  for (const app::ToolbarCombo& c : app::ToolbarCombos()) {
    // The maps are keyed by command and compared whole below, so combos of other toolbars would
    // add entries and fail the comparison.
    if (c.toolbarId != kToolbarCadFormat) continue;
    narrow[c.commandId] = app::ComboWidth(c, 1000);
    wide[c.commandId] = app::ComboWidth(c, 1024);
  }
  // Two combos react to the width: 33750 goes from 200 to 250 and 33743 from 100 to 120. The other
  // two keep their size. The wide values already apply at exactly 1024.
  EXPECT_EQ(narrow, (std::map<int, int>{{33750, 200}, {33743, 100}, {33821, 120}, {33822, 80}}));
  EXPECT_EQ(wide, (std::map<int, int>{{33750, 250}, {33743, 120}, {33821, 120}, {33822, 80}}));
}

TEST(FrameState, FirstRunLayoutByScreenHeight) {
  // The heights sit on both sides of each limit: 767 still takes L600.reg and 768 takes L768.reg,
  // 1023 still takes L768.reg and 1024 takes L1024.reg.
  const std::pair<int, const char*> cases[] = {
      {600, "L600.reg"},  {767, "L600.reg"},   {768, "L768.reg"},   {900, "L768.reg"},
      {1023, "L768.reg"}, {1024, "L1024.reg"}, {1440, "L1024.reg"},
  };
  for (auto [height, file] : cases) EXPECT_STREQ(app::FirstRunLayoutFile(height), file) << height;
}

TEST(FrameState, LayoutImportOnlyAtFirstRunAndOnlyFromALayoutFile) {
  const fs::path install = testsupport::FreshDir("layouts");
  fs::create_directories(install / kLayoutFolderName);
  testsupport::WriteFileBytes(install / kLayoutFolderName / "L768.reg", "; layout\r\n[Dock]\r\nLeft = 3\r\n");
  testsupport::WriteFileBytes(install / kLayoutFolderName / "L600.reg", "Left=3\r\n");  // no section
  CFileIni registry;
  // Height 1024 asks for L1024.reg, which is not in the folder. The smaller layouts that are there
  // do not step in for it.
  EXPECT_FALSE(app::FirstRunLayoutToImport(registry, install, 1024)) << "no L1024.reg shipped";
  const auto layout = app::FirstRunLayoutToImport(registry, install, 800);
  ASSERT_TRUE(layout);
  ASSERT_TRUE(app::ImportLayoutFile(*layout, registry));
  // The imported file has a comment line, blanks around the equals sign and CRLF line ends, and
  // the value still reads back as a bare 3.
  EXPECT_EQ(registry.GetString("Dock", "Left", ""), "3");
  CFileIni untouched;
  // A file with no section is refused as a whole. Its key must not end up in the registry under an
  // empty section name either.
  EXPECT_FALSE(app::ImportLayoutFile(install / kLayoutFolderName / "L600.reg", untouched));
  EXPECT_FALSE(untouched.HasKey("", "Left"));
  // The marker alone blocks the import: L768.reg is still in the folder and the height is the same
  // 800 that succeeded above.
  registry.WriteInt(kBarStateSection, kBarsMarkerKey, 1);
  EXPECT_FALSE(app::FirstRunLayoutToImport(registry, install, 800)) << "a saved layout exists";
}

TEST(FrameState, DamagedBarStatesAreRefusedBeforeUse) {
  CFileIni ini;
  // These three bytes are stored as the hex text 01ff61 with size 3. The middle byte is negative
  // where char is signed, so it also catches a conversion that does not treat bytes as unsigned.
  app::StoreBarState(ini, {'\x01', '\xff', 'a'});
  ASSERT_EQ(app::LoadBarState(ini), (std::vector<char>{'\x01', '\xff', 'a'}));
  struct Case {
    const char* name;
    const char* hex;
    int size;
  };
  // The marker written by StoreBarState stays set through all these rows, so a refusal comes from
  // the text or the size. For example, 01ff61 holds three bytes and is refused when the size says
  // 2. The empty text agrees with its size 0 and is refused all the same.
  const Case cases[] = {
      {"odd length", "01f", 2},
      {"not hex", "01zz61", 3},
      {"longer than it claims", "01ff61", 2},
      {"shorter than it claims", "01ff", 3},
      {"no size", "01ff61", -1},
      {"empty", "", 0},
  };
  for (const Case& c : cases) {
    ini.WriteString(kBarStateSection, kBarStateKey, c.hex);
    ini.WriteInt(kBarStateSection, kBarStateSizeKey, c.size);
    EXPECT_FALSE(app::LoadBarState(ini)) << c.name;
  }
  // Text and size are put back to the valid pair first, so that the cleared marker is the one
  // reason left for the refusal.
  ini.WriteString(kBarStateSection, kBarStateKey, "01ff61");
  ini.WriteInt(kBarStateSection, kBarStateSizeKey, 3);
  ini.WriteInt(kBarStateSection, kBarsMarkerKey, 0);
  EXPECT_FALSE(app::LoadBarState(ini)) << "no marker: never saved";
}

TEST_F(FrameFixture, FirstRunOpensMaximisedWithTheMainToolbarAloneAndThe28PixelStatusBar) {
  fs::create_directories(g_strCartellaInstallazione / kLayoutFolderName);
  // The Probe section has no meaning for the frame. It shows which layout file was imported, here
  // the one for a height of 900.
  testsupport::WriteFileBytes(g_strCartellaInstallazione / kLayoutFolderName / "L768.reg", "[Probe]\r\nFrom=768\r\n");
  CMainFrame frame(QSize(1280, 900));
  frame.show();
  EXPECT_TRUE(frame.windowState().testFlag(Qt::WindowMaximized));
  EXPECT_EQ(VisibleToolbars(frame), std::vector<int>{kToolbarMain});
  EXPECT_EQ(frame.LastShownToolbar(), kToolbarMain);
  EXPECT_EQ(frame.StatusBarPanes().minimumHeight(), 28);
  EXPECT_GE(frame.StatusBarPanes().height(), 28);
  EXPECT_EQ(frame.MdiArea().viewMode(), QMdiArea::SubWindowView) << "the program's own tab bar shows the tabs";
  EXPECT_FALSE(frame.TabBar().isVisible());
  ASSERT_TRUE(frame.ImportedLayout());
  EXPECT_EQ(frame.ImportedLayout()->filename(), "L768.reg");
  // Read through a new object on the registry file, so the import must have reached the disk and
  // not just the frame's memory.
  EXPECT_EQ(CSettingsIni(RegistryFile()).GetString("Probe", "From", ""), "768");
  EXPECT_FALSE(frame.BarStateRestored());
  EXPECT_EQ(frame.GetNomeToolbar(135), "Moving starting point");
  EXPECT_EQ(frame.GetNomeToolbar(1), "");
  ASSERT_TRUE(frame.m_pComboLayerCad && frame.m_pComboTrasparenza && frame.m_pComboLayerCam);
  // 1280 is at least 1024, so the format combos take their wide sizes, 250 and 120.
  EXPECT_EQ(frame.m_pComboLayerCad->width(), 250);
  EXPECT_EQ(frame.m_pComboColoreCam->width(), 120);
}

TEST_F(FrameFixture, NarrowScreenCombosAndTheLargeLayout) {
  fs::create_directories(g_strCartellaInstallazione / kLayoutFolderName);
  testsupport::WriteFileBytes(g_strCartellaInstallazione / kLayoutFolderName / "L1024.reg", "[Probe]\r\nFrom=1024\r\n");
  // Width and height are judged separately: 1000 is below 1024 and gives the narrow combos, while
  // the height of 1024 picks the large layout.
  CMainFrame frame(QSize(1000, 1024));
  ASSERT_TRUE(frame.ImportedLayout());
  EXPECT_EQ(frame.ImportedLayout()->filename(), "L1024.reg");
  EXPECT_EQ(frame.m_pComboLayerCad->width(), 200);
  EXPECT_EQ(frame.m_pComboColoreCad->width(), 100);
  EXPECT_EQ(frame.m_pComboColoreRiempimento->width(), 120);
  EXPECT_EQ(frame.m_pComboTrasparenza->width(), 80);
}

TEST_F(FrameFixture, BarStateSurvivesTheNextRunAndNoLayoutIsImportedThen) {
  fs::create_directories(g_strCartellaInstallazione / kLayoutFolderName);
  testsupport::WriteFileBytes(g_strCartellaInstallazione / kLayoutFolderName / "L768.reg", "[Probe]\r\nFrom=768\r\n");
  {
    CMainFrame first(QSize(1280, 900));
    first.show();
    // Closing writes the bar state and its marker. The block then ends, so the first frame is gone
    // before the second one reads the file.
    first.close();
  }
  CSettingsIni registry(RegistryFile());
  EXPECT_EQ(registry.GetInt(kBarStateSection, kBarsMarkerKey, 0), 1);
  CMainFrame second(QSize(1280, 900));
  second.show();
  // L768.reg still lies in the installation folder, so the import is skipped because of the marker
  // and not for want of a file.
  EXPECT_FALSE(second.ImportedLayout()) << "\"Bars\" was written at close";
  EXPECT_TRUE(second.BarStateRestored());
  EXPECT_EQ(VisibleToolbars(second), std::vector<int>{kToolbarMain});
}

TEST_F(FrameFixture, ADamagedBarStateIsIgnored) {
  QByteArray good;
  {
    CMainFrame first(QSize(1280, 900));
    first.show();
    // A real state from Qt is the starting point, so the cuts below are damaged in their content
    // and not in the way they are stored.
    good = first.saveState();
  }
  // StoreBarState writes the size of the cut data along with it, so a cut to 5 bytes is stored as
  // ten hex digits with size 5 and decodes without complaint. It is the frame's restore that must
  // refuse it. The cut to 0 is refused earlier, as an empty state.
  for (const qsizetype keep : {qsizetype{0}, qsizetype{5}, good.size() / 2, good.size() - 1}) {
    CSettingsIni registry(RegistryFile());
    const QByteArray cut = good.left(keep);
    app::StoreBarState(registry, std::vector<char>(cut.begin(), cut.end()));
    // The frame reads the registry file through its own object, so the damaged state has to be on
    // disk before the frame is built.
    ASSERT_TRUE(registry.Flush());
    CMainFrame frame(QSize(1280, 900));
    frame.show();
    EXPECT_FALSE(frame.BarStateRestored()) << "cut to " << keep;
    EXPECT_EQ(VisibleToolbars(frame), std::vector<int>{kToolbarMain});
  }
  CSettingsIni registry(RegistryFile());
  // This text is not hex, so it fails while being decoded, before there are bytes to restore.
  registry.WriteString(kBarStateSection, kBarStateKey, "zz");
  registry.Flush();
  CMainFrame frame(QSize(1280, 900));
  EXPECT_FALSE(frame.BarStateRestored());
}

TEST_F(FrameFixture, ToolbarServicesAndTheReturnToTheMainToolbar) {
  CMainFrame frame(QSize(1280, 900));
  frame.show();
  frame.MostraToolbar(278, kStoreHiddenOnly, true);
  EXPECT_EQ(VisibleToolbars(frame), std::vector<int>{kToolbarMain}) << "mode 2 only stores";
  CSettingsIni settings;
  // A separately built settings object sees the 0, so mode 2 saved the value although nothing
  // changed on screen.
  EXPECT_EQ(app::StoredToolbarVisibility(settings, 278), 0);
  QToolBar* bar = frame.AttivaToolbar(278);
  ASSERT_EQ(bar, frame.Toolbar(278));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(frame.LastShownToolbar(), 278);
  frame.MostraToolbar(294, 1, true);
  bar->hide();  // closed by the user while stored as shown
  // The stored value still says shown, so a toggle that went by it would hide the bar. Going by
  // what is visible brings it back.
  frame.MostraToolbar(278, kToggle, true);
  EXPECT_TRUE(bar->isVisible());
  // A document window comes and goes: the main toolbar comes back alone.
  QMdiSubWindow* child = frame.MdiArea().addSubWindow(new QWidget);
  child->show();
  frame.MdiArea().setActiveSubWindow(child);
  child->close();
  // Deleting the window here removes it at once. A deletion left to Qt would wait for the event
  // loop, which this test does not run.
  delete child;
  frame.MdiArea().setActiveSubWindow(nullptr);
  // Bars 278 and 294 were both showing before the document window went, and the return to the main
  // toolbar takes both away.
  EXPECT_EQ(VisibleToolbars(frame), std::vector<int>{kToolbarMain});
  EXPECT_EQ(frame.LastShownToolbar(), kToolbarMain);
}

TEST_F(FrameFixture, StatusPanesOfDocumentWindowsAreRemovedDownToTheMessagePane) {
  CMainFrame frame(QSize(1280, 900));
  ASSERT_TRUE(frame.StatusBarPanes().AddPane(7, 1));
  ASSERT_TRUE(frame.StatusBarPanes().AddPane(8, 2));
  frame.RimuoviPannelliStatusBar();
  EXPECT_EQ(frame.StatusBarPanes().GetCount(), 1);
  // The count alone would also pass with the wrong pane left over, so the message pane is looked
  // up by its id and must be at index 0.
  EXPECT_EQ(frame.StatusBarPanes().CommandToIndex(kMessagePaneId), 0);
}

TEST_F(FrameFixture, AFloatingToolbarSavedOffTheScreenComesBackOntoIt) {
  {
    CMainFrame first(QSize(1280, 900));
    first.show();
    QToolBar* bar = first.Toolbar(278);
    // Floated as a drag out of the dock would leave it.
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    bar->move(5000, 4000);  // on a second screen that will be gone
    bar->show();
    // Without this check a bar that stayed docked would be saved, and the rest of the test would
    // prove nothing about floating ones.
    ASSERT_TRUE(bar->isFloating());
    first.close();
  }
  CMainFrame second(QSize(1280, 900));
  // The second frame is not shown, so both the restore and the move back onto the screen belong to
  // its construction.
  ASSERT_TRUE(second.BarStateRestored());
  QToolBar* bar = second.Toolbar(278);
  ASSERT_TRUE(bar->isFloating());
  const QRect g = bar->geometry();
  EXPECT_LE(g.right(), 1280);
  EXPECT_LE(g.bottom(), 900);
  // The left and top edges count as well: pulling the bar back from 5000, 4000 must not push it
  // past the opposite side.
  EXPECT_GE(g.left(), 0);
  EXPECT_GE(g.top(), 0);
}

TEST_F(FrameFixture, GoToAirfoilsArchiveRunsItsHookAndIsDisabledWithoutOne) {
  app::ShellHooks& hooks = app::GetShellHooks();
  // The hooks are shared by the whole program, so the old one is kept here and put back at the end
  // for the tests that follow.
  const auto saved = hooks.runAirfoilArchive;
  hooks.runAirfoilArchive = nullptr;
  {
    // A new frame is built for each state of the hook, with the hook set beforehand.
    CMainFrame frame(QSize(1280, 900));
    QAction* command = frame.findChild<QAction*>(QStringLiteral("command%1").arg(kAirfoilArchiveCommand));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->text(), QStringLiteral("Go to &airfoils archive"));
    EXPECT_FALSE(command->isEnabled()) << "nothing to run: the command must not look available";
  }
  int runs = 0;
  hooks.runAirfoilArchive = [&runs] { ++runs; };
  {
    CMainFrame frame(QSize(1280, 900));
    QAction* command = frame.findChild<QAction*>(QStringLiteral("command%1").arg(kAirfoilArchiveCommand));
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    EXPECT_EQ(runs, 1);
  }
  // The hook above refers to the local counter, so it must not stay installed after this test
  // returns.
  hooks.runAirfoilArchive = saved;
}

}  // namespace main_frame_test
