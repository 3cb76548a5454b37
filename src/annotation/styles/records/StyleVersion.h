// The version rule of the style records (text styles, lineweights and their tables and files):
// the leading version text "v<major>.<minor>" is compared as two numbers, so "v10.00" is newer
// than "v9.00", and a text of any other shape is refused instead of being read as an old record.
#pragma once
#include <compare>
#include <optional>
#include <string_view>

class CFile;

namespace annotation {
struct RecordVersion {
  long major = 0;
  long minor = 0;
  friend auto operator<=>(const RecordVersion&, const RecordVersion&) = default;
};
}  // namespace annotation

namespace annotation {
// "v" then 1 to 9 digits, ".", 1 to 9 digits, nothing else; nullopt for any other text.
std::optional<RecordVersion> ParseRecordVersion(std::string_view text);

// Reads the version text at the position of f. A malformed text (or none) shows the
// unknown-format message; a text newer than own shows message 64033 with the path of f. Both
// give false; true means the fields that follow may be read with the current layout.
bool ReadStyleRecordVersion(CFile& f, std::string_view own);

// The same check, after which f is back at the version text, for records whose own reader takes
// the text again (the text style record of the drawing model).
bool CheckStyleRecordVersion(CFile& f, std::string_view own);
}  // namespace annotation
