// Template filling: numbers in the variables' formats without the locale, text values, codes and
// line numbers.
#include "cam/machines/MachineTemplates.h"

#include <algorithm>
#include <charconv>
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

// "3.4" gives at least three digits before the point and four after it; "3" gives no decimals and
// ".4" no minimum before the point. The limit of 9 decimals is what AppendMachineNumber's buffer
// counts on.
MachineNumberFormat ParseMachineNumberFormat(const std::string& format) {
  MachineNumberFormat f;
  if (format.empty()) return f;
  const std::size_t dot = format.find('.');
  f.whole = DigitCount(LeadingNumber(format.substr(0, dot)), 12);
  f.decimals = dot == std::string::npos ? 0 : DigitCount(LeadingNumber(format.substr(dot + 1)), 9);
  return f;
}

void AppendMachineNumber(std::string& out, double value, const MachineNumberFormat& format, double factor) {
  double v = value * factor;
  if (!std::isfinite(v)) v = 0;
  // The largest finite double has 309 digits before the point, and at most 9 follow it.
  char buffer[340];
  // The absolute value is converted so that the sign can go before the padding zeros: -2.5 in
  // format "3.2" becomes -002.50.
  const std::to_chars_result r =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed, format.decimals);
  const char* begin = buffer;
  const char* const end = r.ptr;
  // Looks at the rounded digits, so -0.0004 with three decimals counts as zero.
  const bool zero = std::all_of(begin, end, [](char ch) { return ch == '0' || ch == '.'; });
  if (v < 0 && !zero) out += '-';  // no "-0.000"
  const auto digits = static_cast<int>(std::find(begin, end, '.') - begin);
  if (digits < format.whole) {
    // whole is a minimum: longer numbers are not cut. With whole at 0 the branch below drops the
    // lone zero, turning 0.500 into .500.
    out.append(static_cast<std::size_t>(format.whole - digits), '0');
  } else if (format.whole == 0 && end - begin >= 2 && begin[0] == '0' && begin[1] == '.') {
    ++begin;
  }
  out.append(begin, end);
}

std::string FormatMachineNumber(double value, const std::string& format, double factor) {
  std::string out;
  AppendMachineNumber(out, value, ParseMachineNumberFormat(format), factor);
  return out;
}

LineNumbers::LineNumbers(const CMachineConf& conf)
    : start_(conf.lineNumberStart),
      increment_(conf.lineNumberIncrement),
      maximum_(conf.lineNumberMaximum),
      current_(conf.lineNumberStart) {}

// The maximum itself may be used. With start 10, step 2 and maximum 999999, the number after
// 999998 is 10 again.
void LineNumbers::Advance() {
  current_ += increment_;
  if (current_ > maximum_) current_ = start_;
}

// Each piece is literal text followed by at most one variable: "[N] G1 X[X]" gives an empty
// literal with N, then " G1 X" with X. The variable's text and format are copied now but its value
// is read through the pointer in AppendTo, so the variables must exist before and outlive the
// line.
TemplateLine::TemplateLine(const CMachineConf& conf, const std::string& line) {
  Piece piece;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t open = line.find('[', at);
    const std::size_t close = open == std::string::npos ? open : line.find(']', open + 1);
    if (close == std::string::npos) {
      piece.literal.append(line, at);
      break;
    }
    piece.literal.append(line, at, open - at);
    const std::string name = line.substr(open + 1, close - open - 1);
    at = close + 1;
    const std::optional<long long> code = platform::ParseInt(name);
    if (code && *code > 0 && *code < 256 && std::to_string(*code) == name) {
      piece.literal += static_cast<char>(*code);
      continue;
    }
    const CMachineVariable* v = conf.variables.Find(name);
    if (!v) {
      // An unknown name stays in the output with its brackets.
      piece.literal.append(line, open, close - open + 1);
      continue;
    }
    piece.literal += v->text;
    piece.variable = v;
    piece.format = ParseMachineNumberFormat(v->format);
    piece.lineNumber = name == "N";
    numbered_ = numbered_ || piece.lineNumber;
    pieces_.push_back(std::move(piece));
    piece = Piece{};
  }
  if (!piece.literal.empty()) pieces_.push_back(std::move(piece));
}

void TemplateLine::AppendTo(std::string& out, LineNumbers& numbers) const {
  for (const Piece& p : pieces_) {
    out += p.literal;
    if (!p.variable) continue;
    if (p.lineNumber) {
      AppendMachineNumber(out, numbers.Current(), p.format, 1.0);
    } else if (p.variable->valueKind == 1) {
      out += p.variable->textValue;
    } else {
      AppendMachineNumber(out, p.variable->number, p.format, p.variable->factor);
    }
  }
  // One step per line, however often [N] occurs in it; a line without [N] uses up no number.
  if (numbered_) numbers.Advance();
}

std::string FillTemplate(const CMachineConf& conf, const std::string& line, LineNumbers& numbers) {
  std::string out;
  TemplateLine(conf, line).AppendTo(out, numbers);
  return out;
}

}  // namespace cam
