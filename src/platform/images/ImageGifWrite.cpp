// GIF writing over giflib: one frame of 8-bit palette indices. A picture of at most 256 colours
// keeps them exactly; more are reduced to 256 by giflib's median-cut quantiser. Fully
// transparent pixels get a transparent palette entry; partly transparent ones are laid on white.
#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

// Palette indices are stored as single bytes, so 256 entries, the transparent one included, are
// the ceiling for both indexing routes.
constexpr int kPaletteSize = 256;
constexpr int kGifLargestSide = 65535;  // screen and frame sizes are 16-bit fields
constexpr std::uint8_t kOpaque = 255;

// giflib calls this for each chunk of output; UserData is the string WriteGif handed to EGifOpen.
// giflib takes a return value other than size as a failed write.
int OnGifWrite(GifFileType* gif, const GifByteType* buf, int size) {
  auto* out = static_cast<std::string*>(gif->UserData);
  out->append(reinterpret_cast<const char*>(buf), std::size_t(size));
  return size;
}

// The colour a pixel is written with: partial alpha composited over white.
std::array<std::uint8_t, 3> OverWhite(const std::uint8_t* px) {
  std::array<std::uint8_t, 3> c{};
  // The + 127 rounds the division to nearest. Black at alpha 128 gives (0 + 255 * 127 + 127) / 255
  // = 127, alpha 255 returns the channel unchanged and alpha 0 gives pure white.
  for (int k = 0; k < 3; ++k) c[k] = std::uint8_t((px[k] * px[3] + kOpaque * (kOpaque - px[3]) + 127) / kOpaque);
  return c;
}

// indices holds one entry per pixel, row by row from the top. The palette may have any length up
// to 256; WriteGif pads its own copy.
struct Indexed {
  std::vector<GifByteType> indices;
  std::vector<GifColorType> palette;
  int transparent = -1;  // palette index of the fully transparent pixels, -1 none
};

// Exact palette when the opaque colours fit beside the transparent entry; false otherwise.
bool IndexExactly(const Image& in, Indexed* out) {
  const std::size_t count = std::size_t(in.width()) * std::size_t(in.height());
  std::unordered_map<std::uint32_t, int> slots;
  bool hasTransparent = false;
  out->indices.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* px = in.data() + 4 * i;
    if (px[3] == 0) {
      hasTransparent = true;
      continue;
    }
    const auto c = OverWhite(px);
    const std::uint32_t key = std::uint32_t(c[0]) << 16 | std::uint32_t(c[1]) << 8 | c[2];
    // A new colour is mapped to the slot the push_back below will fill; a known colour keeps its
    // earlier slot.
    auto [it, added] = slots.try_emplace(key, int(out->palette.size()));
    if (added) {
      // Tested before the colour is added. Once a transparent pixel has been seen, the 256th
      // colour fails (255 + 1 >= 256); otherwise the 257th does.
      if (out->palette.size() + (hasTransparent ? 1 : 0) >= std::size_t(kPaletteSize)) return false;
      out->palette.push_back({c[0], c[1], c[2]});
    }
    out->indices[i] = GifByteType(it->second);
  }
  if (hasTransparent) {
    // Needed as well as the test in the loop: the first transparent pixel may turn up after 256
    // colours are already stored.
    if (out->palette.size() >= std::size_t(kPaletteSize)) return false;
    // The transparent entry goes last, so the indices already handed out stay valid.
    out->transparent = int(out->palette.size());
    out->palette.push_back({kOpaque, kOpaque, kOpaque});
    for (std::size_t i = 0; i < count; ++i)
      if (in.data()[4 * i + 3] == 0) out->indices[i] = GifByteType(out->transparent);
  }
  return true;
}

// The fallback when IndexExactly gives up. It splits the picture into the separate colour planes
// giflib's quantiser takes; transparent pixels go in as white and have their indices replaced
// afterwards.
bool IndexQuantised(const Image& in, Indexed* out, std::string* error) {
  const std::size_t count = std::size_t(in.width()) * std::size_t(in.height());
  std::vector<GifByteType> r(count), g(count), b(count);
  bool hasTransparent = false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* px = in.data() + 4 * i;
    hasTransparent = hasTransparent || px[3] == 0;
    const auto c = OverWhite(px);
    r[i] = c[0], g[i] = c[1], b[i] = c[2];
  }
  // Halving leaves room for the transparent entry: 128 + 1 = 129 fits a byte index, while 256 + 1
  // would not.
  int colours = hasTransparent ? kPaletteSize / 2 : kPaletteSize;  // the quantiser wants a power of 2
  out->palette.assign(kPaletteSize, GifColorType{0, 0, 0});
  out->indices.resize(count);
  if (GifQuantizeBuffer(unsigned(in.width()), unsigned(in.height()), &colours, r.data(), g.data(), b.data(),
                        out->indices.data(), out->palette.data()) != GIF_OK) {
    *error = "GIF: the picture's colours could not be reduced to a palette";
    return false;
  }
  // The quantiser writes back how many colours it really used, which can be fewer than asked for.
  // Trimming to that count puts the transparent entry straight after them.
  out->palette.resize(std::size_t(std::clamp(colours, 1, kPaletteSize)));
  if (hasTransparent) {
    out->transparent = int(out->palette.size());
    out->palette.push_back({kOpaque, kOpaque, kOpaque});
    for (std::size_t i = 0; i < count; ++i)
      if (in.data()[4 * i + 3] == 0) out->indices[i] = GifByteType(out->transparent);
  }
  return true;
}

// Closes the handle if an allocation in WriteGif throws. On the normal path WriteGif closes it
// first and sets gif to null, which prevents a second close.
struct GifWriterCloser {
  GifFileType* gif;
  ~GifWriterCloser() {
    int ignored = 0;
    if (gif) EGifCloseFile(gif, &ignored);
  }
};

bool WriteGif(const Image& in, const Indexed& indexed, std::string* out, std::string* error) {
  int code = 0;
  GifWriterCloser closer{EGifOpen(out, OnGifWrite, &code)};
  if (!closer.gif) {
    *error = std::string("GIF: ") + GifErrorString(code);
    return false;
  }
  std::vector<GifColorType> colours = indexed.palette;
  // giflib accepts only colour maps whose size is a power of two, so black entries fill the gap: 5
  // colours become 8, and 129 become 256.
  colours.resize(std::size_t(1) << GifBitSize(int(colours.size())), GifColorType{0, 0, 0});
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  bool ok = map && EGifPutScreenDesc(closer.gif, in.width(), in.height(), map->BitsPerPixel, 0, map) == GIF_OK;
  // EGifPutScreenDesc keeps its own copy of the map, so ours is freed whether or not the call
  // succeeded.
  GifFreeMapObject(map);
  // A graphics control extension applies to the image that follows it, so it has to be written
  // before the image descriptor.
  if (ok && indexed.transparent >= 0) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = indexed.transparent;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(closer.gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) == GIF_OK;
  }
  // With no local colour map, the frame uses the global one from the screen descriptor.
  ok = ok && EGifPutImageDesc(closer.gif, 0, 0, in.width(), in.height(), false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(std::size_t(in.width()));
  for (int y = 0; ok && y < in.height(); ++y) {
    // giflib takes a writable row, so each one is copied out of the const indices first.
    std::copy_n(indexed.indices.begin() + std::ptrdiff_t(y) * in.width(), in.width(), line.begin());
    ok = EGifPutLine(closer.gif, line.data(), in.width()) == GIF_OK;
  }
  // Read before closing, because closing frees the structure that holds it.
  const int lastError = closer.gif->Error;
  int closeError = 0;
  // Closing writes the GIF trailer, so it can fail even when every row went through.
  const bool closed = EGifCloseFile(closer.gif, &closeError) == GIF_OK;
  closer.gif = nullptr;  // EGifCloseFile frees the handle whatever it answers
  if (!ok || !closed) {
    out->clear();
    *error = std::string("GIF: ") + GifErrorString(ok ? closeError : lastError);
    return false;
  }
  return true;
}

}  // namespace

bool EncodeGif(const Image& in, std::string* out, std::string* error) {
  if (in.width() > kGifLargestSide || in.height() > kGifLargestSide) {
    *error = "GIF: a picture side over 65535 pixels cannot be written";
    return false;
  }
  Indexed indexed;
  if (!IndexExactly(in, &indexed)) {
    // The failed exact pass leaves a partial palette and indices behind; start again from an empty
    // result.
    indexed = Indexed{};
    if (!IndexQuantised(in, &indexed, error)) return false;
  }
  return WriteGif(in, indexed, out, error);
}

}  // namespace platform::image_codec
