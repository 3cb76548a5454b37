// Fuzz target of the CAD document stream (".kw1"): any bytes read into a fresh CAD drawing, then
// extents, zoom and a save of what was read (DocumentInput.h).
#include "DocumentInput.h"
#include "drawing/document/Disegno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::ReadDocumentInput<CDisegno>(data, size, "input.kw1");
  return 0;
}
