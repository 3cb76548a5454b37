// A comma-decimal locale changes no typed number: the calculator, the typed points, lengths and
// angles and the length texts give the same results under de_DE.UTF-8 as under the C locale.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/calculator/CalculatorErrors.h"
#include "commands/calculator/ExprParser.h"
#include "commands/coordinates/CoordinateEntry.h"
#include "commands/states/ValueReaders.h"
#include "platform/messages/Message.h"

namespace german_locale_test {

namespace co = commands::coordinates;

// Runs one fixed set of texts through the calculator and the coordinate readers twice, first under
// the locale in force and then under a German one, and compares the outcomes as strings. Results
// builds the list, GermanLocale switches the process over for the length of a scope, and
// GermanInstalled lets the test skip where the locale is absent. Both runs must push their results
// in the same order, since they are compared by index.
constexpr const char* kGerman = "de_DE.UTF-8";

// Everything the table below gives, as text, so that two runs compare exactly.
std::vector<std::string> Results() {
  platform::ScopedRecordingSink sink;  // the refused texts' messages
  std::vector<std::string> results;
  const auto number = [&results](double value) { results.push_back(commands::FormatLunghezza(value, 17)); };
  for (const char* text : {"1.5+2.25", "10/4", "SQRT(2)", "2^0.5", "SIN(30)", "ATAN(1)", "LN(10)", "7%2.5", "0.1*3",
                           "PI", "1,5", "1.5.2", "X=2.5", "X*2"}) {
    // A new calculator for each text keeps "X=2.5" from reaching "X*2", which therefore works with
    // X = 0.5.
    CExprParser calculator;
    calculator.Compute("X=0.5");
    try {
      number(calculator.Compute(text));
    } catch (const CVCalcParserException& e) {
      // Failures are recorded as code and message, so a text that is refused must be refused alike
      // in both runs.
      results.push_back(std::to_string(e.GetCode()) + " " + e.GetMessage());
    }
  }
  for (const char* text : {"1.5,2.75", "@0.5,-1.25", "2.5<30.5", "@3.5<45D30'", ",0.5", "12.5", "1,5", "5X"}) {
    CExprParser calculator;
    CPunto2D point{0.25, 0.75};
    const co::PointReading reading = co::ParseCoordinate(calculator, text, {{1.5, 1.5}, 25.4}, point);
    // The reading is stored with the point, so a refusal that leaves the point alone still differs
    // from a point read there.
    results.push_back(std::to_string(static_cast<int>(reading)));
    number(point.x);
    number(point.y);
  }
  for (const char* text : {"5'6.5\"", "2.5\"", "0.5'", "1.25"}) {
    CExprParser calculator;
    double length = 0;
    results.push_back(std::to_string(co::ValutaLunghezza(calculator, text, 1.0, length)));
    number(length);
  }
  for (const char* text : {"-10D30.5'", "45.25", "1D1'1.5\""}) {
    CExprParser calculator;
    double degrees = 0;
    results.push_back(std::to_string(co::ValutaAngolo(calculator, text, degrees)));
    number(degrees);
  }
  CExprParser calculator;
  double value = 0;
  results.push_back(std::to_string(commands::LeggiNumero(calculator, "2.5*1.5", value, 0.5)));
  number(value);
  results.push_back(commands::FormatLunghezza(1234.5678, 3));
  return results;
}

// Sets the German locale for the program and the C library, and puts the old ones back.
class GermanLocale {
 public:
  // A null argument only queries the locale. The name is copied into a string because later
  // setlocale calls may overwrite the returned buffer.
  GermanLocale() : previousC_(std::setlocale(LC_ALL, nullptr)) {
    previous_ = std::locale::global(std::locale(kGerman));
    std::setlocale(LC_ALL, kGerman);
  }
  ~GermanLocale() {
    std::locale::global(previous_);
    // Comes last because std::locale::global also sets the C locale when its argument has a name,
    // which would override a C locale restored earlier.
    std::setlocale(LC_ALL, previousC_.c_str());
  }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;

 private:
  std::string previousC_;
  std::locale previous_;
};

bool GermanInstalled() {
  try {
    // The constructor throws std::runtime_error when the system does not know the name.
    std::locale german(kGerman);
    return true;
  } catch (const std::runtime_error&) {
    return false;
  }
}

TEST(GermanLocale, LeavesEveryCalculatorAndCoordinateResultUnchanged) {
  if (!GermanInstalled()) GTEST_SKIP() << "the locale " << kGerman << " is not installed (locale -a lists them)";
  const std::vector<std::string> plain = Results();
  std::vector<std::string> german;
  {
    // The block ends the German locale before the comparison, and also when the assertion below
    // leaves the test early.
    GermanLocale locale;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    ASSERT_EQ(std::string(buffer), "1,5") << "the German locale did not take effect";
    german = Results();
  }
  ASSERT_EQ(german.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(german[i], plain[i]) << "result " << i;
}

}  // namespace german_locale_test
