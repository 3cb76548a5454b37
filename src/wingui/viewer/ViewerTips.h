// The drawing viewer's tip line and context menu as plain data: the tips shown in turn every few
// seconds, where the tip band sits on the canvas, and which commands the menu offers with their
// check marks.
#pragma once
#include <string>
#include <vector>

namespace viewer {

// The tip line shows the next tip this often.
inline constexpr int kTipIntervalMs = 3000;
// The band the tip line is drawn on: this high, its top this far above the canvas bottom's
// horizontal scroll bar, the text this far in from the left.
inline constexpr int kTipBandHeight = 20;
inline constexpr int kTipBandLift = 4;
inline constexpr int kTipTextX = 5;

// Which tips a window shows: the drawing viewer all six; the mold holes picture, which has no
// ortho measuring hint, the first five.
enum class TipSet { kDrawingViewer, kHolesPicture };

// The tips in the order shown, each through the "Tip: %s" text.
class TipCycle {
 public:
  explicit TipCycle(TipSet set = TipSet::kDrawingViewer);
  // The text of the next tip; after the last the first comes again.
  std::string Next();
  int Index() const { return index_; }
  int Count() const { return count_; }

 private:
  int index_ = 0;
  int count_;
};

// The top of the tip band in canvas pixels: at the bottom of the canvas or of the client area
// (the bars' room counted), whichever is lower, less the height of a horizontal bar and the lift.
int TipBandTop(int canvasHeight, int trueClientHeight, int horizontalBarHeight);

// Command ids of the viewer's context menu.
inline constexpr int kCmdFit = 32773;
inline constexpr int kCmdZoomIn = 32774;
inline constexpr int kCmdZoomOut = 32775;
inline constexpr int kCmdSaveDrawing = 32787;
inline constexpr int kCmdSendToCad = 32788;
inline constexpr int kCmdShowTips = 32789;
inline constexpr int kCmdFullScreen = 32790;
inline constexpr int kCmdShowCoordinates = 32796;

struct MenuItem {
  int id;
  const char* text;
  bool checked;
};
struct MenuState {
  bool fullScreenAllowed = true;
  bool cadFound = false;  // the program's CAD document windows can take a drawing
  bool showTips = false;
  bool showCoordinates = false;
};
// The menu's commands in their order: the full-screen preview only where allowed, the hand-off
// only when the sibling CAD program is there; tips and coordinates checked when on.
std::vector<MenuItem> ContextMenu(const MenuState& state);

}  // namespace viewer
