// spline knots, locating parameters, evaluation of plain, rational and offset splines,
// tangent, curvature, knot insertion, Bezier form of a span, cutting pieces, the homogeneous
// transforms and the position setters. Worked values are checked against a Cox-de Boor reference
// written here independently of the kernel's de Boor triangle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../spline_test_support.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"
#include "kernel/splines/Bezier.h"
#include "kernel/splines/Spline.h"

namespace spline_tests {

constexpr double kPi = 3.14159265358979323846;
// This is both the weight and the cosine of 45 degrees in the quarter circle, so its control point
// (1, 1) is stored as three equal numbers once multiplied by the weight.
const double kHalfRoot2 = std::sqrt(0.5);

// Builds a plain spline in which each weight is 1. An empty knot list is turned into a null
// pointer, which selects the uniform layout; otherwise the caller must supply n + k knots, for
// example 10 for 6 points of order 4.
VessaSplinePtr MakeSpline(const std::vector<VessaPoint>& points, int k, const std::vector<double>& knots) {
  const int n = static_cast<int>(points.size());
  VessaSplinePtr s(VessaSplineNew(n, k));
  VessaSplineSetPoints(s.get(), points.data());
  VessaSplineSetKnots(knots.empty() ? nullptr : knots.data(), s.get());
  return s;
}

// Takes points as triples (x*w, y*w, w) and writes them straight into the spline's arrays. Both
// copies rely on the caller's sizes: three doubles per point and n + k knots. Unlike MakeSpline,
// an empty knot list has no uniform fallback here.
VessaSplinePtr MakeRational(const std::vector<double>& homogeneous, int k, const std::vector<double>& knots) {
  const int n = static_cast<int>(homogeneous.size() / 3);
  VessaSplinePtr s(VessaSplineNew(n, k));
  VessaCopyDoubles(homogeneous.data(), 3 * n, s->points);
  VessaCopyDoubles(knots.data(), n + k, s->knots);
  return s;
}

// Counter-clockwise quarter of the unit circle from (1, 0) to (0, 1): the conic of three points.
VessaSplinePtr QuarterCircle(double offset = 0.0) {
  // The middle control point is (1, 1) with weight 0.7071. At t = 0.5 the basis values are 1/4,
  // 1/2, 1/4, so x = 0.25 + 0.3536 = 0.6036 and w = 0.25 + 0.3536 + 0.25 = 0.8536. Their quotient
  // is 0.7071, on the circle.
  VessaSplinePtr s = MakeRational({1, 0, 1, kHalfRoot2, kHalfRoot2, kHalfRoot2, 0, 1, 1}, 3, {0, 0, 0, 1, 1, 1});
  s->offset = offset;
  return s;
}

// A clamped cubic with two interior knots (1 and 2), range 0 ... 3.
VessaSplinePtr WavyCubic() {
  return MakeSpline({{0, 0}, {1, 2}, {3, 3}, {4, 0}, {6, -1}, {7, 1}}, 4, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
}

// Cox-de Boor basis N(i, p) at t; the last span is closed on the right.
double Basis(const std::vector<double>& U, int i, int p, double t, int n) {
  // The recursion ends at degree 0, where exactly one span may answer 1. Half-open spans give an
  // interior knot to the span that starts there, and a span of zero length never matches. Without
  // the extra return, every basis value would be 0 at the end of the range.
  if (p == 0) {
    if (U[i] <= t && t < U[i + 1]) return 1.0;
    return (t == U[n] && i == n - 1) ? 1.0 : 0.0;  // knots[n] belongs to span n-1
  }
  double a = 0.0, b = 0.0;
  // A repeated knot makes the denominator zero. Skipping the term applies the usual convention
  // that 0/0 counts as 0, which keeps NaN out of the sum.
  if (U[i + p] != U[i]) a = (t - U[i]) / (U[i + p] - U[i]) * Basis(U, i, p - 1, t, n);
  if (U[i + p + 1] != U[i + 1]) b = (U[i + p + 1] - t) / (U[i + p + 1] - U[i + 1]) * Basis(U, i + 1, p - 1, t, n);
  return a + b;
}

// Sums every control point instead of only the k that matter in one span, so it needs no span
// search. The degree passed to Basis is order - 1. The spline's offset is not applied, so compare
// it only with splines whose offset is zero.
VessaPoint Reference(const VessaSpline& s, double t) {
  std::vector<double> U(s.knots, s.knots + s.count + s.order);
  double x = 0, y = 0, w = 0;
  for (int i = 0; i < s.count; ++i) {
    const double b = Basis(U, i, s.order - 1, t, s.count);
    x += b * s.points[3 * i];
    y += b * s.points[3 * i + 1];
    w += b * s.points[3 * i + 2];
  }
  return {x / w, y / w};
}

// Starts with segment hint 0, so the evaluator has to find the span by itself. A failed evaluation
// is recorded but does not stop the calling test; the NAN start value keeps a point that was not
// written from looking like a real result.
VessaPoint PointOf(const VessaSpline* s, double t) {
  VessaParam p{t, 0};
  VessaPoint out{NAN, NAN};
  EXPECT_TRUE(VessaSplineEvaluate(s, p, 0, &out)) << "t = " << t;
  return out;
}

// The member scope_ is constructed before SetUp changes the global tolerances and destroyed after
// the test body has finished. Each test therefore starts from the startup tolerances, on which the
// offset threshold and the refusal of very short ranges depend.
class SplineTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

// ---- Knot layouts --------------------------------------------------------------------------

struct LayoutCase {
  const char* name;
  int n, k;
  bool clamped;
  std::vector<double> knots;
};

// In both layouts knots[k-1] is 0 and the range is n - k + 1 spans of length 1. With n = 5 and k =
// 3 the clamped range is 0 ... 3, its end values repeated three times; with n = 4 and k = 3 the
// uniform knots start at 1 - k = -2.
TEST_F(SplineTest, KnotLayouts) {
  const LayoutCase cases[] = {
      {"uniform n=4 k=3", 4, 3, false, {-2, -1, 0, 1, 2, 3, 4}},
      {"uniform n=2 k=2", 2, 2, false, {-1, 0, 1, 2}},
      {"clamped n=5 k=3", 5, 3, true, {0, 0, 0, 1, 2, 3, 3, 3}},
      {"clamped n=4 k=4 (one span)", 4, 4, true, {0, 0, 0, 0, 1, 1, 1, 1}},
      {"clamped n=6 k=4", 6, 4, true, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    // NaN equals nothing, not even itself, so an entry that the layout function leaves unwritten
    // makes the vector comparison fail.
    std::vector<double> out(c.n + c.k, NAN);
    if (c.clamped)
      VessaClampedKnots(c.n, c.k, out.data());
    else
      VessaUniformKnots(c.n, c.k, out.data());
    EXPECT_EQ(out, c.knots);
  }
  // The expected lists set the buffer size, since the code alone does not give it: 12 and 9 both
  // yield the same twelve knots. Interior knots are double, which at order 3 makes the curve pass
  // through a control point at each of them.
  const std::pair<int, std::vector<double>> conics[] = {
      {3, {0, 0, 0, 1, 1, 1}},
      {5, {0, 0, 0, 0.5, 0.5, 1, 1, 1}},
      {12, {0, 0, 0, 0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2, 2}},
      {9, {0, 0, 0, 0.5, 0.5, 1, 1, 1.5, 1.5, 2, 2, 2}},
  };
  for (const auto& [code, expected] : conics) {
    std::vector<double> out(expected.size(), NAN);
    VessaConicKnots(code, out.data());
    EXPECT_EQ(out, expected) << "code " << code;
  }
}

TEST_F(SplineTest, SetKnotsWithoutArrayGivesUniformLayout) {
  VessaSplinePtr s(VessaSplineNew(4, 3));
  VessaSplineSetKnots(nullptr, s.get());
  EXPECT_EQ(std::vector<double>(s->knots, s->knots + 7), (std::vector<double>{-2, -1, 0, 1, 2, 3, 4}));
  // Works on the spline that already holds uniform knots, so all seven values must be overwritten.
  // Both layouts share the range 0 ... 2, from knots[2] to knots[4].
  VessaSplineSetClampedKnots(s.get());
  EXPECT_EQ(std::vector<double>(s->knots, s->knots + 7), (std::vector<double>{0, 0, 0, 1, 2, 2, 2}));
}

TEST_F(SplineTest, SetPointsGivesWeightOne) {
  VessaSplinePtr s(VessaSplineNew(2, 2));
  const VessaPoint pts[] = {{1, 2}, {3, 4}};
  VessaSplineSetPoints(s.get(), pts);
  EXPECT_EQ(std::vector<double>(s->points, s->points + 6), (std::vector<double>{1, 2, 1, 3, 4, 1}));
}

// The table is stored by rows with a stride of 5, so C(r, c) is at r * 5 + c. For example C(2, 1)
// = 2 is entry 11. Entries to the right of the diagonal are not checked.
TEST_F(SplineTest, BinomialTable) {
  double t[25];
  VessaBinomialTable(5, t);
  const double row4[] = {1, 4, 6, 4, 1};
  for (int c = 0; c < 5; ++c) EXPECT_EQ(t[4 * 5 + c], row4[c]);
  EXPECT_EQ(t[0], 1.0);
  EXPECT_EQ(t[2 * 5 + 1], 2.0);
}

// ---- Locating a parameter --------------------------------------------------------------------

struct SpanCase {
  const char* name;
  double t;
  // Goes in as the segment of the parameter, where the search begins. It may lie outside the valid
  // spans k - 1 ... n - 1.
  int hint;
  bool ok;
  // Compared only when ok is true; in a failing row the hint itself is the expected segment.
  int span;
};

TEST_F(SplineTest, FindSpan) {
  // n = 6, k = 4, knots 0 0 0 0 1 2 3 3 3 3: spans 3 [0,1), 4 [1,2), 5 [2,3].
  VessaSplinePtr s = WavyCubic();
  const SpanCase cases[] = {
      {"range start", 0.0, 3, true, 3},
      {"inside first span", 0.5, 3, true, 3},
      {"interior knot starts its span", 1.0, 3, true, 4},
      {"interior knot from a later hint", 2.0, 5, true, 5},
      {"walk back from a later hint", 0.2, 5, true, 3},
      {"knots[n] is on span n-1", 3.0, 3, true, 5},
      {"negative hint is clamped", 1.5, -7, true, 4},
      {"hint past n-1 is clamped", 2.5, 99, true, 5},
      {"just beyond the end fails", 3.0 + 1e-12, 4, false, 4},
      {"before the start fails", -1e-12, 4, false, 4},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new parameter for each row, because a successful search overwrites the segment and would
    // otherwise pass its result to the next row as the hint.
    VessaParam p{c.t, c.hint};
    EXPECT_EQ(VessaSplineFindSpan(s->count, s->order, s->knots, p), c.ok);
    EXPECT_EQ(p.segment, c.ok ? c.span : c.hint);  // written back only on success
  }
}

// The hint 5 is already the last span, so the failure comes from t alone: an excess of 1e-7 is
// refused, not pulled back to the range end 3. All three evaluators must agree on this.
TEST_F(SplineTest, EvaluationOutsideTheRangeFails) {
  VessaSplinePtr s = WavyCubic();
  VessaPoint out[2];
  double kappa;
  VessaParam p{3.0000001, 5};
  EXPECT_FALSE(VessaSplineEvaluate(s.get(), p, 1, out));
  EXPECT_FALSE(VessaSplinePointTangent(s.get(), p, out, out + 1));
  EXPECT_FALSE(VessaSplineCurvature(s.get(), p, kappa));
  VessaParam q{-0.5, 3};
  EXPECT_FALSE(VessaSplineEvaluate(s.get(), q, 0, out));
}

TEST_F(SplineTest, SnapToKnot) {
  VessaSplinePtr s = WavyCubic();
  struct {
    double t, tolerance;
    int span;
    double expected;
  } cases[] = {
      {1.05, 0.1, 4, 1.0},  // near the span's start knot
      {1.95, 0.1, 4, 2.0},  // near its end knot
      {1.5, 0.1, 4, 1.5},   // near neither
      {1.5, 0.6, 4, 1.0},   // both within tolerance: the start knot wins
  };
  for (const auto& c : cases) {
    // The snap changes t in place, so it gets a copy. The result is compared exactly, because a
    // snapped parameter must be the knot value itself and not merely close to it.
    double t = c.t;
    VessaSplineSnapToKnot(s.get(), c.tolerance, t, c.span);
    EXPECT_EQ(t, c.expected) << c.t << " within " << c.tolerance;
  }
}

// ---- Evaluation --------------------------------------------------------------------------------

TEST_F(SplineTest, ClampedOneSpanPassesThroughItsEndPointsUniformDoesNot) {
  const std::vector<VessaPoint> pts = {{0, 0}, {1, 3}, {4, 3}, {5, 0}};
  VessaSplinePtr clamped = MakeSpline(pts, 4, {0, 0, 0, 0, 1, 1, 1, 1});
  EXPECT_EQ(clamped->knots[3], 0.0);
  EXPECT_EQ(clamped->knots[4], 1.0);
  EXPECT_POINT_NEAR(PointOf(clamped.get(), 0.0), (VessaPoint{0, 0}), 1e-12);
  EXPECT_POINT_NEAR(PointOf(clamped.get(), 1.0), (VessaPoint{5, 0}), 1e-12);

  VessaSplinePtr uniform = MakeSpline(pts, 4, {});
  // Uniform knots -3 ... 4: range knots[3] = 0 ... knots[4] = 1; the ends are B-spline averages.
  EXPECT_EQ(uniform->knots[3], 0.0);
  EXPECT_EQ(uniform->knots[4], 1.0);
  // At either end of a uniform cubic span three points count, with weights 1/6, 4/6, 1/6. At t = 0
  // this gives (8/6, 15/6), about (1.33, 2.5); at t = 1 it gives (22/6, 15/6).
  const VessaPoint a = PointOf(uniform.get(), 0.0);
  const VessaPoint b = PointOf(uniform.get(), 1.0);
  EXPECT_POINT_NEAR(a, (VessaPoint{(0 + 4 * 1 + 4) / 6.0, (0 + 4 * 3 + 3) / 6.0}), 1e-12);
  EXPECT_POINT_NEAR(b, (VessaPoint{(1 + 4 * 4 + 5) / 6.0, (3 + 4 * 3 + 0) / 6.0}), 1e-12);
  // The first control point is the origin, so this distance, about 2.83, shows that the uniform
  // curve starts well away from it.
  EXPECT_GT(std::hypot(a.x, a.y), 0.5);
}

TEST_F(SplineTest, ClampedCubicPointAtAKnot) {
  // Knots 0 0 0 0 1 2 2 2 2: at t = 1 the basis values are 1/4, 1/2, 1/4 on points 1 to 3.
  VessaSplinePtr s = MakeSpline({{0, 0}, {1, 2}, {3, 3}, {5, 1}, {6, 0}}, 4, {0, 0, 0, 0, 1, 2, 2, 2, 2});
  VessaParam p{1.0, 3};
  VessaPoint out;
  ASSERT_TRUE(VessaSplineEvaluate(s.get(), p, 0, &out));
  EXPECT_EQ(p.segment, 4);  // the span that starts at the knot
  // Worked out: x = 1/4 + 3/2 + 5/4 = 3 and y = 2/4 + 3/2 + 1/4 = 2.25.
  EXPECT_POINT_NEAR(out, (VessaPoint{3.0, 2.25}), 1e-12);
  // At t = 0.5 the basis values are 1/8, 19/32, 1/4, 1/32.
  EXPECT_POINT_NEAR(PointOf(s.get(), 0.5),
                    (VessaPoint{19.0 / 32 + 0.75 + 5.0 / 32, 0.125 * 0 + 38.0 / 32 + 0.75 + 1.0 / 32}), 1e-12);
}

TEST_F(SplineTest, PointsMatchTheCoxDeBoorReference) {
  VessaSplinePtr wavy = WavyCubic();
  VessaSplinePtr circle = QuarterCircle();
  // The spans have unequal lengths, 1.5 and 0.5, so a mistake in the knot differences can't cancel
  // out as it might with even spacing.
  VessaSplinePtr quadratic = MakeSpline({{0, 0}, {2, 4}, {5, 1}, {7, 3}}, 3, {0, 0, 0, 1.5, 2, 2, 2});
  for (const VessaSpline* s : {wavy.get(), circle.get(), quadratic.get()}) {
    const double a = s->knots[s->order - 1], b = s->knots[s->count];
    for (int i = 0; i <= 40; ++i) {
      // Multiplying before dividing makes i = 40 land exactly on b in these cases; a value even
      // slightly above b would be refused. For the quadratic, i = 30 lands on the interior knot
      // 1.5.
      const double t = a + (b - a) * i / 40.0;
      EXPECT_POINT_NEAR(PointOf(s, t), Reference(*s, t), 1e-12) << "t = " << t;
    }
  }
}

TEST_F(SplineTest, StraightLineDerivatives) {
  // Clamped cubic on evenly spaced collinear points i*(1, 2): C(t) = 3t*(1, 2), C' = (3, 6), higher
  // derivatives zero, orders k or more zero too.
  VessaSplinePtr s = MakeSpline({{0, 0}, {1, 2}, {2, 4}, {3, 6}}, 4, {0, 0, 0, 0, 1, 1, 1, 1});
  for (double t : {0.0, 0.25, 0.6, 1.0}) {
    VessaParam p{t, 3};
    VessaPoint d[6];
    // Asks for derivatives up to order 5 of a cubic, so orders 4 and 5 lie beyond its degree. The
    // output array needs one entry more than the highest order, here six.
    ASSERT_TRUE(VessaSplineEvaluate(s.get(), p, 5, d));
    EXPECT_POINT_NEAR(d[0], (VessaPoint{3 * t, 6 * t}), 1e-12);
    EXPECT_POINT_NEAR(d[1], (VessaPoint{3, 6}), 1e-12);
    for (int r = 2; r <= 5; ++r) EXPECT_POINT_NEAR(d[r], (VessaPoint{0, 0}), 1e-12) << "order " << r;
  }
  // Order 2 polyline (0,0) -> (2,1) -> (4,4), knots 0 0 1 2 2: derivative per leg.
  VessaSplinePtr poly = MakeSpline({{0, 0}, {2, 1}, {4, 4}}, 2, {0, 0, 1, 2, 2});
  // The join at t = 1 belongs to the second leg, so the derivative there is (2, 3) and not (2, 1).
  // At t = 2 no further span exists and the last leg supplies the value.
  const struct {
    double t;
    VessaPoint point, derivative;
  } legs[] = {{0.5, {1, 0.5}, {2, 1}}, {1.0, {2, 1}, {2, 3}}, {1.5, {3, 2.5}, {2, 3}}, {2.0, {4, 4}, {2, 3}}};
  for (const auto& c : legs) {
    VessaParam p{c.t, 1};
    VessaPoint d[3];
    ASSERT_TRUE(VessaSplineEvaluate(poly.get(), p, 2, d));
    EXPECT_POINT_NEAR(d[0], c.point, 1e-12) << c.t;
    EXPECT_POINT_NEAR(d[1], c.derivative, 1e-12) << c.t;
    EXPECT_POINT_NEAR(d[2], (VessaPoint{0, 0}), 1e-12) << c.t;
  }
}

TEST_F(SplineTest, DerivativesMatchFiniteDifferences) {
  VessaSplinePtr wavy = WavyCubic();
  VessaSplinePtr circle = QuarterCircle();
  VessaSplinePtr offsetWavy = WavyCubic();
  offsetWavy->offset = 0.3;
  // The central difference has an error of the order of h squared, about 1e-10, far inside the
  // tolerance of 1e-5. The parameters 0.2, 0.45 and 0.8 stay clear of the knots, so t - h and t +
  // h lie in the same span.
  const double h = 1e-5;
  for (const VessaSpline* s : {wavy.get(), circle.get(), offsetWavy.get()}) {
    for (double t : {0.2, 0.45, 0.8}) {
      VessaPoint d[3], lo[3], hi[3];
      VessaParam p{t, 0}, pl{t - h, 0}, ph{t + h, 0};
      ASSERT_TRUE(VessaSplineEvaluate(s, p, 2, d));
      ASSERT_TRUE(VessaSplineEvaluate(s, pl, 2, lo));
      ASSERT_TRUE(VessaSplineEvaluate(s, ph, 2, hi));
      // Each pass differences derivative r to check derivative r + 1. It stops at r = 1 because
      // only orders 0 to 2 were evaluated.
      for (int r = 0; r < 2; ++r) {
        EXPECT_NEAR(d[r + 1].x, (hi[r].x - lo[r].x) / (2 * h), 1e-5) << "t " << t << " order " << r + 1;
        EXPECT_NEAR(d[r + 1].y, (hi[r].y - lo[r].y) / (2 * h), 1e-5) << "t " << t << " order " << r + 1;
      }
    }
  }
}

// The homogeneous sums are quadratics, whose third derivatives vanish, but the curve is their
// quotient by W(t), which has derivatives of every order. An evaluator that zeroes all orders from
// k upwards is right only for constant weights.
TEST_F(SplineTest, RationalDerivativesBeyondTheOrderDoNotVanish) {
  VessaSplinePtr circle = QuarterCircle();
  VessaParam p{0.3, 2};
  VessaPoint d[5];
  ASSERT_TRUE(VessaSplineEvaluate(circle.get(), p, 4, d));
  EXPECT_GT(std::hypot(d[3].x, d[3].y), 1e-3);
  EXPECT_GT(std::hypot(d[4].x, d[4].y), 1e-3);
}

TEST_F(SplineTest, ConicQuarterCircleLiesOnTheCircle) {
  VessaSplinePtr circle = QuarterCircle();
  for (int i = 0; i <= 20; ++i) {
    const double t = i / 20.0;
    VessaParam p{t, 0};
    VessaPoint d[2];
    ASSERT_TRUE(VessaSplineEvaluate(circle.get(), p, 1, d));
    EXPECT_NEAR(std::hypot(d[0].x, d[0].y), 1.0, 1e-12) << t;
    // On a circle around the origin the squared distance x*x + y*y is constant, so its derivative,
    // twice this dot product, must be zero.
    EXPECT_NEAR(d[0].x * d[1].x + d[0].y * d[1].y, 0.0, 1e-12) << "tangent perpendicular to the radius";
    double kappa;
    ASSERT_TRUE(VessaSplineCurvature(circle.get(), p, kappa));
    EXPECT_NEAR(kappa, 1.0, 1e-12);
  }
  EXPECT_POINT_NEAR(PointOf(circle.get(), 0.5), (VessaPoint{kHalfRoot2, kHalfRoot2}), 1e-12);
}

struct OffsetCase {
  const char* name;
  double d;
};

TEST_F(SplineTest, OffsetCircleHasRadiusRPlusD) {
  // The quarter runs counter-clockwise, so a positive offset (to the right) lies outside.
  const OffsetCase cases[] = {
      {"outside by 0.5", 0.5}, {"inside by 0.25", -0.25}, {"outside by 2", 2.0}, {"inside by 0.9", -0.9}};
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    VessaSplinePtr plain = QuarterCircle();
    VessaSplinePtr offset = QuarterCircle(c.d);
    for (double t : {0.0, 0.3, 0.5, 1.0}) {
      VessaParam p{t, 0};
      VessaPoint o[3], base[2], point, tangent;
      ASSERT_TRUE(VessaSplineEvaluate(offset.get(), p, 2, o));
      ASSERT_TRUE(VessaSplineEvaluate(plain.get(), p, 1, base));
      EXPECT_NEAR(std::hypot(o[0].x, o[0].y), 1.0 + c.d, 1e-12);
      // On the right of the direction of travel for d > 0: (P_off - P) x C' has the sign of -d.
      const double side = (o[0].x - base[0].x) * base[1].y - (o[0].y - base[0].y) * base[1].x;
      // At t = 0 with d = 0.5 the base point is (1, 0), the offset point (1.5, 0) and the
      // derivative (0, 1.414). That gives side = 0.5 * 1.414 = 0.707, the same sign as d.
      EXPECT_GT(side * c.d, 0.0);
      // The offset circle still has constant speed ratio (1 + d) and its derivative is tangent.
      EXPECT_NEAR(std::hypot(o[1].x, o[1].y), (1.0 + c.d) * std::hypot(base[1].x, base[1].y), 1e-12);
      ASSERT_TRUE(VessaSplinePointTangent(offset.get(), p, &point, &tangent));
      EXPECT_POINT_NEAR(point, o[0], 1e-12);
      double kappa;
      ASSERT_TRUE(VessaSplineCurvature(offset.get(), p, kappa));
      // A parallel curve at distance d has curvature kappa / (1 + d * kappa), here with kappa = 1.
      // For d = -0.25 this is 4/3, for d = 2 it is 1/3. Each d in the table is above -1, so the
      // divisor stays positive.
      EXPECT_NEAR(kappa, 1.0 / (1.0 + c.d), 1e-12);
    }
  }
}

TEST_F(SplineTest, OffsetThresholdIsTheBaseToleranceInEveryEvaluator) {
  // Deliberate: one test, |d| above the base tolerance (1e-6 here), decides for evaluate,
  // point-tangent and curvature alike. d = 0.005 lies between the base and the working tolerance.
  ASSERT_EQ(g_vessaBaseTolerance, 1e-6);
  // Both values are asserted first, since the chosen offsets mean something only in relation to
  // them. If the startup tolerances change, the test stops here instead of giving misleading
  // failures below.
  ASSERT_EQ(g_vessaWorkingTolerance, 0.01);
  for (double d : {0.005, -0.005, 2e-6}) {
    SCOPED_TRACE(d);
    VessaSplinePtr s = QuarterCircle(d);
    VessaParam p{0.4, 2};
    VessaPoint e, point;
    double kappa;
    ASSERT_TRUE(VessaSplineEvaluate(s.get(), p, 0, &e));
    ASSERT_TRUE(VessaSplinePointTangent(s.get(), p, &point, nullptr));
    ASSERT_TRUE(VessaSplineCurvature(s.get(), p, kappa));
    EXPECT_NEAR(std::hypot(e.x, e.y), 1.0 + d, 1e-12);
    EXPECT_NEAR(std::hypot(point.x, point.y), 1.0 + d, 1e-12);
    EXPECT_NEAR(kappa, 1.0 / (1.0 + d), 1e-12);
  }
  // At or below the base tolerance the offset is ignored by all three.
  VessaSplinePtr tiny = QuarterCircle(1e-6);
  VessaParam p{0.4, 2};
  VessaPoint e, point;
  double kappa;
  ASSERT_TRUE(VessaSplineEvaluate(tiny.get(), p, 0, &e));
  ASSERT_TRUE(VessaSplinePointTangent(tiny.get(), p, &point, nullptr));
  ASSERT_TRUE(VessaSplineCurvature(tiny.get(), p, kappa));
  // The offset equals the base tolerance exactly, so this also fixes that the comparison is
  // strict. If the offset were applied, the radius would be off by 1e-6, far more than the 1e-15
  // allowed.
  EXPECT_NEAR(std::hypot(e.x, e.y), 1.0, 1e-15);
  EXPECT_NEAR(std::hypot(point.x, point.y), 1.0, 1e-15);
  EXPECT_NEAR(kappa, 1.0, 1e-12);
}

// With kappa = 1 and d = -1 the factor 1 + d * kappa is zero. Every offset point falls on the
// centre, the derivative vanishes and no curvature can be given.
TEST_F(SplineTest, OffsetCuspMakesCurvatureFail) {
  VessaSplinePtr s = QuarterCircle(-1.0);  // the offset circle shrinks to the centre
  VessaParam p{0.5, 2};
  double kappa;
  EXPECT_FALSE(VessaSplineCurvature(s.get(), p, kappa));
}

TEST_F(SplineTest, PointTangentIsTheQuotientNumerator) {
  VessaSplinePtr wavy = WavyCubic();
  VessaParam p{1.7, 3};
  VessaPoint point, tangent, d[2];
  // The tangent is W * X' - X * W', the numerator of the quotient rule, without the division by W
  // squared. With all weights 1, W is 1 and W' is 0, so it equals the derivative. The hint 3 is
  // one span too low and must be corrected to 4.
  ASSERT_TRUE(VessaSplinePointTangent(wavy.get(), p, &point, &tangent));
  EXPECT_EQ(p.segment, 4);
  VessaParam q{1.7, 4};
  ASSERT_TRUE(VessaSplineEvaluate(wavy.get(), q, 1, d));
  EXPECT_POINT_NEAR(point, d[0], 1e-12);
  EXPECT_POINT_NEAR(tangent, d[1], 1e-12);  // all weights 1: the true derivative

  VessaSplinePtr circle = QuarterCircle();
  VessaParam c{0.3, 2};
  ASSERT_TRUE(VessaSplinePointTangent(circle.get(), c, &point, &tangent));
  ASSERT_TRUE(VessaSplineEvaluate(circle.get(), c, 1, d));
  // Rational: W^2 times the derivative, same direction.
  EXPECT_NEAR(tangent.x * d[1].y - tangent.y * d[1].x, 0.0, 1e-12);
  // A zero cross product would also accept the opposite direction; the positive dot product rules
  // that out. Lengths are not compared, because W squared is not 1 here.
  EXPECT_GT(tangent.x * d[1].x + tangent.y * d[1].y, 0.0);
  // Either output may be omitted.
  EXPECT_TRUE(VessaSplinePointTangent(circle.get(), c, nullptr, &tangent));
  EXPECT_TRUE(VessaSplinePointTangent(circle.get(), c, &point, nullptr));
}

TEST_F(SplineTest, ZeroWeightMakesEvaluationFail) {
  // A "circle" whose weights make W vanish at t = 0.5: w = (1, -1, 1) gives W(0.5) = 0.
  VessaSplinePtr s = MakeRational({1, 0, 1, -1, -1, -1, 0, 1, 1}, 3, {0, 0, 0, 1, 1, 1});
  // W = 1/4 - 1/2 + 1/4 is exactly zero in floating point, while x = 1/4 - 1/2 = -1/4 is not. The
  // point lies at infinity, so each evaluator has to report failure instead of dividing.
  VessaParam p{0.5, 2};
  VessaPoint out;
  double kappa;
  EXPECT_FALSE(VessaSplineEvaluate(s.get(), p, 0, &out));
  EXPECT_FALSE(VessaSplinePointTangent(s.get(), p, &out, nullptr));
  EXPECT_FALSE(VessaSplineCurvature(s.get(), p, kappa));
}

TEST_F(SplineTest, CurvatureSignFollowsTheTurn) {
  // Clockwise quarter (the counter-clockwise one with its points reversed): curvature -1.
  VessaSplinePtr cw = MakeRational({0, 1, 1, kHalfRoot2, kHalfRoot2, kHalfRoot2, 1, 0, 1}, 3, {0, 0, 0, 1, 1, 1});
  VessaParam p{0.5, 2};
  double kappa;
  ASSERT_TRUE(VessaSplineCurvature(cw.get(), p, kappa));
  EXPECT_NEAR(kappa, -1.0, 1e-12);
  // Straight line: no curvature; a degenerate (all points equal) spline fails.
  VessaSplinePtr line = MakeSpline({{0, 0}, {1, 1}, {2, 2}}, 3, {0, 0, 0, 1, 1, 1});
  ASSERT_TRUE(VessaSplineCurvature(line.get(), p, kappa));
  EXPECT_NEAR(kappa, 0.0, 1e-12);
  // All derivatives are zero here, so the curvature would be 0/0. The straight line above differs:
  // its speed is not zero, only the cross product of its first two derivatives is.
  VessaSplinePtr dot = MakeSpline({{1, 1}, {1, 1}, {1, 1}}, 3, {0, 0, 0, 1, 1, 1});
  EXPECT_FALSE(VessaSplineCurvature(dot.get(), p, kappa));
}

// ---- Knot insertion, Bezier spans, pieces -----------------------------------------------------

// Inserts u into a whole spline with the span-level Boehm step.
VessaSplinePtr InsertKnot(const VessaSpline& s, double u) {
  // In span i only the k points i-k+1 ... i change, and they become k + 1 points. Earlier points
  // keep their index and later ones move up by one. For the wavy cubic and u = 1: i = 4, point 0
  // is copied, points 1 to 4 become 1 to 5, and old point 5 becomes 6.
  const int n = s.count, k = s.order;
  VessaParam p{u, k - 1};
  EXPECT_TRUE(VessaSplineFindSpan(n, k, s.knots, p));
  const int i = p.segment;
  VessaSplinePtr r(VessaSplineNew(n + 1, k));
  const int first = i - k + 1;
  for (int j = 0; j < first; ++j)
    for (int c = 0; c < 3; ++c) r->points[3 * j + c] = s.points[3 * j + c];
  VessaSpanInsertKnot(s.points + 3 * first, k, s.knots + first, 3, u, r->points + 3 * first);
  for (int j = i + 1; j < n; ++j)
    for (int c = 0; c < 3; ++c) r->points[3 * (j + 1) + c] = s.points[3 * j + c];
  // The span search guarantees knots[i] <= u, so placing u at index i + 1 keeps the knots in
  // ascending order. For u = 1 in the wavy cubic the result is 0 0 0 0 1 1 2 3 3 3 3.
  for (int j = 0; j <= i; ++j) r->knots[j] = s.knots[j];
  r->knots[i + 1] = u;
  for (int j = i + 1; j < n + k; ++j) r->knots[j + 1] = s.knots[j];
  return r;
}

TEST_F(SplineTest, KnotInsertionLeavesTheCurveUnchanged) {
  VessaSplinePtr wavy = WavyCubic();
  VessaSplinePtr circle = QuarterCircle();
  struct {
    const VessaSpline* spline;
    double u;
  } cases[] = {{wavy.get(), 0.4}, {wavy.get(), 1.0}, {wavy.get(), 2.75}, {circle.get(), 0.3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.u);
    VessaSplinePtr r = InsertKnot(*c.spline, c.u);
    // Inserting the same value again tests a repeated knot. For u = 1.0, already a knot of the
    // cubic, this raises it to a triple knot, where the new spans of zero length must not disturb
    // the search or the basis.
    VessaSplinePtr twice = InsertKnot(*r, c.u);
    const double a = c.spline->knots[c.spline->order - 1], b = c.spline->knots[c.spline->count];
    for (int i = 0; i <= 30; ++i) {
      const double t = a + (b - a) * i / 30.0;
      EXPECT_POINT_NEAR(PointOf(r.get(), t), PointOf(c.spline, t), 1e-12) << t;
      EXPECT_POINT_NEAR(PointOf(twice.get(), t), PointOf(c.spline, t), 1e-12) << t;
    }
  }
}

TEST_F(SplineTest, SpanToBezierGivesTheSameCurve) {
  VessaSplinePtr wavy = WavyCubic();
  VessaSplinePtr circle = QuarterCircle();
  VessaSplinePtr uniform = MakeSpline({{0, 0}, {1, 3}, {4, 3}, {5, 0}, {7, 2}}, 3, {});
  for (const VessaSpline* s : {wavy.get(), circle.get(), uniform.get()}) {
    const int k = s->order;
    // Spans k - 1 ... n - 1 cover the whole parameter range. Each uses the k points and 2k knots
    // starting at index i - k + 1.
    for (int i = k - 1; i < s->count; ++i) {
      const double a = s->knots[i], b = s->knots[i + 1];
      std::vector<double> bez(3 * k);
      ASSERT_TRUE(VessaSpanToBezier(s->points + 3 * (i - k + 1), k, s->knots + (i - k + 1), 3, bez.data()));
      for (double u : {0.0, 0.3, 0.5, 1.0}) {
        VessaPoint p;
        ASSERT_TRUE(VessaBezierPointAt(bez.data(), k, 0.0, u, p));
        // Bezier parameter u in 0 ... 1 corresponds to a + (b - a) * u on the spline. At u = 1 an
        // interior span is compared with the start of the next one, which agrees because the curve
        // is continuous there.
        EXPECT_POINT_NEAR(p, PointOf(s, a + (b - a) * u), 1e-12) << "span " << i << " u " << u;
      }
    }
  }
}

TEST_F(SplineTest, SpanToBezierInPlaceAndClampHelpers) {
  VessaSplinePtr wavy = WavyCubic();
  // Span 4 ([1, 2]) of the wavy cubic.
  std::vector<double> pts(wavy->points + 3, wavy->points + 15);
  // The 2k = 8 knots around the span: 0 0 0 1 2 3 3 3, with the span itself between the fourth and
  // the fifth.
  std::vector<double> window(wavy->knots + 1, wavy->knots + 9);
  std::vector<double> expected(12);
  // The run into a separate array must come first, because the in-place run overwrites the points
  // it reads.
  ASSERT_TRUE(VessaSpanToBezier(pts.data(), 4, window.data(), 3, expected.data()));
  ASSERT_TRUE(VessaSpanToBezier(pts.data(), 4, window.data(), 3, pts.data()));
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(pts[i], expected[i], 1e-12);
  EXPECT_EQ(window, std::vector<double>(wavy->knots + 1, wavy->knots + 9)) << "window untouched";
  // Clamping only the start makes the first point the curve point at the span's start.
  std::vector<double> q(wavy->points + 3, wavy->points + 15);
  std::vector<double> w(wavy->knots + 1, wavy->knots + 9);
  VessaSpanClampStart(q.data(), 4, w.data(), 3);
  EXPECT_POINT_NEAR((VessaPoint{q[0], q[1]}), PointOf(wavy.get(), 1.0), 1e-12);
  // Continues on the points and knots left by the start clamp. Once both ends are clamped, the
  // first and fourth points are the curve points at t = 1 and t = 2; the weights are 1, so no
  // division is needed.
  VessaSpanClampEnd(q.data(), 4, w.data(), 3);
  EXPECT_POINT_NEAR((VessaPoint{q[9], q[10]}), PointOf(wavy.get(), 2.0), 1e-12);
}

TEST_F(SplineTest, SplittingAtAParameterGivesTwoMatchingPieces) {
  VessaSplinePtr wavy = WavyCubic();
  VessaSplinePtr circle = QuarterCircle(0.4);
  struct {
    const char* name;
    const VessaSpline* spline;
    double split;
  } cases[] = {{"cubic inside a span", wavy.get(), 1.3},
               {"cubic at a knot", wavy.get(), 2.0},
               {"offset quarter circle", circle.get(), 0.35}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VessaSpline* s = c.spline;
    const int k = s->order;
    // The split parameter carries the hint 0, not a valid span for these orders, so the extraction
    // has to locate it. It is used once as an end and once as a start.
    const VessaParam a{s->knots[k - 1], k - 1}, b{s->knots[s->count], s->count - 1}, m{c.split, 0};
    VessaSplinePtr first(VessaSplineExtract(s, a, m));
    VessaSplinePtr second(VessaSplineExtract(s, m, b));
    ASSERT_TRUE(first && second);
    for (const VessaSpline* piece : {first.get(), second.get()}) {
      EXPECT_EQ(piece->order, k);
      EXPECT_EQ(piece->offset, s->offset);
      EXPECT_EQ(piece->extremaCount, -1);
      for (int j = 0; j < k; ++j) {  // clamped at both ends
        EXPECT_EQ(piece->knots[j], piece->knots[k - 1]);
        EXPECT_EQ(piece->knots[piece->count + j], piece->knots[piece->count]);
      }
    }
    // The pieces keep the parameter values of the source instead of starting again at 0. This is
    // why the loop below can evaluate piece and source at the same t.
    EXPECT_EQ(first->knots[k - 1], a.t);
    EXPECT_EQ(first->knots[first->count], c.split);
    EXPECT_EQ(second->knots[k - 1], c.split);
    EXPECT_EQ(second->knots[second->count], b.t);
    for (int i = 0; i <= 20; ++i) {
      const double t1 = a.t + (c.split - a.t) * i / 20.0;
      const double t2 = c.split + (b.t - c.split) * i / 20.0;
      EXPECT_POINT_NEAR(PointOf(first.get(), t1), PointOf(s, t1), 1e-12) << t1;
      EXPECT_POINT_NEAR(PointOf(second.get(), t2), PointOf(s, t2), 1e-12) << t2;
    }
    // Clamped pieces start and end on their first and last control points (offset-free).
    if (s->offset == 0.0) {
      const double* p = second->points;
      EXPECT_POINT_NEAR((VessaPoint{p[0] / p[2], p[1] / p[2]}), PointOf(s, c.split), 1e-12);
    }
  }
}

TEST_F(SplineTest, ExtractInsideOneSpanAndAcrossSeveral) {
  VessaSplinePtr wavy = WavyCubic();
  // The expected count is the order plus one for each further span touched. The range 0.5 ... 2.5
  // touches three spans, giving 4 + 2 = 6 points; 1 ... 2.001 touches two, giving 5.
  struct {
    double a, b;
    int count;
  } cases[] = {
      {0.2, 0.7, 4},         // one span
      {0.5, 2.5, 6},         // three spans
      {1.0, 2.0, 4},         // exactly one span, on knots
      {1.0, 2.0 + 1e-3, 5},  // just after the knot: one more point
      {0.25, 1.0, 4},        // ending on a knot drops the span that only starts there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " ... " << c.b);
    // Both hints name the first span even when the end lies in span 5, so the result must not
    // depend on an accurate hint.
    VessaSplinePtr piece(VessaSplineExtract(wavy.get(), VessaParam{c.a, 3}, VessaParam{c.b, 3}));
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->count, c.count);
    EXPECT_EQ(piece->knots[3], c.a);
    EXPECT_EQ(piece->knots[piece->count], c.b);
    EXPECT_POINT_NEAR(PointOf(piece.get(), c.a), PointOf(wavy.get(), c.a), 1e-12);
    EXPECT_POINT_NEAR(PointOf(piece.get(), c.b), PointOf(wavy.get(), c.b), 1e-12);
    const double mid = 0.5 * (c.a + c.b);
    EXPECT_POINT_NEAR(PointOf(piece.get(), mid), PointOf(wavy.get(), mid), 1e-12);
  }
}

TEST_F(SplineTest, ExtractRefusesAnEmptyOrReversedRange) {
  VessaSplinePtr wavy = WavyCubic();
  EXPECT_EQ(VessaSplineExtract(wavy.get(), VessaParam{1.5, 4}, VessaParam{1.5, 4}), nullptr);
  // The range is not empty, but its length of 1e-7 is below the base tolerance of 1e-6, and it is
  // refused as well.
  EXPECT_EQ(VessaSplineExtract(wavy.get(), VessaParam{1.5, 4}, VessaParam{1.5 + 1e-7, 4}), nullptr);
  EXPECT_EQ(VessaSplineExtract(wavy.get(), VessaParam{2.0, 5}, VessaParam{1.0, 4}), nullptr);
  // The end 3.5 lies past the last parameter 3; the range is refused, not shortened to fit.
  EXPECT_EQ(VessaSplineExtract(wavy.get(), VessaParam{1.0, 4}, VessaParam{3.5, 5}), nullptr);
}

TEST_F(SplineTest, ExtractAtARepeatedKnotKeepsNoEmptySpan) {
  // Knots 0 0 0 0 1 1 2 2 2 2: a double knot at 1. The piece 0.3 ... 1 ends in span [0, 1].
  VessaSplinePtr s = MakeSpline({{0, 0}, {1, 2}, {3, 3}, {4, 0}, {6, -1}, {7, 1}}, 4, {0, 0, 0, 0, 1, 1, 2, 2, 2, 2});
  VessaSplinePtr piece(VessaSplineExtract(s.get(), VessaParam{0.3, 3}, VessaParam{1.0, 3}));
  ASSERT_TRUE(piece);
  // Span 4 is [1, 1] and has no length. Four points mean that the piece consists of span 3 alone;
  // keeping the empty span would have added a fifth.
  EXPECT_EQ(piece->count, 4);
  // The reference is taken just below 1 so that its basis comes from span [0, 1], the one the
  // piece was cut from. The tolerance is wider to allow for the small step in t.
  EXPECT_POINT_NEAR(PointOf(piece.get(), 1.0), Reference(*s, 1.0 - 1e-15), 1e-9);
  EXPECT_POINT_NEAR(PointOf(piece.get(), 0.6), PointOf(s.get(), 0.6), 1e-12);
}

// ---- Boxes and homogeneous transforms ----------------------------------------------------------

TEST_F(SplineTest, ControlBox) {
  VessaSplinePtr circle = QuarterCircle();
  VessaBox box;
  ASSERT_NE(VessaSplineControlBox(circle->points, circle->count, box), nullptr);
  EXPECT_NEAR(box.minX, 0, 1e-15);
  EXPECT_NEAR(box.minY, 0, 1e-15);
  EXPECT_NEAR(box.maxX, 1, 1e-15);
  EXPECT_NEAR(box.maxY, 1, 1e-15);
  // A zero weight leaves a point that can't be divided out. With a negative weight the curve may
  // leave the hull of its control points, so their box would no longer bound it. Both cases give a
  // null result.
  const double zeroWeight[] = {1, 0, 1, 0, 0, 0, 0, 1, 1};
  EXPECT_EQ(VessaSplineControlBox(zeroWeight, 3, box), nullptr);
  const double negativeWeight[] = {1, 0, 1, 0, 0, -1, 0, 1, 1};
  EXPECT_EQ(VessaSplineControlBox(negativeWeight, 3, box), nullptr);
}

TEST_F(SplineTest, HomogeneousTransformsMoveTheCurve) {
  VessaSplinePtr circle = QuarterCircle();
  const VessaPoint centre{2, 1};
  const double t = 0.3;
  const VessaPoint p = PointOf(circle.get(), t);

  // Each transform starts from a new copy of the circle, so the results do not build on each
  // other. Source and destination are the same array, which also tests working in place.
  VessaSplinePtr shifted(VessaSplineCopy(circle.get()));
  // Shifting subtracts the given point, so the centre (2, 1) becomes the new origin.
  VessaHomogeneousShift(shifted->points, 3, centre, shifted->points);
  EXPECT_POINT_NEAR(PointOf(shifted.get(), t), (VessaPoint{p.x - 2, p.y - 1}), 1e-12);

  VessaSplinePtr rotated(VessaSplineCopy(circle.get()));
  // The last two numbers are the cosine and sine of the angle. About (2, 1) the point (1, 0) has
  // the difference (-1, -1), which turns into (1, -1) and gives (3, 0).
  VessaHomogeneousRotate(rotated->points, 3, centre, 0.0, 1.0, rotated->points);  // +90 degrees
  EXPECT_POINT_NEAR(PointOf(rotated.get(), t), (VessaPoint{2 - (p.y - 1), 1 + (p.x - 2)}), 1e-12);

  VessaSplinePtr mirrored(VessaSplineCopy(circle.get()));
  // The second argument acts as the normal of the mirror line, not its direction: the point (0,
  // 0.5) with normal (0, 1) gives the line y = 0.5. Read as a direction, it would mirror at x = 0
  // instead.
  VessaHomogeneousMirror(mirrored->points, 3, VessaPoint{0, 0.5}, VessaPoint{0, 1}, mirrored->points);  // y = 0.5
  EXPECT_POINT_NEAR(PointOf(mirrored.get(), t), (VessaPoint{p.x, 1.0 - p.y}), 1e-12);

  VessaSplinePtr mapped(VessaSplineCopy(circle.get()));
  // The six numbers are two rows of three, each with the factors of x and y followed by the
  // translation. On homogeneous points the translation has to be multiplied by the weight, or
  // points with w other than 1 would move by the wrong amount.
  const VessaMatrix m{2, 0, 1, 0, 3, -1};
  VessaHomogeneousTransform(mapped->points, 3, m, mapped->points);
  EXPECT_POINT_NEAR(PointOf(mapped.get(), t), (VessaPoint{2 * p.x + 1, 3 * p.y - 1}), 1e-12);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mapped->points[3 * i + 2], circle->points[3 * i + 2]) << "weights kept";
}

// ---- Positions on any curve ----------------------------------------------------------------------

TEST_F(SplineTest, ParamSegmentPerKind) {
  VessaCurve curve{};
  struct {
    int kind;
    double t;
    int segment;
  } cases[] = {{kVessaLine, 0.3, 1}, {kVessaLine, 1.7, 1},   {kVessaLine, -2.0, 1}, {kVessaArc, 0.5, 0},
               {kVessaArc, 1.5, 1},  {kVessaPath, 2.999, 2}, {kVessaPath, 3.0, 3},  {kVessaCorner, 0.7, 0}};
  for (const auto& c : cases) {
    curve.kind = c.kind;
    // The segment starts at -9, which no row expects, so a call that leaves it unwritten is
    // noticed. Arcs and paths take the whole part of t, as in 2.999 to 2 and 3.0 to 3, while a
    // line gives 1 even for t = -2.
    VessaParam p{c.t, -9};
    EXPECT_TRUE(VessaCurveParamSegment(&curve, p));
    EXPECT_EQ(p.segment, c.segment) << "kind " << c.kind << " t " << c.t;
  }
  VessaSplinePtr wavy = WavyCubic();
  curve.kind = kVessaBSpline;
  // The curve only borrows this pointer; wavy still owns the spline. As wavy is destroyed before
  // curve, the pointer is cleared at the end of the test so that it does not outlive the spline.
  curve.geometry = wavy.get();
  VessaParam p{2.5, 0};
  EXPECT_TRUE(VessaCurveParamSegment(&curve, p));
  EXPECT_EQ(p.segment, 5);
  VessaParam past{4.0, 0};
  EXPECT_FALSE(VessaCurveParamSegment(&curve, past));
  // Here the segment is written even though the call fails: it becomes the last span, n - 1 = 5.
  // This differs from VessaSplineFindSpan, which leaves the hint alone on failure.
  EXPECT_EQ(past.segment, 5);
  curve.geometry = nullptr;
}

// Takes over the spline and hands it to the new curve, with the curve's range set to the spline's
// full range. Order, count and knots are read before release(), because afterwards the smart
// pointer is null.
VessaCurvePtr SplineCurve(VessaSplinePtr spline) {
  VessaCurvePtr c(VessaCurveNew());
  c->kind = kVessaBSpline;
  const int k = spline->order, n = spline->count;
  c->start = {spline->knots[k - 1], k - 1};
  c->end = {spline->knots[n], n - 1};
  c->geometry = spline.release();
  return c;
}

TEST_F(SplineTest, RangeSetters) {
  VessaCurvePtr c = SplineCurve(WavyCubic());
  const VessaParam a{0.5, 3}, b{2.5, 5};
  EXPECT_EQ(VessaCurveSetRange(c.get(), &b, &a), nullptr) << "start after end is refused";
  // A refused call must leave both ends as they were, here the full range 0 ... 3.
  EXPECT_EQ(c->start.t, 0.0);
  EXPECT_EQ(c->end.t, 3.0);
  EXPECT_EQ(VessaCurveSetRange(c.get(), &a, &b), c.get());
  EXPECT_EQ(c->start.t, 0.5);
  EXPECT_EQ(c->end.t, 2.5);
  // Passing null for the start leaves it at 0.5. The end also becomes 0.5, so this call accepts a
  // range of no length.
  EXPECT_EQ(VessaCurveSetRange(c.get(), nullptr, &a), c.get()) << "one end alone is not compared";
  EXPECT_EQ(c->end.t, 0.5);
  VessaCurveSetStart(c.get(), VessaParam{0.25, 3});
  VessaCurveSetEnd(c.get(), VessaParam{2.75, 5});
  EXPECT_EQ(c->start.t, 0.25);
  EXPECT_EQ(c->end.t, 2.75);
  // Only a number is passed, so the segment has to be looked up: 1.5 lies in [1, 2], which is span
  // 4. The earlier segment 5 would be out of date.
  VessaCurveSetEndParameter(c.get(), 1.5);
  EXPECT_EQ(c->end.t, 1.5);
  EXPECT_EQ(c->end.segment, 4);
  // Extents of a spline: its control box (offset 0 here).
  EXPECT_NEAR(c->extents.minX, 0.0, 1e-12);
  EXPECT_NEAR(c->extents.maxX, 7.0, 1e-12);
  EXPECT_NEAR(c->extents.minY, -1.0, 1e-12);
  EXPECT_NEAR(c->extents.maxY, 3.0, 1e-12);
}

}  // namespace spline_tests
