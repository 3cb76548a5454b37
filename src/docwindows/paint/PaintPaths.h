// The decisions of a view's paint, free of windows: which path a paint takes (straight onto the
// window, quick scroll, quick zoom, full), the strips a quick scroll uncovers, the stretch of a
// quick zoom, where the cache goes and how big a cache bitmap is tried.
#pragma once
#include <optional>
#include <vector>

#include "docwindows/paint/PaintState.h"

namespace paint {

enum class PaintPath { Direct, QuickScroll, QuickZoom, Full };

// What the paint reads of the view and the keyboard at this paint.
struct PaintInputs {
  int clientWidth = 0, clientHeight = 0;
  PixelPoint scroll;  // current scroll position (canvas pixels)
  bool shiftHeld = false;
  bool tooFarOut = false;  // TooFarOut below
};

// Quick scroll: timed redraw on, cache not valid, pan in progress and the last render above
// kQuickScrollRenderMs.
bool QuickScrollApplies(const ViewPaintState& state);
// The strips the scroll since the last render uncovered, in window pixels; nothing when the scroll
// moved kQuickScrollShare of the client size or more (the paint then goes on as a normal one).
std::optional<std::vector<PixelRect>> QuickScrollStrips(PixelPoint delta, int clientWidth, int clientHeight);
// With working-area limits and a zoom out since the render: the visible area inflated by
// (1 / zoom - 1) x 100 percent is wider or taller than the limits.
bool TooFarOut(const ViewPaintState& state, const CRettangolo* limits, const CRettangolo& visible);
// Quick zoom: quick paint on, SHIFT or zooming, the zoom since render strictly between the limits
// and not 1, no forced full paint, the last render at least kQuickZoomRenderMs, not too far out.
bool QuickZoomApplies(const ViewPaintState& state, const PaintInputs& in);

// The stretch of the quick zoom: the cache part of the cache's size centred on the cursor goes to
// the window rectangle z times that size centred on the cursor.
struct StretchGeometry {
  PixelRect source;       // in cache bitmap pixels
  PixelRect destination;  // in window pixels
};
StretchGeometry QuickZoomGeometry(double zoom, const PixelRect& cacheRect, PixelPoint cursorWindow, PixelPoint scroll);

// The full path's cache placement: when the client rectangle (canvas pixels) has a corner outside
// the cache rectangle the cache is invalid; an invalid cache is centred on the client rectangle.
// Returns whether the cache is valid afterwards (unchanged when it was).
bool PlaceCache(ViewPaintState& state, const PixelRect& clientLogical);

// The cache bitmap sizes tried in turn: factor x the cache size, the factor shrinking by
// kCacheShrink after each failure, at most kCacheAttempts sizes, none with a side of 0.
struct CacheTry {
  double factor = 1.0;
  int width = 0, height = 0;
};
std::vector<CacheTry> CacheSizes(const PixelRect& cacheRect, bool slowRaster);
// After a successful try: the cache rectangle grows to factor x its size (truncated) and becomes
// the normal cache rectangle.
void TakeCacheSize(ViewPaintState& state, double factor);

// Width check of each paint: the cache rectangle follows the normal (or raster) rectangle's width.
void FollowCacheWidth(ViewPaintState& state);

}  // namespace paint
