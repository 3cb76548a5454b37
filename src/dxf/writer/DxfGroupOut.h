// The lines of an ASCII DXF file being written: one (code, value) group as two CR LF lines, into a
// text buffer that is written to disk whole (through a safe write) once the file is complete.
#pragma once
#include <string>
#include <string_view>
#include <utility>

namespace dxf {

class DxfGroupOut {
 public:
  void String(int code, std::string_view text);
  void Int(int code, long value);
  // Six decimals ("12.500000") when they carry the value exactly, else the shortest text that reads
  // back as the same double, so a written file reads back into the numbers it was written from.
  void Real(int code, double value);
  // x, y and z of a point under the codes base, base + 10 and base + 20.
  void Point(int baseCode, double x, double y, double z);

  const std::string& Text() const { return text_; }
  std::string Take() { return std::move(text_); }
  // Empties the text, keeping its room (the count of non-finite values stays).
  void Clear() { text_.clear(); }
  // How many values given to Real were not finite numbers (written as 0: no reader takes "nan").
  long NonFiniteCount() const { return nonFinite_; }

 private:
  void Code(int code);

  std::string text_;
  long nonFinite_ = 0;
};

// A value as it may stand on one line: CR and LF (which would break the pairing of code and value
// lines) and the other control characters become blanks.
std::string DxfOneLine(std::string_view text);

// The text Real writes for value.
std::string DxfRealText(double value);

}  // namespace dxf
