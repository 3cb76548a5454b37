// Fuzz target of the unit table "HalvaneMold.uni": any bytes read as the table. Each line gives
// at most one entry, and a lookup by an entry's size finds an entry of that size.
#include <algorithm>
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "app/settings/TabellaUnita.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto input = fuzzsupport::WriteScratchFile("HalvaneMold.uni", data, size);
  const CTabellaUnita table(input);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  fuzzsupport::Require(table.GetCount() <= lines, "the unit table holds more entries than lines");
  for (int i = 0; i < table.GetCount(); ++i) {
    if (!std::isfinite(table.GetSize(i))) continue;
    std::string name, abbrev;
    fuzzsupport::Require(table.FindBySize(table.GetSize(i), name, abbrev), "an entry's own size found no entry");
  }
  return 0;
}
