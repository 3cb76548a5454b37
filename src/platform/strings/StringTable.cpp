// String table lookup over the compiled-in resource text.
#include "platform/strings/StringTable.h"

#include <charconv>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace detail {
// Looks up texts by number in a map parsed on first use from one compiled-in text, whose lines
// hold an id, a tab and the escaped text. LoadString, HasString and FormatString all go through
// Table(), and the last passes what it finds to FormatPrintf. The map is not changed once built,
// so references from LoadString stay good until static destruction.
extern const char* const kStringTableText;
}

namespace {

std::string Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // A backslash that ends the text has nothing to escape and is kept.
    if (s[i] == '\\' && i + 1 < s.size()) {
      char c = s[++i];
      out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

const std::unordered_map<int, std::string>& Table() {
  static const std::unordered_map<int, std::string> table = [] {
    std::unordered_map<int, std::string> t;
    std::string_view all(detail::kStringTableText);
    while (!all.empty()) {
      std::size_t eol = all.find('\n');
      std::string_view line = all.substr(0, eol);
      all = eol == std::string_view::npos ? std::string_view() : all.substr(eol + 1);
      if (line.empty() || line.front() == '#') continue;
      std::size_t tab = line.find('\t');
      if (tab == std::string_view::npos) continue;
      int id = 0;
      auto r = std::from_chars(line.data(), line.data() + tab, id);
      // The id must fill everything before the tab: "12a" stops at the 'a' and the line is
      // skipped.
      if (r.ec != std::errc() || r.ptr != line.data() + tab) continue;
      // emplace leaves an existing key alone, so the first line of a repeated id wins.
      t.emplace(id, Unescape(line.substr(tab + 1)));
    }
    return t;
  }();
  return table;
}

}  // namespace

const std::string& LoadString(int id) {
  static const std::string empty;
  auto it = Table().find(id);
  return it == Table().end() ? empty : it->second;
}

bool HasString(int id) { return Table().count(id) != 0; }

std::string FormatString(int id, const std::vector<FormatArg>& args) { return FormatPrintf(LoadString(id), args); }

}  // namespace platform
