// Angle wrapping and type names: worked values, garbage turned to 0, and bounds that would make
// the wrapping loops run forever refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "AngleTestSupport.h"
#include "editing/AngleWrap.h"
#include "editing/ElementTypeNames.h"

namespace {

// Non-finite inputs play two parts below: as the angle they are garbage that becomes 0, while as a
// base or range end they make the call fail with the value unchanged.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(NormalizeAngle, WrapsIntoOneTurnFromTheBase) {
  struct Case {
    double angle, base, expected;
  };
  // The base is the low end of the turn: 99 from base -3 loses 16 turns, 32 * pi or about 100.53,
  // and lands near -1.53.
  const Case cases[] = {
      {-kPi / 2, 0, 3 * kPi / 2},   {7.0, 0, 7.0 - 2 * kPi},     {1.0, 0, 1.0},
      {-4.0, -kPi, -4.0 + 2 * kPi}, {99.0, -3, 99.0 - 32 * kPi},
  };
  for (const Case& c : cases) {
    double a = c.angle;
    EXPECT_TRUE(NormalizeAngle(a, c.base)) << c.angle;
    EXPECT_NEAR(a, c.expected, 1e-12) << c.angle;
    EXPECT_GE(a, c.base);
    EXPECT_LE(a, c.base + 2 * kPi);
  }
}

TEST(NormalizeAngle, GarbageBecomesZeroAndUnreachableBasesAreRefused) {
  // Size alone makes an angle garbage: 150 and -100.5 are refused although finite, while 99 above
  // still wraps.
  for (double garbage : {150.0, -100.5, kNaN, kInf, -kInf}) {
    double a = garbage;
    EXPECT_FALSE(NormalizeAngle(a, 0));
    EXPECT_EQ(a, 0.0) << garbage;
  }
  // A base no run of 2*pi steps reaches would loop forever: refused, the angle left alone.
  for (double base : {kNaN, kInf, 1e300, -1e300}) {
    // At 1e300 neighbouring doubles lie much further apart than 2*pi, so adding a turn to a value
    // that large changes nothing.
    double a = 1.0;
    EXPECT_FALSE(NormalizeAngle(a, base)) << base;
    EXPECT_EQ(a, 1.0);
  }
}

TEST(WrapIntoRange, WrapsByThePeriodAndRefusesNoPeriod) {
  // The period is high minus low, here 2: 7.5 comes down three periods to 1.5, and -0.5 goes up
  // one to the same value.
  double v = 7.5;
  EXPECT_TRUE(WrapIntoRange(v, 0, 2));
  EXPECT_NEAR(v, 1.5, 1e-12);
  v = -0.5;
  EXPECT_TRUE(WrapIntoRange(v, 0, 2));
  EXPECT_NEAR(v, 1.5, 1e-12);
  v = 200;
  EXPECT_FALSE(WrapIntoRange(v, 0, 2));
  EXPECT_EQ(v, 0.0);
  // With low at 0 these ends give a period of zero, NaN or infinity; the value stays 5, unlike the
  // oversized 200, which is zeroed.
  for (double high : {0.0, kNaN, kInf}) {
    v = 5;
    EXPECT_FALSE(WrapIntoRange(v, 0, high)) << high;
    EXPECT_EQ(v, 5.0);
  }
}

TEST(ElementTypeNames, NamesByCode) {
  struct Case {
    int code;
    const char* name;
  };
  // Different codes may share a name, as 13 and 15 do. Code 24 has an empty name although codes on
  // both sides of it have one, and 0, 29 and -1 also give an empty name rather than fail.
  const Case cases[] = {{1, "Line"},
                        {2, "Construction line"},
                        {9, "Elliptical Arc"},
                        {11, "Smart Shape"},
                        {13, "Text"},
                        {15, "Text"},
                        {16, "Raster image"},
                        {17, "Dimension"},
                        {23, "Dimension"},
                        {24, ""},
                        {27, "External Reference file (XRef)"},
                        {28, "Print area"},
                        {0, ""},
                        {29, ""},
                        {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(GetElementTypeName(c.code), c.name) << c.code;
}

}  // namespace
