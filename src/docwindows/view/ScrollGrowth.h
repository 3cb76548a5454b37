// The scroll area that grows when the user scrolls past its end: a line step at the end of a bar's
// range adds a page to the canvas on that side and widens the world rectangle by the page's world
// length, unless working-area limits are on and that side has already reached them.
#pragma once
#include "app/windows/ScrollMath.h"
#include "drawing/values/Rettangolo.h"

namespace docwindows {

struct ScrollGrowthInput {
  unsigned horizontalCode = kScrollNoCode;  // the scroll codes of the message (kScrollNoCode: none)
  unsigned verticalCode = kScrollNoCode;
  app::ScrollPoint position;            // the scroll position now
  app::ScrollPoint maxPosition;         // the largest position of each bar (total less the client)
  app::ScrollSize page;                 // the bars' page sizes in pixels
  CRettangolo world;                    // the view's world rectangle (top above bottom)
  const CRettangolo* limits = nullptr;  // the working-area limits when they are on
  double worldPerPixelX = 1.0;          // the view transform's world length of a pixel
  double worldPerPixelY = 1.0;
};

struct ScrollGrowth {
  int growX = 0;  // pixels the canvas grows across and down
  int growY = 0;
  CRettangolo world;  // the grown world rectangle
  bool Grew() const { return growX != 0 || growY != 0; }
};

// The growth of one scroll message (none when the position is not at the end, the code is no
// single-line step, or the limits stop that side).
ScrollGrowth GrowPastEnd(const ScrollGrowthInput& in);

}  // namespace docwindows
