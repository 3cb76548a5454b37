// The PCX and TGA writers: 24-bit PCX (three planes, run-length coded, with its DPI fields) and
// uncompressed 32-bit TGA (top row first, alpha kept). Both by hand: the formats are tiny.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {

namespace {

void Put16(std::string* out, std::uint32_t v) {
  out->push_back(char(v & 0xFF));
  out->push_back(char((v >> 8) & 0xFF));
}

constexpr std::uint32_t kLargestSide = std::numeric_limits<std::uint16_t>::max();

std::uint32_t Dpi(double dpi) { return dpi > 0 && dpi < 65535 ? std::uint32_t(dpi + 0.5) : 0; }

// One plane's run-length coding of a PCX line: runs of up to 63, single bytes below 0xC0 as they are.
void PutPcxRun(std::string* out, const std::uint8_t* line, std::size_t n) {
  for (std::size_t i = 0; i < n;) {
    std::size_t run = 1;
    while (i + run < n && run < 63 && line[i + run] == line[i]) ++run;
    if (run > 1 || line[i] >= 0xC0) out->push_back(char(0xC0 | run));
    out->push_back(char(line[i]));
    i += run;
  }
}

}  // namespace

bool EncodePcx(const Image& in, std::string* out, std::string* error) {
  const std::uint32_t w = std::uint32_t(in.width()), h = std::uint32_t(in.height());
  if (w > kLargestSide || h > kLargestSide) {
    *error = "The picture is too large for a PCX file";
    return false;
  }
  const std::uint32_t lineBytes = w + (w & 1);  // even
  out->assign(128, '\0');
  (*out)[0] = 10;  // manufacturer
  (*out)[1] = 5;   // version 3.0
  (*out)[2] = 1;   // run-length coded
  (*out)[3] = 8;   // bits per plane
  std::string header;
  Put16(&header, 0), Put16(&header, 0), Put16(&header, w - 1), Put16(&header, h - 1);
  Put16(&header, Dpi(in.dpiX())), Put16(&header, Dpi(in.dpiY()));
  out->replace(4, header.size(), header);
  (*out)[65] = 3;  // planes
  (*out)[66] = char(lineBytes & 0xFF);
  (*out)[67] = char(lineBytes >> 8);
  (*out)[68] = 1;  // colour palette
  std::string plane(lineBytes, '\0');
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* row = in.row(int(y));
    for (int c = 0; c < 3; ++c) {
      for (std::uint32_t x = 0; x < w; ++x) plane[x] = char(row[x * 4 + std::uint32_t(c)]);
      PutPcxRun(out, reinterpret_cast<const std::uint8_t*>(plane.data()), lineBytes);
    }
  }
  return true;
}

bool EncodeTga(const Image& in, std::string* out, std::string* error) {
  const std::uint32_t w = std::uint32_t(in.width()), h = std::uint32_t(in.height());
  if (w > kLargestSide || h > kLargestSide) {
    *error = "The picture is too large for a TGA file";
    return false;
  }
  out->assign(18, '\0');
  (*out)[2] = 2;  // uncompressed true colour
  std::string size;
  Put16(&size, w), Put16(&size, h);
  out->replace(12, 4, size);
  (*out)[16] = 32;
  (*out)[17] = char(0x20 | 8);  // top row first, 8 alpha bits
  out->reserve(18 + std::size_t(w) * h * 4);
  for (std::uint32_t y = 0; y < h; ++y) {
    const std::uint8_t* row = in.row(int(y));
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint8_t* p = row + x * 4;
      out->push_back(char(p[2]));
      out->push_back(char(p[1]));
      out->push_back(char(p[0]));
      out->push_back(char(p[3]));
    }
  }
  return true;
}

}  // namespace platform::image_codec
