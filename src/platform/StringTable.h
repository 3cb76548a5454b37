// The string table: user-visible texts looked up by their numeric ids, in English, exactly as the
// program shows them. printf-style arguments are filled without the locale.
#pragma once
#include <string>
#include <vector>

#include "platform/Text.h"

namespace platform {

// Well-known ids used across subsystems.
inline constexpr int kStrUnknownFileFormat = 62981;   // "Unknown file format"
inline constexpr int kStrNewerFormatVersion = 64033;  // "The file '%s' has an invalid format version, ..."

// The text of id, or an empty string when the table has no such id.
const std::string& LoadString(int id);
bool HasString(int id);
// The text of id with its printf-style arguments filled.
std::string FormatString(int id, const std::vector<FormatArg>& args);

}  // namespace platform
