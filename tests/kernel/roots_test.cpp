// the linear, power-form and Bernstein quadratic root finders, as tables of
// coefficients with the expected count, roots and multiplicities, under the start-up tolerances.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/Roots.h"
#include "kernel/Tolerance.h"

namespace {

// Feeds tables of coefficients to the linear, power-form and Bernstein quadratic finders and
// compares count, roots and multiplicities with known answers. Each table row goes through
// ExpectRoots, most of them at several scales, since multiplying a polynomial by a nonzero factor
// leaves its roots alone. A count of -1 stands for a polynomial that vanishes everywhere, as
// opposed to 0 for one without real roots. Output arrays start with sentinels (99 and 7), so a
// slot the finder leaves untouched shows up. Expected roots are listed in ascending order.
struct RootCase {
  const char* name;
  double a, b, c;
  int count;
  std::vector<double> roots;
  std::vector<int> multiplicities;
};

// The fixture's scope_ is constructed before SetUp changes the tolerances and destroyed after the
// test body, so its lifetime encloses the change.
class RootsTest : public ::testing::Test {
 protected:
  void SetUp() override { VessaSetStartupTolerances(); }
  VessaToleranceScope scope_;
};

// Both multiplicity slots are read whatever the count, so mult must point at two ints even for a
// linear case. roots is read only as far as the row lists roots, which lets the linear test pass
// the address of a single double. A wrong count leaves this function but not the caller's loop, so
// later rows still run.
void ExpectRoots(const RootCase& k, int count, const double* roots, const int* mult, double scale) {
  SCOPED_TRACE(::testing::Message() << k.name << " scaled by " << scale);
  ASSERT_EQ(count, k.count);
  for (int i = 0; i < 2; ++i) {
    if (i < static_cast<int>(k.roots.size())) {
      EXPECT_NEAR(roots[i], k.roots[i], 1e-9) << "root " << i;
      EXPECT_EQ(mult[i], k.multiplicities[i]) << "multiplicity " << i;
    } else {
      EXPECT_EQ(mult[i], 0) << "unwritten multiplicity " << i;
    }
  }
}

TEST_F(RootsTest, LinearCases) {
  const RootCase cases[] = {
      {"2x - 4", 2, -4, 0, 1, {2.0}, {1}},
      {"-0.5x + 1", -0.5, 1, 0, 1, {2.0}, {1}},
      {"0x + 3 has no root", 0, 3, 0, 0, {}, {}},
      {"0x + 0 vanishes", 0, 0, 0, -1, {}, {}},
      {"leading within working tolerance", 0.005, 3, 0, 0, {}, {}},
  };
  for (const RootCase& k : cases) {
    double root = 99.0;
    // Slot 0 must be overwritten, with 0 when there is no root. Slot 1 is preset to 0 because a
    // linear finder has one root at most and ExpectRoots checks both.
    int mult[2] = {7, 0};
    int n = VessaLinearRoot(k.a, k.b, &root, mult);
    ExpectRoots(k, n, &root, mult, 1.0);
  }
  double root = 0.0;
  EXPECT_EQ(VessaLinearRoot(4, 2, &root, nullptr), 1);
  EXPECT_DOUBLE_EQ(root, -0.5);
}

const RootCase kQuadratic[] = {
    {"x^2 - 2x + 1 double root", 1, -2, 1, 1, {1.0}, {2}},
    {"x^2 + 1 no root", 1, 0, 1, 0, {}, {}},
    {"all zero vanishes", 0, 0, 0, -1, {}, {}},
    {"x^2 - 4 with b = 0", 1, 0, -4, 2, {-2.0, 2.0}, {1, 1}},
    {"2x^2 - 6x + 4", 2, -6, 4, 2, {1.0, 2.0}, {1, 1}},
    {"-2x^2 + 6x - 4 ascending too", -2, 6, -4, 2, {1.0, 2.0}, {1, 1}},
    {"0x^2 + 2x - 4 linear", 0, 2, -4, 1, {2.0}, {1}},
    {"x^2 + 3x + 5 no root", 1, 3, 5, 0, {}, {}},
    {"x^2 double root 0", 1, 0, 0, 1, {0.0}, {2}},
    {"x^2 + x roots -1 and 0", 1, 1, 0, 2, {-1.0, 0.0}, {1, 1}},
    {"-x^2 + 9", -1, 0, 9, 2, {-3.0, 3.0}, {1, 1}},
    {"0x^2 + 0x + 5 no root", 0, 0, 5, 0, {}, {}},
};

TEST_F(RootsTest, QuadraticCases) {
  for (const RootCase& k : kQuadratic) {
    // A negative scale flips the leading sign, which would swap the roots of a finder that did not
    // order them. At 0.1 the smallest nonzero row still sums to 0.1, above the working tolerance
    // 0.01.
    for (double scale : {1.0, 1e6, -1e6, 0.1}) {
      if (k.count == -1 && scale != 1.0) continue;  // a vanishing polynomial stays zero
      double roots[2] = {99.0, 99.0};
      int mult[2] = {7, 7};
      int n = VessaQuadraticRoots(k.a * scale, k.b * scale, k.c * scale, roots, mult);
      ExpectRoots(k, n, roots, mult, scale);
    }
  }
}

TEST_F(RootsTest, CoefficientsWithinWorkingToleranceVanish) {
  // |a| + |b| + |c| = 0.004 is not above the working tolerance 0.01: the polynomial is zero.
  double roots[2];
  int mult[2] = {7, 7};
  EXPECT_EQ(VessaQuadraticRoots(0.001, -0.002, 0.001, roots, mult), -1);
  EXPECT_EQ(mult[0], 0);
  EXPECT_EQ(mult[1], 0);
  // These are the coefficients of (1, 0, -1) times 0.001: they sum to 0.002 in magnitude, so the
  // root at one half is not reported.
  EXPECT_EQ(VessaBernsteinQuadraticRoots(0.001, 0.0, -0.001, roots, mult), -1);
}

TEST_F(RootsTest, QuadraticWithoutMultiplicityArray) {
  double roots[2];
  EXPECT_EQ(VessaQuadraticRoots(1, -3, 2, roots, nullptr), 2);
  EXPECT_DOUBLE_EQ(roots[0], 1.0);
  EXPECT_DOUBLE_EQ(roots[1], 2.0);
}

// Here a, b, c weigh (1-t)^2, 2t(1-t) and t^2, so the power form is (a - 2b + c)t^2 + 2(b - a)t +
// a. For (1, 0.5, 0) the leading term cancels and 1 - t leaves one simple root. Roots outside [0,
// 1] are expected too, such as 2 for (0, 1, 1).
const RootCase kBernstein[] = {
    {"(1, 0, -1) crosses at one half", 1, 0, -1, 1, {0.5}, {1}},
    // The Part's edge list names (1, 1, 0) as "the double root 1", but (1-t)^2 + 2t(1-t) =
    // (1-t)(1+t): its own step 4 gives the simple roots -1 and 1, which is what we check. The
    // double root 1 belongs to (1, 0, 0) = (1-t)^2.
    {"(1, 1, 0) roots -1 and 1 (step 4)", 1, 1, 0, 2, {-1.0, 1.0}, {1, 1}},
    {"(1, 0, 0) double root 1", 1, 0, 0, 1, {1.0}, {2}},
    {"(0, 1, 1) roots 0 and 2", 0, 1, 1, 2, {0.0, 2.0}, {1, 1}},
    {"(1, 0.5, 0) single root 1", 1, 0.5, 0, 1, {1.0}, {1}},
    {"(1, -1, 0) roots 1/3 and 1", 1, -1, 0, 2, {1.0 / 3.0, 1.0}, {1, 1}},
    {"(0, 0, 1) double root 0", 0, 0, 1, 1, {0.0}, {2}},
    {"(0, 1, 2) single root 0", 0, 1, 2, 1, {0.0}, {1}},
    {"(1, -1, 1) touches at one half", 1, -1, 1, 1, {0.5}, {2}},
    {"(1, 0, 1) never zero", 1, 0, 1, 0, {}, {}},
    {"all zero vanishes", 0, 0, 0, -1, {}, {}},
};

TEST_F(RootsTest, BernsteinCases) {
  for (const RootCase& k : kBernstein) {
    for (double scale : {1.0, 1e6, -1e6}) {
      if (k.count == -1 && scale != 1.0) continue;
      double roots[2] = {99.0, 99.0};
      int mult[2] = {7, 7};
      int n = VessaBernsteinQuadraticRoots(k.a * scale, k.b * scale, k.c * scale, roots, mult);
      ExpectRoots(k, n, roots, mult, scale);
    }
  }
}

TEST_F(RootsTest, BernsteinRootsZeroTheCurve) {
  // (2, -3, 1): B(t) = 2(1-t)^2 - 6t(1-t) + t^2, evaluated at each reported root.
  double roots[2];
  int mult[2];
  // In power form this is 9t^2 - 10t + 2, with irrational roots near 0.262 and 0.849, so they are
  // checked by substitution instead of against a table.
  int n = VessaBernsteinQuadraticRoots(2, -3, 1, roots, mult);
  ASSERT_EQ(n, 2);
  EXPECT_LT(roots[0], roots[1]);
  for (int i = 0; i < n; ++i) {
    double t = roots[i];
    EXPECT_NEAR(2 * (1 - t) * (1 - t) - 6 * t * (1 - t) + t * t, 0.0, 1e-12);
  }
}

}  // namespace
