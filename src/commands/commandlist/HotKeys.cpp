// Reading of the hot-key table (see HotKeys.h).
#include "commands/commandlist/HotKeys.h"

#include "commands/commandlist/ListFile.h"
#include "drawing/document/records/DelimitedRecord.h"
#include "platform/files/RegularFile.h"
#include "settings/startup/StartupNames.h"

// Keeps the hot keys as a map from key name to command text, filled from a file with one
// assignment a line. Load needs the path from SetFileName, reads the file within a size limit and
// passes the text to ReadText, whose report is then shown. Commands are checked while reading, so
// the user commands must already be loaded.
bool CCadKeys::Load(const commandlist::UserCommandLookup& isUserCommand) {
  // Cleared before any test, so a missing or unreadable file leaves no keys from an earlier load.
  keys_.clear();
  std::error_code ec;
  if (path_.empty() || !std::filesystem::exists(path_, ec)) return false;
  std::string reason;
  const std::optional<std::string> text = platform::ReadRegularFile(path_, platform::kMaxListFileBytes, &reason);
  if (!text) {
    commandlist::ShowListFileFailure(path_, reason);
    return false;
  }
  commandlist::ShowReport(ReadText(*text, isUserCommand));
  return true;
}

commandlist::ListFileReport CCadKeys::ReadText(const std::string& text,
                                               const commandlist::UserCommandLookup& isUserCommand) {
  commandlist::ListFileReport report;
  keys_.clear();
  // ReadText can be called without a path having been set; the reasons then carry the standard
  // file name.
  const std::string fileName = path_.empty() ? std::string(kHotKeysFileName) : path_.filename().string();
  for (const commandlist::ListLine& line : commandlist::SplitListLines(text)) {
    std::string record = line.record;
    CRecordDelimitato reader;
    std::string key, command;
    const std::string where = fileName + ", line " + std::to_string(line.number) + ": ";
    if (!reader.ReadString(record, key) || !reader.ReadString(record, command)) {
      report.skipped.push_back(where + "a key name and a command in double quotes are wanted");
      continue;
    }
    // An empty command in quotes may be read as a field but is refused here, because an empty
    // target never passes.
    if (!commandlist::IsCommandTarget(command, isUserCommand)) {
      report.skipped.push_back(where + "\"" + command + "\" is neither a command keyword nor a loaded user command");
      continue;
    }
    // Only accepted lines get this far, so a refused later line for the same key leaves the
    // earlier assignment in place.
    keys_[key] = command;
  }
  return report;
}

std::optional<std::string> CCadKeys::Lookup(const std::string& keyName) const {
  const auto found = keys_.find(keyName);
  if (found == keys_.end()) return std::nullopt;
  return found->second;
}
