// The calculator's scanner and its recursive-descent grammar: sum, product, power, modulo,
// postfix, primary, from the lowest binding to the highest.
#include "commands/calculator/ExprParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "commands/calculator/CalculatorErrors.h"
#include "platform/messages/Message.h"

namespace commands::calculator {

// Token codes besides the operator characters, which are their own (signed 8-bit) codes.
constexpr int kNumber = 0;
constexpr int kName = 1;
// Also the code for a ";" or a NUL byte, so kEnd alone does not mean the text is used up; Compute
// tells the two apart by tokenStart_.
constexpr int kEnd = 2;
// The degree sign: byte 0xB0 of the Western code page, read as a signed 8-bit code.
constexpr int kDegree = -80;
constexpr unsigned char kDegreeByte = 0xB0;
constexpr unsigned char kUtf8DegreeLead = 0xC2;  // a UTF-8 degree sign is 0xC2 0xB0

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace commands::calculator

using namespace commands::calculator;

// The names are upper case and matched exactly. ParseName looks here before it looks in
// variables_, so a listed name can never be a variable.
CExprParser::CExprParser() : pi_(3.141592653589793), e_(2.718281828459045), version_("2.0") {
  functionNames_ = {"ABS",  "ACOS", "ANS", "ASIN",    "ATAN", "COS", "COSH", "DEG",  "EXP", "LN",  "LOG",
                    "LOGN", "NAP",  "NCP", "PRODUCT", "RAD",  "SIN", "SINH", "SQRT", "SUM", "TAN", "TANH"};
  variables_["E"] = e_;
  variables_["PI"] = pi_;
}

bool CExprParser::Evaluate(std::string text, double& value) {
  if (text.empty()) return false;
  try {
    value = Compute(text);
    return true;
  } catch (...) {
    // Still inside the handler, where current_exception gives the object being handled, whatever
    // its type.
    const std::string line = commands::CalculatorErrorLine(std::current_exception());
    platform::ShowMessage(text + "\n\n" + line, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return false;
  }
}

// No token is loaded before ParseSum, because ParsePrimary fetches the first one itself. At the
// real end GetToken sets tokenStart_ to the text's size, so a smaller value means something was
// left: in "2 3" the token after 2 starts at 2, the size is 3, and the text is refused.
double CExprParser::Compute(const std::string& text) {
  SetExpression(text);
  const double result = ParseSum();
  // A whole expression must use the whole text: "2 3" or "4;5" is a mistyped entry, not 2 or 4.
  if (tokenStart_ < expression_.size()) {
    throw CUnexpectedCharacterException(std::string(1, expression_[tokenStart_]), static_cast<int>(tokenStart_));
  }
  // Pushed only after parsing, so the running text's own result is not yet among the answers while
  // it is evaluated. The newest is at the front.
  answers_.push_front({text, result});
  return result;
}

CExprParser::Nesting::Nesting(CExprParser& parser) : parser_(parser) {
  // A constructor that throws gets no destructor call, so the level is taken back by hand before
  // the error. One bracket costs four levels (sum, product, power, primary): a number inside 249
  // brackets reaches exactly 1000, and one more bracket is refused.
  if (++parser_.depth_ > kMaxNesting) {
    --parser_.depth_;
    throw commands::NestingTooDeepError(parser_.Where());
  }
}

// Resets the scanner, which an error may have left in mid-text; variables_ and answers_ are kept
// on purpose between texts.
void CExprParser::SetExpression(const std::string& text) {
  identifier_.clear();
  warningText_.clear();
  warning_ = false;
  numberValue_ = 0.0;
  position_ = 0;
  end_ = false;
  token_ = kEnd;
  tokenStart_ = 0;
  depth_ = 0;
  expression_ = text;
}

// Leaves the token's code in token_, its first index in tokenStart_ and position_ just past it, so
// Where() points behind the current token, not at it.
void CExprParser::GetToken() {
  const std::size_t size = expression_.size();
  if (size == 0 || end_) {
    tokenStart_ = size;
    token_ = kEnd;
    return;
  }
  while (position_ < size && IsSpace(expression_[position_])) ++position_;
  if (position_ >= size) {
    tokenStart_ = size;
    end_ = true;
    token_ = kEnd;
    return;
  }
  const std::size_t start = position_;
  tokenStart_ = start;
  const char c = expression_[position_++];
  // Set while the last token is still being delivered; the next call then returns kEnd at once.
  if (position_ >= size) end_ = true;
  // Compared unsigned, since where char is signed 0xB0 is -80 and would never equal 176.
  const auto byte = static_cast<unsigned char>(c);
  if (c == '\0' || c == ';') {
    token_ = kEnd;
  } else if (std::string_view("!%()*+,-/=^").find(c) != std::string_view::npos) {
    token_ = c;
  } else if (byte == kDegreeByte) {
    token_ = kDegree;
  } else if (byte == kUtf8DegreeLead && position_ < size &&
             static_cast<unsigned char>(expression_[position_]) == kDegreeByte) {
    ++position_;  // the same sign written in UTF-8
    if (position_ >= size) end_ = true;
    token_ = kDegree;
  } else if (IsDigit(c) || c == '.') {
    ScanNumber(start);
  } else if (IsLetter(c)) {
    while (position_ < size && (IsLetter(expression_[position_]) || IsDigit(expression_[position_]))) ++position_;
    if (position_ >= size) end_ = true;
    identifier_ = expression_.substr(start, position_ - start);
    token_ = kName;
  } else {
    token_ = kEnd;
    throw CUnexpectedCharacterException(std::string(1, c), Where());
  }
}

// Digits and at most one "."; no exponent: in 1e5 the number ends before the letter.
void CExprParser::ScanNumber(std::size_t start) {
  const std::size_t size = expression_.size();
  bool point = expression_[start] == '.';
  while (position_ < size && (IsDigit(expression_[position_]) || expression_[position_] == '.')) {
    if (expression_[position_] == '.') {
      // In "1.2.3" the second point is met at index 3, which is the position reported.
      if (point) throw CDigitExpectedException(Where());
      point = true;
    }
    ++position_;
  }
  if (position_ >= size) end_ = true;
  double value = 0.0;  // a lone "." reads as 0
  const char* first = expression_.data() + start;
  // from_chars ignores the locale, so "." is the decimal point on every system, and it needs no
  // terminator after the digits.
  std::from_chars(first, expression_.data() + position_, value, std::chars_format::fixed);
  numberValue_ = value;
  token_ = kNumber;
}

// Like the other levels, returns with token_ already holding the first token after its operand,
// which the caller tests without fetching. The loop groups left to right: 10-4-3 is 3.
double CExprParser::ParseSum() {
  const Nesting level(*this);
  double value = ParseProduct();
  while (token_ == '+' || token_ == '-') {
    const int op = token_;
    const double right = ParseProduct();
    value = op == '+' ? value + right : value - right;
  }
  // An assignment takes its "=" in ParseName, so one that arrives here follows something else, as
  // in "2=3".
  if (token_ == '=') throw CLiteralAssignationException(Where());
  return value;
}

// * and / group left to right: 8/2/2 is 2 and 8/2*2 is 8.
double CExprParser::ParseProduct() {
  const Nesting level(*this);
  double value = ParsePower();
  while (token_ == '*' || token_ == '/') {
    const int op = token_;
    const double right = ParsePower();
    if (op == '*') {
      value *= right;
    } else {
      if (right == 0.0) throw CDivisionByZeroException(Where());
      value /= right;
    }
  }
  return value;
}

// The exponent is parsed by a recursive call that also takes any further ^, so powers group to the
// right: 2^3^2 is 2^9.
double CExprParser::ParsePower() {
  const Nesting level(*this);
  double value = ParseModulo();
  while (token_ == '^') value = Power(value, ParsePower());
  return value;
}

// The right operand of % is a power: 7%2^2 is 7%4.
double CExprParser::ParseModulo() {
  double value = ParsePostfix();
  while (token_ == '%') {
    const double right = ParsePower();
    if (right == 0.0) throw CDivisionByZeroException(Where());
    // fmod keeps the sign of the left operand: -7%3 is -1.
    value = std::fmod(value, right);
  }
  return value;
}

// Signs after an operand apply in the order written, and each may repeat: 3!! calls Factorial
// twice.
double CExprParser::ParsePostfix() {
  double value = ParsePrimary();
  for (;;) {
    if (token_ == kDegree) {
      GetToken();
      value = value * pi_ / 180.0;
    } else if (token_ == '!') {
      GetToken();
      value = Factorial(value);
    } else {
      return value;
    }
  }
}

double CExprParser::ParsePrimary() {
  // Counted here as well because each leading sign is one more recursive call, with no bracket
  // involved.
  const Nesting level(*this);
  GetToken();
  switch (token_) {
    case kNumber: {
      // Copied before GetToken, which overwrites numberValue_ if another number follows.
      const double value = numberValue_;
      GetToken();
      return value;
    }
    case '+':
      return ParsePrimary();
    case '-':
      return -ParsePrimary();
    case '(': {
      const double value = ParseSum();
      if (token_ != ')') throw CClosingParenthesisExpectedException(Where());
      GetToken();
      return value;
    }
    case kName:
      return ParseName();
    default:
      throw CMathematicExpressionExpectedException(Where());
  }
}

double CExprParser::ParseName() {
  // A copy, because parsing the right side of A=B replaces identifier_ with B while the value must
  // be stored under A.
  const std::string name = identifier_;
  if (std::find(functionNames_.begin(), functionNames_.end(), name) != functionNames_.end()) {
    return ParseFunction(name);
  }
  GetToken();
  if (token_ == '(') throw CImplicitMultiplicationException(Where());
  if (token_ == '=') {
    // PI and E are ordinary entries of variables_; only this test keeps them constant.
    if (name == "PI" || name == "E") throw CConstantAssignationException(name, Where());
    // The right side is a whole sum and may itself assign: A=B=2 sets both to 2. The variable is
    // stored afterwards, so A=A+1 reads the old A.
    const double value = ParseSum();
    variables_[name] = value;
    return value;
  }
  const auto found = variables_.find(name);
  if (found == variables_.end()) throw CUndefinedVariableException(name, Where());
  return found->second;
}
