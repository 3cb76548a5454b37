// JPEG reading and writing over libjpeg. libjpeg reports fatal errors by calling error_exit,
// which must not return: ours longjmps back to the guarded call. A truncated stream, or scan data
// that stops at a marker, is only a warning to libjpeg (it pads with grey or zeros): both
// warnings are made fatal here.
#include <jerror.h>  // JWRN_JPEG_EOF
#include <jpeglib.h>
#include <cstdio>  // jpeglib.h needs FILE and size_t first

#include <csetjmp>
#include <cstdlib>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

constexpr double kCentimetresPerInch = 2.54;
// Huffman-coded scans spend at least one bit on every 8 x 8 block of the fullest component (its
// DC difference), so a byte covers at most 8 blocks of 64 pixels.
constexpr MaxExpansion kHuffmanMostPixels{8 * 64, 1};

struct JpegError {
  jpeg_error_mgr mgr{};  // first member: libjpeg hands back a pointer to it
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
};

[[noreturn]] void OnJpegFatal(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  err->mgr.format_message(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void OnJpegMessage(j_common_ptr cinfo, int level) {
  // level -1 is a warning about corrupt data; premature end of the file or of a scan's data
  // means truncation (or a forged header over too little data).
  if (level < 0 && (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER))
    OnJpegFatal(cinfo);
}

// State of one decode, kept in the caller's frame (see the setjmp note on RunJpegDecode).
struct JpegDecodeContext {
  Bytes in;
  Image image;
  JpegError err;
  jpeg_decompress_struct cinfo{};  // zeroed so that destroy is safe even before create
  std::string size_error;
};

void StoreScanline(const JpegDecodeContext& ctx, const std::uint8_t* src, std::uint8_t* dst, int width) {
  const bool cmyk = ctx.cinfo.out_color_space == JCS_CMYK;
  // Adobe writes CMYK inverted (0 = full ink); plain CMYK files store ink amounts.
  const bool inverted = ctx.cinfo.saw_Adobe_marker;
  for (int x = 0; x < width; ++x, dst += 4) {
    if (cmyk) {
      const std::uint8_t* s = src + x * 4;
      unsigned c = s[0], m = s[1], y = s[2], k = s[3];
      if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
      dst[0] = std::uint8_t((c * k + 127) / 255);
      dst[1] = std::uint8_t((m * k + 127) / 255);
      dst[2] = std::uint8_t((y * k + 127) / 255);
    } else {
      const std::uint8_t* s = src + x * 3;
      dst[0] = s[0];
      dst[1] = s[1];
      dst[2] = s[2];
    }
    dst[3] = 255;
  }
}

// Everything a longjmp could skip or leave indeterminate lives in *ctx, not in locals here.
bool RunJpegDecode(JpegDecodeContext* ctx) {
  if (setjmp(ctx->err.jump)) return false;
  jpeg_create_decompress(&ctx->cinfo);
  jpeg_mem_src(&ctx->cinfo, ctx->in.data(), static_cast<unsigned long>(ctx->in.size()));
  jpeg_read_header(&ctx->cinfo, TRUE);
  if (!CheckImageSize(ctx->cinfo.image_width, ctx->cinfo.image_height, "JPEG", &ctx->size_error)) return false;
  // Arithmetic coding has no such floor (a blank page codes in next to nothing); the fatal
  // end-of-data warnings still stop a forged one early.
  if (!ctx->cinfo.arith_code &&
      !CheckDataCovers(ctx->in.size(), kHuffmanMostPixels,
                       std::uint64_t(ctx->cinfo.image_width) * ctx->cinfo.image_height, "JPEG", &ctx->size_error))
    return false;
  const J_COLOR_SPACE in_space = ctx->cinfo.jpeg_color_space;
  ctx->cinfo.out_color_space = (in_space == JCS_CMYK || in_space == JCS_YCCK) ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&ctx->cinfo);
  const int comps = ctx->cinfo.out_color_components;
  if ((comps != 3 && comps != 4) || ctx->cinfo.output_width != ctx->cinfo.image_width ||
      ctx->cinfo.output_height != ctx->cinfo.image_height) {
    ctx->size_error = "JPEG: unexpected output layout";
    return false;
  }
  ctx->image = Image(int(ctx->cinfo.output_width), int(ctx->cinfo.output_height));
  // The scanline buffer comes from libjpeg's pool, so a longjmp leaks nothing.
  JSAMPARRAY line = (*ctx->cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&ctx->cinfo), JPOOL_IMAGE,
                                                    ctx->cinfo.output_width * JDIMENSION(comps), 1);
  while (ctx->cinfo.output_scanline < ctx->cinfo.output_height) {
    const int y = int(ctx->cinfo.output_scanline);
    if (jpeg_read_scanlines(&ctx->cinfo, line, 1) != 1) {
      ctx->size_error = "JPEG: premature end of data";
      return false;
    }
    StoreScanline(*ctx, line[0], ctx->image.row(y), ctx->image.width());
  }
  jpeg_finish_decompress(&ctx->cinfo);
  if (ctx->cinfo.density_unit == 1)
    ctx->image.setDpi(ctx->cinfo.X_density, ctx->cinfo.Y_density);
  else if (ctx->cinfo.density_unit == 2)
    ctx->image.setDpi(ctx->cinfo.X_density * kCentimetresPerInch, ctx->cinfo.Y_density * kCentimetresPerInch);
  return true;
}

struct JpegEncodeContext {
  const Image* image = nullptr;
  int quality = 90;
  JpegError err;
  jpeg_compress_struct cinfo{};
  unsigned char* buffer = nullptr;  // malloc'd by libjpeg's memory destination
  unsigned long size = 0;
  std::vector<std::uint8_t> line;
};

bool RunJpegEncode(JpegEncodeContext* ctx) {
  if (setjmp(ctx->err.jump)) return false;
  const Image& image = *ctx->image;
  jpeg_create_compress(&ctx->cinfo);
  jpeg_mem_dest(&ctx->cinfo, &ctx->buffer, &ctx->size);
  ctx->cinfo.image_width = JDIMENSION(image.width());
  ctx->cinfo.image_height = JDIMENSION(image.height());
  ctx->cinfo.input_components = 3;
  ctx->cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&ctx->cinfo);
  jpeg_set_quality(&ctx->cinfo, ctx->quality, TRUE);
  if (image.dpiX() > 0 && image.dpiY() > 0 && image.dpiX() < 65536 && image.dpiY() < 65536) {
    ctx->cinfo.density_unit = 1;
    ctx->cinfo.X_density = UINT16(image.dpiX() + 0.5);
    ctx->cinfo.Y_density = UINT16(image.dpiY() + 0.5);
  }
  jpeg_start_compress(&ctx->cinfo, TRUE);
  JSAMPROW row = ctx->line.data();
  while (ctx->cinfo.next_scanline < ctx->cinfo.image_height) {
    const std::uint8_t* src = image.row(int(ctx->cinfo.next_scanline));
    for (int x = 0; x < image.width(); ++x) {
      // No alpha in JPEG: composite over white, as the picture would show on paper.
      const unsigned a = src[x * 4 + 3];
      for (int c = 0; c < 3; ++c)
        ctx->line[std::size_t(x) * 3 + c] = std::uint8_t((src[x * 4 + c] * a + 255 * (255 - a) + 127) / 255);
    }
    jpeg_write_scanlines(&ctx->cinfo, &row, 1);
  }
  jpeg_finish_compress(&ctx->cinfo);
  return true;
}

void InstallErrorHandlers(JpegError* err) {
  jpeg_std_error(&err->mgr);
  err->mgr.error_exit = OnJpegFatal;
  err->mgr.emit_message = OnJpegMessage;
  err->mgr.output_message = [](j_common_ptr) {};
}

}  // namespace

bool DecodeJpeg(Bytes in, Image* out, std::string* error) {
  JpegDecodeContext ctx;
  ctx.in = in;
  InstallErrorHandlers(&ctx.err);
  ctx.cinfo.err = &ctx.err.mgr;
  bool ok = false;
  try {
    ok = RunJpegDecode(&ctx);
  } catch (...) {  // allocation of the picture; libjpeg's own memory still needs freeing
    jpeg_destroy_decompress(&ctx.cinfo);
    throw;
  }
  jpeg_destroy_decompress(&ctx.cinfo);
  if (!ok) {
    *error = !ctx.size_error.empty() ? ctx.size_error : std::string("JPEG: ") + ctx.err.message;
    return false;
  }
  *out = std::move(ctx.image);
  return true;
}

bool EncodeJpeg(const Image& in, int quality, std::string* out, std::string* error) {
  JpegEncodeContext ctx;
  ctx.image = &in;
  ctx.quality = quality;
  ctx.line.resize(std::size_t(in.width()) * 3);
  InstallErrorHandlers(&ctx.err);
  ctx.cinfo.err = &ctx.err.mgr;
  const bool ok = RunJpegEncode(&ctx);
  jpeg_destroy_compress(&ctx.cinfo);
  if (ok) out->assign(reinterpret_cast<const char*>(ctx.buffer), ctx.size);
  std::free(ctx.buffer);
  if (!ok) *error = std::string("JPEG: ") + ctx.err.message;
  return ok;
}

}  // namespace platform::image_codec
