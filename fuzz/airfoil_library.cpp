// Fuzz target of the airfoil library file the user picks (SQLite): any bytes written as a file,
// checked as the archive dialog checks a library, then opened, listed and every listed airfoil
// loaded. The file is the user's own: the reader must never change it.
#include <string>

#include "FuzzSupport.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/Profilo.h"

namespace {

// Enough rows to reach every kind of point list without turning one input into a long run.
constexpr std::size_t kMostLoaded = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const auto path = fuzzsupport::WriteScratchFile("library.sqlite", data, size);
  const bool isLibrary = CAirfoilArchive::IsLibraryFile(path);
  CAirfoilArchive archive;
  if (isLibrary && archive.Open(path)) {
    const std::vector<wing::ArchiveListRow> rows = archive.List("", true);
    for (std::size_t i = 0; i < rows.size() && i < kMostLoaded; ++i) {
      CProfilo airfoil;
      archive.Load(rows[i].name, false, airfoil);
    }
    (void)archive.Libraries();
  }
  return 0;
}
