// The decoders' memory bounds from the other side: the densest codings the formats allow still
// decode (the data bound is not too strict), large real pictures decode holding one picture-sized
// buffer (no second raster or index copy), and TIFF bands land at the right rows in every
// orientation now that the general reader works a strip or tile row at a time.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <functional>
#include <string>
#include <vector>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "image_fixtures.h"
#include "platform/images/Image.h"

namespace {

using imagetest::PutLE16;
using platform::DecodeImage;
using platform::Image;
using platform::ImageFormat;
using platform::Rgba;

// --- fixtures ---

std::string TgaGreyRle(int width, int height, const std::string& packets) {
  std::string s(3, '\0');
  s[2] = char(11);  // run-length grey
  s += std::string(9, '\0');
  PutLE16(&s, std::uint32_t(width));
  PutLE16(&s, std::uint32_t(height));
  s += char(8);
  s += char(0x20);  // top-down rows
  return s + packets;
}

std::string Pcx8Coded(int width, int height, const std::string& data) {
  std::string s;
  s += char(0x0A), s += char(5), s += char(1), s += char(8);
  PutLE16(&s, 0);
  PutLE16(&s, 0);
  PutLE16(&s, std::uint32_t(width - 1));
  PutLE16(&s, std::uint32_t(height - 1));
  s.resize(65, '\0');
  s += char(1);
  PutLE16(&s, std::uint32_t(width));
  s.resize(128, '\0');
  return s + data;
}

struct TiffLayout {
  int width = 0, height = 0;
  int samples = 1;  // 8 bits each
  int photometric = PHOTOMETRIC_PALETTE;
  int orientation = ORIENTATION_TOPLEFT;
  int rowsPerStrip = 0;  // strips of this many rows, or
  int tile = 0;          // square tiles of this side (a multiple of 16)
  int compression = COMPRESSION_NONE;
};

// Written with libtiff; sample(x, y, s) gives the stored value, in the file's own row order.
std::string WriteTiff(const TiffLayout& t, const std::function<std::uint8_t(int, int, int)>& sample) {
  static int serial = 0;
  const auto path = testsupport::FreshDir("tiff_mem") / ("t" + std::to_string(serial++) + ".tif");
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) return {};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(t.width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(t.height));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, t.samples);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, t.photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, t.orientation);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, t.compression);
  if (t.photometric == PHOTOMETRIC_PALETTE) {
    // Entry i is (i, 255 - i, i / 2), scaled to 16 bits.
    std::vector<std::uint16_t> r(256), g(256), b(256);
    for (int i = 0; i < 256; ++i)
      r[i] = std::uint16_t(i * 257), g[i] = std::uint16_t((255 - i) * 257), b[i] = std::uint16_t((i / 2) * 257);
    TIFFSetField(tif, TIFFTAG_COLORMAP, r.data(), g.data(), b.data());
  }
  const int spp = t.samples;
  bool ok = true;
  if (t.tile > 0) {
    TIFFSetField(tif, TIFFTAG_TILEWIDTH, std::uint32_t(t.tile));
    TIFFSetField(tif, TIFFTAG_TILELENGTH, std::uint32_t(t.tile));
    std::vector<std::uint8_t> buf(std::size_t(t.tile) * t.tile * spp);
    for (int ty = 0; ty < t.height; ty += t.tile)
      for (int tx = 0; tx < t.width; tx += t.tile) {
        for (int y = 0; y < t.tile; ++y)
          for (int x = 0; x < t.tile; ++x)
            for (int s = 0; s < spp; ++s) buf[(std::size_t(y) * t.tile + x) * spp + s] = sample(tx + x, ty + y, s);
        ok = ok && TIFFWriteTile(tif, buf.data(), std::uint32_t(tx), std::uint32_t(ty), 0, 0) >= 0;
      }
  } else {
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, std::uint32_t(t.rowsPerStrip));
    std::vector<std::uint8_t> line(std::size_t(t.width) * spp);
    for (int y = 0; y < t.height; ++y) {
      for (int x = 0; x < t.width; ++x)
        for (int s = 0; s < spp; ++s) line[std::size_t(x) * spp + s] = sample(x, y, s);
      ok = ok && TIFFWriteScanline(tif, line.data(), std::uint32_t(y), 0) >= 0;
    }
  }
  TIFFClose(tif);
  return ok ? testsupport::ReadFileBytes(path) : std::string();
}

Rgba PaletteColour(std::uint8_t i) { return {i, std::uint8_t(255 - i), std::uint8_t(i / 2), 255}; }

std::uint8_t Stored(int x, int y, int s) { return std::uint8_t(x * 7 + y * 13 + s * 101); }

// --- the densest codings still decode ---

TEST(ImageDataBound, DensestRunLengthCodingsDecode) {
  // TGA: packets of 128 repeated pixels (2 bytes each) are exactly at the bound.
  std::string tgaPackets;
  for (int i = 0; i < 256 * 4 / 128; ++i) tgaPackets += std::string("\xff\x40", 2);
  const platform::ImageResult tga = DecodeImage(TgaGreyRle(256, 4, tgaPackets), ImageFormat::Tga);
  ASSERT_TRUE(tga) << tga.error;
  EXPECT_EQ(tga.image->pixel(255, 3), (Rgba{0x40, 0x40, 0x40, 255}));

  // PCX: runs of 63 bytes (2 bytes each), crossing row ends, exactly at the bound.
  std::string pcxRuns;
  for (int i = 0; i < 630 * 100 / 63; ++i) pcxRuns += std::string("\xff\x80", 2);
  const platform::ImageResult pcx = DecodeImage(Pcx8Coded(630, 100, pcxRuns), ImageFormat::Pcx);
  ASSERT_TRUE(pcx) << pcx.error;
  EXPECT_EQ(pcx.image->pixel(629, 99), (Rgba{0x80, 0x80, 0x80, 255}));

  // BMP: rows of four 255-pixel runs, each row closed by an end-of-line code.
  std::string bmpRows;
  for (int y = 0; y < 50; ++y) bmpRows += std::string("\xff\x01\xff\x01\xff\x01\xff\x01\x00\x00", 10);
  bmpRows += std::string("\x00\x01", 2);
  const platform::ImageResult bmp =
      DecodeImage(imagetest::BmpFile(1020, 50, 8, 1, {0, 0x00FF00}, bmpRows), ImageFormat::Bmp);
  ASSERT_TRUE(bmp) << bmp.error;
  EXPECT_EQ(bmp.image->pixel(1019, 0), (Rgba{0, 255, 0, 255}));
}

// --- one picture-sized buffer ---

constexpr int kBigSide = 4096;  // 64 MiB of RGBA
constexpr long kPictureMegabytes = 64;
// Room for the libraries' own small buffers; a second picture-sized copy (16 MiB of indices or
// grey samples, 64 MiB of raster) does not fit in it.
constexpr long kMarginMegabytes = 8;

struct BigCase {
  const char* name;
  ImageFormat format;
  std::function<std::string()> bytes;
  Rgba corner;  // the expected bottom-right pixel
};

class OneFullSizeBuffer : public ::testing::TestWithParam<BigCase> {};

TEST_P(OneFullSizeBuffer, LargePictureDecodesWithinPictureSizeAndMargin) {
  const BigCase& c = GetParam();
  const std::string bytes = c.bytes();
  ASSERT_FALSE(bytes.empty());
  const testsupport::BoundedResult r = testsupport::RunBounded(
      [&] {
        const platform::ImageResult img = DecodeImage(bytes, c.format);
        if (!img) return 1;
        return img.image->pixel(kBigSide - 1, kBigSide - 1) == c.corner ? 0 : 2;
      },
      testsupport::UnderSanitizer() ? 120.0 : 20.0, kPictureMegabytes + kMarginMegabytes);
  ASSERT_TRUE(r.finished) << (r.timedOut ? "timed out" : r.signalName);
  EXPECT_EQ(r.exitCode, 0) << "1: not decoded (out of memory?), 2: wrong pixel";
}

INSTANTIATE_TEST_SUITE_P(Formats, OneFullSizeBuffer,
                         ::testing::Values(BigCase{"tga_rle",
                                                   ImageFormat::Tga,
                                                   [] {
                                                     std::string packets;
                                                     for (int i = 0; i < kBigSide * kBigSide / 128; ++i)
                                                       packets += std::string("\xff\x21", 2);
                                                     return TgaGreyRle(kBigSide, kBigSide, packets);
                                                   },
                                                   {0x21, 0x21, 0x21, 255}},
                                           BigCase{"gif",
                                                   ImageFormat::Gif,
                                                   [] {
                                                     imagetest::GifLayout g;
                                                     g.screen_w = g.w = kBigSide;
                                                     g.screen_h = g.h = kBigSide;
                                                     g.palette = {{0, 0, 0, 255}, {10, 20, 30, 255}};
                                                     g.indices.assign(std::size_t(kBigSide) * kBigSide, 1);
                                                     return imagetest::GifFile(g);
                                                   },
                                                   {10, 20, 30, 255}},
                                           BigCase{"tiff_palette", ImageFormat::Tiff,
                                                   [] {
                                                     TiffLayout t;
                                                     t.width = t.height = kBigSide;
                                                     t.rowsPerStrip = 16;
                                                     t.compression = COMPRESSION_ADOBE_DEFLATE;
                                                     return WriteTiff(t, Stored);
                                                   },
                                                   PaletteColour(Stored(kBigSide - 1, kBigSide - 1, 0))}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- TIFF bands in every orientation ---

struct BandCase {
  const char* name;
  TiffLayout spec;
  bool flipX, flipY;  // how the stored rows and columns map onto the picture
};

class TiffBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(TiffBands, EveryPixelLandsWhereTheOrientationPutsIt) {
  const BandCase& c = GetParam();
  const TiffLayout& t = c.spec;
  const platform::ImageResult r = DecodeImage(WriteTiff(t, Stored), ImageFormat::Tiff);
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.image->width(), t.width);
  ASSERT_EQ(r.image->height(), t.height);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const int sx = c.flipX ? t.width - 1 - x : x, sy = c.flipY ? t.height - 1 - y : y;
      const Rgba want = t.photometric == PHOTOMETRIC_PALETTE
                            ? PaletteColour(Stored(sx, sy, 0))
                            : Rgba{Stored(sx, sy, 0), Stored(sx, sy, 1), Stored(sx, sy, 2), 255};
      ASSERT_EQ(r.image->pixel(x, y), want) << "pixel " << x << "," << y;
    }
}

TiffLayout Strips(int orientation) {
  TiffLayout t;
  t.width = 7;
  t.height = 11;  // strips of 3 rows: the last one is short
  t.rowsPerStrip = 3;
  t.orientation = orientation;
  return t;
}

TiffLayout Tiles(int orientation) {
  TiffLayout t;
  t.width = 40;
  t.height = 37;  // tiles of 16: the right and bottom ones overhang
  t.samples = 3;
  t.photometric = PHOTOMETRIC_RGB;
  t.tile = 16;
  // Deflated: this libtiff refuses uncompressed tiles whose size is not a multiple of 1 KiB.
  t.compression = COMPRESSION_ADOBE_DEFLATE;
  t.orientation = orientation;
  return t;
}

INSTANTIATE_TEST_SUITE_P(Orientations, TiffBands,
                         ::testing::Values(BandCase{"strips_top_left", Strips(ORIENTATION_TOPLEFT), false, false},
                                           BandCase{"strips_bottom_left", Strips(ORIENTATION_BOTLEFT), false, true},
                                           BandCase{"strips_top_right", Strips(ORIENTATION_TOPRIGHT), true, false},
                                           BandCase{"strips_bottom_right", Strips(ORIENTATION_BOTRIGHT), true, true},
                                           BandCase{"tiles_top_left", Tiles(ORIENTATION_TOPLEFT), false, false},
                                           BandCase{"tiles_bottom_left", Tiles(ORIENTATION_BOTLEFT), false, true},
                                           BandCase{"tiles_bottom_right", Tiles(ORIENTATION_BOTRIGHT), true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
