// TGA reading, by hand (no Debian library decodes it): colour-mapped (8/16-bit indices), true
// colour (15/16/24/32-bit) and grey (8-bit), raw or run-length coded, any of the four origins.
// TGA has no signature, so the header is checked strictly before anything is trusted.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr char kFooterSignature[] = "TRUEVISION-XFILE.";  // with its zero: 18 bytes
constexpr std::size_t kFooterSize = 26;
constexpr std::uint64_t kMaxPacketPixels = 128;
enum : std::uint8_t { kMapped = 1, kTrueColour = 2, kGrey = 3, kRle = 8 };

std::uint32_t U16(const std::uint8_t* p) { return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8; }

bool Fail(std::string* error, const char* why) {
  *error = std::string("TGA: ") + why;
  return false;
}

std::uint8_t Expand5(std::uint32_t v) { return std::uint8_t((v * 255 + 15) / 31); }

// One stored pixel or colour-map entry of 15, 16, 24 or 32 bits (little-endian BGR(A)).
Rgba Colour(const std::uint8_t* p, std::uint32_t bits, bool alpha_bit) {
  if (bits == 15 || bits == 16) {
    const std::uint32_t v = U16(p);
    const bool opaque = !alpha_bit || (v & 0x8000) != 0;
    return {Expand5(v >> 10 & 31), Expand5(v >> 5 & 31), Expand5(v & 31), std::uint8_t(opaque ? 255 : 0)};
  }
  return {p[2], p[1], p[0], bits == 32 ? p[3] : std::uint8_t(255)};
}

struct TgaHeader {
  std::uint32_t id_length, map_type, image_type, map_first, map_length, map_bits;
  std::uint32_t width, height, bits, descriptor;
};

bool HeaderIsSound(const TgaHeader& h) {
  const std::uint32_t kind = h.image_type & ~std::uint32_t(kRle);
  if (h.map_type > 1 || (h.image_type & ~std::uint32_t(kRle | 3)) != 0 || kind == 0) return false;
  if (h.map_type == 1 && h.map_bits != 15 && h.map_bits != 16 && h.map_bits != 24 && h.map_bits != 32) return false;
  if ((h.descriptor & 0xC0) != 0) return false;  // interleaved rows: never written by anyone since 1989
  switch (kind) {
    case kMapped:
      return h.map_type == 1 && (h.bits == 8 || h.bits == 16);
    case kTrueColour:
      return h.bits == 15 || h.bits == 16 || h.bits == 24 || h.bits == 32;
    case kGrey:
      return h.bits == 8;
    default:
      return false;
  }
}

TgaHeader ParseHeader(Bytes in) {
  const std::uint8_t* p = in.data();
  return {p[0], p[1], p[2], U16(p + 3), U16(p + 5), p[7], U16(p + 12), U16(p + 14), p[16], p[17]};
}

// Paints the stored pixels, given in file order, straight into the picture: no second buffer
// of the whole picture is kept.
class Painter {
 public:
  Painter(const TgaHeader& h, const std::vector<Rgba>& map, Image* image)
      : h_(h),
        map_(map),
        image_(image),
        alpha_bit_((h.descriptor & 0x0F) != 0),
        right_to_left_((h.descriptor & 0x10) != 0),
        top_down_((h.descriptor & 0x20) != 0) {}

  void Put(std::uint64_t index, const std::uint8_t* p) {
    const std::uint32_t fy = std::uint32_t(index / h_.width), fx = std::uint32_t(index % h_.width);
    const std::uint32_t kind = h_.image_type & ~std::uint32_t(kRle);
    Rgba c;
    if (kind == kMapped) {
      const std::uint32_t i = h_.bits == 8 ? p[0] : U16(p);
      c = i < map_.size() ? map_[i] : Rgba{0, 0, 0, 255};
    } else if (kind == kGrey) {
      c = {p[0], p[0], p[0], 255};
    } else {
      c = Colour(p, h_.bits, alpha_bit_);
    }
    any_alpha_ = any_alpha_ || c.a != 0;
    image_->setPixel(right_to_left_ ? int(h_.width - 1 - fx) : int(fx), top_down_ ? int(fy) : int(h_.height - 1 - fy),
                     c);
  }

  // Writers that leave the alpha bytes zero mean "no alpha", not "invisible".
  void Finish() {
    if (any_alpha_) return;
    const std::size_t n = std::size_t(image_->width()) * std::size_t(image_->height()) * 4;
    for (std::size_t i = 3; i < n; i += 4) image_->data()[i] = 255;
  }

 private:
  const TgaHeader& h_;
  const std::vector<Rgba>& map_;
  Image* image_;
  bool alpha_bit_, right_to_left_, top_down_;
  bool any_alpha_ = false;
};

// Run-length packets: a header byte (top bit: one repeated pixel, else literal pixels) for 1..128.
bool ReadRunLength(Bytes in, std::size_t pos, std::uint64_t count, std::size_t pixel_bytes, Painter* painter,
                   std::string* error) {
  std::uint64_t done = 0;
  while (done < count) {
    if (pos >= in.size()) return Fail(error, "truncated run-length data");
    const std::uint8_t packet = in[pos++];
    const bool repeat = (packet & 0x80) != 0;
    const std::size_t length = std::size_t(packet & 0x7F) + 1;
    const std::size_t source = repeat ? pixel_bytes : length * pixel_bytes;
    if (in.size() - pos < source) return Fail(error, "truncated run-length data");
    const std::uint64_t n = std::min<std::uint64_t>(length, count - done);
    for (std::uint64_t i = 0; i < n; ++i)
      painter->Put(done + i, &in[pos + (repeat ? 0 : std::size_t(i) * pixel_bytes)]);
    pos += source;  // a packet that runs past the last pixel still consumes its own bytes in full
    done += n;
  }
  return true;
}

}  // namespace

bool LooksLikeTga(Bytes in) {
  if (in.size() < kHeaderSize + kFooterSize) return false;
  if (std::memcmp(in.data() + in.size() - 18, kFooterSignature, 18) != 0) return false;
  return HeaderIsSound(ParseHeader(in));
}

bool DecodeTga(Bytes in, Image* out, std::string* error) {
  if (in.size() < kHeaderSize) return Fail(error, "not a TGA file");
  const TgaHeader h = ParseHeader(in);
  if (!HeaderIsSound(h)) return Fail(error, "not a TGA file or an unsupported kind");
  if (!CheckImageSize(h.width, h.height, "TGA", error)) return false;
  const bool alpha_bit = (h.descriptor & 0x0F) != 0;

  std::size_t pos = kHeaderSize + h.id_length;
  std::vector<Rgba> map;
  if (h.map_type == 1) {
    const std::size_t entry = (h.map_bits + 7) / 8;
    if (pos > in.size() || (in.size() - pos) / entry < h.map_length) return Fail(error, "truncated colour map");
    // Indices count from map_first: the table is laid out so that index i is map[i].
    map.assign(std::size_t(h.map_first) + h.map_length, Rgba{0, 0, 0, 255});
    for (std::uint32_t i = 0; i < h.map_length; ++i)
      map[h.map_first + i] = Colour(in.data() + pos + i * entry, h.map_bits, alpha_bit);
    pos += std::size_t(h.map_length) * entry;
  }
  if (pos > in.size()) return Fail(error, "truncated pixel data");

  // Refuse data that cannot cover the picture before allocating it: raw pixels have an exact
  // size; a run-length packet of 1 + pixel_bytes bytes stands for at most 128 pixels.
  const std::size_t pixel_bytes = (h.bits + 7) / 8;
  const std::uint64_t count = std::uint64_t(h.width) * h.height;
  const bool rle = (h.image_type & kRle) != 0;
  const MaxExpansion most = rle ? MaxExpansion{kMaxPacketPixels, 1 + pixel_bytes} : MaxExpansion{1, pixel_bytes};
  if (!CheckDataCovers(in.size() - pos, most, count, "TGA", error)) return false;

  Image image{int(h.width), int(h.height)};
  Painter painter(h, map, &image);
  if (rle) {
    if (!ReadRunLength(in, pos, count, pixel_bytes, &painter, error)) return false;
  } else {
    for (std::uint64_t i = 0; i < count; ++i) painter.Put(i, &in[pos + std::size_t(i) * pixel_bytes]);
  }
  painter.Finish();
  *out = std::move(image);
  return true;
}

}  // namespace platform::image_codec
