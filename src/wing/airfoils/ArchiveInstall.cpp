// The per-user archive and its first run: when "Airfoils.sqlite" does not exist yet it is
// created and filled with the airfoils of the install folder's library as the base library,
// then with the NACA sections the program computes from their formulas.
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/files/Folders.h"
#include "wing/airfoils/AirfoilArchive.h"
#include "wing/airfoils/ArchiveStatement.h"
#include "wing/airfoils/NacaSections.h"
#include "wing/airfoils/Profilo.h"

namespace {

constexpr const char* kInstallLibraryFolder = "install/InstAirfoilLibrary";
// Library numbers of the computed sections start after this, clear of the install files' own.
constexpr long kComputedSectionsFirstId = 1000;

}  // namespace

bool CAirfoilArchive::OpenDefault() {
  return OpenSeeded(DefaultPath(), platform::InstallFolder() / kInstallLibraryFolder);
}

bool CAirfoilArchive::OpenSeeded(const std::filesystem::path& path, const std::filesystem::path& libraryFolder) {
  std::error_code ec;
  const bool firstRun = !std::filesystem::exists(path, ec);
  if (!Open(path)) return false;
  if (firstRun) {
    FillFromFolder(libraryFolder);
    FillFromNacaFormulas();
  }
  return true;
}

int CAirfoilArchive::FillFromFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (e.is_regular_file(ec) && ext == ".dat") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  // Each file is its own store (one transaction each): a file the importer refuses is skipped
  // and keeps its number, so the others keep theirs when the library changes.
  int stored = 0;
  long idInLibrary = 0;
  for (const auto& file : files) {
    ++idInLibrary;
    CProfilo airfoil;
    if (!airfoil.ImportaDat(file, false, true, false)) continue;
    if (airfoil.name_.empty()) airfoil.name_ = file.stem().string();
    if (Store(airfoil, kBaseLibrary, idInLibrary)) ++stored;
  }
  return stored;
}

int CAirfoilArchive::FillFromNacaFormulas() {
  if (!db_) return 0;
  // One transaction for the lot: a write to disk per section would take seconds.
  archivesql::Transaction batch(db_);
  if (!batch.Began()) return 0;
  int stored = 0;
  long idInLibrary = kComputedSectionsFirstId;
  for (const std::string& digits : naca::SeededDesignations()) {
    ++idInLibrary;  // by place in the list, whether stored or not
    std::optional<CProfilo> section = naca::Section(digits);
    // A section the install files already brought keeps their row.
    if (!section || IdOfName(section->name_) > 0) continue;
    if (Store(*section, kBaseLibrary, idInLibrary)) ++stored;
  }
  return batch.Commit() ? stored : 0;
}
