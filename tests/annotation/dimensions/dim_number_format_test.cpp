// Dimension number formatting: one table of lengths in every unit format and angles in every
// angle format, with precisions, zero suppression, separators, negative values and the parts
// that round up to their whole; and rounding to a step by magnitude.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "annotation/dimensions/text/DimNumberFormat.h"

namespace {

// The table lists angles in degrees so that its rows stay readable, and this factor turns them
// into the radians FormatAngle takes: a row of 180.0 is passed as pi and prints "3.142r".
constexpr double kDegree = std::numbers::pi / 180.0;
// The degree sign as its two UTF-8 bytes. It is a std::string so that "10" + kDeg joins two texts;
// with two plain literals the + would not compile.
const std::string kDeg = "\xC2\xB0";

// In these flags true means the zero is dropped. The two pairs start out differently: leading and
// trailing zeros are kept by default, while zero feet and zero inches are dropped.
struct Zeros {
  // In degrees, minutes and seconds this drops the zero degrees as well: 0.5 degrees prints as 30'
  // alone. When nothing else would be left the zero stays, as in "0g".
  bool leading = false;
  bool trailing = false;
  bool zeroFeet = true;
  // Decides how a length of whole feet ends: 24.0 gives 2' with the flag on and 2'-0 " with it
  // off.
  bool zeroInches = true;
};

// The four values go by position, so their order here must be the member order of
// DimZeroSuppression. Two swapped flags would still compile and would only show as wrong rows in
// the table.
annotation::DimZeroSuppression Flags(const Zeros& z) {
  return {static_cast<std::uint8_t>(z.leading), static_cast<std::uint8_t>(z.trailing),
          static_cast<std::uint8_t>(z.zeroFeet), static_cast<std::uint8_t>(z.zeroInches)};
}

struct Case {
  const char* what;
  bool angle;  // value in degrees, given to FormatAngle in radians
  int format;
  // The meaning depends on the format. Decimal formats count places. Fractional ones take a power
  // of two, so 3 means eighths, and the fraction is then reduced: half an inch at 4 prints 1/2,
  // not 8/16. Degrees, minutes and seconds show degrees at 0, minutes at 2, seconds at 3 and 4,
  // and two decimals of a second at 6.
  int precision;
  // In the feet formats a length counts inches: 30.5 is two times 12 plus 6.5, so it prints
  // 2'-6.50".
  double value;
  // Only leading and trailing reach FormatAngle; the feet and inches flags have no effect in the
  // angle rows.
  Zeros zeros;
  char separator;
  // Empty where nothing can be printed: an unknown format, a value that is not a number, or an
  // infinite one.
  std::string expected;
};

// Drops no leading or trailing zeros, yet zero feet and zero inches still go, because those two
// defaults are true.
constexpr Zeros kNone{};
constexpr Zeros kLeading{true, false};
constexpr Zeros kTrailing{false, true};
constexpr Zeros kBoth{true, true};
// The third value repeats the default only because the fourth can't be reached by position without
// it.
constexpr Zeros kKeepZeroInches{false, false, true, false};

// Many rows pin the order of the steps: round first, then split and choose the sign. 23.999 inches
// at two places rounds to 24.00 and gives 2'; split first, it would read 1'-12.00". Likewise
// -0.004 becomes 0.00 without a minus, and 10.9999999 degrees becomes 11 degrees with zero minutes
// and seconds.
const Case kCases[] = {
    // Decimal.
    {"decimal", false, kUnitDecimal, 2, 0.5, kNone, '.', "0.50"},
    {"decimal, leading zeros off", false, kUnitDecimal, 2, 0.5, kLeading, '.', ".50"},
    {"decimal, both zeros off", false, kUnitDecimal, 2, 0.5, kBoth, '.', ".5"},
    {"decimal whole, trailing off", false, kUnitDecimal, 2, 3.0, kTrailing, '.', "3"},
    {"decimal zero, both off", false, kUnitDecimal, 2, 0.0, kBoth, '.', "0"},
    {"decimal half at precision 0, leading off", false, kUnitDecimal, 0, 0.5, kLeading, '.', "0"},
    {"decimal below the precision, both off", false, kUnitDecimal, 2, 0.004, kBoth, '.', "0"},
    {"decimal rounding to zero has no sign", false, kUnitDecimal, 2, -0.004, kNone, '.', "0.00"},
    {"decimal negative zero has no sign", false, kUnitDecimal, 1, -0.0, kLeading, '.', ".0"},
    {"decimal negative, leading off", false, kUnitDecimal, 2, -0.5, kLeading, '.', "-.50"},
    {"decimal precision 0 keeps the 0 of 10", false, kUnitDecimal, 0, 10.0, kTrailing, '.', "10"},
    {"decimal comma", false, kUnitDecimal, 2, 1.25, kNone, ',', "1,25"},
    {"decimal negative", false, kUnitDecimal, 3, -12.3456, kNone, '.', "-12.346"},
    // Scientific: three exponent digits.
    {"scientific, trailing off", false, kUnitScientific, 2, 1000.0, kTrailing, '.', "1E+003"},
    {"scientific", false, kUnitScientific, 3, 1234.5678, kNone, '.', "1.235E+003"},
    {"scientific negative, small", false, kUnitScientific, 1, -0.00025, kNone, ',', "-2,5E-004"},
    {"scientific negative zero has no sign", false, kUnitScientific, 1, -0.0, kNone, '.', "0.0E+000"},
    // Feet and decimal inches.
    {"feet-decimal", false, kUnitFeetDecimalInches, 2, 30.5, kNone, '.', "2'-6.50\""},
    {"feet-decimal, trailing off", false, kUnitFeetDecimalInches, 2, 30.5, kTrailing, '.', "2'-6.5\""},
    {"feet-decimal, zero inches off", false, kUnitFeetDecimalInches, 2, 24.0, kNone, '.', "2'"},
    {"feet-decimal negative: one sign", false, kUnitFeetDecimalInches, 2, -30.5, kNone, '.', "-2'-6.50\""},
    {"feet-decimal inches carry into feet", false, kUnitFeetDecimalInches, 2, 23.999, kNone, '.', "2'"},
    {"feet-decimal below a foot", false, kUnitFeetDecimalInches, 1, 7.26, kNone, ',', "7,3\""},
    {"feet-decimal zero, feet and inches off", false, kUnitFeetDecimalInches, 2, 0.001, kNone, '.', "0\""},
    // Feet and fractional inches.
    {"feet-fraction", false, kUnitFeetFractionalInches, 4, 30.5, kNone, '.', "2'-6 1/2\""},
    {"feet-fraction, zero inches off", false, kUnitFeetFractionalInches, 4, 24.0, kNone, '.', "2'"},
    {"feet-fraction, zero inches kept", false, kUnitFeetFractionalInches, 4, 24.0, kKeepZeroInches, '.', "2'-0 \""},
    {"feet-fraction, only a fraction", false, kUnitFeetFractionalInches, 4, 0.25, kNone, '.', "1/4\""},
    {"feet-fraction negative: one sign", false, kUnitFeetFractionalInches, 4, -30.5, kNone, '.', "-2'-6 1/2\""},
    {"feet-fraction carries into inches", false, kUnitFeetFractionalInches, 3, 26.9999, kNone, '.', "2'-3 \""},
    {"feet-fraction carries into feet", false, kUnitFeetFractionalInches, 4, 23.9999, kNone, '.', "2'"},
    {"feet-fraction zero, feet and inches off", false, kUnitFeetFractionalInches, 4, -0.001, kNone, '.', "0\""},
    // Fractional.
    {"fraction", false, kUnitFractional, 3, 2.375, kNone, '.', "2 3/8"},
    {"fraction whole", false, kUnitFractional, 3, 2.0, kNone, '.', "2 "},
    {"fraction carries into the whole", false, kUnitFractional, 3, 2.9999, kNone, '.', "3 "},
    {"fraction negative: one sign", false, kUnitFractional, 3, -2.375, kNone, '.', "-2 3/8"},
    {"fraction below one, leading off", false, kUnitFractional, 2, 0.75, kLeading, '.', "3/4"},
    {"fraction of nothing", false, kUnitFractional, 2, -0.001, kNone, '.', "0 "},
    {"fraction of nothing, leading off", false, kUnitFractional, 2, -0.001, kLeading, '.', "0"},
    {"unknown unit format", false, 7, 2, 1.0, kNone, '.', ""},
    {"length not a number", false, kUnitFractional, 3, std::numeric_limits<double>::quiet_NaN(), kNone, '.', ""},
    {"length infinite", false, kUnitFeetFractionalInches, 3, -std::numeric_limits<double>::infinity(), kNone, '.', ""},
    // Decimal degrees, grads, radians.
    {"degrees, precision 0, trailing off", true, kAngleDecimalDegrees, 0, 10.0, kTrailing, '.', "10" + kDeg},
    {"degrees", true, kAngleDecimalDegrees, 2, 45.0, kNone, ',', "45,00" + kDeg},
    {"degrees below one, both off", true, kAngleDecimalDegrees, 2, 0.5, kBoth, '.', ".5" + kDeg},
    {"degrees negative", true, kAngleDecimalDegrees, 1, -30.0, kNone, '.', "-30.0" + kDeg},
    {"degrees of zero carry no sign", true, kAngleDecimalDegrees, 1, 0.0, kNone, '.', "0.0" + kDeg},
    {"degrees of zero, both off", true, kAngleDecimalDegrees, 2, 0.0, kBoth, '.', "0" + kDeg},
    {"degrees rounding to zero carry no sign", true, kAngleDecimalDegrees, 1, -0.01, kNone, '.', "0.0" + kDeg},
    {"grads", true, kAngleGrads, 2, 90.0, kNone, '.', "100.00g"},
    {"grads, trailing off", true, kAngleGrads, 3, 45.0, kTrailing, '.', "50g"},
    {"radians", true, kAngleRadians, 3, 180.0, kNone, '.', "3.142r"},
    {"radians negative", true, kAngleRadians, 2, -90.0, kNone, ',', "-1,57r"},
    {"radians below the precision, both off", true, kAngleRadians, 2, 0.1, kBoth, '.', "0r"},
    {"grads below the precision, leading off", true, kAngleGrads, 0, -0.1, kLeading, '.', "0g"},
    // Degrees, minutes, seconds.
    {"dms precision 4", true, kAngleDegMinSec, 4, 30.5, kNone, '.', "30" + kDeg + "30'00\""},
    {"dms, trailing off keeps two zeros", true, kAngleDegMinSec, 4, 30.5, kTrailing, '.', "30" + kDeg + "30'00\""},
    {"dms, both off", true, kAngleDegMinSec, 4, 30.5, kBoth, '.', "30" + kDeg + "30'"},
    {"dms precision 3 as 4", true, kAngleDegMinSec, 3, 30.5, kNone, '.', "30" + kDeg + "30'00\""},
    {"dms precision 6", true, kAngleDegMinSec, 6, 12.0 + 3.0 / 60 + 4.5 / 3600, kNone, ',', "12" + kDeg + "03'04,50\""},
    {"dms precision 2: degrees and minutes", true, kAngleDegMinSec, 2, 7.25, kNone, '.', "7" + kDeg + "15'"},
    {"dms precision 0: degrees", true, kAngleDegMinSec, 0, 7.25, kNone, '.', "7" + kDeg},
    {"dms below a degree, leading off", true, kAngleDegMinSec, 2, 0.5, kLeading, '.', "30'"},
    {"dms of zero, both off", true, kAngleDegMinSec, 4, 0.0, kBoth, '.', "0" + kDeg},
    {"dms below a degree at precision 0, leading off", true, kAngleDegMinSec, 0, -0.5, kLeading, '.', "0" + kDeg},
    {"dms seconds carry into the degree", true, kAngleDegMinSec, 4, 10.9999999, kNone, '.', "11" + kDeg + "00'00\""},
    {"dms negative: one sign", true, kAngleDegMinSec, 4, -30.5, kNone, '.', "-30" + kDeg + "30'00\""},
    {"unknown angle format", true, 9, 2, 1.0, kNone, '.', ""},
    {"angle not a number", true, kAngleDegMinSec, 4, std::numeric_limits<double>::quiet_NaN(), kNone, '.', ""},
};

}  // namespace

TEST(DimNumberFormat, EveryFormatByTheTable) {
  for (const Case& c : kCases) {
    // Angles make a trip through radians and may return off in the last bit. The rows for 30.5
    // degrees therefore also check that the formatter rounds before it splits, since cutting a
    // value just below 30.5 would print 29'59" for the minutes and seconds.
    const std::string got =
        c.angle ? FormatAngle(c.value * kDegree, c.format, c.precision, c.separator, c.zeros.leading, c.zeros.trailing)
                : FormatLength(c.value, c.format, c.precision, c.separator, Flags(c.zeros));
    // All rows share this one line, so the row's name is what tells which of them failed. EXPECT
    // lets the loop go on to the rest.
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// The magnitude is rounded and the sign put back, so a value and its negative land equally far
// from zero: 10.26 / 0.5 = 20.52 goes to 21 steps, which is 10.5, and -10.26 gives -10.5.
TEST(DimNumberFormat, RoundToStepByMagnitude) {
  struct Round {
    double value;
    double step;
    double expected;
  };
  const Round cases[] = {
      {10.26, 0.5, 10.5},      {10.24, 0.5, 10.0}, {-10.26, 0.5, -10.5},
      {-10.24, 0.5, -10.0},    {10.25, 0.5, 10.0},                    // an exact half goes toward zero
      {7.3, 0.0, 7.3},         {7.3, 5e-8, 7.3},   {7.3, -1.0, 7.3},  // no step: unchanged
      {1234.0, 100.0, 1200.0},
  };
  // The result is a whole number of steps times the step, which may differ from the literal in its
  // last bits, so the comparison allows for that.
  for (const Round& r : cases)
    EXPECT_DOUBLE_EQ(RoundToStep(r.value, r.step), r.expected) << r.value << " at " << r.step;
}

// Used as it stands, 32767 would ask for a denominator of two to that power, or for as many
// decimals. The fraction must still come out reduced to 1/2.
TEST(DimNumberFormat, HostilePrecisionsStayBounded) {
  // A style file may hold any 16-bit precision; the text stays short and well formed.
  EXPECT_EQ(FormatLength(1.5, kUnitFractional, 32767, '.', {}), "1 1/2");
  // A negative precision acts like 0, so 1.5 is rounded to a whole number and prints 2.
  EXPECT_EQ(FormatLength(1.5, kUnitDecimal, -5, '.', {}), "2");
  // The bound leaves the exact cap on decimals open and only demands that there is one; unlimited,
  // the text would run to over 32,000 characters.
  EXPECT_LE(FormatLength(1.5, kUnitDecimal, 32767, '.', {}).size(), 30u);
  EXPECT_LE(FormatAngle(1.0, kAngleDegMinSec, 32767, '.', false, false).size(), 60u);
}
