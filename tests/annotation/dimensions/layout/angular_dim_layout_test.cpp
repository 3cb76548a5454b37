// Angular dimension layout over plain points: the quarter of two lines a picked point chooses (and
// its reflex on request), the vertex form's reflex by the pick alone, parallel lines, the fit
// rules, the upright text rotation, the gap the text cuts, leaders, extension lines and the
// arrowheads that suppressing outside arrowheads leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/dimensions/layout/AngularDimLayout.h"

namespace angular_dim_layout_test {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = kPi / 2;

double Turn(double a) { return annotation::AngularDimWrapFrom(a, 0.0); }

void ExpectPoint(const VessaPoint& p, double x, double y, double tol = kTol) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

// Two lines crossing at the origin: the first along +x, the second along +y, both starting off it.
annotation::AngularDimGeometry CrossingLines() {
  annotation::AngularDimGeometry g;
  g.kind = annotation::kAngularDimTwoLines;
  g.line1a = {2, 0};
  g.line1b = {6, 0};
  g.line2a = {0, 3};
  g.line2b = {0, 7};
  g.words = {1, 2, 3, 4};
  return g;
}

// The vertex form: vertex at the origin, legs along +x and +y.
annotation::AngularDimGeometry Vertex(double leg = 20) {
  annotation::AngularDimGeometry g;
  g.kind = annotation::kAngularDimVertex;
  g.line1a = g.line2a = {0, 0};
  g.line1b = {leg, 0};
  g.line2b = {0, leg};
  return g;
}

struct QuarterCase {
  const char* name;
  VessaPoint pick;
  bool reflex;
  double start;  // modulo a whole turn
  double sweep;
  int swapped, reversed1, reversed2;
};

class TwoLineQuarters : public testing::TestWithParam<QuarterCase> {};

TEST_P(TwoLineQuarters, ThePickedQuarterOrItsReflexIsMeasured) {
  const QuarterCase& c = GetParam();
  annotation::AngularDimGeometry g = CrossingLines();
  annotation::SetAngularDimArc(g, annotation::LinearDimStyleValues{}, c.pick, c.reflex);
  ExpectPoint(g.centre, 0, 0);
  EXPECT_NEAR(g.radius, 5.0, kTol);
  EXPECT_NEAR(Turn(g.startAngle), c.start, kTol);
  EXPECT_NEAR(g.endAngle - g.startAngle, c.sweep, kTol);
  EXPECT_EQ(g.linesSwapped, c.swapped);
  EXPECT_EQ(g.line1Reversed, c.reversed1);
  EXPECT_EQ(g.line2Reversed, c.reversed2);
  EXPECT_EQ(g.words, (std::array<std::int32_t, 4>{}));
  // The measured arc holds the pick, its reflex leaves it in the gap.
  const double along =
      annotation::AngularDimWrapFrom(annotation::AngularDimDirection(g.centre, c.pick), g.startAngle) - g.startAngle;
  EXPECT_EQ(along < g.endAngle - g.startAngle, !c.reflex);
}

INSTANTIATE_TEST_SUITE_P(S1ToS4, TwoLineQuarters,
                         testing::Values(QuarterCase{"S1", {3, 4}, false, 0, kHalfPi, 0, 0, 0},
                                         QuarterCase{"S2", {-3, 4}, false, kHalfPi, kHalfPi, 1, 0, 1},
                                         QuarterCase{"S3", {-3, -4}, false, kPi, kHalfPi, 0, 1, 1},
                                         QuarterCase{"S4", {3, -4}, false, 3 * kHalfPi, kHalfPi, 1, 1, 0},
                                         QuarterCase{"S1Reflex", {3, 4}, true, kHalfPi, 3 * kHalfPi, 1, 0, 0},
                                         QuarterCase{"S2Reflex", {-3, 4}, true, kPi, 3 * kHalfPi, 0, 1, 0},
                                         QuarterCase{"S3Reflex", {-3, -4}, true, 3 * kHalfPi, 3 * kHalfPi, 1, 1, 1},
                                         QuarterCase{"S4Reflex", {3, -4}, true, 0, 3 * kHalfPi, 0, 0, 1}),
                         [](const testing::TestParamInfo<QuarterCase>& info) { return std::string(info.param.name); });

TEST(AngularDimArc, TheVertexFormMeasuresTheReflexWhenPickedOutsideTheAngle) {
  const struct {
    VessaPoint pick;
    double start, sweep;
    int swapped;
  } cases[] = {{{3, 4}, 0, kHalfPi, 0}, {{-3, -4}, kHalfPi, 3 * kHalfPi, 1}, {{-4, 3}, kHalfPi, 3 * kHalfPi, 1}};
  for (const auto& c : cases) {
    annotation::AngularDimGeometry g = Vertex();
    annotation::SetAngularDimArc(g, annotation::LinearDimStyleValues{}, c.pick,
                                 true);  // the reflex flag is for two lines only
    EXPECT_NEAR(Turn(g.startAngle), c.start, kTol);
    EXPECT_NEAR(g.endAngle - g.startAngle, c.sweep, kTol);
    EXPECT_EQ(g.linesSwapped, c.swapped);
    ExpectPoint(annotation::AngularDimExtPoint1(g), c.swapped ? 0 : 20, c.swapped ? 20 : 0);
  }
}

TEST(AngularDimArc, ParallelLinesWithAZeroCentreTakeTheMiddleOfTheirFirstPoints) {
  const struct {
    VessaPoint centre;
    VessaPoint expected;
  } cases[] = {{{0, 0}, {5, 0}}, {{1, -1}, {1, -1}}};
  for (const auto& c : cases) {
    annotation::AngularDimGeometry g;
    g.kind = annotation::kAngularDimTwoLines;
    g.line1a = {4, 2};
    g.line1b = {10, 2};
    g.line2a = {6, -2};
    g.line2b = {12, -2};
    g.centre = c.centre;
    annotation::SetAngularDimArc(g, annotation::LinearDimStyleValues{}, {8, 4}, false);
    ExpectPoint(g.centre, c.expected.x, c.expected.y);
    EXPECT_TRUE(std::isfinite(g.startAngle) && std::isfinite(g.endAngle));
  }
}

TEST(AngularDimArc, AnArcStartOnTheFirstSegmentLeavesNoExtensionLineAndThePathStartsWithTheArc) {
  const struct {
    VessaPoint pick;
    VessaPoint ext1;
    bool extensionLine;
  } cases[] = {{{3, 4}, {5, 0}, false}, {{24, 32}, {6, 0}, true}};
  for (const auto& c : cases) {
    annotation::AngularDimGeometry g = CrossingLines();
    annotation::SetAngularDimArc(g, annotation::LinearDimStyleValues{}, c.pick, false);
    ExpectPoint(annotation::AngularDimExtPoint1(g), c.ext1.x, c.ext1.y);
    EXPECT_EQ(annotation::AngularDimExtensionSegments(g, annotation::LinearDimStyleValues{})[0].has_value(),
              c.extensionLine);
    VessaCurvePtr path = annotation::AngularDimPath(g);
    ASSERT_TRUE(path);
    const VessaVertexArray& v = VessaCurvePath(path.get())->main;
    ExpectPoint({v.vertices[0], v.vertices[1]}, c.ext1.x, c.ext1.y);
    EXPECT_EQ(v.count, c.extensionLine ? 4 : 2);  // ext1, start, end, ext2 or the arc alone
  }
}

struct FitCase {
  int mode;
  bool placed;
  double width, height, arrowSize;
  bool arrowsInside, textInside;
};

TEST(AngularDimFit, EachModeSendsTextOrArrowheadsOutside) {
  // Arc of radius 6 through one radian: 6 long. Arrowheads need four arrow sizes.
  const FitCase cases[] = {
      {0, false, 3, 4, 0.75, false, true},  // G 5 > A 3: the text stays
      {0, false, 3, 0, 1.25, true, false},  // A 5 > G 3: the arrowheads stay
      {0, false, 3, 0, 0.5, true, true},    // 3 + 2 fits
      {1, false, 8, 0, 0.25, false, false}, {1, false, 5, 0, 0.5, false, true},
      {2, false, 5, 0, 2.0, false, false},  {2, false, 5, 0, 0.5, true, false},
      {3, false, 5, 0, 0.5, false, false},  {4, false, 10, 0, 0.75, true, true},  // only A > L sends the arrowheads out
      {4, false, 1, 0, 2.0, false, true},   {3, true, 10, 0, 0.75, true, true},   // a placed text follows mode 4
      {7, false, 10, 0, 3.0, true, true},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " width " << c.width << " arrow " << c.arrowSize);
    annotation::AngularDimGeometry g;
    g.radius = 6;
    g.endAngle = 1;
    g.textPlaced = c.placed;
    annotation::LinearDimStyleValues s;
    s.fitMode = c.mode;
    s.arrowSize = c.arrowSize;
    const annotation::DimFit fit = annotation::AngularDimFit(g, s, c.width, c.height);
    EXPECT_EQ(fit.arrowsInside, c.arrowsInside);
    EXPECT_EQ(fit.textInside, c.textInside);
  }
}

TEST(AngularDimLayout, TheTextRotationIsBroughtUpright) {
  const struct {
    bool fixed;
    double rotation;
    int alignment;
    VessaPoint pick;
    double expected;
  } cases[] = {
      {true, 3 * kPi / 4, 0, {3, 4}, -kPi / 4},
      {true, -3 * kPi / 4, 0, {3, 4}, kPi / 4},
      {false, 1.0, 0, {3, 4}, 0.0},
      // Aligned on the arc from pi/2 to pi: the middle's tangent, pi/4 once upright.
      {false, 0.0, 1, {-4, 3}, kPi / 4},
  };
  for (const auto& c : cases) {
    annotation::AngularDimGeometry g = Vertex();
    if (c.alignment) g.line1b = {-20, 0};
    g.textRotationFixed = c.fixed;
    g.textRotation = c.rotation;
    annotation::LinearDimStyleValues s;
    s.alignment = c.alignment;
    annotation::SetAngularDimArc(g, s, c.pick, false);
    annotation::LayoutAngularDim(g, s, 2, 1, 0.01);
    EXPECT_NEAR(g.textRotation, c.expected, kTol);
  }
}

// Arc of radius 10 from 0 to pi/2 with a 4 x 2 text and no gap around it.
annotation::AngularDimGeometry QuarterArc(const annotation::LinearDimStyleValues& s) {
  annotation::AngularDimGeometry g = Vertex();
  annotation::SetAngularDimArc(g, s, {6, 8}, false);
  return g;
}

TEST(AngularDimLayout, ACentredTextCutsAGapAndTheArcIsDrawnUpToIt) {
  annotation::LinearDimStyleValues s;
  s.arrowSize = 1;
  annotation::AngularDimGeometry g = QuarterArc(s);
  annotation::LayoutAngularDim(g, s, 4, 2, 0.01);
  ExpectPoint(g.textPosition, 10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4));
  EXPECT_GT(g.limit1, 0.0);
  EXPECT_LT(g.limit1, kPi / 4);
  EXPECT_GT(g.limit2, kPi / 4);
  EXPECT_LT(g.limit2, kHalfPi);
  ExpectPoint(g.leaderStart, 0, 0);
  const auto pieces = annotation::AngularDimLinePieces(g, s);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].start, 0.0, kTol);
  EXPECT_NEAR(pieces[0].sweep, g.limit1, kTol);
  EXPECT_NEAR(pieces[1].start, kHalfPi, kTol);
  EXPECT_NEAR(pieces[1].sweep, g.limit2 - kHalfPi, kTol);
  const auto arrows = annotation::AngularDimArrowheads(g, s, annotation::AngularDimFit(g, s, 4, 2));
  ASSERT_TRUE(arrows[0] && arrows[1]);
  EXPECT_NEAR(arrows[0]->angle, -kHalfPi + 0.05, kTol);  // pointing out, leaning half a size in
  EXPECT_NEAR(arrows[1]->angle, kPi - 0.05, kTol);
}

TEST(AngularDimLayout, ATextOffTheArcGetsALeaderFromTheMiddleOrTheNearerEnd) {
  const struct {
    VessaPoint text;
    VessaPoint start, end;
  } cases[] = {
      {{12, 12}, {10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)}, {11, 11}},
      {{25, 3}, {10, 0}, {23, 2.6}},
      {{30, 30}, {0, 10}, {28.5, 29}},  // equally far from both ends: the second
  };
  for (const auto& c : cases) {
    annotation::LinearDimStyleValues s;
    s.arrowSize = 1;
    annotation::AngularDimGeometry g = QuarterArc(s);
    g.textPlaced = 1;
    g.textPosition = c.text;
    annotation::LayoutAngularDim(g, s, 4, 2, 0.01);
    EXPECT_EQ(g.limit1, 0.0);
    EXPECT_EQ(g.limit2, 0.0);
    ExpectPoint(g.leaderStart, c.start.x, c.start.y, 1e-7);
    ExpectPoint(g.leaderEnd, c.end.x, c.end.y, 1e-7);
    const auto pieces = annotation::AngularDimLinePieces(g, s);
    ASSERT_EQ(pieces.size(), 2u);  // the whole arc, then the leader
    EXPECT_NEAR(pieces[0].sweep, kHalfPi, kTol);
    EXPECT_FALSE(pieces[1].arc);
  }
}

TEST(AngularDimLayout, SuppressingOutsideArrowheadsKeepsArrowheadsThatAreInside) {
  annotation::LinearDimStyleValues s;
  s.arrowSize = 1;
  s.suppressOutsideArrowheads = true;
  // Inside, with the text beside the arc: no gap, yet both arrowheads stay.
  annotation::AngularDimGeometry beside = QuarterArc(s);
  beside.textPlaced = 1;
  beside.textPosition = {25, 3};
  annotation::LayoutAngularDim(beside, s, 4, 2, 0.01);
  ASSERT_EQ(beside.limit1, beside.limit2);
  const auto kept = annotation::AngularDimArrowheads(beside, s, annotation::AngularDimFit(beside, s, 4, 2));
  EXPECT_TRUE(kept[0] && kept[1]);
  EXPECT_NEAR(kept[0]->angle, -kHalfPi + 0.05, kTol);

  // Outside (an arc of radius 2 is too short for four arrow sizes): no stubs and no arrowheads.
  annotation::AngularDimGeometry tight = Vertex();
  annotation::SetAngularDimArc(tight, s, {1.2, 1.6}, false);
  annotation::LayoutAngularDim(tight, s, 4, 2, 0.01);
  const annotation::DimFit fit = annotation::AngularDimFit(tight, s, 4, 2);
  ASSERT_FALSE(fit.arrowsInside);
  EXPECT_EQ(tight.limit1, 0.0);
  EXPECT_EQ(tight.limit2, 0.0);
  const auto gone = annotation::AngularDimArrowheads(tight, s, fit);
  EXPECT_FALSE(gone[0] || gone[1]);

  // Without suppressing, the outside arrowheads point inward from stubs two sizes long.
  s.suppressOutsideArrowheads = false;
  annotation::LayoutAngularDim(tight, s, 4, 2, 0.01);
  EXPECT_NEAR(tight.limit1, -1.0, kTol);
  EXPECT_NEAR(tight.limit2, kHalfPi + 1.0, kTol);
  const auto outside = annotation::AngularDimArrowheads(tight, s, fit);
  ASSERT_TRUE(outside[0] && outside[1]);
  EXPECT_NEAR(outside[0]->angle, kHalfPi - 0.25, kTol);
  EXPECT_NEAR(outside[1]->angle, 0.25, kTol);
}

TEST(AngularDimLayout, ATextBlockTouchingTheArcOnceCutsNoGap) {
  annotation::LinearDimStyleValues s;
  annotation::AngularDimGeometry g = QuarterArc(s);
  // A 2 x 2 box turned square to the arc's middle, its inner side on the tangent there.
  const annotation::DimBox touching =
      annotation::MakeDimTextBox({11 * std::cos(kPi / 4), 11 * std::sin(kPi / 4)}, 2, 2, 0, -kPi / 4);
  EXPECT_EQ(annotation::DimArcBoxCrossings(g.centre, g.radius, 0, kHalfPi, touching).size(), 1u);
  const annotation::DimBox crossing =
      annotation::MakeDimTextBox({10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4)}, 2, 2, 0, -kPi / 4);
  EXPECT_EQ(annotation::DimArcBoxCrossings(g.centre, g.radius, 0, kHalfPi, crossing).size(), 2u);
  const annotation::DimBox off = annotation::MakeDimTextBox({20, 20}, 2, 2, 0, 0);
  EXPECT_TRUE(annotation::DimArcBoxCrossings(g.centre, g.radius, 0, kHalfPi, off).empty());
}

TEST(AngularDimLines, ExtensionLinesRunFromTheirOffsetOrFixedLengthPastTheArc) {
  const struct {
    double leg;
    bool fixed;
    double from, to;
  } cases[] = {{4, false, 5, 12}, {4, true, 7, 12}, {15, false, 16, 8}};
  for (const auto& c : cases) {
    annotation::LinearDimStyleValues s;
    s.extensionBeyond = 2;
    s.extensionOffset = 1;
    s.fixedExtension = c.fixed;
    s.fixedExtensionLength = 3;
    annotation::AngularDimGeometry g = Vertex(c.leg);
    annotation::SetAngularDimArc(g, s, {6, 8}, false);
    const auto lines = annotation::AngularDimExtensionSegments(g, s);
    ASSERT_TRUE(lines[0] && lines[1]);
    ExpectPoint(lines[0]->a, c.from, 0);
    ExpectPoint(lines[0]->b, c.to, 0);
    ExpectPoint(lines[1]->a, 0, c.from);
    s.suppressExtLine2 = true;
    EXPECT_FALSE(annotation::AngularDimExtensionSegments(g, s)[1]);
  }
}

}  // namespace angular_dim_layout_test
