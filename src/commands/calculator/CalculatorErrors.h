// The error family of the expression calculator: a root, seven categories and one leaf per error,
// each leaf with its fixed code and English text. Thrown and caught by value; the calculator's
// public entry turns a caught error into one line of a message box.
#pragma once
#include <exception>
#include <string>
#include <utility>

class CVCalcParserException {
 public:
  CVCalcParserException(int code, std::string message, int position);
  virtual ~CVCalcParserException() = default;
  CVCalcParserException(const CVCalcParserException&) = default;
  CVCalcParserException& operator=(const CVCalcParserException&) = default;

  int GetCode() const { return code_; }
  std::string GetMessage() const { return message_; }
  // The calculator's scanning position (index into the expression) when the error was raised.
  int GetPosition() const { return position_; }

 private:
  int code_;
  std::string message_;
  int position_;
};

// The categories add nothing: they are what the calculator's entry catches, in this order.
#define HALVANE_CALC_CATEGORY(Name)                                                                                  \
  class Name : public CVCalcParserException {                                                                        \
   public:                                                                                                           \
    Name(int code, std::string message, int position) : CVCalcParserException(code, std::move(message), position) {} \
  };
HALVANE_CALC_CATEGORY(CSyntaxException)      // 1001-1004
HALVANE_CALC_CATEGORY(CMathematicException)  // 2001-2008
HALVANE_CALC_CATEGORY(CFunctionException)    // 3001-3003
HALVANE_CALC_CATEGORY(CParameterException)   // 4001-4002
HALVANE_CALC_CATEGORY(CVariableException)    // 5001-5003
HALVANE_CALC_CATEGORY(CDomainException)      // 6001-6003
HALVANE_CALC_CATEGORY(CParserException)      // 9001: a category beside the others, not their base
#undef HALVANE_CALC_CATEGORY

// Leaves with a fixed text: the constructor takes the position.
#define HALVANE_CALC_LEAF(Name, Category, code, text)               \
  class Name : public Category {                                    \
   public:                                                          \
    explicit Name(int position) : Category(code, text, position) {} \
  };
// Leaves whose text quotes what was typed (a character or a name): the constructor takes it first.
#define HALVANE_CALC_NAMED_LEAF(Name, Category, code, before, after)                                              \
  class Name : public Category {                                                                                  \
   public:                                                                                                        \
    Name(const std::string& what, int position) : Category(code, std::string(before) + what + after, position) {} \
  };

HALVANE_CALC_NAMED_LEAF(CUnexpectedCharacterException, CSyntaxException, 1001, "Unexpected character '", "'")
HALVANE_CALC_LEAF(CDigitExpectedException, CSyntaxException, 1002, "Digit expected")
HALVANE_CALC_LEAF(CClosingParenthesisExpectedException, CSyntaxException, 1003, "')' expected")
HALVANE_CALC_LEAF(CMathematicExpressionExpectedException, CSyntaxException, 1004, "Mathematic expression expected")
HALVANE_CALC_LEAF(CDivisionByZeroException, CMathematicException, 2001, "Division by 0")
HALVANE_CALC_LEAF(CNMustBePositiveException, CMathematicException, 2002, "'n' must be positive")
HALVANE_CALC_LEAF(CPMustBePositiveException, CMathematicException, 2003, "'p' must be positive")
HALVANE_CALC_LEAF(CPMustBeSmallerThanNException, CMathematicException, 2004, "'p' must be smaller than 'n'")
HALVANE_CALC_LEAF(CFactorialDefForPositiveIntsException, CMathematicException, 2005,
                  "A factorial is defined for positive integers")
HALVANE_CALC_LEAF(CParameterOutOfRangeException, CMathematicException, 2006, "Parameter out of range")
HALVANE_CALC_LEAF(CMathParameterMustBePositiveException, CMathematicException, 2007, "Parameter must be positive")
HALVANE_CALC_LEAF(CMathParameterMustBeAnIntegerException, CMathematicException, 2008, "Parameter must be an integer")
HALVANE_CALC_NAMED_LEAF(CUnknownFunctionCalledException, CFunctionException, 3001, "Unknown function called ('", "')")
HALVANE_CALC_LEAF(CImplicitMultiplicationException, CFunctionException, 3002, "Implicit multiplication not supported")
HALVANE_CALC_NAMED_LEAF(CIllegalUseOfFonctionNameException, CFunctionException, 3003, "Illegal use of function name ('",
                        "')")
HALVANE_CALC_LEAF(CTooFewParametersException, CParameterException, 4001, "Too few parameters. ',' expected")
HALVANE_CALC_LEAF(CTooManyParametersException, CParameterException, 4002, "Too many parameters. ')' expected")
HALVANE_CALC_NAMED_LEAF(CConstantAssignationException, CVariableException, 5001, "Cannot assign a constant ('", "')")
HALVANE_CALC_LEAF(CLiteralAssignationException, CVariableException, 5002, "Cannot assign a literal")
HALVANE_CALC_NAMED_LEAF(CUndefinedVariableException, CVariableException, 5003, "Undefined variable '", "'")
HALVANE_CALC_LEAF(CAnswerRequestedNotFoundException, CDomainException, 6001, "The answer requested was not found")
HALVANE_CALC_LEAF(CDomParameterMustBePositiveException, CDomainException, 6002, "The answer requested was not found")
HALVANE_CALC_LEAF(CDomParameterMustBeAnIntegerException, CDomainException, 6003, "The answer requested was not found")
HALVANE_CALC_NAMED_LEAF(CFunctionNotSupportedException, CParserException, 9001,
                        "Warning: Function not supported yet ('", "')")
namespace commands {

// Raised when brackets, signs or chained operators nest deeper than the calculator follows: the
// grammar recurses once a level, and an unbounded text would run out of stack.
HALVANE_CALC_LEAF(NestingTooDeepError, CSyntaxException, 1005, "Expression nested too deeply")

// The message-box line of an error caught during an evaluation: the first category that matches,
// in the order syntax, mathematic, function, parameter, variable, domain, parser, formats it with
// the error's code and text; anything else gives "Unknown parser internal error".
std::string CalculatorErrorLine(const std::exception_ptr& error);

}  // namespace commands

#undef HALVANE_CALC_LEAF
#undef HALVANE_CALC_NAMED_LEAF
