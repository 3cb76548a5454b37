// Fuzz target of the TGA picture reader: any bytes decoded as TGA must give a picture or a reason,
// within the pixel cap and bounded memory (ImageInput.h).
#include "ImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::DecodeImageInput(data, size, platform::ImageFormat::Tga);
  return 0;
}
