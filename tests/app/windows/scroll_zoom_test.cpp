// The scrolling base of the embedded drawing windows: the maths (default steps, which bars a
// client needs, scroll commands) and the window (limits, bars that come and go, placing over a
// placeholder, focus, the painter's origin).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "../AppTestSupport.h"
#include "app/shell/SystemVersion.h"
#include "app/windows/ScrollZoomWnd.h"

namespace {

// Checks the scrolling base at two levels: first the plain functions that turn sizes, bar
// thicknesses and scroll codes into numbers, then a live window that applies them. ScrollWindow
// shows a small ProbeWnd, which opens up the protected scroll call and records where painting
// starts, and the tests change its sizes or position and read the state back. The placement and
// focus tests build their own dialog, because there the outcome depends on the sibling controls.
TEST(ScrollMath, ZeroPageAndLineTakeATenth) {
  const app::ScrollSizes s = app::NormalizeScrollSizes({1000, 500}, {}, {});
  EXPECT_EQ(s.page, (app::ScrollSize{100, 50}));
  EXPECT_EQ(s.line, (app::ScrollSize{10, 5}));
  const app::ScrollSizes given = app::NormalizeScrollSizes({1000, 500}, {300, 0}, {0, 7});
  EXPECT_EQ(given.page, (app::ScrollSize{300, 50}));
  EXPECT_EQ(given.line, (app::ScrollSize{30, 7}));
}

// Each bar takes 17 from the other axis, so one bar can force the second. With a 300 x 190 total
// in 200 x 200, the horizontal bar leaves a height of 183, which is less than 190; the vertical
// bar then leaves a width of 183, giving limits of 300 - 183 = 117 and 190 - 183 = 7.
TEST(ScrollMath, BarsAreNeededOnlyWhereTheTotalDoesNotFit) {
  const app::ScrollSize client{200, 200}, bars{17, 17};
  struct Case {
    const char* label;
    app::ScrollSize total;
    app::ScrollPoint current;
    bool needH, needV;
    app::ScrollPoint limit, position;
  } cases[] = {
      {"fits", {100, 100}, {30, 30}, false, false, {0, 0}, {0, 0}},
      {"exactly fits", {200, 200}, {0, 0}, false, false, {0, 0}, {0, 0}},
      {"wide only", {300, 100}, {50, 9}, true, false, {100, 0}, {50, 0}},
      {"wide, and the bar eats the height", {300, 190}, {0, 0}, true, true, {117, 7}, {0, 0}},
      {"tall, and the bar eats the width", {190, 300}, {500, 500}, true, true, {7, 117}, {7, 117}},
      {"both", {1000, 1000}, {-4, 2000}, true, true, {817, 817}, {0, 817}},
  };
  for (const Case& c : cases) {
    // The current position is pulled into 0..limit on each axis: in the last case -4 becomes 0 and
    // 2000 becomes 817.
    const app::ScrollBarState s = app::ComputeScrollBars(c.total, client, bars, c.current);
    EXPECT_EQ(s.needH, c.needH) << c.label;
    EXPECT_EQ(s.needV, c.needV) << c.label;
    EXPECT_EQ(s.limit, c.limit) << c.label;
    EXPECT_EQ(s.position, c.position) << c.label;
  }
}

TEST(ScrollMath, CommandTargets) {
  struct Case {
    unsigned code;
    int expected;
  } cases[] = {
      {app::kScrollLineUp, 90},      {app::kScrollLineDown, 110},      {app::kScrollPageUp, 50},
      {app::kScrollPageDown, 150},   {app::kScrollThumbTrack, 333},    {app::kScrollTop, 0},
      {app::kScrollBottom, INT_MAX}, {app::kScrollThumbPosition, 100}, {app::kScrollEnd, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(app::ScrollTarget(c.code, 100, 10, 50, 333), c.expected) << c.code;
  // The horizontal code sits in the low byte and the vertical one in the high byte, where 0xFF
  // means no command for that axis.
  EXPECT_EQ(app::PackScrollCodes(app::kScrollLineDown, kScrollNoCode), 0xFF01u);
}

// Exposes the protected scroll and draw operations.
class ProbeWnd : public CScrollZoomWnd {
 public:
  using CScrollZoomWnd::CScrollZoomWnd;
  using CScrollZoomWnd::OnScroll;
  // Starts far from any real origin, so a paint that never ran cannot pass for a correct one.
  QPointF drawOrigin{1e9, 1e9};

 protected:
  // Mapping (0, 0) through the painter's transform gives the shift that scrolling put on the
  // drawing.
  void OnDraw(QPainter& p) override { drawOrigin = p.transform().map(QPointF(0, 0)); }
};

class ScrollWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    apptest::EnsureApplication();
    wnd_.resize(200, 150);
    wnd_.show();
  }
  bool BarsShown() const {
    return wnd_.horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
           wnd_.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
  }
  // Must stay declared before wnd_: members are built in this order, and a widget needs the
  // application to exist before its constructor runs.
  apptest::ApplicationFirst application_;
  ProbeWnd wnd_;
};

TEST_F(ScrollWindow, LargerThanItsTotalShowsNoBarsAndStaysAtTheOrigin) {
  wnd_.SetScrollSizes({100, 100});
  EXPECT_FALSE(BarsShown());
  EXPECT_EQ(wnd_.GetDeviceScrollPosition(), (app::ScrollPoint{0, 0}));
  wnd_.ScrollToDevicePosition(50, 50);
  EXPECT_EQ(wnd_.GetDeviceScrollPosition(), (app::ScrollPoint{0, 0}));
}

// The limit is taken from the viewport, not from the window's 150, because a visible bar makes the
// viewport smaller.
TEST_F(ScrollWindow, ScrollingClampsToTheLimitsAndMovesThePaintOrigin) {
  wnd_.SetScrollSizes({1000, 500});
  EXPECT_EQ(wnd_.GetPageSize(), (app::ScrollSize{100, 50}));
  ASSERT_TRUE(BarsShown());
  wnd_.ScrollToDevicePosition(-5, 10000);
  const int limitY = 500 - wnd_.viewport()->height();
  EXPECT_EQ(wnd_.GetDeviceScrollPosition(), (app::ScrollPoint{0, limitY}));
  wnd_.ScrollToDevicePosition(30, 40);
  // Grabbing renders the viewport at once, so OnDraw has run before the origin is compared.
  wnd_.viewport()->grab();
  EXPECT_EQ(wnd_.drawOrigin, QPointF(-30, -40));
}

// Empty page and line sizes give steps of 100 x 50 and 10 x 5, hence x = 10 after a line and y =
// 50 after a page. OnScroll's result tells whether the position changed, so a further line at the
// limit gives false.
TEST_F(ScrollWindow, CommandsMoveByTheLineAndPageStepsWithinTheLimits) {
  wnd_.SetScrollSizes({1000, 500}, {}, {});
  EXPECT_TRUE(wnd_.OnScroll(app::PackScrollCodes(app::kScrollLineDown, kScrollNoCode), 0, true));
  EXPECT_EQ(wnd_.GetDeviceScrollPosition(), (app::ScrollPoint{10, 0}));
  EXPECT_TRUE(wnd_.OnScroll(app::PackScrollCodes(kScrollNoCode, app::kScrollPageDown), 0, true));
  EXPECT_EQ(wnd_.GetDeviceScrollPosition(), (app::ScrollPoint{10, 50}));
  EXPECT_TRUE(wnd_.OnScroll(app::PackScrollCodes(app::kScrollBottom, kScrollNoCode), 0, true));
  EXPECT_EQ(wnd_.GetDeviceScrollPosition().x, 1000 - wnd_.viewport()->width());
  EXPECT_FALSE(wnd_.OnScroll(app::PackScrollCodes(app::kScrollLineDown, kScrollNoCode), 0, true));  // at the end
  const app::ScrollPoint before = wnd_.GetDeviceScrollPosition();
  // One notch of a usual wheel, sent straight to the viewport; being accepted, it does not travel
  // on to a parent widget.
  QWheelEvent wheel(QPointF(10, 10), wnd_.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(wnd_.viewport(), &wheel);
  EXPECT_TRUE(wheel.isAccepted());
  EXPECT_EQ(wnd_.GetDeviceScrollPosition(), before);  // the wheel is swallowed
}

// The total is still far larger than the window, yet neither bar may stay when the window has no
// room for them.
TEST_F(ScrollWindow, ShrinkingBelowTheBarSizesHidesBothBars) {
  wnd_.SetScrollSizes({1000, 500});
  ASSERT_TRUE(BarsShown());
  wnd_.resize(10, 10);
  EXPECT_FALSE(BarsShown());
}

TEST(ScrollWindowPlacement, TakesThePlaceholdersRectangleOrNothing) {
  apptest::EnsureApplication();
  // The dialog owns the widgets created with new below and deletes them when it leaves scope.
  QWidget dialog;
  dialog.resize(400, 300);
  auto* placeholder = new QWidget(&dialog);
  placeholder->setObjectName("picture");
  placeholder->setGeometry(20, 30, 200, 100);
  auto* wnd = new CScrollZoomWnd(&dialog);
  wnd->setGeometry(5, 5, 50, 50);
  // A failed lookup must leave the geometry as it was.
  EXPECT_FALSE(wnd->PlaceOverControl("missing"));
  EXPECT_EQ(wnd->geometry(), QRect(5, 5, 50, 50));
  ASSERT_TRUE(wnd->PlaceOverControl("picture"));
  EXPECT_EQ(wnd->geometry(), QRect(20, 30, 200, 100));
  // The total is the placeholder's size less both bar thicknesses, so the new window starts with a
  // total that fits even beside the bars.
  EXPECT_EQ(wnd->GetTotalSize(), (app::ScrollSize{200 - GetVScrollWidth(), 100 - GetHScrollHeight()}));
  ASSERT_TRUE(wnd->PlaceOverControl(""));
  EXPECT_EQ(wnd->geometry(), QRect(-1, -1, 0, 0));
  // Without a parent there are no siblings to search, so even a name that exists in the dialog is
  // not found.
  CScrollZoomWnd orphan;
  EXPECT_FALSE(orphan.PlaceOverControl("picture"));
}

TEST(ScrollWindowFocus, AnEditBesideKeepsItAComboGivesItUp) {
  apptest::EnsureApplication();
  QWidget dialog;
  auto* edit = new QLineEdit(&dialog);
  auto* combo = new QComboBox(&dialog);
  auto* wnd = new CScrollZoomWnd(&dialog);
  dialog.show();
  // Qt reports a focus widget only within the active window, so the asserts on focusWidget depend
  // on this call.
  QApplication::setActiveWindow(&dialog);
  edit->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), edit);
  wnd->TakeFocus();
  EXPECT_EQ(QApplication::focusWidget(), edit);
  combo->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), combo);
  wnd->TakeFocus();
  EXPECT_TRUE(wnd->hasFocus());
}

}  // namespace
