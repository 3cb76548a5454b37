// PCX reading, by hand (no Debian library decodes it): 1-bit mono, 4-plane EGA colour, 2- and
// 4-bit packed, 8-bit palette or grey, 24-bit (3 planes) and 32-bit (4 planes), run-length coded
// or raw. Rows are decoded one at a time, so a forged line length never allocates more than a row.
#include <algorithm>
#include <vector>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

constexpr std::size_t kHeaderSize = 128;
constexpr std::size_t kVgaPaletteSize = 769;  // the marker byte 12 and 256 RGB entries
constexpr std::uint8_t kVgaPaletteMarker = 12;
// The densest run: a count byte of 0xFF and its value stand for 63 bytes of the rows.
constexpr MaxExpansion kRleMostBytes{63, 2};

std::uint32_t U16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

bool Fail(std::string* error, const char* why) {
  *error = std::string("PCX: ") + why;
  return false;
}

// The bytes of the coded rows, handed out a row at a time. Runs may cross row ends (some
// writers do it), so the decoder keeps a run that is left over for the next row.
class RowReader {
 public:
  RowReader(Bytes data, bool coded) : data_(data), coded_(coded) {}
  bool Next(std::uint8_t* out, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
      if (run_left_ > 0) {
        const std::size_t take = std::min<std::size_t>(run_left_, n - done);
        std::fill_n(out + done, take, run_value_);
        run_left_ -= take;
        done += take;
        continue;
      }
      if (pos_ >= data_.size()) return false;
      const std::uint8_t b = data_[pos_++];
      if (coded_ && (b & 0xC0) == 0xC0) {
        if (pos_ >= data_.size()) return false;
        run_left_ = b & 0x3F;
        run_value_ = data_[pos_++];
      } else {
        out[done++] = b;
      }
    }
    return true;
  }

 private:
  Bytes data_;
  bool coded_;
  std::size_t pos_ = 0;
  std::size_t run_left_ = 0;
  std::uint8_t run_value_ = 0;
};

enum class Layout { Mono, Planar16, Packed, Palette8, Rgb, Rgba };

// The 16-entry palette of the header; a 256-colour palette at the end of an 8-bit picture, which
// is then cut off the pixel data.
std::vector<Rgba> PcxPalette(Bytes in, Layout layout, Bytes& data) {
  const std::uint8_t* h = in.data();
  std::vector<Rgba> palette(256, Rgba{0, 0, 0, 255});
  for (int i = 0; i < 16; ++i) palette[i] = {h[16 + 3 * i], h[17 + 3 * i], h[18 + 3 * i], 255};
  if (layout == Layout::Palette8) {
    if (in.size() >= kHeaderSize + kVgaPaletteSize && in[in.size() - kVgaPaletteSize] == kVgaPaletteMarker) {
      const std::uint8_t* p = in.data() + in.size() - kVgaPaletteSize + 1;
      for (int i = 0; i < 256; ++i) palette[i] = {p[3 * i], p[3 * i + 1], p[3 * i + 2], 255};
      data = data.first(data.size() - kVgaPaletteSize);
    } else {
      for (int i = 0; i < 256; ++i) palette[i] = {std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 255};
    }
  } else if (layout == Layout::Mono) {
    // Mono files rarely fill the header palette: 0 is black and 1 white whatever it holds.
    palette[0] = {0, 0, 0, 255};
    palette[1] = {255, 255, 255, 255};
  }
  return palette;
}

}  // namespace

bool LooksLikePcx(Bytes in) {
  if (in.size() < kHeaderSize || in[0] != 0x0A) return false;
  const std::uint8_t version = in[1], encoding = in[2], bits = in[3];
  return (version == 0 || (version >= 2 && version <= 5)) && encoding <= 1 &&
         (bits == 1 || bits == 2 || bits == 4 || bits == 8);
}

bool DecodePcx(Bytes in, Image* out, std::string* error) {
  if (!LooksLikePcx(in)) return Fail(error, "not a PCX file");
  const std::uint8_t* h = in.data();
  const std::uint32_t bits = h[3];
  const std::uint32_t planes = h[65];
  const std::uint32_t line_bytes = U16(h + 66);
  const std::uint32_t x_min = U16(h + 4), y_min = U16(h + 6), x_max = U16(h + 8), y_max = U16(h + 10);
  if (x_max < x_min || y_max < y_min) return Fail(error, "bad picture size");
  const std::uint64_t width = std::uint64_t(x_max) - x_min + 1, height = std::uint64_t(y_max) - y_min + 1;
  if (!CheckImageSize(width, height, "PCX", error)) return false;

  Layout layout;
  if (bits == 1 && planes == 1)
    layout = Layout::Mono;
  else if (bits == 1 && planes >= 2 && planes <= 4)
    layout = Layout::Planar16;
  else if ((bits == 2 || bits == 4) && planes == 1)
    layout = Layout::Packed;
  else if (bits == 8 && planes == 1)
    layout = Layout::Palette8;
  else if (bits == 8 && planes == 3)
    layout = Layout::Rgb;
  else if (bits == 8 && planes == 4)
    layout = Layout::Rgba;
  else
    return Fail(error, "unsupported bit depth");
  if (std::uint64_t(line_bytes) * 8 < width * bits) return Fail(error, "line length shorter than a row");

  Bytes data = in.subspan(kHeaderSize);
  const std::vector<Rgba> palette = PcxPalette(in, layout, data);

  // The coded rows must be able to fill every line before the picture is allocated.
  const std::uint64_t row_bytes = std::uint64_t(line_bytes) * planes;
  if (!CheckDataCovers(data.size(), h[2] == 1 ? kRleMostBytes : MaxExpansion{}, row_bytes * height, "PCX", error))
    return false;

  Image image{int(width), int(height)};
  std::vector<std::uint8_t> line(static_cast<std::size_t>(row_bytes));
  RowReader reader(data, h[2] == 1);
  for (int y = 0; y < image.height(); ++y) {
    if (!reader.Next(line.data(), line.size())) return Fail(error, "truncated pixel data");
    std::uint8_t* dst = image.row(y);
    for (int x = 0; x < image.width(); ++x, dst += 4) {
      Rgba c{0, 0, 0, 255};
      switch (layout) {
        case Layout::Mono:
        case Layout::Planar16: {
          std::uint32_t index = 0;
          for (std::uint32_t p = 0; p < planes; ++p)
            index |= std::uint32_t((line[p * line_bytes + x / 8] >> (7 - x % 8)) & 1) << p;
          c = palette[index];
          break;
        }
        case Layout::Packed: {
          const std::uint32_t bit = std::uint32_t(x) * bits;
          c = palette[(line[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1)];
          break;
        }
        case Layout::Palette8:
          c = palette[line[x]];
          break;
        case Layout::Rgb:
        case Layout::Rgba:
          c = {line[x], line[line_bytes + x], line[2 * line_bytes + x],
               layout == Layout::Rgba ? line[3 * line_bytes + x] : std::uint8_t(255)};
          break;
      }
      dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
    }
  }
  const std::uint32_t dpi_x = U16(h + 12), dpi_y = U16(h + 14);
  if (dpi_x > 0 && dpi_y > 0) image.setDpi(dpi_x, dpi_y);
  *out = std::move(image);
  return true;
}

}  // namespace platform::image_codec
