// GIF writing: the header laid out byte by byte for a two-colour picture, exact colours up to 256,
// the transparent entry, partial alpha on white, quantisation past 256 colours, the size limit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "image_test_pictures.h"
#include "platform/images/Image.h"

using namespace platform;

namespace {

std::string EncodeGif(const Image& image) {
  std::string bytes, error;
  EXPECT_TRUE(EncodeImage(image, ImageFormat::Gif, &bytes, &error)) << error;
  return bytes;
}

Image DecodeGif(const std::string& bytes) {
  ImageResult r = DecodeImage(bytes, ImageFormat::Gif);
  EXPECT_TRUE(r) << r.error;
  return r ? *r.image : Image();
}

// A 2 x 1 picture, red then blue: signature, 16-bit little-endian screen size, a global colour
// table of two entries (packed byte 0x80 | colour resolution | size code 0), the two colours, and
// an image descriptor of the whole screen (0x2C, origin 0, 0, size 2 x 1, no local table).
TEST(ImageGifWrite, HeaderOfATwoColourPictureIsLaidOutAsTheFormatSays) {
  Image image(2, 1, {255, 0, 0, 255});
  image.setPixel(1, 0, {0, 0, 255, 255});
  const std::string bytes = EncodeGif(image);
  ASSERT_GE(bytes.size(), 29u);
  EXPECT_EQ(bytes.substr(0, 3), "GIF");
  EXPECT_EQ(bytes.substr(6, 4), std::string("\x02\x00\x01\x00", 4));
  EXPECT_EQ(static_cast<unsigned char>(bytes[10]) & 0x87, 0x80);
  EXPECT_EQ(bytes.substr(13, 6), std::string("\xff\x00\x00\x00\x00\xff", 6));
  EXPECT_EQ(bytes.substr(19, 10), std::string("\x2c\x00\x00\x00\x00\x02\x00\x01\x00\x00", 10));
  EXPECT_EQ(bytes.back(), '\x3b');  // trailer
  EXPECT_EQ(imagetest::Difference(image, DecodeGif(bytes)), "");
}

TEST(ImageGifWrite, OpaquePictureOfFewColoursComesBackExactly) {
  const Image original = imagetest::Pattern(9, 4, /*opaque=*/true);
  EXPECT_EQ(imagetest::Difference(original, DecodeGif(EncodeGif(original))), "");
}

// Fully transparent pixels stay transparent; partial alpha is laid on white and becomes opaque.
TEST(ImageGifWrite, TransparentPixelsKeepTheirEntryAndPartialAlphaLiesOnWhite) {
  Image image(3, 1, {10, 20, 30, 255});
  image.setPixel(1, 0, {0, 0, 0, 0});
  image.setPixel(2, 0, {0, 0, 0, 128});
  const Image back = DecodeGif(EncodeGif(image));
  ASSERT_EQ(back.width(), 3);
  EXPECT_EQ(back.pixel(0, 0), (Rgba{10, 20, 30, 255}));
  EXPECT_EQ(back.pixel(1, 0).a, 0);
  EXPECT_EQ(back.pixel(2, 0), (Rgba{127, 127, 127, 255}));
}

// A smooth picture of 4096 colours is quantised: at most 256 colours come back, each pixel near.
TEST(ImageGifWrite, MoreThan256ColoursAreQuantisedCloseToTheOriginal) {
  const Image original = imagetest::Gradient(64, 64);
  const Image back = DecodeGif(EncodeGif(original));
  EXPECT_EQ(imagetest::Difference(original, back, 40), "");  // median cut over 5-bit channels
  std::set<std::tuple<int, int, int>> colours;
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) colours.insert({back.pixel(x, y).r, back.pixel(x, y).g, back.pixel(x, y).b});
  EXPECT_LE(colours.size(), 256u);
  EXPECT_GT(colours.size(), 16u);
}

TEST(ImageGifWrite, ASideOver65535PixelsIsRefused) {
  std::string bytes, error;
  EXPECT_FALSE(EncodeImage(Image(65536, 1, {1, 2, 3, 255}), ImageFormat::Gif, &bytes, &error));
  EXPECT_NE(error.find("65535"), std::string::npos);
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
