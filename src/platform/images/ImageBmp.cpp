// Windows bitmap reading and writing, by hand (no library needed): core and info headers up to
// version 5, 1/4/8-bit palettes, RLE4/RLE8, 16/24/32-bit with or without bit-field masks.
// Every offset and count in the headers is checked against the bytes actually present.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

// Turns bitmap bytes into an Image and an Image back into bytes. DecodeBmp has ParseHeader fill a
// BmpHeader, checks picture size and data length, allocates the picture, then hands the pixel
// bytes to DecodeRle or DecodeRows. That order matters: the row decoders rely on the depth,
// compression and masks that ParseHeader has settled. Both look palette indices up through
// PaletteColour, and DecodeRows builds its Channels from the masks. EncodeBmp stands apart,
// appending little-endian fields through Put16 and Put32. No state outlives a call.
constexpr double kInchesPerMetre = 0.0254;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12, kInfoHeaderSize = 40, kV4HeaderSize = 108;
enum : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };
// The densest run-length code: a 2-byte run paints at most 255 pixels. Skips (delta, end of
// line, end of bitmap) leave pixels unpainted, so they do not count as describing them.
constexpr MaxExpansion kRleMostPixels{255, 2};

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters. The
// caller must have checked that the bytes exist.
std::uint32_t U16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }
std::uint32_t U32(const std::uint8_t* p) { return U16(p) | U16(p + 2) << 16; }

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  // Largest value the mask's bits can hold, 64-bit so that a full 32-bit mask does not overflow
  // the shift below or the scaling by 255.
  std::uint64_t max = 0;
  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (!m) return;
    shift = std::countr_zero(m);
    max = (std::uint64_t{1} << std::popcount(m)) - 1;
  }
  std::uint8_t operator()(std::uint32_t px) const {
    if (!mask) return 0;
    // A mask with gaps can yield more than its bit count suggests: 0b101 has two bits, so max is
    // 3, but the shifted value can be 5. The clamp keeps the result within 255.
    const std::uint64_t v = std::min<std::uint64_t>((px & mask) >> shift, max);
    // Adding max / 2 rounds to nearest: 16 in a 5-bit channel gives (4080 + 15) / 31 = 132, and 31
    // gives 255.
    return std::uint8_t((v * 255 + max / 2) / max);
  }
};

struct BmpHeader {
  // 64-bit, so that negating the lowest 32-bit height in DecodeBmp cannot overflow.
  std::int64_t width = 0, height = 0;  // height > 0 means bottom-up rows
  std::uint32_t bpp = 0, compression = kRgb;
  std::uint32_t masks[4] = {};  // r, g, b, a
  bool has_alpha_mask = false;
  std::vector<Rgba> palette;
  double dpi_x = 0, dpi_y = 0;
};

// Returns false so that callers can report and leave in one statement.
bool Fail(std::string* error, const char* why) {
  *error = std::string("BMP: ") + why;
  return false;
}

// Leaves in *h a depth and compression that belong together, a non-zero size, and a *pixel_offset
// within the input. The upper size limit and the length of the pixel data are left to DecodeBmp.
bool ParseHeader(Bytes in, BmpHeader* h, std::size_t* pixel_offset, std::string* error) {
  // The 4 extra bytes cover the header's own size field, which is read before anything else about
  // the header is known.
  if (in.size() < kFileHeaderSize + 4 || in[0] != 'B' || in[1] != 'M') return Fail(error, "not a bitmap file");
  *pixel_offset = U32(&in[10]);
  const std::uint8_t* info = &in[kFileHeaderSize];
  const std::uint32_t info_size = U32(info);
  const std::size_t after_magic = in.size() - kFileHeaderSize;
  // From here on the whole announced header is known to be present, so its fields can be read
  // without further checks.
  if (info_size > after_magic || (info_size != kCoreHeaderSize && info_size < kInfoHeaderSize))
    return Fail(error, "truncated or unknown header");
  std::size_t palette_pos = kFileHeaderSize + info_size;
  std::size_t palette_entry = 4;
  std::uint32_t colours_used = 0;
  if (info_size == kCoreHeaderSize) {
    // The core header has unsigned 16-bit sizes, so its rows are always bottom-up, and its palette
    // entries are 3 bytes with no filler.
    h->width = U16(info + 4);
    h->height = U16(info + 6);
    h->bpp = U16(info + 10);
    palette_entry = 3;
  } else {
    h->width = std::int32_t(U32(info + 4));
    h->height = std::int32_t(U32(info + 8));
    h->bpp = U16(info + 14);
    h->compression = U32(info + 16);
    const auto xppm = std::int32_t(U32(info + 24)), yppm = std::int32_t(U32(info + 28));
    // Resolution is kept only when both axes are positive; otherwise both stay 0, meaning unknown.
    // 11811 pixels per metre becomes about 300 dpi.
    if (xppm > 0 && yppm > 0) h->dpi_x = xppm * kInchesPerMetre, h->dpi_y = yppm * kInchesPerMetre;
    colours_used = U32(info + 32);
    const bool fields = h->compression == kBitFields || h->compression == kAlphaBitFields;
    // Headers of 52 bytes or more hold the colour masks inside themselves, and from 56 bytes an
    // alpha mask too, so palette_pos does not move.
    if (info_size >= 52) {
      for (int i = 0; i < 3; ++i) h->masks[i] = U32(info + 40 + 4 * i);
      if (info_size >= 56) h->masks[3] = U32(info + 52), h->has_alpha_mask = true;
    } else if (fields) {  // plain info header: the masks follow it
      const std::size_t n = h->compression == kAlphaBitFields ? 4 : 3;
      if (in.size() - palette_pos < n * 4) return Fail(error, "truncated colour masks");
      for (std::size_t i = 0; i < n; ++i) h->masks[i] = U32(&in[palette_pos + 4 * i]);
      h->has_alpha_mask = n == 4;
      palette_pos += n * 4;
    }
  }
  if (h->width <= 0 || h->height == 0) return Fail(error, "bad picture size");
  if (h->height < 0 && (h->compression == kRle4 || h->compression == kRle8))
    return Fail(error, "top-down rows cannot be run-length coded");
  if (h->bpp <= 8) {
    if (h->bpp != 1 && h->bpp != 4 && h->bpp != 8) return Fail(error, "unsupported bit depth");
    const std::uint32_t max_colours = 1u << h->bpp;
    // Zero means a full table, and a larger claim is cut to what the depth can index: 300 colours
    // at 8 bits reads 256.
    const std::uint32_t count = colours_used == 0 ? max_colours : std::min(colours_used, max_colours);
    if ((in.size() - std::min(in.size(), palette_pos)) / palette_entry < count) return Fail(error, "truncated palette");
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint8_t* e = &in[palette_pos + i * palette_entry];
      // Entries are stored blue, green, red; a fourth byte, if there is one, is not read as alpha.
      h->palette.push_back({e[2], e[1], e[0], 255});
    }
  } else if (h->bpp != 16 && h->bpp != 24 && h->bpp != 32) {
    return Fail(error, "unsupported bit depth");
  }
  const bool fields = h->compression == kBitFields || h->compression == kAlphaBitFields;
  const bool ok_compression = h->compression == kRgb || (fields && (h->bpp == 16 || h->bpp == 32)) ||
                              (h->compression == kRle8 && h->bpp == 8) || (h->compression == kRle4 && h->bpp == 4);
  if (!ok_compression) return Fail(error, "unsupported compression");
  // Also replaces masks that a longer header carried, since they apply only to the bit-field
  // compressions.
  if (!fields) {  // the implicit masks of uncompressed 16- and 32-bit pixels
    const bool wide = h->bpp == 32;
    h->masks[0] = wide ? 0xFF0000 : 0x7C00;
    h->masks[1] = wide ? 0xFF00 : 0x03E0;
    h->masks[2] = wide ? 0xFF : 0x001F;
    h->masks[3] = wide ? 0xFF000000u : 0;
    h->has_alpha_mask = wide;
  }
  if (*pixel_offset < palette_pos || *pixel_offset > in.size()) return Fail(error, "bad pixel data offset");
  return true;
}

// A palette may be shorter than the depth allows, so an index past its end shows as opaque black
// instead of reading outside the vector.
Rgba PaletteColour(const BmpHeader& h, std::uint32_t index) {
  return index < h.palette.size() ? h.palette[index] : Rgba{0, 0, 0, 255};
}

bool DecodeRows(const BmpHeader& h, Bytes data, Image* image, std::string* error) {
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
  // bytes with 3 of padding.
  const std::uint64_t stride = (std::uint64_t(h.width) * h.bpp + 31) / 32 * 4;
  const int rows = image->height();
  // Dividing avoids an overflowing product, and passing this check keeps each src row below inside
  // data.
  if (data.size() / stride < std::uint64_t(rows)) return Fail(error, "truncated pixel data");
  const Channel r(h.masks[0]), g(h.masks[1]), b(h.masks[2]), a(h.has_alpha_mask ? h.masks[3] : 0);
  bool any_alpha = false;
  for (int file_row = 0; file_row < rows; ++file_row) {
    const std::uint8_t* src = data.data() + stride * std::uint64_t(file_row);
    // Bottom-up files store the last picture row first; a negative height means file order is
    // already top-down.
    std::uint8_t* dst = image->row(h.height > 0 ? rows - 1 - file_row : file_row);
    for (int x = 0; x < image->width(); ++x, dst += 4) {
      Rgba c{0, 0, 0, 255};
      if (h.bpp <= 8) {
        const std::uint32_t bit = std::uint32_t(x) * h.bpp;
        // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0; at 1 bit, x = 0 shifts by 7.
        const std::uint32_t shift = 8 - h.bpp - bit % 8;
        c = PaletteColour(h, (src[bit / 8] >> shift) & ((1u << h.bpp) - 1));
      } else if (h.bpp == 24) {
        const std::uint8_t* p = src + x * 3;
        c = {p[2], p[1], p[0], 255};
      } else {
        const std::uint32_t px = h.bpp == 16 ? U16(src + x * 2) : U32(src + x * 4);
        c = {r(px), g(px), b(px), a.mask ? a(px) : std::uint8_t(255)};
        any_alpha = any_alpha || c.a != 0;
      }
      dst[0] = c.r, dst[1] = c.g, dst[2] = c.b, dst[3] = c.a;
    }
  }
  // Many writers leave the fourth byte zero: an all-transparent result means "no alpha".
  if (a.mask && !any_alpha)
    for (std::size_t i = 3; i < std::size_t(image->width()) * rows * 4; i += 4) image->data()[i] = 255;
  return true;
}

// Run-length coded rows (bottom-up). Pixels the runs skip stay transparent.
bool DecodeRle(const BmpHeader& h, Bytes data, Image* image, std::string* error) {
  const bool four = h.compression == kRle4;
  std::int64_t x = 0, y = 0;  // y counts file rows, bottom first
  const std::int64_t width = image->width(), height = image->height();
  auto put = [&](std::uint32_t index) {
    // Runs and skips may leave the picture, so such pixels are dropped while x still advances; a
    // long run does not wrap onto the next row.
    if (x < width && y < height) image->setPixel(int(x), int(height - 1 - y), PaletteColour(h, index));
    ++x;
  };
  std::size_t pos = 0;
  while (true) {
    // pos never passes data.size(), so the subtraction cannot wrap.
    if (data.size() - pos < 2) return Fail(error, "truncated run-length data");
    const std::uint32_t count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      // An RLE4 run alternates two colours, high nibble first: count 5 with value 0x12 paints 1,
      // 2, 1, 2, 1.
      for (std::uint32_t i = 0; i < count; ++i) put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
    } else if (value == 0) {
      x = 0, ++y;
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (data.size() - pos < 2) return Fail(error, "truncated run-length data");
      // A skip moves right and up relative to the current position; it does not return to the
      // start of the line.
      x += data[pos], y += data[pos + 1];
      pos += 2;
    } else {
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      // Literal pixels are padded to an even byte count: 5 pixels in RLE4 take 3 bytes, and 4 are
      // consumed.
      const std::size_t padded = (bytes + 1) & ~std::size_t{1};
      if (data.size() - pos < padded) return Fail(error, "truncated run-length data");
      for (std::uint32_t i = 0; i < value; ++i) {
        const std::uint8_t byte = data[pos + (four ? i / 2 : i)];
        put(four ? (i % 2 ? byte & 0x0F : byte >> 4) : byte);
      }
      pos += padded;
    }
    if (y >= height) return true;  // past the top: any remaining codes have nothing to paint
  }
}

// Low byte first, matching what U16 reads back.
void Put16(std::string* out, std::uint32_t v) {
  out->push_back(char(v & 0xFF));
  out->push_back(char(v >> 8 & 0xFF));
}
void Put32(std::string* out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

// Writes *out only on success; a failed decode leaves the caller's picture as it was.
bool DecodeBmp(Bytes in, Image* out, std::string* error) {
  BmpHeader h;
  std::size_t pixel_offset = 0;
  if (!ParseHeader(in, &h, &pixel_offset, error)) return false;
  const std::uint64_t height = std::uint64_t(h.height < 0 ? -h.height : h.height);
  if (!CheckImageSize(std::uint64_t(h.width), height, "BMP", error)) return false;
  const Bytes data = in.subspan(pixel_offset);
  // Refuse a short file before allocating the picture: uncompressed rows have a known size, and
  // run-length data can paint no more than its densest code allows.
  const bool rle = h.compression == kRle4 || h.compression == kRle8;
  const std::uint64_t stride = (std::uint64_t(h.width) * h.bpp + 31) / 32 * 4;
  if (!rle && data.size() / stride < height) return Fail(error, "truncated pixel data");
  const std::uint64_t pixels = std::uint64_t(h.width) * height;
  if (rle && !CheckDataCovers(data.size(), kRleMostPixels, pixels, "BMP", error)) return false;
  // The casts cannot truncate, because CheckImageSize has already bounded the product of the two
  // sides.
  Image image{int(h.width), int(height)};
  const bool ok = rle ? DecodeRle(h, data, &image, error) : DecodeRows(h, data, &image, error);
  if (!ok) return false;
  image.setDpi(h.dpi_x, h.dpi_y);
  *out = std::move(image);
  return true;
}

bool EncodeBmp(const Image& in, std::string* out, std::string* error) {
  bool opaque = true;
  // Looks at alpha bytes alone and stops at the first one that is not 255.
  for (std::size_t i = 3; i < std::size_t(in.width()) * in.height() * 4 && opaque; i += 4) opaque = in.data()[i] == 255;
  // Opaque pictures as 24-bit for every reader; otherwise 32-bit with an explicit alpha mask.
  const std::uint32_t bpp = opaque ? 24 : 32;
  const std::uint32_t header = opaque ? kInfoHeaderSize : kV4HeaderSize;
  const std::uint64_t stride = (std::uint64_t(in.width()) * bpp + 31) / 32 * 4;
  const std::uint64_t total = kFileHeaderSize + header + stride * std::uint64_t(in.height());
  // The file size field has 32 bits. Testing before clear() leaves *out untouched on this failure.
  if (total > 0xFFFFFFFFu) {
    *error = "BMP: picture too large for the format";
    return false;
  }
  out->clear();
  out->reserve(std::size_t(total));
  out->append("BM");
  Put32(out, std::uint32_t(total));
  Put32(out, 0);
  Put32(out, kFileHeaderSize + header);
  Put32(out, header);
  Put32(out, std::uint32_t(in.width()));
  Put32(out, std::uint32_t(in.height()));  // positive: bottom-up rows
  Put16(out, 1);
  Put16(out, bpp);
  Put32(out, opaque ? kRgb : kBitFields);
  Put32(out, std::uint32_t(stride * std::uint64_t(in.height())));
  // Dots per inch back to pixels per metre, rounded: 300 gives 11811. An unknown 0 becomes 0.5 and
  // truncates to 0, which ParseHeader reads as unknown again.
  Put32(out, std::uint32_t(std::max(0.0, in.dpiX() / kInchesPerMetre + 0.5)));
  Put32(out, std::uint32_t(std::max(0.0, in.dpiY() / kInchesPerMetre + 0.5)));
  Put32(out, 0);
  Put32(out, 0);
  if (!opaque) {
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(out, mask);
    Put32(out, 0x73524742);  // 'sRGB' colour space; the end points and gammas that follow are unused
    // 60 bytes of the header are written by now: 40 basic, 16 of masks and 4 of colour space. The
    // zeros bring it to the 108 announced.
    out->append(kV4HeaderSize - 60, '\0');
  }
  for (int y = in.height() - 1; y >= 0; --y) {
    const std::uint8_t* p = in.row(y);
    const std::size_t start = out->size();
    for (int x = 0; x < in.width(); ++x, p += 4) {
      out->push_back(char(p[2]));
      out->push_back(char(p[1]));
      out->push_back(char(p[0]));
      if (!opaque) out->push_back(char(p[3]));
    }
    // Pads the row to the stride used in total, so the announced sizes match the bytes written.
    out->append(std::size_t(stride) - (out->size() - start), '\0');
  }
  return true;
}

}  // namespace platform::image_codec
