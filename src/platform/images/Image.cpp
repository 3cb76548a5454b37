// The picture class itself: storage, format recognition by extension and by signature, and
// the dispatch of load/decode/encode/save to the per-format codec files.
#include "platform/images/Image.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/images/ImageCodecs.h"

namespace platform {

using image_codec::Bytes;

Image::Image(int width, int height, Rgba fill) {
  // Negative values are refused first, because the casts would turn them into huge numbers. Two
  // non-negative ints cannot overflow a 64-bit product. Zero is accepted and gives an empty
  // buffer.
  if (width < 0 || height < 0 || std::uint64_t(width) * std::uint64_t(height) > kMaxImagePixels)
    throw std::length_error("picture size out of range");
  width_ = width;
  height_ = height;
  pixels_.resize(std::size_t(width) * std::size_t(height) * 4);
  if (fill != Rgba{}) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
      pixels_[i] = fill.r;
      pixels_[i + 1] = fill.g;
      pixels_[i + 2] = fill.b;
      pixels_[i + 3] = fill.a;
    }
  }
}

Rgba Image::pixel(int x, int y) const {
  // Four bytes per pixel, in the order r, g, b, a. The caller must keep x and y inside the
  // picture.
  const std::uint8_t* p = row(y) + std::size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Rgba c) {
  std::uint8_t* p = row(y) + std::size_t(x) * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

namespace image_codec {

bool CheckImageSize(std::uint64_t width, std::uint64_t height, const char* format, std::string* error) {
  if (width == 0 || height == 0) {
    *error = std::string(format) + ": picture has no pixels";
    return false;
  }
  // Each factor is checked first so the product cannot overflow.
  if (width > kMaxImagePixels || height > kMaxImagePixels || width * height > kMaxImagePixels) {
    *error = std::string(format) + ": picture too large (" + std::to_string(width) + " x " + std::to_string(height) +
             " pixels)";
    return false;
  }
  return true;
}

bool CheckDataCovers(std::uint64_t available, MaxExpansion most, std::uint64_t needed, const char* format,
                     std::string* error) {
  // Both sides in 128 bits: a bound times a file size may pass 2^64.
  using Wide = unsigned __int128;
  // Tests needed <= available * units / bytes without a division, so nothing is rounded: at 8
  // units per 1 byte, 100 bytes cover 800 units but not 801.
  if (Wide(available) * most.units >= Wide(needed) * most.bytes) return true;
  *error = std::string(format) + ": the file holds too little picture data for the size its " +
           "header gives (cut short or forged)";
  return false;
}

// Works in place and must run only once per picture, since a second pass would divide the colours
// by alpha again.
void UnpremultiplyAlpha(Image* image) {
  std::uint8_t* p = image->data();
  const std::size_t n = std::size_t(image->width()) * std::size_t(image->height());
  for (std::size_t i = 0; i < n; ++i, p += 4) {
    const unsigned a = p[3];
    if (a == 255) continue;
    // With alpha 0 the division below is impossible and the colour cannot be recovered, so the
    // pixel becomes transparent black.
    if (a == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. A colour
    // larger than its alpha would pass 255, as 200 at alpha 100 gives 510, hence the cap.
    for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::min(255u, (p[c] * 255u + a / 2) / a));
  }
}

}  // namespace image_codec

ImageFormat ImageFormatFromExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The cast matters because tolower is undefined for negative values, which a plain char from a
  // non-ASCII name can hold.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".png") return ImageFormat::Png;
  if (ext == ".jpg" || ext == ".jpeg") return ImageFormat::Jpeg;
  if (ext == ".tif" || ext == ".tiff") return ImageFormat::Tiff;
  if (ext == ".bmp") return ImageFormat::Bmp;
  if (ext == ".gif") return ImageFormat::Gif;
  if (ext == ".jp2" || ext == ".j2k") return ImageFormat::Jp2;
  if (ext == ".pcx") return ImageFormat::Pcx;
  if (ext == ".tga") return ImageFormat::Tga;
  return ImageFormat::Unknown;
}

ImageFormat SniffImageFormat(std::span<const std::uint8_t> b) {
  // Signatures are int lists so that characters and bytes above 127 can be mixed; each value is
  // narrowed to a byte for the comparison. Data shorter than the signature never matches.
  auto starts = [&](std::initializer_list<int> sig) {
    if (b.size() < sig.size()) return false;
    std::size_t i = 0;
    for (int v : sig)
      if (b[i++] != std::uint8_t(v)) return false;
    return true;
  };
  if (starts({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) return ImageFormat::Png;
  if (starts({0xFF, 0xD8, 0xFF})) return ImageFormat::Jpeg;
  // Both byte orders, little-endian II and big-endian MM, each with 42 for classic TIFF and 43 for
  // BigTIFF.
  if (starts({'I', 'I', 42, 0}) || starts({'M', 'M', 0, 42}) || starts({'I', 'I', 43, 0}) || starts({'M', 'M', 0, 43}))
    return ImageFormat::Tiff;
  if (starts({'G', 'I', 'F', '8', '7', 'a'}) || starts({'G', 'I', 'F', '8', '9', 'a'})) return ImageFormat::Gif;
  // Either the JP2 container's signature box or a bare JPEG 2000 codestream, which has no
  // container.
  if (starts({0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A}) || starts({0xFF, 0x4F, 0xFF, 0x51}))
    return ImageFormat::Jp2;
  if (starts({'B', 'M'})) return ImageFormat::Bmp;
  // The weak signatures last, so they never shadow a strong one.
  if (image_codec::LooksLikeTga(b)) return ImageFormat::Tga;
  if (image_codec::LooksLikePcx(b)) return ImageFormat::Pcx;
  return ImageFormat::Unknown;
}

namespace {

// Runs one decoder and turns its outcome, exceptions included, into an ImageResult that holds
// either a picture or a non-empty error.
ImageResult RunDecoder(ImageFormat format, Bytes bytes) {
  using Decoder = bool (*)(Bytes, Image*, std::string*);
  Decoder decode = nullptr;
  switch (format) {
    case ImageFormat::Png:
      decode = image_codec::DecodePng;
      break;
    case ImageFormat::Jpeg:
      decode = image_codec::DecodeJpeg;
      break;
    case ImageFormat::Tiff:
      decode = image_codec::DecodeTiff;
      break;
    case ImageFormat::Bmp:
      decode = image_codec::DecodeBmp;
      break;
    case ImageFormat::Gif:
      decode = image_codec::DecodeGif;
      break;
    case ImageFormat::Jp2:
      decode = image_codec::DecodeJp2;
      break;
    case ImageFormat::Pcx:
      decode = image_codec::DecodePcx;
      break;
    case ImageFormat::Tga:
      decode = image_codec::DecodeTga;
      break;
    case ImageFormat::Unknown:
      break;
  }
  ImageResult result;
  if (!decode) {
    result.error = "Unknown file format";
    return result;
  }
  // Decoded into a local and moved out only on success, so a partly filled picture never reaches
  // the caller.
  Image image;
  try {
    if (decode(bytes, &image, &result.error)) result.image = std::move(image);
  } catch (const std::exception& e) {
    // Only allocation can throw here: a picture within the cap that still does not fit.
    result.error = std::string("Not enough memory to decode the picture (") + e.what() + ")";
  }
  if (!result.image && result.error.empty()) result.error = "Unknown file format";
  return result;
}

}  // namespace

ImageResult DecodeImage(std::span<const std::uint8_t> bytes, ImageFormat hint) {
  if (bytes.empty()) return {std::nullopt, "Empty picture data"};
  const ImageFormat sniffed = SniffImageFormat(bytes);
  // The hint is tried first, then the signature if it names another format, so a JPEG saved as
  // .png still opens. With a hint given, the try-everything loop below is not reached.
  if (hint != ImageFormat::Unknown) {
    ImageResult first = RunDecoder(hint, bytes);
    if (first || sniffed == ImageFormat::Unknown || sniffed == hint) return first;
    ImageResult second = RunDecoder(sniffed, bytes);
    // When both fail, the error for the format the caller named is reported.
    return second ? second : first;
  }
  if (sniffed != ImageFormat::Unknown) {
    ImageResult r = RunDecoder(sniffed, bytes);
    // A weak signature (PCX's first bytes, TGA's optional footer) may be a coincidence.
    if (r || (sniffed != ImageFormat::Pcx && sniffed != ImageFormat::Tga)) return r;
  }
  // No signature: BMP and raw codestreams may still parse, so try every decoder in turn.
  // TGA has no signature at all and its header checks are the loosest: it goes last.
  for (ImageFormat f : {ImageFormat::Png, ImageFormat::Jpeg, ImageFormat::Tiff, ImageFormat::Bmp, ImageFormat::Gif,
                        ImageFormat::Jp2, ImageFormat::Pcx, ImageFormat::Tga}) {
    // Reached without a hint, when no signature matched or a weak one failed to decode. Errors of
    // the single attempts are dropped in favour of one general message.
    ImageResult r = RunDecoder(f, bytes);
    if (r) return r;
  }
  return {std::nullopt, "Unknown file format"};
}

ImageResult DecodeImage(std::string_view bytes, ImageFormat hint) {
  return DecodeImage(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                     hint);
}

ImageResult LoadImage(const std::filesystem::path& path) {
  bool ok = false;
  const std::string bytes = ReadWholeFile(path, &ok);
  // The flag separates a read failure from a file that reads as empty, which DecodeImage reports
  // itself.
  if (!ok) return {std::nullopt, "Cannot read the file '" + path.string() + "'"};
  // The extension is only a hint; DecodeImage falls back to the signature when it misleads.
  ImageResult r = DecodeImage(bytes, ImageFormatFromExtension(path));
  if (!r) r.error = "'" + path.string() + "': " + r.error;
  return r;
}

bool EncodeImage(const Image& image, ImageFormat format, std::string* out, std::string* error,
                 const EncodeOptions& options) {
  // Cleared before any check, so an early failure cannot leave old bytes in the output.
  out->clear();
  if (image.empty()) {
    *error = "Cannot save an empty picture";
    return false;
  }
  try {
    switch (format) {
      case ImageFormat::Png:
        return image_codec::EncodePng(image, out, error);
      case ImageFormat::Jpeg:
        // Out-of-range qualities are pulled in rather than refused: 0 becomes 1 and 150 becomes
        // 100.
        return image_codec::EncodeJpeg(image, std::clamp(options.jpeg_quality, 1, 100), out, error);
      case ImageFormat::Tiff:
        return image_codec::EncodeTiff(image, out, error);
      case ImageFormat::Bmp:
        return image_codec::EncodeBmp(image, out, error);
      case ImageFormat::Jp2:
        return image_codec::EncodeJp2(image, out, error);
      case ImageFormat::Gif:
        return image_codec::EncodeGif(image, out, error);
      case ImageFormat::Pcx:
        return image_codec::EncodePcx(image, out, error);
      case ImageFormat::Tga:
        return image_codec::EncodeTga(image, out, error);
      case ImageFormat::Unknown:
        break;
    }
  } catch (const std::exception& e) {
    // An encoder may have written part of its output before throwing.
    out->clear();
    *error = std::string("Not enough memory to encode the picture (") + e.what() + ")";
    return false;
  }
  *error = "Saving in this picture format is not supported";
  return false;
}

WriteResult SaveImage(const Image& image, const std::filesystem::path& path, const EncodeOptions& options) {
  std::string bytes, error;
  // The whole file is encoded in memory before the path is touched, so a failed encode leaves an
  // existing file as it was. The extension alone picks the format, and an unknown one ends here
  // with an error.
  if (!EncodeImage(image, ImageFormatFromExtension(path), &bytes, &error, options)) {
    WriteResult r;
    r.error = "'" + path.string() + "': " + error;
    return r;
  }
  return SafeWriteFile(path, bytes);
}

}  // namespace platform
