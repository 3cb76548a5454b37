// Where the program's file dialogs start: the folder last chosen for the same kind of file,
// remembered in the per-user settings file, or a sensible folder for the kind the first time;
// and the "All pictures" entry that leads a picture dialog's filter.
#pragma once
#include <filesystem>
#include <string>

namespace wingui {

// The kinds of file whose last folder is remembered, one key each.
enum class FileKind { Picture, AirfoilImport, Stl, ProjectArchive };

// The section of the per-user settings file that holds the last folders.
inline constexpr const char* kFileDialogFoldersSection = "FileDialogFolders";

// The kind's last folder when it still exists, else fallback.
std::filesystem::path StartFolder(FileKind kind, const std::filesystem::path& fallback);
// Remembers the folder of a chosen file (nothing for an empty choice).
void RememberFolder(FileKind kind, const std::filesystem::path& chosenFile);
// The folder a dialog of that kind shows first, with the file name proposed in it: the name
// in the kind's start folder; a name that already holds a folder is kept as it is.
std::filesystem::path StartPath(FileKind kind, const std::filesystem::path& fallback, const std::string& proposedName);

// A Qt filter ("name (*.a);;name (*.b)") led by "All pictures (*.a *.b)", the patterns of all.
std::string WithAllPicturesFilter(const std::string& qtFilter);

}  // namespace wingui
