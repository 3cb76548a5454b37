// The pane status bar: panes added and removed by id (refusals change nothing), the 28-pixel
// bar, controls that follow their pane, stop short of the size grip, take the pane's disabled
// state and are released with their pane.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>

#include "../AppTestSupport.h"
#include "app/frame/StatusBarPanes.h"
#include "app/frame/StatusPanes.h"

// The list starts with one pane and the calls build on each other, so their order matters. A
// refusal that still altered the list would shift the indices checked further down.
TEST(StatusPanes, AddAndRemoveByIdWithTheirRefusals) {
  app::StatusPaneList panes;
  ASSERT_EQ(panes.Count(), 1);
  EXPECT_FALSE(panes.RemovePane(kMessagePaneId)) << "the only pane stays";
  EXPECT_FALSE(panes.AddPane(kMessagePaneId, 1, 10)) << "an id that is a pane already";
  EXPECT_FALSE(panes.AddPane(7, 2, 10)) << "beyond the count";
  EXPECT_FALSE(panes.AddPane(7, -1, 10));
  EXPECT_TRUE(panes.AddPane(7, 1, 50)) << "at the count: appended";
  // Inserting at an occupied index pushes the panes there up by one: 8 takes index 1 and 7 moves
  // to 2. An index kept across a change goes stale, so look it up again by id.
  EXPECT_TRUE(panes.AddPane(8, 1, 60));
  EXPECT_EQ(panes.CommandToIndex(8), 1);
  EXPECT_EQ(panes.CommandToIndex(7), 2);
  EXPECT_FALSE(panes.RemovePane(99));
  EXPECT_TRUE(panes.RemovePane(8));
  EXPECT_EQ(panes.CommandToIndex(7), 1);
  app::PaneInfo info;
  // Two panes are left here, at 0 and 1, so 2 is the first index past the end and -1 the last
  // before the start.
  EXPECT_FALSE(panes.GetPaneInfo(2, info));
  EXPECT_FALSE(panes.SetPaneInfo(-1, info));
  ASSERT_TRUE(panes.GetPaneInfo(1, info));
  EXPECT_EQ(info.width, 50);
  EXPECT_TRUE(panes.RemovePane(kMessagePaneId)) << "not the only pane any more";
}

TEST(StatusPanes, ControlRectangles) {
  const app::PaneRect pane{100, 0, 200, 28};
  app::PaneInfo plain{7, 100, SBPS_NORMAL, 0, {}};
  app::PaneInfo stretch{7, 100, SBPS_STRETCH, 0, {}};
  app::PaneInfo borderless{7, 100, SBPS_NOBORDERS, 0, {}};
  const int e = kStatusEdge;
  // A bordered pane insets its control by the edge on all four sides. Without borders the left and
  // right insets stay, but top and bottom shrink to one pixel: 1 and 27 in a bar 28 high.
  EXPECT_EQ(app::AttachedControlRect(pane, plain, false, 800, false), (app::PaneRect{100 + e, e, 200 - e, 28 - e}));
  EXPECT_EQ(app::AttachedControlRect(pane, borderless, false, 800, false), (app::PaneRect{100 + e, 1, 200 - e, 27}));
  // The last pane: its own width plus three edges, or to the bar's end when it stretches,
  // short of the size grip when there is one.
  EXPECT_EQ(app::AttachedControlRect(pane, plain, true, 800, true).right, 100 + 100 + 3 * e - e);
  EXPECT_EQ(app::AttachedControlRect(pane, stretch, true, 800, false).right, 800 - e);
  // The grip costs its own width plus one more edge on top of the usual inset.
  EXPECT_EQ(app::AttachedControlRect(pane, stretch, true, 800, true).right, 800 - kStatusGripWidth - e - e);
}

TEST(StatusPanes, LayoutGivesStretchingPanesWhatIsLeft) {
  app::StatusPaneList panes;
  panes.AddPane(7, 1, 100);
  const auto rects = app::LayoutPanes(panes.Panes(), 500, 28, false);
  ASSERT_EQ(rects.size(), 2u);
  // The first pane stretches: of 500 pixels the fixed pane takes the last 100, and the gap comes
  // off the stretching pane, not the fixed one.
  EXPECT_EQ(rects[0], (app::PaneRect{0, 0, 500 - 100 - kStatusPaneGap, 28}));
  EXPECT_EQ(rects[1], (app::PaneRect{500 - 100, 0, 500, 28}));
  EXPECT_EQ(app::LayoutPanes(panes.Panes(), 50, 28, false)[0].right, 0)
      << "a bar too narrow leaves no room, never less";
}

TEST(StatusBarPanes, BarIs28PixelsAndControlsFollowTheirPanes) {
  apptest::EnsureApplication();
  CStatusBarPanes bar;
  bar.setSizeGripEnabled(false);
  bar.resize(600, 40);
  bar.show();
  EXPECT_EQ(bar.minimumHeight(), kStatusBarMinHeight);
  ASSERT_TRUE(bar.AddPane(7, 1));
  app::PaneInfo info;
  ASSERT_TRUE(bar.GetPaneInfo(1, info));
  info.width = 150;
  ASSERT_TRUE(bar.SetPaneInfo(1, info));
  auto* control = new QLabel(QStringLiteral("dialog bar"));
  EXPECT_FALSE(bar.AttachControl(control, 99, true)) << "no such pane";
  ASSERT_TRUE(bar.AttachControl(control, 7, true));
  // Taken by value before the resize, so that the old position can be compared with the new one.
  const QRect pane = bar.PaneRectAt(1);
  EXPECT_EQ(control->geometry().left(), pane.left() + kStatusEdge);
  bar.resize(900, 40);
  EXPECT_EQ(control->geometry().left(), bar.PaneRectAt(1).left() + kStatusEdge) << "moved with the resize";
  // Without this the check above could pass with nothing having moved.
  EXPECT_GT(bar.PaneRectAt(1).left(), pane.left());

  info.style = SBPS_DISABLED;
  // The info is a local copy; the control changes state only when it is handed back to the bar.
  bar.SetPaneInfo(1, info);
  EXPECT_FALSE(control->isEnabled());
  info.style = SBPS_NORMAL;
  bar.SetPaneInfo(1, info);
  EXPECT_TRUE(control->isEnabled());

  QPointer<QLabel> watch(control);
  ASSERT_TRUE(bar.RemovePane(7));
  // No events run in between, so the control must be deleted within the call itself, not later.
  EXPECT_TRUE(watch.isNull()) << "auto-destroyed with its pane";
  EXPECT_EQ(bar.GetCount(), 1);
}

TEST(StatusBarPanes, AControlItsOwnerDestroyedIsSkipped) {
  apptest::EnsureApplication();
  auto* keep = new QLabel(QStringLiteral("kept"));
  QPointer<QLabel> watch(keep);
  {
    CStatusBarPanes bar;
    bar.resize(600, 28);
    bar.AddPane(7, 1);
    auto* gone = new QLabel(QStringLiteral("gone"));
    bar.AttachControl(gone, 7, true);
    bar.AttachControl(keep, 7, false);
    delete gone;
    bar.resize(700, 28);  // positions the rest without touching the dead window
    // The bar is never shown, so plain isVisible() would be false whatever the control's own
    // state.
    EXPECT_TRUE(keep->isVisibleTo(&bar));
  }
  ASSERT_FALSE(watch.isNull()) << "a control without auto-destroy outlives the bar";
  // Qt deletes child widgets with their parent, so the bar must hide this control and let go of it
  // before it dies; the test then deletes it.
  EXPECT_TRUE(keep->isHidden());
  delete keep;
}
