// Writes a QTextDocument as RTF in the subset the reader takes back: one font and one colour
// table, then per paragraph its alignment and runs with font, size, bold, italic, underline and
// colour. Text is ASCII with \'hh for Windows-1252 characters and \uN for the rest.
#pragma once
#include <string>

class QTextDocument;

namespace render {

std::string WriteRtf(const QTextDocument& doc);

}  // namespace render
