// The button handlers of a drawing view: the own double-click tests of the three buttons, the
// press and release of the left button around the hit test and the click machine, the pan of the
// middle button and the right button's Enter or context menu.
#include "commands/mouse/ClickDetection.h"

#include <cstdlib>

#include "drawing/values/ModelTolerances.h"

namespace commands::mouse {

bool WithinInterval(std::uint32_t now, std::uint32_t earlier, std::uint32_t interval) {
  return static_cast<std::uint32_t>(now - earlier) < interval;
}

bool IsLeftDoubleClick(std::uint32_t now, std::uint32_t lastPress, std::uint32_t interval, Pixel previous,
                       Pixel press) {
  return WithinInterval(now, lastPress, interval) && std::abs(press.x - previous.x) < kDoubleClickPixels &&
         std::abs(press.y - previous.y) < kDoubleClickPixels;
}

int DragResult(bool pressSeen, int dragMode, Pixel press, Pixel point) {
  if (!pressSeen) return 0;
  if (dragMode != 0) return 1;
  return std::abs(point.x - press.x) >= kDragStartPixels || std::abs(point.y - press.y) >= kDragStartPixels ? 1 : 0;
}

bool RightClickIsEnter(const RightButtonOptions& options, std::uint32_t pressTime, std::uint32_t releaseTime,
                       unsigned flags) {
  const std::uint32_t elapsed = releaseTime - pressTime;
  const std::uint32_t limit = options.longestEnterMs < 0 ? 0u : static_cast<std::uint32_t>(options.longestEnterMs);
  return options.rightClickEnter != 0 && elapsed <= limit && (flags & kFlagShift) == 0;
}

void MouseButtons::OnLButtonDown(unsigned flags, Pixel at) {
  const std::uint32_t now = clock_();
  const bool doubleClick = IsLeftDoubleClick(now, lastLeftPress, interval_, pressPixel, at);
  lastLeftPress = now;
  if (doubleClick) {
    OnLButtonDblClk(flags, at);
  } else {
    LButtonDown(flags, at);
  }
  if (!target_.CommandRuns()) target_.PressHints();
}

void MouseButtons::LButtonDown(unsigned, Pixel at) {
  pressPixel = dragOrigin = at;
  target_.ClearPressMarkers();
  buttonDown = true;
  // The hit test looks where the snapped cursor is, not where the button went down.
  clickAllowed = target_.HitTest(target_.CursorPixel());
  if (clickAllowed != 0) {
    pressPoint = target_.CursorPoint();
    pressSeen = true;
  }
}

void MouseButtons::OnLButtonUp(unsigned flags, Pixel at) { LButtonUp(flags, at); }

void MouseButtons::LButtonUp(unsigned flags, Pixel at) {
  if (!pressSeen) return;
  // The second press of a double click set no button-down flag: its release is no click.
  if (clickAllowed != 0 && buttonDown) {
    const int drag = target_.SnapRelease(at);
    target_.Click(target_.CursorPoint(), at, flags, drag);
  }
  clickAllowed = 1;
  target_.ClearDelayedRedraw();
  buttonDown = false;
}

void MouseButtons::OnLButtonDblClk(unsigned, Pixel) {
  if (!target_.CommandRuns()) target_.Properties();
}

void MouseButtons::OnMButtonDown(unsigned, Pixel at) {
  dragOrigin = at;
  target_.ResetDragMode();
  const std::uint32_t now = clock_();
  const bool doubleClick = WithinInterval(now, lastMiddlePress, interval_);
  lastMiddlePress = now;
  if (doubleClick) target_.ZoomExtents();
}

void MouseButtons::OnMButtonUp(unsigned, Pixel at) {
  target_.PanBy(dragOrigin.x - at.x, dragOrigin.y - at.y);
  dragOrigin = at;
  target_.EndPan();
}

void MouseButtons::OnRButtonDown(unsigned, Pixel) {
  // A right double click does nothing beyond the default handling.
  lastRightPress = clock_();
}

void MouseButtons::OnRButtonUp(unsigned flags, Pixel at) {
  if (RightClickIsEnter(right_, lastRightPress, clock_(), flags)) {
    target_.Enter();
  } else {
    target_.ContextMenu(at);
  }
}

}  // namespace commands::mouse
