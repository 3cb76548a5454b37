// JPEG 2000 (".jp2" boxes or a raw ".j2k" codestream) over openjpeg, in memory. Decoding maps
// 1-4 components of any precision and sampling to RGBA; encoding is lossless (reversible 5/3
// wavelet) so a picture written here reads back exactly.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/images/ImageCodecs.h"

namespace platform::image_codec {
namespace {

constexpr int kMaxResolutions = 6;  // openjpeg's default depth of the wavelet pyramid

// The state behind the stream callbacks, for either direction: out is null when reading from in
// and set when writing. pos is shared by read, write, skip and seek.
struct Jp2Stream {
  Bytes in;
  std::string* out = nullptr;
  std::uint64_t pos = 0;
  std::string error;  // first error openjpeg reported
};

// A short read is normal: with 10 bytes left, a request for 100 returns 10 and the next call
// reports the end.
OPJ_SIZE_T OnRead(void* buf, OPJ_SIZE_T n, void* user) {
  auto* s = static_cast<Jp2Stream*>(user);
  if (s->pos >= s->in.size()) return OPJ_SIZE_T(-1);  // openjpeg's end-of-stream value
  const std::size_t count = std::min<std::uint64_t>(n, s->in.size() - s->pos);
  std::memcpy(buf, s->in.data() + s->pos, count);
  s->pos += count;
  return count;
}

OPJ_SIZE_T OnWrite(void* buf, OPJ_SIZE_T n, void* user) {
  auto* s = static_cast<Jp2Stream*>(user);
  try {  // no exception may cross openjpeg's C frames
    // Grows the string only when the write passes its end. After a backward seek the bytes are
    // overwritten in place, which lets openjpeg fill in box lengths it learns late.
    if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
  } catch (...) {
    return OPJ_SIZE_T(-1);
  }
  std::memcpy(s->out->data() + s->pos, buf, n);
  s->pos += n;
  return n;
}

std::uint64_t StreamSize(const Jp2Stream& s) { return s.out ? s.out->size() : s.in.size(); }

OPJ_OFF_T OnSkip(OPJ_OFF_T n, void* user) {
  auto* s = static_cast<Jp2Stream*>(user);
  // A backward skip may reach the start of the data but not pass it.
  if (n < 0 && std::uint64_t(-n) > s->pos) return -1;
  // When reading, a skip past the end is refused: at position 90 of 100, skipping 20 fails. The
  // inner min keeps the unsigned subtraction from wrapping if pos is beyond the end.
  if (!s->out && n > 0 && std::uint64_t(n) > s->in.size() - std::min<std::uint64_t>(s->pos, s->in.size())) return -1;
  // A negative n wraps when cast, and the unsigned addition wraps back: position 10 with n = -4
  // gives 6.
  s->pos += std::uint64_t(n);
  return n;
}

OPJ_BOOL OnSeek(OPJ_OFF_T to, void* user) {
  auto* s = static_cast<Jp2Stream*>(user);
  // Reading may seek up to and including the end. Writing may go beyond it, and the resize in
  // OnWrite then fills the gap with zeros.
  if (to < 0 || (!s->out && std::uint64_t(to) > StreamSize(*s))) return OPJ_FALSE;
  s->pos = std::uint64_t(to);
  return OPJ_TRUE;
}

void OnError(const char* msg, void* user) {
  auto* s = static_cast<Jp2Stream*>(user);
  // Only the first message is kept, since later ones often just follow from it. Fail prefers it to
  // its fallback text.
  if (s->error.empty() && msg) {
    s->error = msg;
    while (!s->error.empty() && s->error.back() == '\n') s->error.pop_back();
  }
}
// The JPEG 2000 library's message hook signature; warnings and notes are dropped unread.
void OnQuiet(const char*, void*) {}

opj_stream_t* MakeStream(Jp2Stream* s, bool input) {
  opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, input ? OPJ_TRUE : OPJ_FALSE);
  if (!stream) return nullptr;
  // The null free function leaves s with the caller, so s must outlive the stream. Both callers
  // declare it before their Jp2Handles, which is therefore destroyed first.
  opj_stream_set_user_data(stream, s, nullptr);
  if (input) {
    opj_stream_set_read_function(stream, OnRead);
    // openjpeg works out how many bytes remain from this length, so it must be set for input.
    opj_stream_set_user_data_length(stream, s->in.size());
  } else {
    opj_stream_set_write_function(stream, OnWrite);
  }
  opj_stream_set_skip_function(stream, OnSkip);
  opj_stream_set_seek_function(stream, OnSeek);
  return stream;
}

void Silence(opj_codec_t* codec, Jp2Stream* s) {
  opj_set_error_handler(codec, OnError, s);
  opj_set_warning_handler(codec, OnQuiet, s);
  opj_set_info_handler(codec, OnQuiet, s);
}

// Owns the openjpeg objects of one call, so every early return releases whatever had been created;
// members still null are skipped.
struct Jp2Handles {
  opj_codec_t* codec = nullptr;
  opj_stream_t* stream = nullptr;
  opj_image_t* image = nullptr;
  ~Jp2Handles() {
    if (stream) opj_stream_destroy(stream);
    if (codec) opj_destroy_codec(codec);
    if (image) opj_image_destroy(image);
  }
};

// Returns false so that callers can report and leave in one statement. An empty Jp2Stream, passed
// as {}, selects the fallback text.
bool Fail(const Jp2Stream& s, std::string* error, const char* fallback) {
  *error = "JPEG 2000: " + (s.error.empty() ? std::string(fallback) : s.error);
  return false;
}

// One component's sample at picture pixel (x, y), scaled to 8 bits.
struct ComponentReader {
  const opj_image_comp_t* c;
  std::uint32_t origin_x, origin_y;  // picture origin on the reference grid
  std::uint8_t operator()(std::uint32_t x, std::uint32_t y) const {
    // Sub-sampled components cover dx x dy reference pixels each; clamp at their edges.
    std::uint64_t cx = (std::uint64_t(origin_x) + x) / c->dx, cy = (std::uint64_t(origin_y) + y) / c->dy;
    // c->x0 is the component's own offset, in its sub-sampled units. With dx = 2 and zero offsets,
    // picture columns 4 and 5 both read sample 2.
    cx = cx > c->x0 ? std::min<std::uint64_t>(cx - c->x0, c->w - 1) : 0;
    cy = cy > c->y0 ? std::min<std::uint64_t>(cy - c->y0, c->h - 1) : 0;
    std::int64_t v = c->data[cy * c->w + cx];
    // Signed samples are centred on zero; adding half the range moves 8-bit -128..127 to 0..255.
    if (c->sgnd) v += std::int64_t{1} << (c->prec - 1);
    // Scaling uses the component's own maximum, rounded to nearest: a 12-bit 2048 gives (2048 *
    // 255 + 2047) / 4095 = 128, and a 1-bit 1 gives 255.
    const std::int64_t max = (std::int64_t{1} << c->prec) - 1;
    v = std::clamp<std::int64_t>(v, 0, max);
    return std::uint8_t((v * 255 + max / 2) / max);
  }
};

// Adding 0.5 first makes the truncating cast round to nearest; -3 becomes 0 and 300 becomes 255.
std::uint8_t Clamp8(double v) { return std::uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); }

bool ConvertToImage(const opj_image_t& img, Image* out, std::string* error) {
  const std::uint32_t n = img.numcomps;
  if (n == 0 || !img.comps) return Fail({}, error, "no components");
  for (std::uint32_t i = 0; i < n; ++i) {
    const opj_image_comp_t& c = img.comps[i];
    // ComponentReader relies on these checks: it divides by dx, dy and a maximum that is 0 at zero
    // precision, and it computes w - 1 and h - 1 unsigned.
    if (!c.data || c.w == 0 || c.h == 0 || c.dx == 0 || c.dy == 0 || c.prec == 0 || c.prec > 31)
      return Fail({}, error, "bad component");
  }
  // Must come before the unsigned subtractions below, which would wrap for a reversed area.
  if (img.x1 <= img.x0 || img.y1 <= img.y0) return Fail({}, error, "bad picture area");
  const std::uint32_t width = img.x1 - img.x0, height = img.y1 - img.y0;
  if (!CheckImageSize(width, height, "JPEG 2000", error)) return false;
  // One or two components are read as grey, the second being alpha; from three up, the first three
  // are the colour channels.
  const bool colour = n >= 3;
  // Alpha is the component flagged so, else the one after the colour channels.
  std::uint32_t alpha = n;
  // alpha == n stands for no alpha channel. If several components are flagged, the last one wins.
  for (std::uint32_t i = 0; i < n; ++i)
    if (img.comps[i].alpha) alpha = i;
  if (alpha == n && (n == 2 || n == 4)) alpha = n - 1;
  const bool ycc = colour && img.color_space == OPJ_CLRSPC_SYCC;
  std::vector<ComponentReader> comp;
  for (std::uint32_t i = 0; i < n; ++i) comp.push_back({&img.comps[i], img.x0, img.y0});
  Image image{int(width), int(height)};
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* dst = image.row(int(y));
    for (std::uint32_t x = 0; x < width; ++x, dst += 4) {
      std::uint8_t r = comp[0](x, y), g = r, b = r;
      if (colour) g = comp[1](x, y), b = comp[2](x, y);
      if (ycc) {  // full-range YCbCr (ITU-T T.800 Annex G conversion)
        // Chroma is centred on 128. For Y 100, Cb 128, Cr 228 this gives red 240, green 29 and
        // blue 100.
        const double yy = r, cb = g - 128.0, cr = b - 128.0;
        r = Clamp8(yy + 1.402 * cr);
        g = Clamp8(yy - 0.344136 * cb - 0.714136 * cr);
        b = Clamp8(yy + 1.772 * cb);
      }
      dst[0] = r, dst[1] = g, dst[2] = b;
      dst[3] = alpha < n ? comp[alpha](x, y) : 255;
    }
  }
  *out = std::move(image);
  return true;
}

}  // namespace

bool DecodeJp2(Bytes in, Image* out, std::string* error) {
  static constexpr std::uint8_t kCodestreamStart[] = {0xFF, 0x4F, 0xFF, 0x51};
  // The length test comes first so that memcmp stays inside short input. Data without the
  // codestream marker goes to the JP2 box decoder, whose header read rejects foreign files.
  const bool raw = in.size() >= 4 && std::memcmp(in.data(), kCodestreamStart, 4) == 0;
  Jp2Stream source;
  source.in = in;
  Jp2Handles h;
  h.codec = opj_create_decompress(raw ? OPJ_CODEC_J2K : OPJ_CODEC_JP2);
  h.stream = MakeStream(&source, true);
  if (!h.codec || !h.stream) return Fail(source, error, "cannot start the decoder");
  Silence(h.codec, &source);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  if (!opj_setup_decoder(h.codec, &params)) return Fail(source, error, "cannot start the decoder");
  opj_decoder_set_strict_mode(h.codec, OPJ_TRUE);  // a truncated codestream is an error
  if (!opj_read_header(h.stream, h.codec, &h.image) || !h.image) return Fail(source, error, "not a JPEG 2000 file");
  // The size is checked between header and decode, so an oversized picture is refused before its
  // samples are decoded. The order of the tests matters too: 3 - 5 in unsigned arithmetic would
  // look like a width of 4294967294.
  if (h.image->x1 <= h.image->x0 || h.image->y1 <= h.image->y0 ||
      !CheckImageSize(h.image->x1 - h.image->x0, h.image->y1 - h.image->y0, "JPEG 2000", error))
    return error->empty() ? Fail(source, error, "bad picture area") : false;
  // opj_end_decompress reads what follows the codestream, so damage there also fails the decode.
  if (!opj_decode(h.codec, h.stream, h.image) || !opj_end_decompress(h.codec, h.stream))
    return Fail(source, error, "corrupt or truncated data");
  return ConvertToImage(*h.image, out, error);
}

bool EncodeJp2(const Image& in, std::string* out, std::string* error) {
  out->clear();
  Jp2Stream sink;
  sink.out = out;
  const std::uint32_t w = std::uint32_t(in.width()), hgt = std::uint32_t(in.height());
  opj_image_cmptparm_t parms[4];
  std::memset(parms, 0, sizeof parms);
  // All four components are full size and 8 bits deep; the zeroing above leaves them unsigned.
  for (auto& p : parms) p.dx = p.dy = 1, p.w = w, p.h = hgt, p.prec = 8;
  Jp2Handles h;
  h.image = opj_image_create(4, parms, OPJ_CLRSPC_SRGB);
  if (!h.image) return Fail(sink, error, "cannot allocate the picture");
  // opj_image_create sets up the components but not the picture area, which the encoder needs; the
  // origin stays at 0, 0.
  h.image->x1 = w;
  h.image->y1 = hgt;
  // Marks the fourth component as alpha, which ConvertToImage looks for when the file is read
  // back.
  h.image->comps[3].alpha = 1;
  const std::uint8_t* src = in.data();
  const std::size_t count = std::size_t(w) * hgt;
  // Splits the interleaved RGBA bytes into openjpeg's separate planes of 32-bit samples.
  for (std::size_t i = 0; i < count; ++i, src += 4)
    for (int c = 0; c < 4; ++c) h.image->comps[c].data[i] = src[c];

  opj_cparameters_t params;
  // The defaults leave irreversible at 0, which selects the reversible 5/3 wavelet that lossless
  // output depends on.
  opj_set_default_encoder_parameters(&params);
  params.tcp_numlayers = 1;
  params.tcp_rates[0] = 0;  // 0 = lossless
  params.cp_disto_alloc = 1;
  params.tcp_mct = 1;  // reversible colour transform on the first three components
  // Each resolution level halves the picture; the smallest side must keep at least one pixel.
  params.numresolution = kMaxResolutions;
  while (params.numresolution > 1 && (std::min(w, hgt) >> (params.numresolution - 1)) == 0) --params.numresolution;
  h.codec = opj_create_compress(OPJ_CODEC_JP2);
  h.stream = MakeStream(&sink, false);
  if (!h.codec || !h.stream) return Fail(sink, error, "cannot start the encoder");
  Silence(h.codec, &sink);
  // openjpeg requires this order, and && stops at the first step that fails. The end step
  // completes the file, so its result counts as well.
  const bool ok = opj_setup_encoder(h.codec, &params, h.image) && opj_start_compress(h.codec, h.image, h.stream) &&
                  opj_encode(h.codec, h.stream) && opj_end_compress(h.codec, h.stream);
  if (!ok) {
    // Drops the partly written file, so a failed call leaves out empty.
    out->clear();
    return Fail(sink, error, "cannot encode the picture");
  }
  return true;
}

}  // namespace platform::image_codec
