// The "%%" control codes of DXF text values, both ways, and the split of MTEXT paragraph text into
// plain lines. Texts are 8-bit (Windows-1252): the three signs are single bytes.
#include "dxf/DxfText.h"

#include <cstring>

namespace dxf {

namespace {

// What "%%" followed by code stands for; '\0' for the switches that leave no trace.
char DecodedCode(char code) {
  switch (code) {
    case 'c':
    case 'C':
      return static_cast<char>(kDxfDiameterSign);
    case 'd':
    case 'D':
      return static_cast<char>(kDxfDegreeSign);
    case 'p':
    case 'P':
      return static_cast<char>(kDxfPlusMinusSign);
    case 'o':
    case 'O':
    case 'u':
    case 'U':
      return '\0';
    default:
      return code;  // includes '%': "%%%" is one percent sign
  }
}

// The code letter of a sign, '\0' for any other character.
char CodeOfSign(char c) {
  switch (static_cast<unsigned char>(c)) {
    case kDxfDiameterSign:
      return 'c';
    case kDxfDegreeSign:
      return 'd';
    case kDxfPlusMinusSign:
      return 'p';
    default:
      return '\0';
  }
}

}  // namespace

std::string DxfConvertTextEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    // A code needs "%%" and a third character; a '%' too near the end is plain text.
    if (text[i] != '%' || i + 2 >= n || text[i + 1] != '%') {
      out.push_back(text[i]);
      ++i;
      continue;
    }
    const char decoded = DecodedCode(text[i + 2]);
    if (decoded != '\0') out.push_back(decoded);
    i += 3;
  }
  return out;
}

int DxfConvertTextEscapes(const char* text, char* destination) {
  if (destination == nullptr) return 0;
  const std::string converted = DxfConvertTextEscapes(text ? std::string_view(text) : std::string_view());
  // Never longer than the text, so it fits the buffer the caller sized for the text.
  std::memcpy(destination, converted.data(), converted.size());
  destination[converted.size()] = '\0';
  return static_cast<int>(converted.size());
}

std::string DxfEncodeTextEscapes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // A plain '%' before another '%' or before a sign (whose code starts with '%') would be read
      // as the start of a code: write it as the code for a percent sign instead.
      const bool nextStartsCode = i + 1 < text.size() && (text[i + 1] == '%' || CodeOfSign(text[i + 1]) != '\0');
      out += nextStartsCode ? "%%%" : "%";
      continue;
    }
    const char code = CodeOfSign(c);
    if (code != '\0') {
      out += "%%";
      out.push_back(code);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

namespace {

// Drops the leading formatting codes (a backslash, then anything up to a ';').
void StripFormattingCodes(std::string& line) {
  for (;;) {
    const size_t slash = line.find('\\');
    if (slash == std::string::npos) return;
    const size_t semicolon = line.find(';', slash + 1);
    if (semicolon == std::string::npos) return;
    line.erase(0, semicolon + 1);
  }
}

}  // namespace

void DxfSplitParagraphText(std::string_view text, std::vector<std::string>& lines) {
  lines.clear();
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (c != '{' && c != '}') plain.push_back(c);
  }
  constexpr std::string_view kParagraphBreak = "\\P";
  size_t start = 0;
  for (;;) {
    const size_t cut = plain.find(kParagraphBreak, start);
    lines.push_back(plain.substr(start, cut == std::string::npos ? std::string::npos : cut - start));
    StripFormattingCodes(lines.back());
    if (cut == std::string::npos) break;
    start = cut + kParagraphBreak.size();
  }
}

}  // namespace dxf
