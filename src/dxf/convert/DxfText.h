// Text values of DXF TEXT and MTEXT entities and the program's 8-bit text (Windows-1252): the "%%"
// control codes both ways, and paragraph text split into plain lines without its formatting codes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dxf {

// Windows-1252 bytes of the signs the "%%" codes stand for.
constexpr unsigned char kDxfDiameterSign = 216;   // Ø, "%%c"
constexpr unsigned char kDxfDegreeSign = 176;     // °, "%%d"
constexpr unsigned char kDxfPlusMinusSign = 177;  // ±, "%%p"

// Replaces the "%%" codes of text: %%c, %%d and %%p by their signs, %%% by '%', the overline and
// underline switches (%%o, %%u) by nothing and "%%" before any other character by that character.
// A '%' among the last two characters, or not followed by a second '%', stays. destination must
// hold strlen(text) + 1 bytes (the result is never longer); returns the characters written.
// Null or empty text gives "" and 0.
int DxfConvertTextEscapes(const char* text, char* destination);
std::string DxfConvertTextEscapes(std::string_view text);

// The reverse, for writing: the three signs become their codes and every '%' that would otherwise
// start a code (one followed by '%' or by a sign's code) becomes "%%%", so that
// DxfConvertTextEscapes(DxfEncodeTextEscapes(t)) == t for every 8-bit text t.
std::string DxfEncodeTextEscapes(std::string_view text);

// Splits MTEXT paragraph text into its lines: braces removed, cut at every "\P" (a break at the
// very end gives a last, empty line), and in each line the formatting codes dropped where they
// stand (the codes running to a ';' and the one-letter switches), stacks "\Sa^b;" shown as "a/b",
// "\~" as a non-breaking space, "\\", "\{", "\}" as their characters; a backslash starting no
// code, or a code without its ';', stays. lines is cleared first; a text without a break gives one
// line.
void DxfSplitParagraphText(std::string_view text, std::vector<std::string>& lines);

// The lines of DxfSplitParagraphText joined by blanks: a dimension's or leader's one-line text.
std::string DxfPlainParagraphLine(std::string_view text);

// The "\U+XXXX" escapes of a text already in UTF-8 as their characters (NUL and surrogate halves
// stay escaped).
std::string DxfDecodeUnicodeEscapes(std::string_view utf8);

}  // namespace dxf
