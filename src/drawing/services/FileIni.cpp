// The Windows-dialect INI file: parsing (";" comment lines, "[section]" headers, "key=value"
// lines, CR LF or LF), case-insensitive lookups through hashed indexes of the sections and their
// keys (folded to lower case), and locale-free number conversions.
#include "drawing/services/FileIni.h"

#include <algorithm>
#include <charconv>

#include "platform/files/SafeFile.h"
#include "platform/strings/Text.h"

namespace {

// Windows compares the names without regard to ASCII case.
std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool CFileIni::Load(const std::filesystem::path& path) {
  FromText({});
  path_ = path;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  bool ok = false;
  const std::string bytes = platform::ReadWholeFile(path, &ok);
  if (!ok) return false;
  FromText(bytes);
  return true;
}

bool CFileIni::Save(const std::filesystem::path& path) const {
  return static_cast<bool>(platform::SafeWriteFile(path, ToText()));
}

void CFileIni::FromText(std::string_view text) {
  sections_.clear();
  sectionIndex_.clear();
  path_.clear();
  unreadable_.reset();
  Section* current = nullptr;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const std::size_t close = line.find(']');
      current = &SectionFor(std::string(Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1))));
      continue;
    }
    const std::size_t eq = line.find('=');
    if (current == nullptr || eq == std::string_view::npos)
      continue;  // keys before any section are lost, as in Windows
    // The first of duplicate keys is the one Windows reads: a later one leaves it as it is.
    EntryFor(*current, std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1))));
  }
}

std::string CFileIni::ToText() const {
  std::string out;
  for (const Section& s : sections_) {
    out += "[" + s.name + "]\r\n";
    for (const Entry& e : s.entries) out += e.key + "=" + e.value + "\r\n";
  }
  return out;
}

const std::string* CFileIni::Find(const std::string& section, const std::string& key) const {
  const auto s = sectionIndex_.find(Folded(section));
  if (s == sectionIndex_.end()) return nullptr;
  const Section& found = sections_[s->second];
  const auto e = found.index.find(Folded(key));
  return e == found.index.end() ? nullptr : &found.entries[e->second].value;
}

CFileIni::Section& CFileIni::SectionFor(const std::string& section) {
  const auto [at, added] = sectionIndex_.try_emplace(Folded(section), sections_.size());
  if (added) sections_.push_back({section, {}, {}});
  return sections_[at->second];
}

CFileIni::Entry& CFileIni::EntryFor(Section& s, const std::string& key, const std::string& value) {
  const auto [at, added] = s.index.try_emplace(Folded(key), s.entries.size());
  if (added) s.entries.push_back({key, value});
  return s.entries[at->second];
}

void CFileIni::NoteUnreadable(const std::string& section, const std::string& key, const std::string& value) {
  if (!unreadable_) unreadable_ = UnreadableValue{section, key, value};
}

bool CFileIni::HasKey(const std::string& section, const std::string& key) const {
  return Find(section, key) != nullptr;
}

int CFileIni::GetInt(const std::string& section, const std::string& key, int defaultValue) {
  const std::string* v = Find(section, key);
  if (v == nullptr) return defaultValue;
  // Windows reads the leading digits and ignores what follows ("12 mm" is 12).
  std::string_view s = *v;
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc{} && ptr != s.data()) return value;
  NoteUnreadable(section, key, *v);
  return defaultValue;
}

double CFileIni::GetDouble(const std::string& section, const std::string& key, double defaultValue) {
  const std::string* v = Find(section, key);
  if (v == nullptr) return defaultValue;
  if (const std::optional<double> value = platform::ParseDouble(*v)) return *value;
  NoteUnreadable(section, key, *v);
  return defaultValue;
}

std::string CFileIni::GetString(const std::string& section, const std::string& key, const std::string& defaultValue) {
  const std::string* v = Find(section, key);
  return v == nullptr ? defaultValue : *v;
}

void CFileIni::WriteInt(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, platform::FormatInt(value));
}

void CFileIni::WriteDouble(const std::string& section, const std::string& key, double value) {
  WriteString(section, key, platform::FormatFixed(value, 8));
}

void CFileIni::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  // A line break inside a value would end it early and turn its tail into a stray line.
  std::string flat = value;
  std::replace_if(
      flat.begin(), flat.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  EntryFor(SectionFor(section), key, flat).value = flat;
}
