// The paint's decisions of a view as tables: when the quick scroll and quick zoom previews apply
// (the render-time gate among them), the strips a scroll uncovers, the stretch of a quick zoom,
// the cache's recentring and the bounded cache allocation tries.
#include <gtest/gtest.h>

#include "docwindows/paint/PaintPaths.h"

namespace paint_paths_test {

using namespace paint;

ViewPaintState Panning(std::uint32_t renderMs) {
  ViewPaintState s;
  s.panInProgress = 1;
  s.cacheValid = 0;
  s.renderTimeMs = renderMs;
  return s;
}

TEST(PaintPaths, QuickScrollOnlyForRendersAbove100ms) {
  struct Case {
    std::uint32_t renderMs;
    int pan, cacheValid, timed;
    bool expected;
  } cases[] = {
      {100, 1, 0, 1, false}, {101, 1, 0, 1, true},  {500, 0, 0, 1, false},
      {500, 1, 1, 1, false}, {500, 1, 0, 0, false}, {0, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    ViewPaintState s = Panning(c.renderMs);
    s.panInProgress = c.pan;
    s.cacheValid = c.cacheValid;
    s.timedRedrawEnabled = c.timed;
    EXPECT_EQ(QuickScrollApplies(s), c.expected) << c.renderMs << " ms, pan " << c.pan;
  }
}

TEST(PaintPaths, QuickScrollStripsAreTheUncoveredColumnsAndRows) {
  const auto left = QuickScrollStrips({-30, 0}, 400, 300);
  ASSERT_TRUE(left);
  ASSERT_EQ(left->size(), 1u);
  EXPECT_EQ((*left)[0], (PixelRect{0, 0, 30, 300}));
  const auto both = QuickScrollStrips({20, 10}, 400, 300);
  ASSERT_TRUE(both);
  ASSERT_EQ(both->size(), 2u);
  EXPECT_EQ((*both)[0], (PixelRect{380, 0, 400, 300}));
  EXPECT_EQ((*both)[1], (PixelRect{0, 290, 400, 300}));
  const auto up = QuickScrollStrips({0, -5}, 400, 300);
  ASSERT_TRUE(up);
  EXPECT_EQ((*up)[0], (PixelRect{0, 0, 400, 5}));
  // 60 % of the client size or more is no quick scroll at all.
  EXPECT_FALSE(QuickScrollStrips({240, 0}, 400, 300));
  EXPECT_TRUE(QuickScrollStrips({239, 0}, 400, 300));
  EXPECT_FALSE(QuickScrollStrips({0, -180}, 400, 300));
}

TEST(PaintPaths, QuickZoomGateOnRenderTimeAndZoomRange) {
  struct Case {
    double zoom;
    std::uint32_t renderMs;
    bool shift, zooming, forced, tooFarOut;
    bool expected;
  } cases[] = {
      {1.5, 101, false, true, false, false, true},  {1.5, 100, false, true, false, false, false},
      {1.5, 101, true, false, false, false, true},  {1.5, 101, false, false, false, false, false},
      {5.0, 500, false, true, false, false, false}, {4.99, 500, false, true, false, false, true},
      {0.2, 500, false, true, false, false, false}, {0.21, 500, false, true, false, false, true},
      {1.0, 500, false, true, false, false, false}, {1.0 + 1e-9, 500, false, true, false, false, false},
      {1.5, 500, false, true, true, false, false},  {0.5, 500, false, true, false, true, false},
  };
  for (const Case& c : cases) {
    ViewPaintState s;
    s.zoomSinceRender = c.zoom;
    s.renderTimeMs = c.renderMs;
    s.zooming = c.zooming ? 1 : 0;
    s.forceFullPaint = c.forced ? 1 : 0;
    PaintInputs in;
    in.shiftHeld = c.shift;
    in.tooFarOut = c.tooFarOut;
    EXPECT_EQ(QuickZoomApplies(s, in), c.expected) << "zoom " << c.zoom << ", " << c.renderMs << " ms";
  }
}

TEST(PaintPaths, TooFarOutComparesTheInflatedAreaWithTheLimits) {
  ViewPaintState s;
  CRettangolo limits;
  limits.Set(0, 0, 100, 100);
  CRettangolo visible;
  visible.Set(0, 0, 60, 60);
  s.zoomSinceRender = 0.8;  // inflated by 25 % per side: 90 wide
  EXPECT_FALSE(TooFarOut(s, &limits, visible));
  s.zoomSinceRender = 0.5;  // by 100 % per side: 180 wide
  EXPECT_TRUE(TooFarOut(s, &limits, visible));
  EXPECT_FALSE(TooFarOut(s, nullptr, visible));
  s.zoomSinceRender = 1.5;
  EXPECT_FALSE(TooFarOut(s, &limits, visible));
}

TEST(PaintPaths, QuickZoomStretchIsCentredOnTheCursor) {
  const PixelRect cache{100, 50, 700, 450};  // 600 x 400
  const StretchGeometry g = QuickZoomGeometry(2.0, cache, {200, 150}, {150, 100});
  // Cursor at canvas (350, 250), inside the cache at (250, 200).
  EXPECT_EQ(g.source, (PixelRect{-50, 0, 550, 400}));
  EXPECT_EQ(g.destination, (PixelRect{-400, -250, 800, 550}));
}

TEST(PaintPaths, ClientOutsideTheCacheRecentresIt) {
  ViewPaintState s;
  s.cacheRect = {0, 0, 600, 400};
  s.cacheValid = 1;
  EXPECT_TRUE(PlaceCache(s, {10, 10, 300, 200}));
  EXPECT_EQ(s.cacheRect, (PixelRect{0, 0, 600, 400}));
  EXPECT_FALSE(PlaceCache(s, {1000, 2000, 1300, 2200}));
  EXPECT_EQ(s.cacheValid, 0);
  EXPECT_EQ(s.cacheRect, (PixelRect{850, 1900, 1450, 2300}));
  // An invalid cache is centred on the client even when the client lies inside it.
  s.cacheRect = {0, 0, 600, 400};
  EXPECT_FALSE(PlaceCache(s, {0, 0, 100, 100}));
  EXPECT_EQ(s.cacheRect, (PixelRect{-250, -150, 350, 250}));
}

TEST(PaintPaths, CacheTriesShrinkAndStop) {
  const auto tries = CacheSizes({0, 0, 1000, 800}, false);
  ASSERT_EQ(tries.size(), static_cast<std::size_t>(kCacheAttempts));
  EXPECT_DOUBLE_EQ(tries[0].factor, 1.5);
  EXPECT_EQ(tries[0].width, 1500);
  EXPECT_EQ(tries[0].height, 1200);
  EXPECT_DOUBLE_EQ(tries[1].factor, 1.125);
  EXPECT_DOUBLE_EQ(CacheSizes({0, 0, 1000, 800}, true)[0].factor, 5.0);
  // Sizes that reach 0 end the tries instead of going on for ever.
  const auto tiny = CacheSizes({0, 0, 2, 2}, false);
  EXPECT_LT(tiny.size(), static_cast<std::size_t>(kCacheAttempts));
  for (const CacheTry& t : tiny) EXPECT_GT(t.width, 0);
  EXPECT_TRUE(CacheSizes({0, 0, 0, 0}, false).empty());
}

TEST(PaintPaths, CacheSizeAndWidthCheck) {
  ViewPaintState s;
  s.SetScreenSize(1280, 1024);
  TakeCacheSize(s, 1.5);
  EXPECT_EQ(s.cacheRect, (PixelRect{0, 0, 1920, 1536}));
  EXPECT_EQ(s.normalCacheRect, s.cacheRect);
  s.cacheValid = 1;
  s.cacheRect = {100, 100, 2020, 1636};  // moved, same width
  FollowCacheWidth(s);
  EXPECT_EQ(s.cacheValid, 1);
  s.rasterResolution = 1;  // the raster rectangle is the screen's
  FollowCacheWidth(s);
  EXPECT_EQ(s.cacheValid, 0);
  EXPECT_EQ(s.cacheRect, (PixelRect{0, 0, 1280, 1024}));
}

}  // namespace paint_paths_test
