// Saved window rectangles against the screen they come back to: a rectangle stored on a larger
// or since-removed screen is moved (and, when larger than the screen, shrunk) onto the available
// area, so no window reopens where the user cannot reach it.
#pragma once

namespace app {
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive, pixels
  // 64-bit: rectangles read from a file may hold any two 32-bit values.
  long long Width() const { return static_cast<long long>(right) - left; }
  long long Height() const { return static_cast<long long>(bottom) - top; }
  bool operator==(const ScreenRect&) const = default;
};
}  // namespace app

namespace app {
// rect moved the least distance to lie inside screen, each side shrunk to the screen's size
// first. A rectangle without area (width or height 0 or less) is returned as it is: the caller
// decides on a default place for it.
ScreenRect ClampRectOntoScreen(const ScreenRect& rect, const ScreenRect& screen);
}  // namespace app
