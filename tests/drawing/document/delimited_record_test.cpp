// Delimited text records: field parsing with its messages, strict locale-free numbers, and the
// round trip of text fields that hold the delimiter itself.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "drawing/document/records/DelimitedRecord.h"
#include "platform/messages/Message.h"

namespace {

// One call of ReadString: `record` goes in, and the other members are what must come out. `rest`
// is the record after the call, so a refused field shows up as `rest` equal to `record`.
struct ReadCase {
  // Becomes the test's suffix through the generator at the end of the suite, so it must be unique
  // and hold only letters, digits and underscores.
  const char* name;
  std::string record;
  int result;
  std::string text;
  std::string rest;
  std::string message;  // "" when none is shown
};

class ReadStringTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadStringTest, TakesOneFieldOffTheFront) {
  const ReadCase& c = GetParam();
  platform::ScopedRecordingSink sink;
  CRecordDelimitato parser;
  std::string record = c.record;
  // Starts as a value no case expects, so a failing read passes only if it clears the text instead
  // of leaving it untouched.
  std::string text = "stale";
  EXPECT_EQ(parser.ReadString(record, text), c.result);
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(record, c.rest);
  const auto messages = sink->Messages();
  if (c.message.empty()) {
    EXPECT_TRUE(messages.empty());
  } else {
    // ASSERT rather than EXPECT, because the next lines index the first message and must not run
    // on an empty list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, c.message);
    EXPECT_EQ(messages[0].buttons, platform::MessageButtons::Ok);
  }
}

// Read without C++ escapes, DoubledQuoteIsOneQuote is "5""",1: the opening quote, 5, a doubled
// quote that yields one, the closing quote, then the separator, leaving 1. A quoted last field may
// end with the record, but an unquoted one without a separator fails. Both reported failures keep
// the record whole, and an empty record fails without a message.
INSTANTIATE_TEST_SUITE_P(Cases, ReadStringTest,
                         testing::Values(ReadCase{"QuotedWithSeparatorInside", "\"a,b\",7", 1, "a,b", "7", ""},
                                         ReadCase{"UnquotedFieldIsSkipped", "7,x", 1, "", "x", ""},
                                         ReadCase{"UnclosedQuote", "\"abc,7", 0, "", "\"abc,7",
                                                  "Alphanumeric field without delimiter"},
                                         ReadCase{"LastFieldWithoutSeparator", "\"x\"", 1, "x", "", ""},
                                         ReadCase{"EmptyRecordNoMessage", "", 0, "", "", ""},
                                         ReadCase{"UnquotedLastFieldWithoutSeparator", "abc", 0, "", "abc",
                                                  "Record without field separator"},
                                         ReadCase{"DoubledQuoteIsOneQuote", "\"5\"\"\",1", 1, "5\"", "1", ""},
                                         ReadCase{"EmptyQuotedField", "\"\",2", 1, "", "2", ""},
                                         ReadCase{"LineFeedEndsField", "\"a\"\nnext", 1, "a", "next", ""},
                                         ReadCase{"JunkAfterClosingQuoteDropped", "\"a\"zz,b", 1, "a", "b", ""}),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(DelimitedRecord, ReadStringWithoutDelimiterTakesTheRawField) {
  CRecordDelimitato parser;
  // Zero turns quoting off: the quotes come back as part of the text, and only the first field and
  // its separator are cut, so the line feed stays for the next read.
  parser.delimiter = 0;
  std::string record = "\"q\",r\n";
  std::string text;
  EXPECT_EQ(parser.ReadString(record, text), 1);
  EXPECT_EQ(text, "\"q\"");
  EXPECT_EQ(record, "r\n");
}

TEST(DelimitedRecord, ReadDoubleTakesTheNumberAndCutsAfterTheSeparator) {
  platform::ScopedRecordingSink sink;
  CRecordDelimitato parser;
  std::string record = "12.5,abc";
  double v = 0;
  EXPECT_EQ(parser.ReadDouble(record, v), 1);
  EXPECT_DOUBLE_EQ(v, 12.5);
  EXPECT_EQ(record, "abc");
  // No separator follows: the message, and the record is left alone.
  EXPECT_EQ(parser.ReadDouble(record, v), 0);
  EXPECT_EQ(record, "abc");
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Record without field separator");
}

// Unlike ReadString, which fails silently on an empty record, each number reader reports it, hence
// two messages for the two calls. Both also overwrite the output with -1.
TEST(DelimitedRecord, EmptyRecordIsReportedForNumbers) {
  platform::ScopedRecordingSink sink;
  CRecordDelimitato parser;
  std::string record;
  double d = 0;
  int i = 0;
  EXPECT_EQ(parser.ReadDouble(record, d), 0);
  EXPECT_EQ(d, -1.0);
  EXPECT_EQ(parser.ReadInt(record, i), 0);
  EXPECT_EQ(i, -1);
  ASSERT_EQ(sink->Messages().size(), 2u);
  EXPECT_EQ(sink->Messages()[0].text, "Record empty");
}

// A field that is not wholly a number must fail, not read as 0 (or as its leading digits).
struct NumberCase {
  std::string field;
  bool ok;
  double value;
};

class StrictNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(StrictNumberTest, DoubleFieldIsParsedStrictly) {
  const NumberCase& c = GetParam();
  CRecordDelimitato parser;
  // The added separator makes the number itself the only possible cause of failure; without one
  // the read would fail anyway and leave the record alone.
  std::string record = c.field + ",next";
  // 99 is neither a case's value nor the failure value -1, so a reader that leaves the output
  // unset is caught.
  double v = 99;
  EXPECT_EQ(parser.ReadDouble(record, v), c.ok ? 1 : 0);
  EXPECT_EQ(v, c.ok ? c.value : -1.0);
  EXPECT_EQ(record, "next");  // the bad field is still consumed
}

// Blanks around a number and an exponent are accepted. An empty field, trailing letters, a doubled
// sign and a quoted number all fail.
INSTANTIATE_TEST_SUITE_P(Cases, StrictNumberTest,
                         testing::Values(NumberCase{"3.25", true, 3.25}, NumberCase{" -0.5 ", true, -0.5},
                                         NumberCase{"1e3", true, 1000}, NumberCase{"abc", false, 0},
                                         NumberCase{"", false, 0}, NumberCase{"12abc", false, 0},
                                         NumberCase{"--1", false, 0}, NumberCase{"\"7\"", false, 0}));

TEST(DelimitedRecord, IntFieldIsParsedStrictly) {
  CRecordDelimitato parser;
  // One record serves all five calls, which works only because a refused field is still consumed:
  // the three bad fields use up one call each before -7 is reached. 99999999999 is past the 32-bit
  // limit of 2147483647. The line feed ends the last field and is removed with it.
  std::string record = "42,4.5,x1,99999999999,-7\n";
  int v = 0;
  EXPECT_EQ(parser.ReadInt(record, v), 1);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(parser.ReadInt(record, v), 0);  // not an integer
  EXPECT_EQ(v, -1);
  EXPECT_EQ(parser.ReadInt(record, v), 0);  // junk
  EXPECT_EQ(parser.ReadInt(record, v), 0);  // beyond 32 bits
  EXPECT_EQ(parser.ReadInt(record, v), 1);
  EXPECT_EQ(v, -7);
  EXPECT_EQ(record, "");
}

TEST(DelimitedRecord, NumbersIgnoreTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied before the next setlocale call, which may overwrite the storage behind the returned
  // pointer.
  const std::string saved = previous ? previous : "C";
  // German writes a decimal comma, so a locale-bound writer would give 0,02 and the separator
  // would split it into two fields. A failed setlocale changes nothing, so skipping here needs no
  // restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "German locale not installed";
  CRecordDelimitato parser;
  std::string record;
  parser.AppendDouble(record, 0.02);
  EXPECT_EQ(record, "0.02,");
  double v = 0;
  EXPECT_EQ(parser.ReadDouble(record, v), 1);
  EXPECT_DOUBLE_EQ(v, 0.02);
  // The locale belongs to the whole process, so it is put back for later tests. The checks above
  // are EXPECT, which carry on after a failure and still reach this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(DelimitedRecord, AppendStringDoublesTheDelimiter) {
  CRecordDelimitato parser;
  std::string record;
  parser.AppendString(record, "5\"");
  EXPECT_EQ(record, "\"5\"\"\",");
}

TEST(DelimitedRecord, TextFieldsSurviveARoundTrip) {
  // Covers an empty text, the separator, a lone delimiter, delimiters at both ends, an apostrophe
  // and non-ASCII letters. The lone quote is the hardest: it is written as four quotes in a row.
  const std::string texts[] = {"plain", "", "with,comma", "5\" screw", "\"", "\"\"x\"", "it's", "ünïcode"};
  CRecordDelimitato parser;
  std::string record;
  for (const auto& t : texts) parser.AppendString(record, t);
  parser.AppendInt(record, 12);
  parser.AppendDouble(record, -3.75);
  parser.EndRecord(record);
  for (const auto& t : texts) {
    std::string text;
    // Stops at the first failure, since the following reads would start at the wrong field.
    ASSERT_EQ(parser.ReadString(record, text), 1);
    EXPECT_EQ(text, t);
  }
  int i = 0;
  double d = 0;
  EXPECT_EQ(parser.ReadInt(record, i), 1);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(parser.ReadDouble(record, d), 1);
  EXPECT_EQ(d, -3.75);
  EXPECT_EQ(record, "");
}

// With delimiter 0, appending it around the text would put zero bytes into the record. std::string
// keeps such bytes, so the comparison would show them.
TEST(DelimitedRecord, AppendStringWithoutDelimiterWritesNoZeroBytes) {
  CRecordDelimitato parser;
  parser.delimiter = 0;
  std::string record;
  parser.AppendString(record, "a");
  EXPECT_EQ(record, "a,");
}

// Only the final separator gives way to the line feed; the one between a and b stays. A record
// without a trailing separator gets the line feed added, so both forms end alike.
TEST(DelimitedRecord, EndRecordReplacesTrailingSeparator) {
  CRecordDelimitato parser;
  std::string a = "a,b,";
  parser.EndRecord(a);
  EXPECT_EQ(a, "a,b\n");
  std::string b = "a,b";
  parser.EndRecord(b);
  EXPECT_EQ(b, "a,b\n");
}

}  // namespace
