// Ordinate dimension layout over plain points: the X or Y kind chosen from the leader's run, the
// measured distance from the origin, the text angle, and the leader path for straight, jogged,
// downward and leftward leaders (text sizes given as a fixed-width measurer would give them).
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/dimensions/layout/OrdinateDimLayout.h"

namespace ordinate_dim_layout_test {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;

struct KindCase {
  const char* name;
  std::int32_t kind;
  VessaPoint leaderEnd;
  std::int32_t expected;
};

// The longer run of the leader wins by absolute size, so {-1, -7} compares 1 with 7 and gives X. A
// tie such as {5, 5} gives Y, so X needs a strictly longer vertical run. The last case repeats the
// first leader with a kind already resolved, which must not be chosen again.
TEST(OrdinateDimLayout, AnAutomaticKindFollowsTheLeadersRun) {
  const KindCase cases[] = {
      {"leader straight up measures X", annotation::kOrdinateDimAutomatic, {0, 10}, annotation::kOrdinateDimX},
      {"leader mostly to the right measures Y", annotation::kOrdinateDimAutomatic, {10, 3}, annotation::kOrdinateDimY},
      {"leader down and a little left measures X",
       annotation::kOrdinateDimAutomatic,
       {-1, -7},
       annotation::kOrdinateDimX},
      {"a diagonal leader measures Y", annotation::kOrdinateDimAutomatic, {5, 5}, annotation::kOrdinateDimY},
      {"a resolved kind stays", annotation::kOrdinateDimY, {0, 10}, annotation::kOrdinateDimY},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::OrdinateDimGeometry g;
    g.kind = c.kind;
    g.leaderEnd = c.leaderEnd;
    // Rewrites g.kind in place, so the result is read back from g.
    annotation::ResolveOrdinateDimKind(g);
    EXPECT_EQ(g.kind, c.expected);
  }
}

// X gives |7 - 2| = 5 and Y gives |-1 - 3| = 4, without a sign. One g goes through all three calls
// in this order, because the last check needs the 4 that the Y call left behind.
TEST(OrdinateDimLayout, TheValueIsTheDistanceFromTheOriginAlongTheKindsAxis) {
  annotation::OrdinateDimGeometry g;
  g.origin = {2, 3};
  g.feature = {7, -1};
  g.kind = annotation::kOrdinateDimX;
  // Argument-dependent lookup finds the function through the type of g, so it needs no namespace
  // in front.
  EXPECT_DOUBLE_EQ(UpdateOrdinateDimValue(g), 5.0);
  g.kind = annotation::kOrdinateDimY;
  EXPECT_DOUBLE_EQ(UpdateOrdinateDimValue(g), 4.0);
  g.kind = 7;  // unknown kinds keep what they had
  EXPECT_DOUBLE_EQ(UpdateOrdinateDimValue(g), 4.0);
}

// The four points are path[0] to path[3] in order: the start near the feature, the end of the
// first straight run, the start of the last run, and the point on the text box edge.
struct LeaderCase {
  const char* name;
  std::int32_t kind;
  VessaPoint leaderEnd;
  double textAngle;
  VessaPoint q0, q1, ePrime, s;
};

// Feature at the origin, text 6 x 2 with gap 0.5 (box 7 x 3), arrow size 1, extension offset 0.625.
TEST(OrdinateDimLayout, TheLeaderRunsFromNearTheFeatureToTheTextBoxEdge) {
  // For {0, 10} the turned text lies along the leader, so half the box width comes off the end: s
  // = 10 - 3.5 = 6.5. One arrow size back is ePrime at 5.5, and one more is q1 at 4.5. With the
  // end at 4 the same steps would put q1 at -1.5, behind the feature, so it is held one arrow size
  // past q0: 0.625 + 1 = 1.625. Downward and leftward leaders mirror the signs.
  const LeaderCase cases[] = {
      {"X, straight up", annotation::kOrdinateDimX, {0, 10}, kPi / 2, {0, 0.625}, {0, 4.5}, {0, 5.5}, {0, 6.5}},
      {"X, jogging sideways", annotation::kOrdinateDimX, {4, 10}, kPi / 2, {0, 0.625}, {0, 4.5}, {4, 5.5}, {4, 6.5}},
      {"X, downward", annotation::kOrdinateDimX, {0, -10}, kPi / 2, {0, -0.625}, {0, -4.5}, {0, -5.5}, {0, -6.5}},
      {"X, text close to the feature",
       annotation::kOrdinateDimX,
       {0, 4},
       kPi / 2,
       {0, 0.625},
       {0, 1.625},
       {0, -0.5},
       {0, 0.5}},
      {"Y, to the right", annotation::kOrdinateDimY, {10, 3}, 0, {0.625, 0}, {4.5, 0}, {5.5, 3}, {6.5, 3}},
      {"Y, to the left", annotation::kOrdinateDimY, {-10, -3}, 0, {-0.625, 0}, {-4.5, 0}, {-5.5, -3}, {-6.5, -3}},
  };
  for (const LeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::OrdinateDimGeometry g;
    g.kind = c.kind;
    g.leaderEnd = c.leaderEnd;
    g.reserved = {3, 4};
    // Positional values: overall scale, arrow size, text gap, extension offset. Reordering the
    // struct's fields would silently change what these tests feed in.
    const annotation::OrdinateDimStyleValues style{1.0, 1.0, 0.5, 0.625};
    const auto path = annotation::LayoutOrdinateDim(g, style, 6, 2);
    EXPECT_NEAR(g.textAngle, c.textAngle, kTol);
    const VessaPoint expected[4] = {c.q0, c.q1, c.ePrime, c.s};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(path[i].x, expected[i].x, kTol) << "vertex " << i;
      EXPECT_NEAR(path[i].y, expected[i].y, kTol) << "vertex " << i;
    }
  }
}

// The text size is passed in as already measured and is not scaled: the box edge lies 0.5 x 2 + 6
// / 2 = 4 before the end, not 7.
TEST(OrdinateDimLayout, ScaleMultipliesEveryStyleLength) {
  annotation::OrdinateDimGeometry g;
  g.kind = annotation::kOrdinateDimY;
  g.leaderEnd = {30, 0};
  const auto path = annotation::LayoutOrdinateDim(g, annotation::OrdinateDimStyleValues{2.0, 1.0, 0.5, 0.625}, 6, 2);
  EXPECT_NEAR(path[0].x, 1.25, kTol);          // offset x 2
  EXPECT_NEAR(path[3].x, 30 - 4.0, kTol);      // gap x 2 + half the text
  EXPECT_NEAR(path[2].x, 30 - 4.0 - 2, kTol);  // one scaled arrow size before the box
}

// A zero text size drops the gap as well as the box: path[3] stands at 10, not at 9.5, and the
// arrow run still takes its one unit.
TEST(OrdinateDimLayout, WithoutTextTheLeaderEndsAtItsEndPoint) {
  annotation::OrdinateDimGeometry g;
  g.kind = annotation::kOrdinateDimX;
  g.leaderEnd = {0, 10};
  const auto path = annotation::LayoutOrdinateDim(g, annotation::OrdinateDimStyleValues{1.0, 1.0, 0.5, 0.0}, 0, 0);
  EXPECT_NEAR(path[3].y, 10, kTol);
  EXPECT_NEAR(path[2].y, 9, kTol);
}

// A Y kind would set the angle to 0 by itself, so each of these values shows that the flag wins.
// Both quarter turns must come through unchanged, so neither end of the readable range may be
// folded onto the other.
TEST(OrdinateDimLayout, AFixedTextAngleSurvivesTheLayout) {
  for (const double angle : {kPi / 2, -kPi / 2, 0.3}) {
    annotation::OrdinateDimGeometry g;
    g.kind = annotation::kOrdinateDimY;
    g.leaderEnd = {10, 3};
    g.textAngleFixed = 1;
    g.textAngle = angle;
    annotation::LayoutOrdinateDim(g, annotation::OrdinateDimStyleValues{1.0, 1.0, 0.5, 0.0}, 6, 2);
    EXPECT_NEAR(g.textAngle, angle, kTol);
  }
  annotation::OrdinateDimGeometry turned;
  turned.kind = annotation::kOrdinateDimX;
  turned.textAngleFixed = 1;
  turned.textAngle = kPi;  // wrapped so the text reads the right way up
  annotation::LayoutOrdinateDim(turned, annotation::OrdinateDimStyleValues{}, 6, 2);
  EXPECT_NEAR(turned.textAngle, 0.0, kTol);
}

}  // namespace ordinate_dim_layout_test
