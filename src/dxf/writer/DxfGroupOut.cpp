// Formatting of the groups of an ASCII DXF file: code line and value line, each ended by CR LF as
// DXF files are on the systems that exchange them. Numbers are formatted with std::to_chars, free
// of the C library's locale and of any allocation.
#include "dxf/writer/DxfGroupOut.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace dxf {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kRealBufferSize = 64;
constexpr int kIntBufferSize = 24;
// The six decimals of the fixed form, as a scale and its digit count.
constexpr double kSixDecimals = 1e6;
constexpr std::uint64_t kSixDecimalsInt = 1000000;
constexpr int kDecimals = 6;
// Below this magnitude a double's spacing is far under a millionth, so the fixed form can be made
// from the value scaled to whole millionths (above it the general road decides).
constexpr double kScaledFormLimit = 1e9;

using RealBuffer = std::array<char, kRealBufferSize>;

// The fixed six-decimal text of value when it reads back as value, from the value scaled to whole
// millionths: null when the scaled form cannot tell (the general road then decides).
char* ScaledFixed(char* out, double value) {
  if (!(std::fabs(value) < kScaledFormLimit)) return nullptr;
  const double scaled = std::nearbyint(value * kSixDecimals);
  if (scaled / kSixDecimals != value) return nullptr;
  const auto units = static_cast<std::uint64_t>(std::fabs(scaled));
  if (std::signbit(value)) *out++ = '-';
  out = std::to_chars(out, out + kIntBufferSize, units / kSixDecimalsInt).ptr;
  *out++ = '.';
  std::uint64_t fraction = units % kSixDecimalsInt;
  for (int i = kDecimals - 1; i >= 0; --i, fraction /= 10) out[i] = static_cast<char>('0' + fraction % 10);
  return out + kDecimals;
}

// Writes DxfRealText's text of value into buffer; returns its end.
char* FormatReal(RealBuffer& buffer, double value) {
  if (!std::isfinite(value)) value = 0.0;  // no reader takes "nan" or "inf"
  if (char* end = ScaledFixed(buffer.data(), value)) return end;
  char* const first = buffer.data();
  char* const last = first + buffer.size();
  const auto fixed = std::to_chars(first, last, value, std::chars_format::fixed, kDecimals);
  double back = 0.0;
  if (fixed.ec == std::errc() && std::from_chars(first, fixed.ptr, back).ec == std::errc() && back == value)
    return fixed.ptr;
  return std::to_chars(first, last, value).ptr;
}

}  // namespace

std::string DxfOneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return line;
}

std::string DxfRealText(double value) {
  RealBuffer buffer;
  return std::string(buffer.data(), FormatReal(buffer, value));
}

void DxfGroupOut::Code(int code) {
  std::array<char, kIntBufferSize> buffer;
  text_.append(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), code).ptr);
  text_ += kLineEnd;
}

void DxfGroupOut::String(int code, std::string_view text) {
  Code(code);
  const std::size_t start = text_.size();
  text_ += text;
  for (std::size_t i = start; i < text_.size(); ++i) {
    if (static_cast<unsigned char>(text_[i]) < ' ') text_[i] = ' ';
  }
  text_ += kLineEnd;
}

void DxfGroupOut::Int(int code, long value) {
  Code(code);
  std::array<char, kIntBufferSize> buffer;
  text_.append(buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr);
  text_ += kLineEnd;
}

void DxfGroupOut::Real(int code, double value) {
  if (!std::isfinite(value)) ++nonFinite_;
  Code(code);
  RealBuffer buffer;
  text_.append(buffer.data(), FormatReal(buffer, value));
  text_ += kLineEnd;
}

void DxfGroupOut::Point(int baseCode, double x, double y, double z) {
  constexpr int kAxisStep = 10;  // 10/20/30, 11/21/31 ...
  Real(baseCode, x);
  Real(baseCode + kAxisStep, y);
  Real(baseCode + 2 * kAxisStep, z);
}

}  // namespace dxf
