// PNG reading and writing over libpng. Reading uses libpng's simplified API, which converts
// every colour type and bit depth to 8-bit RGBA and reports errors without longjmp reaching us;
// writing uses the full API (to record the resolution) behind a setjmp guard.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

constexpr double kInchesPerMetre = 0.0254;
// Deflate expands at most 1032 to 1 (a run of 258 bytes in a 2-bit code pair, with the bit
// packing's slack).
constexpr MaxExpansion kDeflateMost{1032, 1};
constexpr std::size_t kSignatureBytes = 8, kChunkFrameBytes = 12, kHeaderBytes = 13;

std::uint32_t ReadBigEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// The simplified API does not expose pHYs, so walk the chunk list up to the first IDAT
// ourselves; every length is checked against what remains.
void ReadPngResolution(Bytes in, Image* image) {
  std::size_t pos = 8;
  while (in.size() - pos >= 12) {
    const std::uint32_t length = ReadBigEndian32(&in[pos]);
    const std::uint8_t* type = &in[pos + 4];
    if (length > in.size() - pos - 12) return;
    if (std::memcmp(type, "IDAT", 4) == 0) return;
    if (std::memcmp(type, "pHYs", 4) == 0 && length == 9) {
      const std::uint8_t* d = &in[pos + 8];
      if (d[8] == PNG_RESOLUTION_METER)
        image->setDpi(ReadBigEndian32(d) * kInchesPerMetre, ReadBigEndian32(d + 4) * kInchesPerMetre);
      return;
    }
    pos += 12 + std::size_t(length);
  }
}

// The channels of a PNG colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA); 0 for
// any other value (libpng refuses those itself).
std::uint64_t ChannelsOf(std::uint8_t colour_type) {
  switch (colour_type) {
    case 0:
    case 3:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 0;
  }
}

// Before the picture is allocated: the IDAT chunks present, inflated at the most deflate allows,
// must reach the filtered rows the header announces (one filter byte per row; interlacing only
// adds more). A header of a vast picture over a few hundred bytes is refused here.
bool DataCoversPicture(Bytes in, std::string* error) {
  if (in.size() < kSignatureBytes + kChunkFrameBytes + kHeaderBytes ||
      std::memcmp(&in[kSignatureBytes + 4], "IHDR", 4) != 0)
    return true;  // libpng has already judged the header; nothing to bound here
  const std::uint8_t* h = &in[kSignatureBytes + 8];
  const std::uint64_t width = ReadBigEndian32(h), height = ReadBigEndian32(h + 4);
  const std::uint64_t bits = h[8] * ChannelsOf(h[9]);
  const std::uint64_t needed = height * (1 + (width * bits + 7) / 8);
  std::uint64_t idat = 0;
  std::size_t pos = kSignatureBytes;
  while (in.size() - pos >= kChunkFrameBytes) {
    const std::uint64_t length = ReadBigEndian32(&in[pos]);
    const std::uint64_t present = std::min<std::uint64_t>(length, in.size() - pos - 8);
    if (std::memcmp(&in[pos + 4], "IDAT", 4) == 0) idat += present;
    if (length > in.size() - pos - kChunkFrameBytes) break;
    pos += kChunkFrameBytes + std::size_t(length);
  }
  return CheckDataCovers(idat, kDeflateMost, needed, "PNG", error);
}

struct PngWriteContext {
  const Image* image = nullptr;
  std::string* out = nullptr;
  std::string error;
  png_structp png = nullptr;
  png_infop info = nullptr;
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* ctx = static_cast<PngWriteContext*>(png_get_error_ptr(png));
  ctx->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

// The PNG library's hook signature; warnings are dropped, so nothing is read.
void OnPngWarning(png_structp, png_const_charp) {}

void OnPngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* ctx = static_cast<PngWriteContext*>(png_get_io_ptr(png));
  // An exception must not cross libpng's C frames: turn it into a libpng error instead.
  bool grown = true;
  try {
    ctx->out->append(reinterpret_cast<const char*>(data), length);
  } catch (...) {
    grown = false;
  }
  if (!grown) png_error(png, "out of memory");
}

// The PNG library's hook signature; memory output has nothing to flush.
void OnPngFlush(png_structp) {}

// All state lives in *ctx (the caller's frame): after a longjmp back here no local with a
// destructor may have been skipped, and no local changed since setjmp may be read.
bool RunPngWrite(PngWriteContext* ctx) {
  if (setjmp(png_jmpbuf(ctx->png))) return false;
  const Image& image = *ctx->image;
  png_set_write_fn(ctx->png, ctx, OnPngWrite, OnPngFlush);
  png_set_IHDR(ctx->png, ctx->info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (image.dpiX() > 0 && image.dpiY() > 0)
    png_set_pHYs(ctx->png, ctx->info, png_uint_32(image.dpiX() / kInchesPerMetre + 0.5),
                 png_uint_32(image.dpiY() / kInchesPerMetre + 0.5), PNG_RESOLUTION_METER);
  png_write_info(ctx->png, ctx->info);
  for (int y = 0; y < image.height(); ++y) png_write_row(ctx->png, const_cast<png_bytep>(image.row(y)));
  png_write_end(ctx->png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(Bytes in, Image* out, std::string* error) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, in.data(), in.size())) {
    *error = std::string("PNG: ") + png.message;
    return false;
  }
  if (!CheckImageSize(png.width, png.height, "PNG", error) || !DataCoversPicture(in, error)) {
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  Image image{int(png.width), int(png.height)};
  if (!png_image_finish_read(&png, nullptr, image.data(), png_int_32(image.stride()), nullptr)) {
    *error = std::string("PNG: ") + png.message;  // includes truncated and corrupt data
    png_image_free(&png);
    return false;
  }
  png_image_free(&png);
  ReadPngResolution(in, &image);
  *out = std::move(image);
  return true;
}

bool EncodePng(const Image& in, std::string* out, std::string* error) {
  PngWriteContext ctx;
  ctx.image = &in;
  ctx.out = out;
  ctx.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &ctx, OnPngError, OnPngWarning);
  if (ctx.png) ctx.info = png_create_info_struct(ctx.png);
  const bool ok = ctx.png && ctx.info && RunPngWrite(&ctx);
  png_destroy_write_struct(ctx.png ? &ctx.png : nullptr, ctx.info ? &ctx.info : nullptr);
  if (!ok) {
    out->clear();
    *error = "PNG: " + (ctx.error.empty() ? std::string("cannot start the encoder") : ctx.error);
  }
  return ok;
}

}  // namespace platform::image_codec
