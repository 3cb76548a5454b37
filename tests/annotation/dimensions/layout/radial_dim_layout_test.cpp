// Radius and diameter dimension layout over plain values: the text point a new dimension starts
// from, the end of the dimension line put at a picked point, text rotation by alignment, text
// position inside and outside the circle, the connecting line to the text box, the centre mark
// and the arrowhead direction. Text sizes are given as a measurer would give them.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/dimensions/layout/RadialDimLayout.h"
#include "annotation/dimensions/styles/StileQuota.h"

namespace radial_dim_layout_test {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;
constexpr double kDegree = kPi / 180;

// Checks each coordinate on its own. A failure is reported at these lines and not at the caller's,
// so the table tests set a SCOPED_TRACE to name the case.
void ExpectPoint(const VessaPoint& actual, const VessaPoint& expected) {
  EXPECT_NEAR(actual.x, expected.x, kTol);
  EXPECT_NEAR(actual.y, expected.y, kTol);
}

// Gap 0.5, arrow size 1, scale 1; the texts below are 4 wide and 2 high.
annotation::RadialDimStyleValues Style(int alignment, int verticalPosition = 0) {
  // Fields not set here keep their defaults; tests that need overallScale or userPlacedText set
  // them on the returned copy.
  annotation::RadialDimStyleValues s;
  s.arrowSize = 1.0;
  s.textGap = 0.5;
  s.alignment = alignment;
  s.verticalPosition = verticalPosition;
  return s;
}
constexpr double kWidth = 4.0;
constexpr double kHeight = 2.0;

// A circle of radius 10 about the origin with its dimension line along angle up to distance.
annotation::RadialDimGeometry Circle(double angle, double distance) {
  // The centre stays at its default, so expected points can be read as offsets from the origin.
  // Nothing is marked as placed or fixed, which leaves the layout free to compute text position
  // and rotation.
  annotation::RadialDimGeometry g;
  g.radius = 10;
  g.angle = angle;
  g.textDistance = distance;
  return g;
}

struct CreationCase {
  const char* name;
  VessaPoint circlePoint;
  VessaPoint textPosition;
  VessaPoint expected;
};

// The radial line through {10, 10} is y = x, so a text at height 20 gives {20, 20}, and one at -4
// gives {-4, -4} behind the centre. A horizontal radial line has no single crossing, so the point
// halfway between circle point and text is used: {10, 0} and {20, 5} give {15, 2.5}. A nearly
// horizontal line has a crossing, but one too far away to use, so the text's distance from the
// centre is laid off along the line instead.
TEST(RadialDimLayout, ANewDimensionEndsItsLineWhereTheRadialLineMeetsTheTextsHorizontal) {
  const CreationCase cases[] = {
      {"diagonal, text above the circle", {10, 10}, {5, 20}, {20, 20}},
      {"the crossing lies behind the centre", {10, 10}, {0, -4}, {-4, -4}},
      {"vertical radial line", {0, 10}, {3, 20}, {0, 20}},
      {"horizontal radial line: the midpoint", {10, 0}, {20, 5}, {15, 2.5}},
      // The horizontal through the text meets the line 500 out: the line ends at the text's
      // distance (the root of 26) along it, on the text's side, then on the other side.
      {"radial line rising 1 %",
       {10, 0.1},
       {1, 5},
       {std::sqrt(26.0) * 10 / std::sqrt(100.01), std::sqrt(26.0) * 0.1 / std::sqrt(100.01)}},
      {"radial line rising 1 %, text behind the centre",
       {10, 0.1},
       {-1, 5},
       {-std::sqrt(26.0) * 10 / std::sqrt(100.01), -std::sqrt(26.0) * 0.1 / std::sqrt(100.01)}},
      {"circle point on the centre: the midpoint", {0, 0}, {6, 8}, {3, 4}},
  };
  for (const CreationCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectPoint(annotation::RadialDimCreationTextPoint({0, 0}, c.circlePoint, c.textPosition), c.expected);
  }
}

// The three calls build on one another through g. From centre {1, 1} the point {1, 4} lies 3
// straight up, giving distance 3 and a quarter turn. The text is placed only once the style asks
// for it, and the third call shows that a placed text no longer follows the line end.
TEST(RadialDimLayout, PuttingTheLineEndSetsDistanceAndAngleAndPlacesTheTextOnlyOnce) {
  annotation::RadialDimGeometry g;
  g.centre = {1, 1};
  g.reserved = {5, 6};
  annotation::RadialDimStyleValues style = Style(kTextHorizontal);
  annotation::SetRadialDimTextPoint(g, style, {1, 4});
  EXPECT_DOUBLE_EQ(g.textDistance, 3.0);
  EXPECT_DOUBLE_EQ(g.angle, kPi / 2);
  // The inner parentheses keep the comma in the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ(g.reserved, (std::array<std::int32_t, 2>{0, 0}));
  EXPECT_EQ(g.textPlaced, 0);

  style.userPlacedText = true;
  annotation::SetRadialDimTextPoint(g, style, {-3, 1});
  EXPECT_EQ(g.textPlaced, 1);
  ExpectPoint(g.textPosition, {-3, 1});
  EXPECT_DOUBLE_EQ(g.angle, kPi);
  annotation::SetRadialDimTextPoint(g, style, {5, 1});  // placed already: the text stays
  ExpectPoint(g.textPosition, {-3, 1});
}

struct RotationCase {
  const char* name;
  int alignment;
  double angle;
  double distance;
  double expected;
};

// An angle that would read upside down is turned by half a circle: 170 - 180 = -10 and -120 + 180
// = 60. The inside-only alignment compares the text distance with the radius, and equality, 10
// against 10, falls on the outside and gives a horizontal text.
TEST(RadialDimLayout, TheTextTurnsWithTheLineAsTheAlignmentSaysAndNeverReadsUpsideDown) {
  const RotationCase cases[] = {
      {"horizontal inside", kTextHorizontal, 30 * kDegree, 5, 0},
      {"horizontal outside", kTextHorizontal, 30 * kDegree, 15, 0},
      {"aligned inside", kTextAligned, 30 * kDegree, 5, 30 * kDegree},
      {"aligned outside", kTextAligned, 30 * kDegree, 15, 30 * kDegree},
      {"inside only: inside", kTextAlignedInsideHorizontalOutside, 30 * kDegree, 5, 30 * kDegree},
      {"inside only: outside", kTextAlignedInsideHorizontalOutside, 30 * kDegree, 15, 0},
      {"inside only: on the circle counts as outside", kTextAlignedInsideHorizontalOutside, 30 * kDegree, 10, 0},
      {"170 degrees aligned gives -10", kTextAligned, 170 * kDegree, 15, -10 * kDegree},
      {"-120 degrees aligned gives 60", kTextAligned, -120 * kDegree, 15, 60 * kDegree},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::RadialDimGeometry g = Circle(c.angle, c.distance);
    annotation::LayoutRadialDim(g, Style(c.alignment), kWidth, kHeight);
    EXPECT_NEAR(g.textRotation, c.expected, kTol);
  }
  // A fixed rotation is kept, only brought the right way up.
  annotation::RadialDimGeometry fixed = Circle(0, 15);
  fixed.textRotationFixed = 1;
  // The horizontal alignment alone would give 0, so a result of 135 - 180 = -45 degrees shows that
  // the fixed value was used and then turned.
  fixed.textRotation = 3 * kPi / 4;
  annotation::LayoutRadialDim(fixed, Style(kTextHorizontal), kWidth, kHeight);
  EXPECT_NEAR(fixed.textRotation, -kPi / 4, kTol);
}

struct PositionCase {
  const char* name;
  int alignment;
  int verticalPosition;
  double angle;
  double distance;
  VessaPoint position;
  VessaPoint leaderEnd;
};

// Inside, the text centre moves back along the line: 5 - 2.5 = 2.5. Outside and aligned it moves
// on: 15 + 2.5 = 17.5. Outside and horizontal it moves sideways: 15 + 4.5 = 19.5, with the box
// edge at 19.5 - 2.5 = 17. Text above the line is raised by gap + H/2 = 1.5, so the connecting
// line rises 1.5 over 4.5 and meets the edge at 2 x 1.5 / 4.5 = 2/3. For the case straight above
// the centre, the cosine of kPi / 2 is a tiny positive number, so its bare sign would choose the
// right side.
TEST(RadialDimLayout, TheTextStandsBesideTheTextPointAndTheConnectingLineEndsOnItsBox) {
  // g = gap + W/2 = 2.5; beside a horizontal text d = 2 x arrow + gap + W/2 = 4.5; the box is
  // 2.5 by 1.5 each way from the text position.
  const PositionCase cases[] = {
      {"inside: pushed toward the centre", kTextHorizontal, 0, 0, 5, {2.5, 0}, {5, 0}},
      {"inside, aligned at 90 degrees", kTextAligned, 0, kPi / 2, 5, {0, 2.5}, {0, 5}},
      {"outside aligned: pushed away", kTextAligned, 0, kPi / 2, 15, {0, 17.5}, {0, 15}},
      {"outside horizontal right of the centre", kTextHorizontal, 0, 0, 15, {19.5, 0}, {17, 0}},
      {"outside horizontal left of the centre", kTextHorizontal, 0, kPi, 15, {-19.5, 0}, {-17, 0}},
      {"straight above the centre counts as left", kTextHorizontal, 0, kPi / 2, 15, {-4.5, 15}, {-2, 15}},
      {"text above the line", kTextHorizontal, 1, 0, 15, {19.5, 1.5}, {17, 2.0 / 3.0}},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::RadialDimGeometry g = Circle(c.angle, c.distance);
    annotation::LayoutRadialDim(g, Style(c.alignment, c.verticalPosition), kWidth, kHeight);
    ExpectPoint(g.textPosition, c.position);
    // The layout also stores the text point in g, and it must agree with the one computed from
    // centre, angle and distance.
    ExpectPoint(g.textPoint, annotation::RadialDimTextPoint(g));
    ExpectPoint(g.leaderEnd, c.leaderEnd);
  }
}

TEST(RadialDimLayout, APlacedTextStaysAndAScaledStyleWidensTheGaps) {
  annotation::RadialDimGeometry placed = Circle(0, 15);
  placed.textPlaced = 1;
  placed.textPosition = {30, 30};
  // The style asks for text above the line, yet a placed text is not raised either.
  annotation::LayoutRadialDim(placed, Style(kTextHorizontal, 1), kWidth, kHeight);
  ExpectPoint(placed.textPosition, {30, 30});
  // The line from the text point (15, 0) toward the text meets the box's lower edge.
  ExpectPoint(placed.leaderEnd, {29.25, 28.5});

  // The scale widens the arrow and gap lengths but not the measured text width, which enters as
  // 4/2 whatever the scale.
  annotation::RadialDimGeometry scaled = Circle(0, 15);
  annotation::RadialDimStyleValues style = Style(kTextHorizontal);
  style.overallScale = 2;
  annotation::LayoutRadialDim(scaled, style, kWidth, kHeight);
  ExpectPoint(scaled.textPosition, {15 + 5 + 2, 0});  // (2 x 1 + 0.5) x 2 + 4/2
}

// With the centre at {1, 1} the line starts at 1 + 10 = 11 and reaches the text point at 1 + 15 =
// 16. The text centre is at 16 + 4.5 = 20.5, so its box begins at 18.
TEST(RadialDimLayout, TheDimensionLineRunsFromTheCircleToTheTextPointThenToTheBox) {
  annotation::RadialDimGeometry g = Circle(0, 15);
  g.centre = {1, 1};
  annotation::LayoutRadialDim(g, Style(kTextHorizontal), kWidth, kHeight);
  const auto lines = annotation::RadialDimLineSegments(g);
  ASSERT_EQ(lines.size(), 2u);
  ExpectPoint(lines[0].a, {11, 1});
  ExpectPoint(lines[0].b, {16, 1});
  ExpectPoint(lines[1].a, {16, 1});
  ExpectPoint(lines[1].b, {18, 1});

  // The text centre is pushed back to 2.5 and its box reaches 2.5 + 2.5 = 5, the text point
  // itself. The second segment would have no length, so it is left out.
  annotation::RadialDimGeometry touching = Circle(0, 5);  // the box edge passes through the text point
  annotation::LayoutRadialDim(touching, Style(kTextAligned), kWidth, kHeight);
  EXPECT_EQ(annotation::RadialDimLineSegments(touching).size(), 1u);
}

struct CentreMarkCase {
  const char* name;
  int kind;
  double radius;
  double size;
  std::vector<annotation::DimSegment> expected;
};

// The order is part of the check: left, right, lower and upper centre line, then the horizontal
// and vertical strokes of the mark. Each centre line runs from R + s to 2s: 10 + 1 = 11 inward to
// 2, but with radius 2 and size 3 from 5 outward to 6.
TEST(RadialDimLayout, TheCentreMarkIsACrossWithOrWithoutTheFourCentreLines) {
  const CentreMarkCase cases[] = {
      {"none", kCentreMarkNone, 10, 1, {}},
      {"an unknown kind draws nothing", 7, 10, 1, {}},
      {"the mark", kCentreMarkMark, 10, 1, {{{-1, 0}, {1, 0}}, {{0, -1}, {0, 1}}}},
      {"lines then the mark",
       kCentreMarkLines,
       10,
       1,
       {{{-11, 0}, {-2, 0}},
        {{11, 0}, {2, 0}},
        {{0, -11}, {0, -2}},
        {{0, 11}, {0, 2}},
        {{-1, 0}, {1, 0}},
        {{0, -1}, {0, 1}}}},
      {"a mark larger than the circle: lines from R + s to 2s",
       kCentreMarkLines,
       2,
       3,
       {{{-5, 0}, {-6, 0}},
        {{5, 0}, {6, 0}},
        {{0, -5}, {0, -6}},
        {{0, 5}, {0, 6}},
        {{-3, 0}, {3, 0}},
        {{0, -3}, {0, 3}}}},
  };
  for (const CentreMarkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto lines = annotation::DimCentreMarkSegments({0, 0}, c.radius, c.kind, c.size);
    // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
    ASSERT_EQ(lines.size(), c.expected.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      ExpectPoint(lines[i].a, c.expected[i].a);
      ExpectPoint(lines[i].b, c.expected[i].b);
    }
  }
  // Away from the origin the mark must move with its centre: 5 - 1 = 4 for the left end and -2 + 1
  // = -1 for the upper end.
  const auto moved = annotation::DimCentreMarkSegments({5, -2}, 10, kCentreMarkMark, 1);
  ExpectPoint(moved[0].a, {4, -2});
  ExpectPoint(moved[1].b, {5, -1});
}

// The tip stays on the circle at every distance; only the direction changes. On the circle itself,
// distance 10, the arrow still points inward. The inward angle is expected as the plain sum kPi /
// 6 + kPi, so a result wrapped into another range would fail.
TEST(RadialDimLayout, TheArrowheadPointsAtTheCentreUnlessTheTextPointIsInside) {
  const struct {
    double distance;
    double direction;
  } cases[] = {{15, kPi / 6 + kPi}, {10, kPi / 6 + kPi}, {5, kPi / 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    const annotation::DimArrowheadPlace arrow = annotation::RadialDimArrowhead(Circle(kPi / 6, c.distance), 4);
    EXPECT_EQ(arrow.kind, 4);
    ExpectPoint(arrow.tip, {10 * std::cos(kPi / 6), 10 * std::sin(kPi / 6)});
    EXPECT_NEAR(arrow.angle, c.direction, kTol);
  }
}

// The geometry keeps the radius in both modes, and only the diameter flag changes what is shown: 2
// x 10 = 20 with the flag, 10 without.
TEST(RadialDimLayout, ADiameterShowsTwiceTheRadiusAfterItsMark) {
  annotation::RadialDimGeometry g = Circle(0, 15);
  g.diameter = 1;
  EXPECT_DOUBLE_EQ(annotation::RadialDimValue(g), 20.0);
  EXPECT_EQ(annotation::RadialDimKindText(g), "\u00D8");
  g.diameter = 0;
  EXPECT_DOUBLE_EQ(annotation::RadialDimValue(g), 10.0);
  EXPECT_EQ(annotation::RadialDimKindText(g), "R");
}

}  // namespace radial_dim_layout_test
