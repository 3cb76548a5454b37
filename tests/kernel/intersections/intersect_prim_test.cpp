// Closed-form line and arc intersections: carrier lines and whole circles with their tangency and
// near-tangent cases, common stretches of one carrier, path segments in their own parameters, and
// the small predicates. Start-up tolerances (base 1e-6, working 0.01) throughout.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "kernel/Tolerance.h"
#include "kernel/curves/Arc.h"
#include "kernel/intersections/IntersectPrim.h"

namespace intersect_prim_test {

constexpr double kPi = std::numbers::pi;

// The scope object is a member, so it is constructed before SetUp changes the tolerances and
// destroyed after the test body has finished. Each test therefore starts from the same start-up
// values, on which the near-tangent cases below depend.
class IntersectPrimTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

VessaArcGeom Circle(double cx, double cy, double r) {
  VessaArcGeom g;
  VessaCircleFromRadius(VessaPoint{cx, cy}, r, g);
  return g;
}

// The record is value-initialised first, so a field that the geometry setter leaves alone does not
// hold an indeterminate value.
VessaArc CircleRecord(double cx, double cy, double r) {
  VessaArc a{};
  VessaArcSetGeom(Circle(cx, cy, r), a);
  return a;
}

// Counter-clockwise arc of the unit circle at the origin between two angles (radians).
VessaArcGeom UnitArc(double from, double to) {
  VessaArcGeom g;
  // The bulge is the tangent of a quarter of the sweep: 90 degrees gives tan(22.5°), about 0.414,
  // and 180 degrees gives exactly tan(45°) = 1. The angle "to" must exceed "from" for a
  // counter-clockwise arc, and the sweep must stay below a full turn, where the tangent has no
  // finite value.
  VessaArcFromBulge(VessaPoint{std::cos(from), std::sin(from)}, VessaPoint{std::cos(to), std::sin(to)},
                    std::tan((to - from) / 4.0), g);
  return g;
}

// Turns a whole-circle parameter back into a point, so that tests can check a parameter against
// the reported point. Values from 0 to 1 run along the arc itself and values from 1 to 2 along its
// complement.
VessaPoint WholeCirclePoint(const VessaArcGeom& a, double t) {
  VessaPoint p;
  VessaArcPointWholeCircle(a, t, p);
  return p;
}

// The parameters are 0 at a line's first point and 1 at its second and are not clamped, since the
// carriers are what is intersected. They are compared only when the count is 1; a count of -1
// means one common carrier.
struct LineLineCase {
  const char* name;
  VessaLine l1, l2;
  int count;
  double t1, t2;
};

TEST_F(IntersectPrimTest, LineLineTable) {
  // In the second case the carriers meet at (3, 0). The first line has length 1 from x = 0, giving
  // t1 = 3; the second rises from y = 1 to y = 2, so y = 0 lies one length before its start,
  // giving t2 = -1.
  const LineLineCase cases[] = {
      {"crossing at midpoints", {0, 0, 1, 0}, {0.5, -1, 0.5, 1}, 1, 0.5, 0.5},
      {"carriers cross outside both", {0, 0, 1, 0}, {3, 1, 3, 2}, 1, 3.0, -1.0},
      {"collinear apart", {0, 0, 1, 0}, {2, 0, 3, 0}, -1, 0, 0},
      {"parallel", {0, 0, 1, 0}, {0, 1, 1, 1}, 0, 0, 0},
      {"zero-length second line", {0, 0, 1, 0}, {5, 5, 5, 5}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The starting values 7 and 9 match no expected result, so an output that was not written
    // shows up in the checks below.
    double t1 = 7, t2 = 7;
    VessaPoint p{};
    int m = 0;
    unsigned char flag = 9;
    ASSERT_EQ(VessaLineLineIntersect(c.l1, c.l2, t1, t2, &p, m, &flag), c.count);
    if (c.count != 1) {
      EXPECT_EQ(t1, 7);  // coincident or parallel carriers leave the outputs alone
      continue;
    }
    EXPECT_NEAR(t1, c.t1, 1e-12);
    EXPECT_NEAR(t2, c.t2, 1e-12);
    EXPECT_NEAR(p.x, c.l1.x0 + c.t1 * (c.l1.x1 - c.l1.x0), 1e-12);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(flag, 0);
  }
}

// Two separate crossings carry multiplicity 1 each, while a single touching point carries 2. The
// flag marks a pair of crossings so close to tangency that a caller may want to treat them as one
// touch.
struct LineArcCase {
  const char* name;
  double y;  // the line y = const from x = -2 to x = 2 against the unit circle
  int count;
  int multiplicity;
  unsigned char flag;
};

TEST_F(IntersectPrimTest, LineArcTable) {
  // The last four rows straddle the working tolerance of 0.01. At y = 0.995 the line is only 0.005
  // inside the circle, yet still cuts it at x = ±0.0999, so two flagged points result. At y =
  // 1.005 there is no true intersection, but the gap of 0.005 is accepted as one touch; at 1.02
  // the gap of 0.02 is not.
  const LineArcCase cases[] = {
      {"through the centre", 0.0, 2, 1, 0},
      {"below the centre", -0.5, 2, 1, 0},
      {"tangent", 1.0, 1, 2, 0},
      {"near tangent inside", 0.995, 2, 1, 1},
      {"just outside within tolerance", 1.005, 1, 2, 0},
      {"clear of the circle", 1.02, 0, 0, 0},
  };
  const VessaArcGeom circle = Circle(0, 0, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VessaLine line{-2, c.y, 2, c.y};
    double tl[2], ta[2];
    VessaPoint p[2];
    int m[2];
    unsigned char f[2];
    ASSERT_EQ(VessaLineArcIntersect(line, circle, tl, ta, p, m, f), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(m[i], c.multiplicity);
      EXPECT_EQ(f[i], c.flag);
      // For a single touch the expected height is capped at the circle's top. With the line at
      // 1.005 the allowance of 0.006 accepts a point on either the line or the circle, which are
      // 0.005 apart.
      EXPECT_NEAR(p[i].y, c.count == 1 ? std::fmin(c.y, 1.0) : c.y, 0.006);
      EXPECT_NEAR(tl[i], (p[i].x + 2.0) / 4.0, 1e-9);  // projection on the line
      EXPECT_GE(ta[i], 0.0);
      EXPECT_LE(ta[i], 2.0);
      const VessaPoint back = WholeCirclePoint(circle, ta[i]);
      EXPECT_NEAR(back.x, p[i].x, 0.006);
      EXPECT_NEAR(back.y, p[i].y, 0.006);
    }
    // Only the row at y = -0.5 gets here. The circle starts at (1, 0) and its first half is the
    // upper one, so a point below the axis needs a parameter above 1.
    if (c.y < 0 && c.count == 2) {
      EXPECT_GT(ta[0], 1.0);  // lower half lies on the complement
    }
  }
}

TEST_F(IntersectPrimTest, LineAgainstStraightArcHasNoResult) {
  // A bulge of zero describes a chord with no circle behind it. The line does cross this chord at
  // (0, 0), but the whole-circle form still reports nothing; straight pieces belong to the segment
  // functions tested further down. The null argument shows that the flags are optional.
  const VessaArcGeom straight{{0, -1}, 0.0, {0, 1}};
  double tl[2], ta[2];
  VessaPoint p[2];
  int m[2];
  EXPECT_EQ(VessaLineArcIntersect(VessaLine{-1, 0, 1, 0}, straight, tl, ta, p, m, nullptr), 0);
}

struct ArcArcCase {
  const char* name;
  double cx, r2;  // second circle centred at (cx, 0), first the unit circle at the origin
  int count;
  int multiplicity;
  unsigned char flag;
};

TEST_F(IntersectPrimTest, ArcArcTable) {
  // The outcome follows from the centre distance against the sum and difference of the radii.
  // Distance 2 equals 1 + 1 and touches outside, 0.5 equals 1 - 0.5 and touches inside, and 1.995
  // overlaps by 0.005, within the working tolerance, so its two points are flagged. With a common
  // centre, equal radii give -1 and unequal radii give 0.
  const ArcArcCase cases[] = {
      {"two crossings", 1.0, 1.0, 2, 1, 0},
      {"touching outside", 2.0, 1.0, 1, 2, 0},
      {"near tangent outside", 1.995, 1.0, 2, 1, 1},
      {"touching inside", 0.5, 0.5, 1, 2, 0},
      {"apart", 3.0, 1.0, 0, 0, 0},
      {"same circle", 0.0, 1.0, -1, 0, 0},
      {"concentric", 0.0, 0.5, 0, 0, 0},
  };
  const VessaArc a1 = CircleRecord(0, 0, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VessaArc a2 = CircleRecord(c.cx, 0, c.r2);
    double t1[2], t2[2];
    VessaPoint p[2];
    int m[2];
    unsigned char f[2];
    ASSERT_EQ(VessaArcArcIntersect(a1, a2, t1, t2, p, m, f), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(m[i], c.multiplicity);
      EXPECT_EQ(f[i], c.flag);
      EXPECT_NEAR(std::hypot(p[i].x, p[i].y), 1.0, 0.006);
      const VessaPoint on1 = WholeCirclePoint(VessaArcGeomOf(a1), t1[i]);
      const VessaPoint on2 = WholeCirclePoint(VessaArcGeomOf(a2), t2[i]);
      EXPECT_NEAR(on1.x, p[i].x, 0.006);
      EXPECT_NEAR(on2.y, p[i].y, 0.006);
    }
  }
}

TEST_F(IntersectPrimTest, TouchingAtCircleStartKeepsParameterBelowHalf) {
  // The unit circle starts at (1, 0); a circle touching it there from outside gives feet at
  // parameters near 0 and near 2, which must not be averaged to 1 (the opposite point).
  const VessaArc a1 = CircleRecord(0, 0, 1);
  const VessaArc a2 = CircleRecord(2, 0, 1);
  double t1[2], t2[2];
  VessaPoint p[2];
  int m[2];
  ASSERT_EQ(VessaArcArcIntersect(a1, a2, t1, t2, p, m, nullptr), 1);
  // The parameter wraps at the start point, where 0 and 2 name the same place, so a result on
  // either side of the wrap is accepted.
  EXPECT_TRUE(t1[0] < 0.01 || t1[0] > 1.99) << t1[0];
  EXPECT_NEAR(p[0].x, 1.0, 1e-9);
}

TEST_F(IntersectPrimTest, DegenerateArcIsSolvedPiecewiseWithTheSameResults) {
  // A degenerate record keeps its proxy geometry; the piecewise form must find what the closed
  // form finds on that geometry, each result on the right half of each circle.
  VessaArc plain = CircleRecord(0, 0, 2);
  VessaArc degenerate = plain;
  // Only this mark differs between the two records, so any difference in the results comes from
  // the way they are solved.
  degenerate.degenerate = 1;
  const VessaArc other = CircleRecord(2, 1, 2);
  double a1[2], a2[2], b1[2], b2[2];
  VessaPoint pa[2], pb[2];
  int ma[2], mb[2];
  ASSERT_EQ(VessaArcArcIntersect(plain, other, a1, a2, pa, ma, nullptr), 2);
  ASSERT_EQ(VessaArcArcIntersect(degenerate, other, b1, b2, pb, mb, nullptr), 2);
  // The two forms may report their points in different orders, so both sets are sorted by the
  // first parameter before they are compared pairwise.
  VessaSortIntersectionArrays(a1, a2, pa, ma, 2);
  VessaSortIntersectionArrays(b1, b2, pb, mb, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(a1[i], b1[i], 1e-7);
    EXPECT_NEAR(a2[i], b2[i], 1e-7);
    EXPECT_NEAR(pa[i].x, pb[i].x, 1e-7);
    EXPECT_NEAR(pa[i].y, pb[i].y, 1e-7);
  }
}

// The expected count is the length of the code list. Code -2 marks an end of a stretch that both
// lines share, and -1 a point where they merely touch.
struct OverlapCase {
  const char* name;
  VessaLine l1, l2;
  std::vector<double> t1, t2;
  std::vector<int> codes;
};

TEST_F(IntersectPrimTest, LineLineOverlapTable) {
  // Results are ordered along the first line, so the second parameter may fall. In the reversed
  // case the shared stretch is x = 1 to 2: on the first line, of length 2, that is 0.5 and 1.0,
  // while on the second, running from 3 back to 1, it is 1.0 and 0.5.
  const OverlapCase cases[] = {
      {"partial overlap", {0, 0, 2, 0}, {1, 0, 3, 0}, {0.5, 1.0}, {0.0, 0.5}, {-2, -2}},
      {"second reversed", {0, 0, 2, 0}, {3, 0, 1, 0}, {0.5, 1.0}, {1.0, 0.5}, {-2, -2}},
      {"second inside first", {0, 0, 4, 0}, {1, 0, 2, 0}, {0.25, 0.5}, {0.0, 1.0}, {-2, -2}},
      {"identical", {0, 0, 1, 0}, {0, 0, 1, 0}, {0.0, 1.0}, {0.0, 1.0}, {-2, -2}},
      {"end to end", {0, 0, 1, 0}, {1, 0, 2, 0}, {1.0}, {0.0}, {-1}},
      {"apart on one carrier", {0, 0, 1, 0}, {2, 0, 3, 0}, {}, {}, {}},
      {"vertical carrier", {0, 0, 0, 2}, {0, 1, 0, 3}, {0.5, 1.0}, {0.0, 0.5}, {-2, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double t1[2], t2[2];
    VessaPoint p[2];
    int codes[2];
    const int n = VessaLineLineOverlap(c.l1, 0, 1, c.l2, 0, 1, t1, t2, p, codes);
    ASSERT_EQ(n, static_cast<int>(c.codes.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(t1[i], c.t1[i], 1e-12);
      EXPECT_NEAR(t2[i], c.t2[i], 1e-12);
      EXPECT_EQ(codes[i], c.codes[i]);
    }
  }
}

struct ArcOverlapCase {
  const char* name;
  double from1, to1, from2, to2;  // degrees on the unit circle, counter-clockwise
  std::vector<double> at;         // degrees of the results, in order along the first arc
  std::vector<int> codes;
};

TEST_F(IntersectPrimTest, ArcArcOverlapTable) {
  // Two results do not by themselves mean a common stretch. The complementary half circles meet at
  // 0 and 180 degrees without sharing any length, so both codes are -1, and a caller has to read
  // the codes as well as the count.
  const ArcOverlapCase cases[] = {
      {"overlapping", 0, 90, 45, 180, {45, 90}, {-2, -2}},
      {"nested sharing an end", 0, 90, 45, 90, {45, 90}, {-2, -2}},
      {"end to end", 0, 90, 90, 180, {90}, {-1}},
      {"complementary pieces", 0, 180, 180, 360, {0, 180}, {-1, -1}},
      {"identical", 10, 100, 10, 100, {10, 100}, {-2, -2}},
      {"apart", 0, 45, 90, 180, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double k = kPi / 180;
    const VessaArcGeom a1 = UnitArc(c.from1 * k, c.to1 * k), a2 = UnitArc(c.from2 * k, c.to2 * k);
    double t1[2], t2[2];
    VessaPoint p[2];
    int codes[2];
    const int n = VessaArcArcOverlap(a1, 0, 1, a2, 0, 1, t1, t2, p, codes);
    ASSERT_EQ(n, static_cast<int>(c.codes.size()));
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(p[i].x, std::cos(c.at[i] * k), 1e-9);
      EXPECT_NEAR(p[i].y, std::sin(c.at[i] * k), 1e-9);
      EXPECT_EQ(codes[i], c.codes[i]);
      const VessaPoint on1 = WholeCirclePoint(a1, t1[i]), on2 = WholeCirclePoint(a2, t2[i]);
      EXPECT_NEAR(on1.x, p[i].x, 1e-9);
      EXPECT_NEAR(on2.y, p[i].y, 1e-9);
    }
    if (n == 2) {
      EXPECT_LT(t1[0], t1[1]);
    }
  }
}

TEST_F(IntersectPrimTest, SameCircleGivesMinusOneThenTwoOverlapEnds) {
  const VessaArcGeom a1 = UnitArc(0, kPi / 2), a2 = UnitArc(kPi / 4, kPi);
  VessaArc r1{}, r2{};
  VessaArcSetGeom(a1, r1);
  VessaArcSetGeom(a2, r2);
  double t1[2] = {7, 7}, t2[2];
  VessaPoint p[2];
  int m[2];
  EXPECT_EQ(VessaArcArcIntersect(r1, r2, t1, t2, p, m, nullptr), -1);
  EXPECT_EQ(t1[0], 7);
  // After -1 the caller asks the overlap form for the common stretch, here 45 to 90 degrees. The
  // integer array now receives overlap codes instead of multiplicities.
  EXPECT_EQ(VessaArcArcOverlap(a1, 0, 1, a2, 0, 1, t1, t2, p, m), 2);
  EXPECT_EQ(m[0], -2);
  EXPECT_EQ(m[1], -2);
}

// With a window of 0 to 2 the shared stretch begins and ends at the same point, one full turn
// apart. Both ends must be kept, as merging them would lose the fact that the whole circle is
// shared.
TEST_F(IntersectPrimTest, TwoWholeCirclesOverlapAtBothEnds) {
  const VessaArcGeom c = Circle(0, 0, 1);
  double t1[2], t2[2];
  VessaPoint p[2];
  int codes[2];
  ASSERT_EQ(VessaArcArcOverlap(c, 0, 2, c, 0, 2, t1, t2, p, codes), 2);
  EXPECT_NEAR(t1[0], 0.0, 1e-12);
  EXPECT_NEAR(t1[1], 2.0, 1e-12);
  EXPECT_EQ(codes[0], -2);
  EXPECT_EQ(codes[1], -2);
}

// The arrays are compacted in place: the second entry repeats the first and is dropped, so the
// third, with parameter 0.5, moves up to index 1.
TEST_F(IntersectPrimTest, OverlapKeepDropsRepeatedTouchingPoints) {
  double t1[3] = {0.0, 2.0, 0.5}, t2[3] = {1.0, 1.0, 0.7};
  VessaPoint p[3] = {{1, 0}, {1, 0}, {0, 1}};
  int codes[3] = {-2, -1, -1};
  ASSERT_EQ(VessaOverlapKeep(t1, t2, p, codes, 3), 2);  // 2.0 is 0 again on a full circle
  EXPECT_EQ(t1[1], 0.5);
}

// Segments are given as start, bulge and end. Code 1 is a crossing, 2 a tangency and -2 an end of
// a common stretch.
struct SegmentCase {
  const char* name;
  VessaArcGeom s1, s2;
  int count;
  std::vector<int> codes;
};

TEST_F(IntersectPrimTest, SegmentSegmentTable) {
  const double q = std::tan(kPi / 8);  // quarter circle bulge
  // Results outside either segment are discarded, so carriers meeting at x = 3 count as 0 here,
  // unlike in the line table. The tangent row builds its bulge with the double-angle formula: q is
  // tan(22.5°), so 2q / (1 - q²) is tan(45°) = 1, a half circle whose top (0, 1) the line touches.
  const SegmentCase cases[] = {
      {"straight crossing", {{0, 0}, 0, {2, 2}}, {{0, 2}, 0, {2, 0}}, 1, {1}},
      {"straight carriers cross outside", {{0, 0}, 0, {1, 0}}, {{3, -1}, 0, {3, 1}}, 0, {}},
      {"arc against line", {{1, 0}, q, {0, 1}}, {{0, 0}, 0, {2, 2}}, 1, {1}},
      {"line against arc", {{0, 0}, 0, {2, 2}}, {{1, 0}, q, {0, 1}}, 1, {1}},
      {"line tangent to arc", {{-1, 1}, 0, {1, 1}}, {{1, 0}, 2 * q / (1 - q * q), {-1, 0}}, 1, {2}},
      {"two arcs", {{1, 0}, q, {0, 1}}, {{0, 0}, q, {1.5, 1.5}}, 1, {1}},
      {"collinear straight", {{0, 0}, 0, {2, 0}}, {{1, 0}, 0, {3, 0}}, 2, {-2, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double u[2], v[2];
    VessaPoint p[2];
    int codes[2];
    const int n = VessaSegmentSegmentIntersect(c.s1, c.s2, u, v, p, codes);
    ASSERT_EQ(n, c.count);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(codes[i], c.codes[i]);
      VessaPoint on1, on2;
      VessaArcPointTangent(c.s1, u[i], &on1, nullptr);
      VessaArcPointTangent(c.s2, v[i], &on2, nullptr);
      EXPECT_NEAR(on1.x, p[i].x, 1e-6);
      EXPECT_NEAR(on1.y, p[i].y, 1e-6);
      EXPECT_NEAR(on2.x, p[i].x, 1e-3);  // a touching point is only located to sqrt(base)
      EXPECT_NEAR(on2.y, p[i].y, 1e-3);
    }
  }
}

TEST_F(IntersectPrimTest, SegmentsOnOneCircleGoToTheOverlapForm) {
  const VessaArcGeom a1 = UnitArc(0, kPi / 2), a2 = UnitArc(kPi / 4, kPi * 0.75);
  double u[2], v[2];
  VessaPoint p[2];
  int codes[2];
  // Collinear straight segments get their overlap directly from this function, but two arcs of one
  // circle return -1 and need the separate overlap call.
  EXPECT_EQ(VessaSegmentSegmentIntersect(a1, a2, u, v, p, codes), -1);
  ASSERT_EQ(VessaSegmentSegmentOverlap(a1, a2, u, v, p, codes), 2);
  EXPECT_NEAR(v[0], 0.0, 1e-9);  // the second arc's start lies inside the first
  EXPECT_NEAR(u[1], 1.0, 1e-9);  // and the first arc's end inside the second
}

TEST_F(IntersectPrimTest, SegmentOnLineGivesTheChordOverlap) {
  const VessaArcGeom straight{{1, 0}, 0.0, {3, 0}};
  double u[2], v[2];
  VessaPoint p[2];
  int codes[2];
  // The first parameter belongs to the segment and the second to the line. The shared stretch is x
  // = 1 to 2, which is 0 to 0.5 on the segment from 1 to 3 and 0.5 to 1 on the line from 0 to 2.
  ASSERT_EQ(VessaSegmentLineIntersect(straight, VessaLine{0, 0, 2, 0}, u, v, p, codes), 2);
  EXPECT_NEAR(u[0], 0.0, 1e-12);
  EXPECT_NEAR(v[0], 0.5, 1e-12);
  EXPECT_NEAR(u[1], 0.5, 1e-12);
  EXPECT_NEAR(v[1], 1.0, 1e-12);
}

struct CrossCase {
  const char* name;
  VessaPoint p1, p2, p3, p4;
  bool cross;
};

TEST_F(IntersectPrimTest, SegmentsCrossTable) {
  // Touching counts as crossing, and a collinear gap of 1e-7 is closed while one of 0.5 is not.
  // When the second segment covers the first, neither end of the second lies on the first, so
  // testing only those ends would miss it.
  const CrossCase cases[] = {
      {"crossing", {0, 0}, {1, 1}, {0, 1}, {1, 0}, true},
      {"apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, false},
      {"touching at an end", {0, 0}, {1, 0}, {1, 0}, {1, 1}, true},
      {"collinear within tolerance", {0, 0}, {1, 0}, {1.0000001, 0}, {2, 0}, true},
      {"collinear apart", {0, 0}, {1, 0}, {1.5, 0}, {2, 0}, false},
      {"second covers first", {0, 0}, {1, 0}, {-1, 0}, {2, 0}, true},
      {"parallel", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(VessaSegmentsCross(c.p1, c.p2, c.p3, c.p4), c.cross) << c.name;
  }
}

TEST_F(IntersectPrimTest, LineHitTestWindowAndDistance) {
  const VessaLine line{0, 0, 10, 0};
  double t = -1, d = -1;
  EXPECT_TRUE(VessaLineHitTest(line, 0, 1, VessaPoint{5, 0.005}, 0.01, &t, &d));
  EXPECT_NEAR(t, 0.5, 1e-12);
  EXPECT_NEAR(d, 0.005, 1e-12);
  EXPECT_TRUE(VessaLineHitTest(line, 0, 1, VessaPoint{10.005, 0}, 0.01, nullptr, nullptr));
  // The slack past the window is a length, not a parameter difference: x = 10.02 is t = 1.002,
  // only 0.002 too far as a parameter, but 0.02 away in distance and so a miss.
  EXPECT_FALSE(VessaLineHitTest(line, 0, 1, VessaPoint{10.02, 0}, 0.01, nullptr, nullptr));
  EXPECT_FALSE(VessaLineHitTest(line, 0, 1, VessaPoint{5, 0.02}, 0.01, nullptr, nullptr));
  EXPECT_FALSE(VessaLineHitTest(line, 0, 0.4, VessaPoint{5, 0}, 0.01, nullptr, nullptr));
}

TEST_F(IntersectPrimTest, HomogeneousPointsEqual) {
  // The third component is the divisor: a and b both reduce to (1, 2), whereas c reduces to (1,
  // 2.1).
  const double a[3] = {2, 4, 2}, b[3] = {1, 2, 1}, c[3] = {1, 2.1, 1};
  EXPECT_TRUE(VessaHomogeneousPointsEqual(a, b));
  EXPECT_FALSE(VessaHomogeneousPointsEqual(a, c));
}

// The first parameter is the sort key, and the other three arrays must follow its swaps so that
// each index still describes one intersection.
TEST_F(IntersectPrimTest, SortMovesTheArraysTogether) {
  double t1[2] = {0.8, 0.2}, t2[2] = {1.5, 0.5};
  VessaPoint p[2] = {{8, 0}, {2, 0}};
  int m[2] = {1, 2};
  VessaSortIntersectionArrays(t1, t2, p, m, 2);
  EXPECT_EQ(t1[0], 0.2);
  EXPECT_EQ(t2[0], 0.5);
  EXPECT_EQ(p[0].x, 2);
  EXPECT_EQ(m[0], 2);
}

}  // namespace intersect_prim_test
