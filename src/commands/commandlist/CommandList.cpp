// Reading of the command list file (see CommandList.h).
#include "commands/commandlist/CommandList.h"

#include "commands/commandlist/ListFile.h"
#include "drawing/document/records/DelimitedRecord.h"
#include "platform/strings/StringTable.h"
#include "settings/startup/StartupNames.h"

namespace {

// Category numbers index this table; 0 holds the user commands.
constexpr const char* kCategoryNames[] = {"Macro",      "Draw",   "Modify", "Selection", "Edit",
                                          "Tools",      "Window", "Format", "Snap",      "Insert",
                                          "Dimensions", "File",   "Print",  "Cam",       "More..."};

}  // namespace

// Reads the command list into parallel vectors, so that one index gives a command's keyword,
// description and category. Load and LoadText both start with Clear and then hand the split lines
// to ReadLines. Clear also refills the category names from the fixed table, so an object that has
// never been loaded has no categories, while one whose file could not be read has them all.
void CCommandAliases::Clear() {
  keywords_.clear();
  descriptions_.clear();
  categories_.clear();
  categoryNames_.assign(std::begin(kCategoryNames), std::end(kCategoryNames));
}

bool CCommandAliases::Load(const std::filesystem::path& folder) {
  Clear();
  const std::filesystem::path path = folder / kCommandListFileName;
  std::string reason;
  const auto lines = commandlist::ReadListFile(path, &reason);
  if (!lines) {
    commandlist::ShowListFileFailure(path, reason);
    return false;
  }
  ReadLines(*lines);
  return true;
}

void CCommandAliases::LoadText(const std::string& text) {
  Clear();
  ReadLines(commandlist::SplitListLines(text));
}

void CCommandAliases::ReadLines(const std::vector<commandlist::ListLine>& lines) {
  for (const commandlist::ListLine& line : lines) {
    std::string record = line.record;
    CRecordDelimitato reader;
    std::string keyword, description;
    int stringId = -1, category = -1;
    // The fields are read in file order, and nothing is stored until all four have succeeded; this
    // keeps the three vectors the same length.
    if (!reader.ReadString(record, keyword) || !reader.ReadString(record, description) ||
        !reader.ReadInt(record, stringId) || !reader.ReadInt(record, category)) {
      continue;
    }
    if (description.empty()) {
      description = platform::LoadString(stringId);
      // Without a line feed find gives npos and substr keeps the whole text; "Draws a line\nLine"
      // becomes "Draws a line".
      description = description.substr(0, description.find('\n'));
    }
    keywords_.push_back(std::move(keyword));
    descriptions_.push_back(std::move(description));
    // Stored without a range check, so GetCategoryName has to cope with any number.
    categories_.push_back(category);
  }
}

// Repeated keywords are all kept in the list, and the search from the front returns the lowest
// index.
int CCommandAliases::FindKeyword(const std::string& text) const {
  for (std::size_t i = 0; i < keywords_.size(); ++i) {
    if (keywords_[i] == text) return static_cast<int>(i);
  }
  return -1;
}

std::string CCommandAliases::GetCategoryName(int i) const {
  // With the 15 names loaded, 14 gives "More..." while -1 and 15 give an empty string.
  if (i < 0 || i >= GetCategoryCount()) return {};
  return categoryNames_[static_cast<std::size_t>(i)];
}
