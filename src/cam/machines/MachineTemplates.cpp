// Template filling: numbers in the variables' formats without the locale, text values, codes and
// line numbers.
#include "cam/machines/MachineTemplates.h"

#include <algorithm>
#include <cmath>

#include "cam/machines/MachineConf.h"
#include "platform/strings/Text.h"

namespace cam {
namespace {
// A format's digit count, clamped while still a double: a count past what an int holds (or not a
// number at all) must not reach the conversion.
int DigitCount(double counted, int most) {
  if (!(counted > 0)) return 0;
  return counted >= most ? most : static_cast<int>(counted);
}
}  // namespace

std::string FormatMachineNumber(double value, const std::string& format, double factor) {
  int whole = 1, decimals = 3;
  const std::size_t dot = format.find('.');
  if (!format.empty()) {
    whole = DigitCount(LeadingNumber(format.substr(0, dot)), 12);
    decimals = dot == std::string::npos ? 0 : DigitCount(LeadingNumber(format.substr(dot + 1)), 9);
  }
  double v = value * factor;
  if (!std::isfinite(v)) v = 0;
  std::string text = platform::FormatFixed(std::fabs(v), decimals);
  if (text.find_first_not_of("0.") == std::string::npos) v = 0;  // no "-0.000"
  const std::size_t point = text.find('.');
  const std::size_t digits = point == std::string::npos ? text.size() : point;
  if (static_cast<int>(digits) < whole) text.insert(0, static_cast<std::size_t>(whole) - digits, '0');
  if (whole == 0 && text.rfind("0.", 0) == 0) text.erase(0, 1);
  return v < 0 ? "-" + text : text;
}

LineNumbers::LineNumbers(const CMachineConf& conf)
    : start_(conf.lineNumberStart), increment_(conf.lineNumberIncrement), maximum_(conf.lineNumberMaximum),
      current_(conf.lineNumberStart) {}

void LineNumbers::Advance() {
  current_ += increment_;
  if (current_ > maximum_) current_ = start_;
}

std::string FillTemplate(const CMachineConf& conf, const std::string& line, LineNumbers& numbers) {
  std::string out;
  bool numbered = false;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t open = line.find('[', at);
    const std::size_t close = open == std::string::npos ? open : line.find(']', open + 1);
    if (close == std::string::npos) {
      out += line.substr(at);
      break;
    }
    out += line.substr(at, open - at);
    const std::string name = line.substr(open + 1, close - open - 1);
    at = close + 1;
    const std::optional<long long> code = platform::ParseInt(name);
    if (code && *code > 0 && *code < 256 && std::to_string(*code) == name) {
      out += static_cast<char>(*code);
      continue;
    }
    const CMachineVariable* v = conf.variables.Find(name);
    if (!v) {
      out += line.substr(open, close - open + 1);
      continue;
    }
    out += v->text;
    if (name == "N") {
      out += FormatMachineNumber(numbers.Current(), v->format, 1.0);
      numbered = true;
    } else if (v->valueKind == 1) {
      out += v->textValue;
    } else {
      out += FormatMachineNumber(v->number, v->format, v->factor);
    }
  }
  if (numbered) numbers.Advance();
  return out;
}

}  // namespace cam
