// Picture operations: crop clipping, exact quarter turns, rotation by any angle onto a larger
// canvas, and resampling that must not bleed the colour of transparent pixels.
#include "platform/images/Image.h"

#include <gtest/gtest.h>

#include "image_test_pictures.h"

using namespace platform;
using imagetest::Difference;
using imagetest::Pattern;

TEST(ImageCrop, KeepsTheRectangleAndClipsToThePicture) {
  const Image src = Pattern();
  const Image inner = Crop(src, {2, 1, 3, 2});
  ASSERT_EQ(inner.width(), 3);
  ASSERT_EQ(inner.height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(inner.pixel(x, y), src.pixel(x + 2, y + 1));

  const Image clipped = Crop(src, {-3, 3, 100, 100});
  EXPECT_EQ(Difference(clipped, Crop(src, {0, 3, 7, 2})), "");
  EXPECT_TRUE(Crop(src, {7, 0, 2, 2}).empty());
  EXPECT_TRUE(Crop(src, {1, 1, -2, 3}).empty());
  EXPECT_TRUE(Crop(src, {2147483000, 0, 2147483000, 5}).empty());  // no overflow in x + width
}

TEST(ImageRotate, QuarterTurnsMoveCornersClockwise) {
  const Image src = Pattern();  // 7 x 5
  const int w = src.width(), h = src.height();
  const Image cw = RotateQuarterTurns(src, 1);
  ASSERT_EQ(cw.width(), h);
  ASSERT_EQ(cw.height(), w);
  EXPECT_EQ(cw.pixel(h - 1, 0), src.pixel(0, 0));  // top-left goes to top-right
  EXPECT_EQ(cw.pixel(h - 1, w - 1), src.pixel(w - 1, 0));
  EXPECT_EQ(cw.pixel(0, 0), src.pixel(0, h - 1));
  const Image half = RotateQuarterTurns(src, 2);
  EXPECT_EQ(half.pixel(0, 0), src.pixel(w - 1, h - 1));
  EXPECT_EQ(Difference(RotateQuarterTurns(src, -1), RotateQuarterTurns(src, 3)), "");
  EXPECT_EQ(Difference(RotateQuarterTurns(cw, 3), src), "");
  for (int turns : {1, 2, 3, 4, 5})  // the degree path takes the exact route for multiples of 90
    EXPECT_EQ(Difference(RotateDegrees(src, 90.0 * turns), RotateQuarterTurns(src, turns)), "") << turns;
}

TEST(ImageRotate, AnyAngleGrowsTheCanvasAndFillsCorners) {
  const Image src(20, 10, {200, 100, 50, 255});
  const Rgba background{0, 0, 255, 255};
  const Image turned = RotateDegrees(src, 30, background);
  // |20 cos 30| + |10 sin 30| = 22.3 and |20 sin 30| + |10 cos 30| = 18.7
  EXPECT_EQ(turned.width(), 23);
  EXPECT_EQ(turned.height(), 19);
  EXPECT_EQ(turned.pixel(0, 0), background);
  EXPECT_EQ(turned.pixel(turned.width() - 1, turned.height() - 1), background);
  EXPECT_EQ(turned.pixel(turned.width() / 2, turned.height() / 2), src.pixel(0, 0));

  // Default fill is transparent; the turned picture's edge is blended, not black-fringed.
  const Image clear = RotateDegrees(src, -45);
  EXPECT_EQ(clear.pixel(0, 0).a, 0);
  for (int y = 0; y < clear.height(); ++y)
    for (int x = 0; x < clear.width(); ++x) {
      if (clear.pixel(x, y).a == 0) continue;
      EXPECT_EQ(clear.pixel(x, y).r, 200) << x << "," << y;
    }
}

TEST(ImageRotate, PositiveAnglesTurnClockwiseOnScreen) {
  Image bar(20, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 20; ++x) bar.setPixel(x, y, x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255});
  const Image turned = RotateDegrees(bar, 60);
  const int cx = turned.width() / 2, cy = turned.height() / 2;
  // Six pixels along the bar from the centre: at 60 degrees clockwise (y down) that is
  // (+3, +5.2) for the right (blue) end and (-3, -5.2) for the left (red) end.
  // The bar is two pixels thick, so its samples there are partly covered: check the colour.
  const Rgba blue_end = turned.pixel(cx + 3, cy + 5), red_end = turned.pixel(cx - 4, cy - 6);
  EXPECT_EQ(blue_end.b, 255);
  EXPECT_EQ(blue_end.r, 0);
  EXPECT_GT(blue_end.a, 128);
  EXPECT_EQ(red_end.r, 255);
  EXPECT_EQ(red_end.b, 0);
  EXPECT_GT(red_end.a, 128);
}

TEST(ImageResample, SameSizeIsIdentityForBothFilters) {
  const Image src = Pattern();
  EXPECT_EQ(Difference(Resample(src, 7, 5, ResampleFilter::Bilinear), src), "");
  EXPECT_EQ(Difference(Resample(src, 7, 5, ResampleFilter::Box), src), "");
}

TEST(ImageResample, BoxAveragesWholeBlocks) {
  Image checker(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) checker.setPixel(x, y, (x + y) % 2 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255});
  const Image small = Resample(checker, 2, 2, ResampleFilter::Box);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(small.pixel(x, y), (Rgba{128, 128, 128, 255}));
}

TEST(ImageResample, TransparentNeighboursDoNotDarkenColour) {
  Image src(2, 1);
  src.setPixel(0, 0, {255, 0, 0, 255});
  src.setPixel(1, 0, {0, 0, 0, 0});  // transparent black
  for (ResampleFilter f : {ResampleFilter::Bilinear, ResampleFilter::Box}) {
    const Image out = Resample(src, 1, 1, f);
    EXPECT_EQ(out.pixel(0, 0).r, 255) << int(f);
    EXPECT_NEAR(out.pixel(0, 0).a, 128, 1) << int(f);
  }
}

TEST(ImageResample, EnlargesSmoothlyAndRefusesBadSizes) {
  Image src(2, 1);
  src.setPixel(0, 0, {0, 0, 0, 255});
  src.setPixel(1, 0, {200, 200, 200, 255});
  const Image big = Resample(src, 4, 1);
  // Pixel centres 0.5, 1.5, 2.5, 3.5 map to -0.25, 0.25, 0.75, 1.25 in the source.
  EXPECT_EQ(big.pixel(0, 0).r, 0);
  EXPECT_EQ(big.pixel(1, 0).r, 50);
  EXPECT_EQ(big.pixel(2, 0).r, 150);
  EXPECT_EQ(big.pixel(3, 0).r, 200);
  EXPECT_TRUE(Resample(src, 0, 3).empty());
  EXPECT_TRUE(Resample(src, 1 << 20, 1 << 20).empty());
  EXPECT_TRUE(Resample(Image(), 3, 3).empty());
}

TEST(ImageMirror, MirrorSwapsColumnsAndFlipSwapsRows) {
  const Image src = Pattern();  // 7 x 5, every pixel distinct
  const int w = src.width(), h = src.height();
  const Image mirrored = MirrorLeftRight(src);
  const Image flipped = FlipTopBottom(src);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      EXPECT_EQ(mirrored.pixel(w - 1 - x, y), src.pixel(x, y)) << x << "," << y;
      EXPECT_EQ(flipped.pixel(x, h - 1 - y), src.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(Difference(MirrorLeftRight(mirrored), src), "");
  EXPECT_EQ(Difference(FlipTopBottom(flipped), src), "");
}

TEST(ImageGrey, LuminanceWeightsKeepWhiteAndAlpha) {
  struct Case {
    Rgba in;
    std::uint8_t grey;
  };
  const Case cases[] = {
      {{255, 255, 255, 255}, 255},  // the weights sum to 1024: white stays white
      {{255, 0, 0, 255}, 76},       // 306 * 255 / 1024
      {{0, 255, 0, 200}, 149},      // 601 * 255 / 1024, alpha kept
      {{0, 0, 255, 0}, 29},         // 117 * 255 / 1024
      {{10, 20, 30, 255}, 18},      // (3060 + 12020 + 3510) / 1024 = 18.15
  };
  for (const Case& c : cases) {
    const Image grey = ToGreyLevels(Image(1, 1, c.in));
    EXPECT_EQ(grey.pixel(0, 0), (Rgba{c.grey, c.grey, c.grey, c.in.a})) << int(c.in.r) << "," << int(c.in.g);
  }
}

TEST(ImageColours, CountStopsPastTheLimit) {
  Image two(4, 4, {255, 255, 255, 255});
  two.setPixel(1, 2, {0, 0, 0, 255});
  EXPECT_EQ(CountColours(two, 8), 2);
  EXPECT_EQ(CountColours(Pattern(), 1000), 35);  // 7 x 5 distinct pixels
  EXPECT_EQ(CountColours(Pattern(), 8), 9);      // one past the limit is enough to know
  EXPECT_EQ(CountColours(Image(), 8), 0);
}
