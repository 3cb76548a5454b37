// Reading "PSize.ini": comma-separated fields, a double-quoted name may hold commas, numbers read
// without the locale. A malformed line is skipped silently, the way a hand-edited list expects.
#include "drawing/values/PaperSizes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/files/RegularFile.h"
#include "platform/strings/Text.h"

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Takes the first field off the line: a quoted text runs to its closing quote (a doubled quote
// inside stands for one); an unquoted field runs to the next comma. nullopt when a quote is not
// closed.
std::optional<std::string> TakeField(std::string_view& line) {
  line = Trim(line);
  std::string field;
  if (!line.empty() && line.front() == '"') {
    std::size_t i = 1;
    for (;; ++i) {
      if (i >= line.size()) return std::nullopt;
      if (line[i] == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
          continue;
        }
        break;
      }
      field += line[i];
    }
    line.remove_prefix(i + 1);
    line = Trim(line);
    if (!line.empty()) {
      if (line.front() != ',') return std::nullopt;
      line.remove_prefix(1);
    }
    return field;
  }
  const std::size_t comma = line.find(',');
  field = std::string(Trim(line.substr(0, comma)));
  line = comma == std::string_view::npos ? std::string_view() : line.substr(comma + 1);
  return field;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool PaperSizes::Load(const std::filesystem::path& path) {
  formats_.clear();
  // Only a regular file of list size: a device or a pipe named here must not hang the start.
  std::string why;
  const std::optional<std::string> text = platform::ReadRegularFile(path, platform::kMaxListFileBytes, &why);
  if (!text) return false;
  LoadText(*text);
  return true;
}

void PaperSizes::LoadText(std::string_view text) {
  formats_.clear();
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.empty()) continue;
    const auto name = TakeField(line);
    const auto width = TakeField(line);
    const auto height = TakeField(line);
    const auto common = TakeField(line);
    if (!name || !width || !height || !common) continue;
    const auto w = platform::ParseDouble(*width), h = platform::ParseDouble(*height);
    const auto flag = platform::ParseInt(*common);
    if (!w || !h || !flag || !(*w > 0) || !(*h > 0) || !std::isfinite(*w) || !std::isfinite(*h)) continue;
    PaperFormat format{*name, std::min(*w, *h), std::max(*w, *h), *flag != 0};
    formats_.push_back(std::move(format));
  }
}

bool PaperSizes::FindByName(std::string_view name, double& width, double& height, bool* common) const {
  for (const PaperFormat& f : formats_) {
    if (!EqualNoCase(f.name, name)) continue;
    width = f.width;
    height = f.height;
    if (common) *common = f.common;
    return true;
  }
  width = 210;
  height = 297;
  return false;
}
