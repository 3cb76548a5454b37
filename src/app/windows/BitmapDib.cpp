// DIB sections as QImages, the fixed palettes, and the view's off-screen bitmap.
#include "app/windows/BitmapDib.h"

#include <QPaintDevice>
#include <array>

using namespace app;

namespace {

// Builds a DIB section in two stages: DescribeDibSection checks depth and size and picks the
// colour table or masks, then CreateDibSectionPalette makes a QImage of the matching format and
// hands it that table. A bitCount of 0 in the description is the sign of refusal between the two,
// and it becomes a null image. The default 8-bit table is computed by CreatePalette256 from fixed
// system colours, hue ramps and greys. CBitmapDib::Create maps a paint device's depth onto a
// supported one and keeps the result.
constexpr std::uint32_t kMask555Red = 0x7C00, kMask555Green = 0x03E0, kMask555Blue = 0x001F;
constexpr std::uint32_t kMask888Red = 0xFF0000, kMask888Green = 0x00FF00, kMask888Blue = 0x0000FF;
constexpr std::size_t kQuadBytes = 4;  // blue, green, red, reserved
constexpr int kRampLength = 6;
constexpr int kRampDivisor = 7;  // a ramp's steps from near white to its full colour
constexpr int kFirstRampEntry = 10;
constexpr int kGreyRampFirst = 238;  // the grey ramp ends at 245 with (14, 14, 14)
constexpr int kGreyStep = 12;
constexpr int kLastGrey = 14;

constexpr std::array<QRgb, 10> kLowSystemColours = {
    qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),     qRgb(128, 128, 0),   qRgb(0, 0, 128),
    qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(192, 220, 192), qRgb(166, 202, 240)};
constexpr std::array<QRgb, 10> kHighSystemColours = {
    qRgb(255, 251, 240), qRgb(160, 160, 164), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
    qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(0, 255, 255), qRgb(255, 255, 255)};
// The first ramp runs from (255, 240, 212) towards orange; the rest of the ramps are ours, each
// six steps from a pale tint to a full colour around the colour wheel.
constexpr std::array<QRgb, kRampLength> kFirstRamp = {qRgb(255, 240, 212), qRgb(255, 226, 177), qRgb(255, 212, 142),
                                                      qRgb(255, 198, 107), qRgb(255, 184, 72),  qRgb(255, 170, 37)};

bool SupportedDepth(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// The table keeps its full length whatever the input: entries with no complete group of four bytes
// behind them stay black, and bytes past the last entry are ignored. Ten bytes for two entries
// fill both and leave two bytes unread.
QVector<QRgb> TableFromQuads(std::span<const std::uint8_t> quads, int entries) {
  QVector<QRgb> table(entries, qRgb(0, 0, 0));
  for (int i = 0; i < entries && (static_cast<std::size_t>(i) + 1) * kQuadBytes <= quads.size(); ++i) {
    const std::uint8_t* q = quads.data() + static_cast<std::size_t>(i) * kQuadBytes;
    table[i] = qRgb(q[2], q[1], q[0]);
  }
  return table;
}

// Mixes each channel with white by (6 - step) sevenths, in integer arithmetic. A channel of 0
// gives 218, 182, 145, 109, 72 and 36 over steps 0 to 5, while one at 255 stays 255.
QRgb RampEntry(const QColor& full, int step) {
  auto toward = [step](int c) { return c + (255 - c) * (kRampLength - step) / kRampDivisor; };
  return qRgb(toward(full.red()), toward(full.green()), toward(full.blue()));
}

}  // namespace

QVector<QRgb> CreatePalette256() {
  QVector<QRgb> p(kPalette256Size);
  std::copy(kLowSystemColours.begin(), kLowSystemColours.end(), p.begin());
  std::copy(kHighSystemColours.begin(), kHighSystemColours.end(), p.end() - kHighSystemColours.size());
  std::copy(kFirstRamp.begin(), kFirstRamp.end(), p.begin() + kFirstRampEntry);
  const int ramps = (kGreyRampFirst - kFirstRampEntry) / kRampLength;  // 38 ramps of six
  // Ramp 0 is already in place from kFirstRamp, so the computed ones start at 1; ramp 37 ends at
  // entry 237, just before the greys.
  for (int r = 1; r < ramps; ++r) {
    // Brightness cycles through 255, 195 and 135, so neighbouring ramps differ in more than hue.
    // Ramp 1 gets hue 30 + 9 = 39 and brightness 195.
    const QColor full = QColor::fromHsv((30 + r * 360 / ramps) % 360, 255, 255 - (r % 3) * 60);
    for (int s = 0; s < kRampLength; ++s) p[kFirstRampEntry + r * kRampLength + s] = RampEntry(full, s);
  }
  for (int i = kGreyRampFirst; i < kPalette256Size - static_cast<int>(kHighSystemColours.size()); ++i) {
    // Greys darken as the index rises: entry 238 gets 14 + 7 * 12 = 98 and entry 245 gets 14.
    const int grey = kLastGrey + (kPalette256Size - static_cast<int>(kHighSystemColours.size()) - 1 - i) * kGreyStep;
    p[i] = qRgb(grey, grey, grey);
  }
  return p;
}

QVector<QRgb> app::Palette16() {
  return {qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
          qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
          qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
          qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255)};
}

DibLayout app::DescribeDibSection(int width, int height, int bits, std::span<const std::uint8_t> colours) {
  DibLayout d;
  // Returns before any field is set, so the caller sees the default bitCount of 0.
  if (!SupportedDepth(bits) || width <= 0 || height <= 0 || width > kMaxDibSide || height > kMaxDibSide) return d;
  d.header.width = width;
  d.header.height = height;
  d.header.bitCount = static_cast<std::uint16_t>(bits);
  switch (bits) {
    case 1:
      d.colourTable = colours.empty() ? QVector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)} : TableFromQuads(colours, 2);
      break;
    case 4:
      d.colourTable = Palette16();
      d.header.clrUsed = 16;
      break;
    case 8:
      d.colourTable = colours.empty() ? CreatePalette256() : TableFromQuads(colours, kPalette256Size);
      d.header.clrUsed = kPalette256Size;
      break;
    case 16:
      d.header.compression = kBiBitfields;
      d.masks = {kMask555Red, kMask555Green, kMask555Blue};
      break;
    case 32:
      d.header.compression = kBiBitfields;
      d.masks = {kMask888Red, kMask888Green, kMask888Blue};
      break;
    default:
      break;  // 24 bits: no table
  }
  return d;
}

QImage CreateDibSectionPalette(int width, int height, int bits, std::span<const std::uint8_t> colours) {
  const DibLayout d = DescribeDibSection(width, height, bits, colours);
  if (d.header.bitCount == 0) return {};
  QImage::Format format = QImage::Format_RGB32;
  switch (bits) {
    case 1:
      format = QImage::Format_Mono;
      break;
    case 4:
    case 8:
      // Both depths take one byte per pixel here; only the length of the table, 16 or 256 colours,
      // tells them apart.
      format = QImage::Format_Indexed8;
      break;
    case 16:
      format = QImage::Format_RGB555;
      break;
    case 24:
      format = QImage::Format_RGB888;
      break;
    default:
      break;
  }
  QImage image(width, height, format);
  if (image.isNull()) return {};  // no memory for it
  if (!d.colourTable.isEmpty()) image.setColorTable(d.colourTable);
  // Zero is black in the direct-colour formats but entry 0 of the table in the indexed ones, so a
  // caller's own table decides the starting colour there.
  image.fill(0);
  return image;
}

QImage CreateDibSection(int width, int height, int bits) { return CreateDibSectionPalette(width, height, bits, {}); }

bool CBitmapDib::Create(const QPaintDevice& device, int width, int height) {
  image_ = QImage();
  int depth = device.depth();
  if (depth != 1 && depth != 4 && depth != 8 && depth != 16 && depth != 24) depth = 32;  // 30-bit screens too
  image_ = CreateDibSection(width, height, depth);
  return !image_.isNull();
}
