// Fuzz target of the calculator and the typed coordinates: any bytes typed as one expression, and
// the same bytes typed as a point, a length and an angle. An evaluation either gives a value or
// raises one of the calculator's own errors, and a failed one records no answer; a point, length
// or angle read is a finite number, and a text that gives no point leaves the position alone.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "commands/calculator/CalculatorErrors.h"
#include "commands/calculator/ExprParser.h"
#include "commands/coordinates/CoordinateEntry.h"

namespace {

void CheckCoordinates(const std::string& text) {
  namespace co = commands::coordinates;
  CExprParser calc;
  const CPunto2D cursor{3.5, -2.25};
  for (const double unitsFactor : {1.0, 25.4}) {
    CPunto2D point = cursor;
    const co::PointReading reading = co::ParseCoordinate(calc, text, {{1.0, 1.0}, unitsFactor}, point);
    if (reading == co::PointReading::Point) {
      fuzzsupport::Require(std::isfinite(point.x) && std::isfinite(point.y), "a point read is not finite");
    } else {
      fuzzsupport::Require(point.x == cursor.x && point.y == cursor.y, "a text that gave no point moved it");
    }
    double length = 0.0;
    if (co::ValutaLunghezza(calc, text, unitsFactor, length)) {
      fuzzsupport::Require(std::isfinite(length), "a length read is not finite");
    }
  }
  double degrees = 0.0;
  if (co::ValutaAngolo(calc, text, degrees))
    fuzzsupport::Require(std::isfinite(degrees), "an angle read is not finite");
}

}  // namespace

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
  CheckCoordinates(text);
  return 0;
}
