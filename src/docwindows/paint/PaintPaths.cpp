// The paint's decisions (see PaintPaths.h) and the painting state's screen-size start.
#include "docwindows/paint/PaintPaths.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "kernel/Tolerance.h"

namespace paint {

// Holds the arithmetic behind a view's paint: when a quick scroll or quick zoom may stand in for a
// full rendering, which pixels each one moves, and how large the cached picture is and where it
// lies. Nothing here draws. The tests and geometry functions only read their arguments, while
// SetScreenSize, PlaceCache, TakeCacheSize and FollowCacheWidth change the ViewPaintState they
// work on, chiefly cacheRect and cacheValid.
TickClock SystemTickClock() {
  return [] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so the count wraps after about 49.7 days; an unsigned
    // difference of two readings stays right across one wrap.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  };
}

// Fills only rectangles that are still empty, so a later call leaves sizes already chosen alone.
void ViewPaintState::SetScreenSize(int width, int height) {
  const PixelRect screen{0, 0, width, height};
  if (IsEmptyRect(cacheRect)) cacheRect = screen;
  if (IsEmptyRect(normalCacheRect)) normalCacheRect = screen;
  if (IsEmptyRect(rasterCacheRect)) rasterCacheRect = screen;
}

bool QuickScrollApplies(const ViewPaintState& state) {
  return state.timedRedrawEnabled != 0 && state.cacheValid == 0 && state.panInProgress != 0 &&
         state.renderTimeMs > kQuickScrollRenderMs;
}

// No value means the move is too large, or the client area empty; an empty list means nothing
// moved. In an 800 by 600 client a delta of (-30, 20) within the limit gives {0, 0, 30, 600} and
// {0, 580, 800, 600}, which overlap in a corner.
std::optional<std::vector<PixelRect>> QuickScrollStrips(PixelPoint delta, int clientWidth, int clientHeight) {
  if (clientWidth <= 0 || clientHeight <= 0) return std::nullopt;
  if (std::abs(delta.x) >= kQuickScrollShare * clientWidth || std::abs(delta.y) >= kQuickScrollShare * clientHeight)
    return std::nullopt;
  std::vector<PixelRect> strips;
  if (delta.x < 0) strips.push_back({0, 0, -delta.x, clientHeight});
  if (delta.x > 0) strips.push_back({clientWidth - delta.x, 0, clientWidth, clientHeight});
  if (delta.y < 0) strips.push_back({0, 0, clientWidth, -delta.y});
  if (delta.y > 0) strips.push_back({0, clientHeight - delta.y, clientWidth, clientHeight});
  return strips;
}

bool TooFarOut(const ViewPaintState& state, const CRettangolo* limits, const CRettangolo& visible) {
  // Only a zoom between 0 and 1 goes on, which also keeps the division below away from zero.
  if (limits == nullptr || !(state.zoomSinceRender < 1.0) || state.zoomSinceRender <= 0.0) return false;
  CRettangolo shown = visible;
  shown.InflatePercent((1.0 / state.zoomSinceRender - 1.0) * 100.0);
  return shown.Width() > limits->Width() || shown.Height() > limits->Height();
}

bool QuickZoomApplies(const ViewPaintState& state, const PaintInputs& in) {
  if (in.tooFarOut || state.quickPaintEnabled == 0) return false;
  if (!in.shiftHeld && state.zooming == 0) return false;
  const double z = state.zoomSinceRender;
  return z > kQuickZoomSmallest && z < kQuickZoomLargest && state.forceFullPaint == 0 &&
         state.renderTimeMs >= kQuickZoomRenderMs && std::fabs(z - 1.0) > tolerance::kZeroFactor;
}

StretchGeometry QuickZoomGeometry(double zoom, const PixelRect& cacheRect, PixelPoint cursorWindow, PixelPoint scroll) {
  const int w = WidthOf(cacheRect), h = HeightOf(cacheRect);
  // The cursor's place inside the cache: its logical (canvas) position minus the cache's top-left.
  const int cx = cursorWindow.x + scroll.x - cacheRect.left;
  const int cy = cursorWindow.y + scroll.y - cacheRect.top;
  StretchGeometry g;
  // Source and destination are both centred on the cursor, so the point under it stays put. A 1000
  // by 800 cache with the cursor at (400, 300) inside it gives the source {-100, -100, 900, 700},
  // which may reach past the cache. Adding the full width to the left edge keeps odd sizes exact.
  g.source = {cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};
  const int dw = static_cast<int>(w * zoom), dh = static_cast<int>(h * zoom);
  g.destination = {cursorWindow.x - dw / 2, cursorWindow.y - dh / 2, cursorWindow.x - dw / 2 + dw,
                   cursorWindow.y - dh / 2 + dh};
  return g;
}

bool PlaceCache(ViewPaintState& state, const PixelRect& client) {
  const PixelRect& c = state.cacheRect;
  // Right and bottom are exclusive, so a cache exactly as large as the client area fails the
  // second corner test and is marked invalid.
  const auto inside = [&c](int x, int y) { return x >= c.left && x < c.right && y >= c.top && y < c.bottom; };
  // Both corners as points (the bottom-right one is the first pixel past the client area).
  if (!inside(client.left, client.top) || !inside(client.right, client.bottom)) state.cacheValid = 0;
  if (state.cacheValid != 0) return true;
  // Read before the assignment below, because c refers to the very rectangle being replaced.
  const int w = WidthOf(c), h = HeightOf(c);
  const int centreX = (client.left + client.right) / 2, centreY = (client.top + client.bottom) / 2;
  state.cacheRect = {centreX - w / 2, centreY - h / 2, centreX - w / 2 + w, centreY - h / 2 + h};
  return false;
}

std::vector<CacheTry> CacheSizes(const PixelRect& cacheRect, bool slowRaster) {
  std::vector<CacheTry> tries;
  double factor = slowRaster ? kCacheFactorSlowRaster : kCacheFactor;
  for (int i = 0; i < kCacheAttempts; ++i, factor *= kCacheShrink) {
    const int w = static_cast<int>(factor * WidthOf(cacheRect)), h = static_cast<int>(factor * HeightOf(cacheRect));
    // Factors only shrink from here, so once a side truncates to zero no later try could be
    // usable.
    if (w <= 0 || h <= 0) break;
    tries.push_back({factor, w, h});
  }
  return tries;
}

void TakeCacheSize(ViewPaintState& state, double factor) {
  // With left and top at 0 this matches the size CacheSizes listed for the factor: 800 by 600 at
  // 1.5 becomes 1200 by 900.
  state.cacheRect.right = static_cast<int>(state.cacheRect.right * factor);
  state.cacheRect.bottom = static_cast<int>(state.cacheRect.bottom * factor);
  state.normalCacheRect = state.cacheRect;
}

void FollowCacheWidth(ViewPaintState& state) {
  const PixelRect& target = state.rasterResolution != 0 ? state.rasterCacheRect : state.normalCacheRect;
  // Only widths are compared, so a cache that PlaceCache has merely moved keeps its place and its
  // validity.
  if (WidthOf(state.cacheRect) != WidthOf(target)) {
    state.cacheRect = target;
    state.cacheValid = 0;
  }
}

}  // namespace paint
