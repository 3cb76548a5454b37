// Tests of the measures on one Bezier piece: Gauss-Legendre lengths against closed forms, the
// closest point (plain and offset), the rational minimum and extrema searches, and the guards that
// keep the integration and the searches finite (tolerance 0 refused, NaN and non-agreeing integrands).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../spline_test_support.h"
#include "kernel/List.h"
#include "kernel/Tolerance.h"
#include "kernel/splines/SplinePiece.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kHalfRoot2 = std::sqrt(0.5);

class SplinePieceTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

std::vector<double> Homogeneous(const std::vector<VessaPoint>& p) {
  std::vector<double> h;
  for (const VessaPoint& q : p) h.insert(h.end(), {q.x, q.y, 1.0});
  return h;
}

// Quarter circle of radius r about the origin, counter-clockwise from (r, 0) to (0, r), as one
// rational quadratic piece.
std::vector<double> QuarterCircle(double r) {
  return {r, 0.0, 1.0, r * kHalfRoot2, r * kHalfRoot2, kHalfRoot2, 0.0, r, 1.0};
}

void Speed(const VessaPoint* d, int, double* out) { out[0] = std::hypot(d[1].x, d[1].y); }

int g_calls = 0;
void CountedSpeed(const VessaPoint* d, int n, double* out) {
  ++g_calls;
  Speed(d, n, out);
}
void NotANumber(const VessaPoint*, int, double* out) { out[0] = std::nan(""); }
// Finite but growing with every call: no two rules can agree.
void Growing(const VessaPoint*, int, double* out) { out[0] = static_cast<double>(g_calls++); }

double Length(const std::vector<double>& piece, double offset = 0.0) {
  double length = -1.0;
  EXPECT_TRUE(VessaBezierIntegrate(piece.data(), static_cast<int>(piece.size() / 3), offset, 0.0, 1.0, 1, 1, 1e-10, 0.0,
                                   Speed, &length));
  return length;
}

TEST_F(SplinePieceTest, LengthsAgreeWithClosedForms) {
  // A straight cubic with uneven control spacing: its length is its chord.
  EXPECT_NEAR(Length(Homogeneous({{0, 0}, {2, 1}, {7, 3.5}, {10, 5}})), std::hypot(10.0, 5.0), 1e-9);
  EXPECT_NEAR(Length(QuarterCircle(3.0)), 3.0 * kPi / 2.0, 1e-9);
  // Offset 1 to the right of a counter-clockwise quarter: the radius-4 quarter.
  EXPECT_NEAR(Length(QuarterCircle(3.0), 1.0), 4.0 * kPi / 2.0, 1e-9);
  EXPECT_NEAR(Length(QuarterCircle(3.0), -1.0), 2.0 * kPi / 2.0, 1e-9);
}

TEST_F(SplinePieceTest, DerivativesAreTakenWithRespectToTheGlobalParameter) {
  const std::vector<double> piece = QuarterCircle(2.0);
  double length = 0.0;
  ASSERT_TRUE(VessaBezierIntegrate(piece.data(), 3, 0.0, 10.0, 14.0, 1, 1, 1e-10, 0.0, Speed, &length));
  EXPECT_NEAR(length, kPi, 1e-9);
}

TEST_F(SplinePieceTest, ConstantSpeedAgreesAfterTheTwoAndFourPointRules) {
  const std::vector<double> piece = Homogeneous({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  g_calls = 0;
  double length = 0.0;
  ASSERT_TRUE(VessaBezierIntegrate(piece.data(), 4, 0.0, 0.0, 1.0, 1, 1, 1e-9, 0.0, CountedSpeed, &length));
  EXPECT_NEAR(length, 3.0 * std::sqrt(2.0), 1e-12);
  EXPECT_EQ(g_calls, 2 + 4);
}

TEST_F(SplinePieceTest, ZeroOrNegativeTolerancesAreRefused) {
  const std::vector<double> piece = QuarterCircle(1.0);
  const double cases[][2] = {{0.0, 0.0}, {-1e-3, 0.0}, {0.0, -1e-3}};
  for (const auto& t : cases) {
    double length = 5.0;
    EXPECT_FALSE(VessaBezierIntegrate(piece.data(), 3, 0.0, 0.0, 1.0, 1, 1, t[0], t[1], Speed, &length))
        << t[0] << " " << t[1];
  }
  double length = 0.0;
  EXPECT_TRUE(VessaBezierIntegrate(piece.data(), 3, 0.0, 0.0, 1.0, 1, 1, 0.0, 1e-12, Speed, &length));
  EXPECT_NEAR(length, kPi / 2.0, 1e-9);
}

TEST_F(SplinePieceTest, IntegrandsThatNeverAgreeEndInFailure) {
  const std::vector<double> piece = QuarterCircle(1.0);
  double result = 0.0;
  EXPECT_FALSE(VessaBezierIntegrate(piece.data(), 3, 0.0, 0.0, 1.0, 1, 1, 1e-6, 0.0, NotANumber, &result));
  g_calls = 0;
  EXPECT_FALSE(VessaBezierIntegrate(piece.data(), 3, 0.0, 0.0, 1.0, 1, 1, 1e-6, 0.0, Growing, &result));
  EXPECT_TRUE(std::isfinite(result));
  EXPECT_LT(g_calls, 1000000);  // the halving stopped: a bounded amount of work
}

struct ClosestCase {
  const char* name;
  std::vector<double> piece;
  double offset;
  VessaPoint point;
  bool found;
  VessaPoint foot;
  double distance;
};

TEST_F(SplinePieceTest, ClosestPointTable) {
  const double c3 = 3.0 * kHalfRoot2, c4 = 4.0 * kHalfRoot2, q = 10.0;
  const std::vector<ClosestCase> cases = {
      {"straight piece, point beside the middle",
       Homogeneous({{0, 0}, {1, 0}, {4, 0}, {6, 0}}),
       0.0,
       {2.5, 2.0},
       true,
       {2.5, 0.0},
       2.0},
      {"point on the piece", Homogeneous({{0, 0}, {1, 2}, {3, 2}, {4, 0}}), 0.0, {2.0, 1.5}, true, {2.0, 1.5}, 0.0},
      {"beyond the end, not perpendicular",
       Homogeneous({{0, 0}, {1, 0}, {4, 0}, {6, 0}}),
       0.0,
       {8.0, 1.0},
       false,
       {0, 0},
       0},
      {"before the start, not perpendicular", QuarterCircle(3.0), 0.0, {4.0, -2.0}, false, {0, 0}, 0},
      {"rational quarter circle", QuarterCircle(3.0), 0.0, {q, q}, true, {c3, c3}, q * std::sqrt(2.0) - 3.0},
      {"offset outwards", QuarterCircle(3.0), 1.0, {q, q}, true, {c4, c4}, q * std::sqrt(2.0) - 4.0},
      {"offset, point inside", QuarterCircle(3.0), 1.0, {1.0, 1.0}, true, {c4, c4}, 4.0 - std::sqrt(2.0)},
      {"end exactly perpendicular", QuarterCircle(3.0), 0.0, {5.0, 0.0}, true, {3.0, 0.0}, 2.0},
  };
  for (const ClosestCase& c : cases) {
    double u = -1.0, distance = -1.0;
    VessaPoint foot{0, 0};
    const int k = static_cast<int>(c.piece.size() / 3);
    EXPECT_EQ(VessaBezierClosestPoint(c.piece.data(), k, c.offset, c.point, u, &foot, &distance), c.found) << c.name;
    if (!c.found) continue;
    EXPECT_POINT_NEAR(foot, c.foot, 1e-7) << c.name;
    EXPECT_NEAR(distance, c.distance, 1e-6) << c.name;
    EXPECT_GE(u, 0.0) << c.name;
    EXPECT_LE(u, 1.0) << c.name;
  }
}

TEST_F(SplinePieceTest, RationalMinimumAndMaximum) {
  // Polynomial 4u(1 - u) (denominators 1): maximum 1 at 1/2, minimum 0 at the first end.
  const double hill[] = {0.0, 1.0, 2.0, 1.0, 0.0, 1.0};
  double u = -1.0, value = -1.0;
  ASSERT_TRUE(VessaRationalMinimum(hill, 3, true, u, value));
  EXPECT_NEAR(u, 0.5, 1e-8);
  EXPECT_NEAR(value, 1.0, 1e-12);
  ASSERT_TRUE(VessaRationalMinimum(hill, 3, false, u, value));
  EXPECT_EQ(u, 0.0);
  EXPECT_EQ(value, 0.0);
  // A failing denominator ends the search.
  const double broken[] = {0.0, 1.0, 2.0, 0.0, 0.0, 1.0};
  EXPECT_FALSE(VessaRationalMinimum(broken, 3, false, u, value));
}

TEST_F(SplinePieceTest, ExtremaOfACubicInOrderWithGlobalParameters) {
  // 3u(1 - u)(1 - 2u): a maximum at (3 - sqrt 3)/6 and a minimum at (3 + sqrt 3)/6.
  const double cubic[] = {0.0, 1.0, 1.0, 1.0, -1.0, 1.0, 0.0, 1.0};
  VessaList* list = VessaListNew();
  ASSERT_EQ(VessaRationalExtrema(cubic, 4, 10.0, 20.0, 7, list), 2);
  const auto* first = static_cast<VessaCandidate*>(VessaListFirstData(list));
  const auto* second = static_cast<VessaCandidate*>(VessaListData(VessaListNext(VessaListFirst(list))));
  const double u1 = (3.0 - std::sqrt(3.0)) / 6.0, u2 = (3.0 + std::sqrt(3.0)) / 6.0;
  EXPECT_NEAR(first->parameter, 10.0 + 10.0 * u1, 1e-7);
  EXPECT_NEAR(second->parameter, 10.0 + 10.0 * u2, 1e-7);
  EXPECT_NEAR(first->value, 3.0 * u1 * (1 - u1) * (1 - 2 * u1), 1e-12);
  EXPECT_EQ(first->span, 7);
  VessaListFreeAll(list, VessaFree);

  // A constant function: both ends, kind 0.
  const double flat[] = {2.0, 1.0, 4.0, 2.0, 2.0, 1.0};
  list = VessaListNew();
  ASSERT_EQ(VessaRationalExtrema(flat, 3, 0.0, 1.0, 0, list), 2);
  EXPECT_EQ(static_cast<VessaCandidate*>(VessaListFirstData(list))->kind, 0);
  VessaListFreeAll(list, VessaFree);
}

TEST_F(SplinePieceTest, ZeroWorkingToleranceIsRefusedNotLoopedOn) {
  SetToleranceFactor(0.0);
  const std::vector<double> piece = QuarterCircle(3.0);
  double u, value, distance;
  const double hill[] = {0.0, 1.0, 2.0, 1.0, 0.0, 1.0};
  EXPECT_FALSE(VessaRationalMinimum(hill, 3, true, u, value));
  VessaList* list = VessaListNew();
  EXPECT_EQ(VessaRationalExtrema(hill, 3, 0.0, 1.0, 0, list), 0);
  VessaListFreeAll(list, VessaFree);
  EXPECT_FALSE(VessaBezierClosestPoint(piece.data(), 3, 0.0, {10.0, 10.0}, u, nullptr, &distance));
}

TEST_F(SplinePieceTest, VanishingWorkingToleranceStillEnds) {
  // Pruning by a working tolerance far below double resolution never cuts a branch; the depth cap
  // must end the search, with the right answer.
  SetToleranceFactor(1e-290);
  const std::vector<double> piece = QuarterCircle(3.0);
  double u = -1.0, distance = -1.0;
  VessaPoint foot;
  ASSERT_TRUE(VessaBezierClosestPoint(piece.data(), 3, 0.0, {10.0, 10.0}, u, &foot, &distance));
  EXPECT_NEAR(distance, 10.0 * std::sqrt(2.0) - 3.0, 1e-9);
  EXPECT_NEAR(u, 0.5, 1e-7);
}

}  // namespace
