// Loading the program-wide text styles from their folder: one ".tst" file per style, the file's
// title as its name, read in a fixed order so that which of two clashing files wins does not
// depend on the file system.
#include <system_error>

#include "annotation/styles/records/StyleNames.h"
#include "annotation/styles/text/TextStyleTable.h"

using namespace annotation;

bool CTabellaStiliTesto::LoadFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  RemoveAll();
  for (const std::filesystem::path& file : ListStyleFolder(folder, GetEstensioneStiliTesto())) {
    auto style = std::make_unique<CStileTesto>(NewTextStyle());
    if (LoadTextStyleFromFile(*style, file)) Insert(style);
  }
  // "Standard.tst" was read before this, so it stands in place of the built-in default.
  EnsureStandard();
  return true;
}
