// The help window the program falls back to when the desktop cannot open a page: a dialog's Help,
// the Help menu and the toolbar's help button show the right page in it, over a modal dialog too;
// a desktop that takes the page leaves it closed; missing pages are named; the toolbar never
// shows a command number; and the shipped pages are whole pages the contents list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

#include "../AppTestSupport.h"
#include "app/frame/AppWindow.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "app/help/DialHtml.h"
#include "app/help/HelpRouting.h"
#include "app/help/HelpViewer.h"
#include "app/shell/AppGlobals.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"

namespace help_viewer_test {

namespace fs = std::filesystem;

const fs::path kShippedHelp =
    testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / kHtmlHelpFolderName;

QString PageText(const fs::path& page) {
  QFile file(QString::fromStdString(page.string()));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString Captured(const QString& text, const QString& pattern) {
  const QRegularExpressionMatch m =
      QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption).match(text);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// A desktop without a launcher: it refuses every page (and records what it was offered).
class NoLauncher : public ::testing::Test {
 protected:
  void SetUp() override {
    apptest::EnsureApplication();
    savedHelp_ = g_strCartellaHtmlHelp;
    g_strCartellaHtmlHelp = kShippedHelp;
    app::SetDesktopHelpOpener([this](const fs::path& p) {
      offered_.push_back(p.filename().string());
      return takes_;
    });
  }
  void TearDown() override {
    delete help::HelpViewer();
    app::SetDesktopHelpOpener(nullptr);
    g_strCartellaHtmlHelp = savedHelp_;
  }
  // The page file the help window shows, empty when it is not open.
  static std::string Shown() {
    const CDialHtml* viewer = help::HelpViewer();
    if (viewer == nullptr || !viewer->isVisible()) return {};
    return fs::path(viewer->Page().toLocalFile().toStdString()).filename().string();
  }

  apptest::ScopedHome home_{"help_viewer"};
  fs::path savedHelp_;
  std::vector<std::string> offered_;
  bool takes_ = false;
};

TEST_F(NoLauncher, ADialogsHelpShowsItsPageInTheHelpWindow) {
  CContextDialog planform(563, nullptr);
  planform.OnHelp();
  EXPECT_EQ(offered_, std::vector<std::string>{"AUG.70.010.03.htm"}) << "the desktop is asked first";
  EXPECT_EQ(Shown(), "AUG.70.010.03.htm");
  EXPECT_EQ(help::HelpViewer()->windowTitle().toStdString(), "Project wizard, page 3: wing planform");
  // The next request reuses the window.
  CDialHtml* first = help::HelpViewer();
  CContextDialog unknown(999, nullptr);
  unknown.OnHelp();
  EXPECT_EQ(help::HelpViewer(), first);
  EXPECT_EQ(Shown(), kManualDefaultPage);
  EXPECT_EQ(first->windowTitle().toStdString(), "Halvane Mold help");
}

TEST_F(NoLauncher, HelpFromAModalDialogOpensOverItAndStaysReachable) {
  CContextDialog modal(205, nullptr);
  CDialHtml* viewer = nullptr;
  bool modalWasUp = false;
  QTimer::singleShot(0, &modal, [&] {
    modalWasUp = QApplication::activeModalWidget() == &modal;
    modal.OnHelp();
    viewer = help::HelpViewer();
    modal.reject();
  });
  modal.exec();
  ASSERT_TRUE(modalWasUp);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->parentWidget(), &modal) << "a window outside the modal dialog would be blocked by it";
  EXPECT_FALSE(viewer->isModal()) << "reading help never stops the dialog";
  EXPECT_EQ(Shown(), "AUG.70.030.htm");
  // Help from the main window later moves the same window over it.
  QWidget main;
  app::SetAppMainWindow(&main);
  WinHelp(0, 0);
  EXPECT_EQ(help::HelpViewer(), viewer);
  EXPECT_EQ(viewer->parentWidget(), &main);
  EXPECT_EQ(Shown(), kManualDefaultPage);
  delete help::HelpViewer();
  app::SetAppMainWindow(nullptr);
}

TEST_F(NoLauncher, APlatformThatOpensNothingLeadsToTheHelpWindow) {
  // The offscreen platform's desktop services open no page at all, as a desktop without a
  // launcher does: the real default path is taken here, not the test's stand-in.
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) GTEST_SKIP() << "needs the offscreen platform";
  app::SetDesktopHelpOpener(nullptr);
  MostraArgomentoAiuto(140);
  EXPECT_EQ(Shown(), "AUG.70.068.htm");
  EXPECT_EQ(help::HelpViewer()->windowTitle().toStdString(), "Selecting an airfoil");
}

TEST_F(NoLauncher, ADesktopThatTakesThePageLeavesTheHelpWindowClosed) {
  takes_ = true;
  CContextDialog planform(563, nullptr);
  planform.OnHelp();
  EXPECT_EQ(offered_.size(), 1u);
  EXPECT_EQ(help::HelpViewer(), nullptr);
}

TEST_F(NoLauncher, AMissingHelpFolderIsNamedInAMessage) {
  platform::ScopedRecordingSink sink;
  g_strCartellaHtmlHelp = testsupport::FreshDir("no_help") / kHtmlHelpFolderName;
  MostraArgomentoAiuto(563);
  EXPECT_TRUE(offered_.empty());
  EXPECT_EQ(help::HelpViewer(), nullptr);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_NE(sink->Messages()[0].text.find((g_strCartellaHtmlHelp / "AUG.70.010.03.htm").string()), std::string::npos)
      << sink->Messages()[0].text;
}

TEST_F(NoLauncher, TheFramesHelpCommandsShowTheContentsAndNoCommandNumber) {
  const fs::path savedInstall = g_strCartellaInstallazione, savedAppData = g_strCartellaAppData;
  g_strCartellaInstallazione = testsupport::FreshDir("help_frame_install");
  g_strCartellaAppData = platform::AppDataProgramFolder();
  fs::create_directories(platform::AppDataProgramFolder());
  {
    CMainFrame frame(QSize(1280, 900));
    QAction* manual = nullptr;
    for (QAction* menu : frame.menuBar()->actions()) {
      if (menu->menu() == nullptr) continue;
      for (QAction* a : menu->menu()->actions()) {
        if (a->text() == QStringLiteral("&Manual")) manual = a;
      }
    }
    ASSERT_NE(manual, nullptr);
    manual->trigger();
    EXPECT_EQ(Shown(), kManualDefaultPage);
    delete help::HelpViewer();

    const QRegularExpression number(QStringLiteral("\\d{4,}"));
    QAction* helpButton = nullptr;
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
      for (QAction* a : bar->actions()) {
        EXPECT_FALSE(number.match(a->toolTip()).hasMatch()) << a->toolTip().toStdString();
        EXPECT_FALSE(number.match(a->statusTip()).hasMatch()) << a->statusTip().toStdString();
        EXPECT_FALSE(number.match(a->text()).hasMatch()) << a->text().toStdString();
        if (bar == frame.Toolbar(kToolbarMain) && a->data().toInt() == 57667) helpButton = a;
      }
    }
    ASSERT_NE(helpButton, nullptr);
    EXPECT_EQ(helpButton->toolTip().toStdString(), "Help contents");
    EXPECT_EQ(helpButton->statusTip().toStdString(), "Open the contents of the help");
    helpButton->trigger();
    EXPECT_EQ(Shown(), kManualDefaultPage);
  }
  g_strCartellaInstallazione = savedInstall;
  g_strCartellaAppData = savedAppData;
}

TEST(ShippedHelpPages, EachIsAWholePageTheContentsListUnderItsTitle) {
  const QString contents = PageText(kShippedHelp / kManualDefaultPage);
  ASSERT_FALSE(contents.isEmpty()) << kShippedHelp;
  for (const app::ManualTopic& topic : app::ManualTopics()) {
    SCOPED_TRACE(topic.page);
    const QString page = PageText(kShippedHelp / topic.page);
    ASSERT_FALSE(page.isEmpty());
    const QString title = Captured(page, QStringLiteral("<title>(.*?)</title>"));
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(Captured(page, QStringLiteral("<h1>(.*?)</h1>")), title) << "the heading is the caption";
    const QString entry = QStringLiteral("<a href=\"%1\">%2</a>").arg(QString::fromLatin1(topic.page), title);
    EXPECT_TRUE(contents.contains(entry)) << "the contents list the page under its title";
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"index.htm\""))) << "a way back to the contents";
    // More than a stub: what the window is for and how to use it, in sections.
    EXPECT_GE(page.count(QStringLiteral("<h2>")), 2) << "a page of headed sections";
  }
}

}  // namespace help_viewer_test
