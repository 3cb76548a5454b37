// Fuzz target of the CAM document stream (".kw2"): any bytes read into a fresh CAM drawing, then
// extents, zoom and a save of what was read (DocumentInput.h).
#include "DocumentInput.h"
#include "drawing/document/DisegnoCam.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ReadDocumentInput<CDisegnoCam>(data, size, "input.kw2");
  return 0;
}
