// Code pages of DXF files before R2007: the $DWGCODEPAGE names mapped to the system's converter
// (glibc iconv) and strings turned into UTF-8 by it, then into Windows-1252 like the strings of
// later files, so both lose the same characters the same way.
#include "dxf/reader/DxfCodePage.h"

#include <iconv.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/strings/Text.h"

namespace dxf {

namespace {

constexpr std::string_view kWindowsPrefix = "ANSI_";
constexpr std::string_view kDosPrefix = "DOS";
constexpr std::string_view kNumberedPage = "CP";
constexpr std::string_view kProgramPage = "CP1252";
// Pages that go by a name of their own in the header.
constexpr std::pair<std::string_view, std::string_view> kNamedPages[] = {
    {"MACINTOSH", "MACINTOSH"}, {"BIG5", "BIG5"}, {"GB2312", "GB2312"}, {"KSC5601", "CP949"}, {"JOHAB", "JOHAB"},
};
// UTF-8 bytes per byte of a page at most (a double-byte character takes three bytes); the output
// grows when a page needs more.
constexpr std::size_t kUtf8BytesPerByte = 3;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kConversionFailed = static_cast<std::size_t>(-1);

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The system's name of a header's page name ("ANSI_1251" -> "CP1251", "DOS850" -> "CP850");
// empty when the name is none the program knows.
std::string SystemName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const auto& [header, system] : kNamedPages)
    if (upper == header) return std::string(system);
  for (const std::string_view prefix : {kWindowsPrefix, kDosPrefix}) {
    const std::string_view number = std::string_view(upper).substr(std::min(prefix.size(), upper.size()));
    if (upper.starts_with(prefix) && AllDigits(number)) return std::string(kNumberedPage) + std::string(number);
  }
  return {};
}

}  // namespace

bool DxfIsAscii(std::string_view text) {
  // Every string value of a file passes here: the high bits are gathered eight bytes at a time,
  // without a test per byte.
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + sizeof high <= text.size(); i += sizeof high) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    high |= word;
  }
  for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
  return (high & kHighBits) == 0;
}

DxfCodePage::~DxfCodePage() { Close(); }

void DxfCodePage::Close() {
  if (converter_) iconv_close(static_cast<iconv_t>(converter_));
  converter_ = nullptr;
}

bool DxfCodePage::Select(std::string_view name) {
  Close();
  const std::string system = SystemName(name);
  if (system.empty()) return false;
  if (system == kProgramPage) return true;
  const iconv_t converter = iconv_open("UTF-8", system.c_str());
  if (converter == kNoConverter) return false;
  converter_ = converter;
  return true;
}

std::string DxfCodePage::ToCp1252(std::string_view bytes) {
  if (!converter_ || DxfIsAscii(bytes)) return std::string(bytes);
  const auto converter = static_cast<iconv_t>(converter_);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a new string starts in the initial state
  std::string utf8(bytes.size() * kUtf8BytesPerByte, '\0');
  std::size_t used = 0;
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  while (inLeft > 0) {
    char* out = utf8.data() + used;
    std::size_t outLeft = utf8.size() - used;
    const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
    used = utf8.size() - outLeft;
    if (result != kConversionFailed) break;
    if (errno == E2BIG) {
      utf8.resize(utf8.size() * 2);
      continue;
    }
    // A byte that is no character of the page, or a double-byte character cut short at the end:
    // one '?' for it, as for a broken UTF-8 sequence, and on with the next byte.
    if (used == utf8.size()) utf8.resize(utf8.size() * 2);
    utf8[used++] = '?';
    ++in;
    --inLeft;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  utf8.resize(used);
  return platform::Utf8ToCp1252(utf8);
}

}  // namespace dxf
