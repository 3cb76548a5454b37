// The current tool database: where its ".too" file is (the INI key "ActualFileNameToolsDB" of
// section "Cam", else "Default.too" in the per-user data folder, never the working directory),
// and a loaded database that is written back to the same file only when it was read whole.
#pragma once
#include <filesystem>
#include <string>

#include "cam/tools/Tool.h"

class IIniFile;
class CFileIni;

namespace cam {

inline constexpr const char* kCamSection = "Cam";
inline constexpr const char* kToolDatabaseKey = "ActualFileNameToolsDB";
inline constexpr const char* kDefaultToolDatabaseName = "Default.too";

// The key's path; a missing key gives "Default.too", and a relative path is taken inside
// dataFolder.
std::filesystem::path CurrentToolDatabasePath(IIniFile& ini, const std::filesystem::path& dataFolder);
// Records another database file as the current one (the Browse of the Tool database dialog).
void SetCurrentToolDatabasePath(CFileIni& ini, const std::filesystem::path& path);

class ToolDatabase {
 public:
  explicit ToolDatabase(std::filesystem::path path) : path_(std::move(path)) {}

  // Reads the file when it exists (a missing file is a new, empty database). False after the
  // reader's message when it exists but cannot be read whole: Tools() is then empty and Save
  // refuses to overwrite the file.
  bool Load();
  // Writes the whole tree back. False, the file untouched, after a failed Load (with a message
  // saying so) or a failed write.
  bool Save() const;

  CToolList& Tools() { return tools_; }
  const std::filesystem::path& Path() const { return path_; }
  bool LoadFailed() const { return loadFailed_; }

 private:
  std::filesystem::path path_;
  CToolList tools_;
  bool loadFailed_ = false;
};

}  // namespace cam
