// Curve transforms and the affine matrix: every kind moved, turned, scaled and mirrored agrees
// with its points mapped one by one; matrices that do not keep circles turn arcs and arc-bearing
// paths into rational splines on the ellipse; offset distances follow the linear size factor.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

#include "KernelTestSupport.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/Transform.h"
#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"
#include "kernel/evaluation/Evaluate.h"
#include "kernel/splines/Spline.h"

namespace transform_test {

using kernel_test::At;
using kernel_test::ExpectPoint;

// Transforms change a curve in place, so the tests build a second, untouched curve or save values
// beforehand and compare the two at equal parameters. A table of curve makers is crossed with
// tables of operations, which covers lines, arcs, circles, paths and ellipses with the same
// checks. Accepted transforms must carry points and extents along; refused ones return null and
// must leave the curve as it was. Later tests fix the cases where the kind changes, the sign and
// size of spline offsets, and the matrix arithmetic underneath.
constexpr double kPi = std::numbers::pi;

class TransformTest : public kernel_test::KernelFixture {};

// Samples of the used range, ends included.
std::vector<double> Samples(const VessaCurve* c) {
  // Nine evenly spaced parameters. For a circle, whose range is 0 to 2, the step is 0.25.
  std::vector<double> ts;
  for (int i = 0; i <= 8; ++i) ts.push_back(c->start.t + (c->end.t - c->start.t) * i / 8.0);
  return ts;
}

using Maker = std::function<VessaCurve*()>;

// Returns makers and not curves, because each pairing of kind and operation needs fresh curves of
// its own. The caller owns what a maker returns and frees it.
std::vector<std::pair<const char*, Maker>> Kinds() {
  return {
      {"line",
       [] {
         return VessaCurveNewLine({1, 2}, {4, -1});
       }},
      {"arc",
       [] {
         return VessaCurveNewArcBulge({1, 0}, {0, 1}, std::tan(kPi / 8));
       }},
      {"circle",
       [] {
         return VessaCurveNewCircle({2, 1}, 3);
       }},
      {"path",
       [] {
         VessaCurve* p = VessaCurveNewPathAtPoint({0, 0});
         VessaCurvePathLineTo(p, {4, 0});
         // The arc runs from (4, 0) through (5, 1) to (4, 2), a half circle about (4, 1), so the
         // path mixes a straight and a round segment.
         VessaCurvePathArcTo(p, {5, 1}, {4, 2});
         return p;
       }},
      {"ellipse",
       [] {
         return VessaCurveNewEllipse({1, 1}, 3, 1, 0.4);
       }},
  };
}

// Each transform against the same map applied to sampled points of the untouched curve.
TEST_F(TransformTest, EveryKindFollowsItsPointsUnderEveryTransform) {
  const VessaPoint c{0.5, -1.5};
  const double angle = 0.7;
  // Pairs an operation on a whole curve with the same map for one point. Rotation and mirroring
  // take the expected point from the kernel's point functions; the other maps are written out by
  // hand.
  struct Op {
    const char* name;
    std::function<void(VessaCurve*)> curve;
    std::function<VessaPoint(const VessaPoint&)> point;
  };
  // The mirror normal has unit length: 0.36 + 0.64 = 1.
  const VessaPoint n{0.6, 0.8};
  const Op ops[] = {
      {"translate",
       [](VessaCurve* k) {
         VessaCurveTranslate(k, {3, -2});
       },
       [](const VessaPoint& p) {
         return VessaPoint{p.x + 3, p.y - 2};
       }},
      {"rotate", [&](VessaCurve* k) { VessaCurveRotate(k, c, angle); },
       [&](const VessaPoint& p) {
         VessaPoint o;
         VessaPointRotateAbout(p, c, angle, o);
         return o;
       }},
      {"scale", [&](VessaCurve* k) { VessaCurveScale(k, c, 2.5); },
       [&](const VessaPoint& p) {
         // Scaling about c is c + 2.5 * (p - c), which is 2.5 * p - 1.5 * c. Putting p = c gives c
         // back, as a fixed centre must.
         return VessaPoint{2.5 * p.x - 1.5 * c.x, 2.5 * p.y - 1.5 * c.y};
       }},
      {"negative scale", [&](VessaCurve* k) { VessaCurveScale(k, c, -2); },
       [&](const VessaPoint& p) {
         // The same formula with factor -2: c - 2 * (p - c) = -2 * p + 3 * c.
         return VessaPoint{-2 * p.x + 3 * c.x, -2 * p.y + 3 * c.y};
       }},
      {"mirror", [&](VessaCurve* k) { VessaCurveMirrorNormal(k, c, n); },
       [&](const VessaPoint& p) {
         VessaPoint o;
         VessaPointMirror(p, c, n, o);
         return o;
       }},
      {"similar matrix",
       [](VessaCurve* k) {
         // The six numbers are two rows, x' = a*x + b*y + tx and then y' = c*x + d*y + ty. This
         // one turns by 90 degrees and doubles lengths, so circles stay circles.
         VessaCurveTransform(k, VessaMatrix{0, -2, 1, 2, 0, 3});
       },
       [](const VessaPoint& p) {
         return VessaPoint{-2 * p.y + 1, 2 * p.x + 3};
       }},
      {"reflecting matrix",
       [](VessaCurve* k) {
         VessaCurveTransform(k, VessaMatrix{-1, 0, 0, 0, 1, 0});
       },
       [](const VessaPoint& p) {
         return VessaPoint{-p.x, p.y};
       }},
      {"stretching matrix",
       [](VessaCurve* k) {
         // The columns (2, 0) and (0.5, 1) are neither equally long nor perpendicular, so circles
         // become ellipses and round segments have to change kind.
         VessaCurveTransform(k, VessaMatrix{2, 0.5, 0, 0, 1, 1});
       },
       [](const VessaPoint& p) {
         return VessaPoint{2 * p.x + 0.5 * p.y, p.y + 1};
       }},
  };
  for (const auto& [kindName, make] : Kinds()) {
    for (const Op& op : ops) {
      SCOPED_TRACE(std::string(kindName) + " / " + op.name);
      VessaCurve* before = make();
      VessaCurve* after = make();
      op.curve(after);
      // The parameters come from the untouched curve and are used on both, so a transform that
      // turns an arc into a spline must also keep the parameter of each point.
      for (double t : Samples(before)) {
        const VessaPoint want = op.point(At(before, t));
        const VessaPoint got = At(after, t);
        EXPECT_NEAR(got.x, want.x, 1e-9) << "t = " << t;
        EXPECT_NEAR(got.y, want.y, 1e-9) << "t = " << t;
        // The stored extents must enclose the moved points, which fails if a transform changes the
        // geometry without refreshing the box. The margin only absorbs rounding.
        EXPECT_GE(got.x, after->extents.minX - 1e-9);
        EXPECT_LE(got.x, after->extents.maxX + 1e-9);
        EXPECT_GE(got.y, after->extents.minY - 1e-9);
        EXPECT_LE(got.y, after->extents.maxY + 1e-9);
      }
      VessaCurveFree(before);
      VessaCurveFree(after);
    }
  }
}

// A NaN or an infinity anywhere in a transform's numbers is refused: null comes back and every
// kind keeps its points and extents.
TEST_F(TransformTest, NonFiniteParametersAreRefusedAndLeaveTheCurve) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Unlike the operations above, these return the transform's result, because the null return is
  // part of what is checked.
  struct Op {
    const char* name;
    std::function<VessaCurve*(VessaCurve*)> run;
  };
  const Op ops[] = {
      {"translate by NaN",
       [&](VessaCurve* k) {
         return VessaCurveTranslate(k, {nan, 0});
       }},
      {"translate by infinity",
       [&](VessaCurve* k) {
         return VessaCurveTranslate(k, {0, -inf});
       }},
      {"rotate by an infinite angle",
       [&](VessaCurve* k) {
         // The angle itself is infinite, and its sine and cosine are NaN.
         return VessaCurveRotate(k, {0, 0}, inf);
       }},
      {"rotate about a NaN centre",
       [&](VessaCurve* k) {
         return VessaCurveRotate(k, {nan, 1}, 0.5);
       }},
      {"rotate by a NaN sine",
       [&](VessaCurve* k) {
         return VessaCurveRotateCosSin(k, {0, 0}, 1, nan);
       }},
      {"scale by NaN",
       [&](VessaCurve* k) {
         return VessaCurveScale(k, {0, 0}, nan);
       }},
      {"scale by infinity",
       [&](VessaCurve* k) {
         return VessaCurveScale(k, {0, 0}, inf);
       }},
      {"scale about an infinite centre",
       [&](VessaCurve* k) {
         return VessaCurveScale(k, {inf, 0}, 2);
       }},
      {"mirror in a NaN line",
       [&](VessaCurve* k) {
         return VessaCurveMirror(k, {0, 0}, {nan, 1});
       }},
      {"mirror through an infinite point",
       [&](VessaCurve* k) {
         return VessaCurveMirrorNormal(k, {inf, 0}, {1, 0});
       }},
      {"matrix with NaN",
       [&](VessaCurve* k) {
         // The linear part is a plain identity and the NaN sits in the translation, so looking at
         // the determinant alone would not find it.
         return VessaCurveTransform(k, VessaMatrix{1, 0, nan, 0, 1, 0});
       }},
      {"matrix with infinity",
       [&](VessaCurve* k) {
         return VessaCurveTransform(k, VessaMatrix{inf, 0, 0, 0, 1, 0});
       }},
  };
  for (const auto& [kindName, make] : Kinds()) {
    for (const Op& op : ops) {
      SCOPED_TRACE(std::string(kindName) + " / " + op.name);
      VessaCurve* before = make();
      VessaCurve* after = make();
      EXPECT_EQ(op.run(after), nullptr);
      for (double t : Samples(before)) {
        const VessaPoint want = At(before, t), got = At(after, t);
        // Exact equality, not a tolerance: a refused transform must not have moved the curve even
        // by a rounding error.
        EXPECT_EQ(got.x, want.x) << "t = " << t;
        EXPECT_EQ(got.y, want.y) << "t = " << t;
      }
      EXPECT_EQ(after->extents.minX, before->extents.minX);
      EXPECT_EQ(after->extents.maxY, before->extents.maxY);
      VessaCurveFree(before);
      VessaCurveFree(after);
    }
  }
}

// Finite moves whose sums overflow: each move by 1e308 either leaves finite coordinates or is
// refused with the curve as it was, and three of them always meet a refusal (a line's second).
TEST_F(TransformTest, MoveThatWouldOverflowIsRefusedAndLeavesTheCurve) {
  // The largest double is about 1.8e308, so one move of a small coordinate fits while a second
  // would reach 2e308 and overflow to infinity.
  for (const auto& [kindName, make] : Kinds()) {
    SCOPED_TRACE(kindName);
    VessaCurve* c = make();
    bool refused = false;
    for (int move = 0; move < 3 && !refused; ++move) {
      // Cloned before each move, since a refusal has to restore the state after the moves already
      // accepted, not the state the curve was made in.
      VessaCurve* before = VessaCurveClone(c);
      refused = VessaCurveTranslate(c, {1e308, 1e308}) == nullptr;
      for (double t : Samples(before)) {
        const VessaPoint got = At(c, t);
        // Checked after accepted moves as well: a move may not succeed and then evaluate to an
        // infinity or NaN.
        EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y)) << "move " << move << ", t = " << t;
        if (refused) {
          const VessaPoint want = At(before, t);
          EXPECT_EQ(got.x, want.x) << "t = " << t;
          EXPECT_EQ(got.y, want.y) << "t = " << t;
        }
      }
      if (refused) {
        EXPECT_EQ(c->extents.maxX, before->extents.maxX);
      }
      VessaCurveFree(before);
    }
    EXPECT_TRUE(refused);
    VessaCurveFree(c);
  }
  VessaCurve* line = VessaCurveNewLine({0, 0}, {1, 1});
  EXPECT_NE(VessaCurveTranslate(line, {1e308, 1e308}), nullptr);
  EXPECT_EQ(VessaCurveTranslate(line, {1e308, 1e308}), nullptr);
  // The end point started at x = 1, but 1 + 1e308 rounds to 1e308, so the exact comparison holds.
  // It also shows that the second, refused move left the extents alone.
  EXPECT_EQ(line->extents.maxX, 1e308);
  VessaCurveFree(line);
}

TEST_F(TransformTest, RotatedFullCircleStaysAFullCircle) {
  VessaCurve* c = VessaCurveNewCircle({1, 1}, 2);
  const VessaBox box = c->extents;
  VessaCurveRotate(c, {1, 1}, kPi / 2);
  EXPECT_EQ(c->kind, kVessaArc);
  // A full circle runs to parameter 2, an arc to 1. Losing this value in the rotation would leave
  // half a circle.
  EXPECT_EQ(c->end.t, 2.0);
  EXPECT_EQ(c->end.segment, 1);
  // The turn is about the circle's own centre, so the box must come out where it was.
  EXPECT_NEAR(c->extents.minX, box.minX, 1e-12);
  EXPECT_NEAR(c->extents.maxY, box.maxY, 1e-12);
  VessaCurveFree(c);
}

TEST_F(TransformTest, MirrorMakesACounterClockwiseArcClockwise) {
  VessaCurve* c = VessaCurveNewArcByAngles({0, 0}, 2, 0.2, 1.0, 1);
  double sweep0, sweep1;
  int o0, o1;
  ASSERT_TRUE(VessaCurveGetArcData(c, nullptr, nullptr, nullptr, &sweep0, &o0));
  VessaCurveMirror(c, {0, 0}, {1, 0});
  ASSERT_TRUE(VessaCurveGetArcData(c, nullptr, nullptr, nullptr, &sweep1, &o1));
  EXPECT_EQ(o0, 1);
  EXPECT_EQ(o1, -1);
  // The sweep is reported without a sign; the direction is carried by the orientation alone, so
  // mirroring changes only the latter.
  EXPECT_NEAR(sweep0, sweep1, 1e-12);
  VessaCurveFree(c);
}

TEST_F(TransformTest, MirrorInCoincidentPointsKeepsPointsButFlipsBulge) {
  VessaCurve* c = VessaCurveNewArcBulge({1, 0}, {0, 1}, 0.4);
  // Two equal points define no mirror line. The call still negates the bulge, so the arc now
  // curves to the other side of the same chord.
  VessaCurveMirror(c, {3, 3}, {3, 3});
  EXPECT_EQ(VessaCurveArc(c)->bulge, -0.4);
  ExpectPoint(VessaCurveArc(c)->start, 1, 0);
  VessaCurveFree(c);
}

TEST_F(TransformTest, QuarterArcScaledUnevenlyBecomesARationalSplineOnTheEllipse) {
  VessaCurve* c = VessaCurveNewArcBulge({1, 0}, {0, 1}, std::tan(kPi / 8));
  VessaMatrix m;
  VessaMatrixSetScale({0, 0}, 2, 1, m);
  // The arc turns into a spline inside the same object, so a pointer held by the caller stays
  // valid and is still freed once.
  ASSERT_EQ(VessaCurveTransform(c, m), c);
  EXPECT_EQ(c->kind, kVessaRationalSpline);
  EXPECT_EQ(VessaCurveSpline(c)->count, 3);
  EXPECT_EQ(c->start.t, 0.0);
  EXPECT_EQ(c->end.t, 1.0);
  VessaPoint s, e;
  ASSERT_TRUE(VessaCurveStartPoint(c, s));
  ASSERT_TRUE(VessaCurveEndPoint(c, e));
  ExpectPoint(s, 2, 0);
  ExpectPoint(e, 0, 1);
  // The step 0.125 is exact in binary, so the loop reaches 1.0 without drift and tests the end
  // point. Doubling x turns the unit circle into x*x/4 + y*y = 1.
  for (double t = 0; t <= 1.0; t += 0.125) {
    const VessaPoint p = At(c, t);
    EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-12) << "t = " << t;
  }
  VessaCurveFree(c);
}

TEST_F(TransformTest, FullCircleUnderReflectionStaysACircleWithBulgeNegated) {
  VessaCurve* c = VessaCurveNewCircle({0, 0}, 1);
  ASSERT_NE(VessaCurveTransform(c, VessaMatrix{-1, 0, 0, 0, 1, 0}), nullptr);
  EXPECT_EQ(c->kind, kVessaArc);
  // Equal scaling keeps the circle, and the reflection reverses its direction, which shows as
  // bulge 1 becoming -1.
  EXPECT_EQ(VessaCurveArc(c)->bulge, -1.0);
  VessaCurveFree(c);

  c = VessaCurveNewCircle({0, 0}, 1);
  VessaMatrix m;
  VessaMatrixSetScale({0, 0}, 1, 3, m);
  ASSERT_NE(VessaCurveTransform(c, m), nullptr);
  EXPECT_EQ(c->kind, kVessaRationalSpline);
  EXPECT_EQ(VessaCurveSpline(c)->count, 9);
  EXPECT_TRUE(VessaCurveIsClosed(c));
  EXPECT_NEAR(c->extents.maxY, 3.0, 1e-9);
  VessaCurveFree(c);
}

// A path's arc segments cannot stay circular under a stretch: the path becomes a rational spline
// that traces the stretched path exactly. A path of straight segments stays a path.
TEST_F(TransformTest, PathWithArcsUnderStretchBecomesARationalSpline) {
  VessaCurve* c = VessaCurveNewPathAtPoint({1, -2});
  VessaCurvePathLineTo(c, {1, 0});
  VessaCurvePathArcTo(c, {std::sqrt(0.5), std::sqrt(0.5)}, {0, 1});
  VessaCurvePathArcTo(c, {-1, 0}, {0, -1});  // half circle, more than a quarter
  VessaMatrix m;
  VessaMatrixSetScale({0, 0}, 2, 1, m);
  ASSERT_EQ(VessaCurveTransform(c, m), c);
  EXPECT_EQ(c->kind, kVessaRationalSpline);
  EXPECT_EQ(c->end.t, 3.0);
  // Starts at 1 because segment 0 to 1 is the straight line; only the two arcs, at 1 to 2 and 2 to
  // 3, lie on the ellipse.
  for (double t = 1.0; t <= 3.0; t += 0.125) {
    const VessaPoint p = At(c, t);
    EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-12) << "t = " << t;
  }
  // Halfway along the line the source is (1, -1), and doubling x gives (2, -1).
  ExpectPoint(At(c, 0.5), 2, -1);
  VessaCurveFree(c);

  const VessaPoint pts[] = {{0, 0}, {1, 0}, {1, 1}};
  c = VessaCurveNewPathFromVertices(pts, 3);
  ASSERT_EQ(VessaCurveTransform(c, m), c);
  EXPECT_EQ(c->kind, kVessaPath);
  ExpectPoint(At(c, 2.0), 2, 1);
  VessaCurveFree(c);
}

// A circle of radius 10 held as a spline, since the offset is a field of the spline. The offset is
// written directly, so the extents must be updated afterwards. The caller frees the curve.
VessaCurve* OffsetCircle(double d) {
  VessaCurve* c = VessaCurveNewEllipse({0, 0}, 10, 10, 0);
  VessaCurveSpline(c)->offset = d;
  VessaCurveUpdateExtents(c);
  return c;
}

TEST_F(TransformTest, OffsetDistanceFollowsTheLinearFactor) {
  struct Case {
    const char* name;
    VessaMatrix m;
    double offset;
  };
  const double r2 = std::sqrt(2.0);
  // The expected offset is the source offset 1 times the linear factor, negative under reflection
  // because the two sides of the curve change places. For the last matrix the determinant is -2,
  // so the factor is -sqrt(2).
  const Case cases[] = {
      {"uniform scale 2", {2, 0, 0, 0, 2, 0}, 2.0},
      {"rotation by 30 degrees, scale 3",
       {3 * std::cos(kPi / 6), -3 * std::sin(kPi / 6), 1, 3 * std::sin(kPi / 6), 3 * std::cos(kPi / 6), 2},
       3.0},
      {"reflection", {-1, 0, 0, 0, 1, 0}, -1.0},
      {"reflection and scale sqrt 2", {r2, 0, 0, 0, -r2, 0}, -r2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    VessaCurve* c = OffsetCircle(1.0);
    ASSERT_EQ(VessaCurveTransform(c, k.m), c);
    EXPECT_NEAR(VessaCurveSpline(c)->offset, k.offset, 1e-12);
    // The offset curve of the image is the image of the offset curve: radius |factor| * 11.
    const VessaPoint p = At(c, 0.3), centre{k.m.tx, k.m.ty};
    // The source is centred on the origin, so its image is centred on the translation. With scale
    // 3 the radius is 3 * (10 + 1) = 33.
    EXPECT_NEAR(VessaPointDistance(p, centre), 11.0 * std::fabs(k.offset), 1e-9);
    VessaCurveFree(c);
  }
}

TEST_F(TransformTest, OffsetSplineRefusesAStretchAndScaleKeepsTheOffset) {
  VessaCurve* c = OffsetCircle(1.0);
  const double x0 = VessaCurveSpline(c)->points[0];
  VessaMatrix m;
  VessaMatrixSetScale({0, 0}, 2, 1, m);
  // A stretch would need a different offset distance in each direction, which one number cannot
  // hold, so the call is refused and the control points stay.
  EXPECT_EQ(VessaCurveTransform(c, m), nullptr);
  EXPECT_EQ(VessaCurveSpline(c)->points[0], x0);
  VessaCurveScale(c, {0, 0}, 2);
  // Scaling through this call leaves the offset at 1, whereas a matrix with the same factor 2
  // makes it 2. The two are therefore not interchangeable for offset splines.
  EXPECT_EQ(VessaCurveSpline(c)->offset, 1.0);
  VessaCurveMirror(c, {0, 0}, {1, 0});
  EXPECT_EQ(VessaCurveSpline(c)->offset, -1.0);
  VessaCurveFree(c);
}

TEST_F(TransformTest, MatrixAlgebra) {
  VessaMatrix* id = VessaMatrixNew();
  ASSERT_NE(id, nullptr);
  EXPECT_EQ(id->a, 1.0);
  EXPECT_EQ(id->d, 1.0);
  EXPECT_EQ(id->b + id->c + id->tx + id->ty, 0.0);
  VessaFree(id);

  VessaMatrix m;
  // Fixing the centre (1, 2) gives translation (1 - 3, 2 + 2) = (-2, 4), so (2, 3) maps to (3*2 -
  // 2, -3 + 4) = (4, 1).
  VessaMatrixSetScale({1, 2}, 3, -1, m);
  VessaPoint p;
  VessaMatrixApply({1, 2}, m, p);
  ExpectPoint(p, 1, 2);  // the centre stays
  VessaMatrixApply({2, 3}, m, p);
  ExpectPoint(p, 4, 1);
  EXPECT_EQ(VessaMatrixDeterminant(m), -3.0);
  EXPECT_FALSE(VessaMatrixKeepsOrientation(m));

  double h[3] = {4, 6, 2};  // the point (2, 3) with weight 2
  // Input and output are the same array, so the old values must be read before they are
  // overwritten. The translation is multiplied by the weight: 3*4 - 2*2 = 8 and -6 + 4*2 = 2,
  // which is again (4, 1) with weight 2.
  VessaMatrixApplyHomogeneous(h, m, h);
  EXPECT_EQ(h[0], 8.0);
  EXPECT_EQ(h[1], 2.0);
  EXPECT_EQ(h[2], 2.0);

  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  EXPECT_TRUE(VessaMatrixIsSimilarity(VessaMatrix{3 * c, -3 * s, 5, 3 * s, 3 * c, -1}));
  EXPECT_TRUE(VessaMatrixIsSimilarity(VessaMatrix{-1, 0, 0, 0, 1, 0}));
  VessaMatrixSetScale({0, 0}, 2, 1, m);
  EXPECT_FALSE(VessaMatrixIsSimilarity(m));
  // A shear has determinant 1 but does not keep circles, so the determinant alone cannot decide
  // this.
  EXPECT_FALSE(VessaMatrixIsSimilarity(VessaMatrix{1, 1, 0, 0, 1, 0}));
}

TEST_F(TransformTest, LineOffsetMovesToTheRight) {
  VessaLine out;
  // Seen along the direction of travel from (0, 0) to (10, 0), the right-hand side is negative y.
  VessaLineOffset(VessaLine{0, 0, 10, 0}, 2, out);
  EXPECT_EQ(out.y0, -2.0);
  EXPECT_EQ(out.y1, -2.0);
  EXPECT_EQ(out.x1, 10.0);
  VessaLine dot{1, 1, 1, 1};
  // A line of zero length has no direction to move along and stays put. Here the output is also
  // the input.
  VessaLineOffset(dot, 2, dot);
  EXPECT_EQ(dot.x0, 1.0);
  EXPECT_EQ(dot.y1, 1.0);
}

}  // namespace transform_test
