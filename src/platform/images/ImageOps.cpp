// Pixel operations on pictures: crop, exact quarter turns, rotation by any angle, resampling,
// mirror, flip and grey levels.
// Filtering is done on premultiplied alpha so that the colour of fully transparent pixels
// (often black) never bleeds into the visible edge.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

#include "platform/images/Image.h"

namespace platform {
namespace {

// Accumulates weighted samples in premultiplied form and yields a straight-alpha colour.
struct Accumulator {
  double r = 0, g = 0, b = 0, a = 0, weight = 0;
  void add(Rgba c, double w) {
    const double wa = w * c.a;
    r += c.r * wa, g += c.g * wa, b += c.b * wa, a += wa, weight += w;
  }
  Rgba result() const {
    if (weight <= 0 || a <= 0) return {0, 0, 0, 0};
    auto to8 = [](double v) { return std::uint8_t(std::clamp(std::lround(v), 0l, 255l)); };
    return {to8(r / a), to8(g / a), to8(b / a), to8(a / weight)};
  }
};

// Weights of the source pixels covering [start, end) on one axis, for the box filter.
struct Span {
  int first = 0;
  std::vector<double> weights;
};

std::vector<Span> BoxSpans(int src, int dst) {
  std::vector<Span> spans(static_cast<std::size_t>(dst));
  const double scale = double(src) / dst;
  for (int i = 0; i < dst; ++i) {
    const double lo = i * scale, hi = (i + 1) * scale;
    Span& s = spans[std::size_t(i)];
    s.first = std::min(int(std::floor(lo)), src - 1);
    for (int k = s.first; k < src && k < hi; ++k)
      s.weights.push_back(std::min<double>(hi, k + 1) - std::max<double>(lo, k));
  }
  return spans;
}

// Bilinear sample at (x, y) in pixel-centre coordinates; taps outside the picture read
// `outside` (the clamp of the nearest edge when outside is null).
Rgba Bilinear(const Image& src, double x, double y, const Rgba* outside) {
  const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  const double fx = x - x0, fy = y - y0;
  Accumulator acc;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const double w = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
      if (w <= 0) continue;
      int px = x0 + i, py = y0 + j;
      const bool inside = px >= 0 && py >= 0 && px < src.width() && py < src.height();
      if (!inside && outside) {
        acc.add(*outside, w);
        continue;
      }
      px = std::clamp(px, 0, src.width() - 1);
      py = std::clamp(py, 0, src.height() - 1);
      acc.add(src.pixel(px, py), w);
    }
  }
  return acc.result();
}

bool SizeAllowed(int w, int h) { return w > 0 && h > 0 && std::uint64_t(w) * std::uint64_t(h) <= kMaxImagePixels; }

}  // namespace

Image Crop(const Image& image, const ImageRect& rect) {
  const std::int64_t x0 = std::max<std::int64_t>(rect.x, 0), y0 = std::max<std::int64_t>(rect.y, 0);
  const std::int64_t x1 = std::min<std::int64_t>(std::int64_t(rect.x) + rect.width, image.width());
  const std::int64_t y1 = std::min<std::int64_t>(std::int64_t(rect.y) + rect.height, image.height());
  if (x1 <= x0 || y1 <= y0) return Image();
  Image out(int(x1 - x0), int(y1 - y0));
  for (int y = 0; y < out.height(); ++y) std::copy_n(image.row(int(y0) + y) + x0 * 4, out.stride(), out.row(y));
  out.setDpi(image.dpiX(), image.dpiY());
  return out;
}

Image RotateQuarterTurns(const Image& image, int quarter_turns) {
  const int turns = ((quarter_turns % 4) + 4) % 4;
  if (turns == 0 || image.empty()) return image;
  const int w = image.width(), h = image.height();
  const bool swap = turns % 2 == 1;
  Image out(swap ? h : w, swap ? w : h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Rgba c = image.pixel(x, y);
      if (turns == 1)
        out.setPixel(h - 1 - y, x, c);  // clockwise: the left column becomes the top row
      else if (turns == 2)
        out.setPixel(w - 1 - x, h - 1 - y, c);
      else
        out.setPixel(y, w - 1 - x, c);
    }
  }
  out.setDpi(swap ? image.dpiY() : image.dpiX(), swap ? image.dpiX() : image.dpiY());
  return out;
}

Image RotateDegrees(const Image& image, double degrees, Rgba background) {
  if (image.empty() || !std::isfinite(degrees)) return image.empty() ? Image() : image;
  const double quarter = degrees / 90.0;
  if (quarter == std::round(quarter)) return RotateQuarterTurns(image, int(std::fmod(quarter, 4.0)));
  const double t = degrees * std::numbers::pi / 180.0;
  const double c = std::cos(t), s = std::sin(t);
  const double w = image.width(), h = image.height();
  // A hair under the exact extent, so 45.0000001 degrees does not add a column of background.
  constexpr double kExtentSlack = 1e-6;
  const double out_w = std::ceil(std::abs(w * c) + std::abs(h * s) - kExtentSlack);
  const double out_h = std::ceil(std::abs(w * s) + std::abs(h * c) - kExtentSlack);
  if (out_w > kMaxImagePixels || out_h > kMaxImagePixels || !SizeAllowed(int(out_w), int(out_h))) return Image();
  Image out(int(out_w), int(out_h), background);
  for (int Y = 0; Y < out.height(); ++Y) {
    for (int X = 0; X < out.width(); ++X) {
      const double dx = X + 0.5 - out_w / 2, dy = Y + 0.5 - out_h / 2;
      // Inverse of a clockwise turn on a y-down screen, back to source pixel centres.
      const double sx = dx * c + dy * s + w / 2 - 0.5;
      const double sy = -dx * s + dy * c + h / 2 - 0.5;
      if (sx <= -1 || sy <= -1 || sx >= w || sy >= h) continue;  // wholly outside: background
      out.setPixel(X, Y, Bilinear(image, sx, sy, &background));
    }
  }
  out.setDpi(image.dpiX(), image.dpiY());
  return out;
}

Image Resample(const Image& image, int width, int height, ResampleFilter filter) {
  if (image.empty() || !SizeAllowed(width, height)) return Image();
  // Same size: a copy, which also keeps the colour of fully transparent pixels exactly.
  if (width == image.width() && height == image.height()) return image;
  Image out(width, height);
  const double kx = double(image.width()) / width, ky = double(image.height()) / height;
  if (filter == ResampleFilter::Bilinear) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        out.setPixel(x, y, Bilinear(image, (x + 0.5) * kx - 0.5, (y + 0.5) * ky - 0.5, nullptr));
  } else {
    const std::vector<Span> xs = BoxSpans(image.width(), width), ys = BoxSpans(image.height(), height);
    for (int y = 0; y < height; ++y) {
      const Span& sy = ys[std::size_t(y)];
      for (int x = 0; x < width; ++x) {
        const Span& sx = xs[std::size_t(x)];
        Accumulator acc;
        for (std::size_t j = 0; j < sy.weights.size(); ++j)
          for (std::size_t i = 0; i < sx.weights.size(); ++i)
            acc.add(image.pixel(sx.first + int(i), sy.first + int(j)), sx.weights[i] * sy.weights[j]);
        out.setPixel(x, y, acc.result());
      }
    }
  }
  out.setDpi(image.dpiX(), image.dpiY());  // resolution is a file property; callers rescale it
  return out;
}

Image MirrorLeftRight(const Image& image) {
  Image out = image;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.setPixel(image.width() - 1 - x, y, image.pixel(x, y));
  return out;
}

Image FlipTopBottom(const Image& image) {
  Image out = image;
  for (int y = 0; y < image.height(); ++y) std::copy_n(image.row(y), image.stride(), out.row(image.height() - 1 - y));
  return out;
}

Image ToGreyLevels(const Image& image) {
  // The weights sum to 1024, so white stays 255 and the shift is the division.
  constexpr int kRed = 306, kGreen = 601, kBlue = 117, kShift = 10;
  Image out = image;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba c = image.pixel(x, y);
      const auto grey = std::uint8_t((kRed * c.r + kGreen * c.g + kBlue * c.b) >> kShift);
      out.setPixel(x, y, {grey, grey, grey, c.a});
    }
  }
  return out;
}

int CountColours(const Image& image, int limit) {
  std::unordered_set<std::uint32_t> seen;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgba c = image.pixel(x, y);
      seen.insert(std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16 | std::uint32_t(c.a) << 24);
      if (int(seen.size()) > limit) return int(seen.size());
    }
  }
  return int(seen.size());
}

}  // namespace platform
