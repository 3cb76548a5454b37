// The painting state a CAD or CAM view keeps between paints (its cache and compose bitmaps are
// the painter's) and the limits of its quick paths. Plain data, so the painting's decisions can be
// driven headless with a fake clock.
#pragma once
#include <cstdint>
#include <functional>

#include "drawing/values/Rettangolo.h"

namespace paint {

// Milliseconds of a monotonic clock (GetTickCount on the original system); views inject it so a
// test can play the render-time gate without sleeping.
using TickClock = std::function<std::uint32_t()>;
TickClock SystemTickClock();

// Only drawings whose last full render took longer than this get the quick previews.
inline constexpr std::uint32_t kQuickScrollRenderMs = 100;  // quick scroll: render time above it
inline constexpr std::uint32_t kQuickZoomRenderMs = 101;    // quick zoom: render time at least it
// The quick scroll path is taken while the scroll moved less than this share of the client size.
inline constexpr double kQuickScrollShare = 0.6;
// The quick zoom path stretches the cache only for zooms strictly between these factors.
inline constexpr double kQuickZoomSmallest = 0.2;
inline constexpr double kQuickZoomLargest = 5.0;
// The cache bitmap is this many times the screen (a slow raster background takes the larger one);
// each failed allocation shrinks the factor by kCacheShrink, at most kCacheAttempts times.
inline constexpr double kCacheFactor = 1.5;
inline constexpr double kCacheFactorSlowRaster = 5.0;
inline constexpr double kCacheShrink = 0.75;
inline constexpr int kCacheAttempts = 8;

// True when all four values are 0 (a view before its first update).
inline bool IsEmptyRect(const PixelRect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }
inline int WidthOf(const PixelRect& r) { return r.right - r.left; }
inline int HeightOf(const PixelRect& r) { return r.bottom - r.top; }

struct PixelPoint {
  int x = 0, y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The members of the view's painting (canvas pixels are the logical units of the scroll view).
struct ViewPaintState {
  PixelRect cacheRect;                  // part of the canvas the cache bitmap holds; empty before the first update
  int cacheValid = 0;                   // the cache matches the drawing and the cache rectangle
  PixelRect normalCacheRect;            // the cache rectangle at full size
  PixelRect rasterCacheRect;            // the cache rectangle while raster-resolution mode is on
  int rasterResolution = 0;             // "Zoom to raster resolution"; the screen rendering clears it
  PixelRect composeSize;                // size of the compose bitmap (the screen at its creation)
  std::uint32_t background = 0xFFFFFF;  // COLORREF chosen at each paint
  double zoomSinceRender = 1.0;
  std::uint32_t renderTimeMs = 0;
  std::uint32_t lastPaintTick = 0;
  PixelPoint scrollAtRender;
  PixelPoint originAtRender;  // viewport origin (minus the scroll position) of the last full paint
  int quickPaintEnabled = 1;
  int timedRedrawEnabled = 1;
  int panInProgress = 0;
  int zooming = 0;        // set by the zoom while it paints at once
  int fullPaintOwed = 0;  // a quick path showed an approximate picture
  int forceFullPaint = 0;
  int quickPaintShown = 0;
  int paintCount = 0;
  // The cache could not be allocated at any factor: every paint draws straight onto the window.
  bool cacheUnavailable = false;

  // The view's first update: the three screen rectangles take the screen size when still empty.
  void SetScreenSize(int width, int height);
};

}  // namespace paint
