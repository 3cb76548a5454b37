// The option items taken from the prompt (see PromptOptions.h).
#include "commands/contextmenu/PromptOptions.h"

#include "drawing/document/records/DelimitedRecord.h"

namespace contextmenu {

// Turns a prompt's bracketed text into menu options, each paired with the capitals of its text, so
// "eXit" yields "X" and a text without capitals an empty keyword.
std::string OptionKeyword(const std::string& text) {
  std::string keyword;
  for (char c : text) {
    if (c >= 'A' && c <= 'Z') keyword += c;
  }
  return keyword;
}

std::vector<PromptOption> PromptOptions(const std::string& line) {
  std::vector<PromptOption> options;
  const auto open = line.find('[');
  if (open == std::string::npos) return options;
  const auto close = line.find(']');
  if (close == std::string::npos) return options;
  // Both brackets are searched from the start of the line, so "]" may come before "["; the fields
  // are then empty instead of a wrapped length. "[Close/Undo]" gives "Close/Undo".
  std::string fields = close > open ? line.substr(open + 1, close - open - 1) : std::string();
  CRecordDelimitato reader;
  reader.separator = '/';
  reader.delimiter = 0;
  std::string field;
  while (static_cast<int>(options.size()) < kMaxOptionItems && reader.ReadString(fields, field) == 1) {
    options.push_back({field, OptionKeyword(field)});
  }
  return options;
}

}  // namespace contextmenu
