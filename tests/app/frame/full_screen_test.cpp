// Leaving the main frame's full-screen mode: the flag cleared, the caption back, the toolbars
// saved when the mode began shown again (what is stored of them unchanged) and their list
// emptied, the frame maximised; outside the mode nothing happens.
#include "MainFrameTestSupport.h"
#include "app/frame/FrameToolbars.h"
#include "settings/files/SettingsIni.h"

namespace full_screen_test {

using frametest::FrameFixture;

TEST_F(FrameFixture, LeavingFullScreenBringsBackTheCaptionTheSavedToolbarsAndTheMaximisedFrame) {
  CMainFrame frame(QSize(1280, 900));
  frame.show();
  frame.MostraToolbar(278, kShowStore, false);
  frame.MostraToolbar(325, kShowStore, false);
  frame.MostraToolbar(325, kStoreHiddenOnly, false);  // showing, though stored hidden
  frame.showNormal();
  frame.SetFullScreenState({kToolbarMain, 278, 325});
  ASSERT_TRUE(frame.isVisible());
  ASSERT_TRUE(frame.IsFullScreen());
  ASSERT_TRUE(VisibleToolbars(frame).empty());
  ASSERT_TRUE(frame.windowFlags().testFlag(Qt::FramelessWindowHint));

  EXPECT_TRUE(frame.LeaveFullScreen());
  EXPECT_FALSE(frame.IsFullScreen());
  EXPECT_FALSE(frame.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(VisibleToolbars(frame), (std::vector<int>{kToolbarMain, 278, 325}));
  EXPECT_TRUE(frame.SavedToolbars().empty());
  EXPECT_TRUE(frame.isVisible());
  EXPECT_TRUE(frame.isMaximized());
  CSettingsIni settings;
  EXPECT_EQ(app::StoredToolbarVisibility(settings, 325), 0) << "shown again, still stored hidden";

  // Out of the mode a second leave does nothing: the frame keeps its normal size.
  frame.showNormal();
  EXPECT_FALSE(frame.LeaveFullScreen());
  EXPECT_FALSE(frame.isMaximized());
  EXPECT_EQ(VisibleToolbars(frame), (std::vector<int>{kToolbarMain, 278, 325}));
}

TEST_F(FrameFixture, SavedToolbarsComeBackOnceAndTheListEmpties) {
  CMainFrame frame(QSize(1280, 900));
  frame.show();
  frame.SetFullScreenState({kToolbarMain});
  frame.MostraToolbarSalvate();
  EXPECT_EQ(VisibleToolbars(frame), std::vector<int>{kToolbarMain});
  EXPECT_TRUE(frame.SavedToolbars().empty());
  frame.MostraToolbar(kToolbarMain, kHideOnly, false);
  frame.MostraToolbarSalvate();
  EXPECT_TRUE(VisibleToolbars(frame).empty()) << "the list was emptied";
}

}  // namespace full_screen_test
