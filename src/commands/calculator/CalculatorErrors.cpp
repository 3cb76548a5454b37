// The calculator's error root and the error line its public entry shows.
#include "commands/calculator/CalculatorErrors.h"

#include <cstdio>
#include <exception>

// Holds a calculator error's code, text and position, and turns a caught error into one display
// line. CalculatorErrorLine picks the prefix by category and Format fills in code and text; the
// position is left out.
CVCalcParserException::CVCalcParserException(int code, std::string message, int position)
    : code_(code), message_(std::move(message)), position_(position) {}

namespace commands {
namespace {

std::string Format(const char* format, const CVCalcParserException& e) {
  const std::string text = e.GetMessage();
  // This pass just measures, without the terminator: a syntax error 1002 with "Digit expected"
  // needs 34 characters. A negative result, a formatting failure, gives an empty line.
  const int size = std::snprintf(nullptr, 0, format, e.GetCode(), text.c_str());
  std::string line(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(line.data(), line.size() + 1, format, e.GetCode(), text.c_str());
  return line;
}

}  // namespace

std::string CalculatorErrorLine(const std::exception_ptr& error) {
  try {
    // Rethrowing lets the catch clauses select by type; error must hold an exception, not null.
    std::rethrow_exception(error);
  } catch (const CSyntaxException& e) {
    return Format("Syntax error %d : %s", e);
  } catch (const CMathematicException& e) {
    return Format("Mathematic error %d : %s", e);
  } catch (const CFunctionException& e) {
    return Format("Function error %d : %s", e);
  } catch (const CParameterException& e) {
    return Format("Parameter error %d : %s", e);
  } catch (const CVariableException& e) {
    return Format("Variable error %d : %s", e);
  } catch (const CDomainException& e) {
    return Format("Domain error %d : %s", e);
  } catch (const CParserException& e) {
    return Format("Parser error %d : %s", e);
  } catch (...) {
    // An error of the root class itself would also end here.
    return "Unknown parser internal error";
  }
}

}  // namespace commands
