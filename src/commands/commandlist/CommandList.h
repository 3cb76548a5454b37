// CCommandAliases: the command list of the command line, read from "CadComm.cmd": every command
// keyword with its description and category, for the Command Aliases manager.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/commandlist/ListFile.h"

class CCommandAliases {
 public:
  CCommandAliases() = default;
  virtual ~CCommandAliases() = default;

  // The category names, then folder / "CadComm.cmd", one command a line: keyword (text),
  // description (text), string id (number; its text up to the first line break stands for an
  // empty description), category (number). A line with a field that cannot be read is skipped.
  // A file that cannot be read shows "Failure on <path>" and leaves the list empty; false then.
  bool Load(const std::filesystem::path& folder);
  // The same from the file's text (the reading above without the file).
  void LoadText(const std::string& text);

  int GetCount() const { return static_cast<int>(keywords_.size()); }
  const std::string& GetKeyword(int i) const { return keywords_.at(static_cast<std::size_t>(i)); }
  const std::string& GetDescription(int i) const { return descriptions_.at(static_cast<std::size_t>(i)); }
  std::int32_t GetCategory(int i) const { return categories_.at(static_cast<std::size_t>(i)); }
  // The first keyword equal to text (exact comparison), or -1.
  int FindKeyword(const std::string& text) const;

  int GetCategoryCount() const { return static_cast<int>(categoryNames_.size()); }
  // The name of category i; empty outside the table (a file may hold any number).
  std::string GetCategoryName(int i) const;

 private:
  void Clear();
  void ReadLines(const std::vector<commandlist::ListLine>& lines);

  std::vector<std::string> keywords_;
  std::vector<std::string> descriptions_;
  std::vector<std::int32_t> categories_;
  std::vector<std::string> categoryNames_;
};
