// Zero-radius corners: the point at every parameter, the entry and exit directions only at the
// two ends, and the rounding arc an offset makes (both turning senses, both sides, no turn).
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/curves/Corner.h"

namespace corner_test {

constexpr double kPi = std::numbers::pi;

class CornerTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

TEST_F(CornerTest, DirectionsOnlyAtTheEnds) {
  const VessaCorner c{{2, 3}, {4, 0}, {0, 0.5}};
  struct Case {
    double t;
    bool ok;
    VessaPoint direction;
  };
  const Case cases[] = {
      {0, true, {4, 0}}, {1e-7, true, {4, 0}}, {1, true, {0, 0.5}},
      {0.5, false, {}},  {-0.01, false, {}},   {2, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "t = " << k.t);
    VessaPoint out[3] = {{9, 9}, {9, 9}, {9, 9}};
    ASSERT_EQ(VessaCornerEvaluate(c, k.t, 2, out), k.ok);
    EXPECT_EQ(out[0].x, 2.0);  // the point is written at every parameter
    VessaPoint p{}, tangent{};
    ASSERT_EQ(VessaCornerPointTangent(c, k.t, &p, &tangent), k.ok);
    EXPECT_EQ(p.y, 3.0);
    if (!k.ok) continue;
    EXPECT_EQ(out[1].x, k.direction.x);
    EXPECT_EQ(out[1].y, k.direction.y);
    EXPECT_EQ(out[2].x, 0.0);
    EXPECT_EQ(tangent.x, k.direction.x);
  }
  // Without derivatives or a tangent any parameter gives the point.
  VessaPoint out[1];
  EXPECT_TRUE(VessaCornerEvaluate(c, 0.5, 0, out));
  VessaPoint p{};
  EXPECT_TRUE(VessaCornerPointTangent(c, 0.5, &p, nullptr));
  EXPECT_EQ(p.x, 2.0);
}

TEST_F(CornerTest, OffsetGivesTheRoundingArc) {
  struct Case {
    const char* name;
    VessaPoint entry, exit;
    double distance;
    VessaPoint start, end;
    double bulge;
  };
  const double q = std::tan(kPi / 8);
  const double third = std::tan(kPi / 6);  // a 120 degree turn
  const VessaPoint left120{std::cos(2 * kPi / 3), std::sin(2 * kPi / 3)};
  const VessaPoint right120{std::cos(2 * kPi / 3), -std::sin(2 * kPi / 3)};
  const Case cases[] = {
      {"left 90 outside", {1, 0}, {0, 1}, 1, {0, -1}, {1, 0}, q},
      {"left 90 inside", {1, 0}, {0, 1}, -1, {0, 1}, {-1, 0}, q},
      {"right 90 outside", {1, 0}, {0, -1}, -1, {0, 1}, {1, 0}, -q},
      {"no turn", {2, 0}, {5, 0}, 1, {0, -1}, {0, -1}, 0},
      {"left 120", {1, 0}, left120, 1, {0, -1}, {left120.y, -left120.x}, third},
      {"right 120", {1, 0}, right120, -1, {0, 1}, {-right120.y, right120.x}, -third},
      {"long directions", {10, 0}, {0, 0.1}, 2, {0, -2}, {2, 0}, q},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaArc arc{};
    arc.degenerate = 1;
    ASSERT_TRUE(VessaCornerOffset(VessaCorner{{0, 0}, k.entry, k.exit}, k.distance, arc));
    EXPECT_EQ(arc.degenerate, 0);
    EXPECT_NEAR(arc.start.x, k.start.x, 1e-12);
    EXPECT_NEAR(arc.start.y, k.start.y, 1e-12);
    EXPECT_NEAR(arc.end.x, k.end.x, 1e-12);
    EXPECT_NEAR(arc.end.y, k.end.y, 1e-12);
    EXPECT_NEAR(arc.bulge, k.bulge, 1e-12);
    if (k.bulge == 0) continue;
    // The rounding arc is centred on the corner point with radius |distance|.
    VessaPoint c;
    VessaArcCentre(VessaArcGeomOf(arc), c);
    EXPECT_NEAR(c.x, 0, 1e-9);
    EXPECT_NEAR(c.y, 0, 1e-9);
    EXPECT_NEAR(VessaArcRadius(VessaArcGeomOf(arc)), std::fabs(k.distance), 1e-9);
  }
}

TEST_F(CornerTest, OffsetRefusals) {
  VessaArc arc{};
  EXPECT_FALSE(VessaCornerOffset(VessaCorner{{0, 0}, {1, 0}, {0, 1}}, 0.005, arc));  // within working tolerance
  EXPECT_FALSE(VessaCornerOffset(VessaCorner{{0, 0}, {0, 0}, {0, 1}}, 1, arc));      // no entry direction
}

}  // namespace corner_test
