// The scrolling maths of the embedded drawing windows, in device units (pixels), without a
// window: default page and line steps, which scroll bars a client needs, the scroll limits, and
// where each scroll command goes.
#pragma once
#include <climits>

namespace app {
struct ScrollSize {
  int cx = 0, cy = 0;
  bool operator==(const ScrollSize&) const = default;
};
struct ScrollPoint {
  int x = 0, y = 0;
  bool operator==(const ScrollPoint&) const = default;
};

struct ScrollSizes {
  ScrollSize total, page, line;
};
}  // namespace app

namespace app {
// A page component of 0 becomes a tenth of the total's, then a line component of 0 a tenth of the
// page's.
ScrollSizes NormalizeScrollSizes(ScrollSize total, ScrollSize page, ScrollSize line);
}  // namespace app

namespace app {
struct ScrollBarState {
  bool needH = false, needV = false;
  ScrollSize client;     // the client left once the needed bars take their room
  ScrollPoint limit;     // the largest scroll position per direction
  ScrollPoint position;  // the current position clamped to the new limits (0 without a bar)
};
}  // namespace app

namespace app {
// The bars a window of true client size `client` (the bars' room included) needs to show total:
// a bar is needed when the total exceeds the client in its direction, also when that becomes so
// only because the other bar takes its room.
ScrollBarState ComputeScrollBars(ScrollSize total, ScrollSize client, ScrollSize barSizes, ScrollPoint current);
}  // namespace app

namespace app {
// The scroll commands of a bar (the Windows SB_ codes the scroll message carries).
enum ScrollCode {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumbPosition = 4,
  kScrollThumbTrack = 5,
  kScrollTop = 6,
  kScrollBottom = 7,
  kScrollEnd = 8,
};
}  // namespace app
// The code of a direction that does not scroll, in the packed codes of OnScroll.
inline constexpr unsigned kScrollNoCode = 0xFF;
namespace app {
// Horizontal code in the low byte, vertical in the high byte.
constexpr unsigned PackScrollCodes(unsigned horizontal, unsigned vertical) {
  return (horizontal & 0xFFu) | ((vertical & 0xFFu) << 8);
}

// Where one direction goes for a code: a line or a page step up or down, the tracked thumb
// position, the top (0) or the bottom (INT_MAX, clamped later); other codes keep the position.
int ScrollTarget(unsigned code, int position, int lineStep, int pageStep, int trackPosition);

// position clamped to 0 .. limit.
int ClampScroll(int position, int limit);
}  // namespace app
