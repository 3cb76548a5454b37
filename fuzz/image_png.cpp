// Fuzz target of the PNG picture reader: any bytes decoded as PNG must give a picture or a reason,
// within the pixel cap and bounded memory (ImageInput.h).
#include "ImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::DecodeImageInput(data, size, platform::ImageFormat::Png);
  return 0;
}
