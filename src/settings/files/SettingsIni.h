// The per-user settings file and the reading rules of the Windows private-profile functions that
// the options, units and window code rely on: a string comes back through a 999-character
// buffer, a real default makes a round trip through "%.8lf", and text that is not a number is 0.
#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "drawing/services/FileIni.h"

// The settings file's name, in the application-data folder and as the install folder's seed.
inline constexpr const char* kSettingsFileName = "HalvaneMold.ini";
// The private-profile string buffer: one character of it holds the terminator, so at most
// kProfileStringBuffer - 1 characters of a value come back.
inline constexpr std::size_t kProfileStringBuffer = 999;
// Reals are written and their defaults rounded with eight decimals ("%.8lf").
inline constexpr int kProfileRealDecimals = 8;

namespace app {
// The program's folder under the application-data folder + kSettingsFileName.
std::filesystem::path UserSettingsPath();
}  // namespace app

// One block of reads or writes of an INI file: the constructor reads the file (the per-user
// settings file when no path is given), the getters follow the private-profile rules, and
// Flush writes the content back atomically. Section and key names match without regard to case.
class CSettingsIni : public CFileIni {
 public:
  explicit CSettingsIni(std::filesystem::path path = {});

  // The leading integer of the value ("12 mm" is 12, "abc" is 0); the default when missing.
  int GetInt(const std::string& section, const std::string& key, int defaultValue) override;
  // The value read as the C library's atof reads it (no locale: the point is the separator;
  // text that is not a number is 0.0). A missing key gives the default after formatting it
  // with eight decimals, so 1e-9 comes back as 0.0.
  double GetDouble(const std::string& section, const std::string& key, double defaultValue) override;
  // The value or the default, cut to kProfileStringBuffer - 1 characters.
  std::string GetString(const std::string& section, const std::string& key, const std::string& defaultValue) override;

  // Writes the content to the file; false when it could not be written (the old file stays) or
  // when it existed but could not be read at construction (it is then left as it is).
  bool Flush() const;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool readable_ = false;
};

namespace app {
// The C library's atoi and atof without the locale: leading blanks, an optional sign, the longest
// number that follows; 0 when none does. Integers beyond 32 bits saturate; a real out of range
// reads 0.0.
int LeadingInt(std::string_view text);
}  // namespace app
namespace app {
double LeadingDouble(std::string_view text);
}  // namespace app
