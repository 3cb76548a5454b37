// Tests of DIMENSION and LEADER in the DXF import: the dimension type read as its kind with the
// ordinate's x flag (so block-only and user-text flags keep their dimensions), diameter and
// radius kinds, two-line angles and arc lengths, dimensions without a picture left out, DSTYLE
// overrides over the named style, and leaders with their arrow size.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "../DxfImportSupport.h"
#include "TestSupport.h"
#include "annotation/dimensions/frame/Arrowheads.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/dimensions/kinds/DimAngular.h"
#include "annotation/dimensions/kinds/DimArcLength.h"
#include "annotation/dimensions/kinds/DimLeader.h"
#include "annotation/dimensions/kinds/DimLinear.h"
#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/kinds/DimRadial.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/strings/Text.h"

namespace dxf_import_dimension_test {

using namespace dxftest;

class DxfImportDimension : public DxfImportTest {
 protected:
  const Groups blocks = BlockEntry("*D1", LineEntity(0, 0, 1, 0));
  const Groups tables =
      JoinGroups({Table("STYLE", StyleEntry("Standard", 0)),
                  Table("DIMSTYLE", {{0, "DIMSTYLE"}, {2, "Wing"}, {70, "0"}, {41, "1.25"}, {77, "0"}})});
};

Groups Dimension(int type, const std::string& rotation = "0", const std::string& block = "*D1") {
  return {{0, "DIMENSION"}, {8, "0"},  {2, block},
          {3, "Wing"},      {10, "5"}, {20, "8"},
          {11, "6"},        {21, "6"}, {70, std::to_string(type)},
          {13, "10"},       {23, "0"}, {14, "0"},
          {24, "10"},       {15, "0"}, {25, "0"},
          {50, rotation}};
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
      {2, "0", kTypeDimAngular, 0},
      {34, "0", kTypeDimAngular, 0},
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
  g.insert(g.end(), {{1001, "ACAD"},
                     {1000, "DSTYLE"},
                     {1002, "{"},
                     {1070, "41"},
                     {1040, "3.5"},
                     {1070, "77"},
                     {1070, "1"},
                     {1070, "178"},
                     {1070, "300"},
                     {1002, "}"}});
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
    if (!arrow.empty())
      g.insert(g.end(), {{1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "41"}, {1040, arrow}, {1002, "}"}});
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

// A two-line angle: lines (13, 14) and (15, 10), the arc through 16. The legs run from where the
// lines meet towards their far ends, and the arc point picks the angle between them or the reflex
// one (the two of librecad's dim_sample: 45 and 225 degrees); parallel lines measure nothing.
TEST_F(DxfImportDimension, TwoLineAngleMeasuresTheSideOfTheArcPoint) {
  struct Case {
    const char* what;
    double p13[2], p14[2], p15[2], p10[2], p16[2];
    double degrees;  // 0: no element
    double vertex[2];
  };
  const Case cases[] = {
      {"inside", {67.6, 73.36}, {37.6, 43.36}, {67.6, 73.36}, {67.6, 33.36}, {53.76, 55.757}, 45, {67.6, 73.36}},
      {"reflex", {37.6, 43.36}, {67.6, 73.36}, {37.6, 43.36}, {27.6, 43.36}, {45.44, 42.94}, 225, {37.6, 43.36}},
      {"lines apart from the vertex", {2, 0}, {10, 0}, {0, 2}, {0, 10}, {4, 4}, 90, {0, 0}},
      {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, {5, 2}, 0, {0, 0}},
  };
  auto n = [](double v) { return platform::FormatDouble(v); };
  for (const Case& c : cases) {
    const Groups g{{0, "DIMENSION"},  {8, "0"},          {2, "*D1"},        {3, "Wing"},       {70, "34"},
                   {10, n(c.p10[0])}, {20, n(c.p10[1])}, {13, n(c.p13[0])}, {23, n(c.p13[1])}, {14, n(c.p14[0])},
                   {24, n(c.p14[1])}, {15, n(c.p15[0])}, {25, n(c.p15[1])}, {16, n(c.p16[0])}, {26, n(c.p16[1])}};
    auto d = Import(g, tables, blocks);
    const auto e = Elements(*d);
    if (c.degrees == 0) {
      EXPECT_TRUE(e.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(e.size(), 1u) << c.what;
    const CDimAngularData* angular = GetAngularDimData(*e[0]);
    ASSERT_NE(angular, nullptr) << c.what;
    EXPECT_NEAR(angular->ComputeMeasurement() * 180 / std::numbers::pi, c.degrees, 1e-6) << c.what;
    EXPECT_NEAR(angular->geo.centre.x, c.vertex[0], 1e-9) << c.what;
    EXPECT_NEAR(angular->geo.centre.y, c.vertex[1], 1e-9) << c.what;
  }
}

// The dimensions ezdxf writes into an R2018 file (tests/data/dxf/make_dimension_fixtures.py): a
// two-line and a three-point angle of 90 degrees each, and an ARC_DIMENSION (group 70 of 8, then
// its own subclass's 70, 71, 40 and 41) of the quarter arc of radius 10 about (50, 0).
TEST_F(DxfImportDimension, AnglesAndArcLengthOfAnEzdxfFileComeIn) {
  CDisegno d;
  d.Initialize("", nullptr);
  ASSERT_EQ(dxf::DxfReadDrawing(d, testsupport::FixtureDir() / "dxf" / "angular_arc_dims_r2018.dxf", true, {}),
            dxf::DxfImportOutcome::Done);
  std::vector<const CDimAngularData*> angles;
  std::vector<const CDimArcLengthData*> arcs;
  for (const CCadElement* e : Elements(d)) {
    if (const CDimAngularData* a = GetAngularDimData(*e)) angles.push_back(a);
    if (const CDimArcLengthData* a = annotation::GetArcLengthDimData(*e)) arcs.push_back(a);
  }
  ASSERT_EQ(angles.size(), 2u);
  for (const CDimAngularData* a : angles) EXPECT_NEAR(a->ComputeMeasurement(), std::numbers::pi / 2, 1e-9);
  EXPECT_NEAR(angles[0]->geo.centre.x, 0, 1e-9);
  EXPECT_NEAR(angles[1]->geo.centre.x, 20, 1e-9);
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_NEAR(arcs[0]->geo.centre.x, 50, 1e-9);
  EXPECT_NEAR(arcs[0]->geo.centre.y, 0, 1e-9);
  EXPECT_NEAR(arcs[0]->geo.radius, 10, 1e-9);
  EXPECT_NEAR(arcs[0]->ComputeMeasurement(), 5 * std::numbers::pi, 1e-9);
  EXPECT_NEAR(arcs[0]->geo.arcRadius, 12, 1e-6);
}

}  // namespace dxf_import_dimension_test
namespace dxf_import_dimension_test {

// Every dimension of librecad's sample stays within the drawing: the diameter of the small
// circle at (77, 9.4), whose radial line rises 0.05 over 3.6, once ran its line to x = 214.
TEST_F(DxfImportDimension, SharedDimensionSampleStaysWithinItsDrawing) {
  HALVANE_REQUIRE_SHARED_DATA("dxf/librecad/dim_sample.dxf");
  CDisegno d;
  d.Initialize("", nullptr);
  ASSERT_EQ(dxf::DxfReadDrawing(d, testsupport::SharedDataDir() / "dxf" / "librecad" / "dim_sample.dxf", true, {}),
            dxf::DxfImportOutcome::Done);
  int angles = 0;
  for (CCadElement* e : Elements(d)) {
    angles += e->GetType() == kTypeDimAngular ? 1 : 0;
    const CRettangolo box = e->GetExtents();
    EXPECT_GE(box.left, -20) << "element of type " << e->GetType();
    EXPECT_LE(box.right, 115) << "element of type " << e->GetType();
    EXPECT_GE(box.bottom, -20) << "element of type " << e->GetType();
    EXPECT_LE(box.top, 115) << "element of type " << e->GetType();
  }
  EXPECT_EQ(angles, 2);
}

}  // namespace dxf_import_dimension_test
