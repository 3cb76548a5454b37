// The per-user archive and its first run: when "Airfoils.sqlite" does not exist yet it is
// created and filled with the airfoils of the install folder's library as the base library.
#include <algorithm>
#include <cctype>

#include "platform/Folders.h"
#include "wing/AirfoilArchive.h"
#include "wing/ArchiveStatement.h"
#include "wing/Profilo.h"

namespace {

constexpr const char* kInstallLibraryFolder = "install/InstAirfoilLibrary";

}  // namespace

bool CAirfoilArchive::OpenDefault() {
  const std::filesystem::path path = DefaultPath();
  std::error_code ec;
  const bool firstRun = !std::filesystem::exists(path, ec);
  if (!Open(path)) return false;
  if (firstRun) FillFromFolder(platform::InstallFolder() / kInstallLibraryFolder);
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
    if (airfoil.m_Nome.empty()) airfoil.m_Nome = file.stem().string();
    if (Store(airfoil, kBaseLibrary, idInLibrary)) ++stored;
  }
  return stored;
}
