// Arc-length dimension layout over plain values: the measured length, the dimension arc through
// a picked point, the fit of text and arrowheads on the arc, where the text goes and how it turns,
// the gap the text cuts or the outside stubs, the leader to a text off the arc, and the arcs and
// lines the display draws. Text sizes are given directly, as a fixed-width measurer would.
#include <gtest/gtest.h>

#include <cmath>

#include "annotation/dimensions/layout/ArcLengthDimLayout.h"

namespace arc_length_dim_layout_test {

// Checks arc-length dimension layout on plain geometry and style values, without any drawing
// element. Style and Arc give the common starting values, and tables of named cases change a few
// of them before calling the function under test. In the layout itself, the fit decides whether
// text and arrowheads stay on the arc; the text position, gap or stubs and leader follow, and are
// written back into the geometry. The functions for line pieces and extension lines read that
// geometry, and their tests fill in the fields directly instead of running the layout first.
constexpr double kTol = 1e-9;
constexpr double kPi = 3.141592653589793;
// Distance from the arc within which a text still counts as standing on it; the leader cases test
// 0.005 and 0.5 against it.
constexpr double kHitTolerance = 0.01;

void ExpectPoint(const VessaPoint& actual, const VessaPoint& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// Arrow size 1 (arrow room 4), gap 0.5, extension beyond 1.25 and offset 0.625.
annotation::LinearDimStyleValues Style() {
  annotation::LinearDimStyleValues s;
  s.overallScale = 1.0;
  s.arrowSize = 1.0;
  s.textGap = 0.5;
  s.extensionBeyond = 1.25;
  s.extensionOffset = 0.625;
  return s;
}

// Measured arc of radius 8 about the origin, dimension arc of radius 10.
annotation::ArcLengthDimGeometry Arc(double start, double end) {
  annotation::ArcLengthDimGeometry g;
  g.radius = 8;
  g.arcRadius = 10;
  g.startAngle = start;
  g.endAngle = end;
  return g;
}

// Point on a circle about the origin, which is the default centre the cases rely on.
VessaPoint Polar(double radius, double angle) { return {radius * std::cos(angle), radius * std::sin(angle)}; }

TEST(ArcLengthDimLayout, TheValueIsTheSweepTimesTheRadiusAndThePointsFollowTheAngles) {
  annotation::ArcLengthDimGeometry quarter;
  quarter.radius = 10;
  quarter.endAngle = kPi / 2;
  // A quarter turn at radius 10: pi / 2 * 10. The measured radius counts, not that of the
  // dimension arc.
  EXPECT_NEAR(annotation::ArcLengthDimValue(quarter), 15.707963267948966, 1e-12);

  annotation::ArcLengthDimGeometry g;
  g.centre = {1, 2};
  g.radius = 10;
  g.arcRadius = 15;
  g.endAngle = kPi / 2;
  ExpectPoint(annotation::ArcLengthDimDefPoint1(g), {11, 2}, "definition point 1");
  ExpectPoint(annotation::ArcLengthDimDefPoint2(g), {1, 12}, "definition point 2");
  ExpectPoint(annotation::ArcLengthDimArcStart(g), {16, 2}, "arc start");
  ExpectPoint(annotation::ArcLengthDimArcEnd(g), {1, 17}, "arc end");
  // A third of the quarter turn is pi / 6, whose sine is one half, so the grip lies 15 * 0.5 = 7.5
  // above the centre.
  ExpectPoint(annotation::ArcLengthDimArcGrip(g), {1 + 15 * std::cos(kPi / 6), 2 + 7.5}, "arc grip, a third along");
}

struct PlaceCase {
  const char* name;
  VessaPoint pick;
  double arcRadius;
};

// The radius is the distance from centre to pick, with a floor of 10 / 8 = 1.25. So (3, 4) gives
// 5, while (0.3, 0.4) is only 0.5 away and is raised to 1.25. The floor keeps the dimension arc
// from shrinking to a point when the centre itself is picked.
TEST(ArcLengthDimLayout, TheDimensionArcPassesThePickedPointButStaysAnEighthOfTheRadiusOut) {
  const PlaceCase cases[] = {
      {"beyond the measured arc", {0, 20}, 20},  {"inside it", {3, 4}, 5},
      {"at the centre: r/8", {0, 0}, 1.25},      {"near the centre", {0.3, 0.4}, 1.25},
      {"exactly at the bound", {1.25, 0}, 1.25},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::ArcLengthDimGeometry g;
    g.radius = 10;
    // Starting values other than zero make the clearing of the reserved words visible, and the
    // text position shows that an ordinary style leaves it alone.
    g.reserved = {5, 6};
    g.textPosition = {7, 7};
    annotation::PlaceArcLengthDimArc(g, Style(), c.pick);
    EXPECT_DOUBLE_EQ(g.arcRadius, c.arcRadius);
    EXPECT_EQ(g.reserved, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(g.textPlaced, 0);
    EXPECT_EQ(g.textPosition.x, 7.0);
  }
  // A style that places texts by the user takes the picked point as the text position.
  annotation::LinearDimStyleValues byUser = Style();
  byUser.userPlacedText = true;
  annotation::ArcLengthDimGeometry g;
  g.radius = 10;
  annotation::PlaceArcLengthDimArc(g, byUser, {0, 20});
  EXPECT_EQ(g.textPlaced, 1);
  ExpectPoint(g.textPosition, {0, 20}, "text");
}

// Room is compared along the dimension arc: the text needs the diagonal of its box, so a 3 x 4
// text takes 5 however it is turned.
struct FitCase {
  const char* name;
  int fitMode;
  bool placed;
  bool aboveAndAligned;
  double width, height;  // text room: their diagonal
  double available;      // the dimension arc's length
  bool arrowsInside, textInside;
};

// In mode 0 both stay if 4 + 5 fits; otherwise the larger is tried first. On a length of 6 the
// text (5) stays and the arrowheads leave; on 4.5 the text no longer fits, but the arrowheads (4)
// do. With a text of 1 on 4.5 the sum is 5, so the text goes and the larger arrowheads stay. Mode
// 1 sends the arrowheads out first, mode 2 the text, and mode 3 keeps or moves both together. Mode
// 4 keeps the text and tests the arrowheads alone.
TEST(ArcLengthDimLayout, TextAndArrowheadsFitOnTheArcByTheFitMode) {
  // Arrow room 4; a 3 x 4 text needs 5, a 0.6 x 0.8 text 1.
  const FitCase cases[] = {
      {"mode 0, room for both", 0, false, false, 3, 4, 20, true, true},
      {"mode 0, the larger text alone fits", 0, false, false, 3, 4, 6, false, true},
      {"mode 0, only the arrowheads fit", 0, false, false, 3, 4, 4.5, true, false},
      {"mode 0, nothing fits", 0, false, false, 3, 4, 3, false, false},
      {"mode 0, a narrow text moves, arrowheads stay", 0, false, false, 0.6, 0.8, 4.5, true, false},
      {"mode 0, a narrow text alone fits", 0, false, false, 0.6, 0.8, 3, false, true},
      {"mode 0, a narrow text on a tiny arc", 0, false, false, 0.6, 0.8, 0.5, false, false},
      {"mode 1, arrowheads first", 1, false, false, 3, 4, 6, false, true},
      {"mode 1, then the text", 1, false, false, 3, 4, 4, false, false},
      {"mode 2, text first", 2, false, false, 3, 4, 6, true, false},
      {"mode 2, then the arrowheads", 2, false, false, 3, 4, 3, false, false},
      {"mode 3, a long text on a short arc", 3, false, false, 3, 4, 6, false, false},
      {"mode 3, room for both", 3, false, false, 3, 4, 20, true, true},
      {"mode 4, the arrowheads fit alone", 4, false, false, 3, 4, 6, true, true},
      {"mode 4, the arrowheads do not fit", 4, false, false, 3, 4, 3, false, true},
      {"a placed text fits as mode 4", 0, true, false, 3, 4, 6, true, true},
      {"an unknown mode keeps both", -1, false, false, 3, 4, 1, true, true},
      {"text above and aligned takes no room", 0, false, true, 3, 4, 4.5, true, true},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::ArcLengthDimGeometry g = Arc(0, 1);
    // The sweep is one radian, so the radius equals the arc's length and the case can state the
    // available room directly.
    g.arcRadius = c.available;
    g.textPlaced = c.placed ? 1 : 0;
    annotation::LinearDimStyleValues s = Style();
    s.fitMode = c.fitMode;
    // Both settings are needed for the text to take no room; then the arrowheads' 4 alone is held
    // against 4.5.
    if (c.aboveAndAligned) s.verticalPosition = s.alignment = 1;
    const annotation::DimFit fit = annotation::ArcLengthDimFit(g, s, c.width, c.height);
    EXPECT_EQ(fit.arrowsInside, c.arrowsInside);
    EXPECT_EQ(fit.textInside, c.textInside);
  }
}

// Inputs up to the rotation before the layout, then the expected result. Position and rotation are
// given beforehand because some cases must keep them.
struct TextCase {
  const char* name;
  double start, end;
  int horizontal, vertical, alignment, movement;
  bool suppressOutside, placed, fixed;
  VessaPoint position;  // before the layout
  double rotation;      // before the layout
  VessaPoint expectedPosition;
  double expectedRotation;
};

TEST(ArcLengthDimLayout, TheTextStandsOnTheArcBesideItOrPastItsEnd) {
  // Text 4 x 2: text room sqrt(20); the half circle (length 10 pi) takes it, the arc of 0.3 rad
  // (length 3) takes neither text nor arrowheads.
  const double room = std::sqrt(20.0);
  // Over an extension line the text's centre lies on the line's prolongation: 10 + 0.5 + 1.25 + 2
  // = 13.75 from the centre.
  const double beside = 10 + 0.5 + 1.25 + 2;  // gap and extension beyond, then half the width
  // Past the end, the distance along the circle is the gap, half the text's diagonal and the stub
  // of two arrow sizes, divided by the radius of 10 to make an angle: about 0.3 + 0.474 = 0.774.
  // Without outside arrowheads there is no stub, and the next value drops its 2.
  const double along = 0.3 + (0.5 + room / 2 + 2) / 10;
  const double alongSuppressed = 0.3 + (0.5 + room / 2) / 10;
  const TextCase cases[] = {
      {"centred on the middle", 0, kPi, 0, 0, 0, 0, false, false, false, {0, 0}, 0.4, {0, 10}, 0},
      {"over extension line 1", 0, kPi, 3, 0, 0, 0, false, false, false, {0, 0}, 0.4, {beside, 0}, 0},
      {"over extension line 2, turned upright", 0, kPi, 4, 0, 0, 0, false, false, false, {0, 0}, 0.4, {-beside, 0}, 0},
      {"above the arc, half the height up", 0, kPi, 0, 1, 0, 0, false, false, false, {0, 0}, 0.4, {0, 11}, 0},
      {"aligned: tangent at the middle",
       -kPi / 2,
       0,
       0,
       0,
       1,
       0,
       false,
       false,
       false,
       {0, 0},
       0,
       Polar(10, -kPi / 4),
       kPi / 4},
      {"outside, off the middle",
       0,
       0.3,
       0,
       0,
       0,
       1,
       false,
       false,
       false,
       {0, 0},
       0.4,
       Polar(10 + 0.5 + room / 2, 0.15),
       0},
      {"outside, along past the end and the arrowheads",
       0,
       0.3,
       0,
       0,
       0,
       0,
       false,
       false,
       false,
       {0, 0},
       0.4,
       Polar(10, along),
       0},
      {"outside, along past the end without arrowheads",
       0,
       0.3,
       0,
       0,
       0,
       0,
       true,
       false,
       false,
       {0, 0},
       0.4,
       Polar(10, alongSuppressed),
       0},
      {"outside, along and aligned",
       0,
       0.3,
       0,
       0,
       1,
       0,
       false,
       false,
       false,
       {0, 0},
       0.4,
       Polar(10, along),
       along + kPi / 2 - kPi},
      {"outside, an unknown movement leaves it", 0, 0.3, 0, 0, 0, 2, false, false, false, {5, 5}, 0.4, {5, 5}, 0},
      {"placed and aligned: tangent where it stands",
       0,
       kPi,
       0,
       0,
       1,
       0,
       false,
       true,
       false,
       {20, 20},
       0,
       {20, 20},
       kPi / 4 + kPi / 2 - kPi},
      {"a fixed rotation stays", 0, kPi, 0, 0, 1, 0, false, false, true, {0, 0}, 0.3, {0, 10}, 0.3},
  };
  // Starting rotations of 0.4 show that unaligned text is set back to 0. Aligned text takes the
  // tangent, its direction from the centre plus pi / 2, and loses half a turn when that would
  // leave it upside down: a text at (20, 20) has the tangent 3 pi / 4 and ends at -pi / 4. A fixed
  // rotation of 0.3 is kept even though the style asks for alignment.
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::ArcLengthDimGeometry g = Arc(c.start, c.end);
    g.textPosition = c.position;
    g.textRotation = c.rotation;
    g.textPlaced = c.placed ? 1 : 0;
    g.textRotationFixed = c.fixed ? 1 : 0;
    annotation::LinearDimStyleValues s = Style();
    s.horizontalPosition = c.horizontal;
    s.verticalPosition = c.vertical;
    s.alignment = c.alignment;
    s.textMovement = c.movement;
    s.suppressOutsideArrowheads = c.suppressOutside;
    annotation::LayoutArcLengthDim(g, s, 4, 2, kHitTolerance);
    ExpectPoint(g.textPosition, c.expectedPosition, "text position");
    EXPECT_NEAR(g.textRotation, c.expectedRotation, kTol);
  }
}

// The two gap angles have a double use: with arrowheads inside they bound the cut around the text,
// with arrowheads outside they are the outer ends of the stubs.
struct GapCase {
  const char* name;
  double end;
  int horizontal;
  bool suppressOutside, aboveAndAligned, placed;
  VessaPoint placedAt;
  double gapStart, gapEnd;
};

TEST(ArcLengthDimLayout, TheTextCutsAGapWhereItCrossesTheArcTwiceAndOutsideArrowheadsGetStubs) {
  // The 4 x 2 text grows by the gap of 0.5 on each side. Its upright side at x = 2.5 meets the
  // circle of radius 10 where the cosine is 0.25, and the other side mirrors it at pi minus that
  // angle.
  const double crossing = std::acos(0.25);  // the 5 x 3 box at (0, 10) meets the circle at x = +-2.5
  const GapCase cases[] = {
      {"a centred text crosses twice", kPi, 0, false, false, false, {0, 0}, crossing, kPi - crossing},
      {"a text over the extension line does not cross", kPi, 3, false, false, false, {0, 0}, 0, 0},
      {"a text over the arc's start crosses once", kPi / 2, 0, false, false, true, {10, 0}, 0, 0},
      {"text above and aligned leaves the arc whole", kPi, 0, false, true, false, {0, 0}, 0, 0},
      {"outside arrowheads get stubs of two arrow sizes", 0.3, 0, false, false, false, {0, 0}, -0.2, 0.5},
      {"suppressed outside arrowheads get none", 0.3, 0, true, false, false, {0, 0}, 0, 0},
  };
  // Two crossings are needed for a gap. A text at (10, 0) covers the start of the arc, so the arc
  // only leaves the box once, and both angles become 0. With 0.3 rad the arrowheads go outside,
  // and stubs of two arrow sizes add 2 / 10 on either side: -0.2 and 0.5.
  for (const GapCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::ArcLengthDimGeometry g = Arc(0, c.end);
    // Values of 9 stand in for an earlier layout; the expected zeros prove that the layout resets
    // the angles when nothing is cut.
    g.gapStart = 9;
    g.gapEnd = 9;
    g.textPlaced = c.placed ? 1 : 0;
    g.textPosition = c.placedAt;
    annotation::LinearDimStyleValues s = Style();
    s.horizontalPosition = c.horizontal;
    s.suppressOutsideArrowheads = c.suppressOutside;
    if (c.aboveAndAligned) s.verticalPosition = s.alignment = 1;
    annotation::LayoutArcLengthDim(g, s, 4, 2, kHitTolerance);
    EXPECT_NEAR(g.gapStart, c.gapStart, kTol);
    EXPECT_NEAR(g.gapEnd, c.gapEnd, kTol);
  }
}

// A zero leader start and end mean that no leader is wanted.
struct LeaderCase {
  const char* name;
  double end;
  VessaPoint text;
  double size;  // text width, half of it high
  double gap;
  VessaPoint leaderStart;
  VessaPoint leaderEnd;
};

TEST(ArcLengthDimLayout, ATextOffTheArcGetsALeaderFromTheMiddleOrTheNearerEnd) {
  // Half circle: middle (0, 10), ends (10, 0) and (-10, 0), half chord from the start 14.1. The
  // arc of 0.3 rad sends its arrowheads out: its leader leaves from a stub end. A point-sized
  // text without gap shows the hit tolerance (any box around it would cross the arc).
  const VessaPoint stubEnd = Polar(10, 0.5);
  // Share of the way from the stub end to the text centre (0, 30) at which the line reaches the
  // box's lower side, 30 - 1.5 = 28.5. The x there is the stub end's x shrunk by the same share.
  const double t = (28.5 - stubEnd.y) / (30 - stubEnd.y);
  const LeaderCase cases[] = {
      {"close to the middle", kPi, {0, 20}, 4, 0.5, {0, 10}, {0, 18.5}},
      {"nearer the start", kPi, {18, -5}, 4, 0.5, {10, 0}, {15.6, -3.5}},
      {"nearer the end", kPi, {-18, -5}, 4, 0.5, {-10, 0}, {-15.6, -3.5}},
      {"on the arc: none", kPi, {0, 10}, 4, 0.5, {0, 0}, {0, 0}},
      {"within the hit tolerance of the arc: none", kPi / 2, {0.005, 10.005}, 0, 0, {0, 0}, {0, 0}},
      {"beyond the hit tolerance: from the nearer end", kPi / 2, {0, 10.5}, 0, 0, {0, 10}, {0, 10}},
      {"arrowheads outside: from the stub end", 0.3, {0, 30}, 4, 0.5, stubEnd, {stubEnd.x * (1 - t), 28.5}},
  };
  for (const LeaderCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::ArcLengthDimGeometry g = Arc(0, c.end);
    g.textPlaced = 1;
    g.textPosition = c.text;
    annotation::LinearDimStyleValues s = Style();
    s.textGap = c.gap;
    annotation::LayoutArcLengthDim(g, s, c.size, c.size / 2, kHitTolerance);
    ExpectPoint(g.leaderStart, c.leaderStart, "leader start");
    ExpectPoint(g.leaderEnd, c.leaderEnd, "leader end");
  }
}

// Sweeps are signed: a negative one runs clockwise from its start, so the expected pairs fix the
// drawing direction as well as the extent.
struct PieceCase {
  const char* name;
  double end;
  double gapStart, gapEnd;
  int arrowhead;
  double extension;
  bool suppressFirst;
  std::vector<std::pair<double, double>> arcs;  // start, sweep
};

// A tick extension of 1 is 0.1 rad on radius 10. Inside, the first piece starts at -0.1 and sweeps
// 1.4 to reach the gap at 1.3. Outside, the first stub starts at 0.1 and sweeps -0.3 to reach
// -0.2, while the second runs from 0.5 back to 0.2. Equal gap angles give one undivided arc.
TEST(ArcLengthDimLayout, TheDimensionArcIsDrawnWholeBesideTheGapOrAsStubs) {
  const PieceCase cases[] = {
      {"whole", kPi, 0, 0, 0, 0, false, {{0, kPi}}},
      {"beside the gap", kPi, 1.3, 1.8, 0, 0, false, {{0, 1.3}, {1.8, kPi - 1.8}}},
      {"outside stubs run outwards", 0.3, -0.2, 0.5, 0, 0, false, {{0, -0.2}, {0.5, -0.2}}},
      {"ticks inside: past both extension lines", kPi, 1.3, 1.8, 5, 1, false, {{-0.1, 1.4}, {1.8, kPi + 0.1 - 1.8}}},
      {"ticks outside: short of them", 0.3, -0.2, 0.5, 5, 1, false, {{0.1, -0.3}, {0.5, -0.3}}},
      {"filled arrowheads are not extended", kPi, 1.3, 1.8, 0, 1, false, {{0, 1.3}, {1.8, kPi - 1.8}}},
      {"the first half suppressed", kPi, 1.3, 1.8, 0, 0, true, {{1.8, kPi - 1.8}}},
  };
  for (const PieceCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::ArcLengthDimGeometry g = Arc(0, c.end);
    g.gapStart = c.gapStart;
    g.gapEnd = c.gapEnd;
    annotation::LinearDimStyleValues s = Style();
    s.arrowhead1 = s.arrowhead2 = c.arrowhead;
    s.dimLineExtension = c.extension;
    s.suppressDimLine1 = c.suppressFirst;
    const auto pieces = annotation::ArcLengthDimLinePieces(g, s);
    // The count must match before the pieces are indexed; it also shows that no leader piece is
    // added while the leader points are zero.
    ASSERT_EQ(pieces.size(), c.arcs.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_TRUE(pieces[i].arc);
      // The pieces lie on the dimension arc of radius 10, not on the measured arc of 8.
      EXPECT_DOUBLE_EQ(pieces[i].radius, 10.0);
      EXPECT_NEAR(pieces[i].start, c.arcs[i].first, kTol) << i;
      EXPECT_NEAR(pieces[i].sweep, c.arcs[i].second, kTol) << i;
    }
  }
}

TEST(ArcLengthDimLayout, ALeaderFollowsTheCircleWhenTheTextStandsOnItAndIsStraightOtherwise) {
  annotation::ArcLengthDimGeometry g = Arc(0, 0.3);
  // The leader is set by hand and no layout runs, so the text position alone decides between arc
  // and straight line. The gap angles stay 0, which makes the undivided dimension arc piece 0 and
  // the leader piece 1.
  g.leaderStart = Polar(10, 0.5);
  g.leaderEnd = Polar(10, 0);
  g.textPosition = Polar(10, 0.6);
  auto pieces = annotation::ArcLengthDimLinePieces(g, Style());
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(pieces[1].arc);
  EXPECT_NEAR(pieces[1].start, 0.5, kTol);
  // Going from 0.5 to 0 directly is -0.5; the other way round would sweep almost the whole circle.
  EXPECT_NEAR(pieces[1].sweep, -0.5, kTol);  // the short way round

  g.textPosition = {30, 30};
  pieces = annotation::ArcLengthDimLinePieces(g, Style());
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_FALSE(pieces[1].arc);
  ExpectPoint(pieces[1].a, g.leaderStart, "from");
  ExpectPoint(pieces[1].b, g.leaderEnd, "to");
}

// inner is the end near the measured arc and outer the end past the dimension arc, so inner is the
// larger number when the line runs towards the centre.
struct ExtensionCase {
  const char* name;
  double arcRadius;
  double beyond, offset;
  bool fixed;
  double scale;
  double inner, outer;
};

// The offset is taken from the measured radius and the overshoot from the dimension arc, both in
// the line's own direction: 10 + 0.625 to 15 + 1.25 outwards, 10 - 0.625 to 5 - 1.25 inwards. A
// fixed length of 2 is counted back from the dimension arc instead, giving 13 or 7. An overall
// scale of 2 doubles offset and overshoot but not the radii.
TEST(ArcLengthDimLayout, ExtensionLinesRunRadiallyOutwardsOrInwards) {
  const ExtensionCase cases[] = {
      {"outwards", 15, 1.25, 0.625, false, 1, 10.625, 16.25},
      {"inwards", 5, 1.25, 0.625, false, 1, 9.375, 3.75},
      {"fixed length", 15, 1.25, 0.625, true, 1, 13, 16.25},
      {"fixed length inwards", 5, 1.25, 0.625, true, 1, 7, 3.75},
      {"no offset, nothing beyond", 15, 0, 0, false, 1, 10, 15},
      {"scaled", 15, 1.25, 0.625, false, 2, 11.25, 17.5},
  };
  for (const ExtensionCase& c : cases) {
    SCOPED_TRACE(c.name);
    annotation::ArcLengthDimGeometry g;
    g.radius = 10;
    g.arcRadius = c.arcRadius;
    // With angles of 0 and pi / 2 the lines lie on the axes, so one coordinate is the radius and
    // the other is zero.
    g.endAngle = kPi / 2;
    annotation::LinearDimStyleValues s = Style();
    s.extensionBeyond = c.beyond;
    s.extensionOffset = c.offset;
    s.fixedExtension = c.fixed;
    s.fixedExtensionLength = 2;
    s.overallScale = c.scale;
    const auto lines = annotation::ArcLengthDimExtensionSegments(g, s);
    ASSERT_TRUE(lines[0] && lines[1]);
    ExpectPoint(lines[0]->a, {c.inner, 0}, "line 1 from");
    ExpectPoint(lines[0]->b, {c.outer, 0}, "line 1 to");
    ExpectPoint(lines[1]->a, {0, c.inner}, "line 2 from");
    ExpectPoint(lines[1]->b, {0, c.outer}, "line 2 to");
  }
  annotation::ArcLengthDimGeometry g;
  g.radius = 10;
  g.arcRadius = 15;
  annotation::LinearDimStyleValues s = Style();
  // Suppressing the second line must empty its own slot and leave the first filled, as callers
  // tell the lines apart by index.
  s.suppressExtLine2 = true;
  const auto lines = annotation::ArcLengthDimExtensionSegments(g, s);
  EXPECT_TRUE(lines[0].has_value());
  EXPECT_FALSE(lines[1].has_value());
}

}  // namespace arc_length_dim_layout_test
