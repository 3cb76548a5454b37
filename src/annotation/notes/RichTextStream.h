// The stored form of a notes editor's text: a 32-bit little-endian byte count, then that many
// bytes of RTF, without a terminator. The reader never trusts the count beyond the bytes that
// remain.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace notes {

std::string WriteTextStream(std::string_view text);

struct StreamText {
  std::string text;
  std::size_t consumed = 0;  // the bytes read: the count and the text
};
// Nothing when the count is cut short or claims more bytes than remain (a count of 0xFFFFFFFF
// is refused before anything is allocated).
std::optional<StreamText> ReadTextStream(std::string_view bytes);

}  // namespace notes
