// The file dialogs' start folders remembered per kind of file in the per-user settings file, and
// the "All pictures" filter entry.
#include "wingui/FileDialogPlaces.h"

#include <system_error>

#include "settings/files/SettingsIni.h"

namespace fs = std::filesystem;

namespace wingui {
namespace {

// Keeps one folder per kind of file under a fixed key in the per-user settings, read when a dialog
// starts and written once a file is chosen. StartPath relies on StartFolder, which trusts the
// stored path only while it is still a directory. WithAllPicturesFilter is separate and works on
// the filter text alone.
const char* KeyOf(FileKind kind) {
  switch (kind) {
    case FileKind::Picture:
      return "Picture";
    case FileKind::AirfoilImport:
      return "AirfoilImport";
    case FileKind::Stl:
      return "StlFile";
    case FileKind::ProjectArchive:
      return "ProjectArchive";
  }
  return "Other";
}

}  // namespace

fs::path StartFolder(FileKind kind, const fs::path& fallback) {
  const std::string last = CSettingsIni().GetString(kFileDialogFoldersSection, KeyOf(kind), "");
  std::error_code ec;
  // The error_code form makes a path that cannot be examined count as no directory instead of
  // throwing, so the fallback is used.
  if (!last.empty() && fs::is_directory(last, ec)) return last;
  return fallback;
}

void RememberFolder(FileKind kind, const fs::path& chosenFile) {
  // A bare file name has no parent folder, so the folder stored before is kept.
  if (chosenFile.empty() || !chosenFile.has_parent_path()) return;
  CSettingsIni ini;
  ini.WriteString(kFileDialogFoldersSection, KeyOf(kind), chosenFile.parent_path().string());
  ini.Flush();
}

fs::path StartPath(FileKind kind, const fs::path& fallback, const std::string& proposedName) {
  const fs::path proposed(proposedName);
  if (proposed.has_parent_path()) return proposed;
  const fs::path folder = StartFolder(kind, fallback);
  return proposedName.empty() ? folder : folder / proposed;
}

std::string WithAllPicturesFilter(const std::string& qtFilter) {
  // Every "(...)" holds one entry's patterns.
  std::string patterns;
  // "PNG (*.png);;JPEG (*.jpg)" collects "*.png *.jpg" and returns "All pictures (*.png
  // *.jpg);;PNG (*.png);;JPEG (*.jpg)". An opening bracket without its closing one ends the scan.
  for (std::size_t open = qtFilter.find('('); open != std::string::npos; open = qtFilter.find('(', open + 1)) {
    const std::size_t close = qtFilter.find(')', open);
    if (close == std::string::npos) break;
    if (!patterns.empty()) patterns += ' ';
    patterns += qtFilter.substr(open + 1, close - open - 1);
  }
  if (patterns.empty()) return qtFilter;
  return "All pictures (" + patterns + ")" + (qtFilter.empty() ? "" : ";;" + qtFilter);
}

}  // namespace wingui
