// The current tool database's path and its load and write-back.
#include "cam/tools/ToolDatabase.h"

#include <system_error>

#include "drawing/services/FileIni.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace cam {

std::filesystem::path CurrentToolDatabasePath(IIniFile& ini, const std::filesystem::path& dataFolder) {
  const std::filesystem::path stored = ini.GetString(kCamSection, kToolDatabaseKey, kDefaultToolDatabaseName);
  // Covers a key that is present but blank; joining an empty path would give the folder instead of
  // a file.
  if (stored.empty()) return dataFolder / kDefaultToolDatabaseName;
  return stored.is_absolute() ? stored : dataFolder / stored;
}

void SetCurrentToolDatabasePath(CFileIni& ini, const std::filesystem::path& path) {
  ini.WriteString(kCamSection, kToolDatabaseKey, path.string());
}

bool ToolDatabase::Load() {
  // Cleared on each attempt, so a later successful load lets Save write again.
  loadFailed_ = false;
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec)) return true;
  if (tools_.LoadFromFile(path_)) return true;
  // A failed read leaves the list as it was, so entries from an earlier load have to be dropped
  // here.
  tools_.RemoveAll();
  loadFailed_ = true;
  return false;
}

bool ToolDatabase::Save() const {
  // Otherwise the emptied list would replace a file whose contents could not be read.
  if (loadFailed_) {
    platform::ShowMessage(platform::FormatString(platform::kStrToolDatabaseKept, {path_.string()}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
    return false;
  }
  return tools_.SaveToFile(path_);
}

}  // namespace cam
