// Dimension styles: the hand-made ".qst" fixture read field by field and written back byte for
// byte, broken files refused with the file left as it was, the text pieces of every tolerance mode
// with alternate units, the measured sizes of the pieces, comparison and the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "TestSupport.h"
#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/styles/StileQuota.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "annotation/styles/text/StileTesto.h"
#include "drawing/document/records/MioMemFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace dim_style_test {

namespace fs = std::filesystem;

const std::string kDeg = "\xC2\xB0";

fs::path Fixture() { return testsupport::FixtureDir() / "annotation" / "Metric.qst"; }

// Without the name this gives the bytes of a ".qst" file, where the name comes from the file's
// title; with it, the form used inside a drawing.
std::string RecordBytes(const CStileQuota& s, bool withName) {
  CMioMemFile f;
  s.Write(f, withName);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// The pieces come back in the order main text, upper tolerance, lower tolerance, suffix. An empty
// override means that the measured length is formatted.
annotation::DimTextPieces Linear(const CStileQuota& s, double length, const std::string& overrideText = {}) {
  annotation::DimTextPieces p;
  s.BuildLinearText(overrideText, length, p);
  return p;
}

// Returns four empty pieces when the style has alternate units switched off.
annotation::DimTextPieces Alternate(const CStileQuota& s, double length) {
  annotation::DimTextPieces p;
  s.BuildAlternateText({}, length, p);
  return p;
}

// Takes radians, and so do the style's tolerances when they are used for an angle.
annotation::DimTextPieces Angle(const CStileQuota& s, double radians) {
  annotation::DimTextPieces p;
  s.BuildAngleText({}, radians, p);
  return p;
}

// The fields follow one another in the record, so one read with the wrong size would shift those
// after it. Checks spread from the first field to the last flags show where such a shift begins.
TEST(DimStyleFile, HandMadeFixtureReadsFieldByField) {
  platform::ScopedRecordingSink sink;
  CStileQuota s;
  ASSERT_TRUE(s.LoadFromFile(Fixture()));
  EXPECT_TRUE(sink->Messages().empty());
  EXPECT_EQ(s.name, "Metric") << "the name is the file's title";
  EXPECT_EQ(s.comment, "metric drawings");
  EXPECT_EQ(s.dimLineColour, 1);
  EXPECT_EQ(s.dimLineLinetypeMode, 0);
  EXPECT_EQ(s.dimLineLinetype.name, "dashed");
  // An ASSERT, because a wrong number of dashes means the rest of the record was read from the
  // wrong place.
  ASSERT_EQ(s.dimLineLinetype.dashes.size(), 2u);
  EXPECT_EQ(s.dimLineLineweight, 35);
  EXPECT_FLOAT_EQ(s.dimLineExtension, 1.25f);
  EXPECT_FLOAT_EQ(s.baselineSpacing, 7.5f);
  EXPECT_EQ(s.suppressDimLine1, 1);
  EXPECT_EQ(s.extLine1Linetype.name, "Continuous");
  EXPECT_EQ(s.extLine2LinetypeMode, kDimLinetypeSolid);
  EXPECT_EQ(s.suppressExtLine2, 1);
  EXPECT_FLOAT_EQ(s.extLineOffset, 0.625f);
  EXPECT_FLOAT_EQ(s.fixedExtLength, 3.0f);
  EXPECT_EQ(s.leaderArrowKind, 5);
  EXPECT_EQ(s.centreMarkKind, kCentreMarkLines);
  EXPECT_EQ(s.arcSymbolPosition, kArcSymbolAfter);
  EXPECT_DOUBLE_EQ(s.spareAngle, 0.5);
  EXPECT_EQ(s.textStyle.faceName, "Liberation Sans");
  EXPECT_EQ(s.textStyle.name, "Standard");
  EXPECT_FLOAT_EQ(s.textStyle.widthFactor, 0.875f);
  EXPECT_EQ(s.textBackground, kDimBackgroundDrawing);
  EXPECT_FLOAT_EQ(s.importedToleranceFactor, 0.75f);
  EXPECT_EQ(s.textHorizontalPosition, kTextNextToExt2);
  EXPECT_EQ(s.fitMode, 3);
  // The spare fields are kept too: they have to be written back with the value they were read
  // with, or the file would not match byte for byte.
  EXPECT_EQ(s.spareShort, 7);
  EXPECT_FLOAT_EQ(s.overallScale, 2.0f);
  EXPECT_EQ(s.forceDimLineInside, 1);
  EXPECT_EQ(s.spareShort2, 9);
  EXPECT_EQ(s.decimalSeparator, ',');
  EXPECT_EQ(s.prefix, "\xC3\x98") << "the file's byte 0xD8 is the letter O-slash in memory";
  EXPECT_EQ(s.suffix, " mm");
  // The order is leading, trailing, zero feet, zero inches, with 1 meaning that the zero is
  // dropped.
  EXPECT_EQ(s.zeros, (annotation::DimZeroSuppression{1, 1, 0, 0}));
  EXPECT_EQ(s.angleFormat, kAngleDegMinSec);
  EXPECT_EQ(s.angleSuppressTrailingZeros, 1);
  EXPECT_EQ(s.altUnitFormat, kUnitFractional);
  // This is 5/128, exact in binary, and equal to dividing by 25.6.
  EXPECT_DOUBLE_EQ(s.altFactor, 0.0390625);
  EXPECT_EQ(s.altSuffix, "in");
  EXPECT_EQ(s.altPlacement, kAlternateBelow);
  EXPECT_EQ(s.toleranceMode, kToleranceDeviation);
  EXPECT_DOUBLE_EQ(s.lowerTolerance, 0.2);
  EXPECT_EQ(s.singleTolerancePosition, 0);
  EXPECT_EQ(s.tolZeros, (annotation::DimZeroSuppression{0, 1, 1, 1}));
  EXPECT_EQ(s.altTolerancePrecision, 3);
  EXPECT_EQ(s.altTolZeros, (annotation::DimZeroSuppression{1, 0, 1, 1}));
}

TEST(DimStyleFile, FixtureWritesBackByteForByte) {
  CStileQuota s;
  ASSERT_TRUE(s.LoadFromFile(Fixture()));
  // This covers the way back as well: the prefix is two UTF-8 bytes in memory and has to become
  // the single byte 0xD8 again.
  EXPECT_EQ(RecordBytes(s, false), testsupport::ReadFileBytes(Fixture()));
  // With its name the record reads back to an equal style of the same name.
  auto f = std::make_unique<CMioMemFile>();
  s.Write(*f, true);
  f->SeekToBegin();
  CStileQuota back;
  ASSERT_TRUE(back.Read(*f, true));
  // IsEqual leaves out the name and the comment, so both are compared separately.
  EXPECT_EQ(back.name, "Metric");
  EXPECT_EQ(back.comment, "metric drawings");
  EXPECT_TRUE(back.IsEqual(s));
}

TEST(DimStyleFile, BrokenFilesAreRefusedAndLeftAsTheyWere) {
  const std::string good = testsupport::ReadFileBytes(Fixture());
  // The offsets below hold only for this exact fixture. If it is replaced, the test stops here
  // instead of spoiling some other field.
  ASSERT_EQ(good.size(), 534u);
  const std::string unknown = platform::LoadString(platform::kStrUnknownFileFormat);
  struct Case {
    const char* what;
    std::string bytes;
    // True where the message must name the file; the other cases expect the general text for an
    // unknown format.
    bool newer;
  };
  // Both offsets depend on the lengths of the texts stored earlier in the record, such as the
  // style's comment and the linetype names.
  constexpr std::size_t kTextHeightAt = 383;
  constexpr std::size_t kFontStyleAt = 352;
  // Each case spoils one thing in a good file. The version letters start at offset 4. The bytes 00
  // 00 C0 7F are a float that is not a number, lowest byte first, and need the explicit length 4
  // because a C string would end at the first zero.
  const Case cases[] = {
      {"empty", "", false},
      {"cut short", good.substr(0, good.size() - 1), false},
      {"cut inside a nested linetype", good.substr(0, 60), false},
      {"a byte after the record", good + "x", false},
      {"a newer version", std::string(good).replace(4, 5, "v1.01"), true},
      {"a version of another shape", std::string(good).replace(4, 5, "x1.00"), false},
      {"a text height that is not a number", std::string(good).replace(kTextHeightAt, 4, "\x00\x00\xC0\x7F", 4), false},
      {"an unknown font style", std::string(good).replace(kFontStyleAt, 1, "\x09"), false},
  };
  const fs::path dir = testsupport::FreshDir("qst-broken");
  for (const Case& c : cases) {
    // A new sink for each case, so that the count of one below belongs to this file alone.
    platform::ScopedRecordingSink sink;
    const fs::path path = dir / "Broken.qst";
    testsupport::WriteFileBytes(path, c.bytes);
    CStileQuota s;
    // A marker that a partial read would overwrite. It shows that the style is only changed once
    // the whole file has proved good.
    s.prefix = "kept";
    EXPECT_FALSE(s.LoadFromFile(path)) << c.what;
    EXPECT_EQ(s.prefix, "kept") << c.what;
    // The name must stay empty too, so the title may not be taken over before the record is
    // accepted.
    EXPECT_TRUE(s.name.empty()) << c.what;
    EXPECT_EQ(testsupport::ReadFileBytes(path), c.bytes) << c.what << ": the reader never writes";
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    if (c.newer)
      EXPECT_NE(sink->Messages()[0].text.find("Broken.qst"), std::string::npos) << c.what;
    else
      EXPECT_EQ(sink->Messages()[0].text, unknown) << c.what;
  }
  platform::ScopedRecordingSink sink;
  CStileQuota s;
  EXPECT_FALSE(s.LoadFromFile(dir / "Missing.qst"));
  EXPECT_EQ(sink->Messages().size(), 1u) << "a file that cannot be opened is named in a message";
}

// The measured 10.0 is scaled by 2 to 20.00. The main piece is then put together as prefix, text
// before, number, text after; the suffix stays a piece of its own because the tolerances stand
// between them.
TEST(DimStyleText, TolerancesOverrideAndKindTexts) {
  CStileQuota s;
  s.precision = 2;
  s.tolerancePrecision = 1;
  s.prefix = "P";
  s.suffix = "S";
  s.kindTextBefore = "R";
  s.kindTextAfter = "!";
  s.upperTolerance = 0.1;
  s.lowerTolerance = 0.2;
  s.linearScaleFactor = 2.0;
  struct Case {
    int mode;
    annotation::DimTextPieces expected;
  };
  // The plus-minus sign is written as a separate literal because a hex escape takes in all hex
  // digits that follow, and "\xB10" would be read as one number.
  const Case cases[] = {
      {kToleranceNone, {"PR20.00!", "", "", "S"}},
      {kToleranceSymmetric,
       {"PR20.00!",
        " \xC2\xB1"
        "0.1",
        "", "S"}},
      {kToleranceDeviation, {"PR20.00!", " +0.1", " -0.2", "S"}},
      // The tolerances are not scaled; the limits are the scaled value plus and minus them.
      {kToleranceLimits, {"PR!", "20.1", "19.8", "S"}},
      {kToleranceNoneToo, {"PR20.00!", "", "", "S"}},
  };
  for (const Case& c : cases) {
    s.toleranceMode = static_cast<std::int16_t>(c.mode);
    EXPECT_EQ(Linear(s, 10.0), c.expected) << "mode " << c.mode;
  }
  s.toleranceMode = kToleranceDeviation;
  s.alternateUnits = 1;
  // The "<>" is not replaced by the measured value. Prefix, kind texts, tolerances and suffix are
  // left out as well.
  EXPECT_EQ(Linear(s, 10.0, "<>ab"), (annotation::DimTextPieces{"<>ab", "", "", ""}))
      << "an override is the whole text";
  EXPECT_EQ(s.MeasureText(annotation::FixedWidthMeasurer(), "<>ab", 10.0, false).widths[kDimMetricAlternate], 0.0)
      << "and makes no alternate text";
}

// Each case sets one field outside its range and lets the style write itself. Write passes such
// values on unchanged, so it is the reader that has to catch them.
TEST(DimStyleFile, UnknownFormatsModesAndArrowheadsAreRefused) {
  CStileQuota good;
  ASSERT_TRUE(good.LoadFromFile(Fixture()));
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(CStileQuota&);
  };
  const Case cases[] = {
      {"unit format 99", [](CStileQuota& s) { s.unitFormat = 99; }},
      {"unit format -1", [](CStileQuota& s) { s.unitFormat = -1; }},
      {"alternate unit format 5", [](CStileQuota& s) { s.altUnitFormat = 5; }},
      {"angle format 4", [](CStileQuota& s) { s.angleFormat = 4; }},
      {"tolerance mode 77", [](CStileQuota& s) { s.toleranceMode = 77; }},
      {"arrowhead kind 999", [](CStileQuota& s) { s.arrow1Kind = 999; }},
      {"second arrowhead kind 20", [](CStileQuota& s) { s.arrow2Kind = 20; }},
      {"leader arrowhead kind -1", [](CStileQuota& s) { s.leaderArrowKind = -1; }},
  };
  const std::string unknown = platform::LoadString(platform::kStrUnknownFileFormat);
  const fs::path dir = testsupport::FreshDir("qst-unknown-formats");
  for (const Case& c : cases) {
    // Every case starts from a new copy of the good style, so the changed field is the only
    // possible reason for a refusal.
    CStileQuota spoilt = good;
    c.spoil(spoilt);
    const fs::path path = dir / "Spoilt.qst";
    testsupport::WriteFileBytes(path, RecordBytes(spoilt, false));
    platform::ScopedRecordingSink sink;
    CStileQuota s;
    // As with broken files, a refusal must leave the style's earlier values alone, even though
    // here the record has the right length and shape.
    s.prefix = "kept";
    EXPECT_FALSE(s.LoadFromFile(path)) << c.what;
    EXPECT_EQ(s.prefix, "kept") << c.what;
    ASSERT_EQ(sink->Messages().size(), 1u) << c.what;
    EXPECT_EQ(sink->Messages()[0].text, unknown) << c.what;
    // The same record inside a drawing's stream is refused the same way.
    CMioMemFile f;
    spoilt.Write(f, true);
    f.SeekToBegin();
    // The messages were counted before this read, so only its result is checked.
    EXPECT_FALSE(s.Read(f, true)) << c.what;
  }
  // The last value of each range is still read.
  CStileQuota edge = good;
  // The highest values allowed: the next ones up, 5 for a unit format and 4 for an angle format,
  // are among the refused cases above.
  edge.unitFormat = edge.altUnitFormat = kUnitFractional;
  edge.angleFormat = kAngleRadians;
  edge.toleranceMode = kToleranceNoneToo;
  // Arrowhead kinds count from 0, so the last one is the count less one.
  edge.arrow1Kind = edge.arrow2Kind = edge.leaderArrowKind = kArrowheadKindCount - 1;
  const fs::path path = dir / "Edge.qst";
  testsupport::WriteFileBytes(path, RecordBytes(edge, false));
  CStileQuota s;
  EXPECT_TRUE(s.LoadFromFile(path));
  EXPECT_TRUE(s.IsEqual(edge));
}

TEST(DimStyleText, DeviationsTakeTheirSignFromTheValueAndZeroPrintsAsZero) {
  struct Case {
    const char* what;
    // A positive lower amount lies below the value and prints with a minus; a negative one lies
    // above it. So -0.1 gives " +0.100".
    double upper, lower;  // lower: the amount below the value
    bool suppressZeros;
    const char* upperText;
    const char* lowerText;
  };
  // The sign is chosen after rounding. 0.0004 at three places is zero and prints as a bare " 0",
  // without sign or decimals even when zeros are not suppressed. The space in front separates the
  // tolerance from the main text.
  const Case cases[] = {
      {"plus and minus", 0.2, 0.1, false, " +0.200", " -0.100"},
      {"both above the value", 0.2, -0.1, false, " +0.200", " +0.100"},
      {"both below the value", -0.1, 0.3, false, " -0.100", " -0.300"},
      {"lower zero", 0.2, 0.0, false, " +0.200", " 0"},
      {"lower zero, zeros suppressed", 0.2, 0.0, true, " +.2", " 0"},
      {"upper zero, zeros suppressed", 0.0, 0.05, true, " 0", " -.05"},
      {"below the precision is zero", 0.0004, -0.0004, false, " 0", " 0"},
  };
  for (const Case& c : cases) {
    CStileQuota s;
    s.precision = 1;
    s.tolerancePrecision = 3;
    s.toleranceMode = kToleranceDeviation;
    s.upperTolerance = c.upper;
    s.lowerTolerance = c.lower;
    // Suppresses both ends at once: 0.2 at three places goes from 0.200 to .2, but a zero keeps
    // its single digit.
    s.tolZeros.leading = s.tolZeros.trailing = c.suppressZeros ? 1 : 0;
    const annotation::DimTextPieces p = Linear(s, 10.0);
    EXPECT_EQ(p[kDimPieceUpper], c.upperText) << c.what;
    EXPECT_EQ(p[kDimPieceLower], c.lowerText) << c.what;
  }
  CStileQuota s;
  s.toleranceMode = kToleranceDeviation;
  s.tolerancePrecision = 0;
  // Minus one degree, given in radians. As an upper tolerance it keeps its own sign, so the upper
  // piece may begin with a minus.
  s.upperTolerance = -1.0 * std::numbers::pi / 180.0;
  s.lowerTolerance = 0.0;
  const annotation::DimTextPieces angle = Angle(s, std::numbers::pi / 4.0);
  // Angle tolerances have no space in front, unlike those of lengths.
  EXPECT_EQ(angle[kDimPieceUpper], "-1" + kDeg);
  EXPECT_EQ(angle[kDimPieceLower], "0" + kDeg);
  s.toleranceMode = kToleranceSymmetric;
  s.tolerancePrecision = 1;
  // In this mode only the size of the tolerance is printed: the upper value is still minus one
  // degree, yet no minus follows the mark.
  EXPECT_EQ(Angle(s, std::numbers::pi / 4.0)[kDimPieceUpper],
            "\xC2\xB1"
            "1.0" +
                kDeg)
      << "the mark is the sign";
}

// The limits are 10 + 0.1 and 10 - 0.2. They take the place of the number, so with no prefix or
// kind text the main piece is empty.
TEST(DimStyleText, LimitsOfTheDocumentedExample) {
  CStileQuota s;
  s.toleranceMode = kToleranceLimits;
  s.tolerancePrecision = 1;
  s.upperTolerance = 0.1;
  s.lowerTolerance = 0.2;
  EXPECT_EQ(Linear(s, 10.0), (annotation::DimTextPieces{"", "10.1", "9.8", ""}));
}

// The length is scaled first and then converted: 1.0 x 2 x 25.4 = 50.8. The tolerance is converted
// but not scaled: 0.01 x 25.4 = 0.254, which prints as 0.25.
TEST(DimStyleText, AlternateUnitsBesideAndBelow) {
  CStileQuota s;
  s.alternateUnits = 1;
  s.altPrecision = 1;
  s.altTolerancePrecision = 2;
  // The prefix and suffix go inside the brackets, so the opening bracket belongs to the main piece
  // and the closing one to the last.
  s.altPrefix = "~";
  s.altSuffix = "mm";
  s.kindTextBefore = "R";  // not in the alternate text
  s.linearScaleFactor = 2.0;
  s.toleranceMode = kToleranceSymmetric;
  s.upperTolerance = 0.01;
  EXPECT_EQ(Alternate(s, 1.0), (annotation::DimTextPieces{"  [~50.8",
                                                          " \xC2\xB1"
                                                          "0.25",
                                                          "", "mm]"}));
  // The two spaces in front only keep the alternate text apart from a main text on the same line;
  // below it they are left out.
  s.altPlacement = kAlternateBelow;
  EXPECT_EQ(Alternate(s, 1.0)[kDimPieceMain], "[~50.8");
  s.alternateUnits = 0;
  EXPECT_EQ(Alternate(s, 1.0), annotation::DimTextPieces{}) << "nothing without alternate units";
}

// pi/4 prints as 45.0 degrees although the scale factor is 3: angles are not scaled. The prefix
// applies, the kind text does not.
TEST(DimStyleText, AngleTextHasTolerancesWithoutLeadingSpace) {
  CStileQuota s;
  s.prefix = "a=";
  s.kindTextBefore = "R";  // not in angle texts
  s.anglePrecision = 1;
  s.tolerancePrecision = 0;
  s.upperTolerance = 1.0 * std::numbers::pi / 180.0;
  s.lowerTolerance = 2.0 * std::numbers::pi / 180.0;
  s.linearScaleFactor = 3.0;  // lengths only
  s.toleranceMode = kToleranceSymmetric;
  // A symmetric tolerance uses only the upper value, so the lower one of two degrees does not
  // appear.
  EXPECT_EQ(Angle(s, std::numbers::pi / 4.0), (annotation::DimTextPieces{"a=45.0" + kDeg,
                                                                         "\xC2\xB1"
                                                                         "1" +
                                                                             kDeg,
                                                                         "", ""}));
  s.toleranceMode = kToleranceDeviation;
  EXPECT_EQ(Angle(s, std::numbers::pi / 4.0),
            (annotation::DimTextPieces{"a=45.0" + kDeg, "+1" + kDeg, "-2" + kDeg, ""}));
  s.toleranceMode = kToleranceLimits;
  // 45 + 1 and 45 - 2 degrees. Only the prefix is left in the main piece once the number has moved
  // to the limits.
  EXPECT_EQ(Angle(s, std::numbers::pi / 4.0), (annotation::DimTextPieces{"a=", "46" + kDeg, "43" + kDeg, ""}));
}

// The angle tolerances show that a coarser precision cuts the smaller part off: 0.1 rad is 5
// degrees 43' 46.5" and prints with 43', and 0.2 rad is 11 degrees 27' 33" and prints with 27',
// where rounding would give 44' and 28'.
TEST(DimStyleText, FixtureStyleBuildsItsTexts) {
  CStileQuota s;
  ASSERT_TRUE(s.LoadFromFile(Fixture()));
  // 10.26 x 2 = 20.52, rounded to 0.25, both zeros off, comma.
  EXPECT_EQ(Linear(s, 10.26), (annotation::DimTextPieces{"\xC3\x98"
                                                         "20,5",
                                                         " +0,1", " -0,2", " mm"}));
  // 20.52 / 25.6 = 0.8016 inch in eighths, below the main text; the tolerances are below 1/16,
  // so they show as zero.
  EXPECT_EQ(Alternate(s, 10.26), (annotation::DimTextPieces{"[0 3/4", " 0", " 0", "in]"}));
  // 0.5 rad = 28 deg 38' 52.4"; tolerances to the minute with trailing zeros off.
  EXPECT_EQ(Angle(s, 0.5), (annotation::DimTextPieces{"\xC3\x98"
                                                      "28" +
                                                          kDeg + "38'52\"",
                                                      "+5" + kDeg + "43'", "-11" + kDeg + "27'", " mm"}));
}

// A piece is as wide as its number of characters x 50 pixels x 0.1 units x the width factor 0.8,
// and tolerances are half that size. "10.00" gives 20, " +0.1" gives 10 and "ab" gives 8.
TEST(DimStyleText, MeasuredSizesOfThePieces) {
  // The style's sizes are floats: products of them match to about seven digits.
  constexpr double kFloatSlack = 1e-5;
  CStileQuota s;
  s.textHeight = 4.0f;
  // A text height of 4 at scale 2.5 is 10 units, spread over the measurer's 100 pixels.
  s.overallScale = 2.5f;  // k = 0.1 drawing units per measuring pixel
  s.textStyle.widthFactor = 0.8f;
  s.precision = 2;
  s.tolerancePrecision = 1;
  s.toleranceMode = kToleranceDeviation;
  s.upperTolerance = 0.1;
  s.lowerTolerance = 0.3;
  s.toleranceHeightFactor = 0.5f;
  // Only the two letters after the code count towards the width of the suffix piece.
  s.suffix = "%%uab";  // underline codes are not measured
  s.alternateUnits = 1;
  s.altPrecision = 0;
  const annotation::FixedWidthMeasurer measurer(0.5);  // 50 x 100 pixels a character
  // Entries 0 to 3 are the pieces of the main text and 4 to 7 those of the alternate text, in the
  // same order; the sums have their own entries.
  annotation::DimTextMetrics m = s.MeasureText(measurer, {}, 10.0, false);
  // "10.00", " +0.1", " -0.3", "ab".
  EXPECT_NEAR(m.widths[0], 0.8 * 5 * 50 * 0.1, kFloatSlack);
  EXPECT_NEAR(m.heights[0], 10.0, kFloatSlack);
  EXPECT_NEAR(m.widths[1], 0.8 * 0.5 * 5 * 50 * 0.1, kFloatSlack);
  EXPECT_NEAR(m.heights[2], 5.0, kFloatSlack);
  EXPECT_NEAR(m.widths[3], 0.8 * 2 * 50 * 0.1, kFloatSlack);
  // Alternate: "  [254", the tolerances at precision 4 " +2.5400" and " -7.6200", and "]".
  EXPECT_NEAR(m.widths[4], 0.8 * 6 * 50 * 0.1, kFloatSlack);
  EXPECT_NEAR(m.widths[5], 0.8 * 0.5 * 8 * 50 * 0.1, kFloatSlack);
  EXPECT_NEAR(m.widths[7], 0.8 * 1 * 50 * 0.1, kFloatSlack);
  // The tolerances stand one above the other, so their width counts once: 20 + 10 + 8 = 38. The
  // lower piece is left out of the sum because it is as wide as the upper.
  const double mainWidth = m.widths[0] + m.widths[1] + m.widths[3];
  const double altWidth = m.widths[4] + m.widths[5] + m.widths[7];
  EXPECT_NEAR(m.widths[kDimMetricTotal], mainWidth + altWidth, kFloatSlack);
  // Two tolerances of height 5 reach 10, the same as the main text, so the total stays 10.
  EXPECT_NEAR(m.heights[kDimMetricTotal], 10.0, kFloatSlack)
      << "the taller of the main text and the stacked tolerances";
  s.altPlacement = kAlternateBelow;
  m = s.MeasureText(measurer, {}, 10.0, false);
  // Below the main text the two leading spaces are gone, which takes 8 off the alternate width: 44
  // - 8 = 36. The wider line counts, here the main one with 38.
  EXPECT_NEAR(m.widths[kDimMetricTotal], std::max(mainWidth, altWidth - 2 * 0.8 * 50 * 0.1), kFloatSlack);
  // Two lines of height 10 each.
  EXPECT_NEAR(m.heights[kDimMetricTotal], 20.0, kFloatSlack);
  // The last argument marks the value as an angle, and alternate units are ignored even though the
  // style has them switched on.
  m = s.MeasureText(measurer, {}, 1.0, true);
  EXPECT_EQ(m.widths[kDimMetricAlternate], 0.0) << "angles have no alternate text";
}

// Name, comment and kind texts are left out of the comparison, and numbers may differ slightly:
// 5e-8 still counts as equal, 1e-6 does not.
TEST(DimStyle, EqualityIgnoresNameCommentAndTinyDifferences) {
  CStileQuota a;
  ASSERT_TRUE(a.LoadFromFile(Fixture()));
  CStileQuota b = a;
  EXPECT_EQ(b.comment, a.comment) << "a copy takes the comment";
  b.name = "Other";
  b.comment = "other";
  b.kindTextBefore = "R";
  b.upperTolerance += 5e-8;
  b.textHeight += 5e-8f;
  EXPECT_TRUE(a.IsEqual(b));
  // Each call changes a new copy of the style, so one difference can't hide that another goes
  // unnoticed.
  const auto differs = [&a](auto change, const char* what) {
    CStileQuota c = a;
    change(c);
    EXPECT_FALSE(a.IsEqual(c)) << what;
  };
  differs([](CStileQuota& c) { c.spareAngle += 1e-6; }, "spare angle");
  differs([](CStileQuota& c) { c.spareFlag = 0; }, "spare flag");
  differs([](CStileQuota& c) { c.extLine1Linetype.name = "dashed"; }, "a linetype by name");
  differs([](CStileQuota& c) { c.textStyle.faceName = "Arial"; }, "the text style");
  // A difference in the last flag shows that the comparison runs to the end of the style.
  differs([](CStileQuota& c) { c.altTolZeros.zeroInches = 0; }, "the last flag");
  // Texts are compared with regard to case, unlike style names in the table.
  differs([](CStileQuota& c) { c.altSuffix = "In"; }, "a text by bytes");
}

TEST(DimStyle, DefaultsAreSizedByTheUnitsFactor) {
  // The factor is a global value that other tests use too, so it has to be put back.
  const double saved = g_CurrentUnitsFactor;
  g_CurrentUnitsFactor = 25.4;  // an inch drawing
  // The constructor reads the factor, so the style must be made between setting and restoring it;
  // changing the factor later would not resize it.
  const CStileQuota s;
  g_CurrentUnitsFactor = saved;
  // The 5.0 is a size in millimetres, about 0.197 inch here. The cast rounds the expected value to
  // float just as the member does.
  EXPECT_FLOAT_EQ(s.textHeight, static_cast<float>(5.0 / 25.4));
  EXPECT_FLOAT_EQ(s.arrowSize, static_cast<float>(2.0 / 25.4));
  EXPECT_FLOAT_EQ(s.baselineSpacing, static_cast<float>(5.0 / 25.4));
  EXPECT_FLOAT_EQ(s.extLineOffset, static_cast<float>(1.0 / 25.4));
  EXPECT_FLOAT_EQ(s.fixedExtLength, 2.0f) << "not divided by the units factor";
  EXPECT_EQ(s.textStyle.name, "Standard");
  EXPECT_TRUE(s.name.empty());
  // Spare fields have set defaults as well; this one is an eighth of a full turn.
  EXPECT_DOUBLE_EQ(s.spareAngle, std::numbers::pi / 4.0);
  EXPECT_EQ(s.unitFormat, kUnitDecimal);
  EXPECT_EQ(s.textBackground, kDimBackgroundNone);
  // Decimal zeros are kept and zero feet and zero inches dropped, the same defaults the number
  // format tests use.
  EXPECT_EQ(s.zeros, (annotation::DimZeroSuppression{0, 0, 1, 1}));
  EXPECT_DOUBLE_EQ(s.altFactor, 25.4);
}

}  // namespace dim_style_test
