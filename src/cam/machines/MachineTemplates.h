// Filling a machine configuration's template lines: [NAME] becomes the variable's text and its
// value in the variable's format and factor, [1] .. [255] the character of that code, and [N]
// the running line number.
#pragma once
#include <string>

class CMachineConf;

namespace cam {

// value x factor in the format "i.d": d digits after the point ("1.0": none, no point), the
// integer part padded with zeros to i digits; never "-0".
std::string FormatMachineNumber(double value, const std::string& format, double factor);

// The line numbers of a file: start, increment and maximum of the configuration (past the
// maximum they start again).
class LineNumbers {
 public:
  explicit LineNumbers(const CMachineConf& conf);
  double Current() const { return current_; }
  void Advance();

 private:
  double start_, increment_, maximum_, current_;
};

// The template with its tokens filled; unknown names stay as written. A template naming [N]
// takes the current line number, and numbers advances.
std::string FillTemplate(const CMachineConf& conf, const std::string& line, LineNumbers& numbers);

}  // namespace cam
