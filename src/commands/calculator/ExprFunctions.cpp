// The calculator's 22 functions (trigonometry in degrees), its power with the 0^0 rule, factorial,
// arrangements, combinations and the answers of earlier evaluations.
#include <cmath>

#include "commands/calculator/CalculatorErrors.h"
#include "commands/calculator/ExprParser.h"

namespace commands::calculator {

// Parses a function call inside an expression and computes its value, and supplies the power,
// factorial and counting rules. ParseFunction checks brackets and commas against the argument
// count from the table, collects the values and passes them to CallFunction, which picks the
// calculation by name. Input outside a function's accepted range is reported by throwing an error
// that carries the scanning position.
struct FunctionArity {
  const char* name;
  int arguments;
};
constexpr FunctionArity kArities[] = {
    {"LOGN", 2}, {"NAP", 2}, {"NCP", 2}, {"PRODUCT", 4}, {"SUM", 4},
};

int ArgumentCount(const std::string& name) {
  for (const FunctionArity& f : kArities) {
    if (name == f.name) return f.arguments;
  }
  // An unknown name also gets one argument, so FOO(1) fails in CallFunction as unknown, while
  // FOO(1,2) is refused earlier for too many parameters.
  return 1;
}

bool IsWhole(double x) { return x == std::floor(x); }

}  // namespace commands::calculator

using namespace commands::calculator;

double CExprParser::ParseFunction(const std::string& name) {
  GetToken();
  if (token_ != '(') throw CIllegalUseOfFonctionNameException(name, Where());
  const int count = ArgumentCount(name);
  std::vector<double> args;
  for (int i = 0; i < count; ++i) {
    // The opening bracket or comma is still the current token here; ParseSum moves past it and
    // stops at the token after the argument. LOGN(8) thus ends on ')' where a comma is required
    // and throws.
    args.push_back(ParseSum());
    if (i + 1 < count && token_ != ',') throw CTooFewParametersException(Where());
  }
  if (token_ == ',') throw CTooManyParametersException(Where());
  if (token_ != ')') throw CClosingParenthesisExpectedException(Where());
  // Steps past ')' before the calculation, so the caller resumes at the token after the call.
  GetToken();
  return CallFunction(name, args);
}

double CExprParser::CallFunction(const std::string& name, const std::vector<double>& args) {
  // ArgumentCount gives at least 1, so args[0] exists; args[1] is read just for names the table
  // lists with two.
  const double x = args[0];
  const double toRadians = pi_ / 180.0, toDegrees = 180.0 / pi_;
  if (name == "ABS") return std::fabs(x);
  if (name == "ACOS" || name == "ASIN") {
    if (x < -1.0 || x > 1.0) throw CParameterOutOfRangeException(Where());
    return (name == "ACOS" ? std::acos(x) : std::asin(x)) * toDegrees;
  }
  if (name == "ANS") return Answer(x);
  if (name == "ATAN") return std::atan2(x, 1.0) * toDegrees;
  if (name == "COS") return std::cos(x * toRadians);
  if (name == "COSH") return std::cosh(x);
  if (name == "DEG") return x * toDegrees;
  if (name == "EXP") return std::exp(x);
  if (name == "LN" || name == "LOG") {
    if (x < 0.0) throw CMathParameterMustBePositiveException(Where());
    return name == "LN" ? std::log(x) : std::log10(x);
  }
  if (name == "LOGN") {
    const double base = args[1];
    if (x < 0.0) throw CMathParameterMustBePositiveException(Where());
    if (base == 0.0) throw CDivisionByZeroException(Where());
    if (base < 0.0) throw CMathParameterMustBePositiveException(Where());
    // Change of base: LOGN(8, 2) is ln 8 / ln 2 = 3.
    return std::log(x) / std::log(base);
  }
  if (name == "NAP") return Arrangements(x, args[1]);
  if (name == "NCP") return Combinations(x, args[1]);
  // Reached after four arguments have been parsed, so a wrong count is reported ahead of this.
  if (name == "PRODUCT") throw CFunctionNotSupportedException("product", Where());
  if (name == "RAD") return x * toRadians;
  if (name == "SIN") return std::sin(x * toRadians);
  if (name == "SINH") return std::sinh(x);
  if (name == "SQRT") {
    if (x < 0.0) throw CMathParameterMustBePositiveException(Where());
    return std::sqrt(x);
  }
  if (name == "SUM") throw CFunctionNotSupportedException("sum", Where());
  if (name == "TAN") return std::tan(x * toRadians);
  if (name == "TANH") return std::tanh(x);
  throw CUnknownFunctionCalledException(name, Where());
}

double CExprParser::Power(double a, double b) {
  // std::pow would return 1 here as well; what this branch adds is the warning.
  if (a == 0.0 && b == 0.0) {
    warningText_ = "Warning: 0^0 replaced by 1";
    warning_ = true;
    return 1.0;
  }
  return std::pow(a, b);
}

// The product stops once it is infinite: beyond 170! a double holds nothing else, and for a huge
// x the count x, x-1, ... would not even move (x-1 == x), so the loop would never end.
double CExprParser::Factorial(double x) const {
  if (x < 0.0) throw CFactorialDefForPositiveIntsException(Where());
  if (!IsWhole(x)) throw CMathParameterMustBeAnIntegerException(Where());
  double result = 1.0;
  // 0 and 1 skip the loop and give 1, which keeps the divisors below at 1 when p equals n.
  for (double k = x; k >= 2.0 && !std::isinf(result); k -= 1.0) result *= k;
  return result;
}

// For finite n and p that pass, n - p is a whole number of at least 0, as Factorial requires;
// equal values are allowed.
void CExprParser::CheckCombinatorial(double n, double p) const {
  if (n < 0.0) throw CNMustBePositiveException(Where());
  if (p < 0.0) throw CPMustBePositiveException(Where());
  if (!IsWhole(n) || !IsWhole(p)) throw CMathParameterMustBeAnIntegerException(Where());
  if (n < p) throw CPMustBeSmallerThanNException(Where());
}

double CExprParser::Arrangements(double n, double p) const {
  CheckCombinatorial(n, p);
  // NAP(5, 2) is 5! / 3! = 120 / 6 = 20.
  return Factorial(n) / Factorial(n - p);
}

double CExprParser::Combinations(double n, double p) const {
  CheckCombinatorial(n, p);
  // NCP(5, 2) is 120 / (2 * 6) = 10.
  return Factorial(n) / (Factorial(p) * Factorial(n - p));
}

// ANS(1) is the newest answer; the evaluation in progress is not yet among them.
double CExprParser::Answer(double n) const {
  const double k = n - 1.0;
  if (k < 0.0) throw CDomParameterMustBePositiveException(Where());
  if (!IsWhole(k)) throw CDomParameterMustBeAnIntegerException(Where());
  // Compared as doubles before the cast, so an n too large for size_t is refused here. With two
  // answers stored, ANS(2) gives k = 1 and passes, while ANS(3) gives 2 and throws.
  if (k >= static_cast<double>(answers_.size())) throw CAnswerRequestedNotFoundException(Where());
  return answers_[static_cast<std::size_t>(k)].value;
}
