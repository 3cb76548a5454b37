// The viewer's tips and context menu (see ViewerTips.h).
#include "wingui/viewer/ViewerTips.h"

#include <algorithm>
#include <array>

#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace viewer {

namespace {

// The order here is the order of showing, and the shorter set is cut from the end. A tip added
// after the ortho one would therefore change which tip the holes picture leaves out.
constexpr std::array kTips = {platform::kStrViewerTipWheel,   platform::kStrViewerTipMiddle,
                              platform::kStrViewerTipRight,   platform::kStrViewerTipDoubleClick,
                              platform::kStrViewerTipMeasure, platform::kStrViewerTipOrtho};

// The holes picture leaves out the last tip (measuring in ortho).
constexpr int kHolesPictureTips = static_cast<int>(kTips.size()) - 1;

}  // namespace

TipCycle::TipCycle(TipSet set)
    : count_(set == TipSet::kHolesPicture ? kHolesPictureTips : static_cast<int>(kTips.size())) {}

// index_ names the tip the next call returns, not the one on show. With five tips, index_ 4 gives
// the fifth text and wraps to (4 + 1) % 5 = 0.
std::string TipCycle::Next() {
  const std::string text = platform::FormatString(platform::kStrViewerTipFormat, {platform::LoadString(kTips[index_])});
  index_ = (index_ + 1) % Count();
  return text;
}

// A canvas 400 high in a client area of 300 with a bar of 17 gives 400 - 17 - 4 = 379.
int TipBandTop(int canvasHeight, int trueClientHeight, int horizontalBarHeight) {
  return std::max(canvasHeight, trueClientHeight) - horizontalBarHeight - kTipBandLift;
}

std::vector<MenuItem> ContextMenu(const MenuState& state) {
  std::vector<MenuItem> items = {
      {kCmdFit, "Fit to screen", false},
      {kCmdZoomIn, "Zoom In", false},
      {kCmdZoomOut, "Zoom Out", false},
      {kCmdSaveDrawing, "Save Image to .kw1 file (korvel file)", false},
  };
  if (state.cadFound) items.push_back({kCmdSendToCad, "Open image in korvel", false});
  if (state.fullScreenAllowed) items.push_back({kCmdFullScreen, "Fast Fullscreen preview", false});
  // The flag only reports the current state; switching it is up to whoever receives the chosen id.
  items.push_back({kCmdShowTips, "Show Tip message", state.showTips});
  items.push_back({kCmdShowCoordinates, "Show cursor coordinates", state.showCoordinates});
  return items;
}

}  // namespace viewer
