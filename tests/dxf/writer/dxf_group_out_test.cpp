// The number texts of the DXF writer's groups: six decimals where they carry the value, else the
// shortest text that reads back as it, the same texts the C library's "%f" rule gives, and codes
// and values on lines of their own.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "dxf/writer/DxfGroupOut.h"

namespace dxf {
namespace {

// The rule the writer keeps, by the C library: "%f" when it reads back as value, else the
// shortest round-trip text.
bool PrintfFixedReadsBack(double value, std::string& text) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%f", value);
  text = buffer;
  return std::strtod(buffer, nullptr) == value;
}

TEST(DxfRealText, TableOfValues) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {0.0, "0.000000"},
      {-0.0, "-0.000000"},
      {12.5, "12.500000"},
      {-0.25, "-0.250000"},
      {0.000001, "0.000001"},
      {-0.000001, "-0.000001"},
      {1e-7, "1e-07"},
      {-1e-7, "-1e-07"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      {999999999.999999, "999999999.999999"},
      {123456789012.5, "123456789012.500000"},
      {1e300, "1e+300"},
      {std::numeric_limits<double>::quiet_NaN(), "0.000000"},
      {-std::numeric_limits<double>::infinity(), "0.000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(DxfRealText(c.value), c.text) << c.value;
}

// Values as drawings hold them: whole millionths, sums that miss them by an ulp, and values of
// every magnitude; each text is the "%f" text when that reads back, and reads back in any case.
TEST(DxfRealText, AgreesWithTheFixedRuleAndReadsBack) {
  std::mt19937_64 random(58);
  std::uniform_real_distribution<double> exponent(-9.0, 12.0);
  std::uniform_int_distribution<long long> millionths(-4'000'000'000'000LL, 4'000'000'000'000LL);
  for (int i = 0; i < 200000; ++i) {
    double value = 0.0;
    switch (i % 3) {
      case 0:
        value = static_cast<double>(millionths(random)) / 1e6;
        break;
      case 1:
        value = static_cast<double>(millionths(random)) / 1e6 + 1e-9 * (i % 7);
        break;
      default:
        value = (i % 2 ? -1.0 : 1.0) * std::pow(10.0, exponent(random));
        break;
    }
    std::string fixed;
    const std::string text = DxfRealText(value);
    if (PrintfFixedReadsBack(value, fixed)) {
      ASSERT_EQ(text, fixed) << value;
    }
    ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
}

TEST(DxfGroupOut, CodeAndValueLines) {
  DxfGroupOut out;
  out.Int(70, -3);
  out.Real(40, 2.5);
  out.String(1, "a\nb\tc");
  out.Point(10, 1.0, -2.0, 0.1 + 0.2);
  EXPECT_EQ(out.Text(),
            "70\r\n-3\r\n40\r\n2.500000\r\n1\r\na b c\r\n10\r\n1.000000\r\n20\r\n-2.000000\r\n30\r\n"
            "0.30000000000000004\r\n");
}

}  // namespace
}  // namespace dxf
