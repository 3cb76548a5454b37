// Fuzz target of the panels' ".cur" curve files: any bytes read as the one element record such a
// file holds; a curve that was read is written back and read again.
#include "FuzzSupport.h"
#include "drawing/element/CadElement.h"
#include "drawing/values/Rettangolo.h"
#include "wing/project/EdgeCurveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  CCadElement curve(1);
  if (!wing::ReadCurveFromBytes(curve, std::string(reinterpret_cast<const char*>(data), size))) return 0;
  (void)curve.GetExtents();
  std::string error;
  const auto path = fuzzsupport::ScratchFolder() / "again.cur";
  if (ScriviCurva(curve, path, error)) {
    CCadElement again(1);
    fuzzsupport::Require(LeggiCurva(again, path), "a curve written back could not be read again");
  }
  return 0;
}
