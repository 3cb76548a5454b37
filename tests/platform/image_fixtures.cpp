// Builders of the hand-made picture fixtures (see image_fixtures.h).
#include "image_fixtures.h"

#include <gif_lib.h>
#include <jpeglib.h>
#include <tiffio.h>
#include <zlib.h>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "TestSupport.h"

namespace imagetest {

// Bits above the low sixteen are dropped and the low byte goes first, so 0x1234 appends 34 12.
void PutLE16(std::string* s, std::uint32_t v) {
  s->push_back(char(v & 0xFF));
  s->push_back(char((v >> 8) & 0xFF));
}
void PutLE32(std::string* s, std::uint32_t v) {
  PutLE16(s, v & 0xFFFF);
  PutLE16(s, v >> 16);
}

std::string BmpFile(int width, int height, int bpp, std::uint32_t compression,
                    const std::vector<std::uint32_t>& palette_bgra, const std::string& pixels) {
  const std::uint32_t header = 40;
  // The pixels start after the 14-byte file header, the info header and four bytes per palette
  // entry: 62 with two colours.
  const std::uint32_t offset = 14 + header + std::uint32_t(palette_bgra.size()) * 4;
  std::string s = "BM";
  PutLE32(&s, offset + std::uint32_t(pixels.size()));
  PutLE32(&s, 0);
  PutLE32(&s, offset);
  PutLE32(&s, header);
  PutLE32(&s, std::uint32_t(width));
  // A negative height wraps to its two's complement form, so -2 is stored as FE FF FF FF and marks
  // top-down rows.
  PutLE32(&s, std::uint32_t(height));
  PutLE16(&s, 1);
  PutLE16(&s, std::uint32_t(bpp));
  PutLE32(&s, compression);
  PutLE32(&s, std::uint32_t(pixels.size()));
  PutLE32(&s, 3780);  // 96 dpi in pixels per metre
  PutLE32(&s, 3780);
  PutLE32(&s, std::uint32_t(palette_bgra.size()));
  PutLE32(&s, 0);
  // Little-endian order turns 0xRRGGBB into blue, green, red and a zero byte, the order a BMP
  // palette uses.
  for (std::uint32_t c : palette_bgra) PutLE32(&s, c);
  return s + pixels;
}

namespace {
// giflib's output callback: UserData is the string handed to EGifOpen, and returning n reports
// every byte as written.
int AppendGif(GifFileType* gif, const GifByteType* data, int n) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), std::size_t(n));
  return n;
}
}  // namespace

std::string GifFile(const GifLayout& spec) {
  std::string out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, AppendGif, &err);
  if (!gif) throw std::runtime_error("EGifOpen failed");
  EGifSetGifVersion(gif, true);
  std::vector<GifColorType> colours;
  for (const platform::Rgba& c : spec.palette) colours.push_back({c.r, c.g, c.b});
  // giflib accepts only a power of two as the colour count here.
  ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
  bool ok = EGifPutScreenDesc(gif, spec.screen_w, spec.screen_h, 8, 0, map) == GIF_OK;
  // The control block applies to the image that follows it, so it must be written before the image
  // descriptor.
  if (spec.transparent >= 0) {
    GraphicsControlBlock gcb{DISPOSAL_UNSPECIFIED, false, 0, spec.transparent};
    GifByteType ext[4];
    const std::size_t n = EGifGCBToExtension(&gcb, ext);
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext) == GIF_OK;
  }
  ok = ok && EGifPutImageDesc(gif, spec.left, spec.top, spec.w, spec.h, spec.interlace, nullptr) == GIF_OK;
  std::vector<int> order;
  if (spec.interlace) {
    // The four interlace passes; a height of 5 gives the row order 0, 4, 2, 1, 3.
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int p = 0; p < 4; ++p)
      for (int y = start[p]; y < spec.h; y += step[p]) order.push_back(y);
  } else {
    for (int y = 0; y < spec.h; ++y) order.push_back(y);
  }
  for (int y : order) {
    std::vector<GifPixelType> row(spec.indices.begin() + y * spec.w, spec.indices.begin() + (y + 1) * spec.w);
    ok = ok && EGifPutLine(gif, row.data(), spec.w) == GIF_OK;
  }
  // The close comes first in the condition so that it runs even after a failed write, finishing
  // the file and releasing the encoder.
  ok = EGifCloseFile(gif, &err) == GIF_OK && ok;
  GifFreeMapObject(map);
  if (!ok) throw std::runtime_error("GIF fixture could not be written");
  return out;
}

std::string TiffFile(int width, int height, int bits, int samples, int photometric, int extra_sample,
                     const std::string& data, const std::vector<std::uint16_t>& colour_map) {
  // Gives each call in this process its own file name.
  static int serial = 0;
  const auto path = testsupport::FreshDir("tiff") / ("f" + std::to_string(serial++) + ".tif");
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  if (!tif) throw std::runtime_error("TIFFOpen failed");
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(width));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(height));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, bits);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // All rows form one strip, which is why a single write of strip 0 below stores the whole
  // picture.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, std::uint32_t(height));
  if (extra_sample >= 0) {
    const std::uint16_t extra[] = {std::uint16_t(extra_sample)};
    TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  if (!colour_map.empty()) {
    // The map holds all reds, then all greens, then all blues: with 768 entries the greens start
    // at 256 and the blues at 512.
    const std::size_t n = colour_map.size() / 3;
    TIFFSetField(tif, TIFFTAG_COLORMAP, colour_map.data(), colour_map.data() + n, colour_map.data() + 2 * n);
  }
  // libtiff takes a mutable buffer and may change it while encoding, so the caller's data is
  // copied.
  std::string copy = data;
  const bool ok = TIFFWriteEncodedStrip(tif, 0, copy.data(), tmsize_t(copy.size())) >= 0;
  // Closing writes out the directory, so it must come before the file is read back; it also runs
  // when the strip failed.
  TIFFClose(tif);
  if (!ok) throw std::runtime_error("TIFF fixture could not be written");
  return testsupport::ReadFileBytes(path);
}

std::string GreyJpeg(int width, int height, const std::vector<std::uint8_t>& samples) {
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  // Starting from null and zero makes libjpeg allocate the output itself with malloc, hence the
  // free at the end.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &buffer, &size);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 1;
  cinfo.in_color_space = JCS_GRAYSCALE;
  // The defaults depend on the input colour space, so that is set above; the quality follows
  // because this call resets it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 95, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The library advances next_scanline after each row; samples must hold width * height bytes
    // without row padding.
    JSAMPROW row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * JDIMENSION(width));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The buffer pointer and size are final only after jpeg_finish_compress, and destroying the
  // compressor leaves the buffer to the caller.
  std::string out(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return out;
}

std::string PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
  // PNG stores numbers high byte first, so the little-endian helpers above do not fit.
  auto be32 = [](std::string* s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s->push_back(char((v >> shift) & 0xFF));
  };
  std::string chunk = "IHDR";
  be32(&chunk, width);
  be32(&chunk, height);
  // The explicit length keeps the zero bytes, which would otherwise end the literal early.
  chunk += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  std::string s("\x89PNG\r\n\x1a\n", 8);
  // The length counts only the data, 4 + 4 + 5 bytes, and not the chunk type.
  be32(&s, 13);
  s += chunk;
  // The CRC covers the type and the data but not the length, so it runs over the 17 bytes of
  // chunk.
  be32(&s, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()))));
  be32(&s, 4);  // the reader stops at the first data chunk; its content is never reached
  // Four bytes of type, four of data and four in the CRC field.
  s += std::string("IDAT\0\0\0\0\0\0\0\0", 12);
  return s;
}

}  // namespace imagetest
