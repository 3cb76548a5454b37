// Fuzz target of the hatch families list ("Families.txt" of a hatch style folder): any bytes read
// as the list, each family then looked up by its name.
#include "FuzzSupport.h"
#include "annotation/styles/hatches/HatchPatterns.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto file = fuzzsupport::WriteScratchFile(kHatchFamiliesFile, data, size);
  CLibreriaTratteggi library;
  if (!library.LoadFamilies(file.parent_path())) return 0;
  const CStringArrayOrdinato& families = library.Families();
  for (int i = 0; i < families.GetSize(); ++i) {
    bool found = false;
    families.Find(families.GetAt(i), found);
    fuzzsupport::Require(found, "a family read is not found by its name");
  }
  return 0;
}
