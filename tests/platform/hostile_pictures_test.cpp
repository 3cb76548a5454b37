// Pictures whose headers announce a huge image over little or no data: every file of the shared
// hostile folders, and a hand-made header per format, run in a forked child under a time limit
// and a memory cap, must be refused (or read) without the reader allocating the announced size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "BoundedRun.h"
#include "TestSupport.h"
#include "image_fixtures.h"
#include "platform/images/Image.h"

namespace {

using imagetest::PutLE16;
using imagetest::PutLE32;
using platform::ImageFormat;

constexpr double kLimitSeconds = 2.0;
constexpr double kSanitizedLimitSeconds = 30.0;  // the sanitizers slow every byte touched
constexpr long kHostileCapMegabytes = 256;
// Far below the 1 GiB each forged header announces: allocating the picture cannot fit.
constexpr long kForgedCapMegabytes = 64;
constexpr int kSide = 16384;  // 16384 x 16384 = 2^28 pixels, the largest picture allowed

// What the child reports through its exit code.
enum Outcome : int { kRefused = 0, kDecoded = 1, kOutOfMemory = 2, kRefusedOtherwise = 3 };

double Limit() { return testsupport::UnderSanitizer() ? kSanitizedLimitSeconds : kLimitSeconds; }

// Decodes in the child; an allocation the cap refused shows as the dispatcher's memory message.
int DecodeOutcome(const std::string& bytes, ImageFormat hint, const char* expectedReason) {
  const platform::ImageResult r = platform::DecodeImage(bytes, hint);
  if (r) return kDecoded;
  if (r.error.find("Not enough memory") != std::string::npos) return kOutOfMemory;
  if (expectedReason && r.error.find(expectedReason) == std::string::npos) return kRefusedOtherwise;
  return kRefused;
}

ImageFormat FolderFormat(const std::string& folder) { return platform::ImageFormatFromExtension("x." + folder); }

TEST(HostilePictures, EverySharedFileIsRefusedOrReadWithinTimeAndMemory) {
  HALVANE_REQUIRE_SHARED_DATA("hostile");
  const std::filesystem::path root = testsupport::SharedDataDir() / "hostile";
  int files = 0;
  for (const std::string folder : {"tiff", "tga", "pcx", "bmp", "gif", "jpeg", "png"}) {
    if (!std::filesystem::is_directory(root / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
      if (!entry.is_regular_file()) continue;
      ++files;
      const std::string bytes = testsupport::ReadFileBytes(entry.path());
      const ImageFormat format = FolderFormat(folder);
      const testsupport::BoundedResult r =
          testsupport::RunBounded([&] { return DecodeOutcome(bytes, format, nullptr); }, Limit(), kHostileCapMegabytes);
      const std::string name = folder + "/" + entry.path().filename().string();
      EXPECT_FALSE(r.timedOut) << name << " took more than " << Limit() << " s";
      ASSERT_TRUE(r.finished) << name << " crashed: " << r.signalName;
      EXPECT_NE(r.exitCode, kOutOfMemory) << name << " needed more than " << kHostileCapMegabytes << " MB";
      if (!testsupport::UnderSanitizer()) {
        EXPECT_LE(r.peakMegabytes, kHostileCapMegabytes) << name;
      }
    }
  }
  if (files == 0) GTEST_SKIP() << "no hostile pictures in " << root;
}

// --- hand-made headers: a 16384 x 16384 picture announced over (almost) no data ---

std::string TiffHeader(std::uint16_t compression, std::uint32_t stripOffset, std::uint32_t stripBytes,
                       std::size_t presentBytes) {
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t value;
  };
  constexpr std::uint16_t kShort = 3, kLong = 4;
  const std::vector<Entry> entries = {{256, kLong, kSide},        {257, kLong, kSide}, {258, kShort, 8},
                                      {259, kShort, compression}, {262, kShort, 1},  // grey, black is zero
                                      {273, kLong, stripOffset},  {277, kShort, 1},    {278, kLong, kSide},
                                      {279, kLong, stripBytes}};
  std::string s = "II";
  PutLE16(&s, 42);
  PutLE32(&s, 8);
  PutLE16(&s, std::uint32_t(entries.size()));
  for (const Entry& e : entries) {
    PutLE16(&s, e.tag);
    PutLE16(&s, e.type);
    PutLE32(&s, 1);
    PutLE32(&s, e.value);
  }
  PutLE32(&s, 0);  // no further directory
  return s + std::string(presentBytes, '\x5a');
}

std::string TgaHeader(std::uint8_t imageType, const std::string& data) {
  std::string s(3, '\0');
  s[2] = char(imageType);
  s += std::string(9, '\0');  // no colour map, origin 0, 0
  PutLE16(&s, kSide);
  PutLE16(&s, kSide);
  s += char(8);     // grey bits
  s += char(0x20);  // top-down rows
  return s + data;
}

std::string PcxHeader(bool coded, const std::string& data) {
  std::string s;
  s += char(0x0A), s += char(5), s += char(coded ? 1 : 0), s += char(8);
  PutLE16(&s, 0);
  PutLE16(&s, 0);
  PutLE16(&s, kSide - 1);
  PutLE16(&s, kSide - 1);
  s.resize(65, '\0');
  s += char(1);  // one plane
  PutLE16(&s, kSide);
  s.resize(128, '\0');
  return s + data;
}

// frameData: the code size byte, the sub-blocks and the trailer.
std::string GifHeader(const std::string& frameData) {
  std::string s = "GIF89a";
  PutLE16(&s, kSide);
  PutLE16(&s, kSide);
  s += std::string("\x80\x00\x00", 3);  // a global table of two colours
  s += std::string("\x00\x00\x00\xff\xff\xff", 6);
  s += ',';
  PutLE32(&s, 0);  // left, top
  PutLE16(&s, 1);
  PutLE16(&s, 1);
  s += '\0';
  return s + frameData;
}

// A real 16 x 16 grey JPEG whose frame header is rewritten to announce kSide x kSide: the scan
// data of 4 blocks stays, as in a forged header over a tiny file.
std::string JpegWithForgedFrame() {
  std::string s = imagetest::GreyJpeg(16, 16, std::vector<std::uint8_t>(256, 128));
  const std::size_t sof = s.find("\xff\xc0");
  if (sof == std::string::npos || sof + 9 > s.size()) return s;
  for (const std::size_t at : {sof + 5, sof + 7}) {  // height, then width, big-endian
    s[at] = char(kSide >> 8);
    s[at + 1] = char(kSide & 0xff);
  }
  return s;
}

struct ForgedCase {
  const char* name;
  ImageFormat format;
  std::string bytes;
};

std::vector<ForgedCase> ForgedCases() {
  const std::string rleRuns = std::string("\xff\x00", 2) + std::string("\xff\x00", 2);
  return {
      {"tiff_strip_past_the_end", ImageFormat::Tiff, TiffHeader(1, 4096, 1u << 28, 0)},
      {"tiff_short_strip", ImageFormat::Tiff, TiffHeader(1, 122, 1u << 28, 64)},
      {"tiff_deflate_strip_too_small", ImageFormat::Tiff, TiffHeader(32946, 122, 4096, 4096)},
      {"tga_raw_without_pixels", ImageFormat::Tga, TgaHeader(3, "")},
      {"tga_rle_few_packets", ImageFormat::Tga, TgaHeader(11, rleRuns)},
      {"pcx_coded_header_only", ImageFormat::Pcx, PcxHeader(true, "")},
      {"pcx_coded_few_runs", ImageFormat::Pcx, PcxHeader(true, std::string(64, '\xff'))},
      {"pcx_raw_short", ImageFormat::Pcx, PcxHeader(false, std::string(kSide, '\0'))},
      {"bmp_rle8_end_of_bitmap", ImageFormat::Bmp,
       imagetest::BmpFile(kSide, kSide, 8, 1, {0}, std::string("\x00\x01", 2))},
      {"bmp_rle4_runs", ImageFormat::Bmp,
       imagetest::BmpFile(kSide, kSide, 4, 2, {0}, rleRuns + std::string("\x00\x01", 2))},
      {"gif_tiny_frame_on_vast_screen", ImageFormat::Gif, GifHeader(std::string("\x02\x02\x4c\x01\x00;", 6))},
      {"png_header_over_one_small_idat", ImageFormat::Png, imagetest::PngHeaderOnly(kSide, kSide)},
      {"jpeg_frame_over_four_blocks", ImageFormat::Jpeg, JpegWithForgedFrame()},
  };
}

TEST(HostilePictures, HugeHeadersOverMissingDataAreRefusedWithoutAllocating) {
  for (const ForgedCase& c : ForgedCases()) {
    const testsupport::BoundedResult r = testsupport::RunBounded(
        [&] { return DecodeOutcome(c.bytes, c.format, "too little picture data"); }, Limit(), kForgedCapMegabytes);
    ASSERT_TRUE(r.finished) << c.name << ": " << (r.timedOut ? "timed out" : r.signalName);
    EXPECT_EQ(r.exitCode, kRefused) << c.name << " (1 decoded, 2 ran out of memory, 3 other reason)";
  }
}

}  // namespace
