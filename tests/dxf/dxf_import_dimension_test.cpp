// Tests of DIMENSION and LEADER in the DXF import: the dimension type read as its kind with the
// ordinate's x flag (so block-only and user-text flags keep their dimensions), diameter and
// radius kinds, dimensions without a picture left out, DSTYLE overrides over the named style,
// and leaders with their arrow size.
#include <gtest/gtest.h>

#include <string>

#include "DxfImportSupport.h"
#include "annotation/dimensions/Arrowheads.h"
#include "annotation/dimensions/DimLeader.h"
#include "annotation/dimensions/DimLinear.h"
#include "annotation/dimensions/DimOrdinate.h"
#include "annotation/dimensions/DimRadial.h"
#include "annotation/dimensions/DimensionFrame.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"

namespace dxf_import_dimension_test {

using namespace dxftest;

class DxfImportDimension : public DxfImportTest {
 protected:
  const Groups blocks = BlockEntry("*D1", LineEntity(0, 0, 1, 0));
  const Groups tables = JoinGroups({Table("STYLE", StyleEntry("Standard", 0)),
                                    Table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "Wing"}, {70, "0"}, {41, "1.25"}, {77, "0"}})});
};

Groups Dimension(int type, const std::string& rotation = "0", const std::string& block = "*D1") {
  return {{0, "DIMENSION"}, {8, "0"},   {2, block},  {3, "Wing"}, {10, "5"},  {20, "8"},  {11, "6"},
          {21, "6"},        {70, std::to_string(type)}, {13, "10"}, {23, "0"},  {14, "0"},  {24, "10"},
          {15, "0"},        {25, "0"},  {50, rotation}};
}

// Bit 32 (block for this dimension only) and 128 (text placed by the user) leave the kind alone;
// 64 makes an ordinate measure x.
TEST_F(DxfImportDimension, TypeIsReadAsKindWithTheOrdinateFlag) {
  struct Case {
    int dxfType;
    const char* rotation;
    int element;  // 0: nothing
    int kind;     // linear subkind, ordinate kind, or 1 diameter / 0 radius
  };
  const Case cases[] = {
      {0, "0", kTypeDimLinear, annotation::kLinearDimHorizontal},
      {32, "0", kTypeDimLinear, annotation::kLinearDimHorizontal},
      {160, "90", kTypeDimLinear, annotation::kLinearDimVertical},
      {0, "30", kTypeDimLinear, annotation::kLinearDimRotated},
      {1, "0", kTypeDimLinear, annotation::kLinearDimAligned},
      {33, "0", kTypeDimLinear, annotation::kLinearDimAligned},
      {5, "0", kTypeDimAngular, 0},
      {37, "0", kTypeDimAngular, 0},
      {6, "0", kTypeDimOrdinate, annotation::kOrdinateDimY},
      {70, "0", kTypeDimOrdinate, annotation::kOrdinateDimX},
      {102, "0", kTypeDimOrdinate, annotation::kOrdinateDimX},
      {3, "0", kTypeDimRadial, 1},
      {131, "0", kTypeDimRadial, 1},
      {4, "0", kTypeDimRadial, 0},
      {132, "0", kTypeDimRadial, 0},
      {2, "0", 0, 0},
  };
  for (const Case& c : cases) {
    auto d = Import(Dimension(c.dxfType, c.rotation), tables, blocks);
    const auto e = Elements(*d);
    if (c.element == 0) {
      EXPECT_TRUE(e.empty()) << c.dxfType;
      continue;
    }
    ASSERT_EQ(e.size(), 1u) << c.dxfType;
    EXPECT_EQ(e[0]->GetType(), c.element) << c.dxfType;
    if (const auto* linear = GetLinearDimData(*e[0])) {
      EXPECT_EQ(linear->geo.subkind, c.kind) << c.dxfType;
    }
    if (const auto* ordinate = GetOrdinateDimData(*e[0])) {
      EXPECT_EQ(ordinate->geo.kind, c.kind) << c.dxfType;
    }
    if (const auto* radial = GetRadialDimData(*e[0])) {
      EXPECT_EQ(radial->geo.diameter, c.kind) << c.dxfType;
      // A diameter's centre is halfway between its two points; a radius's is its definition point.
      EXPECT_DOUBLE_EQ(radial->geo.centre.x, c.kind ? 2.5 : 5.0) << c.dxfType;
    }
  }
}

// With 128 the text stays at the text point (11); without it the layout puts it on the
// dimension line through the definition point (10, at y 8), whatever 11 says.
TEST_F(DxfImportDimension, UserPlacedTextStaysAtTheTextPoint) {
  for (const int type : {32, 160}) {
    auto d = Import(Dimension(type), tables, blocks);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u) << type;
    const CDimLinearData* linear = GetLinearDimData(*e[0]);
    ASSERT_NE(linear, nullptr) << type;
    const bool placed = (type & 128) != 0;
    EXPECT_EQ(linear->geo.textPlacedByUser, placed ? 1 : 0) << type;
    if (placed) {
      EXPECT_DOUBLE_EQ(linear->geo.textPosition.x, 6.0);
    }
    EXPECT_DOUBLE_EQ(linear->geo.textPosition.y, placed ? 6.0 : 8.0) << type;
  }
}

// The override text comes in without its paragraph codes: a stack shows as "upper/lower", "\\~" as a
// non-breaking space and "\\U+" escapes as their characters; "<>" is the measured value, the text
// about it the dimension's own prefix and suffix, so that the value shown is the one measured. A
// stack of two numbers behind "<>" is the dimension's deviation tolerance, drawn as the upper piece
// over the lower one at the decimals the file gives (a zero without a sign); a fraction, a stack
// of words, or a stack in a text that replaces the value stays text.
TEST_F(DxfImportDimension, OverrideTextLosesItsParagraphCodes) {
  struct Case {
    const char* stored;
    const char* override;  // UTF-8
    const char* prefix;
    const char* suffix;
    const char* upper;  // the tolerance pieces as the dimension's text block gets them
    const char* lower;
  };
  const Case cases[] = {{"\\A1;<>\\S1/2;", "", "", "1/2", "", ""},
                        {"\xD8<>\\~h11", "", "\xC3\x98", "\xC2\xA0h11", "", ""},
                        {"<>\\~P9", "", "", "\xC2\xA0P9", "", ""},
                        {"\\U+2205<>", "", "\xE2\x88\x85", "", "", ""},
                        {"<>", "", "", "", "", ""},
                        {"\\U+2205 12", "\xE2\x88\x85 12", "", "", "", ""},
                        {"\\A1;<>\\S0^ -0.05;", "", "", "", " 0", " -0.05"},
                        {"<>{\\S+0.1^-0.25;}", "", "", "", " +0.1", " -0.25"},
                        {"<>\\S+0.02^0; mm", "", "", " mm", " +0.02", " 0"},
                        {"<>\\S-0.1^-0.2;", "", "", "", " -0.1", " -0.2"},
                        {"<>\\Sa^b;", "", "", "a/b", "", ""},
                        {"12\\S+0.1^-0.2;", "12+0.1/-0.2", "", "", "", ""}};
  for (const Case& c : cases) {
    Groups g = Dimension(0);
    g.push_back({1, c.stored});
    auto d = Import(g, tables, blocks);
    const auto e = Elements(*d);
    ASSERT_EQ(e.size(), 1u) << c.stored;
    const CDimLinearData* linear = GetLinearDimData(*e[0]);
    ASSERT_NE(linear, nullptr) << c.stored;
    EXPECT_EQ(linear->textOverride, c.override) << c.stored;
    const CStileQuota* style = GetDimStyle(*e[0]);
    ASSERT_NE(style, nullptr) << c.stored;
    EXPECT_EQ(style->prefix, c.prefix) << c.stored;
    EXPECT_EQ(style->suffix, c.suffix) << c.stored;
    annotation::DimTextPieces pieces;
    int isAngle = 0;
    style->BuildLinearText(linear->textOverride, GetDimMeasurement(*e[0], isAngle), pieces);
    EXPECT_EQ(pieces[kDimPieceUpper], c.upper) << c.stored;
    EXPECT_EQ(pieces[kDimPieceLower], c.lower) << c.stored;
  }
}

TEST_F(DxfImportDimension, DimensionWithoutItsPictureAddsNothing) {
  auto d = Import(JoinGroups({Dimension(0, "0", "*D9"), Dimension(0, "0", "")}), tables, blocks);
  EXPECT_TRUE(Elements(*d).empty());
}

// The named style is copied, then the entity's overrides replace what they give.
TEST_F(DxfImportDimension, OverridesReplaceTheNamedStylesValues) {
  Groups g = Dimension(0);
  g.insert(g.end(), {{1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "41"}, {1040, "3.5"}, {1070, "77"},
                     {1070, "1"}, {1070, "178"}, {1070, "300"}, {1002, "}"}});
  auto d = Import(JoinGroups({g, Dimension(0)}), tables, blocks);
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 2u);
  const CStileQuota* overridden = GetDimStyle(*e[0]);
  const CStileQuota* plain = GetDimStyle(*e[1]);
  ASSERT_NE(overridden, nullptr);
  ASSERT_NE(plain, nullptr);
  EXPECT_FLOAT_EQ(plain->arrowSize, 1.25f);
  EXPECT_FLOAT_EQ(overridden->arrowSize, 3.5f);
  EXPECT_EQ(plain->textVerticalPosition, 0);
  EXPECT_EQ(overridden->textVerticalPosition, 1);
  EXPECT_EQ(overridden->textColour, -1);  // colours above 255 are by layer
}

TEST_F(DxfImportDimension, LeadersNeedTwoVerticesAndAnArrowSize) {
  const auto leader = [](const std::string& arrow, int vertices) {
    Groups g{{0, "LEADER"}, {8, "0"}, {72, "0"}};
    for (int i = 0; i < vertices; ++i) g.insert(g.end(), {{10, std::to_string(i * 3)}, {20, std::to_string(i)}});
    if (!arrow.empty()) g.insert(g.end(), {{1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "41"},
                                           {1040, arrow}, {1002, "}"}});
    return g;
  };
  auto d = Import(JoinGroups({leader("2.5", 3), leader("2.5", 1)}));
  const auto e = Elements(*d);
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0]->GetType(), kTypeDimLeader);
  const CStileQuota* style = GetDimStyle(*e[0]);
  ASSERT_NE(style, nullptr);
  EXPECT_FLOAT_EQ(style->arrowSize, 2.5f);
  EXPECT_EQ(style->arrow1Kind, annotation::kArrowClosedBlank);
  // The first vertex in the file is the arrow's tip.
  const CDimLeaderData* data = annotation::GetLeaderData(*e[0]);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->vertices.GetSize(), 3);
  EXPECT_EQ(data->vertices[0]->x, 0);
  EXPECT_EQ(data->vertices[2]->x, 6);
}

}  // namespace dxf_import_dimension_test
