// Settings-file value checks: the unreadable value noted by the INI file, a range check of one
// value and the completeness check of a point list, each with its reason text.
#include "wing/project/SettingsValues.h"

#include "drawing/services/FileIni.h"
#include "drawing/values/PointList.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"

namespace settingsvalues {

std::string UnreadableReason(const CFileIni& ini) {
  // Only the first unreadable value is reported; an empty text means none was noted.
  const auto& bad = ini.FirstUnreadable();
  if (!bad) return {};
  return platform::FormatString(platform::kStrSettingsNotANumber, {bad->value, bad->key, bad->section});
}

std::string RangeReason(CFileIni& ini, const std::string& section, const std::string& key, double value, double low,
                        double high) {
  // Both limits are allowed values. Asking for "inside" rather than "outside" also refuses a NaN,
  // for which every comparison is false.
  if (value >= low && value <= high) return {};
  const auto shown = [](double v) { return platform::FormatDouble(v); };
  // The user sees the text as it stands in the file; the number is formatted only when the key is
  // absent and value came from elsewhere.
  const std::string text = ini.HasKey(section, key) ? ini.GetString(section, key, "") : shown(value);
  return platform::FormatString(platform::kStrSettingsOutOfRange, {text, key, section, shown(low), shown(high)});
}

std::string PointListReason(CFileIni& ini, const std::string& section, const std::string& prefix) {
  const std::string countKey = prefix + "_NumItems";
  const int n = ini.GetInt(section, countKey, 0);
  // The count is checked before the loop, so a negative or huge one never drives it. A missing
  // count reads as 0 and passes as an empty list.
  if (const std::string why = RangeReason(ini, section, countKey, n, 0, CPointList::kMaxIniPoints); !why.empty())
    return why;
  for (int i = 0; i < n; ++i) {
    for (const char* axis : {"_x", "_y"}) {
      const std::string key = prefix + "_#" + std::to_string(i) + axis;
      // Only the presence of the keys is tested: a count of 2 asks for "_#0_x", "_#0_y", "_#1_x"
      // and "_#1_y" after the prefix, and the first one absent is named.
      if (!ini.HasKey(section, key))
        return platform::FormatString(platform::kStrSettingsPointsMissing,
                                      {section, static_cast<long long>(n), countKey, key});
    }
  }
  return {};
}

}  // namespace settingsvalues
