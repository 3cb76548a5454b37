// Reads the RTF subset rich-text boxes use into a QTextDocument: font and colour tables, font,
// size, bold, italic, underline and colour runs, paragraph alignment, paragraphs, tabs and line
// breaks, \uN and \'hh (Windows-1252) characters. Everything else is skipped, never trusted.
#pragma once
#include <string_view>

class QTextDocument;

namespace render {

// Font sizes the reader accepts, in points: larger or smaller ones are clamped, so a forged
// \fsN can neither vanish the text nor ask the font engine for a glyph the size of a building.
inline constexpr double kRtfMinPointSize = 1.0;
inline constexpr double kRtfMaxPointSize = 1000.0;
// Paragraphs the reader makes: past them each paragraph mark becomes a line break in the last
// one, so the whole text is kept at the cost of characters, not of blocks.
inline constexpr int kRtfMaxParagraphs = 10000;
// The largest RTF file the notes editor opens.
inline constexpr unsigned long long kRtfMaxFileBytes = 16ull << 20;

// Replaces doc's content with the text of rtf. Input that does not open as RTF ("{\rtf") is
// taken as plain Windows-1252 text and false is returned; damaged RTF (unbalanced braces, cut
// short, out-of-range numbers) is read as far as it goes and gives true.
bool ReadRtf(std::string_view rtf, QTextDocument& doc);

}  // namespace render
