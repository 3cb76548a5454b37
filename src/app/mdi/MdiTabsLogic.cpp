// The MDI tab refresh and the background's link places.
#include "app/mdi/MdiTabsLogic.h"

#include <algorithm>

namespace mditabs {

namespace {
// Plain calculations on values handed in, with no widget and no stored state. RefreshTabs merges
// the tabs shown so far with the present child windows, matching them by window pointer and not by
// text. TabBarRoom asks TabBarShown first, so a hidden bar takes no room, and LinkRects takes the
// web-site line's top from WebSiteY, so its link moves with it.
constexpr double kTitleHeightShare = 0.66;
constexpr double kWebSiteHeightShare = 0.84;
constexpr int kWebSiteLeftFromRight = 260;
constexpr int kWebSiteRightFromRight = 60;
constexpr int kWebSiteLinkHeight = 30;
constexpr int kForumHalfWidth = 75;
constexpr int kForumTopFromBottom = 25;
constexpr int kForumBottomFromBottom = 10;

std::string Label(const std::string& text) { return text.substr(0, std::min(text.size(), kMaxTabText)); }
}  // namespace

TabRefresh RefreshTabs(const std::vector<Tab>& existing, const std::vector<Tab>& children) {
  TabRefresh result;
  std::vector<Tab> left = children;
  const void* active = children.empty() ? nullptr : children.front().window;
  // Kept tabs stay in their order with their windows' current texts; gone windows lose theirs.
  for (const Tab& tab : existing) {
    const auto child = std::find_if(left.begin(), left.end(), [&](const Tab& c) { return c.window == tab.window; });
    if (child == left.end()) continue;
    result.tabs.push_back({tab.window, Label(child->text)});
    // A matched child is taken out, so what stays in left has no tab yet and is appended below in
    // stacking order.
    left.erase(child);
  }
  for (const Tab& child : left) result.tabs.push_back({child.window, Label(child.text)});
  for (std::size_t i = 0; i < result.tabs.size(); ++i) {
    if (result.tabs[i].window == active) result.selected = static_cast<int>(i);
  }
  return result;
}

bool TabBarShown(int tabCount) { return tabCount >= kMinimumChildren; }

// Two tabs give 28 - 2 = 26; one tab gives 0.
int TabBarRoom(int tabCount) { return TabBarShown(tabCount) ? kTabBarHeight - kTabBarOverlap : 0; }

int TitleY(int h) { return static_cast<int>(h * kTitleHeightShare); }
int WebSiteY(int h) { return static_cast<int>(h * kWebSiteHeightShare); }

BackgroundLinks LinkRects(int w, int h) {
  BackgroundLinks links;
  links.webSite = {w - kWebSiteLeftFromRight, WebSiteY(h), w - kWebSiteRightFromRight,
                   WebSiteY(h) + kWebSiteLinkHeight};
  // For w = 1000 and h = 600 this is left 425, top 575, right 575, bottom 590.
  links.forum = {w / 2 - kForumHalfWidth, h - kForumTopFromBottom, w / 2 + kForumHalfWidth, h - kForumBottomFromBottom};
  return links;
}

}  // namespace mditabs
