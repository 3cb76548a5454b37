// cubic interpolation through points: knot vectors, end conditions, the open and the
// closed systems and their tridiagonal and cyclic solvers. Every result is checked by evaluating
// the spline it describes (Spline.h) at the data parameters.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../spline_test_support.h"
#include "kernel/Tolerance.h"
#include "kernel/splines/Interpolate.h"
#include "kernel/splines/Spline.h"

namespace {

// Drives the open and closed cubic interpolators, the knot builders and the two banded solvers,
// and judges curves mainly by evaluating them instead of comparing control points. Open and Closed
// size the buffers, call the interpolator and, only when it succeeds, turn control points and
// knots into an order-4 spline held in this struct. At evaluates that spline, and
// ExpectThroughPoints compares it with the data at the knots where the points belong. The fixture
// sets the startup tolerances before each test. After a refused call the spline member must not be
// read as the result of that call.
struct Interpolation {
  std::vector<VessaPoint> control;
  std::vector<double> knots;
  VessaSplinePtr spline;
};

VessaSplinePtr ToSpline(const std::vector<VessaPoint>& control, const std::vector<double>& knots) {
  VessaSplinePtr s(VessaSplineNew(static_cast<int>(control.size()), 4));
  VessaSplineSetPoints(s.get(), control.data());
  VessaSplineSetKnots(knots.data(), s.get());
  return s;
}

// For n points the curve has n + 2 control points, the two extra ones being settled by the end
// conditions, and therefore n + 2 + 4 = n + 6 knots. Two points thus give 4 control points and 8
// knots.
bool Open(const std::vector<VessaPoint>& q, int type, const VessaPoint* v0, int c0, const VessaPoint* v1, int c1,
          Interpolation& out, const std::vector<double>* givenKnots = nullptr) {
  const int n = static_cast<int>(q.size());
  // The NaN fill makes an entry the interpolator leaves unwritten show up as a failed comparison
  // instead of passing as a plausible zero.
  out.control.assign(n + 2, VessaPoint{NAN, NAN});
  out.knots.assign(n + 6, NAN);
  // Must come before the call, since type 4 reads the knots already in the buffer. The given
  // vector has to hold n + 6 values because it replaces the sized one.
  if (givenKnots) out.knots = *givenKnots;
  if (!VessaInterpolateOpen(q.data(), n, type, v0, c0, v1, c1, out.control.data(), out.knots.data())) return false;
  out.spline = ToSpline(out.control, out.knots);
  return true;
}

// Closing adds a span from the last point back to the first, so there is one control point and one
// knot more than in the open case: n + 3 and n + 7.
bool Closed(const std::vector<VessaPoint>& q, int type, Interpolation& out) {
  const int n = static_cast<int>(q.size());
  out.control.assign(n + 3, VessaPoint{NAN, NAN});
  out.knots.assign(n + 7, NAN);
  if (!VessaInterpolateClosed(q.data(), n, type, out.control.data(), out.knots.data())) return false;
  out.spline = ToSpline(out.control, out.knots);
  return true;
}

// Point and derivatives up to 2 at t.
std::vector<VessaPoint> At(const VessaSpline* s, double t) {
  std::vector<VessaPoint> d(3, VessaPoint{NAN, NAN});
  VessaParam p{t, 0};
  // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be used in a
  // function that returns one. If evaluation fails, the caller still gets a vector of three
  // entries.
  EXPECT_TRUE(VessaSplineEvaluate(s, p, 2, d.data())) << "t = " << t;
  return d;
}

void ExpectThroughPoints(const Interpolation& r, const std::vector<VessaPoint>& q, bool closed) {
  const int n = static_cast<int>(q.size());
  // An order-4 spline starts its domain at knots[3], so point j belongs to knots[j + 3]. With n
  // points the last one lies at knots[n + 2].
  for (int j = 0; j < n; ++j) EXPECT_POINT_NEAR(At(r.spline.get(), r.knots[j + 3])[0], q[j], 1e-12) << "Q" << j;
  if (closed) {
    // The closed domain runs one span further, to knots[n + 3], where the curve must have returned
    // to its first point.
    EXPECT_POINT_NEAR(At(r.spline.get(), r.knots[n + 3])[0], q[0], 1e-12) << "back to Q0";
  }
}

class InterpolateTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

const std::vector<VessaPoint> kWave = {{0, 0}, {1, 2}, {3, 2.5}, {4, 0.5}, {6, 1}, {7, 3}};

// ---- Solvers ---------------------------------------------------------------------------------------

TEST_F(InterpolateTest, TridiagonalSolve) {
  // [2 1 0; 1 3 1; 0 1 2] X = B with X = (1, -1), (2, 0), (3, 4) in two coordinates.
  const double sub[] = {0, 1, 1}, diag[] = {2, 3, 2}, super[] = {1, 1, 0};
  // Stored row by row with the two coordinates side by side, the layout the solver takes for
  // dimension 2: unknown i, coordinate c is at x[2 * i + c].
  const double x[] = {1, -1, 2, 0, 3, 4};
  double b[6];
  for (int c = 0; c < 2; ++c) {
    // The right-hand side is the product of the matrix and the known solution. For the first
    // coordinate (1, 2, 3) it gives 2 + 2 = 4, 1 + 6 + 3 = 10 and 2 + 6 = 8.
    b[c] = 2 * x[c] + x[2 + c];
    b[2 + c] = x[c] + 3 * x[2 + c] + x[4 + c];
    b[4 + c] = x[2 + c] + 2 * x[4 + c];
  }
  double out[6];
  ASSERT_TRUE(VessaTridiagonalSolve(sub, diag, super, b, 3, 2, out));
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(out[i], x[i], 1e-12);
  // Right-hand side and result share one array here, so the solver may not overwrite a value it
  // still has to read.
  ASSERT_TRUE(VessaTridiagonalSolve(sub, diag, super, b, 3, 2, b)) << "in place";
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(b[i], x[i], 1e-12);
  // The matrix with this diagonal has determinant -2, so a solution exists, yet the solve must
  // report failure: a zero first pivot is refused and not worked around by exchanging rows.
  const double singular[] = {0, 3, 2};  // first pivot 0
  EXPECT_FALSE(VessaTridiagonalSolve(sub, singular, super, x, 3, 2, out));
}

TEST_F(InterpolateTest, CyclicTridiagonalSolveAgainstDenseProduct) {
  // Sizes 1 and 2 are the edge cases, because the wrapped neighbours coincide. For m = 1 all three
  // coefficients fall on one unknown, 4.0 + 0.5 - 0.3 = 4.2; for m = 2 sub and super share the
  // other column.
  for (int m : {1, 2, 3, 4, 7}) {
    SCOPED_TRACE(m);
    std::vector<double> sub(m), diag(m), super(m), x(m), b(m, 0.0), out(m);
    for (int i = 0; i < m; ++i) {
      sub[i] = 0.5 + 0.1 * i;
      super[i] = -0.3 + 0.05 * i;
      // The diagonal outweighs its neighbours in every row, even at i = 6 with 2.8 against 1.1 and
      // 0, so each system has exactly one solution to compare with.
      diag[i] = 4.0 - 0.2 * i;
      x[i] = std::sin(1.0 + i);
    }
    // Dense product with the corners: row 0 has sub[0] in column m-1, row m-1 super[m-1] in column 0.
    for (int i = 0; i < m; ++i) {
      b[i] += diag[i] * x[i];
      // Adding m before the remainder keeps the index non-negative for row 0, since -1 % m is not
      // positive in C++. The sums use += so that coinciding columns add up.
      b[i] += sub[i] * x[(i - 1 + m) % m];
      b[i] += super[i] * x[(i + 1) % m];
    }
    ASSERT_TRUE(VessaCyclicTridiagonalSolve(sub.data(), diag.data(), super.data(), b.data(), m, 1, out.data()));
    for (int i = 0; i < m; ++i) EXPECT_NEAR(out[i], x[i], 1e-12) << i;
  }
  const double zero[] = {0, 0, 0};
  double out[3];
  EXPECT_FALSE(VessaCyclicTridiagonalSolve(zero, zero, zero, zero, 3, 1, out));
}

// ---- Knot vectors -------------------------------------------------------------------------------------

TEST_F(InterpolateTest, OpenKnotVectors) {
  const std::vector<VessaPoint> q = {{0, 0}, {4, 0}, {4, 1}};  // chords 4 and 1
  struct {
    int type;
    std::vector<double> knots;
  } cases[] = {
      {0, {0, 0, 0, 0, 2.0 / 3.0 * 2, 2, 2, 2, 2}},  // square roots 2 and 1, scaled to 2
      {1, {-3, -2, -1, 0, 1, 2, 3, 4, 5}},
      {2, {0, 0, 0, 0, 1, 2, 2, 2, 2}},
      {3, {0, 0, 0, 0, 1.6, 2, 2, 2, 2}},  // chords 4 and 1, scaled to 2
  };
  for (const auto& c : cases) {
    // A knot left as NaN fails EXPECT_NEAR, so all n + 6 = 9 entries must be written.
    std::vector<double> k(9, NAN);
    ASSERT_TRUE(VessaInterpolationKnots(q.data(), 3, c.type, k.data()));
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(k[i], c.knots[i], 1e-12) << "type " << c.type << " knot " << i;
  }
  // 7.0 is an arbitrary marker: had type 4 written any other value, the comparison below would
  // show it.
  std::vector<double> k(9, 7.0);
  ASSERT_TRUE(VessaInterpolationKnots(q.data(), 3, 4, k.data()));
  EXPECT_EQ(k, std::vector<double>(9, 7.0)) << "type 4 keeps the caller's knots";
  EXPECT_FALSE(VessaInterpolationKnots(q.data(), 3, 5, k.data()));
}

TEST_F(InterpolateTest, ClosedKnotVectors) {
  // Four chords of length 2, the closing one included, are scaled to a total of n = 4, so each
  // span becomes 1. That is why chord length and clamped uniform give the same vector here.
  const std::vector<VessaPoint> square = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  std::vector<double> k(11, NAN);
  ASSERT_TRUE(VessaClosedInterpolationKnots(square.data(), 4, 3, k.data()));
  EXPECT_EQ(k, (std::vector<double>{0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}));
  ASSERT_TRUE(VessaClosedInterpolationKnots(square.data(), 4, 1, k.data()));
  EXPECT_EQ(k, (std::vector<double>{-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}));
  ASSERT_TRUE(VessaClosedInterpolationKnots(square.data(), 4, 2, k.data()));
  EXPECT_EQ(k, (std::vector<double>{0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}));
  EXPECT_FALSE(VessaClosedInterpolationKnots(square.data(), 4, 4, k.data())) << "caller's knots refused";
}

// ---- Open interpolation ----------------------------------------------------------------------------

TEST_F(InterpolateTest, TwoPointsGiveTheStraightSegment) {
  const std::vector<VessaPoint> q = {{1, 1}, {7, 4}};
  Interpolation r;
  ASSERT_TRUE(Open(q, 0, nullptr, 0, nullptr, 0, r));
  EXPECT_EQ(r.knots, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));
  // The inner control points of a straight cubic lie at thirds of the segment: (1, 1) + (6, 3) / 3
  // = (3, 2), then (5, 3).
  const VessaPoint expected[] = {{1, 1}, {3, 2}, {5, 3}, {7, 4}};
  for (int i = 0; i < 4; ++i) EXPECT_POINT_NEAR(r.control[i], expected[i], 1e-12) << i;
}

TEST_F(InterpolateTest, ThreeCollinearEvenPointsGiveAStraightCurve) {
  const std::vector<VessaPoint> q = {{0, 0}, {1, 1}, {2, 2}};
  Interpolation r;
  ASSERT_TRUE(Open(q, 3, nullptr, 0, nullptr, 0, r));
  EXPECT_POINT_NEAR(At(r.spline.get(), 1.0)[0], (VessaPoint{1, 1}), 1e-12);
  // The step 0.125 is exact in binary, so the loop does reach the end parameter 2.0.
  for (double t = 0; t <= 2.0; t += 0.125) {
    const VessaPoint p = At(r.spline.get(), t)[0];
    EXPECT_NEAR(p.x, p.y, 1e-12) << t;
  }
}

// One pair of end conditions: type 0 estimates the derivative, 1 takes the vector as the
// derivative itself, 2 takes only its direction. For type 0 the vector is just a filler.
struct EndCase {
  const char* name;
  int startType;
  VessaPoint startVector;
  int endType;
  VessaPoint endVector;
};

TEST_F(InterpolateTest, OpenPassesThroughThePointsForEveryEndConditionAndParametrisation) {
  const EndCase ends[] = {
      {"estimated ends", 0, {0, 0}, 0, {0, 0}},
      {"given vectors", 1, {1, 3}, 1, {2, -1}},
      {"given directions", 2, {0, 1}, 2, {1, 1}},
      {"estimated start, given end", 0, {0, 0}, 1, {0, 5}},
  };
  for (const EndCase& e : ends) {
    for (int type : {0, 1, 2, 3}) {
      SCOPED_TRACE(::testing::Message() << e.name << ", parametrisation " << type);
      Interpolation r;
      ASSERT_TRUE(Open(kWave, type, &e.startVector, e.startType, &e.endVector, e.endType, r));
      ExpectThroughPoints(r, kWave, false);
      const int n = static_cast<int>(kWave.size());
      const VessaPoint d0 = At(r.spline.get(), r.knots[3])[1];
      const VessaPoint d1 = At(r.spline.get(), r.knots[n + 2])[1];
      if (e.startType == 1) {
        EXPECT_POINT_NEAR(d0, e.startVector, 1e-9) << "start derivative is the vector";
      }
      if (e.endType == 1) {
        EXPECT_POINT_NEAR(d1, e.endVector, 1e-9) << "end derivative is the vector";
      }
      if (e.startType == 2) {  // the direction given, length from the projected chord
        // A zero cross product shows that the derivative is parallel to the given direction, but
        // says nothing about its length or sense.
        EXPECT_NEAR(d0.x * e.startVector.y - d0.y * e.startVector.x, 0.0, 1e-9);
        // The start direction is (0, 1), so projecting the first chord (1, 2) onto it leaves a
        // length of 2, all of it in y. This also fixes the sense of the derivative.
        EXPECT_NEAR(d0.y, kWave[1].y - kWave[0].y, 1e-9);
      }
      if (e.endType == 2) {
        EXPECT_NEAR(d1.x * e.endVector.y - d1.y * e.endVector.x, 0.0, 1e-9);
      }
    }
  }
}

TEST_F(InterpolateTest, EstimatedStartIsTheParabolaDerivative) {
  // Parabola y = x^2 sampled at x = 0, 1, 2 with chord-independent (clamped uniform) parameters:
  // the estimated start derivative is (1, 0) per unit parameter, the end derivative (1, 4).
  const std::vector<VessaPoint> q = {{0, 0}, {1, 1}, {2, 4}};
  Interpolation r;
  ASSERT_TRUE(Open(q, 2, nullptr, 0, nullptr, 0, r));
  // With parameters 0, 1, 2 the parabola is (u, u * u) and its derivative (1, 2u), giving (1, 0)
  // at the start and (1, 4) at u = 2.
  EXPECT_POINT_NEAR(At(r.spline.get(), 0.0)[1], (VessaPoint{1, 0}), 1e-12);
  EXPECT_POINT_NEAR(At(r.spline.get(), 2.0)[1], (VessaPoint{1, 4}), 1e-12);
  VessaPoint t;
  // The first two parameters are equal, which leaves no interval to divide by, so no parabola can
  // be fitted.
  EXPECT_FALSE(VessaParabolaDerivative(q[0], q[1], q[2], 0.0, 0.0, 1.0, t));
}

TEST_F(InterpolateTest, LongerGivenTangentBendsMoreNearThatEnd) {
  // All points lie on the x axis at distance 1, so any y on the curve comes from the start tangent
  // alone, and the first span is [0, 1].
  const std::vector<VessaPoint> q = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  const VessaPoint shortTangent{1, 1}, longTangent{2, 2}, endTangent{1, 0};
  Interpolation a, b;
  ASSERT_TRUE(Open(q, 3, &shortTangent, 1, &endTangent, 1, a));
  ASSERT_TRUE(Open(q, 3, &longTangent, 1, &endTangent, 1, b));
  double bendA = 0, bendB = 0;
  for (double t = 0; t <= 1.0; t += 0.05) {
    bendA = std::fmax(bendA, std::fabs(At(a.spline.get(), t)[0].y));
    bendB = std::fmax(bendB, std::fabs(At(b.spline.get(), t)[0].y));
  }
  // With everything else in y being zero, height is proportional to the tangent's y component, so
  // the true ratio is 2. The factor 1.5 leaves a margin.
  EXPECT_GT(bendB, 1.5 * bendA);
}

TEST_F(InterpolateTest, DuplicatePointsAsThePartSays) {
  const std::vector<VessaPoint> q = {{0, 0}, {1, 1}, {1, 1}, {3, 0}};
  Interpolation r;
  // A zero chord would give two points the same parameter. Types 1 and 2 space the parameters
  // without looking at the distances, so they can pass the same place twice.
  EXPECT_FALSE(Open(q, 0, nullptr, 0, nullptr, 0, r)) << "centripetal refuses a zero chord";
  EXPECT_FALSE(Open(q, 3, nullptr, 0, nullptr, 0, r)) << "chord length refuses a zero chord";
  ASSERT_TRUE(Open(q, 2, nullptr, 0, nullptr, 0, r)) << "clamped uniform accepts it";
  ExpectThroughPoints(r, q, false);
  ASSERT_TRUE(Open(q, 1, nullptr, 0, nullptr, 0, r)) << "uniform accepts it";
  ExpectThroughPoints(r, q, false);
  const std::vector<VessaPoint> twins = {{2, 2}, {2, 2}};
  EXPECT_FALSE(Open(twins, 0, nullptr, 0, nullptr, 0, r));
}

TEST_F(InterpolateTest, CallersKnotsAreUsedUnchanged) {
  // Type 4 with an unclamped, uneven vector: the curve still passes Q_j at knots[j+3].
  const std::vector<VessaPoint> q = {{0, 0}, {1, 2}, {3, 1}, {4, 3}};
  // Four points need 10 knots. The data parameters are entries 3 to 6, so the points lie at 0,
  // 0.7, 2 and 2.5.
  const std::vector<double> knots = {-2, -1.5, -0.5, 0, 0.7, 2, 2.5, 3.5, 4, 5};
  Interpolation r;
  ASSERT_TRUE(Open(q, 4, nullptr, 0, nullptr, 0, r, &knots));
  EXPECT_EQ(r.knots, knots);
  ExpectThroughPoints(r, q, false);
}

TEST_F(InterpolateTest, RefusedTypes) {
  Interpolation r;
  const VessaPoint v{1, 0}, zero{0, 0};
  EXPECT_FALSE(Open(kWave, 5, nullptr, 0, nullptr, 0, r)) << "parametrisation";
  EXPECT_FALSE(Open(kWave, 0, &v, 3, nullptr, 0, r)) << "start condition";
  EXPECT_FALSE(Open(kWave, 0, nullptr, 0, &v, -1, r)) << "end condition";
  // A null vector is accepted only with type 0, as in the neighbouring calls; types that need a
  // vector must refuse it.
  EXPECT_FALSE(Open(kWave, 0, nullptr, 1, nullptr, 0, r)) << "given vector missing";
  EXPECT_FALSE(Open(kWave, 0, &zero, 2, nullptr, 0, r)) << "zero direction";
  EXPECT_FALSE(Open({{1, 1}}, 2, nullptr, 0, nullptr, 0, r)) << "one point";
  EXPECT_FALSE(Closed(kWave, 4, r)) << "closed with the caller's knots";
}

// ---- Closed interpolation --------------------------------------------------------------------------

TEST_F(InterpolateTest, ClosedSquareIsSymmetricAndPassesEveryCorner) {
  const std::vector<VessaPoint> square = {{1, -1}, {1, 1}, {-1, 1}, {-1, -1}};
  Interpolation r;
  ASSERT_TRUE(Closed(square, 3, r));
  ASSERT_EQ(r.control.size(), 7u);
  ExpectThroughPoints(r, square, true);
  // Equal chords: u_j = j, and a quarter of the parameter range turns the curve by 90 degrees.
  for (double t = 0; t < 3.0; t += 0.1) {
    const VessaPoint p = At(r.spline.get(), t)[0];
    // t stays below 3 so that t + 1 does not leave the domain [0, 4].
    const VessaPoint next = At(r.spline.get(), t + 1.0)[0];
    // (x, y) to (-y, x) is the counter-clockwise quarter turn, which takes corner (1, -1) to the
    // next corner (1, 1).
    EXPECT_POINT_NEAR(next, (VessaPoint{-p.y, p.x}), 1e-12) << t;
  }
}

TEST_F(InterpolateTest, ClosedCurveIsC2AtTheClosure) {
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    Interpolation r;
    ASSERT_TRUE(Closed(kWave, type, r));
    ExpectThroughPoints(r, kWave, true);
    const int n = static_cast<int>(kWave.size());
    const std::vector<VessaPoint> a = At(r.spline.get(), r.knots[3]);
    // Start and end of the domain are the same place on the curve, so equal first and second
    // derivatives there mean the seam is as smooth as an inner knot.
    const std::vector<VessaPoint> b = At(r.spline.get(), r.knots[n + 3]);
    EXPECT_POINT_NEAR(a[1], b[1], 1e-9) << "first derivative";
    EXPECT_POINT_NEAR(a[2], b[2], 1e-9) << "second derivative";
  }
}

TEST_F(InterpolateTest, ClosedRefusesALastPointOnTheFirst) {
  std::vector<VessaPoint> q = kWave;
  // Repeating the first point makes the closing chord zero, the one chord an open interpolation of
  // the same points would not have.
  q.push_back(q.front());
  Interpolation r;
  EXPECT_FALSE(Closed(q, 0, r));
  EXPECT_FALSE(Closed(q, 3, r));
  std::vector<VessaPoint> twice = {{0, 0}, {1, 0}, {1, 0}, {0, 1}};
  EXPECT_FALSE(Closed(twice, 3, r));
  ASSERT_TRUE(Closed(twice, 2, r)) << "clamped uniform accepts equal points";
  ExpectThroughPoints(r, twice, true);
}

TEST_F(InterpolateTest, UnclampEndKeepsTheFirstSpan) {
  // A clamped cubic on knots 0 0 0 0 1 2 3 ... re-expressed for the outer knots -2, -1.
  const std::vector<VessaPoint> pts = {{0, 0}, {1, 2}, {3, 2}, {4, 0}, {6, 1}};
  const std::vector<double> clamped = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  std::vector<VessaPoint> re = pts;
  // Only the first two control points change. The third depends on knots 0, 1 and 2, which stay as
  // they are, so the remaining points are shared by both splines.
  VessaUnclampEnd(pts[0], pts[1], pts[2], -2, -1, 0, 1, 2, re[0], re[1]);
  std::vector<double> unclamped = clamped;
  unclamped[1] = -2;
  unclamped[2] = -1;
  // The outermost knot has no influence on a cubic inside its domain, which is why it is not
  // passed to the call above; it only has to keep the vector in ascending order.
  unclamped[0] = -3;
  VessaSplinePtr a = ToSpline(pts, clamped), b = ToSpline(re, unclamped);
  // Both spans are sampled because knots[2] still shapes the second one through the second control
  // point.
  for (double t = 0; t <= 2.0; t += 0.25) EXPECT_POINT_NEAR(At(b.get(), t)[0], At(a.get(), t)[0], 1e-12) << t;
}

}  // namespace
