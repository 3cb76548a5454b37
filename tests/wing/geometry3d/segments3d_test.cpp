// Segment predicates and the segment-segment intersection: crossings inside and at the ends,
// parallel and collinear pairs (including pairs parallel to z), zero-length segments, and the
// turning angle whose arc cosine must never see a dot product beyond -1..1.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "../Wing3DTestSupport.h"
#include "wing/geometry3d/Segments3D.h"

using wingtest::P;

namespace {

// Runs small tables of inputs and expected answers through the segment functions, one loop per
// table. The intersection table carries a result code and up to two points, and the loop also
// checks that an unused second output stays untouched. The on-segment and projection rows sit
// close to their tolerances, so their numbers depend on the length of the segment they use. The
// last table walks a path of two segments and expects the angle on its left side.
constexpr double kPi = std::numbers::pi;

// The result is a code, not a count of points: 0 means no meeting, but 2 also occurs with a single
// point. "crossing exactly at Q1" expects 2 with out1 alone, while "crossing exactly at P1"
// expects 1.
struct SegmentCase {
  const char* what;
  CPunto3D p0, p1, q0, q1;
  int result;
  CPunto3D out1, out2;  // compared only as far as the result fills them
};

TEST(IntersecaSegmenti3D, CasesTable) {
  // Marks an output the row does not expect. The loop recognises it in out2 by a Manhattan
  // distance of zero, so a row whose real second point equals this default point would be read as
  // having no second point.
  const CPunto3D none;
  const SegmentCase cases[] = {
      {"crossing inside both", P(0, 0, 0), P(2, 2, 0), P(0, 2, 0), P(2, 0, 0), 1, P(1, 1, 0), none},
      {"crossing exactly at Q1", P(0, 0, 0), P(2, 0, 0), P(1, -1, 0), P(1, 0, 0), 2, P(1, 0, 0), none},
      {"crossing exactly at P1", P(0, 0, 0), P(1, 0, 0), P(1, -1, 0), P(1, 1, 0), 1, P(1, 0, 0), none},
      {"touching at a shared start vertex", P(0, 0, 0), P(1, 0, 0), P(0, 0, 0), P(0, 1, 0), 1, P(0, 0, 0), none},
      {"crossing only on an extension", P(0, 0, 0), P(1, 0, 0), P(2, -1, 0), P(2, 1, 0), 0, none, none},
      {"crossing in a plane x = const", P(5, 0, 0), P(5, 2, 2), P(5, 0, 2), P(5, 2, 0), 1, P(5, 1, 1), none},
      {"crossing in an inclined plane", P(0, 0, 0), P(2, 2, 2), P(2, 0, 0), P(0, 2, 2), 1, P(1, 1, 1), none},
      {"parallel diagonal lines", P(0, 0, 0), P(1, 1, 0), P(0, 1, 0), P(1, 2, 0), 0, none, none},
      {"parallel to x, offset in y", P(0, 0, 0), P(2, 0, 0), P(1, 1, 0), P(3, 1, 0), 0, none, none},
      {"parallel to z, offset in x", P(0, 0, 0), P(0, 0, 2), P(1, 0, 1), P(1, 0, 3), 0, none, none},
      {"collinear overlap", P(0, 0, 0), P(2, 0, 0), P(1, 0, 0), P(3, 0, 0), 2, P(1, 0, 0), P(2, 0, 0)},
      {"collinear, first inside second", P(3, 0, 0), P(2, 0, 0), P(4, 0, 0), P(0, 0, 0), 2, P(3, 0, 0), P(2, 0, 0)},
      {"collinear touching in one point", P(0, 0, 0), P(1, 0, 0), P(1, 0, 0), P(2, 0, 0), 1, P(1, 0, 0), none},
      {"collinear apart", P(0, 0, 0), P(1, 0, 0), P(2, 0, 0), P(3, 0, 0), 0, none, none},
      {"collinear along y", P(0, 0, 0), P(0, 4, 0), P(0, 1, 0), P(0, 9, 0), 2, P(0, 1, 0), P(0, 4, 0)},
      {"collinear parallel to z, overlap", P(1, 1, 0), P(1, 1, 2), P(1, 1, 1), P(1, 1, 3), 2, P(1, 1, 1), P(1, 1, 2)},
      {"collinear parallel to z, touching", P(1, 1, 0), P(1, 1, 2), P(1, 1, 2), P(1, 1, 3), 1, P(1, 1, 2), none},
      {"collinear parallel to z, apart", P(1, 1, 0), P(1, 1, 1), P(1, 1, 2), P(1, 1, 3), 0, none, none},
      {"point on a segment", P(1, 0, 0), P(1, 0, 0), P(0, 0, 0), P(2, 0, 0), 1, P(1, 0, 0), none},
      {"point off a segment's line", P(1, 1, 0), P(1, 1, 0), P(0, 0, 0), P(2, 0, 0), 0, none, none},
      {"point on the line beyond the end", P(3, 0, 0), P(3, 0, 0), P(0, 0, 0), P(2, 0, 0), 0, none, none},
      {"point beyond a z-parallel segment", P(0, 0, 5), P(0, 0, 5), P(0, 0, 0), P(0, 0, 2), 0, none, none},
      {"point on a z-parallel segment", P(0, 0, 1), P(0, 0, 1), P(0, 0, 0), P(0, 0, 2), 1, P(0, 0, 1), none},
      {"two equal points", P(1, 2, 3), P(1, 2, 3), P(1, 2, 3), P(1, 2, 3), 1, P(1, 2, 3), none},
      {"two distinct points", P(1, 2, 3), P(1, 2, 3), P(1, 2, 4), P(1, 2, 4), 0, none, none},
      {"second is a point on the first", P(0, 0, 0), P(2, 0, 0), P(1, 0, 0), P(1, 0, 0), 2, P(1, 0, 0), none},
  };
  for (const SegmentCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both outputs start afresh in each row at a position that no row uses, so a point left by the
    // previous row cannot pass for an answer.
    CPunto3D out1(-99, -99, -99), out2(-99, -99, -99);
    ASSERT_EQ(IntersecaSegmenti3D(c.p0, c.p1, c.q0, c.q1, out1, out2), c.result);
    // With result 0 the first output is not examined, so these rows do not settle whether the
    // function may write to it.
    if (c.result >= 1) EXPECT_POINT_NEAR(out1, c.out1.x, c.out1.y, c.out1.z, 1e-12);
    // An overlap fills out2 too; a one-point answer leaves it alone.
    const CPunto3D& expected2 = c.out2.DistanzaManhattan(none) > 0 ? c.out2 : CPunto3D(-99, -99, -99);
    // Unlike out1, this is checked in every row, including those with result 0 and those with
    // result 2 but a single point.
    EXPECT_POINT_NEAR(out2, expected2.x, expected2.y, expected2.z, 1e-12);
  }
}

TEST(PuntoSuSegmento, CrossProductAndProjectionBounds) {
  struct Case {
    CPunto3D p;
    bool on;
  };
  // The length 10 is built into the rows below: a point at distance d from the line gives a cross
  // product of 10 x d, so the bound 1e-9 is reached at d = 1e-10. Another length would move the
  // limits.
  const CPunto3D a = P(0, 0, 0), b = P(10, 0, 0);
  const Case cases[] = {
      {P(5, 0, 0), true},      {P(0, 0, 0), true},
      {P(10, 0, 0), true},     {P(5, 0.5e-10, 0), true},  // cross product 5e-10, within 1e-9
      {P(5, 2e-10, 0), false},                            // 2e-9
      {P(-1e-11, 0, 0), true},                            // projection slack 1e-9 in dot units (10 x 1e-11)
      {P(-1e-9, 0, 0), false}, {P(10.5, 0, 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(PuntoSuSegmento(c.p, a, b), c.on) << c.p.x << " " << c.p.y;
  // The cross product is 10 x 0.01 = 0.1, right at the bound passed in, and the point still counts
  // as on the segment.
  EXPECT_TRUE(PuntoSuSegmento(P(5, 0.01, 0), a, b, 0.1));  // a caller's looser bound

  double area = -1;
  // The point lies 3 away from the line and is still accepted: the answer tells only whether the
  // projection, here x = 4, falls between the ends.
  EXPECT_TRUE(ProiezioneSuSegmento(P(4, 3, 0), a, b, area));
  // Base 10 times height 3: the full cross product, twice the area of the triangle a, b, p.
  EXPECT_DOUBLE_EQ(area, 30.0);
  EXPECT_FALSE(ProiezioneSuSegmento(P(11, 3, 0), a, b, area));
}

// The middle point is the second argument. Each refused row breaks one condition and keeps the
// others, so a failure points to the check that changed.
TEST(IsPuntoIntermedioAllineato, NeedsSpacingProjectionAndAlignment) {
  EXPECT_TRUE(IsPuntoIntermedioAllineato(P(0, 0, 0), P(1, 1, 1), P(2, 2, 2)));
  EXPECT_FALSE(IsPuntoIntermedioAllineato(P(0, 0, 0), P(0.05, 0, 0), P(2, 0, 0)));   // too close to a
  EXPECT_FALSE(IsPuntoIntermedioAllineato(P(0, 0, 0), P(1, 0.001, 0), P(2, 0, 0)));  // off the line
  EXPECT_FALSE(IsPuntoIntermedioAllineato(P(0, 0, 0), P(3, 0, 0), P(2, 0, 0)));      // beyond b
}

// The path runs from p to q and then from r to s, seen with up towards the viewer. The expected
// angle is pi minus the signed turn: a left turn of pi/2 leaves pi/2, a right turn gives 3 pi/2.
// Turning back gives 2 pi, not 0.
TEST(AngoloSvolta3D, AngleOnTheLeftOfThePath) {
  const CPunto3D up = P(0, 0, 1);
  struct Case {
    const char* what;
    CPunto3D p, q, r, s;
    double angle;
  };
  const Case cases[] = {
      {"straight on", P(0, 0, 0), P(1, 0, 0), P(1, 0, 0), P(3, 0, 0), kPi},
      {"left turn", P(0, 0, 0), P(1, 0, 0), P(1, 0, 0), P(1, 1, 0), kPi / 2},
      {"right turn", P(0, 0, 0), P(1, 0, 0), P(1, 0, 0), P(1, -1, 0), 3 * kPi / 2},
      {"turning back", P(0, 0, 0), P(1, 0, 0), P(1, 0, 0), P(0, 0, 0), 2 * kPi},
      // Normalised, (1, 1, 1) dotted with itself gives 1 + 2.2e-16 and the reverse -1 - 2.2e-16:
      // the unclamped arc cosine is NaN.
      {"straight on along the diagonal", P(0, 0, 0), P(1, 1, 1), P(1, 1, 1), P(2, 2, 2), kPi},
      {"back along the diagonal", P(0, 0, 0), P(1, 1, 1), P(1, 1, 1), P(0, 0, 0), 2 * kPi},
  };
  // The tolerance is tight for an arc cosine near its ends: a dot product short of 1 by 2.2e-16
  // already gives about 2e-8 instead of 0.
  for (const Case& c : cases) EXPECT_NEAR(AngoloSvolta3D(c.p, c.q, c.r, c.s, up), c.angle, 1e-12) << c.what;
}

}  // namespace
