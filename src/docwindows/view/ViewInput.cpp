// Typed characters, navigation commands and the wheel of a drawing view (see ViewInput.h).
#include "docwindows/view/ViewInput.h"

#include <cctype>

#include "app/windows/ScrollMath.h"

namespace docwindows {

namespace {

using Kind = ViewInputAction::Kind;

// Turns typed characters, navigation commands and wheel turns into plain values without touching a
// window. The three helpers here build the action records that NavigationAction and WheelAction
// return, and the caller has to carry them out. TypedCharacter is separate: it returns a new pane
// text and leaves its input unchanged. Nothing is kept between calls.
ViewInputAction Zoom(double factor) { return {Kind::ZoomAtCursor, factor, 0}; }
ViewInputAction Horizontal(unsigned code) { return {Kind::ScrollHorizontal, 1.0, code}; }
ViewInputAction Vertical(unsigned code) { return {Kind::ScrollVertical, 1.0, code}; }

}  // namespace

std::string TypedCharacter(const std::string& paneText, unsigned character, bool typedKeysAccepted) {
  std::string text = paneText;
  if (character == kCharBackspace) {
    // One character per key: the command line loses what the user typed last, nothing more.
    if (!text.empty()) text.pop_back();
  } else if (character == kCharEnter) {
    text += "\r\n";
  } else if (character >= kFirstTypedChar && character <= kLastTypedChar) {
    // 'a' is stored as 'A' while digits and signs stay as they are. The flag gates only this
    // branch; Backspace and Enter work regardless.
    if (typedKeysAccepted) text += static_cast<char>(std::toupper(static_cast<int>(character)));
  }
  return text;
}

// SHIFT wins over CTRL where both matter. The arrows ignore CTRL, and Home and End ignore SHIFT.
ViewInputAction NavigationAction(int command, bool shift, bool ctrl) {
  switch (command) {
    case kCmdLeft:
      return shift ? Zoom(kKeyZoomOut) : Horizontal(app::kScrollLineUp);
    case kCmdRight:
      return shift ? Zoom(kKeyZoomIn) : Horizontal(app::kScrollLineDown);
    case kCmdUp:
      return shift ? Zoom(kKeyZoomIn) : Vertical(app::kScrollLineUp);
    case kCmdDown:
      return shift ? Zoom(kKeyZoomOut) : Vertical(app::kScrollLineDown);
    case kCmdPageUp:
      if (shift) return Zoom(kKeyPageZoomIn);
      return ctrl ? Horizontal(app::kScrollPageUp) : Vertical(app::kScrollPageUp);
    case kCmdPageDown:
      if (shift) return Zoom(kKeyPageZoomOut);
      return ctrl ? Horizontal(app::kScrollPageDown) : Vertical(app::kScrollPageDown);
    case kCmdHome:
      return ctrl ? Horizontal(app::kScrollTop) : Vertical(app::kScrollTop);
    case kCmdEnd:
      return ctrl ? Horizontal(app::kScrollBottom) : Vertical(app::kScrollBottom);
    default:
      // An action of Kind::None, which is also the result for kCmdBackspace.
      return {};
  }
}

// Only the sign of delta counts: 120 and 240 both give one step. SHIFT is tested first, so SHIFT
// with CTRL scrolls vertically.
ViewInputAction WheelAction(int delta, bool shift, bool ctrl) {
  if (shift) return Vertical(delta > 0 ? app::kScrollLineUp : app::kScrollLineDown);
  if (ctrl) return Horizontal(delta > 0 ? app::kScrollLineUp : app::kScrollLineDown);
  return Zoom(delta > 0 ? kWheelZoomIn : kWheelZoomOut);
}

}  // namespace docwindows
