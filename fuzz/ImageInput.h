// The picture fuzz targets in one function: the input decoded as the target's format through the
// program's one entry point (which also tries a format whose signature the bytes carry, and turns
// a failed allocation into a refusal), and the promises checked: a refusal gives its reason, a
// picture is within the pixel cap and holds every pixel its size says.
#pragma once
#include <span>

#include "FuzzSupport.h"
#include "platform/images/Image.h"

namespace fuzzsupport {

inline void DecodeImageInput(const std::uint8_t* data, std::size_t size, platform::ImageFormat format) {
  BeginInput();
  const platform::ImageResult result = platform::DecodeImage(std::span<const std::uint8_t>(data, size), format);
  Require(result || !result.error.empty(), "a picture was refused without a reason");
  if (!result) return;
  const platform::Image& image = *result.image;
  const auto pixels = static_cast<std::uint64_t>(image.width()) * static_cast<std::uint64_t>(image.height());
  Require(!image.empty() && pixels <= platform::kMaxImagePixels, "a picture came back empty or past the pixel cap");
  // The last pixel: a picture whose buffer is shorter than its size says is read past its end here.
  (void)image.pixel(image.width() - 1, image.height() - 1);
}

}  // namespace fuzzsupport
