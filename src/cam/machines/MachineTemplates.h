// Filling a machine configuration's template lines: [NAME] becomes the variable's text and its
// value in the variable's format and factor, [1] .. [255] the character of that code, and [N]
// the running line number.
#pragma once
#include <string>
#include <vector>

class CMachineConf;
class CMachineVariable;

namespace cam {

// A number format "i.d" read once: the integer part padded with zeros to i digits, d digits
// after the point ("1.0": none, no point).
struct MachineNumberFormat {
  int whole = 1;
  int decimals = 3;
};
// The format text read as above; an empty text is "1.3". Digit counts are clamped (12 and 9).
MachineNumberFormat ParseMachineNumberFormat(const std::string& format);
// Appends value x factor in the format to out; never "-0".
void AppendMachineNumber(std::string& out, double value, const MachineNumberFormat& format, double factor);
// value x factor in the format text, as AppendMachineNumber writes it.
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

// A template line read once into its pieces and filled for every line written: literal runs
// (with the variables' texts), then the variable whose current value follows them. Variables are
// looked up when the line is read; the configuration must outlive the line and keep its
// variables (their values and kinds are read at each fill).
class TemplateLine {
 public:
  TemplateLine() = default;
  TemplateLine(const CMachineConf& conf, const std::string& line);
  // Appends the filled line (without a line end) to out; a line naming [N] takes the current
  // line number, and numbers advances.
  void AppendTo(std::string& out, LineNumbers& numbers) const;

 private:
  struct Piece {
    std::string literal;
    const CMachineVariable* variable = nullptr;  // null: the literal alone
    MachineNumberFormat format;
    bool lineNumber = false;
  };
  std::vector<Piece> pieces_;
  bool numbered_ = false;
};

// The template with its tokens filled; unknown names stay as written. A template naming [N]
// takes the current line number, and numbers advances.
std::string FillTemplate(const CMachineConf& conf, const std::string& line, LineNumbers& numbers);

}  // namespace cam
