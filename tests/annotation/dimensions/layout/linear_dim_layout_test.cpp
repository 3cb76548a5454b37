// Linear dimension layout over plain points: the dimension line of every subkind (automatic,
// horizontal, vertical, aligned, rotated, oblique), the fit of text and arrowheads, the text
// beside, above and over the extension lines, the text leader, and the segments and arrowheads
// the display draws. Text sizes are given directly, as a fixed-width measurer would give them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "BoundedRun.h"
#include "annotation/dimensions/layout/DimPlane.h"
#include "annotation/dimensions/layout/LinearDimLayout.h"

namespace linear_dim_layout_test {

constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;
constexpr double kHitTolerance = 0.01;

void ExpectPoint(const VessaPoint& actual, const VessaPoint& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// The stored angle is an input for the rotated subkind only; afterwards the same field of the
// geometry holds the angle of the line, which is compared with lineAngle. The subkind is also
// rewritten: 0 (automatic) becomes 1 (horizontal) or 2 (vertical), the others stay.
struct LineCase {
  const char* name;
  VessaPoint p0, p1, location;
  std::int16_t subkind;
  double angle;  // stored angle (rotated subkind)
  bool oblique;
  double obliqueAngle;
  std::int16_t expectedSubkind;
  VessaPoint x1, x2;
  double length;
  double lineAngle;
};

// The line passes through the location at the subkind's angle, and P0 and P1 are carried onto it
// along the extension lines. For the aligned case the direction is (0.6, 0.8) and its normal
// (-0.8, 0.6); the location (0, 1) is 0.6 along that normal, so X1 = (-0.48, 0.36) and X2 is the
// same offset from P1. The rotated case measures 10 * cos(pi / 4), the square root of 50, not the
// distance between the points.
TEST(LinearDimLayout, SetsTheDimensionLineOfEverySubkind) {
  // Extension lines leaning at pi / 3 move sideways by 10 / tan(pi / 3), about 5.77, while they
  // rise 10. Both ends shift by the same run, so the measured length stays 10.
  const double obliqueRun = 10.0 / std::tan(kPi / 3.0);
  const LineCase cases[] = {
      {"automatic, location beside a vertical segment",
       {0, 0},
       {0, 10},
       {5, 5},
       0,
       0,
       false,
       0,
       2,
       {5, 0},
       {5, 10},
       10,
       kPi / 2},
      {"automatic, location above a sloped segment",
       {0, 0},
       {10, 4},
       {5, 20},
       0,
       0,
       false,
       0,
       1,
       {0, 20},
       {10, 20},
       10,
       0},
      {"automatic, location beside a sloped segment",
       {0, 0},
       {10, 4},
       {20, 2},
       0,
       0,
       false,
       0,
       2,
       {20, 0},
       {20, 4},
       4,
       kPi / 2},
      {"automatic, location below", {0, 0}, {10, 4}, {3, -6}, 0, 0, false, 0, 1, {0, -6}, {10, -6}, 10, 0},
      {"horizontal", {0, 0}, {10, 4}, {5, -3}, 1, 0, false, 0, 1, {0, -3}, {10, -3}, 10, 0},
      {"horizontal, points right to left", {10, 0}, {0, 4}, {5, 8}, 1, 0, false, 0, 1, {10, 8}, {0, 8}, 10, kPi},
      {"vertical", {0, 0}, {10, 4}, {-2, 7}, 2, 0, false, 0, 2, {-2, 0}, {-2, 4}, 4, kPi / 2},
      {"aligned (3, 4)",
       {0, 0},
       {3, 4},
       {0, 1},
       3,
       0,
       false,
       0,
       3,
       {-0.48, 0.36},
       {2.52, 4.36},
       5,
       std::atan2(4.0, 3.0)},
      {"rotated by the stored angle",
       {0, 0},
       {10, 0},
       {0, 10},
       4,
       kPi / 4,
       false,
       0,
       4,
       {-5, 5},
       {0, 10},
       std::sqrt(50.0),
       kPi / 4},
      {"oblique extension lines",
       {0, 0},
       {10, 0},
       {5, 10},
       1,
       0,
       true,
       kPi / 3,
       1,
       {obliqueRun, 10},
       {10 + obliqueRun, 10},
       10,
       0},
      {"coincident points", {0, 0}, {0, 0}, {0, 0}, 0, 0, false, 0, 1, {0, 0}, {0, 0}, 0, 0},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::LinearDimGeometry g;
    g.p0 = c.p0;
    g.p1 = c.p1;
    g.subkind = c.subkind;
    g.angle = c.angle;
    g.obliqueOn = c.oblique ? 1 : 0;
    g.obliqueAngle = c.obliqueAngle;
    // Filled with values other than zero so that the check below proves the fields are cleared and
    // not just left alone.
    g.reserved = {1, 2, 3, 4};
    annotation::SetLinearDimLine(g, annotation::LinearDimStyleValues{}, c.location);
    EXPECT_EQ(g.subkind, c.expectedSubkind);
    ExpectPoint(g.x1, c.x1, "X1");
    ExpectPoint(g.x2, c.x2, "X2");
    EXPECT_NEAR(g.length, c.length, kTol);
    EXPECT_NEAR(g.angle, c.lineAngle, kTol);
    EXPECT_EQ(g.reserved, (std::array<std::int32_t, 4>{0, 0, 0, 0}));
    // The default style takes the location for the line only; the flag is set when the style has
    // userPlacedText, as tested further down.
    EXPECT_EQ(g.textPlacedByUser, 0);
  }
}

// The first call writes the chosen subkind back into the geometry, so the second no longer sees an
// automatic one. At (5, 5) a fresh choice would be vertical with ends (5, 0) and (5, 10). The kept
// horizontal line at y = 5 instead brings both points, which share x = 0, to (0, 5).
TEST(LinearDimLayout, AnAutomaticSubkindIsResolvedOnce) {
  annotation::LinearDimGeometry g;
  g.p0 = {0, 0};
  g.p1 = {0, 10};
  annotation::SetLinearDimLine(g, annotation::LinearDimStyleValues{}, {0, 20});  // above: horizontal
  ASSERT_EQ(g.subkind, annotation::kLinearDimHorizontal);
  annotation::SetLinearDimLine(g, annotation::LinearDimStyleValues{}, {5, 5});  // beside now, but the choice stays
  EXPECT_EQ(g.subkind, annotation::kLinearDimHorizontal);
  ExpectPoint(g.x1, {0, 5}, "X1");
  ExpectPoint(g.x2, {0, 5}, "X2");
}

TEST(LinearDimLayout, AnAbsurdStoredAngleWithObliqueLinesStillSetsTheLine) {
  // A file may store any angle; the oblique catch-up must not step toward it by half turns.
  const auto run = testsupport::RunBounded(
      [] {
        annotation::LinearDimGeometry g;
        g.p1 = {10, 0};
        g.subkind = annotation::kLinearDimRotated;
        // Doubles near 1e30 are about 1.4e14 apart, so adding or subtracting pi leaves the value
        // as it was and a loop that steps by half turns would never end. That is why the call runs
        // under a time limit.
        g.angle = 1e30;
        g.obliqueOn = 1;
        g.obliqueAngle = 0.5;
        annotation::SetLinearDimLine(g, annotation::LinearDimStyleValues{}, {5, 5});
        return 0;
      },
      testsupport::UnderSanitizer() ? 60.0 : 10.0);
  // Only the end of the run is checked, not where the line lies.
  EXPECT_TRUE(run.finished) << (run.timedOut ? "timed out" : run.signalName);
}

// The location becomes the text centre and the flag is raised, which makes a later layout keep the
// text there and compute only a leader to it.
TEST(LinearDimLayout, AStyleThatLetsTheUserPlaceTextTakesTheLocationAsText) {
  annotation::LinearDimStyleValues style;
  style.userPlacedText = true;
  annotation::LinearDimGeometry g;
  g.p1 = {10, 0};
  annotation::SetLinearDimLine(g, style, {4, 7});
  EXPECT_EQ(g.textPlacedByUser, 1);
  ExpectPoint(g.textPosition, {4, 7}, "T");
}

struct FitCase {
  int mode;
  double text, arrows, length;
  bool arrowsInside, textInside;
};

// Both stay when text plus arrowheads is at most the length, as 3 + 4 = 7 shows. Otherwise mode 0
// keeps the larger of the two if it fits alone, then tries the other, then drops both. Mode 1
// sends the arrowheads out first and the text too if it doesn't fit; it doesn't bring the
// arrowheads back, as 8 and 4 in 7 shows. Mode 2 does the same with the text leaving first. Mode 3
// moves both together, and mode 4 keeps the text inside even at 50 in 7.
TEST(LinearDimLayout, FitModesDecideWhatLeavesTheExtensionLines) {
  const FitCase cases[] = {
      {0, 10, 4, 12, false, true},  // the longer text stays, the arrowheads go
      {0, 10, 4, 9, true, false},   // the text does not fit alone: it goes, the arrowheads stay
      {0, 10, 4, 3, false, false}, {0, 3, 4, 6, true, false},  // arrowheads larger and fitting: the text goes
      {0, 3, 4, 3.5, false, true},                             // arrowheads do not fit alone, the text does
      {0, 3, 4, 2, false, false},  {0, 3, 4, 7, true, true},   // exactly fits
      {1, 5, 4, 7, false, true},   {1, 8, 4, 7, false, false}, {2, 5, 4, 7, true, false}, {2, 1, 4, 3, false, false},
      {3, 5, 4, 7, false, false},  {3, 2, 4, 7, true, true},   {4, 5, 4, 7, false, true}, {4, 50, 4, 7, false, true},
      {9, 50, 4, 7, true, true},  // unknown modes keep both inside
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " text " << c.text << " length " << c.length);
    const annotation::DimFit fit = annotation::LinearDimFit(c.mode, c.text, c.arrows, c.length);
    EXPECT_EQ(fit.arrowsInside, c.arrowsInside);
    EXPECT_EQ(fit.textInside, c.textInside);
  }
}

// A horizontal dimension from (0, 0) to (length, 0) with its line at y = 5, arrow size 1 (arrow
// room 4), gap 0.5: a text 9 wide takes 10 of the line.
struct Horizontal {
  annotation::LinearDimGeometry g;
  annotation::LinearDimStyleValues style;
  // The dimension line is set here, once, with P0 left at the origin. Style fields a test changes
  // afterwards reach the layout, the segments and the arrowheads, but not this call.
  explicit Horizontal(double length) {
    g.p1 = {length, 0};
    g.subkind = annotation::kLinearDimHorizontal;
    style.arrowSize = 1.0;
    style.textGap = 0.5;
    style.extensionBeyond = 1.25;
    annotation::SetLinearDimLine(g, style, {length / 2, 5});
  }
  // With the gap on both sides the default height of 2 makes a box 3 high, so its edge lies 1.5
  // above and below the text centre.
  void Layout(double width, double height = 2.0) {
    annotation::LayoutLinearDim(g, style, width, height, kHitTolerance);
  }
};

// The text takes 10 and the arrowheads 4, more than 12 together, but 10 fits alone. The text
// therefore stays at the middle and the line is reduced to two stubs outside the extension lines,
// each running from its B point to its tip.
TEST(LinearDimLayout, FitModeZeroWithRoomForTheTextPutsTheArrowheadsOutside) {
  Horizontal d(12);
  d.Layout(9);
  ExpectPoint(d.g.textPosition, {6, 5}, "T");
  ExpectPoint(d.g.b1, {-2, 5}, "B1: stub of two arrow sizes");
  ExpectPoint(d.g.b2, {14, 5}, "B2");
  const auto arrows = annotation::LinearDimArrowheads(d.g, d.style);
  ASSERT_TRUE(arrows[0] && arrows[1]);
  EXPECT_NEAR(arrows[0]->angle, 0.0, kTol);  // pointing inward
  // Pi and -pi are the same direction, so the sign is dropped.
  EXPECT_NEAR(std::fabs(arrows[1]->angle), kPi, kTol);
  const auto segments = annotation::LinearDimLineSegments(d.g, d.style);
  ASSERT_EQ(segments.size(), 2u);
  ExpectPoint(segments[0].a, {-2, 5}, "stub 1");
  ExpectPoint(segments[0].b, {0, 5}, "stub 1 end");
  ExpectPoint(segments[1].a, {14, 5}, "stub 2");
  EXPECT_NEAR(d.g.l1.x + d.g.l1.y + d.g.l2.x + d.g.l2.y, 0.0, kTol);  // no leader
}

TEST(LinearDimLayout, FitModeZeroWithoutRoomMovesTheTextPastArrowheadTwoWithALeader) {
  Horizontal d(9);
  d.Layout(9);
  ExpectPoint(d.g.textPosition, {9 + 0.5 + 5, 5}, "T: gap and half the text past X2");
  // Equal B points are the mark of a line without a break; the segments and arrowheads are derived
  // from them.
  EXPECT_NEAR(annotation::DimManhattan(d.g.b1, d.g.b2), 0.0, kTol);  // the line is drawn whole
  const auto arrows = annotation::LinearDimArrowheads(d.g, d.style);
  ASSERT_TRUE(arrows[0] && arrows[1]);
  EXPECT_NEAR(std::fabs(arrows[0]->angle), kPi, kTol);  // inside, pointing at the extension lines
  EXPECT_NEAR(arrows[1]->angle, 0.0, kTol);
  ExpectPoint(d.g.l1, {9, 5}, "leader from the nearer tip");
  ExpectPoint(d.g.l2, {9.5, 5}, "to the box edge");
}

// The box is 4 + 2 * 0.5 = 5 wide, so the break runs from 10 - 2.5 to 10 + 2.5. Each segment
// starts at the break and ends at its tip, so b is the outer end.
TEST(LinearDimLayout, CentredTextBreaksTheLineAtItsBox) {
  Horizontal d(20);
  d.Layout(4);
  ExpectPoint(d.g.textPosition, {10, 5}, "T");
  ExpectPoint(d.g.b1, {7.5, 5}, "B1 nearer X1");
  ExpectPoint(d.g.b2, {12.5, 5}, "B2");
  const auto segments = annotation::LinearDimLineSegments(d.g, d.style);
  ASSERT_EQ(segments.size(), 2u);
  ExpectPoint(segments[0].b, {0, 5}, "part 1 runs to X1");
  ExpectPoint(segments[1].b, {20, 5}, "part 2 runs to X2");
}

struct PlacementCase {
  const char* name;
  int vertical, horizontal, alignment;
  VessaPoint text;
  double textAngle;
  bool whole;
};

// Beside an extension line the text moves from the middle by v = (20 - 4 - 5) / 2 = 5.5, to 4.5 or
// 15.5. Above the line it is raised by half its height, 1, without the gap. Over an extension line
// it stands upright: 1.75 is the extension of 1.25 plus the gap of 0.5, and 2 is half the text
// width, which now runs vertically. Text clear of the line leaves it whole.
TEST(LinearDimLayout, TextBesideAboveAndOverTheExtensionLines) {
  const PlacementCase cases[] = {
      {"centred", 0, 0, 0, {10, 5}, 0, false},
      {"above an aligned line", 1, 0, 1, {10, 6}, 0, true},
      {"beside extension line 1", 0, 1, 0, {4.5, 5}, 0, false},
      {"beside extension line 2", 0, 2, 0, {15.5, 5}, 0, false},
      {"over extension line 1", 0, 3, 0, {0, 5 + 1.75 + 2}, kPi / 2, true},
      {"over extension line 2", 0, 4, 0, {20, 5 + 1.75 + 2}, kPi / 2, true},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    Horizontal d(20);
    d.style.verticalPosition = c.vertical;
    d.style.horizontalPosition = c.horizontal;
    d.style.alignment = c.alignment;
    d.Layout(4);
    ExpectPoint(d.g.textPosition, c.text, "T");
    EXPECT_NEAR(d.g.textAngle, c.textAngle, kTol);
    EXPECT_EQ(annotation::DimManhattan(d.g.b1, d.g.b2) < kDimZero, c.whole);
  }
}

TEST(LinearDimLayout, TextBesideWithoutRoomStaysInTheMiddle) {
  Horizontal d(10);
  d.style.horizontalPosition = 1;
  d.Layout(4);  // v = (10 - 4 - 5) / 2 > 0: moves
  EXPECT_NEAR(d.g.textPosition.x, 4.5, kTol);
  Horizontal tight(9);
  tight.style.horizontalPosition = 1;
  tight.Layout(4);  // v = 0: stays
  EXPECT_NEAR(tight.g.textPosition.x, 4.5, kTol);
  Horizontal none(8);
  none.style.horizontalPosition = 2;
  none.style.fitMode = 9;  // keep the text inside whatever
  none.Layout(4);
  EXPECT_NEAR(none.g.textPosition.x, 4, kTol);
}

struct AngleCase {
  const char* name;
  VessaPoint p1;
  std::int16_t subkind;
  int alignment;
  double expected;
};

// Text that would read upside down is turned by 1.570796326794897 + 1.570796226794897, which is
// 1e-7 less than pi. The downward vertical case therefore ends at pi / 2 - 1e-7, and the
// right-to-left one at 1e-7 rather than 0. The check is to 1e-9, so pi in place of that sum would
// fail.
TEST(LinearDimLayout, TextAngleFollowsAlignmentAndNeverReadsUpsideDown) {
  const AngleCase cases[] = {
      {"vertical, horizontal text", {10, 4}, 2, 0, 0},
      {"vertical, aligned text", {10, 4}, 2, 1, kPi / 2},
      {"vertical downward, aligned", {10, -4}, 2, 1, -kPi / 2 + (1.570796326794897 + 1.570796226794897)},
      {"aligned pointing left", {-3, 4}, 3, 1, std::atan2(4.0, -3.0) - (1.570796326794897 + 1.570796226794897)},
      {"horizontal right to left", {-10, 0}, 1, 1, kPi - (1.570796326794897 + 1.570796226794897)},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::LinearDimGeometry g;
    g.p1 = c.p1;
    g.subkind = c.subkind;
    annotation::LinearDimStyleValues style;
    style.alignment = c.alignment;
    style.arrowSize = 1.0;
    annotation::SetLinearDimLine(g, style, {-5, 20});
    annotation::LayoutLinearDim(g, style, 1, 1, kHitTolerance);
    EXPECT_NEAR(g.textAngle, c.expected, 1e-9);
    // The readable range is open at -pi / 2 and closed at pi / 2: vertical text reads upwards,
    // never downwards.
    EXPECT_GT(g.textAngle, -kPi / 2);
    EXPECT_LE(g.textAngle, 1.570796326794897);
  }
}

// Alignment 1 on this horizontal line would give a text angle of 0, so the result shows that the
// fixed flag wins over the style. Pi / 2 is the upper end of the readable range and so needs no
// turn.
TEST(LinearDimLayout, AFixedTextAngleIsOnlyWrapped) {
  Horizontal d(20);
  d.g.textAngleFixed = 1;
  d.g.textAngle = kPi / 2;
  d.style.alignment = 1;
  d.Layout(4);
  EXPECT_NEAR(d.g.textAngle, kPi / 2, kTol);
}

// As in the test with the same sizes above, the text needs 10 of 9 and has to leave. Movement 1
// sends it at right angles to the line instead of past X2, so x stays at the middle.
TEST(LinearDimLayout, TextMovedOffTheLineGoesAlongExtensionLineOne) {
  Horizontal d(9);
  d.style.textMovement = 1;
  d.Layout(9, 2);
  // Half the box height (gap 0.5 + 1) straight up from the middle of the line.
  ExpectPoint(d.g.textPosition, {4.5, 6.5}, "T");
}

// The start of the leader depends on how far the text is from the tips, compared with the line's
// length of 20. Text at (10, 12) is about 12.2 from both, so the leader starts at the middle. Text
// at (40, 12) is about 21.2 from the nearer tip, so it starts there.
TEST(LinearDimLayout, AUserPlacedTextGetsALeaderFromTheMiddleOrTheNearerTip) {
  Horizontal near(20);
  near.g.textPlacedByUser = 1;
  near.g.textPosition = {10, 12};
  near.Layout(4);
  ExpectPoint(near.g.textPosition, {10, 12}, "the text is not moved");
  ExpectPoint(near.g.l1, {10, 5}, "within the line's length of both tips: from the middle");
  ExpectPoint(near.g.l2, {10, 10.5}, "to the box edge");

  Horizontal far(20);
  far.g.textPlacedByUser = 1;
  far.g.textPosition = {40, 12};
  far.Layout(4);
  ExpectPoint(far.g.l1, {20, 5}, "from the nearer tip");
  // The leader aims at the text centre and stops at the box: the slope is 7 / 20 = 0.35, and the
  // left edge at 40 - 2.5 = 37.5 is 17.5 from the tip.
  ExpectPoint(far.g.l2, {37.5, 5 + 17.5 * 0.35}, "to the box edge");

  Horizontal on(20);
  on.g.textPlacedByUser = 1;
  on.g.textPosition = {10, 5};
  on.Layout(4);
  EXPECT_NEAR(annotation::DimManhattan(on.g.l1, on.g.l2), 0.0, kTol);  // on the line: no leader
}

// At 12 long with text 9 wide the arrowheads would go outside. Suppressing them puts each B point
// on its tip, so both parts have no length and no segment is returned. Text above an aligned line
// takes the other path: the line is kept whole and its arrowheads stay inside even though there is
// no room for them.
TEST(LinearDimLayout, SuppressedOutsideArrowheadsLeaveNoLineUnlessTextIsAboveAnAlignedLine) {
  Horizontal d(12);
  d.style.suppressOutsideArrowheads = true;
  d.Layout(9);
  ExpectPoint(d.g.b1, d.g.x1, "B1");
  ExpectPoint(d.g.b2, d.g.x2, "B2");
  const auto none = annotation::LinearDimArrowheads(d.g, d.style);
  EXPECT_FALSE(none[0] || none[1]);
  EXPECT_TRUE(annotation::LinearDimLineSegments(d.g, d.style).empty());

  Horizontal short_(3);
  short_.style.suppressOutsideArrowheads = true;
  short_.style.verticalPosition = 1;
  short_.style.alignment = 1;
  short_.Layout(9);  // arrow room 4 > 3: arrowheads would go outside, but the line stays whole
  const auto segments = annotation::LinearDimLineSegments(short_.g, short_.style);
  ASSERT_EQ(segments.size(), 1u);
  const auto arrows = annotation::LinearDimArrowheads(short_.g, short_.style);
  ASSERT_TRUE(arrows[0] && arrows[1]);
  EXPECT_NEAR(std::fabs(arrows[0]->angle), kPi, kTol);  // inside, pointing outward
  EXPECT_NEAR(arrows[1]->angle, 0.0, kTol);
}

// The extension is scaled, 0.75 * 2 = 1.5. A broken line is drawn past each tip by that much, to
// -1.5 and 21.5. A whole line is instead pulled in by 1.5, and only at the end whose arrowhead is
// a tick, so it runs from 1.5 to 20.
TEST(LinearDimLayout, TickArrowheadsLengthenABrokenLineAndShortenAWholeOne) {
  Horizontal broken(20);
  broken.style.arrowhead1 = 5;
  broken.style.arrowhead2 = 4;
  broken.style.dimLineExtension = 0.75;
  broken.style.overallScale = 2.0;
  broken.Layout(2);
  auto segments = annotation::LinearDimLineSegments(broken.g, broken.style);
  ASSERT_EQ(segments.size(), 2u);
  EXPECT_NEAR(segments[0].b.x, -1.5, kTol);
  EXPECT_NEAR(segments[1].b.x, 21.5, kTol);

  Horizontal whole(20);
  whole.style = broken.style;
  whole.style.arrowhead2 = 0;  // only arrowhead 1 is a tick
  whole.style.verticalPosition = 1;
  whole.style.alignment = 1;
  whole.Layout(2);
  segments = annotation::LinearDimLineSegments(whole.g, whole.style);
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_NEAR(segments[0].a.x, 1.5, kTol);
  EXPECT_NEAR(segments[0].b.x, 20, kTol);
}

// No layout is needed first, since the extension lines depend on the measured points and the tips
// set in the constructor. The overall scale of 2 applies to every length: the offset becomes 1,
// the extension 2.5 past y = 5, and the fixed length 2, which starts the line at 5 - 2 = 3
// whatever the offset.
TEST(LinearDimLayout, ExtensionLinesHonourOffsetBeyondFixedLengthAndSuppression) {
  Horizontal d(20);
  d.style.extensionOffset = 0.5;
  d.style.overallScale = 2.0;
  auto lines = annotation::LinearDimExtensionSegments(d.g, d.style);
  ASSERT_TRUE(lines[0] && lines[1]);
  ExpectPoint(lines[0]->a, {0, 1}, "offset from P0");
  ExpectPoint(lines[0]->b, {0, 7.5}, "past X1 by the extension");
  d.style.fixedExtension = true;
  d.style.fixedExtensionLength = 1.0;
  d.style.suppressExtLine2 = true;
  lines = annotation::LinearDimExtensionSegments(d.g, d.style);
  ASSERT_TRUE(lines[0]);
  EXPECT_FALSE(lines[1]);
  ExpectPoint(lines[0]->a, {0, 3}, "a fixed length below X1");
}

// The arrowheads keep their places, so the missing one is an empty slot 0 and the other is still
// at 1. The segments are a list without gaps, so part 2 moves up to index 0.
TEST(LinearDimLayout, SuppressedDimensionLineHalvesDropTheirArrowheads) {
  Horizontal d(20);
  d.style.suppressDimLine1 = true;
  d.Layout(4);
  const auto arrows = annotation::LinearDimArrowheads(d.g, d.style);
  EXPECT_FALSE(arrows[0]);
  ASSERT_TRUE(arrows[1]);
  const auto segments = annotation::LinearDimLineSegments(d.g, d.style);
  ASSERT_EQ(segments.size(), 1u);
  ExpectPoint(segments[0].b, {20, 5}, "only part 2");
}

}  // namespace linear_dim_layout_test
