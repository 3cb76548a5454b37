// Scanning of user-command scripts for routine declarations and includes (see ScriptScanner.h).
#include "commands/usercommands/ScriptScanner.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/files/RegularFile.h"

namespace script_scanning {

// Finds routine declarations and includes in a script by searching its lines for keywords. Scan
// cuts the text into normalised lines and a parallel list of code lines without comments, then
// runs FindRoutines and after it FindIncludes. That order matters, because the include search ends
// at the line of the first routine. Line numbers count from zero and index both line lists alike.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Tabs to blanks, every run of blanks to one blank.
std::string SingleBlanks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') c = ' ';
    if (c == ' ' && !out.empty() && out.back() == ' ') continue;
    out += c;
  }
  return out;
}

// The two ends have their own character sets, and an empty right set leaves the end untouched.
// When the sets differ the two searches can cross: ("") trimmed with the include sets gives first
// 3 and last 0. The last < first test then returns an empty text, where the length would otherwise
// wrap round and yield a stray bracket.
std::string Trim(const std::string& text, const char* left, const char* right) {
  const auto first = text.find_first_not_of(left);
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(right);
  if (last == std::string::npos || last < first) return {};
  return text.substr(first, last - first + 1);
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // The search goes on behind the inserted text, so a replacement that contains from is not
  // replaced again. from must not be empty, as an empty text is found at every position and the
  // loop would not end.
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// The line without its C-style comments: "//" ends the code of the line, "/*" opens a block that
// "*/" closes, on this line or a later one (inBlock carries an open block to the next line).
std::string WithoutCComments(const std::string& line, bool& inBlock) {
  std::string out;
  std::size_t i = 0;
  while (i < line.size()) {
    if (inBlock) {
      const auto close = line.find("*/", i);
      // The block stays open: inBlock is still true when the caller passes the next line.
      if (close == std::string::npos) break;
      inBlock = false;
      i = close + 2;
    } else if (line.compare(i, 2, "//") == 0) {
      break;
    } else if (line.compare(i, 2, "/*") == 0) {
      inBlock = true;
      i += 2;
    } else {
      out += line[i++];
    }
  }
  return out;
}

}  // namespace script_scanning

using namespace script_scanning;

void CScriptScanner::Clear() {
  routines_.clear();
  routineLines_.clear();
  includePaths_.clear();
  includeNames_.clear();
  lines_.clear();
  codeLines_.clear();
}

bool CScriptScanner::Read(const std::filesystem::path& path, int language, std::string* error) {
  language_ = language;
  Clear();
  const std::optional<std::string> text = platform::ReadRegularFile(path, platform::kMaxScriptFileBytes, error);
  if (!text) return false;
  Scan(*text, language);
  return true;
}

void CScriptScanner::Scan(const std::string& text, int language) {
  language_ = language;
  Clear();
  text_ = text;
  if (text_.empty()) return;
  // Either character ends a line in the loop below, so a pair left in place would add an empty
  // line and shift the routine line numbers.
  ReplaceAll(text_, "\r\n", "\n");
  if (text_.back() != '\n') text_ += '\n';
  bool inBlock = false;
  std::size_t start = 0;
  while (start < text_.size()) {
    std::size_t end = text_.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text_.size();
    const std::string line = SingleBlanks(Trim(text_.substr(start, end - start), " \t\r\n", " \t\r\n"));
    start = end + 1;
    lines_.push_back(line);
    if (language_ == kScriptLanguageBasic) {
      // Without an apostrophe find gives npos, and substr then keeps the whole line.
      codeLines_.push_back(line.substr(0, line.find('\'')));
    } else if (language_ == kScriptLanguageC) {
      // A line that is all comment still adds an empty entry, which keeps codeLines_ in step with
      // lines_.
      codeLines_.push_back(WithoutCComments(line, inBlock));
    } else {
      codeLines_.push_back(line);
    }
  }
  FindRoutines();
  FindIncludes();
}

void CScriptScanner::FindRoutines() {
  if (language_ != kScriptLanguageBasic && language_ != kScriptLanguageC) return;
  for (std::size_t i = 0; i < codeLines_.size(); ++i) {
    std::string line = codeLines_[i];
    if (line.empty()) continue;
    // Brackets become blanks so that the name ends at a blank: "Function Area(x)" in Basic turns
    // into "function area x " and gives "area".
    std::replace(line.begin(), line.end(), '(', ' ');
    std::replace(line.begin(), line.end(), ')', ' ');
    line = SingleBlanks(line);
    std::string keyword = "function ";
    if (language_ == kScriptLanguageBasic) line = Lower(line);
    auto at = line.find(keyword);
    // The assignment inside the call leaves keyword holding "sub ", so the length skipped below
    // belongs to the word that was found.
    if (at == std::string::npos && language_ == kScriptLanguageBasic) at = line.find(keyword = "sub ");
    if (at == std::string::npos) continue;
    const std::string rest = Trim(line.substr(at + keyword.size()), " \t", "");
    const std::string name = rest.substr(0, rest.find(' '));
    // "End Sub" followed by a comment leaves "end sub " as code, which matches the keyword but has
    // no name after it.
    if (name.empty()) continue;
    routines_.push_back(name);
    routineLines_.push_back(static_cast<std::int32_t>(i));
  }
}

void CScriptScanner::FindIncludes() {
  if (language_ != kScriptLanguageBasic && language_ != kScriptLanguageC) return;
  const std::size_t end = routineLines_.empty() ? codeLines_.size() : static_cast<std::size_t>(routineLines_.front());
  const std::string keyword = language_ == kScriptLanguageBasic ? "includescriptfile" : "eval(IncludeScriptFile";
  for (std::size_t i = 0; i < end; ++i) {
    std::string line = codeLines_[i];
    // The keyword is matched without blanks, so "eval( IncludeScriptFile (" is found as well. For
    // Basic the line is also lowered, hence the lower-case keyword.
    line.erase(std::remove(line.begin(), line.end(), ' '), line.end());
    if (line.empty()) continue;
    if (language_ == kScriptLanguageBasic) line = Lower(line);
    const auto at = line.find(keyword);
    if (at == std::string::npos) continue;
    // In C style the rest ("a.js")); loses its brackets, quotes and semicolon and leaves a.js.
    std::string name = Trim(line.substr(at + keyword.size()), " \t\"(", " \t\");");
    // A doubled backslash, as an escaped path has it, becomes a single one.
    ReplaceAll(name, "\\\\", "\\");
    includeNames_.push_back(name);
    includePaths_.push_back(name);
  }
}

int CScriptScanner::FindRoutine(const std::string& name) const {
  // Where a name is declared twice, the earlier declaration wins.
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    if (language_ == kScriptLanguageBasic && Lower(routines_[i]) == Lower(name)) return static_cast<int>(i);
    if (language_ == kScriptLanguageC && routines_[i] == name) return static_cast<int>(i);
  }
  return -1;
}
