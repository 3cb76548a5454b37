// The splash window (one at a time, its ten-second timer, dismissed by a press only once the
// dismiss flag is set) and the About box (version line, blue link that opens the forum).
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMouseEvent>

#include "../AppTestSupport.h"
#include "app/controls/Labels.h"
#include "app/frame/SplashWnd.h"
#include "app/help/AboutBox.h"

namespace {

// Drives the splash through its static functions and the About box through its widgets, with
// events made by hand instead of real input. The splash's current window and its two flags belong
// to the class, so they are shared by all these tests. The splash must be enabled before it can be
// shown, and it then stays current until its timer, a press or an explicit hide ends it.
class Splash : public ::testing::Test {
 protected:
  void SetUp() override { apptest::EnsureApplication(); }
  // Flags left set would carry over to the next test: with the splash still enabled, the first
  // check of ShowsOnlyWhenEnabledAndOnlyOnce would fail depending on the order of the tests.
  void TearDown() override {
    CSplashWnd::HideSplashScreen();
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::SetDismissFlag(false);
  }
};

TEST_F(Splash, ShowsOnlyWhenEnabledAndOnlyOnce) {
  CSplashWnd::ShowSplashScreen();
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen();
  CSplashWnd* splash = CSplashWnd::Current();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_EQ(splash->size(), app::MakeSplashPicture().size());
  CSplashWnd::ShowSplashScreen();
  EXPECT_EQ(CSplashWnd::Current(), splash);
}

TEST_F(Splash, ItsTimerHidesItAfterTenSeconds) {
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen();
  ASSERT_NE(CSplashWnd::Current(), nullptr);
  const QTimer& timer = CSplashWnd::Current()->Timer();
  EXPECT_TRUE(timer.isActive());
  EXPECT_TRUE(timer.isSingleShot());
  EXPECT_EQ(timer.interval(), 10000);
  // The handler is called directly, so the test does not wait ten seconds. The timer reference is
  // not used after this.
  CSplashWnd::Current()->OnTimer();
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(Splash, APressHidesItOnlyOnceTheDismissFlagIsSet) {
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::ShowSplashScreen();
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
  QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  // A false result means the event goes on to its receiver. With the flag unset, the key neither
  // closes the splash nor gets swallowed.
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(key));
  EXPECT_NE(CSplashWnd::Current(), nullptr);
  CSplashWnd::SetDismissFlag(true);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(move));  // not a press
  EXPECT_NE(CSplashWnd::Current(), nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  // The press that closes the splash is consumed, so it does not also act on the widget under it.
  // The right button works too.
  EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(press));
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
  EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(press));  // no splash: nothing consumed
}

TEST_F(Splash, TheApplicationsKeyPressReachesTheSplashFirst) {
  CSplashWnd::EnableSplashScreen(true);
  CSplashWnd::SetDismissFlag(true);
  CSplashWnd::ShowSplashScreen();
  QWidget other;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key is sent to an unrelated widget, so the splash can close only if it sees events on
  // their way through the application.
  QApplication::sendEvent(&other, &key);
  EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST(AboutBox, VersionLineAndForumLink) {
  apptest::EnsureApplication();
  CAboutDlg box;
  EXPECT_EQ(box.VersionLine().text(), "Halvane Mold 1.02a");
  EXPECT_EQ(box.windowTitle(), "About Halvane Mold");
  CLabelLampeggiante& link = box.ForumLink();
  EXPECT_EQ(link.text(), kForumAddress);
  EXPECT_EQ(link.TextColor(), QColor(0, 0, 255));
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(link.Notify());
  std::string opened;
  // The opener must be replaced before the press below, so that the address lands in a string and
  // no browser starts.
  box.SetUrlOpener([&opened](const std::string& address) { opened = address; });
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), link.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // The press alone opens the link, and no release is sent.
  QApplication::sendEvent(&link, &press);
  EXPECT_EQ(opened, kForumAddress);
}

}  // namespace
