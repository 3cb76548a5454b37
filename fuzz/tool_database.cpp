// Fuzz target of the ".too" tool database: any bytes loaded as a file. A refused file leaves the
// list as it was; a database that was read writes a file that reads back to the same bytes, and
// every tool's profile and cutting width can be taken.
#include "CamInput.h"
#include "cam/tools/Tool.h"

namespace {

void MeasureAll(const CToolList& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTool& t = *list.GetAt(i);
    (void)t.GetCuttingWidth(1.0, false);
    MeasureAll(*t.children);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginCamInput();
  const auto path = fuzzsupport::WriteScratchFile("input.too", data, size);
  CToolList db;
  if (!db.LoadFromFile(path)) {
    fuzzsupport::Require(db.GetSize() == 0, "a refused tool database leaves the list as it was");
    return 0;
  }
  MeasureAll(db);
  fuzzsupport::RequireStableRoundTrip(
      db, [](CToolList& l, CFile& f) { return l.Read(f) == cam::ReadOutcome::kRead; },
      "a written tool database reads back to the same bytes");
  return 0;
}
