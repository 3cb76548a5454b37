// Internal to the picture class: the per-format decoders and encoders that Image.cpp dispatches
// to, one file each, and the size check they all share. Not for use outside src/platform.
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/images/Image.h"

namespace platform::image_codec {

using Bytes = std::span<const std::uint8_t>;

// Each decoder fills *out and returns true, or returns false with *error set; never throws
// for bad input (only std::bad_alloc can escape, and the dispatcher catches it).
bool DecodePng(Bytes in, Image* out, std::string* error);
bool DecodeJpeg(Bytes in, Image* out, std::string* error);
bool DecodeTiff(Bytes in, Image* out, std::string* error);
bool DecodeBmp(Bytes in, Image* out, std::string* error);
bool DecodeGif(Bytes in, Image* out, std::string* error);
bool DecodeJp2(Bytes in, Image* out, std::string* error);
bool DecodePcx(Bytes in, Image* out, std::string* error);  // ImagePcx.cpp, by hand
bool DecodeTga(Bytes in, Image* out, std::string* error);  // ImageTga.cpp, by hand
// PCX has a weak signature and TGA none but an optional footer: these say whether the bytes
// look enough like one to try its decoder first.
bool LooksLikePcx(Bytes in);
bool LooksLikeTga(Bytes in);

bool EncodePng(const Image& in, std::string* out, std::string* error);
bool EncodeJpeg(const Image& in, int quality, std::string* out, std::string* error);
bool EncodeTiff(const Image& in, std::string* out, std::string* error);
bool EncodeBmp(const Image& in, std::string* out, std::string* error);
bool EncodeJp2(const Image& in, std::string* out, std::string* error);
bool EncodeGif(const Image& in, std::string* out, std::string* error);  // ImageGifWrite.cpp
bool EncodePcx(const Image& in, std::string* out, std::string* error);  // ImageRawWrite.cpp
bool EncodeTga(const Image& in, std::string* out, std::string* error);  // ImageRawWrite.cpp

// True if a width x height picture may be allocated (both > 0, product within the cap);
// otherwise sets *error naming the format.
bool CheckImageSize(std::uint64_t width, std::uint64_t height, const char* format, std::string* error);

// The most a coded stream can stand for: `units` output units (pixels or decoded bytes) for
// every `bytes` bytes of input. Uncompressed data expands by exactly {1, bytes per unit}.
struct MaxExpansion {
  std::uint64_t units = 1;
  std::uint64_t bytes = 1;
};

// True if `available` bytes, expanding at most as `most` allows, can describe `needed` units;
// otherwise sets *error naming the format. Called before the picture is allocated, so a header
// that announces a vast picture over a few bytes of data is refused without allocating it.
bool CheckDataCovers(std::uint64_t available, MaxExpansion most, std::uint64_t needed, const char* format,
                     std::string* error);

// Converts premultiplied to straight alpha in place (libraries that hand back associated alpha).
void UnpremultiplyAlpha(Image* image);

}  // namespace platform::image_codec
