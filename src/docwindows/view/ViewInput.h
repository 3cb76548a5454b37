// What a drawing view makes of typed characters, its navigation commands and the mouse wheel,
// free of any window: the command pane's new text, and a zoom at the cursor or a scroll step.
#pragma once
#include <string>

namespace docwindows {

// Zoom factors of the navigation keys (SHIFT held) and of the wheel.
inline constexpr double kKeyZoomIn = 1.1;
inline constexpr double kKeyZoomOut = 0.91;
inline constexpr double kKeyPageZoomIn = 1.5;
inline constexpr double kKeyPageZoomOut = 0.666;
inline constexpr double kWheelZoomIn = 1.5;
inline constexpr double kWheelZoomOut = 0.7;

// The navigation command ids of the accelerators (Backspace to the pane, then the arrows, pages,
// Home and End).
enum NavigationCommand : int {
  kCmdBackspace = 33174,
  kCmdLeft = 33175,
  kCmdUp = 33176,
  kCmdRight = 33192,
  kCmdDown = 33193,
  kCmdPageUp = 33194,
  kCmdPageDown = 33195,
  kCmdHome = 33196,
  kCmdEnd = 33197,
};

// The characters typed in the view, by code.
inline constexpr unsigned kCharBackspace = 8;
inline constexpr unsigned kCharEnter = 13;
inline constexpr unsigned kFirstTypedChar = 0x21;
inline constexpr unsigned kLastTypedChar = 0x7A;

// The command pane's text after a character typed in the view: Backspace removes the last
// character, Enter appends "\r\n", '!' to 'z' append their upper case while typed keys are
// accepted; every other character (the space too) changes nothing.
std::string TypedCharacter(const std::string& paneText, unsigned character, bool typedKeysAccepted);

// What a key, a navigation command or a wheel turn does to the view.
struct ViewInputAction {
  enum class Kind { None, ZoomAtCursor, ScrollHorizontal, ScrollVertical };
  Kind kind = Kind::None;
  double factor = 1.0;  // ZoomAtCursor
  unsigned code = 0;    // the scroll code (ScrollMath's kScroll...) of a scroll step
  friend bool operator==(const ViewInputAction&, const ViewInputAction&) = default;
};

// A navigation command with the modifier state at the time of the command.
ViewInputAction NavigationAction(int command, bool shift, bool ctrl);
// A wheel turn: SHIFT scrolls a line vertically (up for a positive delta), CTRL a line
// horizontally (left for a positive delta); otherwise zoom at the cursor by 1.5 for a positive
// delta and by 0.7 for zero or a negative one.
ViewInputAction WheelAction(int delta, bool shift, bool ctrl);

}  // namespace docwindows
