// The hand-written PCX and TGA readers: fixtures built byte by byte here so each shows the layout
// it exercises; loading by extension and by content; forged and cut-short files refused cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "image_fixtures.h"
#include "platform/files/SafeFile.h"
#include "platform/images/Image.h"

namespace {

using imagetest::PutLE16;
using platform::DecodeImage;
using platform::ImageFormat;
using platform::Rgba;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

// PCX header: 128 bytes. palette16 fills the EGA palette (RGB triples).
std::string PcxHeader(int w, int h, int bits, int planes, int lineBytes, bool coded,
                      const std::vector<Rgba>& palette16 = {}, int dpi = 0) {
  std::string s;
  s += char(0x0A);
  s += char(5);
  s += char(coded ? 1 : 0);
  s += char(bits);
  PutLE16(&s, 0);
  PutLE16(&s, 0);
  PutLE16(&s, std::uint32_t(w - 1));
  PutLE16(&s, std::uint32_t(h - 1));
  PutLE16(&s, std::uint32_t(dpi));
  PutLE16(&s, std::uint32_t(dpi));
  for (int i = 0; i < 16; ++i) {
    const Rgba c = i < int(palette16.size()) ? palette16[i] : Rgba{};
    s += char(c.r), s += char(c.g), s += char(c.b);
  }
  s += char(0);
  s += char(planes);
  PutLE16(&s, std::uint32_t(lineBytes));
  PutLE16(&s, 1);
  s.resize(128, '\0');
  return s;
}

// Run-length codes bytes the PCX way (every value >= 0xC0 needs a run of its own).
std::string PcxRle(const std::string& raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size();) {
    std::size_t n = 1;
    while (i + n < raw.size() && raw[i + n] == raw[i] && n < 63) ++n;
    if (n > 1 || (std::uint8_t(raw[i]) & 0xC0) == 0xC0) out += char(0xC0 | n);
    out += raw[i];
    i += n;
  }
  return out;
}

// 24-bit PCX, 3 planes: a 3 x 2 picture of red, green, blue / white, white, red.
std::string Pcx24(bool coded) {
  const std::vector<Rgba> px = {kRed, kGreen, kBlue, kWhite, kWhite, kRed};
  std::string raw;
  for (int y = 0; y < 2; ++y)
    for (int plane = 0; plane < 3; ++plane) {
      for (int x = 0; x < 3; ++x) {
        const Rgba c = px[y * 3 + x];
        raw += char(plane == 0 ? c.r : plane == 1 ? c.g : c.b);
      }
      raw += char(0);  // even line length: 4 bytes
    }
  return PcxHeader(3, 2, 8, 3, 4, coded, {}, 150) + (coded ? PcxRle(raw) : raw);
}

// 8-bit PCX with the 256-colour palette at the end: indices 0, 1, 2, 1 in a 2 x 2.
std::string Pcx8() {
  std::string raw = {char(0), char(1), char(2), char(1)};
  std::string s = PcxHeader(2, 2, 8, 1, 2, true) + PcxRle(raw);
  s += char(12);
  std::string pal(768, '\0');
  pal[0] = char(255);  // 0 red
  pal[4] = char(255);  // 1 green
  pal[8] = char(255);  // 2 blue
  return s + pal;
}

// 16-colour PCX in four bit planes: index 3 (bits 0 and 1) and index 8 (bit 3) in a 2 x 1.
std::string Pcx16() {
  std::vector<Rgba> pal(16, Rgba{});
  pal[3] = kGreen;
  pal[8] = kBlue;
  std::string raw;
  raw += char(0x80), raw += char(0);  // plane 0: pixel 0
  raw += char(0x80), raw += char(0);  // plane 1: pixel 0
  raw += char(0x00), raw += char(0);  // plane 2
  raw += char(0x40), raw += char(0);  // plane 3: pixel 1
  return PcxHeader(2, 1, 1, 4, 2, false, pal) + raw;
}

// TGA header (18 bytes).
std::string TgaHeader(int type, int mapType, int mapLength, int mapBits, int w, int h, int bits, int descriptor) {
  std::string s;
  s += char(0), s += char(mapType), s += char(type);
  PutLE16(&s, 0);
  PutLE16(&s, std::uint32_t(mapLength));
  s += char(mapBits);
  PutLE16(&s, 0), PutLE16(&s, 0);
  PutLE16(&s, std::uint32_t(w)), PutLE16(&s, std::uint32_t(h));
  s += char(bits), s += char(descriptor);
  return s;
}

std::string Bgr(Rgba c) { return {char(c.b), char(c.g), char(c.r)}; }
std::string Bgra(Rgba c) { return Bgr(c) + char(c.a); }

// 2 x 2 true colour, bottom-up rows (the TGA default): file rows are bottom first.
std::string Tga24BottomUp() {
  return TgaHeader(2, 0, 0, 0, 2, 2, 24, 0) + Bgr(kWhite) + Bgr(kRed) + Bgr(kRed) + Bgr(kGreen);
}

// 2 x 2, 32-bit, top-down, run-length: a run of two half-transparent blue, then two raw pixels.
std::string Tga32Rle() {
  const Rgba halfBlue{0, 0, 255, 128};
  std::string s = TgaHeader(10, 0, 0, 0, 2, 2, 32, 0x28);
  s += char(0x81) + Bgra(halfBlue);
  s += char(0x01) + Bgra(kRed) + Bgra(kGreen);
  return s;
}

// 2 x 1 colour-mapped with a 24-bit map of two entries.
std::string TgaMapped() { return TgaHeader(1, 1, 2, 24, 2, 1, 8, 0x20) + Bgr(kBlue) + Bgr(kRed) + char(1) + char(0); }

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string WithFooter(std::string s) {
  s += std::string(8, '\0');
  s += "TRUEVISION-XFILE.";
  s += '\0';
  return s;
}

struct Expected {
  const char* name;
  std::string (*make)();
  ImageFormat format;
  int width, height;
  std::vector<Rgba> pixels;  // row by row, top first
};

class PcxTgaDecode : public ::testing::TestWithParam<Expected> {};

TEST_P(PcxTgaDecode, GivesThePixelsTopRowFirst) {
  const Expected& e = GetParam();
  const auto r = DecodeImage(e.make(), e.format);
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.image->width(), e.width);
  ASSERT_EQ(r.image->height(), e.height);
  for (int y = 0; y < e.height; ++y)
    for (int x = 0; x < e.width; ++x) EXPECT_EQ(r.image->pixel(x, y), e.pixels[y * e.width + x]) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PcxTgaDecode,
    ::testing::Values(
        Expected{"pcx24coded",
                 [] { return Pcx24(true); },
                 ImageFormat::Pcx,
                 3,
                 2,
                 {kRed, kGreen, kBlue, kWhite, kWhite, kRed}},
        Expected{"pcx24raw",
                 [] { return Pcx24(false); },
                 ImageFormat::Pcx,
                 3,
                 2,
                 {kRed, kGreen, kBlue, kWhite, kWhite, kRed}},
        Expected{"pcx8palette", Pcx8, ImageFormat::Pcx, 2, 2, {kRed, kGreen, kBlue, kGreen}},
        Expected{"pcx16planes", Pcx16, ImageFormat::Pcx, 2, 1, {kGreen, kBlue}},
        Expected{"tga24bottomup", Tga24BottomUp, ImageFormat::Tga, 2, 2, {kRed, kGreen, kWhite, kRed}},
        Expected{"tga32rle", Tga32Rle, ImageFormat::Tga, 2, 2, {{0, 0, 255, 128}, {0, 0, 255, 128}, kRed, kGreen}},
        Expected{"tgamapped", TgaMapped, ImageFormat::Tga, 2, 1, {kRed, kBlue}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PcxTga, PcxKeepsItsResolution) {
  const auto r = DecodeImage(Pcx24(true), ImageFormat::Pcx);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.image->dpiX(), 150);
}

TEST(PcxTga, ExtensionsAndContentChooseTheReaders) {
  EXPECT_EQ(platform::ImageFormatFromExtension("a/B.PCX"), ImageFormat::Pcx);
  EXPECT_EQ(platform::ImageFormatFromExtension("plan.tga"), ImageFormat::Tga);
  const std::string pcx8 = Pcx8(), footed = WithFooter(Tga24BottomUp());
  EXPECT_EQ(platform::SniffImageFormat(Bytes(pcx8)), ImageFormat::Pcx);
  EXPECT_EQ(platform::SniffImageFormat(Bytes(footed)), ImageFormat::Tga);
  // Without a hint: PCX by its first bytes, a footerless TGA by trying every reader.
  EXPECT_TRUE(DecodeImage(Pcx24(true)));
  const auto tga = DecodeImage(Tga24BottomUp());
  ASSERT_TRUE(tga) << tga.error;
  EXPECT_EQ(tga.image->pixel(0, 0), kRed);
}

TEST(PcxTga, LoadsFromMisnamedAndNamedFiles) {
  const auto dir = std::filesystem::temp_directory_path() / "halvane_pcx_tga";
  std::filesystem::create_directories(dir);
  ASSERT_TRUE(platform::SafeWriteFile(dir / "a.tga", Tga32Rle()));
  ASSERT_TRUE(platform::SafeWriteFile(dir / "b.jpg", Pcx8()));  // misnamed: the content wins
  EXPECT_TRUE(platform::LoadImage(dir / "a.tga"));
  EXPECT_TRUE(platform::LoadImage(dir / "b.jpg"));
  std::filesystem::remove_all(dir);
}

// Written PCX (24 bits, DPI fields) and TGA (32 bits) read back pixel for pixel.
TEST(PcxTga, WrittenFilesReadBack) {
  platform::Image picture(5, 3, kRed);  // an odd width pads the PCX lines
  picture.setPixel(1, 2, {10, 200, 30, 255});
  for (int x = 0; x < 5; ++x) picture.setPixel(x, 0, {0xC5, 0xC5, 0xC5, 255});  // bytes that need a run marker
  picture.setDpi(150, 150);
  for (ImageFormat format : {ImageFormat::Pcx, ImageFormat::Tga}) {
    std::string out, error;
    ASSERT_TRUE(platform::EncodeImage(picture, format, &out, &error)) << error;
    const platform::ImageResult back = platform::DecodeImage(out, format);
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.image->width(), 5);
    EXPECT_EQ(back.image->height(), 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(back.image->pixel(x, y), picture.pixel(x, y)) << x << ", " << y;
    if (format == ImageFormat::Pcx) {
      EXPECT_EQ(back.image->dpiX(), 150);
    }
  }
}

// Every prefix of a good file, and headers that claim more than they hold, fail without a crash.
TEST(PcxTga, CutShortFilesFailCleanly) {
  for (const std::string& whole : {Pcx24(true), Pcx8(), Pcx16(), Tga24BottomUp(), Tga32Rle(), TgaMapped()}) {
    const ImageFormat f = whole[0] == 0x0A ? ImageFormat::Pcx : ImageFormat::Tga;
    for (std::size_t n = 1; n + 1 < whole.size(); ++n) {
      if (f == ImageFormat::Pcx && whole == Pcx8() && n >= whole.size() - 769) continue;  // palette only
      EXPECT_FALSE(DecodeImage(whole.substr(0, n), f)) << n;
    }
  }
}

TEST(PcxTga, ForgedSizesAreRefused) {
  // 65535 x 65535 with a short body: past the pixel cap, refused before any allocation.
  std::string pcx = PcxHeader(65535, 65535, 8, 3, 65535, true);
  pcx.resize(200, '\x01');
  EXPECT_FALSE(DecodeImage(pcx, ImageFormat::Pcx));
  std::string tga = TgaHeader(2, 0, 0, 0, 65535, 65535, 32, 0);
  tga.resize(200, '\x01');
  EXPECT_FALSE(DecodeImage(tga, ImageFormat::Tga));
  // A line length shorter than a row, a colour map claimed but not present, an unknown kind.
  EXPECT_FALSE(DecodeImage(PcxHeader(100, 1, 8, 1, 10, false) + std::string(10, '\0'), ImageFormat::Pcx));
  EXPECT_FALSE(DecodeImage(TgaHeader(1, 1, 256, 24, 1, 1, 8, 0) + "x", ImageFormat::Tga));
  EXPECT_FALSE(DecodeImage(TgaHeader(7, 0, 0, 0, 1, 1, 24, 0) + "xyz", ImageFormat::Tga));
}

}  // namespace
