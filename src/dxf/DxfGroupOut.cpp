// Formatting of the groups of an ASCII DXF file: code line and value line, each ended by CR LF as
// DXF files are on the systems that exchange them.
#include "dxf/DxfGroupOut.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace dxf {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kRealBufferSize = 64;

}  // namespace

std::string DxfOneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < ' ') c = ' ';
  }
  return line;
}

std::string DxfRealText(double value) {
  if (!std::isfinite(value)) value = 0.0;  // no reader takes "nan" or "inf"
  char buffer[kRealBufferSize];
  const int length = std::snprintf(buffer, sizeof buffer, "%f", value);
  if (length > 0 && length < kRealBufferSize && std::strtod(buffer, nullptr) == value) return buffer;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void DxfGroupOut::String(int code, std::string_view text) {
  text_ += std::to_string(code);
  text_ += kLineEnd;
  text_ += DxfOneLine(text);
  text_ += kLineEnd;
}

void DxfGroupOut::Int(int code, long value) {
  text_ += std::to_string(code);
  text_ += kLineEnd;
  text_ += std::to_string(value);
  text_ += kLineEnd;
}

void DxfGroupOut::Real(int code, double value) {
  text_ += std::to_string(code);
  text_ += kLineEnd;
  text_ += DxfRealText(value);
  text_ += kLineEnd;
}

void DxfGroupOut::Point(int baseCode, double x, double y, double z) {
  constexpr int kAxisStep = 10;  // 10/20/30, 11/21/31 ...
  Real(baseCode, x);
  Real(baseCode + kAxisStep, y);
  Real(baseCode + 2 * kAxisStep, z);
}

}  // namespace dxf
