// Picture files built byte by byte (or with the format's own library) for the decoder tests,
// so each fixture shows exactly the layout it exercises.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/images/Image.h"

namespace imagetest {

void PutLE16(std::string* s, std::uint32_t v);
void PutLE32(std::string* s, std::uint32_t v);

// A bitmap file: info header (40 bytes, or 108 when v4 is set), optional palette (0xRRGGBB) and the
// given pixel bytes (rows already padded). height < 0 means top-down rows.
std::string BmpFile(int width, int height, int bpp, std::uint32_t compression,
                    const std::vector<std::uint32_t>& palette_bgra, const std::string& pixels);

struct GifLayout {
  int screen_w = 0, screen_h = 0;
  int left = 0, top = 0, w = 0, h = 0;
  bool interlace = false;
  int transparent = -1;                 // palette index, or -1
  std::vector<platform::Rgba> palette;  // size a power of two
  std::vector<std::uint8_t> indices;    // w*h, top row first
};
// Written with giflib's encoder, rows in interlaced order when asked.
std::string GifFile(const GifLayout& spec);

// A one-strip uncompressed TIFF written with libtiff: samples as given (big values in native
// order for 16 bits), extra_sample = EXTRASAMPLE_* for a fourth/second sample or -1, and an
// optional colour map (3 x 2^bits 16-bit entries) for palette pictures.
std::string TiffFile(int width, int height, int bits, int samples, int photometric, int extra_sample,
                     const std::string& data, const std::vector<std::uint16_t>& colour_map = {});

// A JPEG written with libjpeg directly: grey (1 sample) picture.
std::string GreyJpeg(int width, int height, const std::vector<std::uint8_t>& samples);

// A PNG whose header claims the given size (valid CRC), followed by a token data chunk.
std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height);

}  // namespace imagetest
