// Fuzz target of the paper sizes list ("PSize.ini"): any bytes read as the list; every format
// read is upright, positive and found again by its name.
#include "FuzzSupport.h"
#include "drawing/values/PaperSizes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  PaperSizes sizes;
  if (!sizes.Load(fuzzsupport::WriteScratchFile("PSize.ini", data, size))) return 0;
  for (const auto& format : sizes.Formats()) {
    fuzzsupport::Require(format.width > 0 && format.height >= format.width, "a format is not upright and positive");
    double w = 0, h = 0;
    fuzzsupport::Require(sizes.FindByName(format.name, w, h), "a format read is not found by its name");
  }
  return 0;
}
