// TIFF reading and writing over libtiff, entirely in memory. libtiff's messages go to a
// per-handle handler (never stderr); its errors become our failure text. Plain 8-bit RGB(A)
// and grey strips are copied directly so straight alpha survives exactly; every other layout
// goes through libtiff's RGBA reader, whose premultiplied output is converted back.
#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/ImageCodecs.h"

namespace platform::image_codec {
namespace {

constexpr double kCentimetresPerInch = 2.54;
constexpr int kPredictorHorizontal = 2;

// A seekable byte stream over either the input (read) or a growing output string (write).
struct TiffStream {
  // Read only while out is null; the stream does not own these bytes, so they must outlive the
  // TIFF handle.
  Bytes in;
  // When set, this string replaces in as the storage for reads, writes and the reported size.
  std::string* out = nullptr;
  // One offset shared by reads, writes and seeks; it may lie beyond the end of the data.
  std::uint64_t pos = 0;
  std::string error;  // first error libtiff reported
};

std::uint64_t StreamSize(const TiffStream& s) { return s.out ? s.out->size() : s.in.size(); }

// Returns fewer bytes than asked near the end: with 10 bytes in total and pos at 8, a request for
// 5 copies 2 and leaves pos at 10. libtiff judges a short count itself, so running out of data is
// no error here.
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
  // The string grows only when the write passes its end, because libtiff also seeks back to patch
  // offsets it wrote earlier. With 100 bytes stored, 4 bytes at pos 4 overwrite in place, while 20
  // bytes at pos 100 grow it to 120. A gap left by a seek past the end is filled with zeros by
  // resize.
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
  if (whence == SEEK_CUR) base = s->pos;
  else if (whence == SEEK_END) base = StreamSize(*s);
  else if (whence != SEEK_SET) return toff_t(-1);
  // toff_t is unsigned, so a sum that wrapped would land at a small, valid-looking position;
  // comparing against the remaining headroom refuses it before the addition.
  if (off > std::numeric_limits<std::uint64_t>::max() - base) return toff_t(-1);
  s->pos = base + off;  // past the end is allowed; reads there return nothing
  return s->pos;
}

// Nothing to release: the stream belongs to the function that opened the handle, which still reads
// its error text after closing.
int OnClose(thandle_t) { return 0; }
toff_t OnSize(thandle_t h) { return StreamSize(*static_cast<TiffStream*>(h)); }
// Returning 0 declines memory mapping, so libtiff fetches its data through OnRead and OnSeek.
int OnMap(thandle_t, void**, toff_t*) { return 0; }
void OnUnmap(thandle_t, void*, toff_t) {}

// Keeps the first message only, since later ones tend to be consequences of it. The text is cut to
// 511 characters by vsnprintf. TiffFailure later turns it into the caller's message.
int OnTiffError(TIFF*, void* user, const char* module, const char* fmt, va_list ap) {
  auto* s = static_cast<TiffStream*>(user);
  if (s && s->error.empty()) {
    char text[512];
    std::vsnprintf(text, sizeof text, fmt, ap);
    s->error = std::string(module ? module : "") + (module ? ": " : "") + text;
  }
  return 1;  // handled: nothing reaches the global (stderr) handler
}

int OnTiffWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* OpenTiff(TiffStream* stream, const char* mode) {
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  if (!opts) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(opts, OnTiffError, stream);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, OnTiffWarning, stream);
  // Bounds libtiff's own buffers (strips, tiles) so a forged header cannot exhaust memory.
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, tmsize_t(kMaxImagePixels * 4));
  TIFF* tif = TIFFClientOpenExt("memory", mode, stream, OnRead, OnWrite, OnSeek, OnClose, OnSize,
                                OnMap, OnUnmap, opts);
  // The options can go as soon as the open returns, because libtiff copies the handlers and the
  // limit into the handle.
  TIFFOpenOptionsFree(opts);
  return tif;
}

std::string TiffFailure(const TiffStream& s, const char* fallback) {
  return "TIFF: " + (s.error.empty() ? std::string(fallback) : s.error);
}

// Resolution is optional: when a tag is missing, a value is not positive (NaN included) or the
// unit is none, the image keeps the dpi it had. A file with 100 pixels per centimetre yields 254
// dpi.
void ReadResolution(TIFF* tif, Image* image) {
  float xres = 0, yres = 0;
  std::uint16_t unit = RESUNIT_INCH;
  if (!TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres) || !TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres))
    return;
  TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
  if (!(xres > 0) || !(yres > 0) || unit == RESUNIT_NONE) return;
  const double scale = unit == RESUNIT_CENTIMETER ? kCentimetresPerInch : 1.0;
  image->setDpi(xres * scale, yres * scale);
}

// The direct path: 8-bit contiguous RGB/RGBA/grey/grey+alpha in strips. Returns false with
// *handled = false when the layout is not one of these.
bool ReadPlainScanlines(TIFF* tif, Image* image, bool* handled, TiffStream* stream) {
  // The outcome has three cases: handled false means the caller should try the RGBA reader,
  // handled true with false means the data is bad, and true means the image is filled.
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
  // The sample count alone reveals alpha: 4 for RGB (3 + 1) or 2 for grey (1 + 1). Requiring
  // exactly one extra sample below also guarantees that extra[0] exists when it is read.
  const bool has_alpha = spp == colour + 1;
  if (bits != 8 || planar != PLANARCONFIG_CONTIG || TIFFIsTiled(tif) || !(rgb || grey) ||
      (has_alpha && extra_count != 1))
    return *handled = false;
  *handled = true;
  const bool associated = has_alpha && extra[0] == EXTRASAMPLE_ASSOCALPHA;
  const std::size_t width = std::size_t(image->width());
  // TIFFReadScanline writes a whole scanline into the buffer, so its size must match exactly: 100
  // RGB pixels need 300 bytes. Since handled is already true, a mismatch ends the decode instead
  // of falling back.
  if (TIFFScanlineSize64(tif) != width * spp) {
    stream->error = "unexpected scanline size";
    return false;
  }
  std::vector<std::uint8_t> line(width * spp);
  for (int y = 0; y < image->height(); ++y) {
    if (TIFFReadScanline(tif, line.data(), std::uint32_t(y), 0) < 0) return false;
    std::uint8_t* dst = image->row(y);
    for (std::size_t x = 0; x < width; ++x, dst += 4) {
      // Grey repeats its single sample in all three colour channels. Alpha follows the colour
      // samples, at s[1] for grey and s[3] for RGB, and is 255 when the file has none.
      const std::uint8_t* s = &line[x * spp];
      dst[0] = s[0];
      dst[1] = s[colour == 3 ? 1 : 0];
      dst[2] = s[colour == 3 ? 2 : 0];
      dst[3] = has_alpha ? s[colour] : 255;
    }
  }
  // Only alpha declared as associated is divided out; any other extra sample type is taken as
  // straight and stays as copied.
  if (associated) UnpremultiplyAlpha(image);
  return true;
}

bool ReadThroughRgba(TIFF* tif, Image* image) {
  // One packed 32-bit pixel per image position. The top-left orientation makes libtiff deliver
  // rows in the image's own order, so the raster can be unpacked front to back, and the final
  // argument 1 makes it stop at the first error.
  std::vector<std::uint32_t> raster(std::size_t(image->width()) * std::size_t(image->height()));
  if (!TIFFReadRGBAImageOriented(tif, std::uint32_t(image->width()), std::uint32_t(image->height()),
                                 raster.data(), ORIENTATION_TOPLEFT, 1))
    return false;
  std::uint8_t* dst = image->data();
  for (std::uint32_t v : raster) {
    *dst++ = std::uint8_t(TIFFGetR(v));
    *dst++ = std::uint8_t(TIFFGetG(v));
    *dst++ = std::uint8_t(TIFFGetB(v));
    *dst++ = std::uint8_t(TIFFGetA(v));
  }
  UnpremultiplyAlpha(image);  // the RGBA reader always hands back associated alpha
  return true;
}

// Closes the handle on every return path. Code that closes early must set tif to null, or the
// destructor would close it a second time.
struct TiffCloser {
  TIFF* tif;
  ~TiffCloser() { if (tif) TIFFClose(tif); }
};

}  // namespace

bool DecodeTiff(Bytes in, Image* out, std::string* error) {
  // Declared before the closer so that it is destroyed after it: TIFFClose still calls back into
  // the stream.
  TiffStream stream;
  stream.in = in;
  TiffCloser tiff{OpenTiff(&stream, "rm")};
  if (!tiff.tif) {
    *error = TiffFailure(stream, "not a TIFF file");
    return false;
  }
  // A missing tag leaves its zero here. The size check has to come before the casts to int and the
  // pixel allocation, which rely on it.
  std::uint32_t width = 0, height = 0;
  TIFFGetField(tiff.tif, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(tiff.tif, TIFFTAG_IMAGELENGTH, &height);
  if (!CheckImageSize(width, height, "TIFF", error)) return false;
  Image image{int(width), int(height)};
  bool handled = false;
  bool ok = ReadPlainScanlines(tiff.tif, &image, &handled, &stream);
  if (!handled) {
    // TIFFRGBAImageOK expects a buffer of 1024 characters and writes its reason there. If it
    // accepts the layout but the read then fails silently, the initial text is what gets reported.
    char why[1024] = "unsupported layout";
    ok = TIFFRGBAImageOK(tiff.tif, why) && ReadThroughRgba(tiff.tif, &image);
    if (!ok && stream.error.empty()) stream.error = why;
  }
  if (!ok) {
    *error = TiffFailure(stream, "cannot read the picture data");
    return false;
  }
  // Runs last and returns nothing, so absent resolution data cannot fail a picture that was read.
  ReadResolution(tiff.tif, &image);
  *out = std::move(image);
  return true;
}

// Writes straight into *out, which is emptied first and again whenever writing fails, so a caller
// never receives a partial file. The layout chosen, 8-bit contiguous RGBA in strips with
// unassociated alpha, is one that ReadPlainScanlines copies directly, so alpha survives a round
// trip unchanged.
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
  // Must follow the compression tag: the predictor belongs to the deflate codec and is unknown to
  // libtiff until that codec is selected.
  TIFFSetField(tif, TIFFTAG_PREDICTOR, kPredictorHorizontal);
  // The default strip size is computed from the scanline size, so width, bit depth and sample
  // count have to be set before this.
  TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
  // Without a positive dpi on both axes the tags are left out, and ReadResolution then leaves the
  // image's dpi alone on reading back.
  if (in.dpiX() > 0 && in.dpiY() > 0) {
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, float(in.dpiX()));
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, float(in.dpiY()));
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  }
  std::vector<std::uint8_t> line(in.stride());  // libtiff may encode the row buffer in place
  for (int y = 0; y < in.height(); ++y) {
    std::memcpy(line.data(), in.row(y), line.size());
    if (TIFFWriteScanline(tif, line.data(), std::uint32_t(y), 0) < 0) {
      // Closing may flush more bytes through OnWrite into *out, so it has to happen before the
      // clear.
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
  // TIFFClose returns nothing, so the recorded error is the only sign that the final flush or the
  // directory failed.
  if (!stream.error.empty()) {
    out->clear();
    *error = TiffFailure(stream, "cannot write the directory");
    return false;
  }
  return true;
}

}  // namespace platform::image_codec
