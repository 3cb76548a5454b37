// The edit controls' rules without a window: which characters each kind lets through, how texts
// read (',' as the decimal point, the leading number of pasted junk), the arrow and page steps, the
// spin with and without Shift and its clamping, and the millimetre/inch conversions of the lengths.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../AppTestSupport.h"
#include "app/controls/EditLogic.h"
#include "settings/options/UnitaMisura.h"

namespace {

using K = app::EditKind;
using V = app::CharVerdict;

struct CharCase {
  app::EditKind kind;
  std::string chars;
  app::CharVerdict verdict;
};

// The verdict for a refused character depends on the kind: the numeric kinds answer Drop, the two
// name kinds Beep.
TEST(EditLogic, CharacterFilterOfEveryKind) {
  const std::vector<CharCase> cases = {
      {K::Integer, "0123456789-", V::Pass},
      {K::Integer, ".,+ae ", V::Drop},
      {K::IntegerPos, "0123456789", V::Pass},
      {K::IntegerPos, "-.,", V::Drop},
      {K::Number, "09.,-", V::Pass},
      {K::Number, "+eE x", V::Drop},
      {K::Length, "09.,-", V::Pass},
      {K::Length, "+e", V::Drop},
      {K::NumberPos, "09.,", V::Pass},
      {K::NumberPos, "-+", V::Drop},
      {K::LengthPos, "09.,", V::Pass},
      {K::LengthPos, "-", V::Drop},
      {K::FileName, "aZ09 -_()[]{}+!~`'#", V::Pass},
      {K::FileName, "*:\\|.\"<>/?", V::Beep},
      {K::StyleName, "aZ09_#$", V::Pass},
      {K::StyleName, "*:\\|.\"<>/?()[]{}+- !~`'", V::Beep},
  };
  for (const CharCase& c : cases) {
    app::EditLogic edit(c.kind);
    for (char ch : c.chars) {
      // Plain char may be signed; the cast keeps the code within 0 to 255.
      EXPECT_EQ(edit.FilterChar(static_cast<unsigned char>(ch)), c.verdict)
          << "kind " << static_cast<int>(c.kind) << " char '" << ch << "'";
    }
  }
}

// Codes below 32 carry editing keys such as backspace (8) and Ctrl+C (3), so they must pass in
// every kind, even in a character filter that allows nothing but "0". For the names, 127 is the
// last code that can pass, and from 128 on they beep.
TEST(EditLogic, ControlCharactersPassAndHighCodesStopTheNames) {
  for (K kind : {K::Integer, K::IntegerPos, K::Number, K::NumberPos, K::Length, K::LengthPos, K::FileName, K::StyleName,
                 K::CharFilter}) {
    app::EditLogic edit(kind);
    edit.SetAllowedChars("0");
    for (int code : {8, 3, 22, 24, 26, 31}) EXPECT_EQ(edit.FilterChar(code), V::Pass) << code;
  }
  for (K kind : {K::FileName, K::StyleName}) {
    app::EditLogic edit(kind);
    EXPECT_EQ(edit.FilterChar(127), V::Pass);
    for (int code : {128, 0xE9, 255, kCharOutsideCodePage}) EXPECT_EQ(edit.FilterChar(code), V::Beep) << code;
  }
}

TEST(EditLogic, CharFilterSetsReplaceEachOtherAndCleanTheText) {
  app::EditLogic edit(K::CharFilter);
  EXPECT_EQ(edit.FilterChar('x'), V::Pass);  // both sets empty: everything passes
  edit.SetText("12a.5");
  edit.SetAllowedChars("0123456789");
  EXPECT_EQ(edit.Text(), "125");
  EXPECT_EQ(edit.FilterChar('.'), V::Beep);
  EXPECT_EQ(edit.FilterChar('7'), V::Pass);
  // SetText does not filter: letters go in although only digits are allowed at this point. The
  // next call drops the digit rule before it cleans, otherwise "ac" would not survive.
  edit.SetText("a-b-c");
  edit.SetRefusedChars("-b");
  EXPECT_EQ(edit.Text(), "ac");
  // The allowed set is gone: only the refused characters are stopped now.
  EXPECT_EQ(edit.FilterChar('x'), V::Pass);
  EXPECT_EQ(edit.FilterChar('-'), V::Beep);
}

struct ReadCase {
  app::EditKind kind;
  std::string text;
  double value;
};

// Reading skips leading blanks, takes the longest valid number and ignores the rest: "1,5,7" gives
// 1.5, an unfinished exponent as in "1e" gives 1, and text without a leading number gives 0.
// Integers cut off the fraction. Of the positive kinds only the length drops a minus sign; the
// other two return it.
TEST(EditLogic, GettersReadTheLeadingNumber) {
  const std::vector<ReadCase> cases = {
      {K::Integer, "", 0},      {K::Integer, "12abc", 12}, {K::Integer, "  -7", -7},      {K::Integer, "+8", 8},
      {K::Integer, "x12", 0},   {K::Integer, "3.9", 3},    {K::IntegerPos, "-4", -4},     {K::Number, "", 0},
      {K::Number, "2,5", 2.5},  {K::Number, "12abc", 12},  {K::Number, " -0.25x", -0.25}, {K::Number, "1e3", 1000},
      {K::Number, "1e", 1},     {K::Number, ".5", 0.5},    {K::Number, "-", 0},           {K::Number, "1,5,7", 1.5},
      {K::NumberPos, "-3", -3}, {K::Length, "-2,5", -2.5}, {K::LengthPos, "-2,5", 2.5},
  };
  for (const ReadCase& c : cases) {
    app::EditLogic edit(c.kind);
    edit.SetText(c.text);
    // Each family has its own getter. Without a unit object the length getter returns the number
    // unconverted.
    const double read = (c.kind == K::Integer || c.kind == K::IntegerPos) ? edit.GetInt()
                        : (c.kind == K::Length || c.kind == K::LengthPos) ? edit.GetLength()
                                                                          : edit.GetNumber();
    EXPECT_DOUBLE_EQ(read, c.value) << "'" << c.text << "'";
  }
}

TEST(EditLogic, IntegersSaturateInsteadOfWrapping) {
  app::EditLogic edit(K::Integer);
  edit.SetText("99999999999999999999999");
  EXPECT_EQ(edit.GetLong(), LONG_MAX);
  // The int getter limits the value a second time; simply narrowing LONG_MAX could turn it into
  // -1.
  EXPECT_EQ(edit.GetInt(), INT_MAX);
  edit.SetText("-99999999999999999999999");
  EXPECT_EQ(edit.GetLong(), LONG_MIN);
  // Taking 10 from LONG_MIN would overflow, so the step has to stop at the limit.
  edit.Step(app::EditStepKey::PageDown);
  EXPECT_EQ(edit.GetLong(), LONG_MIN);
}

// One key press on a given start text. The decimals matter because a step writes its result with
// the count that the edit remembers.
struct StepCase {
  app::EditKind kind;
  std::string start;
  int decimals;  // set through SetNumber before the key; -1 leaves the text as given
  app::EditStepKey key;
  std::string expected;
};

// Integers step by 1 and 10. The others step by 1 % or 10 % of the value, but at least 0.5 or 2.5:
// 100 goes up to 101, while 10 goes up to 10.5. The share is taken from the signed value, so -100
// falls back to the minimum and PageDown gives -102.5. From zero, or as near to it as 0.00005,
// both keys step by 1. Below zero the positive number stops at 0, while the positive length drops
// the sign, so 0 goes down to 1.00.
TEST(EditLogic, KeyboardSteps) {
  using E = app::EditStepKey;
  const std::vector<StepCase> cases = {
      {K::Integer, "5", -1, E::Up, "6"},
      {K::Integer, "5", -1, E::PageDown, "-5"},
      {K::Integer, "", -1, E::Down, "-1"},
      {K::IntegerPos, "5", -1, E::PageDown, "0"},
      {K::IntegerPos, "0", -1, E::Down, "0"},
      {K::IntegerPos, "5", -1, E::PageUp, "15"},
      {K::Number, "0", 3, E::Up, "1.000"},
      {K::Number, "0", 3, E::Down, "-1.000"},
      {K::Number, "100", 0, E::PageUp, "110"},
      {K::Number, "100", 0, E::Up, "101"},
      {K::Number, "10", 1, E::PageUp, "12.5"},
      {K::Number, "10", 1, E::Up, "10.5"},
      {K::Number, "-100", 1, E::PageDown, "-102.5"},
      {K::Number, "-100", 1, E::PageUp, "-97.5"},
      {K::Number, "0.00005", -1, E::PageUp, "1.00"},
      {K::NumberPos, "0.3", 2, E::Down, "0.00"},
      {K::NumberPos, "0", 2, E::Down, "0.00"},
      {K::NumberPos, "0", 2, E::PageUp, "1.00"},
      {K::NumberPos, "200", 1, E::Down, "198.0"},
      {K::Length, "0", -1, E::Down, "-1.00"},
      {K::Length, "100", -1, E::PageDown, "90.00"},
      {K::LengthPos, "0.3", -1, E::Down, "0.20"},
      {K::LengthPos, "0", -1, E::Down, "1.00"},
  };
  for (const StepCase& c : cases) {
    app::EditLogic edit(c.kind);
    edit.SetText(c.start);
    // Writing the number back makes the edit remember the decimals; cases with -1 show the default
    // of two.
    if (c.decimals >= 0) edit.SetNumber(edit.GetNumber(), c.decimals);
    // True means that the kind handles the key, not that the value moved: a positive integer at 0
    // stays "0" on Down and still reports true.
    EXPECT_TRUE(edit.Step(c.key));
    EXPECT_EQ(edit.Text(), c.expected) << "kind " << static_cast<int>(c.kind) << " from '" << c.start << "'";
  }
}

// False tells the caller to pass the key on. The text is a number on purpose, so a step taken by
// mistake would show.
TEST(EditLogic, NameKindsLeaveTheKeysToTheEdit) {
  for (K kind : {K::FileName, K::StyleName, K::CharFilter}) {
    app::EditLogic edit(kind);
    edit.SetText("12");
    EXPECT_FALSE(edit.Step(app::EditStepKey::Up));
    EXPECT_EQ(edit.Text(), "12");
  }
}

// One spin with its bounds. The changed flag also fixes the expected beep, since a spin beeps
// exactly when it is refused.
struct SpinCase {
  app::EditKind kind;
  std::string start;
  int delta;
  bool shift;
  double minimum, maximum;
  bool changed;
  std::string expected;
};

// Every case spins with a small step of 0.5 and a large one of 5. A result beyond a bound is cut
// to it and still counts as changed: 99.8 + 0.5 becomes 100.00, and 1 - 5 becomes 0.00. Only a
// value already at the bound is refused, and its text is left as it was, "100" and not "100.00".
// With a minimum of -10 the positive number reaches 3 - 5 = -2 and writes it without the sign.
TEST(EditLogic, SpinSteps) {
  const std::vector<SpinCase> cases = {
      // The up arrow gives delta -1 and raises the value; Shift takes the large step.
      {K::Number, "1.000", -1, false, 0, 100, true, "1.50"},
      {K::Number, "1", -1, true, 0, 100, true, "6.00"},
      {K::Number, "1", 1, false, 0, 100, true, "0.50"},
      {K::Number, "1", 1, true, 0, 100, true, "0.00"},
      {K::Number, "99.8", -1, false, 0, 100, true, "100.00"},
      {K::Number, "100", -1, false, 0, 100, false, "100"},
      {K::Number, "0", 1, false, 0, 100, false, "0"},
      {K::Number, "-5", -1, false, 0, 100, true, "0.00"},
      {K::NumberPos, "3", 1, true, -10, 100, true, "2.00"},
      {K::LengthPos, "1", 1, false, 0.25, 100, true, "0.50"},
      {K::LengthPos, "0.25", 1, false, 0.25, 100, false, "0.25"},
      // The plain length has no bounds and always writes.
      {K::Length, "1", 1, true, 0, 100, true, "-4.00"},
      {K::Length, "7", 0, false, 0, 100, true, "7.00"},
  };
  for (const SpinCase& c : cases) {
    app::EditLogic edit(c.kind);
    edit.SetText(c.start);
    const app::SpinResult r = edit.Spin(c.delta, 0.5, 5.0, c.minimum, c.maximum, c.shift);
    EXPECT_EQ(r.changed, c.changed) << c.start;
    EXPECT_EQ(r.beep, !c.changed) << c.start;
    EXPECT_EQ(edit.Text(), c.expected) << "kind " << static_cast<int>(c.kind) << " from '" << c.start << "'";
  }
}

// The decimals are state that outlives a single call: SetNumber stores them, a successful spin
// resets them to two, and later key steps write with whatever was stored last.
TEST(EditLogic, SuccessfulSpinWritesTwoDecimalsFromThenOn) {
  app::EditLogic edit(K::Number);
  edit.SetNumber(4, 3);
  EXPECT_EQ(edit.Text(), "4.000");
  EXPECT_TRUE(edit.Spin(-1, 1, 10, 0, 100, false).changed);
  EXPECT_EQ(edit.Text(), "5.00");
  edit.Step(app::EditStepKey::Down);  // 5 steps by the 0.5 floor, with the decimals the spin left
  EXPECT_EQ(edit.Text(), "4.50");
  // A spin refused at the bound keeps the remembered decimals.
  edit.SetNumber(100, 3);
  EXPECT_FALSE(edit.Spin(-1, 1, 10, 0, 100, false).changed);
  // A tenth of 100 is 10, and the three decimals in the result prove that the refused spin left
  // them alone.
  edit.Step(app::EditStepKey::PageDown);
  EXPECT_EQ(edit.Text(), "90.000");
}

// The sign is dropped on writing only; the getter of this kind still returns a minus that was set
// as text.
TEST(EditLogic, NumberPosWritesTheAbsoluteValue) {
  app::EditLogic edit(K::NumberPos);
  edit.SetNumber(-2.345, 1);
  EXPECT_EQ(edit.Text(), "2.3");
}

// The home is declared before the units, so it is in place when they are built and remains until
// they are destroyed.
class EditLengthUnits : public ::testing::Test {
 protected:
  apptest::ScopedHome home_{"edit_units"};
  CUnitaMisura units_;
};

TEST_F(EditLengthUnits, InchesOnScreenMillimetresInside) {
  units_.SetCode(kUnitInches);
  // The edit is given the address of the fixture's unit object, which lives longer than the edit.
  app::EditLogic edit(K::Length, &units_);
  edit.SetLength(25.4);
  // Inches default to three decimals, millimetres to two.
  EXPECT_EQ(edit.Text(), "1.000");
  edit.SetLength(25.4, 1);
  EXPECT_EQ(edit.Text(), "1.0");
  // The last argument writes the millimetres unconverted. A count of 0 decimals means the default
  // here, hence "25.40" and not "25".
  edit.SetLength(25.4, 0, true);
  EXPECT_EQ(edit.Text(), "25.40");
  edit.SetLength(25.4, 3, true);
  EXPECT_EQ(edit.Text(), "25.400");
  edit.SetText("1");
  EXPECT_DOUBLE_EQ(edit.GetLength(), 25.4);
  EXPECT_DOUBLE_EQ(edit.GetLength(true), 1.0);
  edit.SetText("0,5");
  // The decimal comma is read before the conversion: 0.5 inch times 25.4 is 12.7 mm.
  EXPECT_DOUBLE_EQ(edit.GetLength(), 12.7);
}

// The text is converted to millimetres, stepped there and converted back, so steps and bounds have
// the same size in either unit.
TEST_F(EditLengthUnits, StepsAreMillimetresWhateverTheUnit) {
  units_.SetCode(kUnitInches);
  app::EditLogic edit(K::Length, &units_);
  edit.SetText("0");
  edit.Step(app::EditStepKey::Up);  // 1 mm from zero, shown in inches
  // 1 / 25.4 is 0.03937, shown with three decimals.
  EXPECT_EQ(edit.Text(), "0.039");
  edit.SetLength(25.4);
  edit.Step(app::EditStepKey::PageUp);  // 10 % of 25.4 mm is 2.54 mm: above the 2.5 mm floor
  // 25.4 + 2.54 = 27.94 mm, which is 1.1 inches.
  EXPECT_EQ(edit.Text(), "1.100");
  app::EditLogic pos(K::LengthPos, &units_);
  pos.SetText("1");
  EXPECT_TRUE(pos.Spin(-1, 25.4, 254, 0, 1000, false).changed);
  EXPECT_EQ(pos.Text(), "2.000");
  // The bounds are millimetres too: the 2 inches on screen are 50.8 mm, exactly the maximum, so
  // the spin is refused.
  EXPECT_FALSE(pos.Spin(-1, 25.4, 254, 0, 50.8, false).changed);
}

TEST_F(EditLengthUnits, MillimetresShowHundredths) {
  units_.SetCode(kUnitMillimetres);
  app::EditLogic edit(K::LengthPos, &units_);
  // A positive length loses its sign on writing, and the default of two decimals cuts the display
  // to 3.14.
  edit.SetLength(-3.14159);
  EXPECT_EQ(edit.Text(), "3.14");
  edit.SetText("0.3");
  // The 0.5 mm minimum step leads to -0.2, which is written without its sign.
  edit.Step(app::EditStepKey::Down);
  EXPECT_EQ(edit.Text(), "0.20");
}

}  // namespace
