// Tool profiles and cutting widths: the widths the generators space their passes by, the
// conditions under which a tool has no profile, and the points where profiles turn.
#include <cmath>
#include <numbers>

#include "CamTestSupport.h"
#include "cam/tools/Tool.h"
#include "drawing/values/Rettangolo.h"

namespace tool_shape_test {

// Sets the dimensions of a tool from a short row of numbers, then checks the profile curves it
// draws and the width it cuts at a given depth. The rows are filled by position, so the field
// order type, D, R, A, F, d, s, H, h is part of every table below, and inserting or moving a field
// would silently shift their values. Apply carries a row into a CTool, after which DrawShape,
// HasValidShape and GetCuttingWidth are expected to agree: a tool that draws no curves has no
// valid shape and a width of zero.
struct ToolDims {
  int type = -1;
  double D = 0, R = 0, A = 0, F = 0, d = 0, s = 0, H = 0, h = 0;
};

// Every dimension is overwritten, so a field left out of a row becomes 0 whatever the tool held
// before. Units, name and children are not touched.
void Apply(CTool& t, const ToolDims& v) {
  t.type = v.type;
  t.diameter = v.D;
  t.radius = v.R;
  t.angle = v.A;
  t.flatRadius = v.F;
  t.innerDiameter = v.d;
  t.step = v.s;
  t.height = v.H;
  t.minorHeight = v.h;
}

struct WidthCase {
  const char* what;
  ToolDims tool;
  double depth;
  double width;
};

class CuttingWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(CuttingWidth, AtDepth) {
  const WidthCase& c = GetParam();
  CTool t;
  Apply(t, c.tool);
  EXPECT_NEAR(t.GetCuttingWidth(c.depth, false), c.width, 1e-6) << c.what;
  // The flag changes only the unit of the result. The depth is the same number in both calls, so
  // it stays in millimetres.
  EXPECT_NEAR(t.GetCuttingWidth(c.depth, true), c.width / 25.4, 1e-6) << c.what;
}

// The ball of radius 5 at depth 1 gives 2 * sqrt(25 - 16) = 6, and from depth 5 on it keeps its
// full 10. The 90 degree V-bit widens by twice the depth, so 4 at depth 2, but at depth 7 the
// diameter caps it at 10 instead of 14. The radiused slot drill with R1 has a flat half of 2 and
// adds sqrt(1 - 0.25) from the corner arc, about 5.73 in all. The last three rows have no profile
// and so give 0.
INSTANTIATE_TEST_SUITE_P(
    Tools, CuttingWidth,
    ::testing::Values(
        WidthCase{"slot D6 at 3", {kToolSlotDrill, 6}, 3, 6},
        WidthCase{"slot D6 above its profile", {kToolSlotDrill, 6}, 10, 6},
        WidthCase{"ball D10 at 1", {kToolBallNose, 10}, 1, 6}, WidthCase{"ball D10 at 5", {kToolBallNose, 10}, 5, 10},
        WidthCase{"ball D10 at 8", {kToolBallNose, 10}, 8, 10},
        WidthCase{"V-bit D10 90 at 2", {kToolVBit, 10, 0, 90}, 2, 4},
        WidthCase{"V-bit D10 90 at 7", {kToolVBit, 10, 0, 90}, 7, 10},
        WidthCase{"radiused slot D6 R3 at 3", {kToolRadiusedSlotDrill, 6, 3}, 3, 6},
        WidthCase{"radiused slot D6 R1 at 0.5", {kToolRadiusedSlotDrill, 6, 1}, 0.5, 2 * (2 + std::sqrt(1 - 0.25))},
        WidthCase{"group", {kToolGroup, 6}, 1, 0},
        WidthCase{"radiused slot D6 R3.0000001", {kToolRadiusedSlotDrill, 6, 3.0000001}, 1, 0},
        WidthCase{"no diameter", {kToolSlotDrill, 0}, 1, 0}));

TEST(ToolShape, RadiusJustAboveHalfTheDiameterDrawsNothing) {
  CTool t;
  // Half the diameter is 3, and even an excess of 1e-7 is refused: the limit has no tolerance. A
  // radius of exactly 3, tried below, is still valid and leaves no flat at the tip.
  Apply(t, {kToolRadiusedSlotDrill, 6, 3.0000001});
  CVessaCurves shape;
  t.DrawShape(shape);
  EXPECT_EQ(shape.GetSize(), 0);
  EXPECT_FALSE(t.HasValidShape());
  t.radius = 3;
  t.DrawShape(shape);
  ASSERT_EQ(shape.GetSize(), 2);  // the right half and its mirror
  EXPECT_TRUE(t.HasValidShape());
}

TEST(ToolShape, SlotDrillRightHalfAndMirror) {
  CTool t;
  Apply(t, {kToolSlotDrill, 6});
  CVessaCurves shape;
  t.DrawShape(shape);
  ASSERT_EQ(shape.GetSize(), 2);
  CPointList right, left;
  ASSERT_TRUE(shape.GetAt(0)->GetVertices(right));
  ASSERT_TRUE(shape.GetAt(1)->GetVertices(left));
  ASSERT_EQ(right.GetSize(), 3);
  // The right half runs from the tip's centre to the corner at D/2 = 3 and then straight up. The
  // mirror lists its points in the same order with x negated, so one index serves both.
  const double expected[3][2] = {{0, 0}, {3, 0}, {3, 6}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(right.GetAt(i)->x, expected[i][0], 1e-12);
    EXPECT_NEAR(right.GetAt(i)->y, expected[i][1], 1e-12);
    EXPECT_NEAR(left.GetAt(i)->x, -expected[i][0], 1e-12);
  }
  EXPECT_NEAR(shape.GetExtents(false).Width(), 6, 1e-12);
}

// The row gives D10, R1, angle 30 and F1. The arc is centred at (1, 1), starts at (1, 0) and ends
// at (1 + cos 30°, 1 - sin 30°) = (1.866, 0.5). An arc contributes only its end points to the
// vertices, so that end is index 2 and the flank's end at D/2 = 5 is index 3.
TEST(ToolShape, RadiusedFlatEngravingFlankStartsWhereTheArcEnds) {
  CTool t;
  Apply(t, {kToolRadiusedFlatEngraving, 10, 1, 30, 1});
  CVessaCurves shape;
  t.DrawShape(shape);
  ASSERT_EQ(shape.GetSize(), 2);
  CPointList v;
  ASSERT_TRUE(shape.GetAt(0)->GetVertices(v));
  ASSERT_GE(v.GetSize(), 4);
  // (0, 0), (F, 0), the arc's end, the flank's end at the rim, the top.
  EXPECT_NEAR(v.GetAt(2)->x, 1 + std::cos(std::numbers::pi / 6), 1e-9);
  EXPECT_NEAR(v.GetAt(2)->y, 0.5, 1e-9);
  EXPECT_NEAR(v.GetAt(3)->x, 5, 1e-9);
}

TEST(ToolShape, ShapesThatCannotBeBuiltDrawNothing) {
  // In numbers, the ogee needs 4 * 2 + 1 = 9 where D is 6, and the flat engraving tool needs 2 * 6
  // = 12 where D is 10. A group and the type 13 get no profile whatever their diameter.
  const ToolDims none[] = {
      {kToolGroup, 10},
      {13, 10},
      {kToolRaisedPanelCove, 20, 2, 0, 0, 4},  // the rim at 10 lies beyond d/2 + R = 4
      {kToolOgee, 6, 2, 0, 0, 1},              // 4R + d exceeds D
      {kToolFlatEngraving, 10, 0, 30, 6},      // 2F exceeds D
  };
  for (const ToolDims& dims : none) {
    CTool t;
    Apply(t, dims);
    CVessaCurves shape;
    t.DrawShape(shape);
    EXPECT_EQ(shape.GetSize(), 0) << "type " << dims.type;
    // The width must be 0 and not fall back to the diameter, because callers take a zero width to
    // mean that there is no usable shape.
    EXPECT_EQ(t.GetCuttingWidth(1, false), 0) << "type " << dims.type;
  }
}

TEST(ToolShape, RaisedPanelOgeeWithEqualHeightsIsThePlainShape) {
  CTool t;
  Apply(t, {kToolRaisedPanelOgee, 20, 0, 10, 0, 6, 0, 5, 5});
  CVessaCurves shape;
  t.DrawShape(shape);
  ASSERT_EQ(shape.GetSize(), 2);
  CPointList v;
  ASSERT_TRUE(shape.GetAt(0)->GetVertices(v));
  // With both heights at 5 the right half has only three vertices, the second at the rim D/2 = 10,
  // so no extra step appears between the two heights.
  ASSERT_EQ(v.GetSize(), 3);
  EXPECT_NEAR(v.GetAt(1)->x, 10, 1e-12);
  EXPECT_NEAR(v.GetAt(2)->y, 10, 1e-12);
}

TEST(ToolShape, EveryTypeWithSensibleDimensionsHasAProfile) {
  // The table is written by hand: a new tool type is covered only once it gets a row here with
  // dimensions that fit together.
  const ToolDims tools[] = {
      {kToolBallNose, 6},
      {kToolSlotDrill, 6},
      {kToolRadiusedSlotDrill, 6, 1},
      {kToolVBit, 10, 0, 60},
      {kToolRadiusedEngraving, 10, 1, 30},
      {kToolFlatEngraving, 10, 0, 30, 1},
      {kToolRadiusedFlatEngraving, 10, 1, 30, 1},
      {kToolOgee, 20, 3, 0, 0, 8},
      {kToolRomanOgee, 24, 3, 0, 0, 8, 2},
      {kToolRoundover, 20, 4, 0, 0, 12},
      {kToolRaisedPanelOgee, 40, 0, 10, 0, 10, 0, 12, 4},
      {kToolRaisedPanelCove, 20, 8, 0, 0, 6},
      {kToolRaisedPanelStraight, 40, 0, 10, 0, 10, 0, 12, 4},
  };
  for (const ToolDims& dims : tools) {
    CTool t;
    Apply(t, dims);
    EXPECT_TRUE(t.HasValidShape()) << "type " << dims.type;
    EXPECT_GT(t.GetCuttingWidth(0.5, false), 0) << "type " << dims.type;
  }
}

}  // namespace tool_shape_test
