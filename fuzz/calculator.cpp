// Fuzz target of the calculator: any bytes typed as one expression. An evaluation either gives a
// value or raises one of the calculator's own errors, and a failed one records no answer.
#include <string>

#include "FuzzSupport.h"
#include "commands/calculator/CalculatorErrors.h"
#include "commands/calculator/ExprParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::BeginInput();
  const std::string text(reinterpret_cast<const char*>(data), size);
  CExprParser calc;
  calc.Compute("7");
  bool failed = false;
  try {
    calc.Compute(text);
  } catch (const CVCalcParserException&) {
    failed = true;
  }
  // ANS(1) is the newest answer: the input's when it evaluated, still 7 when it failed.
  const double newest = calc.Compute("ANS(1)");
  if (failed) fuzzsupport::Require(newest == 7.0, "a failed evaluation recorded an answer");
  return 0;
}
