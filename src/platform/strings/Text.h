// Text conversions for the program's files: Windows-1252 <-> UTF-8 for the 8-bit strings stored
// in them, and number formatting and parsing that never depend on the C library's locale
// (a Qt application switches it to the user's, and a German locale must not write "0,02").
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// Bytes in Windows-1252 to UTF-8. The five bytes 1252 leaves undefined map to U+0081 ... U+009D.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 to Windows-1252; characters 1252 cannot hold, and malformed sequences, become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
// Appends the UTF-8 bytes of one code point (below 0x110000) to out.
void AppendUtf8(std::string& out, char32_t cp);

// "%i": decimal integer.
std::string FormatInt(long long v);
// "%.Nlf": fixed notation with `decimals` digits after the point ('.' always).
std::string FormatFixed(double v, int decimals);
// Shortest text that reads back to the same double ('.' always).
std::string FormatDouble(double v);

// Strict parsers: the whole text (after trimming spaces and tabs at both ends) must be a number.
// Junk, an empty text or an out-of-range value is nullopt, never 0.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

// printf-style formatting of a message with typed arguments, without the locale:
// %s %i %d %u %ld %lu %f %lf %.Nf %.Nlf %g %x %c %%. A conversion without an argument, or of the
// wrong type, is written as it stands rather than reading past the arguments.
using FormatArg = std::variant<long long, double, std::string>;
std::string FormatPrintf(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace platform
