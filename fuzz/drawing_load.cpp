// Fuzz target of a whole drawing load from disk: any bytes written as a ".kw1" file and loaded
// the way opening a document does (plain or compressed form, unpacked in memory and adopted),
// then its extents and zoom. A refused file must leave the drawing empty.
#include "FuzzSupport.h"
#include "drawing/document/Disegno.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto path = fuzzsupport::WriteScratchFile("input.kw1", data, size);
  CDisegno drawing;
  drawing.Initialize("", nullptr);
  if (drawing.Load(path.string(), true, false) != 1) {
    fuzzsupport::Require(drawing.GetContainer()->GetSize() == 0, "a refused drawing left elements behind");
    return 0;
  }
  (void)drawing.GetExtents();
  CRettangolo zoom;
  drawing.GetZoomExtents(zoom);
  return 0;
}
