// Text styles: the equality the properties panel decides on, the mirror and engraving-face tests,
// the default size in the active drawing's units, the numeric version rule, and the table with
// its case-blind names, its stream record and its combo rows.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/dialogs/ComboRows.h"
#include "annotation/styles/records/StyleVersion.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace text_style_test {

// The length is given explicitly because records contain zero bytes.
std::string Bytes(const CMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// The other fields keep the defaults of CStileTesto, so two styles made here with the same
// arguments are equal.
CStileTesto Style(const std::string& name, float height = 5.0f) {
  CStileTesto s;
  s.name = name;
  s.height = height;
  return s;
}

// A table record written by hand: "v1.00", the count, then each style with its name.
std::string TableRecord(const std::vector<CStileTesto>& styles, const char* version = "v1.00") {
  // Bypasses the table's own Write, so a record can hold what a table would not: two styles named
  // "Standard", a negative height or another version.
  CMioMemFile f;
  ScriviStringaArchivio(f, version);
  WriteInt32(f, static_cast<std::int32_t>(styles.size()));
  for (const CStileTesto& s : styles) s.Write(f, true);
  return Bytes(f);
}

bool ReadTable(CTabellaStiliTesto& table, const std::string& bytes) {
  CMioMemFile f;
  f.Write(bytes.data(), bytes.size());
  // Reading starts at the current position, which the write has left at the end.
  f.SeekToBegin();
  return table.Read(f);
}

std::vector<std::string> Names(const CTabellaStiliTesto& t) {
  std::vector<std::string> names;
  for (int i = 0; i < t.GetSize(); ++i) names.push_back(t.GetName(i));
  return names;
}

TEST(TextStyle, EqualityComparesHeightsOnlyWhenBothAreFixed) {
  struct Case {
    const char* what;
    // Gets both styles so that a case can change either side. The lambdas capture nothing and
    // therefore convert to this plain function pointer.
    void (*change)(CStileTesto&, CStileTesto&);
    bool equal;
  };
  // Height 0 means not fixed and matches any height. Equality is therefore not transitive: 5
  // equals 0 and 0 equals 6, yet 5 differs from 6. It cannot serve for sorting styles or grouping
  // them.
  const Case cases[] = {
      {"heights 0 and 5", [](CStileTesto& a, CStileTesto&) { a.height = 0.0f; }, true},
      {"heights 5 and 0", [](CStileTesto&, CStileTesto& b) { b.height = 0.0f; }, true},
      {"heights 5 and 6", [](CStileTesto&, CStileTesto& b) { b.height = 6.0f; }, false},
      {"name case differs", [](CStileTesto&, CStileTesto& b) { b.name = "STANDARD"; }, false},
      {"face case differs", [](CStileTesto&, CStileTesto& b) { b.faceName = "arial"; }, false},
      {"font style", [](CStileTesto&, CStileTesto& b) { b.kind = 1; }, false},
      {"mirror flag", [](CStileTesto&, CStileTesto& b) { b.backwards = 1; }, false},
      {"width factor within 1e-7", [](CStileTesto&, CStileTesto& b) { b.widthFactor = 1.00000005f; }, true},
      {"width factor beyond 1e-7", [](CStileTesto&, CStileTesto& b) { b.widthFactor = 1.001f; }, false},
      {"slant", [](CStileTesto&, CStileTesto& b) { b.obliqueAngle = 0.2f; }, false},
  };
  for (const Case& c : cases) {
    CStileTesto a = Style("Standard"), b = Style("Standard");
    c.change(a, b);
    EXPECT_EQ(a.IsEqual(b), c.equal) << c.what;
    // The rule has to give the same answer from both sides, or the result would depend on which
    // style is asked.
    EXPECT_EQ(b.IsEqual(a), c.equal) << c.what << " (swapped)";
  }
}

TEST(TextStyle, MirroredOnlyWithExactlyOneFlag) {
  CStileTesto s;
  EXPECT_FALSE(s.IsMirrored());
  s.backwards = 1;
  EXPECT_TRUE(s.IsMirrored());
  s.upsideDown = 1;
  EXPECT_FALSE(s.IsMirrored()) << "both flags turn the text half a turn, which is no mirror";
}

TEST(TextStyle, EngravingFacesAreKnownByTheirPrefix) {
  // The result is more than a yes or no: 1 and 2 tell the two prefixes apart, and 0 means neither.
  EXPECT_EQ(IsEngravingFontName("korvel_Engrave#Simplex"), 1);
  EXPECT_EQ(IsEngravingFontName("Engr#Roman"), 2);
  EXPECT_EQ(IsEngravingFontName("My Engr#Roman"), 0) << "the prefix must begin the name";
  EXPECT_EQ(IsEngravingFontName("Arial"), 0);
}

TEST(TextStyle, NewStyleIsFiveMillimetresInTheActiveUnits) {
  // The factor is global. It is put back right after the call, before anything is checked, so the
  // last check below and the other tests see the usual units.
  const double saved = g_CurrentUnitsFactor;
  g_CurrentUnitsFactor = 25.4;  // an inch drawing is active
  const CStileTesto inch = annotation::NewTextStyle("x");
  g_CurrentUnitsFactor = saved;
  // The height is stored in drawing units: 5 mm / 25.4 is about 0.197 inch.
  EXPECT_FLOAT_EQ(inch.height, static_cast<float>(5.0 / 25.4));
  EXPECT_EQ(inch.faceName, "Arial");
  EXPECT_FLOAT_EQ(annotation::NewTextStyle().height, 5.0f);
}

TEST(StyleVersion, ComparesNumbersAndRefusesOtherShapes) {
  struct Case {
    const char* text;
    bool readable;  // against the reader's own "v1.00"
    int message;    // 0: none
  };
  // The text has to be a small 'v' and two numbers around a dot, with nothing behind them. A
  // leading zero changes no number, so "v01.00" equals the reader's version; an older version is
  // readable and a newer one gets a message of its own.
  const Case cases[] = {
      {"v1.00", true, 0},
      {"v0.99", true, 0},
      {"v01.00", true, 0},
      {"v1.01", false, platform::kStrNewerFormatVersion},
      {"v10.00", false, platform::kStrNewerFormatVersion},
      {"v1.", false, platform::kStrUnknownFileFormat},
      {"V1.00", false, platform::kStrUnknownFileFormat},
      {"v1.00 ", false, platform::kStrUnknownFileFormat},
      {"", false, platform::kStrUnknownFileFormat},
  };
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    CMioMemFile f;
    WriteByteString(f, c.text);
    // The record goes on after its version, so a refusal comes from the text itself and not from
    // the end of the file.
    WriteInt32(f, 7);
    f.SeekToBegin();
    EXPECT_EQ(annotation::ReadStyleRecordVersion(f, "v1.00"), c.readable) << c.text;
    const auto messages = sink->Messages();
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.text;
    if (c.message == platform::kStrUnknownFileFormat) {
      EXPECT_EQ(messages[0].text, platform::LoadString(c.message));
    } else if (c.message == platform::kStrNewerFormatVersion) {
      EXPECT_NE(messages[0].text.find("invalid format version"), std::string::npos);
    }
  }
  // The rule the byte order got wrong: a two-digit major version is newer, not older.
  EXPECT_GT(*annotation::ParseRecordVersion("v10.00"), *annotation::ParseRecordVersion("v9.00"));
  // The part after the dot is a whole number and not a decimal fraction: 10 is more than 9,
  // although 1.10 would be less than 1.9.
  EXPECT_GT(*annotation::ParseRecordVersion("v1.10"), *annotation::ParseRecordVersion("v1.9"));
}

TEST(TextStyleTable, NamesAreUniqueWithoutRegardToCase) {
  CTabellaStiliTesto t;
  ASSERT_EQ(Names(t), std::vector<std::string>{"Standard"});
  EXPECT_EQ(t.Add(Style("standard")), -1) << "a name the table has in any case is refused";
  EXPECT_EQ(t.Add(Style("Títol")), 1);
  EXPECT_EQ(t.FindIndex("TÍTOL"), 1) << "code-page letters fold as well as ASCII";
  EXPECT_EQ(t.Add(Style("")), 2) << "an empty name keeps a slot";
  EXPECT_EQ(t.Add(Style("")), 3);
  // The slot counts towards the size and keeps the later indexes in place, but it is no style one
  // can use, and searching for an empty name does not find it.
  EXPECT_FALSE(t.IsValidIndex(2));
  EXPECT_EQ(t.FindIndex(""), -1);

  std::unique_ptr<CStileTesto> taken = std::make_unique<CStileTesto>(Style("STANDARD"));
  // Insert takes the pointer by reference and empties it only when it accepts the style, so after
  // -1 the caller still owns the object.
  EXPECT_EQ(t.Insert(taken), -1);
  ASSERT_NE(taken, nullptr) << "a refused style stays with the caller";

  CStileTesto again = Style("STANDARD");
  t.MakeUniqueName(again);
  EXPECT_EQ(again.name, "STANDARD_1");
  t.Add(again);
  // "STANDARD_1" was added above and is taken in any case, so the next free name is "Standard_2"
  // and not "Standard_1_2".
  CStileTesto third = Style("Standard");
  t.MakeUniqueName(third);
  EXPECT_EQ(third.name, "Standard_2") << "the suffix goes on the name the style came with";
}

TEST(TextStyleTable, StreamGivesTheSecondStandardASuffix) {
  platform::ScopedRecordingSink sink;
  CTabellaStiliTesto t;
  // In a record a repeated name is no error: dropping the second style would shift the indexes
  // after it, so it is renamed and keeps its place.
  ASSERT_TRUE(ReadTable(t, TableRecord({Style("Standard", 2.5f), Style("STANDARD", 7.0f)})));
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Standard", "STANDARD_1"}));
  EXPECT_FLOAT_EQ(t.GetAt(0)->height, 2.5f);
  EXPECT_FLOAT_EQ(t.GetAt(1)->height, 7.0f);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST(TextStyleTable, StreamWithoutStandardGetsOne) {
  CTabellaStiliTesto t;
  ASSERT_TRUE(ReadTable(t, TableRecord({Style("Title")})));
  // The missing "Standard" goes to the end, so the indexes of the styles that were read stay as
  // they are.
  EXPECT_EQ(Names(t), (std::vector<std::string>{"Title", "Standard"}));
}

TEST(TextStyleTable, RecordRoundTripsByteForByte) {
  CTabellaStiliTesto t;
  CStileTesto title = Style("Title", 3.5f);
  title.faceName = "Liberation Serif";
  title.kind = 3;
  title.backwards = 1;
  title.widthFactor = 0.8f;
  title.obliqueAngle = 0.25f;
  t.Add(title);
  t.Add(Style(""));  // a deleted slot is written too, so indexes keep their meaning
  CMioMemFile first;
  t.Write(first);
  first.SeekToBegin();
  CTabellaStiliTesto back;
  ASSERT_TRUE(back.Read(first));
  CMioMemFile second;
  back.Write(second);
  // Comparing bytes covers every stored field, the empty slot included, which IsEqual on a single
  // style would not.
  EXPECT_EQ(Bytes(second), Bytes(first));
  EXPECT_TRUE(back.GetAt(1)->IsEqual(title));
}

TEST(TextStyleTable, ABadStyleRefusesTheWholeRecordAndKeepsTheTable) {
  const std::string good = TableRecord({Style("Standard"), Style("Second")});
  std::string unusable = TableRecord({Style("Standard"), Style("Second", -1.0f)});
  std::string newerStyle = good;
  // The table and each style begin with a version, so the last match belongs to the second style.
  // By then the first one has been read, and the refusal must still discard it.
  const std::size_t at = newerStyle.rfind("v1.00");
  newerStyle[at + 3] = '1';  // the second style's own version becomes "v1.10"
  struct Case {
    const char* what;
    std::string bytes;
    int message;
  };
  // In the second case byte 9 is the low byte of the count, after the version's four leading bytes
  // and five characters. The count becomes 9 with one style behind it.
  const Case cases[] = {
      {"cut inside the second style", good.substr(0, good.size() - 6), platform::kStrUnknownFileFormat},
      {"count beyond the data", TableRecord({Style("Standard")}).replace(9, 1, "\x09"),
       platform::kStrUnknownFileFormat},
      {"negative height", unusable, platform::kStrUnknownFileFormat},
      {"newer style record", newerStyle, platform::kStrNewerFormatVersion},
      {"newer table record", TableRecord({Style("Standard")}, "v2.00"), platform::kStrNewerFormatVersion},
  };
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    CTabellaStiliTesto t;
    t.Add(Style("Kept"));
    EXPECT_FALSE(ReadTable(t, c.bytes)) << c.what;
    EXPECT_EQ(Names(t), (std::vector<std::string>{"Standard", "Kept"})) << c.what;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    // Only the first eight characters are compared, which are enough to tell the two messages
    // apart and leave the rest of the text open.
    const std::string expected = platform::LoadString(c.message).substr(0, 8);
    EXPECT_EQ(sink->Messages()[0].text.substr(0, 8), expected) << c.what;
  }
}

TEST(TextStyleTable, ComboListsNamedStylesWithTheirIndexes) {
  CTabellaStiliTesto t;
  t.Add(Style(""));
  t.Add(Style("Title"));
  annotation::ComboRowList combo;
  // FillCombo has to clear this row. Its text is not among the styles, so the selection falls back
  // to the first row.
  combo.AddRow("  old", 4);
  combo.SetSelected(0);
  t.FillCombo(combo);
  ASSERT_EQ(combo.GetCount(), 2);
  EXPECT_EQ(combo.Row(0)->text, "  Standard");
  EXPECT_EQ(combo.Row(1)->text, "  Title");
  EXPECT_EQ(combo.Row(1)->value, 2) << "the value is the table index, past the empty slot";
  EXPECT_EQ(combo.Row(1)->icon, 1) << "the image is the position among the listed styles";
  EXPECT_EQ(combo.GetSelected(), 0);

  annotation::ComboRowList byCode;
  // -2 is no table index, so the earlier choice can only be found again by its text. That has to
  // be remembered before the rows are cleared.
  byCode.AddRow("  Title", -2);
  byCode.SetSelected(0);
  t.FillCombo(byCode);
  EXPECT_EQ(byCode.GetSelected(), 1) << "a code row's text is chosen again after the refill";
}

}  // namespace text_style_test
