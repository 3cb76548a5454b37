// 3-D points as values and vectors (equality by Manhattan distance, grid rounding, the flag rules
// of copies and transforms, the point record) and the box tests with their fixed margins.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../Wing3DTestSupport.h"
#include "drawing/values/Matrice.h"
#include "wing/geometry3d/Box3D.h"
#include "wing/geometry3d/Vector3D.h"

using wingtest::Bytes;
using wingtest::FileOf;
using wingtest::P;

namespace {

// Pins down the tolerances of points, vectors and boxes by placing values just inside and just
// outside each limit. Box fills the six bounds in the order min, max for x, y and z, and the box
// tests build their inputs with it. The point tests also follow the flag through copying,
// assignment, transforms and the binary record, which is compared byte for byte with a stored
// fixture. Comparisons with a margin of 0 expect exact values.
CBox3D Box(double x0, double x1, double y0, double y1, double z0, double z1) {
  CBox3D b;
  b.xmin = x0;
  b.xmax = x1;
  b.ymin = y0;
  b.ymax = y1;
  b.zmin = z0;
  b.zmax = z1;
  return b;
}

TEST(Punto3D, EqualityIsManhattanBelowTheGeometricZero) {
  struct Case {
    CPunto3D a, b;
    bool equal;
  };
  const Case cases[] = {
      {P(0, 0, 0), P(4e-8, 4e-8, 0), true},   // 8e-8 in all
      {P(0, 0, 0), P(5e-8, 6e-8, 0), false},  // 1.1e-7: Euclidean would still call it equal
      {P(1, 2, 3), P(1, 2, 3 + 9e-8), true},
      {P(1, 2, 3), P(1 + 4e-8, 2 - 4e-8, 3 + 4e-8), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.Uguale(c.b), c.equal) << c.b.x << " " << c.b.y << " " << c.b.z;
    EXPECT_EQ(c.a.Diverso(c.b), !c.equal);
  }
  // The Manhattan distance adds the absolute differences, 1 + 2 + 4 = 7; the Euclidean one below
  // is the root of 9 + 16.
  EXPECT_DOUBLE_EQ(P(1, 2, 3).DistanzaManhattan(P(0, 4, -1)), 7.0);
  EXPECT_DOUBLE_EQ(P(1, 2, 3).Distanza(P(4, 6, 3)), 5.0);
}

TEST(Punto3D, GridRoundingTakesHalvesAwayFromZero) {
  struct Case {
    double in, step, out;
  };
  // The value is rounded in whole steps: 7.2 at step 0.5 is 14.4 steps, which becomes 14 and gives
  // 7.0. Adding a half and taking the floor would send -2.5 to -2, not -3. The y coordinate
  // carries the negated input, so each row also checks its mirror image.
  const Case cases[] = {{2.5, 1, 3},       {-2.5, 1, -3},       {-2.7, 1, -3},  {-2.3, 1, -2},
                        {-0.004, 0.01, 0}, {0.026, 0.01, 0.03}, {7.2, 0.5, 7.0}};
  for (const Case& c : cases) {
    CPunto3D p(c.in, -c.in, c.in);
    p.ArrotondaAGriglia(c.step);
    EXPECT_NEAR(p.x, c.out, 1e-12) << c.in << " step " << c.step;
    EXPECT_NEAR(p.y, -c.out, 1e-12) << c.in << " step " << c.step;
  }
}

TEST(Punto3D, GridStepThatIsNoLengthLeavesThePoint) {
  for (const double step :
       {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    // Dividing by the step and multiplying back would turn the coordinates into NaN for a zero or
    // infinite step, so such steps must be turned away before any arithmetic.
    CPunto3D p(1.25, -3.5, 7);
    p.ArrotondaAGriglia(step);
    EXPECT_EQ(p.x, 1.25) << step;
    EXPECT_EQ(p.y, -3.5) << step;
    EXPECT_EQ(p.z, 7.0) << step;
  }
}

TEST(Punto3D, CopiesStartWithAClearFlagAndAssignmentKeepsIt) {
  CPunto3D p(1, 2, 3);
  p.flag = 5;
  // The copy constructor and assignment differ on purpose in this check: code that copies a point
  // by construction loses its flag, while assigning to an existing point carries it over.
  const CPunto3D copy(p);
  EXPECT_EQ(copy.flag, 0);
  EXPECT_EQ(copy.z, 3.0);
  CPunto3D assigned;
  assigned = p;
  EXPECT_EQ(assigned.flag, 5);
  EXPECT_EQ(CPunto3D::Somma(p, p).flag, 0);

  const CPunto3D sum = CPunto3D::Somma(P(1, 2, 3), P(10, 20, 30));
  const CPunto3D diff = CPunto3D::Differenza(P(1, 2, 3), P(10, 20, 30));
  EXPECT_POINT_NEAR(sum, 11, 22, 33, 0);
  EXPECT_POINT_NEAR(diff, -9, -18, -27, 0);
  CPunto3D mid;
  mid.PuntoMedio(P(1, 2, 3), P(3, 6, -3));
  EXPECT_POINT_NEAR(mid, 2, 4, 0, 0);
}

TEST(Punto3D, TransformMapsAndClearsTheFlag) {
  CMatrice3D m;
  m.Translate(1, 2, 3, 0);
  CPunto3D p(1, 1, 1);
  p.flag = 4;
  p.Trasforma(m);
  EXPECT_POINT_NEAR(p, 2, 3, 4, 0);
  EXPECT_EQ(p.flag, 0);
}

TEST(Punto3D, RecordIsThreeDoublesAndTheFlagOnlyOnRequest) {
  CPunto3D p(1.5, -2.25, 1000);
  p.flag = 7;
  CMioMemFile with, without;
  ASSERT_TRUE(p.Scrivi(&with, true));
  ASSERT_TRUE(p.Scrivi(&without, false));
  const std::string fixture = wingtest::Fixture("point_array_flags.bin");
  // The fixture's first point starts after the 9-byte version text and the 4-byte count.
  EXPECT_EQ(Bytes(with), fixture.substr(13, 25));
  // Three doubles fill 24 bytes and the flag is the 25th, so the plain record is the flagged one
  // without its last byte.
  EXPECT_EQ(Bytes(without), fixture.substr(13, 24));

  auto f = FileOf(fixture.substr(13, 25));
  CPunto3D back;
  ASSERT_TRUE(back.Leggi(f.get(), true));
  EXPECT_POINT_NEAR(back, 1.5, -2.25, 1000, 0);
  EXPECT_EQ(back.flag, 7);

  EXPECT_FALSE(p.Scrivi(nullptr, true));
  EXPECT_FALSE(back.Leggi(nullptr, false));
  // Twenty bytes hold x, y and half of z. The read must fail without storing the two coordinates
  // it could have read.
  auto shortFile = FileOf(fixture.substr(13, 20));
  CPunto3D untouched(9, 9, 9);
  EXPECT_FALSE(untouched.Leggi(shortFile.get(), false));
  EXPECT_POINT_NEAR(untouched, 9, 9, 9, 0);
}

TEST(Vectors3D, CrossProductLengthAndNormalisation) {
  CPunto3D c;
  ProdottoVettoriale3D(c, P(1, 0, 0), P(0, 1, 0));
  EXPECT_POINT_NEAR(c, 0, 0, 1, 0);
  CPunto3D a(2, 3, 4);
  // The expected result is (-3, 6, -3). Writing x into a before y and z are computed would spoil
  // them, since both still need the old x.
  ProdottoVettoriale3D(a, a, P(5, 6, 7));  // result aliasing an operand
  EXPECT_POINT_NEAR(a, 3 * 7 - 4 * 6, 4 * 5 - 2 * 7, 2 * 6 - 3 * 5, 0);
  EXPECT_DOUBLE_EQ(Lunghezza3D(2, 3, 6), 7.0);

  CPunto3D v(0, 3, 4);
  Normalizza3D(v);
  EXPECT_POINT_NEAR(v, 0, 0.6, 0.8, 1e-15);
  // A length of 1e-11 counts as null and is not divided by, whereas 2e-10 is already long enough
  // to be a vector.
  CPunto3D tiny(1e-11, 0, 0);
  Normalizza3D(tiny);
  EXPECT_EQ(tiny.x, 1e-11);  // left as it is, not zero-filled
  EXPECT_TRUE(tiny.IsNullo());
  EXPECT_FALSE(P(0, 2e-10, 0).IsNullo());
  EXPECT_STREQ(GetVersione100(), "v1.00");
}

TEST(Box3D, EmptyMeansAllSixBoundsNearZero) {
  EXPECT_TRUE(CBox3D().IsVuoto());
  const CBox3D tiny = Box(-9e-6, 9e-6, 0, 5e-6, -1e-6, 0);
  EXPECT_TRUE(tiny.IsVuoto());  // a computed box this small still reads as not computed
  EXPECT_POINT_NEAR(tiny.GetCentro(), 0, 2.5e-6, -0.5e-6, 1e-20);
  // One bound at 1e-5 is enough to make the box count as computed; the other five are still zero.
  EXPECT_FALSE(Box(0, 0, 0, 0, 0, 1e-5).IsVuoto());
  CBox3D b = Box(1, 2, 3, 4, 5, 6);
  EXPECT_DOUBLE_EQ(b.GetDimZ(), 1.0);
  b.Azzera();
  EXPECT_TRUE(b.IsVuoto());
}

TEST(Box3D, ContainmentIsStrictWithAMillimetreThousandth) {
  const CBox3D b = Box(0, 1, 0, 1, 0, 1);
  struct Case {
    double x;
    bool inside;
  };
  // The comparison is strict against bounds widened by 0.001: 1.0009 is inside, 1.001 is not. Only
  // x varies, with y and z held at the middle so that they cannot decide the answer.
  const Case cases[] = {{1 + 0.001, false}, {1 + 0.0009, true}, {0.5, true}, {-0.0009, true}, {0 - 0.001, false}};
  for (const Case& c : cases) EXPECT_EQ(b.ContienePunto(c.x, 0.5, 0.5), c.inside) << c.x;
  EXPECT_TRUE(b.ContieneBox(Box(-0.0005, 1.0005, 0, 1, 0.2, 0.3)));
  EXPECT_FALSE(b.ContieneBox(Box(0.2, 1.5, 0, 1, 0, 1)));
}

TEST(Box3D, OverlapToleratesGapsBelowATenThousandth) {
  const CBox3D a = Box(0, 1, 0, 1, 0, 1);
  struct Case {
    CBox3D other;
    bool meets;
  };
  // The margin is 0.0001 here, ten times smaller than the one for containment. A gap on a single
  // axis is enough to separate the boxes, as the row with z from -3 to -0.00011 shows.
  const Case cases[] = {
      {Box(1.00009, 2, 0, 1, 0, 1), true},                                       // 0.00009 apart on x
      {Box(1.00011, 2, 0, 1, 0, 1), false},                                      // 0.00011 apart
      {Box(0, 1, 0, 1, -3, -0.00011), false},    {Box(0, 1, 1, 2, 0, 1), true},  // touching
      {Box(0.2, 0.3, 0.2, 0.3, 0.2, 0.3), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.Interseca(c.other), c.meets) << c.other.xmin << " " << c.other.zmax;
    EXPECT_EQ(c.other.Interseca(a), c.meets);
  }
  CBox3D u;
  u.Unione(a, Box(-1, 0.5, 2, 3, 0.5, 0.6));
  EXPECT_EQ(u.xmin, -1.0);
  EXPECT_EQ(u.xmax, 1.0);
  EXPECT_EQ(u.ymax, 3.0);
  EXPECT_EQ(u.zmin, 0.0);
  // The union must read both operands before overwriting its own bounds; otherwise the xmin of -1
  // checked below would be lost.
  u.Unione(u, Box(0, 0, 0, 0, 0, 9));  // this as an operand
  EXPECT_EQ(u.zmax, 9.0);
  EXPECT_EQ(u.xmin, -1.0);
}

}  // namespace
