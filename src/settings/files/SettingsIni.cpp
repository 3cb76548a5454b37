// The per-user settings file over CFileIni, with the private-profile reading rules (string buffer
// cut, real defaults rounded through their text, atoi/atof conversions that ignore the locale).
#include "settings/files/SettingsIni.h"

#include <charconv>
#include <climits>
#include <utility>

#include "platform/files/Folders.h"
#include "platform/strings/Text.h"

using namespace app;

namespace {

std::string_view SkipBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

}  // namespace

std::filesystem::path app::UserSettingsPath() { return platform::AppDataProgramFolder() / kSettingsFileName; }

int app::LeadingInt(std::string_view text) {
  std::string_view s = SkipBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturates below
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double app::LeadingDouble(std::string_view text) {
  std::string_view s = SkipBlanks(text);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return 0.0;  // one sign only, as atof reads it
  }
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ptr == s.data()) return 0.0;
  // A number out of range reads 0.0: a settings value is never taken as infinite.
  if (ec == std::errc::result_out_of_range) return 0.0;
  return value;
}

CSettingsIni::CSettingsIni(std::filesystem::path path) : path_(path.empty() ? UserSettingsPath() : std::move(path)) {
  // A missing file reads as an empty one. A file that exists but cannot be read also gives every
  // default, and is then never written over: Flush refuses, so its content survives.
  readable_ = Load(path_);
}

int CSettingsIni::GetInt(const std::string& section, const std::string& key, int defaultValue) {
  if (!HasKey(section, key)) return defaultValue;
  return LeadingInt(CFileIni::GetString(section, key, {}));
}

double CSettingsIni::GetDouble(const std::string& section, const std::string& key, double defaultValue) {
  const std::string text = GetString(section, key, platform::FormatFixed(defaultValue, kProfileRealDecimals));
  return LeadingDouble(text);
}

std::string CSettingsIni::GetString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) {
  std::string value = CFileIni::GetString(section, key, defaultValue);
  if (value.size() >= kProfileStringBuffer) value.resize(kProfileStringBuffer - 1);
  return value;
}

bool CSettingsIni::Flush() const { return readable_ && Save(path_); }
