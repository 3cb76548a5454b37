// The cursor point constraints: grid nodes with halves away from zero, polar capture by the zoom,
// ortho from the grid angle, the order in which ApplicaSnapCursore applies them, its drag result,
// and the tracking ray and marker it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "commands/constraints/CursorConstraints.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/ModelTolerances.h"
#include "editing/snap/SnapCandidates.h"
#include "editing/snap/SnapModes.h"
#include "kernel/Tolerance.h"

namespace cursor_constraints_test {

using namespace commands::constraints;

// Tests each constraint alone first, then all of them together through ApplicaSnapCursore. The
// single functions move the point passed to them and return 1 when they applied and 0 when they
// did not. The CursorSnap fixture starts from a pixel instead: the mapping turns it into drawing
// units, the state says which constraints are on and whether there is a base point, and the
// tracking marks land in a display container. Angles are written in degrees here and converted
// with this factor, because the options take radians.
constexpr double kDegree = std::numbers::pi / 180.0;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

CPunto2D Polar(double d, double degrees) {
  return At(d * std::cos(degrees * kDegree), d * std::sin(degrees * kDegree));
}

// The result lies between -180 and 180 degrees, so comparisons that may cross that seam need
// std::remainder.
double DegreesOf(const CPunto2D& p) { return std::atan2(p.y, p.x) / kDegree; }

TEST(CursorConstraints, TheGridTakesTheNearestNodeWithHalvesAwayFromZero) {
  struct Case {
    CPunto2D in, out;
    double angleDegrees, offsetX;
  };
  // With the spacing of 10, 15 is 1.5 steps and goes to 20, and -15 goes to -20 rather than -10.
  // With an offset of 3, 16 lies 1.3 steps from the origin, so it goes to step 1, which is at 13.
  const Case cases[] = {
      {At(14.9, -5.0), At(10, -10), 0, 0},
      {At(15.0, 5.0), At(20, 10), 0, 0},
      {At(-15.0, -5.0), At(-20, -10), 0, 0},
      {At(16.0, 1.0), At(13, 0), 0, 3},                // the origin moves the nodes
      {Polar(9.0, 90.0), Polar(10.0, 90.0), 90.0, 0},  // a quarter turn swaps the axes
  };
  for (const Case& c : cases) {
    ConstraintOptions o;
    o.gridAngle = c.angleDegrees * kDegree;
    o.gridOffsetX = c.offsetX;
    CPunto2D p = c.in;
    EXPECT_EQ(SnapGriglia(p, o), 1);
    EXPECT_NEAR(p.x, c.out.x, 1e-9) << c.in.x << ", " << c.in.y;
    EXPECT_NEAR(p.y, c.out.y, 1e-9) << c.in.x << ", " << c.in.y;
  }
  ConstraintOptions off;
  // Only the Y spacing is zero, yet X must stay unsnapped too.
  off.gridSizeY = 0;
  CPunto2D p = At(14.9, -5.0);
  EXPECT_EQ(SnapGriglia(p, off), 0);
  EXPECT_EQ(p.x, 14.9) << "a grid spacing of 0 leaves the point alone";
}

TEST(CursorConstraints, OrthoTurnsFromTheGridAngleAndNeedsAPolarStep) {
  struct Case {
    double gridDegrees, pointDegrees, expected;
  };
  // The nearest quarter turn counted from the grid angle wins: 50 is 20 past a grid at 30 and
  // falls back to 30, while 80 is 50 past it and goes on to 120.
  const Case cases[] = {{30, 50, 30}, {30, 80, 120}, {0, 44, 0}, {0, 46, 90}, {0, -100, -90}};
  for (const Case& c : cases) {
    ConstraintOptions o;
    o.gridAngle = c.gridDegrees * kDegree;
    CPunto2D p = Polar(50, c.pointDegrees);
    EXPECT_EQ(SnapOrto(p, At(0, 0), o), 1);
    EXPECT_NEAR(std::remainder(DegreesOf(p) - c.expected, 360.0), 0.0, 1e-9) << c.pointDegrees;
    // Ortho turns the point about the base and keeps its distance; it does not project it onto the
    // axis.
    EXPECT_NEAR(std::hypot(p.x, p.y), 50.0, 1e-9);
  }
  ConstraintOptions noStep;
  noStep.polarStep = 0;
  CPunto2D p = Polar(50, 50);
  EXPECT_EQ(SnapOrto(p, At(0, 0), noStep), 0);
  EXPECT_NEAR(DegreesOf(p), 50.0, 1e-9);
}

TEST(CursorConstraints, PolarTrackingCapturesOnlyWithinTwicePickBoxAtTheZoom) {
  // 100 units from the base at 44 degrees: the turn to 45 is about 1.745 units long.
  struct Case {
    double worldPerPixel;
    double expectedDegrees;
  };
  const Case cases[] = {{0.25, 45.0}, {0.2, 44.0}};  // 2 x 4 pixels: 2.0 and 1.6 units
  for (const Case& c : cases) {
    ConstraintOptions o;
    CPunto2D p = Polar(100, 44);
    SnapPolare(p, At(0, 0), o, c.worldPerPixel, 0.0);
    EXPECT_NEAR(DegreesOf(p), c.expectedDegrees, 1e-9) << c.worldPerPixel;
  }
  // At one unit per pixel the reach is 8 units, so 45 and 44.5 degrees are both within it and the
  // nearer one decides.
  ConstraintOptions extra;
  extra.useOtherAngles = 1;
  extra.otherAngles = {44.5 * kDegree};
  CPunto2D p = Polar(100, 44);
  EXPECT_EQ(SnapPolare(p, At(0, 0), extra, 1.0, 0.0), 1);
  EXPECT_NEAR(DegreesOf(p), 44.5, 1e-9) << "a nearer additional angle wins";
}

// A view of one pixel per unit (row 0 at y = 100) with a first click given.
class CursorSnap : public testing::Test {
 protected:
  void SetUp() override {
    // Rows count downwards, so y is 100 minus the row; tests write 100 - 14 to mean y = 14.
    mapping.scaleX = 1, mapping.scaleY = -1, mapping.originY = 100;
    // Together these four values describe a command waiting for its second point, with the first
    // one at the origin as the base for ortho and polar.
    state.pointInput = true;
    state.pointStage = 2;
    state.trackingBase = true;
    state.lastPoint = At(0, 0);
    sources.hintDisplay = &display;
  }
  // Passing consume as true stands for the button's release, false for a plain move. The drag
  // result is kept aside in lastDrag.
  CPunto2D Snap(int column, int row, bool consume = false) {
    CPunto2D p;
    lastDrag = ApplicaSnapCursore(p, column, row, consume, mapping, options, state, sources);
    return p;
  }

  VessaToleranceScope kernelTolerances_;
  ModelToleranceScope modelTolerances_;
  CScalaVideo mapping;
  ConstraintOptions options;
  CursorSnapState state;
  CursorSnapSources sources;
  CVessaCurves display;
  int lastDrag = 0;
};

TEST_F(CursorSnap, GridComesBeforeOrthoAndOrthoLeavesATrackingRayAndMarker) {
  state.gridSnapOn = true;
  state.orthoOn = true;
  const CPunto2D p = Snap(38, 100 - 14);  // (38, 14): the grid gives (40, 10), ortho turns it flat
  // About 41.23, which proves the order: with ortho first, (38, 14) would become about (40.5, 0)
  // and the grid would then give exactly 40.
  EXPECT_NEAR(p.x, std::hypot(40.0, 10.0), 1e-9);
  EXPECT_NEAR(p.y, 0.0, 1e-9);
  EXPECT_TRUE(state.orthoActive);
  ASSERT_EQ(display.GetSize(), 4) << "the ray, the diamond and its two diagonals";
  EXPECT_EQ(display.GetAt(0)->GetType(), kTypeRay);
  EXPECT_TRUE(display.GetAt(0)->IsSelected());
}

TEST_F(CursorSnap, PolarAndOrthoWaitForABase) {
  state.orthoOn = true;
  state.polarOn = true;
  // Neither of these stages has a base point, so the cursor point must come through unchanged.
  for (int stage : {1, 0}) {
    state.pointStage = stage;
    const CPunto2D p = Snap(30, 100 - 20);
    EXPECT_EQ(p.x, 30.0) << stage;
    EXPECT_EQ(p.y, 20.0) << stage;
    EXPECT_FALSE(state.orthoActive);
  }
  state.pointStage = 2;
  state.trackingBase = false;  // no click in the view yet
  EXPECT_EQ(Snap(30, 100 - 20).y, 20.0);
}

TEST_F(CursorSnap, AReleaseUsesUpTheObjectSnapCandidatesAndAMoveKeepsThem) {
  CElencoOSnap candidates;
  // The cursor sits on the first point, and the snap must return the second one, (31, 21).
  candidates.AddCandidate({30, 20}, {31, 21}, kSnapEndPoint, 7);
  sources.candidates = &candidates;
  state.objectSnapOn = true;
  CPunto2D p = Snap(30, 100 - 20);
  EXPECT_EQ(p.x, 31.0);
  EXPECT_EQ(state.objectSnapKind, static_cast<std::int32_t>(kSnapEndPoint));
  EXPECT_EQ(candidates.GetSize(), 1);
  p = Snap(30, 100 - 20, true);
  EXPECT_EQ(p.y, 21.0);
  EXPECT_TRUE(candidates.IsEmpty());
}

TEST_F(CursorSnap, TheDragResultNeedsTheButtonAndAGrabOrThirtyFivePixels) {
  state.buttonDown = true;
  // The press position is in pixels, like the column and row given to Snap.
  state.pressX = 100, state.pressY = 50;
  Snap(134, 50);
  // 34 pixels from the press is not yet a drag; the next position, at exactly 35, is.
  EXPECT_EQ(lastDrag, 0);
  Snap(135, 50);
  EXPECT_EQ(lastDrag, 1);
  state.pressGrabbed = true;
  // Back at the press point with no distance at all, the grab alone makes it a drag.
  Snap(100, 50);
  EXPECT_EQ(lastDrag, 1);
  // The grab flag is still set and the cursor is 100 pixels away, but without the button there is
  // no drag.
  state.buttonDown = false;
  Snap(200, 50);
  EXPECT_EQ(lastDrag, 0);
}

}  // namespace cursor_constraints_test
