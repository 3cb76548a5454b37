// Fuzz target of the PCX picture reader: any bytes decoded as PCX must give a picture or a reason,
// within the pixel cap and bounded memory (ImageInput.h).
#include "ImageInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::DecodeImageInput(data, size, platform::ImageFormat::Pcx);
  return 0;
}
