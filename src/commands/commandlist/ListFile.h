// The line-by-line reading shared by the command list, alias and hot-key files: a bounded read
// of the whole file, cut into records that the delimited-record reader takes field by field.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace commandlist {

// One line of a list file: its 1-based number and its text followed by a line feed.
struct ListLine {
  int number = 0;
  std::string record;
};

// The lines of text (carriage returns and line feeds end lines); blank lines are left out.
std::vector<ListLine> SplitListLines(const std::string& text);

// The lines of the file at path (at most platform::kMaxListFileBytes). nullopt, with the reason
// in error, when it cannot be read.
std::optional<std::vector<ListLine>> ReadListFile(const std::filesystem::path& path, std::string* error);

// Shows "Failure on <path>" with the cause (not found when nothing is at path) and, on a line of
// its own, the reason the reader gave.
void ShowListFileFailure(const std::filesystem::path& path, const std::string& reason);

}  // namespace commandlist
