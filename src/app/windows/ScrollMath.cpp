// The scrolling maths of the embedded drawing windows.
#include "app/windows/ScrollMath.h"

#include <algorithm>

using namespace app;

namespace {
// Integer calculations that turn content, client and bar sizes into steps, limits and positions.
// ScrollTarget gives an unbounded destination and ClampScroll brings one into range, so a caller
// applies the second after the first; ComputeScrollBars clamps the position it returns itself.
constexpr int kDefaultStepDivisor = 10;  // a page is a tenth of the total, a line a tenth of a page
}  // namespace

ScrollSizes app::NormalizeScrollSizes(ScrollSize total, ScrollSize page, ScrollSize line) {
  if (page.cx == 0) page.cx = total.cx / kDefaultStepDivisor;
  if (page.cy == 0) page.cy = total.cy / kDefaultStepDivisor;
  // The page must be settled first: a total of 1000 gives a page of 100 and from that a line of
  // 10.
  if (line.cx == 0) line.cx = page.cx / kDefaultStepDivisor;
  if (line.cy == 0) line.cy = page.cy / kDefaultStepDivisor;
  return {total, page, line};
}

// With total 300 by 195, client 200 by 200 and bars of 17, the horizontal bar leaves a height of
// 183, so the vertical one is needed too and the limits become 117 and 12.
ScrollBarState app::ComputeScrollBars(ScrollSize total, ScrollSize client, ScrollSize barSizes, ScrollPoint current) {
  ScrollBarState s;
  s.needH = total.cx > client.cx;
  s.needV = total.cy > client.cy;
  // One bar may take the room the other direction needed.
  if (s.needH && !s.needV) s.needV = total.cy > client.cy - barSizes.cy;
  if (s.needV && !s.needH) s.needH = total.cx > client.cx - barSizes.cx;
  s.client = {client.cx - (s.needV ? barSizes.cx : 0), client.cy - (s.needH ? barSizes.cy : 0)};
  s.limit = {s.needH ? std::max(0, total.cx - s.client.cx) : 0, s.needV ? std::max(0, total.cy - s.client.cy) : 0};
  s.position = {ClampScroll(current.x, s.limit.x), ClampScroll(current.y, s.limit.y)};
  return s;
}

int app::ScrollTarget(unsigned code, int position, int lineStep, int pageStep, int trackPosition) {
  switch (code) {
    case kScrollLineUp:
      return position - lineStep;
    case kScrollLineDown:
      return position + lineStep;
    case kScrollPageUp:
      return position - pageStep;
    case kScrollPageDown:
      return position + pageStep;
    case kScrollThumbTrack:
      return trackPosition;
    case kScrollTop:
      return 0;
    case kScrollBottom:
      return INT_MAX;
    default:
      return position;
  }
}

// A negative limit counts as 0, because std::clamp requires its lower bound not to exceed its
// upper one.
int app::ClampScroll(int position, int limit) { return std::clamp(position, 0, std::max(0, limit)); }
