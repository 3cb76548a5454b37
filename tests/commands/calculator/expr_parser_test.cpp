// The calculator: precedence and grouping, postfix operators, functions with their domain checks,
// variables and answers that persist in one calculator, and the error line of each category.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "commands/calculator/CalculatorErrors.h"
#include "commands/calculator/ExprParser.h"
#include "platform/messages/Message.h"

namespace expr_parser_test {

// Each test feeds text to a CExprParser and checks either the number that Compute returns or the
// code and message of the exception it throws, which ErrorCode turns into plain values. The table
// tests build a new parser for each row, so that no variable or answer passes from one row to the
// next. The tests of lasting state and of nesting reuse one parser on purpose, because what
// remains after a call is their subject. Evaluate is checked through a recording sink, since it
// reports failures as messages and a false result instead of throwing.
constexpr double kPi = 3.141592653589793;

struct ValueCase {
  const char* text;
  double value;
};

// The code a text raises, or 0 when it evaluates.
int ErrorCode(CExprParser& calc, const std::string& text, std::string* message = nullptr) {
  try {
    // Only the parser's own exception type is caught below, so another kind of exception leaves
    // the helper and fails the test.
    calc.Compute(text);
    return 0;
  } catch (const CVCalcParserException& e) {
    // The caller's string is written only on failure. A text that evaluates leaves it as it was.
    if (message) *message = e.GetMessage();
    return e.GetCode();
  }
}

// Some rows pin a less usual order. A sign binds tighter than a power, so -2^2 is (-2)^2 = 4.
// Powers group to the right, so 2^3^2 is 2^9 = 512. Powers come before %, so 7%2^2 is 7%4 = 3 and
// 2^7%3 is 128%3 = 2. The remainder takes the sign of the dividend, so -7%2 is -1. Inverse
// trigonometric functions answer in degrees: ATAN(1) is 45.
TEST(ExprParser, EvaluatesWithTheGivenPrecedenceAndGrouping) {
  const ValueCase cases[] = {
      {"2+3*4", 14},      {"(2+3)*4", 20},  {"10-2-3", 5},    {"8/2/2", 2},     {"8/2*2", 8},      {"2^3^2", 512},
      {"7%2^2", 3},       {"2^7%3", 2},     {"-2^2", 4},      {"2^-1", 0.5},    {"2*-3", -6},      {"5!", 120},
      {"0!", 1},          {"DEG(PI)", 180}, {"NCP(5,2)", 10}, {"NAP(5,2)", 20}, {"LOGN(8,2)", 3},  {"0^0", 1},
      {"1.5+.5+5.", 7},   {"12/3/2*3", 6},  {"2*3/4*2", 3},   {" 2 + 3 ", 5},   {"+-+3", -3},      {"-7%2", -1},
      {"ABS(-2.5)", 2.5}, {"SQRT(16)", 4},  {"ATAN(1)", 45},  {"ACOS(0)", 90},  {"RAD(180)", kPi}, {"EXP(0)", 1},
      {"LOG(1000)", 3},
  };
  for (const ValueCase& c : cases) {
    CExprParser calc;
    EXPECT_NEAR(calc.Compute(c.text), c.value, 1e-12) << c.text;
  }
}

TEST(ExprParser, DegreeSignInBothEncodingsTurnsDegreesIntoRadians) {
  CExprParser calc;
  EXPECT_NEAR(calc.Compute("90\xC2\xB0"), kPi / 2, 1e-15);  // UTF-8
  EXPECT_NEAR(calc.Compute("90\xB0"), kPi / 2, 1e-15);      // the Western code page's byte
  // SIN reads a plain number as degrees, so 30 gives 0.5 without the degree sign.
  EXPECT_NEAR(calc.Compute("SIN(30)"), 0.5, 1e-12);
  // The logarithm of zero is not a domain error here: it evaluates to an infinity, unlike
  // SQRT(-1), which raises 2007.
  EXPECT_TRUE(std::isinf(calc.Compute("LN(0)")));
}

// Several rows depend on which check comes first. "sin(30)" gives 3002 and not 5003, because the
// unknown name is followed by a parenthesis. "-3!" gives 2005, since the sign applies before the
// factorial; the other order would give -6. The three ANS failures share one text, so only their
// codes tell them apart.
TEST(ExprParser, EachErrorRaisesItsCodeAndText) {
  struct ErrorCase {
    const char* text;
    int code;
    const char* message;
  };
  const ErrorCase cases[] = {
      {"1.2.3", 1002, "Digit expected"},
      {"2#3", 1001, "Unexpected character '#'"},
      // Whatever follows one whole expression is refused, never dropped.
      {"2 3", 1001, "Unexpected character '3'"},
      {"4;5", 1001, "Unexpected character ';'"},
      {"4;", 1001, "Unexpected character ';'"},
      {"2)", 1001, "Unexpected character ')'"},
      {"1e5", 1001, "Unexpected character 'e'"},
      {"(1+2)(3)", 1001, "Unexpected character '('"},
      {"SQRT(4) 5", 1001, "Unexpected character '5'"},
      {"(2", 1003, "')' expected"},
      {"2+", 1004, "Mathematic expression expected"},
      {"   ", 1004, "Mathematic expression expected"},
      {"1/0", 2001, "Division by 0"},
      {"5%0", 2001, "Division by 0"},
      {"NCP(2,5)", 2004, "'p' must be smaller than 'n'"},
      {"NAP(-1,2)", 2002, "'n' must be positive"},
      {"NCP(3,-1)", 2003, "'p' must be positive"},
      {"NCP(3.5,1)", 2008, "Parameter must be an integer"},
      {"2.5!", 2008, "Parameter must be an integer"},
      {"-3!", 2005, "A factorial is defined for positive integers"},
      {"ACOS(2)", 2006, "Parameter out of range"},
      {"SQRT(-1)", 2007, "Parameter must be positive"},
      {"LOGN(8,0)", 2001, "Division by 0"},
      {"LOGN(8,-2)", 2007, "Parameter must be positive"},
      {"SIN 30", 3003, "Illegal use of function name ('SIN')"},
      {"sin(30)", 3002, "Implicit multiplication not supported"},
      {"LOGN(8)", 4001, "Too few parameters. ',' expected"},
      {"SQRT(4,5)", 4002, "Too many parameters. ')' expected"},
      {"SQRT(4", 1003, "')' expected"},
      {"PI=3", 5001, "Cannot assign a constant ('PI')"},
      {"3=4", 5002, "Cannot assign a literal"},
      {"Y+1", 5003, "Undefined variable 'Y'"},
      {"ANS(1)", 6001, "The answer requested was not found"},
      {"ANS(0)", 6002, "The answer requested was not found"},
      {"ANS(1.5)", 6003, "The answer requested was not found"},
      {"SUM(1,2,3,4)", 9001, "Warning: Function not supported yet ('sum')"},
      {"PRODUCT(1,2,3,4)", 9001, "Warning: Function not supported yet ('product')"},
  };
  for (const ErrorCase& c : cases) {
    CExprParser calc;
    // Starts empty for each row, so a text that wrongly evaluates fails both checks, with code 0
    // and no message.
    std::string message;
    EXPECT_EQ(ErrorCode(calc, c.text, &message), c.code) << c.text;
    EXPECT_EQ(message, c.message) << c.text;
  }
}

TEST(ExprParser, VariablesAndAnswersLastForTheCalculatorsLife) {
  CExprParser calc;
  EXPECT_EQ(calc.Compute("X=5"), 5);
  EXPECT_EQ(calc.Compute("X*2"), 10);
  // An assignment can stand inside a larger expression: X becomes 3 and the whole text gives 2+3 =
  // 5.
  EXPECT_EQ(calc.Compute("2+X=3"), 5);
  EXPECT_EQ(calc.Compute("X"), 3);
  EXPECT_EQ(ErrorCode(calc, "x"), 5003) << "names are case-sensitive";
  // A variable assigned before the error keeps its value; the failed evaluation adds no answer.
  EXPECT_EQ(ErrorCode(calc, "Z=4+1/0"), 2001);
  EXPECT_EQ(ErrorCode(calc, "Z"), 5003) << "the assignment's sum failed before the store";
  EXPECT_EQ(ErrorCode(calc, "W=2 + (1"), 1003);
  // The parentheses finish the assignment before the division fails, whereas in "Z=4+1/0" the
  // division belongs to the value being assigned.
  EXPECT_EQ(ErrorCode(calc, "(V=4)/0"), 2001);
  EXPECT_EQ(calc.Compute("V"), 4) << "an assignment made before the error stays";

  // A new calculator, so that its answers can be counted from zero.
  CExprParser answers;
  answers.Compute("2+2");
  answers.Compute("3*3");
  // Answers count back from the newest: 9 is first and 4 second. This call adds another 9, giving
  // 9, 9, 4, so ANS(3) finds 4. That adds a fourth answer, and ANS(5) is out of reach.
  EXPECT_EQ(answers.Compute("ANS(1)"), 9);
  EXPECT_EQ(answers.Compute("ANS(3)"), 4) << "ANS(1) itself became the newest answer";
  EXPECT_EQ(ErrorCode(answers, "ANS(5)"), 6001);

  CExprParser other;
  EXPECT_EQ(ErrorCode(other, "X"), 5003) << "each calculator keeps its own variables";
}

// Parentheses, signs and powers are tried separately, as each can nest without the others. The
// limit lies somewhere between the 200 levels accepted and the 100000 refused; the test does not
// fix it more closely.
TEST(ExprParser, DeepNestingIsRefusedInsteadOfRunningOutOfStack) {
  CExprParser calc;
  const std::string fine = std::string(200, '(') + "1" + std::string(200, ')');
  EXPECT_EQ(calc.Compute(fine), 1);
  std::string chain = "1";
  for (int i = 0; i < 100000; ++i) chain += "^1";  // powers group to the right and nest
  std::string product = "1";
  for (int i = 0; i < 100000; ++i) product += "*1";
  EXPECT_EQ(calc.Compute(product), 1) << "a left-to-right chain needs no nesting";
  // The first text has no closing parentheses, so getting 1005 instead of 1003 shows that the
  // depth is checked on the way in.
  const std::string deep[] = {std::string(100000, '(') + "1", std::string(100000, '-') + "1", chain};
  for (const std::string& text : deep) {
    std::string message;
    EXPECT_EQ(ErrorCode(calc, text, &message), 1005);
    EXPECT_EQ(message, "Expression nested too deeply");
  }
  // A depth count left high by the refused texts would make even this short sum fail.
  EXPECT_EQ(calc.Compute("2+2"), 4) << "the calculator works on after a refused text";
}

TEST(ExprParser, HugeFactorialEndsAsInfinity) {
  CExprParser calc;
  // Multiplying through all 10^12 factors would take far too long, so the calculation has to stop
  // early.
  EXPECT_TRUE(std::isinf(calc.Compute("1000000000000!")));
  EXPECT_TRUE(std::isinf(calc.Compute("171!")));
  // 170! is the largest factorial a double can hold. The tolerance of 1e293 looks huge but is only
  // about 1.4e-14 of the value.
  EXPECT_NEAR(calc.Compute("170!"), 7.257415615307994e306, 1e293);
}

TEST(ExprParser, EvaluateShowsTheTextAndTheErrorLine) {
  platform::ScopedRecordingSink sink;
  CExprParser calc;
  // A marker value, by which the checks below see that failures do not write to the result.
  double value = 7;
  // Empty text fails silently, while a text of blanks is reported as error 1004.
  EXPECT_FALSE(calc.Evaluate("", value));
  EXPECT_TRUE(sink->Messages().empty());
  const struct {
    const char* text;
    const char* line;
  } cases[] = {
      {"   ", "Syntax error 1004 : Mathematic expression expected"},
      {"1/0", "Mathematic error 2001 : Division by 0"},
      {"SIN 3", "Function error 3003 : Illegal use of function name ('SIN')"},
      {"LOGN(2)", "Parameter error 4001 : Too few parameters. ',' expected"},
      {"E=1", "Variable error 5001 : Cannot assign a constant ('E')"},
      {"ANS(1.5)", "Domain error 6003 : The answer requested was not found"},
      {"SUM(1,2,3,4)", "Parser error 9001 : Warning: Function not supported yet ('sum')"},
  };
  for (const auto& c : cases) {
    // Cleared for each row, so that the count of one message below refers to this evaluation
    // alone.
    sink->Clear();
    EXPECT_FALSE(calc.Evaluate(c.text, value)) << c.text;
    EXPECT_EQ(value, 7) << "a failed evaluation leaves the value";
    ASSERT_EQ(sink->Messages().size(), 1u);
    EXPECT_EQ(sink->Messages()[0].text, std::string(c.text) + "\n\n" + c.line);
    EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Error);
  }
  EXPECT_TRUE(calc.Evaluate("2*PI", value));
  EXPECT_NEAR(value, 2 * kPi, 1e-15);
}

// CalculatorErrorLine works on an exception pointer alone, so no parser is needed. Types it does
// not know get a fixed line that leaves out their own text, here "x".
TEST(CalculatorErrors, OtherExceptionsGiveTheInternalErrorLine) {
  const auto line = commands::CalculatorErrorLine(std::make_exception_ptr(std::runtime_error("x")));
  EXPECT_EQ(line, "Unknown parser internal error");
  EXPECT_EQ(commands::CalculatorErrorLine(std::make_exception_ptr(CDomParameterMustBeAnIntegerException(3))),
            "Domain error 6003 : The answer requested was not found");
}

}  // namespace expr_parser_test
