// Picture decoding and encoding: exact round trips for the lossless formats, tolerance for JPEG,
// hand-made BMP and GIF layouts, hostile input (truncated, forged sizes) and loading by name.
#include "platform/images/Image.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <functional>

#include "TestSupport.h"
#include "image_fixtures.h"
#include "image_test_pictures.h"

namespace image_test {

using namespace platform;
using imagetest::Difference;
using imagetest::Pattern;

// A failed encode is only recorded, since EXPECT_TRUE does not stop the test; the caller then goes
// on with whatever bytes were produced, so a later comparison may fail as well.
std::string Encode(const Image& img, ImageFormat f) {
  std::string bytes, error;
  EXPECT_TRUE(EncodeImage(img, f, &bytes, &error)) << error;
  return bytes;
}

// Returns a copy of the decoded picture, or an empty Image after recording the reader's error. The
// check on r keeps a failed decode from dereferencing a missing image, so callers can go on to
// compare sizes and report a mismatch.
Image Decode(const std::string& bytes, ImageFormat hint = ImageFormat::Unknown) {
  ImageResult r = DecodeImage(bytes, hint);
  EXPECT_TRUE(r) << r.error;
  return r ? *r.image : Image();
}

std::string GifOfPattern(int w, int h) {
  imagetest::GifLayout g;
  g.screen_w = g.w = w;
  g.screen_h = g.h = h;
  for (int i = 0; i < 16; ++i) g.palette.push_back({std::uint8_t(i * 16), std::uint8_t(255 - i * 16), 77, 255});
  // Steps by 7 through 16 palette entries: 0, 7, 14, 5, 12 and so on. As 7 and 16 share no factor,
  // all 16 indices appear before the sequence repeats, and neighbouring pixels in a row differ.
  for (int i = 0; i < w * h; ++i) g.indices.push_back(std::uint8_t((i * 7) % 16));
  return imagetest::GifFile(g);
}

// --- lossless round trips ---

class LosslessRoundTrip : public ::testing::TestWithParam<ImageFormat> {};

TEST_P(LosslessRoundTrip, PixelsWithAlphaComeBackExactly) {
  const Image original = Pattern();
  const std::string bytes = Encode(original, GetParam());
  // The encoded bytes must also be recognisable without a hint, as loading by content depends on
  // it.
  EXPECT_EQ(SniffImageFormat(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())), GetParam());
  EXPECT_EQ(Difference(original, Decode(bytes, GetParam())), "");
}

// Decodes without a hint, unlike the test above, so the reader has to be found from the content
// alone.
TEST_P(LosslessRoundTrip, OpaquePictureComesBackExactly) {
  const Image original = Pattern(9, 4, /*opaque=*/true);
  EXPECT_EQ(Difference(original, Decode(Encode(original, GetParam()))), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, LosslessRoundTrip,
                         ::testing::Values(ImageFormat::Png, ImageFormat::Tiff, ImageFormat::Bmp, ImageFormat::Jp2));

TEST(ImageResolution, PngAndTiffKeepDotsPerInch) {
  Image img = Pattern();
  // The two axes differ on purpose: swapped horizontal and vertical values would fail both checks
  // below.
  img.setDpi(300, 150);
  for (ImageFormat f : {ImageFormat::Png, ImageFormat::Tiff, ImageFormat::Jpeg, ImageFormat::Bmp}) {
    const Image back = Decode(Encode(img, f));
    // PNG and BMP store whole pixels per metre, so 300 dpi comes back within a hair.
    EXPECT_NEAR(back.dpiX(), 300, 0.02) << int(f);
    // One pixel per metre is 0.0254 dpi, so rounding to the nearest whole number costs at most
    // 0.0127. For example, 150 dpi is 5905.51 pixels per metre; stored as 5906 it reads back as
    // 150.012, inside the 0.02 allowed.
    EXPECT_NEAR(back.dpiY(), 150, 0.02) << int(f);
  }
  EXPECT_EQ(Decode(Encode(Pattern(), ImageFormat::Png)).dpiX(), 0);  // none recorded: unknown
}

// --- JPEG ---

TEST(ImageJpeg, ColourPictureWithinTolerance) {
  const Image original = imagetest::Gradient();
  EncodeOptions best;
  // Top quality keeps quantisation loss small, so that the tolerance of 12 below is mostly spent
  // on the chroma loss.
  best.jpeg_quality = 100;
  std::string bytes, error;
  ASSERT_TRUE(EncodeImage(original, ImageFormat::Jpeg, &bytes, &error, best)) << error;
  // Chroma is stored at half resolution, so a steep colour ramp moves by several levels.
  EXPECT_EQ(Difference(original, Decode(bytes, ImageFormat::Jpeg), 12), "");
}

TEST(ImageJpeg, AlphaIsCompositedOverWhite) {
  // The pixels are black with zero alpha, so an encoder that merely dropped alpha would write a
  // black picture. Compositing gives 0 * 0 + 255 * 1 = 255 in each channel.
  Image clear(16, 16, {0, 0, 0, 0});
  const Image back = Decode(Encode(clear, ImageFormat::Jpeg));
  EXPECT_EQ(Difference(Image(16, 16, {255, 255, 255, 255}), back, 2), "");
}

TEST(ImageJpeg, GreyFileBecomesGreyRgb) {
  std::vector<std::uint8_t> grey;
  // 64 samples rising from 0 to 252 in steps of 4, row by row; the largest still fits a byte.
  for (int i = 0; i < 64; ++i) grey.push_back(std::uint8_t(i * 4));
  const Image back = Decode(imagetest::GreyJpeg(8, 8, grey));
  Image expected(8, 8);
  // Sample i lies at column i % 8, row i / 8: sample 10 has the value 40 and belongs at (2, 1).
  for (int i = 0; i < 64; ++i) expected.setPixel(i % 8, i / 8, {grey[i], grey[i], grey[i], 255});
  EXPECT_EQ(Difference(expected, back, 6), "");
}

// --- BMP layouts, built byte by byte ---

struct BmpCase {
  const char* name;
  // Builds the file when the test runs, so the table holds only recipes and not finished files.
  std::function<std::string()> bytes;
  int width, height;
  // Holds width * height entries; the test indexes it without checking its length.
  std::vector<Rgba> expected;  // top row first
};

class BmpLayouts : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpLayouts, DecodesToExpectedPixels) {
  // The hint is given, so these cases test the BMP reader itself and not the recognition of the
  // format.
  const BmpCase& c = GetParam();
  const Image img = Decode(c.bytes(), ImageFormat::Bmp);
  // The sizes are asserted before the pixel loop: a wrong or empty picture ends the test here and
  // is never read outside its bounds.
  ASSERT_EQ(img.width(), c.width);
  ASSERT_EQ(img.height(), c.height);
  for (int i = 0; i < c.width * c.height; ++i)
    EXPECT_EQ(img.pixel(i % c.width, i / c.width), c.expected[std::size_t(i)]) << "pixel " << i;
}

// kNone has zero colour as well as zero alpha, and pixels are compared on the whole value, so
// clear pixels must come back with their colour cleared too.
const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255}, kNone{0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Bmp, BmpLayouts,
    ::testing::Values(
        // 24-bit, bottom-up, rows padded from 9 to 12 bytes.
        BmpCase{"rgb24",
                [] {
                  // Pixels are stored blue, green, red. The first 12 bytes are the bottom row, 00
                  // 00 ff being red; the last pixel of the second row, 1e 14 0a, reads as (10, 20,
                  // 30). The explicit length 24 is needed because the data holds zero bytes, at
                  // which a plain literal would end.
                  return imagetest::BmpFile(3, 2, 24, 0, {},
                                            std::string("\x00\x00\xff\x00\xff\x00\xff\x00\x00\0\0\0"
                                                        "\xff\xff\xff\x00\x00\x00\x1e\x14\x0a\0\0\0",
                                                        24));
                },
                3,
                2,
                {kWhite, kBlack, {10, 20, 30, 255}, kRed, kGreen, kBlue}},
        // 8-bit palette of three colours, top-down (negative height).
        BmpCase{"palette8_topdown",
                [] {
                  // The palette is written as 0xRRGGBB. With a negative height the first stored
                  // row is the top one: indices 0, 1 give red and green, then 2, 0 give blue and
                  // red. Two zero bytes pad each row to four.
                  return imagetest::BmpFile(2, -2, 8, 0, {0xFF0000, 0x00FF00, 0x0000FF},
                                            std::string("\x00\x01\0\0\x02\x00\0\0", 8));
                },
                2,
                2,
                {kRed, kGreen, kBlue, kRed}},
        // 1-bit row crossing a byte boundary.
        BmpCase{"mono9",
                [] {
                  // Bits are read from the high end: 0xA5 is 10100101 and gives the first eight
                  // pixels, and the top bit of 0x80 gives the ninth. The two bytes in use are
                  // padded to four.
                  return imagetest::BmpFile(9, 1, 1, 0, {0x000000, 0xFFFFFF}, std::string("\xA5\x80\0\0", 4));
                },
                9,
                1,
                {kWhite, kBlack, kWhite, kBlack, kBlack, kWhite, kBlack, kWhite, kWhite}},
        // 32-bit with the fourth byte all zero: writers that ignore alpha; must read opaque.
        BmpCase{"rgb32_zero_alpha",
                [] { return imagetest::BmpFile(2, 1, 32, 0, {}, std::string("\xff\x00\x00\x00\x00\xff\x00\x00", 8)); },
                2,
                1,
                {kBlue, kGreen}},
        // 32-bit with real alpha.
        BmpCase{"rgb32_alpha",
                [] { return imagetest::BmpFile(2, 1, 32, 0, {}, std::string("\xff\x00\x00\x80\x00\x00\x00\x00", 8)); },
                2,
                1,
                {{0, 0, 255, 128}, kNone}},
        // 16-bit 5-5-5: full red and full blue.
        BmpCase{"rgb555",
                [] { return imagetest::BmpFile(2, 1, 16, 0, {}, std::string("\x00\x7c\x1f\x00", 4)); },
                2,
                1,
                {kRed, kBlue}},
        // RLE8: run of 3 red, end of line, literal of 3 (green blue red, padded), end of bitmap.
        BmpCase{"rle8",
                [] {
                  // 03 00 is the run and 00 00 ends the line. 00 03 announces three literal
                  // indices, 01 02 00, and one more zero pads them to an even count. 00 01 ends
                  // the bitmap. Rows are stored bottom first, so the run of red ends up in the
                  // lower row.
                  return imagetest::BmpFile(3, 2, 8, 1, {0xFF0000, 0x00FF00, 0x0000FF},
                                            std::string("\x03\x00\x00\x00\x00\x03\x01\x02\x00\x00\x00\x01", 12));
                },
                3,
                2,
                {kGreen, kBlue, kRed, kRed, kRed, kRed}},
        // RLE4: a run alternating two nibbles, then a delta that skips the rest (left transparent).
        BmpCase{"rle4_delta",
                [] {
                  // 03 01 writes three pixels from the nibbles 0 and 1 in turn: red, green, red.
                  // 00 02 00 01 moves zero columns across and one row up, and 00 01 ends the
                  // bitmap. The fourth pixel of the bottom row and the whole top row are therefore
                  // never written.
                  return imagetest::BmpFile(4, 2, 4, 2, {0xFF0000, 0x00FF00},
                                            std::string("\x03\x01\x00\x02\x00\x01\x00\x01", 8));
                },
                4,
                2,
                {kNone, kNone, kNone, kNone, kRed, kGreen, kRed, kNone}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- TIFF layouts other than our own, written with libtiff ---

TEST(ImageTiff, AssociatedAlphaIsMadeStraight) {
  // Premultiplied (200, 100, 0) at alpha 128 is straight (255, 127.5, 0).
  const std::string bytes =
      imagetest::TiffFile(1, 1, 8, 4, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA, std::string("\x80\x40\x00\x80", 4));
  // The stored bytes are 128, 64, 0 with alpha 128. Dividing by alpha gives 128 * 255 / 128 = 255
  // and 64 * 255 / 128 = 127.5; the tolerance of 1 below accepts rounding either way.
  const Image img = Decode(bytes, ImageFormat::Tiff);
  EXPECT_EQ(Difference(img, Image(1, 1, {255, 128, 0, 128}), 1), "");
}

TEST(ImageTiff, PaletteAndSixteenBitGreyGoThroughTheGeneralReader) {
  // 2-entry colour map, 16-bit entries: red then blue; a 4 x 1 row of 1-bit indices 0101.
  const std::vector<std::uint16_t> map = {0xFFFF, 0, 0, 0, 0, 0xFFFF};
  // A TIFF colour map lists the reds of both entries, then the greens, then the blues, so entry 0
  // is (FFFF, 0, 0) and entry 1 is (0, 0, FFFF). In 0x50 the upper four bits, 0101, are the
  // pixels; the lower four only fill the byte.
  const Image pal = Decode(imagetest::TiffFile(4, 1, 1, 1, PHOTOMETRIC_PALETTE, -1, std::string("\x50", 1), map));
  Image want(4, 1);
  for (int x = 0; x < 4; ++x) want.setPixel(x, 0, x % 2 ? kBlue : kRed);
  EXPECT_EQ(Difference(pal, want), "");

  // 0x8080 is 128 * 257, so it comes down to exactly 128 whether a reader keeps the high byte or
  // scales by 255 / 65535.
  const std::uint16_t grey16[] = {0, 0x8080, 0xFFFF};
  const Image grey = Decode(imagetest::TiffFile(3, 1, 16, 1, PHOTOMETRIC_MINISBLACK, -1,
                                                std::string(reinterpret_cast<const char*>(grey16), 6)));
  EXPECT_EQ(Difference(grey,
                       [] {
                         Image g(3, 1);
                         g.setPixel(0, 0, {0, 0, 0, 255});
                         g.setPixel(1, 0, {128, 128, 128, 255});
                         g.setPixel(2, 0, {255, 255, 255, 255});
                         return g;
                       }()),
            "");
}

// --- GIF, written with giflib's encoder ---

TEST(ImageGif, InterlacedFrameWithTransparencyOnLargerScreen) {
  // The frame covers columns 1 to 3 and rows 1 to 9 of a 5 x 10 screen, which leaves a border on
  // the left, right and top to show that the frame offset is honoured.
  imagetest::GifLayout g;
  g.screen_w = 5;
  g.screen_h = 10;
  g.left = 1;
  g.top = 1;
  g.w = 3;
  g.h = 9;  // nine rows touch all four interlace passes
  g.interlace = true;
  // Index 3 is white in the palette, so a reader that ignored transparency would show white where
  // clear pixels are expected.
  g.transparent = 3;
  g.palette = {kRed, kGreen, kBlue, kWhite};
  // Colours change from one row to the next, so a row put in the wrong place by the interlace
  // order shows up unless it is off by a multiple of three rows.
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) g.indices.push_back(std::uint8_t(x == 2 ? 3 : (y + x) % 3));
  const Image img = Decode(imagetest::GifFile(g), ImageFormat::Gif);
  ASSERT_EQ(img.width(), 5);
  ASSERT_EQ(img.height(), 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 5; ++x) {
      Rgba want = kNone;  // outside the frame and the transparent index stay clear
      const int fx = x - 1, fy = y - 1;
      // Only two of the three frame columns carry colour, hence fx < 2. For example, screen pixel
      // (2, 4) is frame pixel (1, 3), index (3 + 1) % 3 = 1, which is green.
      if (fx >= 0 && fx < 2 && fy >= 0 && fy < 9) want = g.palette[std::size_t((fy + fx) % 3)];
      EXPECT_EQ(img.pixel(x, y), want) << x << "," << y;
    }
}

// --- hostile input ---

struct Source {
  const char* name;
  // Called inside the test body, so a failure while building the file counts against the case that
  // needs it.
  std::function<std::string()> bytes;
};

class TruncatedFiles : public ::testing::TestWithParam<Source> {};

TEST_P(TruncatedFiles, AreRefusedWithAReason) {
  const std::string whole = GetParam().bytes();
  // Proves the fixture good first; otherwise the refusals below could come from a bad file and not
  // from the cut.
  ASSERT_TRUE(DecodeImage(whole)) << "the whole file must decode";
  // Fixed lengths cut inside the first headers, fractions cut in the body, and the last one
  // removes just the tail. Files must be longer than 30 bytes: a shorter one would make the
  // unsigned subtraction wrap, and substr would then keep the whole file.
  for (std::size_t keep : {std::size_t(1), std::size_t(8), std::size_t(20), whole.size() / 4, whole.size() / 2,
                           whole.size() * 3 / 4, whole.size() - 30}) {
    const ImageResult r = DecodeImage(std::string_view(whole).substr(0, keep));
    EXPECT_FALSE(r) << "kept " << keep << " of " << whole.size();
    EXPECT_FALSE(r.error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TruncatedFiles,
    ::testing::Values(Source{"png", [] { return Encode(Pattern(40, 30), ImageFormat::Png); }},
                      Source{"jpeg", [] { return Encode(imagetest::Gradient(40, 30), ImageFormat::Jpeg); }},
                      Source{"tiff", [] { return Encode(Pattern(40, 30), ImageFormat::Tiff); }},
                      Source{"bmp", [] { return Encode(Pattern(40, 30), ImageFormat::Bmp); }},
                      Source{"gif", [] { return GifOfPattern(40, 30); }},
                      Source{"jp2", [] { return Encode(Pattern(40, 30), ImageFormat::Jp2); }}),
    [](const auto& info) { return std::string(info.param.name); });

class CorruptedFiles : public ::testing::TestWithParam<Source> {};

// Every byte in turn overwritten with values that upset lengths and codes: the decoder may
// accept or refuse, but must return (the sanitizer build turns any overrun into a failure).
TEST_P(CorruptedFiles, NeverCrashAndAlwaysExplainRefusal) {
  const std::string whole = GetParam().bytes();
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Zero empties a count or length, 0xff makes it the largest unsigned byte or -1 when signed,
    // and 0x7f is the largest positive signed byte.
    for (char v : {'\x00', '\xff', '\x7f'}) {
      // Starts again from the good file, so just one byte is wrong at a time. Each byte costs
      // three decodes, which is why the sources below are kept small.
      std::string bad = whole;
      bad[i] = v;
      const ImageResult r = DecodeImage(bad);
      // An accepted file must yield a picture with pixels and a refused one must give a reason;
      // success with an empty image counts as a failure.
      EXPECT_TRUE(r ? !r.image->empty() : !r.error.empty()) << "byte " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CorruptedFiles,
    ::testing::Values(Source{"png", [] { return Encode(Pattern(), ImageFormat::Png); }},
                      Source{"jpeg", [] { return Encode(imagetest::Gradient(8, 8), ImageFormat::Jpeg); }},
                      Source{"tiff", [] { return Encode(Pattern(), ImageFormat::Tiff); }},
                      Source{"bmp", [] { return Encode(Pattern(), ImageFormat::Bmp); }},
                      Source{"bmp_rle",
                             [] {
                               return imagetest::BmpFile(
                                   3, 2, 8, 1, {0xFF0000, 0x00FF00},
                                   std::string("\x03\x00\x00\x00\x00\x03\x01\x00\x01\x00\x00\x01", 12));
                             }},
                      Source{"gif", [] { return GifOfPattern(7, 5); }},
                      Source{"jp2", [] { return Encode(Pattern(), ImageFormat::Jp2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageHostile, ForgedSizesAreRefusedBeforeAllocating) {
  // A 65535 x 65535 screen with a two-colour palette, and a frame of the same size whose data
  // stops after the code size byte. The length 30 keeps the embedded zero bytes.
  std::string huge_gif(
      "GIF89a\xff\xff\xff\xff\x80\x00\x00"
      "\x00\x00\x00\xff\xff\xff"
      ",\x00\x00\x00\x00\xff\xff\xff\xff\x00\x02",
      30);
  // 100000 * 100000 is 10,000,000,000, which wraps to 1,410,065,408 in 32 bits, so the pixel count
  // has to be worked out in a wider type or checked by division.
  std::string huge_bmp = imagetest::BmpFile(100000, 100000, 24, 0, {}, std::string(64, '\0'));
  for (const std::string& bytes : {imagetest::PngHeaderOnly(60000, 60000), huge_gif, huge_bmp}) {
    const ImageResult r = DecodeImage(bytes);
    EXPECT_FALSE(r);
    // The wording matters: these files are also far too short, and a complaint about missing data
    // would mean that the size check did not come first.
    EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
  }
}

TEST(ImageHostile, BmpHeaderCountsAreCheckedAgainstTheFile) {
  // Pixel offset past the end; palette claiming more entries than present; RLE without an end.
  std::string far_offset = imagetest::BmpFile(2, 2, 24, 0, {}, std::string(16, '\0'));
  // Bytes 10 to 13 of a BMP hold the offset of the pixels, low byte first. Setting the lower two
  // to 0xff makes it at least 65535, far beyond this small file.
  far_offset[10] = '\xff';
  far_offset[11] = '\xff';
  std::string short_palette = imagetest::BmpFile(1, 1, 8, 0, {0}, std::string(4, '\0'));
  short_palette[46] = '\xff';  // colours used: 255, only one stored
  // Two runs of four cover at most 8 of the 16 pixels, and then the data stops with no end marker.
  const std::string endless_rle = imagetest::BmpFile(4, 4, 8, 1, {0}, std::string("\x04\x00\x04\x00", 4));
  for (const std::string& bytes : {far_offset, short_palette, endless_rle}) {
    const ImageResult r = DecodeImage(bytes);
    EXPECT_FALSE(r);
    // rfind with position 0 matches only at the start, so this is a prefix test. No hint was
    // given, so the file must still be recognised as BMP and the error must come from that reader.
    EXPECT_EQ(r.error.rfind("BMP: ", 0), 0u) << r.error;
  }
}

TEST(ImageHostile, GarbageAndEmptyInputFail) {
  EXPECT_FALSE(DecodeImage(std::string_view()));
  // 300 bytes are enough to hold the common headers, so the refusal rests on the content and not
  // on a lack of data.
  const ImageResult r = DecodeImage(std::string(300, '\x5a'));
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, "Unknown file format");
}

// --- acceptance: every format decodes and re-encodes as PNG ---

class ReencodeAsPng : public ::testing::TestWithParam<Source> {};

TEST_P(ReencodeAsPng, DecodedPictureSurvivesPng) {
  const Image decoded = Decode(GetParam().bytes());
  // Stops here if decoding failed; otherwise two empty pictures might be compared and found equal.
  ASSERT_FALSE(decoded.empty());
  EXPECT_EQ(Difference(decoded, Decode(Encode(decoded, ImageFormat::Png), ImageFormat::Png)), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, ReencodeAsPng,
                         ::testing::Values(Source{"png", [] { return Encode(Pattern(), ImageFormat::Png); }},
                                           Source{"jpeg",
                                                  [] { return Encode(imagetest::Gradient(), ImageFormat::Jpeg); }},
                                           Source{"tiff", [] { return Encode(Pattern(), ImageFormat::Tiff); }},
                                           Source{"bmp",
                                                  [] {
                                                    // A half-transparent blue beside an opaque (48, 32,
                                                    // 16), so partial alpha has to survive the PNG as
                                                    // well.
                                                    return imagetest::BmpFile(
                                                        2, 1, 32, 0, {},
                                                        std::string("\xff\x00\x00\x80\x10\x20\x30\xff", 8));
                                                  }},
                                           Source{"gif", [] { return GifOfPattern(7, 5); }},
                                           Source{"jp2", [] { return Encode(Pattern(), ImageFormat::Jp2); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- files ---

TEST(ImageFiles, SaveAndLoadByExtensionAnyCase) {
  const auto dir = testsupport::FreshDir("images");
  const Image original = Pattern();
  // These are the lossless formats, so the comparison after loading can be exact; the mixed case
  // checks that both saving and loading ignore it.
  for (const char* name : {"a.png", "b.TIF", "c.Tiff", "d.bmp", "e.JP2"}) {
    ASSERT_TRUE(SaveImage(original, dir / name)) << name;
    const ImageResult r = LoadImage(dir / name);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(Difference(original, *r.image), "") << name;
  }
  EXPECT_EQ(ImageFormatFromExtension("x.JPEG"), ImageFormat::Jpeg);
  EXPECT_EQ(ImageFormatFromExtension("x.j2k"), ImageFormat::Jp2);
  EXPECT_EQ(ImageFormatFromExtension("x.Gif"), ImageFormat::Gif);
}

TEST(ImageFiles, UnknownOrWrongExtensionFallsBackToContent) {
  const auto dir = testsupport::FreshDir("images");
  const Image original = Pattern();
  // The bytes are written directly because SaveImage chooses the format from the name and could
  // not produce a file whose name and content disagree.
  testsupport::WriteFileBytes(dir / "picture.dat", Encode(original, ImageFormat::Tiff));
  testsupport::WriteFileBytes(dir / "misnamed.jpg", Encode(original, ImageFormat::Png));
  testsupport::WriteFileBytes(dir / "noext", Encode(original, ImageFormat::Bmp));
  for (const char* name : {"picture.dat", "misnamed.jpg", "noext"}) {
    const ImageResult r = LoadImage(dir / name);
    ASSERT_TRUE(r) << name << ": " << r.error;
    EXPECT_EQ(Difference(original, *r.image), "") << name;
  }
}

TEST(ImageFiles, FailuresNameTheFileAndKeepTheOldOne) {
  const auto dir = testsupport::FreshDir("images");
  const ImageResult missing = LoadImage(dir / "none.png");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error.find("none.png"), std::string::npos);

  ASSERT_TRUE(SaveImage(Pattern(), dir / "keep.png"));
  // The file is compared byte for byte afterwards, so even a rewrite with an equal picture but
  // different bytes would be noticed.
  const std::string before = testsupport::ReadFileBytes(dir / "keep.png");
  EXPECT_FALSE(SaveImage(Pattern(), dir / "keep.xyz"));  // no writer for the extension
  // The name is valid and the file exists, so the empty picture has to be refused before the old
  // file is truncated or replaced.
  EXPECT_FALSE(SaveImage(Image(), dir / "keep.png"));    // nothing to save
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "keep.png"), before);
}

}  // namespace image_test
