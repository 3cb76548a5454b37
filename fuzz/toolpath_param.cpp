// Fuzz target of the toolpath parameter files (".pt1", ".pt3"): any bytes loaded as a file. A
// refused file leaves the record as it was; a record that was read writes a file that reads back
// to the same bytes.
#include "CamInput.h"
#include "cam/toolpaths/ToolpathParam.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginCamInput();
  const auto path = fuzzsupport::WriteScratchFile("input.pt1", data, size);
  CToolpathParam t;
  if (!t.LoadFromFile(path)) {
    fuzzsupport::Require(t.id == -1 && t.elementIds.empty(), "a refused parameter file leaves the record as it was");
    return 0;
  }
  (void)t.tool.GetCuttingWidth(t.finalDepth, false);
  fuzzsupport::RequireStableRoundTrip(
      t, [](CToolpathParam& r, CFile& f) { return r.Read(f) == 1; },
      "a written toolpath record reads back to the same bytes");
  return 0;
}
