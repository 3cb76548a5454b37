// Fuzz target of the JPEG 2000 picture reader: any bytes decoded as JPEG 2000 must give a picture
// or a reason, within the pixel cap and bounded memory (ImageInput.h).
#include "ImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::DecodeImageInput(data, size, platform::ImageFormat::Jp2);
  return 0;
}
