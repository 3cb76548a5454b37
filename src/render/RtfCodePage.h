// Windows-1252 for the RTF reader and writer: the character of a byte and the byte of a
// character, built once from the platform's code-page conversion.
#pragma once
#include <QChar>
#include <optional>

namespace render {

QChar Cp1252Char(unsigned char byte);
// The byte of ch in Windows-1252; none when the code page has no such character.
std::optional<unsigned char> Cp1252Byte(QChar ch);

}  // namespace render
