// The MDI tab bar and background: tabs keep their order and follow title changes, closed
// windows lose theirs and new ones are appended; the bar shows from two children on; the
// background's links open only inside their rectangles (edges included).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "../AppTestSupport.h"
#include "app/mdi/MdiTabsLogic.h"
#include "app/mdi/SfondoMDI.h"
#include "app/mdi/TabMDI.h"

namespace mdi_tabs_test {

// Starts with the mditabs functions on plain values, which decide the tab list, the bar's height
// and the link rectangles, and then drives CTabMDI and CSfondoMDI on a real QMdiArea. Windows and
// tabs act on each other both ways: Update brings the tabs in line with the area's windows, and a
// change of the current tab activates its window. The constants here all hold 0 because a tab is
// matched by address, not by value.
const int a = 0, b = 0, c = 0, d = 0;  // stand-ins for child windows (their addresses)

TEST(MdiTabs, RefreshKeepsOrderRenamesDropsAndAppends) {
  const std::vector<mditabs::Tab> existing = {{&a, "A"}, {&b, "B"}, {&c, "C"}};
  // c is active now, b was closed, a was renamed, d is new.
  const mditabs::TabRefresh r = mditabs::RefreshTabs(existing, {{&c, "C"}, {&d, "D"}, {&a, "A2"}});
  // The old order A, B, C decides the places, not the order of the windows passed in. B is missing
  // there and drops out, A takes its new title, and D goes to the end.
  EXPECT_EQ(r.tabs, (std::vector<mditabs::Tab>{{&a, "A2"}, {&c, "C"}, {&d, "D"}}));
  // The active window comes first in the list passed in. That is c, which now sits at index 1.
  EXPECT_EQ(r.selected, 1);
  const mditabs::TabRefresh none = mditabs::RefreshTabs(existing, {});
  EXPECT_TRUE(none.tabs.empty());
  EXPECT_EQ(none.selected, -1);
  const mditabs::TabRefresh longTitle = mditabs::RefreshTabs({}, {{&a, std::string(400, 'x')}});
  EXPECT_EQ(longTitle.tabs[0].text.size(), mditabs::kMaxTabText);
}

TEST(MdiTabs, BarShowsFromTwoChildrenAndTakesTwentySixPixels) {
  EXPECT_FALSE(mditabs::TabBarShown(1));
  EXPECT_EQ(mditabs::TabBarRoom(1), 0);
  EXPECT_TRUE(mditabs::TabBarShown(2));
  EXPECT_EQ(mditabs::TabBarRoom(2), 26);
}

TEST(MdiTabs, LinkRectanglesIncludeTheirEdges) {
  // At 1000 by 500 the web link is 200 wide and ends 60 from the right and 50 from the bottom. The
  // forum link is 150 wide, centred on 500, and ends 10 above the bottom.
  const mditabs::BackgroundLinks links = mditabs::LinkRects(1000, 500);
  EXPECT_EQ(links.webSite, (mditabs::Rect{740, 420, 940, 450}));
  EXPECT_EQ(links.forum, (mditabs::Rect{425, 475, 575, 490}));
  EXPECT_TRUE(links.webSite.Contains(740, 450));
  EXPECT_FALSE(links.webSite.Contains(739, 430));
  EXPECT_EQ(mditabs::TitleY(500), 330);
}

class MdiWidgets : public ::testing::Test {
 protected:
  MdiWidgets() {
    mdi.resize(800, 600);
    mdi.show();
  }
  QMdiSubWindow* Child(const QString& title) {
    auto* inner = new QWidget;
    inner->setWindowTitle(title);
    QMdiSubWindow* window = mdi.addSubWindow(inner);
    window->show();
    return window;
  }
  // Members are built in the order they are declared, so this one creates the application before
  // the widgets below it. Moved after mdi, it would let a QWidget be constructed without a
  // QApplication, which Qt does not allow.
  bool application = (apptest::EnsureApplication(), true);
  QMdiArea mdi;
  CTabMDI tabs{mdi};
};

TEST_F(MdiWidgets, TabBarHiddenWithOneChildAndShownWithTwo) {
  // The bar is shown by hand first, so the check for one child proves that Update hides it.
  tabs.show();
  Child("first");
  tabs.Update();
  EXPECT_EQ(tabs.count(), 1);
  EXPECT_FALSE(tabs.isVisible());
  QMdiSubWindow* second = Child("second");
  tabs.Update();
  EXPECT_EQ(tabs.count(), 2);
  EXPECT_TRUE(tabs.isVisible());
  EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "second");
  tabs.setCurrentIndex(0);  // a tab click activates its window
  EXPECT_EQ(mdi.activeSubWindow()->windowTitle(), "first");
  second->close();
  // The window must be gone from the area before Update runs, or it could still be counted as a
  // child.
  delete second;
  tabs.Update();
  EXPECT_EQ(tabs.count(), 1);
  EXPECT_FALSE(tabs.isVisible());
}

TEST_F(MdiWidgets, BackgroundOpensOnlyItsLinks) {
  CSfondoMDI background(mdi);
  std::vector<std::string> opened;
  background.SetLinkOpener([&](const std::string& address) { opened.push_back(address); });
  // A QMdiArea is a scroll area, so mouse events go to its viewport and not to the area itself.
  QWidget* viewport = mdi.viewport();
  const mditabs::BackgroundLinks links = mditabs::LinkRects(viewport->width(), viewport->height());
  // The first point lies outside both links and must open nothing. The other two are a top left
  // and a bottom right corner, so two addresses are expected, in this order.
  for (QPoint at :
       {QPoint(5, 5), QPoint(links.webSite.left, links.webSite.top), QPoint(links.forum.right, links.forum.bottom)}) {
    QMouseEvent up(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(viewport, &up);
  }
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], CSfondoMDI::WebSiteAddress());
  EXPECT_EQ(opened[1], "https://forum.halvanemold.example");
  const QImage shot = viewport->grab().toImage();
  EXPECT_EQ(shot.pixelColor(2, 2), QColor(1, 88, 129));
}

}  // namespace mdi_tabs_test
