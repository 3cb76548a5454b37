// Small pictures shared by the picture tests: a patterned RGBA image whose every pixel differs,
// and a comparison that names the first differing pixel.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/images/Image.h"

namespace imagetest {

// Every pixel distinct in colour; alpha runs through 0, partial and 255.
inline platform::Image Pattern(int w = 7, int h = 5, bool opaque = false) {
  platform::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y,
                   {std::uint8_t(x * 36 + 3), std::uint8_t(y * 50 + 7), std::uint8_t((x * 7 + y * 31) % 256),
                    opaque ? std::uint8_t(255) : std::uint8_t(x == 0 ? 255 : (x * 51 + y * 13 - 51) % 256)});
  return img;
}

// A smooth opaque picture: lossy codecs keep it within a few levels.
inline platform::Image Gradient(int w = 16, int h = 16) {
  platform::Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.setPixel(x, y, {std::uint8_t(x * 255 / (w - 1)), std::uint8_t(y * 255 / (h - 1)), 128, 255});
  return img;
}

// Empty string when equal within tolerance, else the first difference.
inline std::string Difference(const platform::Image& a, const platform::Image& b, int tolerance = 0) {
  if (a.width() != b.width() || a.height() != b.height())
    return "size " + std::to_string(a.width()) + "x" + std::to_string(a.height()) + " vs " + std::to_string(b.width()) +
           "x" + std::to_string(b.height());
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const platform::Rgba p = a.pixel(x, y), q = b.pixel(x, y);
      if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance ||
          std::abs(p.a - q.a) > tolerance)
        return "pixel (" + std::to_string(x) + "," + std::to_string(y) + "): " + std::to_string(p.r) + "," +
               std::to_string(p.g) + "," + std::to_string(p.b) + "," + std::to_string(p.a) + " vs " +
               std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b) + "," + std::to_string(q.a);
    }
  return {};
}

}  // namespace imagetest
