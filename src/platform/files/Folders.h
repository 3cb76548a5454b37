// Per-user folders: the "My Documents" data folder and the application-data folder, resolved
// from XDG. HALVANEMOLD_HOME moves every per-user folder under one root (tests always set it).
#pragma once
#include <filesystem>

namespace platform {

// $XDG_DOCUMENTS_DIR or ~/Documents; under HALVANEMOLD_HOME: <home>/Documents. An XDG folder
// that is relative, or missing and cannot be made, gives way to the default under the home folder.
std::filesystem::path MyDocumentsFolder();
// $XDG_DATA_HOME or ~/.local/share (the same fallback); under HALVANEMOLD_HOME: <home>/.local/share.
std::filesystem::path AppDataFolder();
// The program's data folder: "HalvaneMold" under My Documents.
std::filesystem::path DataFolderPath();
// The program's folder under the application-data folder: "HalvaneMold".
std::filesystem::path AppDataProgramFolder();
// "KorvelShared" under the application-data folder.
std::filesystem::path SharedAppDataFolder();
// The install folder (resources): HALVANEMOLD_RESOURCES, else share/halvanemold beside the
// executable's prefix, else the source tree's resources folder.
std::filesystem::path InstallFolder();

}  // namespace platform
