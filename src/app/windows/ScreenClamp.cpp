// Moving saved window rectangles back onto the screen.
#include "app/windows/ScreenClamp.h"

#include <algorithm>

using namespace app;

namespace {

// One axis: [lo, hi) moved into [min, max), shrunk first when longer.
void ClampSpan(int& lo, int& hi, int min, int max) {
  const long long length = std::min(static_cast<long long>(hi) - lo, static_cast<long long>(max) - min);
  lo = static_cast<int>(std::clamp(static_cast<long long>(lo), static_cast<long long>(min), max - length));
  hi = static_cast<int>(lo + length);
}

}  // namespace

ScreenRect app::ClampRectOntoScreen(const ScreenRect& rect, const ScreenRect& screen) {
  if (rect.Width() <= 0 || rect.Height() <= 0 || screen.Width() <= 0 || screen.Height() <= 0) return rect;
  ScreenRect out = rect;
  ClampSpan(out.left, out.right, screen.left, screen.right);
  ClampSpan(out.top, out.bottom, screen.top, screen.bottom);
  return out;
}
