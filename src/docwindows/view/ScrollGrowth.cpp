// Growth of the scroll area past its ends (see ScrollGrowth.h).
#include "docwindows/view/ScrollGrowth.h"

namespace docwindows {

// Checks each bar by itself and grows the canvas and the world rectangle by the same page, so the
// world length of a pixel is kept: a page of 400 at 0.5 per pixel moves left from 0 to -200 and
// sets growX to 400.
ScrollGrowth GrowPastEnd(const ScrollGrowthInput& in) {
  ScrollGrowth g;
  g.world = in.world;
  const CRettangolo* lim = in.limits;
  const double dx = in.page.cx * in.worldPerPixelX;
  const double dy = in.page.cy * in.worldPerPixelY;
  if (in.horizontalCode == app::kScrollLineUp && in.position.x <= 0 && (lim == nullptr || g.world.left > lim->left)) {
    g.world.left -= dx;
    g.growX = in.page.cx;
  } else if (in.horizontalCode == app::kScrollLineDown && in.position.x >= in.maxPosition.x &&
             (lim == nullptr || g.world.right < lim->right)) {
    g.world.right += dx;
    g.growX = in.page.cx;
  }
  // World y runs upwards, so scrolling up raises top, and the limit still has room while top is
  // below it.
  if (in.verticalCode == app::kScrollLineUp && in.position.y <= 0 && (lim == nullptr || g.world.top < lim->top)) {
    g.world.top += dy;
    g.growY = in.page.cy;
  } else if (in.verticalCode == app::kScrollLineDown && in.position.y >= in.maxPosition.y &&
             (lim == nullptr || g.world.bottom > lim->bottom)) {
    g.world.bottom -= dy;
    g.growY = in.page.cy;
  }
  return g;
}

}  // namespace docwindows
