// The Windows-dialect INI file: parsing (";" comment lines, "[section]" headers, "key=value"
// lines, CR LF or LF), case-insensitive lookups and locale-free number conversions.
#include "drawing/services/FileIni.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/SafeFile.h"
#include "platform/Text.h"

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
         });
}

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

bool CFileIni::Load(const std::filesystem::path& path) {
  sections_.clear();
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
    if (current == nullptr || eq == std::string_view::npos) continue;  // keys before any section are lost, as in Windows
    const std::string key(Trim(line.substr(0, eq)));
    const std::string value(Trim(line.substr(eq + 1)));
    bool replaced = false;
    for (Entry& e : current->entries) {
      if (SameName(e.key, key)) {
        replaced = true;  // the first of duplicate keys is the one Windows reads
        break;
      }
    }
    if (!replaced) current->entries.push_back({key, value});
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
  for (const Section& s : sections_) {
    if (!SameName(s.name, section)) continue;
    for (const Entry& e : s.entries) {
      if (SameName(e.key, key)) return &e.value;
    }
  }
  return nullptr;
}

CFileIni::Section& CFileIni::SectionFor(const std::string& section) {
  for (Section& s : sections_) {
    if (SameName(s.name, section)) return s;
  }
  sections_.push_back({section, {}});
  return sections_.back();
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
  return ec == std::errc{} && ptr != s.data() ? value : defaultValue;
}

double CFileIni::GetDouble(const std::string& section, const std::string& key, double defaultValue) {
  const std::string* v = Find(section, key);
  if (v == nullptr) return defaultValue;
  return platform::ParseDouble(*v).value_or(defaultValue);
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
  std::replace_if(flat.begin(), flat.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  Section& s = SectionFor(section);
  for (Entry& e : s.entries) {
    if (SameName(e.key, key)) {
      e.value = flat;
      return;
    }
  }
  s.entries.push_back({key, flat});
}
