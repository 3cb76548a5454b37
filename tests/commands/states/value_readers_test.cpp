// The readers of typed values and the starters that format their prompts: each reader keeps its
// value when it fails, so Enter keeps a state's default.
#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "../interpreter/CommandDriver.h"
#include "commands/states/ValueReaders.h"
#include "platform/messages/Message.h"

namespace value_readers_test {

using command_driver::Driver;
namespace c = commands;

TEST(ValueReaders, NumbersAndAnglesGoThroughTheCalculator) {
  // The factor multiplies the calculated result: 2*3 with factor 2 gives 12. An empty text fails
  // silently, being a plain Enter, while a bad name, LN(0) and a product too large for a double
  // each fail with one message.
  const struct {
    const char* text;
    double factor;
    int ok;
    double value;  // 7 when kept
    std::size_t messages;
  } cases[] = {
      {"2*3", 2, 1, 12, 0}, {"-1.5", 1, 1, -1.5, 0}, {"", 1, 0, 7, 0},
      {"X", 1, 0, 7, 1},    {"+LN(0)", 1, 0, 7, 1},  {"1E308*1E308", 1, 0, 7, 1},
  };
  for (const auto& t : cases) {
    // A new sink for each case starts the message count at zero.
    platform::ScopedRecordingSink sink;
    CExprParser calculator;
    double value = 7;
    EXPECT_EQ(c::LeggiNumero(calculator, t.text, value, t.factor), t.ok) << t.text;
    EXPECT_EQ(value, t.value) << t.text;
    EXPECT_EQ(sink->Messages().size(), t.messages) << t.text;
  }
  CExprParser calculator;
  double radians = 7;
  // Angles are typed in degrees and returned in radians, so 90 becomes pi / 2. The empty text
  // after it must leave that value in place.
  EXPECT_EQ(c::LeggiAngolo(calculator, "90", radians), 1);
  EXPECT_NEAR(radians, std::numbers::pi / 2, 1e-15);
  EXPECT_EQ(c::LeggiAngolo(calculator, "", radians), 0);
  EXPECT_NEAR(radians, std::numbers::pi / 2, 1e-15);
}

TEST(ValueReaders, IntegersAreTheWholeText) {
  // A number followed by anything else is refused as a whole: 12abc does not become 12, nor 1.5
  // become 1. Blanks around the number and a single sign are accepted, and a value too large for
  // an int is refused rather than cut.
  const struct {
    const char* text;
    int ok;
    int value;  // 5 when kept
  } cases[] = {
      {"12", 1, 12}, {" -7 ", 1, -7}, {"+3", 1, 3},          {"", 0, 5},   {"12abc", 0, 5}, {"1.5", 0, 5},
      {"-", 0, 5},   {"+-1", 0, 5},   {"99999999999", 0, 5}, {"  ", 0, 5},
  };
  for (const auto& t : cases) {
    int value = 5;
    EXPECT_EQ(c::LeggiIntero(t.text, value), t.ok) << t.text;
    EXPECT_EQ(value, t.value) << t.text;
  }
  long wide = 0;
  // The text that LeggiIntero refused fits here, given a long of 64 bits.
  EXPECT_EQ(c::LeggiLong("99999999999", wide), 1);
  EXPECT_EQ(wide, 99999999999L);
}

TEST(ValueReaders, TextsAndOptionLetters) {
  std::string text = "kept";
  EXPECT_EQ(c::LeggiTesto("", text), 0);
  EXPECT_EQ(text, "kept");
  // Blanks and tabs are trimmed at both ends, while the one between the words stays.
  EXPECT_EQ(c::LeggiTesto("  A B \t", text), 1);
  EXPECT_EQ(text, "A B");

  const struct {
    const char* text;
    int ok;
    int index;  // 0 when kept
  } cases[] = {{"YES", 1, 1}, {"N", 1, 0}, {"", 1, 0}, {"X", 0, 0}, {"y", 0, 0}};
  // The first letter is looked up in "NY", so YES gives index 1. Enter succeeds and keeps the
  // default, whereas an unknown letter fails. A small y is unknown too, as the comparison minds
  // case.
  for (const auto& t : cases) {
    int index = 0;
    EXPECT_EQ(c::LeggiOpzione(t.text, "NY", index), t.ok) << t.text;
    EXPECT_EQ(index, t.index) << t.text;
  }
}

TEST(ValueReaders, LengthTextsHaveTheirDecimals) {
  EXPECT_EQ(c::FormatLunghezza(1.23456, 2), "1.23");
  EXPECT_EQ(c::FormatLunghezza(5, 0), "5");
  // A negative count of decimals falls back to six, the default of printf.
  EXPECT_EQ(c::FormatLunghezza(0.5, -1), "0.500000");
  const std::string huge = c::FormatLunghezza(1e300, 2);
  // 1e300 has 301 digits before the point, and the point and two decimals bring it to 304.
  EXPECT_EQ(huge.size(), 304u) << "the whole number, not a cut buffer";
  EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
  // The decimals are capped at 17: one digit, the point and 17 decimals make 19 characters.
  EXPECT_EQ(c::FormatLunghezza(1, 1000000000).size(), 19u) << "no text longer than a double's digits";
}

TEST(ValueReaders, FormattedStartersFillTheirPrompts) {
  Driver d;
  d.session.AvviaStatoFormato(c::SnapSpacingX, "Specify X spacing <%.4lf>", 2.5);
  EXPECT_EQ(d.session.stateCode, c::SnapSpacingX);
  EXPECT_EQ(d.LastLine(), "Specify X spacing <2.5000>: ");
  d.session.AvviaStatoTesto(c::BridgeLength, "Insert bridge length <%s>", "5.00", true);
  EXPECT_EQ(d.LastLine(), "Insert bridge length <5.00>: ");
  EXPECT_FALSE(d.session.pointInput);
  // The two starts are of different states, so both are recorded. Starting one state twice would
  // leave a single record.
  EXPECT_EQ(d.session.history.GetSize(), 2);
}

TEST(ValueReaders, AutomaticEnterRunsOnlyWithItsFlag) {
  Driver d;
  d.Type("zoom");
  // The flag is still off, so this call must do nothing and the zoom options stay open. After the
  // flag is set, the same call acts as Enter and ends the command.
  d.interpreter.InvioAutomatico();
  EXPECT_EQ(d.session.stateCode, c::ZoomOptions);
  d.session.autoEnter = true;
  d.interpreter.InvioAutomatico();
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_TRUE(d.host.Called("ZoomFactor 1.000000")) << "Enter at the zoom options zooms by 1";
}

}  // namespace value_readers_test
