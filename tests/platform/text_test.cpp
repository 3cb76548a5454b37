// Windows-1252 conversion, locale-free numbers and the printf-style formatter.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "platform/strings/Text.h"

using namespace platform;

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252, yet they too must come
// back unchanged.
TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252, KnownCharacters) {
  // A hex escape swallows every hex digit after it: \x93 ends at the q only because q is not one.
  // A text beginning with a to f would need a split literal.
  struct Case {
    std::string cp1252, utf8;
  } cases[] = {
      {"\x80", "\u20AC"},  // euro sign sits in the 0x80 block
      {"\xE8", "\u00E8"},  // e grave, Latin-1 range
      {"\x93quoted\x94", "\u201Cquoted\u201D"},
      {"\xB0", "\u00B0"},  // degree sign, used in angle texts
      {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

// One question mark stands for a whole character, whether it took three bytes or four.
TEST(Cp1252, UnmappableAndMalformedBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1252("a\u4E2Db"), "a?b");            // CJK
  EXPECT_EQ(Utf8ToCp1252("x\U0001F600y"), "x?y");        // emoji, 4-byte sequence
  EXPECT_EQ(Utf8ToCp1252(std::string("\xC3", 1)), "?");  // truncated sequence
  // 0xFF and 0xFE never occur in UTF-8, so each is replaced alone and reading resumes at the o.
  EXPECT_EQ(Utf8ToCp1252("\xFF\xFEok"), "??ok");
}

TEST(Numbers, FormattingIgnoresTheLocale) {
  // A German locale would write a comma; files must not.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The next setlocale call may overwrite the string behind the pointer, so it is copied first.
  std::string saved = old ? old : "C";
  // A failed setlocale leaves the locale unchanged, so skipping here needs no restoring.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
  EXPECT_EQ(FormatFixed(0.02, 8), "0.02000000");
  EXPECT_EQ(FormatFixed(-1.5, 2), "-1.50");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(*ParseDouble("0.02"), 0.02);
  // The locale belongs to the whole process; later tests would otherwise run with the comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

// Compared with == and no tolerance: the text must carry enough digits to give the same double
// again.
TEST(Numbers, ShortestFormReadsBackExactly) {
  for (double v : {0.1, 1.0 / 3.0, 1e-300, -123456.789, 25.4}) EXPECT_EQ(*ParseDouble(FormatDouble(v)), v);
}

TEST(Numbers, StrictParsing) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12.5", true, 12.5}, {"  -3 ", true, -3}, {"+7", true, 7},     {"1e3", true, 1000},
      {"", false, 0},       {"abc", false, 0},   {"12abc", false, 0}, {"0,5", false, 0},
      {"1.2.3", false, 0},  {"nan", false, 0},   {"1e999", false, 0},
  };
  for (const auto& c : cases) {
    auto v = ParseDouble(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    // A refused text has no value to dereference; the line above has already recorded the
    // mismatch.
    if (c.ok && v) {
      EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
    }
  }
  EXPECT_EQ(*ParseInt("42"), 42);
  EXPECT_FALSE(ParseInt("4.2"));
  // Twenty nines exceed the 64-bit range, so this must be refused, not wrapped or clamped.
  EXPECT_FALSE(ParseInt("99999999999999999999"));
}

TEST(Printf, FormsUsedByMessagesAndFiles) {
  EXPECT_EQ(FormatPrintf("Modified Color in %i objects", {7LL}), "Modified Color in 7 objects");
  EXPECT_EQ(FormatPrintf("%s_Centina_#%i", {std::string("Right"), 3LL}), "Right_Centina_#3");
  EXPECT_EQ(FormatPrintf("%.8lf", {0.1}), "0.10000000");
  EXPECT_EQ(FormatPrintf("%.2f mm, 100%%", {2.0}), "2.00 mm, 100%");
}

// A placeholder without an argument of its kind stays in the output as written.
TEST(Printf, MissingOrMistypedArgumentsAreNotReadPastTheList) {
  EXPECT_EQ(FormatPrintf("The file '%s' is %i", {}), "The file '%s' is %i");
  EXPECT_EQ(FormatPrintf("%s", {1LL}), "%s");
}
