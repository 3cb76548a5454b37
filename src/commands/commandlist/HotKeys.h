// CCadKeys: the user's keyboard assignments from "CadKeys.acc", one a line: the key name and the
// command text it stands for (two texts in double quotes). A command text is one command keyword
// or one loaded user command; other lines are left out and named in the report. An empty key
// name is a key name like any other.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "commands/commandlist/AliasFile.h"

class CCadKeys {
 public:
  CCadKeys() = default;
  virtual ~CCadKeys() = default;

  void SetFileName(const std::filesystem::path& path) { path_ = path; }
  const std::filesystem::path& GetFileName() const { return path_; }
  // Empties the table and reads the file: false with no message when nothing is at the path,
  // false with "Failure on <path>" when it cannot be read; the lines left out are shown in one
  // message.
  bool Load(const commandlist::UserCommandLookup& isUserCommand);
  // Empties the table and reads the lines of text; a later line for a key name replaces the
  // earlier one.
  commandlist::ListFileReport ReadText(const std::string& text, const commandlist::UserCommandLookup& isUserCommand);

  // The command text of a key name (exact comparison), or nothing.
  std::optional<std::string> Lookup(const std::string& keyName) const;
  int GetCount() const { return static_cast<int>(keys_.size()); }

 private:
  std::map<std::string, std::string> keys_;
  std::filesystem::path path_;
};
