// Off-screen bitmaps: DIB sections of a size and depth with their colour table, the fixed
// 256-colour palette, and CBitmapDib, the views' double-buffer bitmap at the screen's depth. The
// header a Windows section would carry is described as data, so its rules stay testable.
#pragma once
#include <QImage>
#include <QVector>
#include <cstdint>
#include <span>
#include <vector>

class QPaintDevice;

inline constexpr std::uint32_t kDibHeaderSize = 40;
inline constexpr std::uint32_t kBiRgb = 0;
inline constexpr std::uint32_t kBiBitfields = 3;
inline constexpr int kPalette256Size = 256;
// Beyond this many pixels a side a section is refused (nothing the program draws comes near).
inline constexpr int kMaxDibSide = 32768;

namespace app {
// The BITMAPINFOHEADER fields as this program fills them.
struct DibHeader {
  std::uint32_t size = kDibHeaderSize;
  std::int32_t width = 0, height = 0;  // a positive height: bottom-up rows
  std::uint16_t planes = 1, bitCount = 0;
  std::uint32_t compression = kBiRgb, sizeImage = 0;
  std::int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  std::uint32_t clrUsed = 0, clrImportant = 0;
};

// The header and what follows it: the colour table (2^bits entries for 1, 4 and 8 bits) or, for
// 16 and 32 bits, the three masks red, green, blue; nothing for 24 bits.
struct DibLayout {
  DibHeader header;
  QVector<QRgb> colourTable;
  std::vector<std::uint32_t> masks;
};
}  // namespace app

namespace app {
// The layout of a section; nullopt-like (bitCount 0) for an unsupported depth or size.
// colours: for 1 and 8 bits, the caller's table in entries of four bytes (blue, green, red,
// reserved); empty takes the fixed tables (black and white; the 256-colour palette).
DibLayout DescribeDibSection(int width, int height, int bitsPerPixel, std::span<const std::uint8_t> colours = {});
}  // namespace app
// The fixed 256-colour palette: the system colours at 0..9 and 246..255, ramps between.
QVector<QRgb> CreatePalette256();
namespace app {
// The 16 colours of a 4-bit section.
QVector<QRgb> Palette16();
}  // namespace app

// The section as an image of the matching format (4 bits is held as 8 bits with 16 colours); a
// null image for an unsupported depth or size.
QImage CreateDibSection(int width, int height, int bitsPerPixel);
QImage CreateDibSectionPalette(int width, int height, int bitsPerPixel, std::span<const std::uint8_t> colours);

// The off-screen bitmap of a view: one image, remade at each Create.
class CBitmapDib {
 public:
  // Drops the bitmap it holds and makes a section of the size at the device's depth; false (and
  // no bitmap) when that cannot be made.
  bool Create(const QPaintDevice& device, int width, int height);
  bool IsNull() const { return image_.isNull(); }
  QImage& Image() { return image_; }
  const QImage& Image() const { return image_; }

 private:
  QImage image_;
};
