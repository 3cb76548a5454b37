// Pane bookkeeping and geometry of the status bar.
#include "app/frame/StatusPanes.h"

#include <algorithm>

using namespace app;

// Keeps the status bar's panes in display order and computes where they and their attached
// controls lie. StatusPaneList starts with one borderless stretching pane, and its edits refuse
// bad input by returning false with nothing changed. LayoutPanes turns the list and the bar's size
// into rectangles, and AttachedControlRect takes one of those to fit a control inside it.
app::StatusPaneList::StatusPaneList() { panes_.push_back({kMessagePaneId, 0, SBPS_NOBORDERS | SBPS_STRETCH, 0, {}}); }

int app::StatusPaneList::CommandToIndex(std::uint32_t id) const {
  for (std::size_t i = 0; i < panes_.size(); ++i) {
    if (panes_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

bool app::StatusPaneList::AddPane(std::uint32_t id, int index, int width) {
  if (index < 0 || index > Count() || CommandToIndex(id) >= 0) return false;
  panes_.insert(panes_.begin() + index, PaneInfo{id, std::max(width, 0), SBPS_NORMAL, 0, {}});
  return true;
}

bool app::StatusPaneList::RemovePane(std::uint32_t id) {
  const int index = CommandToIndex(id);
  if (index < 0 || Count() == 1) return false;
  panes_.erase(panes_.begin() + index);
  return true;
}

bool app::StatusPaneList::GetPaneInfo(int index, PaneInfo& info) const {
  if (index < 0 || index >= Count()) return false;
  info = panes_[static_cast<std::size_t>(index)];
  return true;
}

bool app::StatusPaneList::SetPaneInfo(int index, const PaneInfo& info) {
  if (index < 0 || index >= Count()) return false;
  PaneInfo& pane = panes_[static_cast<std::size_t>(index)];
  // The stored reserved value is carried across the whole-record copy, so a caller's info.reserved
  // has no effect.
  const int reserved = pane.reserved;
  pane = info;
  pane.width = std::max(info.width, 0);
  pane.reserved = reserved;
  return true;
}

std::vector<PaneRect> app::LayoutPanes(const std::vector<PaneInfo>& panes, int clientWidth, int height, bool sizeGrip) {
  const int usable = clientWidth - (sizeGrip ? kStatusGripWidth + kStatusEdge : 0);
  int fixed = 0;
  int stretching = 0;
  for (const PaneInfo& p : panes) {
    if (p.style & SBPS_STRETCH)
      ++stretching;
    else
      fixed += p.width;
  }
  const int gaps = panes.empty() ? 0 : static_cast<int>(panes.size() - 1) * kStatusPaneGap;
  // When the fixed panes and gaps already exceed the bar, spare is 0: stretching panes get no
  // width and the others keep theirs, running past the usable end.
  const int spare = std::max(0, usable - fixed - gaps);
  std::vector<PaneRect> rects;
  rects.reserve(panes.size());
  int x = 0;
  int stretchSeen = 0;
  for (const PaneInfo& p : panes) {
    int w = p.width;
    if (p.style & SBPS_STRETCH) {
      // The first stretching panes take the rounded-down share, the last one the rest.
      ++stretchSeen;
      // The last one takes the remainder so no pixel is lost: a spare of 100 over three stretching
      // panes gives 33, 33 and 34. Only a stretching pane gets here, so the divisor is at least 1.
      w = stretchSeen < stretching ? spare / stretching : spare - (spare / stretching) * (stretching - 1);
    }
    rects.push_back({x, 0, x + w, height});
    x += w + kStatusPaneGap;
  }
  return rects;
}

PaneRect app::AttachedControlRect(const PaneRect& pane, const PaneInfo& info, bool lastPane, int clientWidth,
                                  bool sizeGrip) {
  PaneRect r = pane;
  // For a last pane at left 102 with width 50 that does not stretch, right becomes 102 + 50 + 6 =
  // 158, and with borders the control then spans 104 to 156.
  if (lastPane) {
    if (info.style & SBPS_STRETCH)
      r.right = clientWidth - (sizeGrip ? kStatusGripWidth + kStatusEdge : 0);
    else
      r.right = pane.left + info.width + 3 * kStatusEdge;
  }
  if (info.style & SBPS_NOBORDERS) {
    r = {r.left + kStatusEdge, r.top + 1, r.right - kStatusEdge, r.bottom - 1};
  } else {
    r = {r.left + kStatusEdge, r.top + kStatusEdge, r.right - kStatusEdge, r.bottom - kStatusEdge};
  }
  return r;
}
