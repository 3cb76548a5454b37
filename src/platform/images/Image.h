// The program's picture: 32-bit RGBA pixels with optional resolution, loaded from and saved to the
// common raster formats, plus the few operations the callers need (crop, rotate, resample).
// Every decoder treats its input as hostile: failures come back as values with a reason.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/SafeFile.h"

namespace platform {

// Pcx and Tga are read-only.
enum class ImageFormat { Unknown, Png, Jpeg, Tiff, Bmp, Gif, Jp2, Pcx, Tga };

// Largest picture any decoder will allocate: 2^28 pixels is 1 GiB of RGBA, far past any sheet
// the program draws, yet small enough that a forged header cannot exhaust memory.
inline constexpr std::uint64_t kMaxImagePixels = std::uint64_t{1} << 28;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct ImageRect {  // pixels; x, y = top-left corner
  int x = 0, y = 0, width = 0, height = 0;
};

class Image {
 public:
  Image() = default;
  // A width x height picture filled with one colour. Throws std::length_error past the cap.
  Image(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  // Straight (not premultiplied) alpha, row-major, top row first, 4 bytes per pixel.
  std::uint8_t* data() { return pixels_.data(); }
  const std::uint8_t* data() const { return pixels_.data(); }
  std::size_t stride() const { return std::size_t(width_) * 4; }
  std::uint8_t* row(int y) { return pixels_.data() + std::size_t(y) * stride(); }
  const std::uint8_t* row(int y) const { return pixels_.data() + std::size_t(y) * stride(); }

  Rgba pixel(int x, int y) const;
  void setPixel(int x, int y, Rgba c);

  // Dots per inch when the file records it; 0 = unknown.
  double dpiX() const { return dpi_x_; }
  double dpiY() const { return dpi_y_; }
  void setDpi(double x, double y) {
    dpi_x_ = x;
    dpi_y_ = y;
  }

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int width_ = 0, height_ = 0;
  double dpi_x_ = 0, dpi_y_ = 0;
  std::vector<std::uint8_t> pixels_;
};

// Either a picture or the reason there is none.
struct ImageResult {
  std::optional<Image> image;
  std::string error;
  explicit operator bool() const { return image.has_value(); }
};

// ".png", ".jpg"/".jpeg", ".tif"/".tiff", ".bmp", ".gif", ".jp2"/".j2k", ".pcx", ".tga", any case;
// else Unknown.
ImageFormat ImageFormatFromExtension(const std::filesystem::path& path);
// Recognises the format from the first bytes (signatures); Unknown if none matches.
ImageFormat SniffImageFormat(std::span<const std::uint8_t> bytes);

// Decodes bytes. With a hint the hinted decoder runs first; if it fails and the bytes carry
// another format's signature, that one is tried (files are often misnamed). Without a hint
// the signature decides, and failing that every decoder is tried in turn.
ImageResult DecodeImage(std::span<const std::uint8_t> bytes, ImageFormat hint = ImageFormat::Unknown);
ImageResult DecodeImage(std::string_view bytes, ImageFormat hint = ImageFormat::Unknown);
// Reads a file and decodes it, using the extension as the hint.
ImageResult LoadImage(const std::filesystem::path& path);

struct EncodeOptions {
  int jpeg_quality = 90;  // 1..100
};

// Encodes into bytes (replacing *out). PNG, TIFF, BMP and JPEG 2000 (lossless) keep alpha;
// JPEG drops it (composited over white). GIF keeps up to 256 colours exactly (more are
// quantised), fully transparent pixels as its transparent colour and lays partial alpha on white.
// PCX is written as 24 bits (alpha dropped) with its DPI fields, TGA as 32 bits. Returns false
// with *error for an empty picture or an unsupported format.
bool EncodeImage(const Image& image, ImageFormat format, std::string* out, std::string* error,
                 const EncodeOptions& options = {});
// Encodes by the path's extension and writes through SafeWriteFile.
WriteResult SaveImage(const Image& image, const std::filesystem::path& path, const EncodeOptions& options = {});

// --- operations (ImageOps.cpp); none modifies its input ---

// The part of the picture inside rect, clipped to the picture; empty if they do not meet.
Image Crop(const Image& image, const ImageRect& rect);
// Exact quarter turns, clockwise; quarter_turns is taken modulo 4 (negative = counter-clockwise).
Image RotateQuarterTurns(const Image& image, int quarter_turns);
// Rotation by any angle (degrees, clockwise as seen on screen) with bilinear sampling, onto a
// canvas just large enough for the turned picture; uncovered pixels get background.
// Multiples of 90 degrees take the exact path above.
Image RotateDegrees(const Image& image, double degrees, Rgba background = {0, 0, 0, 0});

enum class ResampleFilter {
  Bilinear,  // fine for enlarging and mild shrinking
  Box,       // area average: use when shrinking by a large factor, avoids aliasing
};
// Resized copy. Sizes <= 0 or past the pixel cap give an empty picture. Averages in
// premultiplied alpha so transparent pixels do not bleed their colour into the edges.
Image Resample(const Image& image, int width, int height, ResampleFilter filter = ResampleFilter::Bilinear);

// Left-right mirror and top-bottom flip.
Image MirrorLeftRight(const Image& image);
Image FlipTopBottom(const Image& image);
// Grey levels by luminance (306 R + 601 G + 117 B) / 1024; alpha is kept.
Image ToGreyLevels(const Image& image);
// How many distinct colours (alpha included) the picture holds, counting no further than limit + 1:
// enough to tell a few-colour drawing from a photo without walking a whole photo's colours.
int CountColours(const Image& image, int limit);

}  // namespace platform
