// Attributes: the setter (default height, kept value flag), the preset query, the record round
// trip, the text a block reference shows for each kind of value, and dates read and written the
// same way whatever the machine's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "../ContainerTestSupport.h"

using namespace ctest;

namespace {

// Tag and height vary between the tests; everything else is fixed. The record is a preset and
// hidden one, so a test that needs an attribute that is asked for must clear preset on the copy it
// gets back.
CAttributeProperties Props(const std::string& tag, double height) {
  CAttributeProperties p;
  p.tag = tag;
  p.prompt = "Which " + tag + "?";
  p.value = "v";
  p.hidden = 1;
  p.preset = 1;
  p.flag5 = 3;
  p.format = 7;
  p.option = -4;
  p.position.x = 2;
  p.position.y = 3;
  p.angle = 0.75;
  p.height = height;
  p.alignment = 0;
  p.textStyle.name = "Standard";
  return p;
}

// Sets the C library's locale for the life of the object; empty name when none could be set.
struct CLocaleScope {
  explicit CLocaleScope(const char* name) {
    // With a null name setlocale only reports the current locale. The text it returns belongs to
    // the C library and a later call may overwrite it, so it is copied into a string before the
    // locale is changed.
    previous = std::setlocale(LC_ALL, nullptr);
    const char* set = std::setlocale(LC_ALL, name);
    // setlocale returns null when the machine lacks the locale and then leaves the current one in
    // force, so the destructor's restore changes nothing in that case.
    active = set != nullptr;
  }
  ~CLocaleScope() { std::setlocale(LC_ALL, previous.c_str()); }
  std::string previous;
  bool active = false;
};

}  // namespace

TEST(Attribute, SetterCopiesTheRecordAndGivesAZeroHeightTheDefault) {
  CCadElement e(1);
  e.SetAttribute(Props("PART", 0));
  const CAttributeData* a = e.GetAttributeData();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(e.GetType(), kTypeAttribute);
  // The default is narrowed to float to match the stored style height, and the comparison allows a
  // few units of rounding in the last place.
  EXPECT_FLOAT_EQ(a->textStyle.height, static_cast<float>(GetDefaultTextHeight()));
  EXPECT_EQ(a->prompt, "Which PART?");
  EXPECT_EQ(a->flag5, 3);
  EXPECT_EQ(a->option, -4);
  EXPECT_EQ(a->position.x, 2);
  EXPECT_TRUE(e.IsModified());
}

TEST(Attribute, SettingAgainKeepsValueSetFlag4AndBasePoint) {
  CCadElement e(1);
  e.SetAttribute(Props("PART", 3));
  CAttributeData* a = e.GetAttributeData();
  a->valueSet = 1;
  a->flag4 = 9;
  a->value = "entered";
  e.SetAttribute(Props("PART", 4));
  // The payload is fetched again so that the checks do not rely on it staying at the same address
  // across the second SetAttribute.
  a = e.GetAttributeData();
  EXPECT_EQ(a->valueSet, 1);
  EXPECT_EQ(a->flag4, 9);
  EXPECT_EQ(a->value, "v");  // the value itself is the record's
  EXPECT_FLOAT_EQ(a->textStyle.height, 4.0f);
}

TEST(Attribute, PresetIsOnlyTrueForAPresetAttribute) {
  CCadElement attribute(1);
  attribute.SetAttribute(Props("A", 2));
  EXPECT_TRUE(attribute.IsAttributePreset());
  CAttributeProperties asked = Props("B", 2);
  asked.preset = 0;
  attribute.SetAttribute(asked);
  EXPECT_FALSE(attribute.IsAttributePreset());
  // An element that holds no attribute answers false as well, so callers may ask this of an
  // element of another type.
  CCadElement line(2);
  line.SetGeometry(kTypeLine, LineCurve(0, 0, 1, 1), std::monostate{});
  EXPECT_FALSE(line.IsAttributePreset());
}

// The drawing is written, read and written again. A stored field that reading drops or alters
// shows up as a difference between the two streams, and the field checks at the end cover what
// both writes could miss alike.
TEST(Attribute, RecordReadsBackByteForByteWithItsFlags) {
  CVessaCurves c;
  CCadElement* e = c.NewElement();
  e->SetAttribute(Props("SERIAL", 2.5));
  e->GetAttributeData()->valueSet = 1;
  e->GetAttributeData()->value = "42";
  e->GetAttributeData()->textStyle.faceName = "Courier";

  CMioMemFile first;
  first.m_bDocumento = 1;
  c.WriteFile(first, false);
  auto in = FileWith(Bytes(first));
  CVessaCurves read;
  ASSERT_EQ(read.ReadFile(*in, nullptr, true, false, false), 1);
  CMioMemFile second;
  second.m_bDocumento = 1;
  read.WriteFile(second, false);
  EXPECT_EQ(Bytes(first), Bytes(second));

  const CAttributeData* a = read.GetAt(0)->GetAttributeData();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->valueSet, 1);
  EXPECT_EQ(a->hidden, 1);
  EXPECT_EQ(a->preset, 1);
  EXPECT_EQ(a->value, "42");
  EXPECT_EQ(a->textStyle.faceName, "Courier");
  EXPECT_EQ(a->textStyle.name, "Standard");
}

TEST(Attribute, ARecordCutShortBreaksTheStream) {
  CVessaCurves c;
  c.NewElement()->SetAttribute(Props("T", 1));
  CMioMemFile f;
  f.m_bDocumento = 1;
  c.WriteFile(f, false);
  std::vector<std::uint8_t> bytes = Bytes(f);
  // Losing the last three bytes is enough for ReadFile to answer 0 instead of 1.
  bytes.resize(bytes.size() - 3);
  auto in = FileWith(bytes);
  CVessaCurves read;
  EXPECT_EQ(read.ReadFile(*in, nullptr, true, false, false), 0);
}

TEST(Attribute, DisplayTextByFlagsAndFormat) {
  struct Case {
    std::uint8_t hidden, valueSet;
    std::int16_t format;
    std::string value, expected;
  };
  // Hidden wins over a value that is set, as the second row has both. For format 3 the text
  // 7/4/2023 is read as month 7, day 4 and shown with a two-digit day and a trailing space.
  const Case cases[] = {
      {0, 0, 0, "x", "TAG"},                    // no value: the tag
      {1, 1, 0, "x", ""},                       // hidden: nothing
      {0, 1, 0, "x", "x"},                      // the value as entered
      {0, 1, 2, "12.5", "0"},                   // format 2
      {0, 1, 3, "7/4/2023", "July 04, 2023 "},  // format 3: a US date in the program's format
      {0, 1, 3, "Dec 25 1999", "December 25, 1999 "},
      {0, 1, 3, "not a date", "not a date"},  // no date: shown as entered
  };
  for (const Case& c : cases) {
    CAttributeData a;
    a.tag = "TAG";
    a.hidden = c.hidden;
    a.valueSet = c.valueSet;
    a.format = c.format;
    a.value = c.value;
    EXPECT_EQ(AttributeDisplayText(a), c.expected) << c.value;
  }
}

TEST(AttributeDate, ReadsTheUsFormsAndRefusesOthers) {
  struct Case {
    const char* text;
    int y, m, d;  // 0: refused
  };
  // Slashed and dashed dates are read month first, so 13/1/2023 is refused rather than turned
  // round. Two-digit years fall in either century: 23 gives 2023 and 99 gives 1999. A time after
  // the date is accepted, other trailing text is not, and February 29 needs a leap year.
  const Case cases[] = {
      {"7/4/2023", 2023, 7, 4},
      {"07-04-23", 2023, 7, 4},
      {"12/31/99", 1999, 12, 31},
      {"July 4, 2023", 2023, 7, 4},
      {"Tuesday, July 4, 2023", 2023, 7, 4},
      {"4 Jul 2023", 2023, 7, 4},
      {"2023-07-04", 2023, 7, 4},
      {"7/4/2023 10:30:00 PM", 2023, 7, 4},
      {"2/29/2024", 2024, 2, 29},
      {"2/29/2023", 0, 0, 0},
      {"13/1/2023", 0, 0, 0},
      {"4.7", 0, 0, 0},
      {"Juli 4, 2023", 0, 0, 0},
      {"", 0, 0, 0},
      {"7/4/2023; drop", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto date = ParseDateUS(c.text);
    if (c.y == 0) {
      EXPECT_FALSE(date.has_value()) << c.text;
      // A refused text has no date to look into, so the field checks below are skipped.
      continue;
    }
    ASSERT_TRUE(date.has_value()) << c.text;
    EXPECT_EQ(date->year, c.y) << c.text;
    EXPECT_EQ(date->month, c.m) << c.text;
    EXPECT_EQ(date->day, c.d) << c.text;
  }
}

TEST(AttributeDate, FormatsWithEnglishNamesWhateverTheLocale) {
  CLocaleScope german("de_DE.UTF-8");
  if (!german.active) GTEST_SKIP() << "no German locale on this machine";
  const CivilDate date{2023, 3, 5};
  EXPECT_EQ(FormatDate(date, "%B %d, %Y "), "March 05, 2023 ");
  // Here %e pads the day with a space, which gives the double blank before 5, while %d pads with a
  // zero. The date holds no weekday, so Sunday has to be worked out from year, month and day.
  EXPECT_EQ(FormatDate(date, "%a %b %e %m/%y %A %%"), "Sun Mar  5 03/23 Sunday %");
  // Reading must know the English month names too, even while the C library is set to German ones.
  ASSERT_TRUE(ParseDateUS("March 5, 2023").has_value());
  CAttributeData a;
  a.valueSet = 1;
  a.format = 3;
  a.value = "3/5/2023";
  EXPECT_EQ(AttributeDisplayText(a), "March 05, 2023 ");
}
