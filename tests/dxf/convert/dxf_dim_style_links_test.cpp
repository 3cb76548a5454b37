// Tests of the dimension styles a drawing takes from a DXF store and of the override set a style
// gives an exported dimension: on/off variables, colours beyond the palette, the inverted
// horizontal-text flag, prefix and suffix around "<>", arrow block names, the text style by name,
// and a style that survives the way out and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/styles/DimStyleTable.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "dxf/convert/DxfDimStyleLinks.h"
#include "dxf/store/DxfDrawing.h"

using namespace dxf;

// Converts between DXF dimension variables and the drawing's dimension style, first one way, then
// there and back, then through whole style tables. The first two tests fill a record by hand and
// read the resulting style, including values outside the known ranges. The round trip goes from
// style to override set, into a record and back to a style. The last test imports named styles
// into a table that already holds one of them, with and without replacement.
TEST(DxfDimStyleLinks, DxfValuesBecomeTheStylesSettings) {
  DxfDimStyleRecord record;
  record.vars.reals[kDimScale] = 2.0;
  record.vars.reals[kDimAsz] = 3.5;
  record.vars.reals[kDimAltF] = 10.0;
  // Only positive values switch a flag on: 2 comes out as 1, and the -1 below as 0.
  record.vars.ints[kDimSe1] = 2;
  record.vars.ints[kDimSe2] = -1;
  record.vars.ints[kDimSd1] = 1;
  record.vars.ints[kDimClrE] = 256;
  record.vars.ints[kDimClrT] = 5;
  record.vars.ints[kDimDec] = 3;
  record.vars.ints[kDimLwd] = 35;
  // Both 256 and the out-of-palette 300 end up as by layer, while 5 passes through unchanged.
  record.dimClrD = 300;
  // The text splits at "<>" into prefix "R" and suffix "mm". The alternate text below has no "<>",
  // so all of it becomes the suffix.
  record.strings[kDimPost] = "R<>mm";
  record.strings[kDimAPost] = "in";
  // Arrow names match with a leading underscore and in either case: "_OPEN" and "dot" are both
  // recognised.
  record.strings[kDimBlk] = "_OPEN";
  record.strings[kDimBlk2] = "dot";
  CStileQuota style;
  DxfDimSettingsToStyle(record, style);
  EXPECT_FLOAT_EQ(style.overallScale, 2.0f);
  EXPECT_FLOAT_EQ(style.arrowSize, 3.5f);
  EXPECT_DOUBLE_EQ(style.altFactor, 10.0);
  EXPECT_EQ(style.suppressExtLine1, 1);
  EXPECT_EQ(style.suppressExtLine2, 0);
  EXPECT_EQ(style.suppressDimLine1, 1);
  EXPECT_EQ(style.extLineColour, kDimColourByLayer);
  EXPECT_EQ(style.textColour, 5);
  EXPECT_EQ(style.dimLineColour, kDimColourByLayer);
  EXPECT_EQ(style.precision, 3);
  EXPECT_EQ(style.dimLineLineweight, 35);
  EXPECT_EQ(style.textAlignment, kTextAligned);  // DIMTIH 0: text along the dimension line
  EXPECT_EQ(style.prefix, "R");
  EXPECT_EQ(style.suffix, "mm");
  EXPECT_EQ(style.altPrefix, "");
  EXPECT_EQ(style.altSuffix, "in");
  EXPECT_EQ(style.arrow1Kind, annotation::kArrowOpen);  // DIMBLK stands for an end without its own block
  EXPECT_EQ(style.arrow2Kind, annotation::kArrowDot);

  // The same style is converted a second time, so the new values must replace the old ones. The
  // first arrow's own block now wins over the common one, and its unknown name gives the closed
  // filled arrow.
  record.vars.ints[kDimTih] = 1;
  record.strings[kDimBlk1] = "NoSuchArrow";
  DxfDimSettingsToStyle(record, style);
  EXPECT_EQ(style.textAlignment, kTextHorizontal);
  EXPECT_EQ(style.arrow1Kind, annotation::kArrowClosedFilled);
}

TEST(DxfDimStyleLinks, FormatsAndModesTheStyleDoesNotKnowBecomeItsDefaults) {
  // DIMAUNIT 4 (surveyor's units) and a broken DIMTOL would give a style no drawing file takes.
  struct Case {
    std::int32_t angleUnit, tolerance;
    int angleFormat, toleranceMode;
  };
  // One row above the known values, one below them, and one with valid values, which shows that
  // the fallback leaves good settings alone.
  const Case cases[] = {{4, 77, kAngleDecimalDegrees, kToleranceNone},
                        {-1, -2, kAngleDecimalDegrees, kToleranceNone},
                        {kAngleRadians, kToleranceLimits, kAngleRadians, kToleranceLimits}};
  for (const Case& c : cases) {
    DxfDimStyleRecord record;
    record.vars.ints[kDimAUnit] = c.angleUnit;
    record.vars.ints[kDimTol] = c.tolerance;
    CStileQuota style;
    DxfDimSettingsToStyle(record, style);
    EXPECT_EQ(style.angleFormat, c.angleFormat) << c.angleUnit;
    EXPECT_EQ(style.toleranceMode, c.toleranceMode) << c.tolerance;
    EXPECT_TRUE(annotation::IsUsableDimStyle(style)) << c.angleUnit << " " << c.tolerance;
  }
}

TEST(DxfDimStyleLinks, StyleSurvivesTheOverrideSetAndBack) {
  CStileQuota style;
  style.overallScale = 1.5f;
  style.textGap = 0.75f;
  style.upperTolerance = 0.02;
  style.lowerTolerance = 0.01;
  style.toleranceMode = kToleranceDeviation;
  style.suppressExtLine2 = 1;
  style.alternateUnits = 1;
  style.textColour = 3;
  style.extLineColour = kDimColourByLayer;
  style.dimLineColour = 4;
  style.textAlignment = kTextAligned;
  style.decimalSeparator = ',';
  style.unitFormat = kUnitFractional;
  style.angleFormat = kAngleRadians;
  style.extLineLineweight = 50;
  style.prefix = "%%c";
  style.suffix = " mm";
  style.altSuffix = "\"";
  style.arrow1Kind = annotation::kArrowOblique;
  style.arrow2Kind = annotation::kArrowBox;
  DxfDimOverrides overrides;
  DxfDimSettingsFromStyle(style, overrides);
  // Prefix and suffix are joined around "<>", the reverse of the split made when reading.
  EXPECT_EQ(overrides.strings[kDimPost], "%%c<> mm");
  EXPECT_EQ(overrides.strings[kDimBlk1], "OBLIQUE");
  EXPECT_EQ(overrides.strings[kDimBlk2], "BOXBLANK");
  EXPECT_EQ(overrides.vars.ints[kDimTih], 0);
  EXPECT_EQ(overrides.vars.ints[kDimDSep], ',');
  // The conversion fills in the values but sets no presence flag, so none of them is marked as an
  // override yet.
  EXPECT_EQ(overrides.present, (std::array<std::uint8_t, kDimPresentCount>{}));

  // The override set and the style record hold these three members in the same types, so copying
  // them is enough to feed the values back through the reading conversion.
  DxfDimStyleRecord record;
  record.dimClrD = overrides.dimClrD;
  record.strings = overrides.strings;
  record.vars = overrides.vars;
  CStileQuota back;
  DxfDimSettingsToStyle(record, back);
  EXPECT_TRUE(back.IsEqual(style));
}

TEST(DxfDimStyleLinks, ImportedStylesTakeTheDrawingsTextStyleAndKeepOwnStyles) {
  DxfDrawing drawing;
  drawing.Create();
  DxfTextStyleRecord text;
  text.name = "Notes";
  const DxfHandle notes = drawing.AddTextStyle(text);
  DxfDimStyleRecord record;
  record.name = "Iso";
  record.textStyle = notes;
  record.vars.reals[kDimTxt] = 3.5;
  ASSERT_NE(drawing.AddDimStyle(record), 0u);
  // The record is reused, so both DXF styles have text height 3.5 and the same text style.
  record.name = "Wing";
  ASSERT_NE(drawing.AddDimStyle(record), 0u);

  CTabellaStiliTesto textStyles;
  CStileTesto own;
  // Differs from the DXF name "Notes" only in case. The face name "isocp" exists only here, so
  // finding it in the imported style proves that the text style came from the drawing's table.
  own.name = "NOTES";
  own.faceName = "isocp";
  textStyles.Add(own);
  CTabellaStiliQuota styles;
  CStileQuota kept;
  kept.name = "WING";
  kept.textHeight = 9.0f;
  styles.Add(kept);
  ASSERT_TRUE(drawing.ImportDimStyles(styles, textStyles, false));
  const CStileQuota* iso = styles.FindByName("iso");
  ASSERT_NE(iso, nullptr);
  EXPECT_EQ(iso->textStyle.faceName, "isocp");
  EXPECT_FLOAT_EQ(iso->textHeight, 3.5f);
  // Without replacement the existing style keeps its height of 9, although its name "WING" matches
  // the imported "Wing".
  EXPECT_FLOAT_EQ(styles.FindByName("Wing")->textHeight, 9.0f);

  ASSERT_TRUE(drawing.ImportDimStyles(styles, textStyles, true));
  EXPECT_FLOAT_EQ(styles.FindByName("Wing")->textHeight, 3.5f);
  // Replacing happens in place: after two imports there are still just the two styles, with no
  // duplicates.
  EXPECT_EQ(styles.GetSize(), 2);
  drawing.Destroy();
}
