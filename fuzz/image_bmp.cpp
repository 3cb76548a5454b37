// Fuzz target of the BMP picture reader: any bytes decoded as BMP must give a picture or a reason,
// within the pixel cap and bounded memory (ImageInput.h).
#include "ImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::DecodeImageInput(data, size, platform::ImageFormat::Bmp);
  return 0;
}
