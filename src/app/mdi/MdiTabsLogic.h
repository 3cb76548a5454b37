// The MDI tab bar's and background's rules without a window: refreshing the tabs from the child
// windows in stacking order (kept tabs keep their places, new windows are appended), when the bar
// shows and how much room it takes, and where the background draws its texts and links.
#pragma once
#include <string>
#include <vector>

namespace mditabs {

inline constexpr int kTabBarHeight = 28;
inline constexpr int kTabBarOverlap = 2;    // the bar overlaps what follows
inline constexpr int kMinimumChildren = 2;  // tabs are shown from this many child windows on
inline constexpr std::size_t kMaxTabText = 255;

struct Tab {
  const void* window = nullptr;
  std::string text;
  bool operator==(const Tab&) const = default;
};
struct TabRefresh {
  std::vector<Tab> tabs;
  int selected = -1;
};
// children: the MDI client's windows in stacking order, the active one first.
TabRefresh RefreshTabs(const std::vector<Tab>& existing, const std::vector<Tab>& children);
bool TabBarShown(int tabCount);
// How far the bar moves the top of the remaining client area down (0 while hidden).
int TabBarRoom(int tabCount);

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
  bool operator==(const Rect&) const = default;
};
// The background's link rectangles for a client area of width w and height h.
struct BackgroundLinks {
  Rect webSite;
  Rect forum;
};
BackgroundLinks LinkRects(int w, int h);
// The title's baseline height: trunc(h x 0.66); the web-site line's top: trunc(h x 0.84).
int TitleY(int h);
int WebSiteY(int h);

}  // namespace mditabs
