// The string table: user-visible texts looked up by their numeric ids, in English, exactly as the
// program shows them. printf-style arguments are filled without the locale.
#pragma once
#include <string>
#include <vector>

#include "platform/strings/StringIds.h"  // generated: the message-id names (kStrUnknownFileFormat, ...)
#include "platform/strings/Text.h"

namespace platform {

// The text of id, or an empty string when the table has no such id.
const std::string& LoadString(int id);
bool HasString(int id);
// The text of id with its printf-style arguments filled.
std::string FormatString(int id, const std::vector<FormatArg>& args);

}  // namespace platform
