// Fuzz target of the TIFF picture reader: any bytes decoded as TIFF must give a picture or a reason,
// within the pixel cap and bounded memory (ImageInput.h).
#include "ImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::DecodeImageInput(data, size, platform::ImageFormat::Tiff);
  return 0;
}
