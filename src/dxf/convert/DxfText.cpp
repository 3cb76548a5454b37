// The "%%" control codes of DXF text values, both ways, the split of MTEXT paragraph text into
// plain lines, and the "\U+" escapes decoded. Texts are 8-bit (Windows-1252): the three signs are
// single bytes.
#include "dxf/convert/DxfText.h"

#include <cstring>

#include "platform/strings/Text.h"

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

constexpr unsigned char kNoBreakSpace = 0xA0;  // Windows-1252

// The codes that run to a ';': alignment, height, font, colour, slant, width, tracking, paragraph.
bool RunsToSemicolon(char c) { return std::string_view("AHfFCcQWTp").find(c) != std::string_view::npos; }
// The switches of one letter: underline, overline, strike-through, on and off.
bool IsSwitch(char c) { return std::string_view("LlOoKk").find(c) != std::string_view::npos; }

std::string Trimmed(std::string_view s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// One line of paragraph text without its formatting codes: the codes that run to a ';' and the
// one-letter switches are dropped where they stand, "\S" stacks become "upper/lower", "\~" a
// non-breaking space, "\\", "\{" and "\}" their characters. A backslash that starts no code
// (or a code without its ';') stays as it is, and so does "\U+XXXX" for the caller to decode.
std::string PlainLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c != '\\' || i + 1 >= line.size()) {
      out.push_back(c);
      continue;
    }
    const char code = line[i + 1];
    if (code == '\\' || code == '{' || code == '}') {
      out.push_back(code);
      ++i;
    } else if (code == '~') {
      out.push_back(static_cast<char>(kNoBreakSpace));
      ++i;
    } else if (IsSwitch(code)) {
      ++i;
    } else if (RunsToSemicolon(code) || code == 'S') {
      const size_t semicolon = line.find(';', i + 2);
      if (semicolon == std::string_view::npos) {
        out.push_back(c);
        continue;
      }
      if (code == 'S') {
        const std::string_view stack = line.substr(i + 2, semicolon - i - 2);
        const size_t split = stack.find_first_of("^/#");
        out += Trimmed(stack.substr(0, split));
        if (split != std::string_view::npos) out += "/" + Trimmed(stack.substr(split + 1));
      }
      i = semicolon;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

void DxfSplitParagraphText(std::string_view text, std::vector<std::string>& lines) {
  lines.clear();
  // Braces group codes; their escaped forms are characters and stay for PlainLine.
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      plain.push_back(c);
      plain.push_back(text[++i]);
    } else if (c != '{' && c != '}') {
      plain.push_back(c);
    }
  }
  // "\P" breaks the line, but not "\\P" (a backslash, then P).
  size_t start = 0;
  for (size_t i = 0;; ++i) {
    if (i >= plain.size()) {
      lines.push_back(PlainLine(std::string_view(plain).substr(start)));
      break;
    }
    if (plain[i] != '\\' || i + 1 >= plain.size()) continue;
    if (plain[i + 1] == 'P') {
      lines.push_back(PlainLine(std::string_view(plain).substr(start, i - start)));
      start = i + 2;
    }
    ++i;
  }
}

std::string DxfPlainParagraphLine(std::string_view text) {
  std::vector<std::string> lines;
  DxfSplitParagraphText(text, lines);
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) joined += (i > 0 ? " " : "") + lines[i];
  return joined;
}

std::string DxfDecodeUnicodeEscapes(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < utf8.size(); ++i) {
    unsigned code = 0;
    bool escape =
        i + 6 < utf8.size() && utf8[i] == '\\' && (utf8[i + 1] == 'U' || utf8[i + 1] == 'u') && utf8[i + 2] == '+';
    for (size_t k = 3; escape && k < 7; ++k) {
      const int h = hex(utf8[i + k]);
      escape = h >= 0;
      code = code * 16 + static_cast<unsigned>(h < 0 ? 0 : h);
    }
    // Surrogate halves and NUL are no characters: such an escape stays as it is.
    if (!escape || code == 0 || (code >= 0xD800 && code <= 0xDFFF)) {
      out.push_back(utf8[i]);
      continue;
    }
    platform::AppendUtf8(out, code);
    i += 6;
  }
  return out;
}

}  // namespace dxf
