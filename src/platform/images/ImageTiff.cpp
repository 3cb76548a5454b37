// TIFF reading and writing over libtiff, entirely in memory. libtiff's messages go to a
// per-handle handler (never stderr); its errors become our failure text. Plain 8-bit RGB(A)
// and grey strips are copied directly so straight alpha survives exactly; every other layout
// goes through libtiff's RGBA reader a strip or tile row at a time, straight into the picture,
// whose premultiplied output is converted back. The strips must be able to hold the picture
// before it is allocated.
#include <tiffio.h>

#include <algorithm>
#include <bit>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr int kPredictorHorizontal = 2;

// The most decoded bytes one stored byte can give, by compression. PackBits repeats one byte
// 128 times for two; an LZW code of 9 bits or more stands for at most 4096 bytes; zlib's limit
// is 1032:1; a JPEG 8x8 block costs at least two bits (DC and end of block), which with chroma
// subsampling and 16-bit samples stays under 2048 bytes a byte. Codecs without a known bound
// get a generous one that still asks 16 KB of data for every gigabyte of picture.
constexpr std::uint64_t kPackBitsMost = 64, kLzwMost = 4096, kDeflateMost = 1032, kJpegMost = 2048,
                        kUnknownCodecMost = std::uint64_t{1} << 16;
// Bilevel codes (fax, JBIG) can say "same as the line above" in one bit: eight rows a byte.
constexpr std::uint64_t kBilevelRowsPerByte = 8;

// A seekable byte stream over either the input (read) or a growing output string (write).
struct TiffStream {
  Bytes in;
  std::string* out = nullptr;
  std::uint64_t pos = 0;
  std::string error;  // first error libtiff reported
};

std::uint64_t StreamSize(const TiffStream& s) { return s.out ? s.out->size() : s.in.size(); }

tmsize_t OnRead(thandle_t h, void* buf, tmsize_t size) {
  auto* s = static_cast<TiffStream*>(h);
  const std::uint64_t total = StreamSize(*s);
  if (size <= 0 || s->pos >= total) return 0;
  const std::uint64_t n = std::min<std::uint64_t>(std::uint64_t(size), total - s->pos);
  std::memcpy(buf, (s->out ? reinterpret_cast<const std::uint8_t*>(s->out->data()) : s->in.data()) + s->pos, n);
  s->pos += n;
  return tmsize_t(n);
}

tmsize_t OnWrite(thandle_t h, void* buf, tmsize_t size) {
  auto* s = static_cast<TiffStream*>(h);
  if (!s->out || size < 0) return -1;
  const std::uint64_t end = s->pos + std::uint64_t(size);
  try {  // no exception may cross libtiff's C frames
    if (end > s->out->size()) s->out->resize(end);
  } catch (...) {
    return -1;
  }
  std::memcpy(s->out->data() + s->pos, buf, std::size_t(size));
  s->pos = end;
  return size;
}

toff_t OnSeek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<TiffStream*>(h);
  std::uint64_t base = 0;
  if (whence == SEEK_CUR)
    base = s->pos;
  else if (whence == SEEK_END)
    base = StreamSize(*s);
  else if (whence != SEEK_SET)
    return toff_t(-1);
  if (off > std::numeric_limits<std::uint64_t>::max() - base) return toff_t(-1);
  s->pos = base + off;  // past the end is allowed; reads there return nothing
  return s->pos;
}

// The TIFF library's client hook signatures: a memory stream has nothing to close or map.
int OnClose(thandle_t) { return 0; }
toff_t OnSize(thandle_t h) { return StreamSize(*static_cast<TiffStream*>(h)); }
int OnMap(thandle_t, void**, toff_t*) { return 0; }
void OnUnmap(thandle_t, void*, toff_t) {}

int OnTiffError(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
  auto* s = static_cast<TiffStream*>(user);
  if (s && s->error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, ap);
    s->error = std::string(module ? module : "") + (module ? ": " : "") + text;
  }
  return 1;  // handled: nothing reaches the global (stderr) handler
}

// The TIFF library's handler signature; warnings are dropped, so nothing is read.
int OnTiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* OpenTiff(TiffStream* stream, const char* mode) {
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  if (!opts) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(opts, OnTiffError, stream);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, OnTiffWarning, stream);
  // Bounds libtiff's own buffers (strips, tiles) so a forged header cannot exhaust memory.
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, tmsize_t(kMaxImagePixels * 4));
  TIFF* tif = TIFFClientOpenExt("memory", mode, stream, OnRead, OnWrite, OnSeek, OnClose, OnSize, OnMap, OnUnmap, opts);
  TIFFOpenOptionsFree(opts);
  return tif;
}

std::string TiffFailure(const TiffStream& s, const char* fallback) {
  return "TIFF: " + (s.error.empty() ? std::string(fallback) : s.error);
}

void ReadResolution(TIFF* tif, Image* image) {
  float xres = 0, yres = 0;
  std::uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) || !TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres)) return;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (!(xres > 0) || !(yres > 0) || unit == RESUNIT_NONE) return;
  const double scale = unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1.0;
  image->setDpi(xres * scale, yres * scale);
}

// The direct path: 8-bit contiguous RGB/RGBA/grey/grey+alpha in strips. Returns false with
// *handled = false when the layout is not one of these.
bool ReadPlainScanlines(TIFF* tif, Image* image, bool* handled, TiffStream* stream) {
  std::uint16_t bits = 0, spp = 0, planar = PLANARCONFIG_CONTIG, photometric = 0;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return *handled = false;
  std::uint16_t extra_count = 0;
  std::uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extra_count, &extra);
  const bool rgb = photometric == PHOTOMETRIC_RGB && (spp == 3 || spp == 4);
  const bool grey = photometric == PHOTOMETRIC_MINISBLACK && (spp == 1 || spp == 2);
  const int colour = rgb ? 3 : 1;
  const bool has_alpha = spp == colour + 1;
  if (bits != 8 || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(tif) || !(rgb || grey) ||
      (has_alpha && extra_count != 1))
    return *handled = false;
  *handled = true;
  const bool associated = has_alpha && extra[0] == EXTRASAMPLE_ASSOCALPHA;
  const std::size_t width = std::size_t(image->width());
  if (TIFFScanlineSize64(tif) != width * spp) {
    stream->error = "unexpected scanline size";
    return false;
  }
  std::vector<std::uint8_t> line(width * spp);
  for (int y = 0; y < image->height(); ++y) {
    if (TIFFReadScanline(tif, line.data(), std::uint32_t(y), 0) < 0) return false;
    std::uint8_t* dst = image->row(y);
    for (std::size_t x = 0; x < width; ++x, dst += 4) {
      const std::uint8_t* s = &line[x * spp];
      dst[0] = s[0];
      dst[1] = s[colour == 3 ? 1 : 0];
      dst[2] = s[colour == 3 ? 2 : 0];
      dst[3] = has_alpha ? s[colour] : 255;
    }
  }
  if (associated) UnpremultiplyAlpha(image);
  return true;
}

std::uint64_t MostDecodedPerByte(TIFF* tif) {
  std::uint16_t compression = COMPRESSION_NONE;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  switch (compression) {
    case COMPRESSION_NONE:
      return 1;
    case COMPRESSION_PACKBITS:
      return kPackBitsMost;
    case COMPRESSION_LZW:
      return kLzwMost;
    case COMPRESSION_DEFLATE:
    case COMPRESSION_ADOBE_DEFLATE:
      return kDeflateMost;
    case COMPRESSION_JPEG:
    case COMPRESSION_OJPEG:
      return kJpegMost;
    case COMPRESSION_CCITTRLE:
    case COMPRESSION_CCITTRLEW:
    case COMPRESSION_CCITTFAX3:
    case COMPRESSION_CCITTFAX4:
    case COMPRESSION_JBIG:
    case COMPRESSION_T85:
    case COMPRESSION_T43:
      return kBilevelRowsPerByte * std::max<std::uint64_t>(1, TIFFScanlineSize64(tif));
    default:
      return kUnknownCodecMost;
  }
}

// Before the picture is allocated: every strip or tile's bytes that lie inside the file, at the
// most its compression expands, must reach its decoded size, and so must the file as a whole
// (strips may share bytes). A header over missing data is refused without allocating.
bool DataCoversPicture(TIFF* tif, std::uint64_t file_size, std::string* error) {
  const bool tiled = TIFFIsTiled(tif) != 0;
  const std::uint32_t count = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  const MaxExpansion most{MostDecodedPerByte(tif), 1};
  std::uint32_t height = 0, rows_per_strip = 0;
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rows_per_strip);
  rows_per_strip = std::clamp<std::uint32_t>(rows_per_strip, 1, std::max<std::uint32_t>(height, 1));
  const std::uint32_t strips_per_plane = (height + rows_per_strip - 1) / rows_per_strip;
  std::uint64_t stored = 0, decoded = 0;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint64_t offset = TIFFGetStrileOffset(tif, i);
    const std::uint64_t present = offset < file_size ? std::min(TIFFGetStrileByteCount(tif, i), file_size - offset) : 0;
    std::uint64_t size = TIFFTileSize64(tif);
    if (!tiled) {
      const std::uint32_t first_row = (i % strips_per_plane) * rows_per_strip;
      size = TIFFVStripSize64(tif, std::min(rows_per_strip, height - first_row));
    }
    if (!CheckDataCovers(present, most, size, "TIFF", error)) return false;
    // Capped so neither sum can wrap: the stored bytes by the file's size, the decoded ones far
    // above anything the file could cover.
    stored = std::min(stored + present, file_size);
    decoded = std::min(decoded + size, std::numeric_limits<std::uint64_t>::max() / 2);
  }
  return CheckDataCovers(stored, most, decoded, "TIFF", error);
}

// libtiff's orientations whose first stored row is the bottom of the picture.
bool StartsAtBottom(std::uint16_t orientation) {
  return orientation == ORIENTATION_BOTRIGHT || orientation == ORIENTATION_BOTLEFT ||
         orientation == ORIENTATION_RIGHTBOT || orientation == ORIENTATION_LEFTBOT;
}

struct RgbaEnder {
  TIFFRGBAImage* rgba;
  ~RgbaEnder() { TIFFRGBAImageEnd(rgba); }
};

// libtiff's general reader, one band of strips or tile rows at a time, written straight into
// the picture's rows: its packed pixels (R in the low byte) are our RGBA bytes on a
// little-endian machine, so no second picture-sized raster is needed.
bool ReadThroughRgba(TIFF* tif, Image* image, std::string* why) {
  char message[1024] = "unsupported layout";
  TIFFRGBAImage rgba{};
  if (!TIFFRGBAImageOK(tif, message) || !TIFFRGBAImageBegin(&rgba, tif, 1, message)) {
    *why = message;
    return false;
  }
  RgbaEnder ender{&rgba};
  rgba.req_orientation = ORIENTATION_TOPLEFT;
  const auto width = std::uint32_t(image->width()), height = std::uint32_t(image->height());
  std::uint32_t band = 0;
  if (TIFFIsTiled(tif))
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &band);
  else
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &band);
  band = std::clamp<std::uint32_t>(band, 1, height);
  // A bottom-up file's band comes back flipped within itself; it belongs at the mirrored rows.
  const bool bottom_up = StartsAtBottom(rgba.orientation);
  for (std::uint32_t row = 0; row < height; row += band) {
    const std::uint32_t rows = std::min(band, height - row);
    rgba.row_offset = int(row);
    rgba.col_offset = 0;
    const std::uint32_t top = bottom_up ? height - row - rows : row;
    auto* raster = reinterpret_cast<std::uint32_t*>(image->row(int(top)));
    if (!TIFFRGBAImageGet(&rgba, raster, width, rows)) return false;
  }
  if constexpr (std::endian::native != std::endian::little) {
    std::uint8_t* p = image->data();
    for (std::size_t i = 0; i < std::size_t(width) * height; ++i, p += 4) {
      std::uint32_t v = 0;
      std::memcpy(&v, p, 4);
      p[0] = std::uint8_t(TIFFGetR(v)), p[1] = std::uint8_t(TIFFGetG(v));
      p[2] = std::uint8_t(TIFFGetB(v)), p[3] = std::uint8_t(TIFFGetA(v));
    }
  }
  UnpremultiplyAlpha(image);  // the RGBA reader always hands back associated alpha
  return true;
}

struct TiffCloser {
  TIFF* tif;
  ~TiffCloser() {
    if (tif) TIFFClose(tif);
  }
};

}  // namespace

bool DecodeTiff(Bytes in, Image* out, std::string* error) {
  TiffStream stream;
  stream.in = in;
  TiffCloser tiff{OpenTiff(&stream, "rm")};
  if (!tiff.tif) {
    *error = TiffFailure(stream, "not a TIFF file");
    return false;
  }
  std::uint32_t width = 0, height = 0;
  TIFFGetField(tiff.tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.tif, TIFFTAG_IMAGELENGTH, &height);
  if (!CheckImageSize(width, height, "TIFF", error)) return false;
  if (!DataCoversPicture(tiff.tif, in.size(), error)) return false;
  Image image{int(width), int(height)};
  bool handled = false;
  bool ok = ReadPlainScanlines(tiff.tif, &image, &handled, &stream);
  if (!handled) {
    std::string why;
    ok = ReadThroughRgba(tiff.tif, &image, &why);
    if (!ok && stream.error.empty()) stream.error = why;
  }
  if (!ok) {
    *error = TiffFailure(stream, "cannot read the picture data");
    return false;
  }
  ReadResolution(tiff.tif, &image);
  *out = std::move(image);
  return true;
}

bool EncodeTiff(const Image& in, std::string* out, std::string* error) {
  out->clear();
  TiffStream stream;
  stream.out = out;
  TiffCloser tiff{OpenTiff(&stream, "wm")};
  if (!tiff.tif) {
    *error = TiffFailure(stream, "cannot start the encoder");
    return false;
  }
  TIFF* tif = tiff.tif;
  const std::uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(in.width()));
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(in.height()));
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
  TIFFSetField(tif, TIFFTAG_PREDICTOR, kPredictorHorizontal);
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  if (in.dpiX() > 0 && in.dpiY() > 0) {
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(in.dpiX()));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(in.dpiY()));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
  std::vector<std::uint8_t> line(in.stride());  // libtiff may encode the row buffer in place
  for (int y = 0; y < in.height(); ++y) {
    std::memcpy(line.data(), in.row(y), line.size());
    if (TIFFWriteScanline(tif, line.data(), std::uint32_t(y), 0) < 0) {
      TIFFClose(tiff.tif);
      tiff.tif = nullptr;
      out->clear();
      *error = TiffFailure(stream, "cannot write the picture data");
      return false;
    }
  }
  // Closing writes the directory; check for errors before handing the bytes out.
  TIFFClose(tiff.tif);
  tiff.tif = nullptr;
  if (!stream.error.empty()) {
    out->clear();
    *error = TiffFailure(stream, "cannot write the directory");
    return false;
  }
  return true;
}

}  // namespace platform::image_codec
