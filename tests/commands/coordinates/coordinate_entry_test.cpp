// Typed coordinates: absolute, relative, polar and direct-distance points, lengths with feet and
// inch marks in millimetre and inch drawings, marked angles, and the tokens refused or passed on.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "commands/coordinates/CoordinateEntry.h"
#include "platform/messages/Message.h"

namespace coordinate_entry_test {

namespace co = commands::coordinates;
using co::PointReading;

constexpr double kClose = 1e-9;
constexpr double kMillimetreDrawing = 1.0;
constexpr double kInchDrawing = 25.4;

struct PointCase {
  const char* text;
  PointReading reading;
  double x, y;   // the point read (the cursor when nothing was set)
  int messages;  // message boxes shown
};

// The cursor is at (4, 5), the last point at (1, 1), in a millimetre drawing.
TEST(CoordinateEntry, PointsReadFromTheCursorAndTheLastPoint) {
  const PointCase cases[] = {
      {"10,20", PointReading::Point, 10, 20, 0},
      {" 10,20", PointReading::Point, 10, 20, 0},
      {"-5,+6", PointReading::Point, -5, 6, 0},
      {"2*3,SQRT(16)", PointReading::Point, 6, 4, 0},
      {"@10,0", PointReading::Point, 11, 1, 0},
      {"@ -2,3", PointReading::Point, -1, 4, 0},
      {",5", PointReading::Point, 4, 5, 0},
      {"5,", PointReading::Point, 5, 5, 0},
      {",7", PointReading::Point, 4, 7, 0},
      {"@,5", PointReading::Point, 1, 6, 0},
      {"@5,", PointReading::Point, 6, 1, 0},
      {"10<90", PointReading::Point, 0, 10, 0},
      {"10>90", PointReading::Point, 0, 10, 0},
      {"10<", PointReading::Point, 10, 0, 0},
      {"@10<90", PointReading::Point, 1, 11, 0},
      {"2<45D30'", PointReading::Point, 2 * std::cos(45.5 * std::numbers::pi / 180),
       2 * std::sin(45.5 * std::numbers::pi / 180), 0},
      {"3,4<90", PointReading::Point, 3, 5, 1},        // a comma first: the polar mark is part of y
      {"25", PointReading::Point, 1 + 15, 1 + 20, 0},  // towards the cursor: direction (3, 4) / 5
      {"@25", PointReading::Point, 16, 21, 0},
      {"5,X", PointReading::Point, 5, 5, 1},       // x read, y's error shown, y kept
      {"+LN(0),3", PointReading::Point, 4, 3, 1},  // an infinite x is refused
      // A point's form none of whose parts evaluated is refused: never a click at the cursor.
      {"5X", PointReading::Refused, 4, 5, 1},
      {",", PointReading::Refused, 4, 5, 0},
      {"@,", PointReading::Refused, 4, 5, 0},
      {"1/0,2/0", PointReading::Refused, 4, 5, 2},
      {"5X<30", PointReading::Refused, 4, 5, 1},
      {"10<XX", PointReading::Refused, 4, 5, 1},
      {"-LN(0)", PointReading::Refused, 4, 5, 1},
      // No point's form: the token goes on to the keywords.
      {".5,1", PointReading::NotAPoint, 4, 5, 0},
      {"@", PointReading::NotAPoint, 4, 5, 0},
      {"@  ", PointReading::NotAPoint, 4, 5, 0},
      {"", PointReading::NotAPoint, 4, 5, 0},
      {"(1),2", PointReading::NotAPoint, 4, 5, 0},
      {"ZOOM", PointReading::NotAPoint, 4, 5, 0},
      {"X,Y", PointReading::NotAPoint, 4, 5, 0},  // a name first: a sign makes it a point ("+X,Y")
  };
  for (const PointCase& c : cases) {
    platform::ScopedRecordingSink sink;
    CExprParser calculator;
    CPunto2D point{4, 5};
    const co::CoordinateBase base{{1, 1}, kMillimetreDrawing};
    EXPECT_EQ(co::ParseCoordinate(calculator, c.text, base, point), c.reading) << c.text;
    EXPECT_NEAR(point.x, c.x, kClose) << c.text;
    EXPECT_NEAR(point.y, c.y, kClose) << c.text;
    EXPECT_EQ(static_cast<int>(sink->Messages().size()), c.messages) << c.text;
  }
}

TEST(CoordinateEntry, DirectDistanceWithTheCursorOnTheLastPointRunsAlongX) {
  CExprParser calculator;
  CPunto2D point{2, 3};
  EXPECT_EQ(co::ParseCoordinate(calculator, "7", {{2, 3}, kMillimetreDrawing}, point), PointReading::Point);
  EXPECT_NEAR(point.x, 9, kClose);
  EXPECT_NEAR(point.y, 3, kClose);
}

TEST(CoordinateEntry, MarkedLengthsInMillimetreAndInchDrawings) {
  const struct {
    const char* text;
    double factor;
    double length;
  } cases[] = {
      {"5'6\"", kInchDrawing, 66},       {"5'6\"", kMillimetreDrawing, 1676.4},
      {"2\"", kInchDrawing, 2},          {"2\"", kMillimetreDrawing, 50.8},
      {"5'", kInchDrawing, 60},          {"'6", kInchDrawing, 6},
      {"1+1'3*2\"\"", kInchDrawing, 30}, {"12", kInchDrawing, 12},
      {"12", kMillimetreDrawing, 12},    {"0.5'", kMillimetreDrawing, 152.4},
  };
  for (const auto& c : cases) {
    CExprParser calculator;
    double length = -1;
    EXPECT_TRUE(co::ValutaLunghezza(calculator, c.text, c.factor, length)) << c.text;
    EXPECT_NEAR(length, c.length, 1e-9) << c.text << " in a drawing of factor " << c.factor;
  }
  // The whole point in an inch drawing: five feet six inches along x.
  CExprParser calculator;
  CPunto2D point;
  EXPECT_EQ(co::ParseCoordinate(calculator, "5'6\",2\"", {{}, kInchDrawing}, point), PointReading::Point);
  EXPECT_NEAR(point.x, 66, kClose);
  EXPECT_NEAR(point.y, 2, kClose);
}

TEST(CoordinateEntry, MarkedLengthsThatCannotBeReadFail) {
  const struct {
    const char* text;
    double factor;
  } cases[] = {
      {"X'6", kInchDrawing}, {"5'X", kInchDrawing},           {"2\"3", kInchDrawing}, {"5'", 0.0},
      {"2\"", -25.4},        {"10^306'", kMillimetreDrawing},  // finite feet, but no finite number of millimetres
  };
  for (const auto& c : cases) {
    platform::ScopedRecordingSink sink;
    CExprParser calculator;
    double length = -1;
    EXPECT_FALSE(co::ValutaLunghezza(calculator, c.text, c.factor, length)) << c.text;
    EXPECT_EQ(sink->Messages().size(), 1u) << c.text << ": one message names the failed part";
  }
}

TEST(CoordinateEntry, MarkedAnglesAddTheirPartsAsTheyStand) {
  const struct {
    const char* text;
    double degrees;
  } cases[] = {
      {"-10D30'", -9.5},
      {"45D30'", 45.5},
      {"10D30'36\"", 10.51},
      {"90", 90},
      {"30'", 0.5},
      {"36\"", 0.01},
      {"1D", 1},
      {"", 0},
      {"45\xB0", 45},
      {"45\xB0"
       "30'",
       45.5},
      {"2*45D", 90},
      {"ATAN(1)", 45},
      // The command line's text is UTF-8: its degree sign is two bytes.
      {"45\xC2\xB0", 45},
      {"45\xC2\xB0"
       "30'",
       45.5},
  };
  for (const auto& c : cases) {
    CExprParser calculator;
    double degrees = -1;
    EXPECT_TRUE(co::ValutaAngolo(calculator, c.text, degrees)) << c.text;
    EXPECT_NEAR(degrees, c.degrees, 1e-12) << c.text;
  }
  for (const char* bad : {"XD", "10DX'", "10D30'X\"", "1/0", "10^308*1.79D10^308*1.79'"}) {
    platform::ScopedRecordingSink sink;
    CExprParser calculator;
    double degrees = -1;
    EXPECT_FALSE(co::ValutaAngolo(calculator, bad, degrees)) << bad;
    EXPECT_EQ(sink->Messages().size(), 1u) << bad << ": a failed part stops the later ones";
  }
}

TEST(CoordinateEntry, ACoordinateBeyondTheDoublesFailsAlone) {
  platform::ScopedRecordingSink sink;
  CExprParser calculator;
  CPunto2D point{3, 4};
  EXPECT_EQ(co::ParseCoordinate(calculator, "@10^308,5", {{1e308, 0}, kMillimetreDrawing}, point), PointReading::Point);
  EXPECT_EQ(point.x, 1e308) << "x keeps the last point's";
  EXPECT_EQ(point.y, 5);
  EXPECT_EQ(sink->Messages().size(), 1u);
  point = {1.5e308, 0};  // a direct distance along x from the last point, past the largest double
  EXPECT_EQ(co::ParseCoordinate(calculator, "10^308", {{1e308, 0}, kMillimetreDrawing}, point), PointReading::Refused);
  EXPECT_EQ(point.x, 1.5e308);
}

TEST(CoordinateEntry, VariablesOfTheCalculatorReachThePoint) {
  CExprParser calculator;
  calculator.Compute("W=12");
  CPunto2D point;
  EXPECT_EQ(co::ParseCoordinate(calculator, "+W/2,W/3", {{}, kMillimetreDrawing}, point), PointReading::Point);
  EXPECT_NEAR(point.x, 6, kClose);
  EXPECT_NEAR(point.y, 4, kClose);
}

}  // namespace coordinate_entry_test
