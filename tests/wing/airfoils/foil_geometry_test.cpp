// The panel-geometry object: its splines, curvature, the load limits with their messages, node
// distribution (count, corners kept as nodes), and the shape changes: unchanged values leave the
// airfoil alone, nothing to scale is refused, nose radius and trailing-edge gap read back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "AirfoilTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/airfoils/FoilGeometry.h"
#include "wing/airfoils/Profilo.h"

namespace {

// A NACA 4-digit section in percent of chord, n points per surface by cosine spacing.
CProfilo Naca(double camber, double camberX, double thickness, int n = 60) {
  CProfilo p;
  p.name_ = "naca";
  for (int i = 0; i < n; ++i) {
    const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / (n - 1)));
    const double t = 5 * thickness *
                     (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
    double yc = 0.0, slope = 0.0;
    if (camber > 0) {
      const double m = camber, pp = camberX;
      yc =
          x < pp ? m / (pp * pp) * (2 * pp * x - x * x) : m / ((1 - pp) * (1 - pp)) * (1 - 2 * pp + 2 * pp * x - x * x);
      slope = x < pp ? 2 * m / (pp * pp) * (pp - x) : 2 * m / ((1 - pp) * (1 - pp)) * (pp - x);
    }
    const double th = std::atan(slope);
    p.upper_.AddXY(100 * (x - t * std::sin(th)), 100 * (yc + t * std::cos(th)), 1);
    p.lower_.AddXY(100 * (x + t * std::sin(th)), 100 * (yc - t * std::cos(th)), 1);
  }
  return p;
}

}  // namespace

TEST(FoilGeometry, SplineReproducesAParabolaAndItsDerivatives) {
  const double s[] = {0.0, 0.3, 0.5, 1.2, 2.0};
  double x[5], xs[5];
  for (int i = 0; i < 5; ++i) x[i] = 2 * s[i] * s[i] - s[i] + 1;
  CFoilGeometry::splind(x, xs, s, 5, CFoilGeometry::kZeroThird, CFoilGeometry::kZeroThird);
  for (double at : {0.1, 0.4, 0.9, 1.7}) {
    EXPECT_NEAR(CFoilGeometry::SplineValue(at, x, xs, s, 5), 2 * at * at - at + 1, 1e-12);
    EXPECT_NEAR(CFoilGeometry::SplineDerivative(at, x, xs, s, 5), 4 * at - 1, 1e-12);
    EXPECT_NEAR(CFoilGeometry::SplineSecondDerivative(at, x, xs, s, 5), 4.0, 1e-9);
  }
}

TEST(FoilGeometry, CurvatureOfACircleIsOneOverItsRadius) {
  wing::FoilContour c;
  const double r = 0.2;
  for (int i = 0; i <= 40; ++i) {
    const double a = 2 * std::numbers::pi * i / 40;
    c.x.push_back(r * std::cos(a)), c.y.push_back(r * std::sin(a));
  }
  c.Resize(c.Count());
  c.Spline();
  EXPECT_NEAR(std::abs(CFoilGeometry::Curvature(c.s[20] + 0.01, c)), 1 / r, 1e-3 / r);
}

TEST(FoilGeometry, BufferLimitsAreRefusedWithTheirMessages) {
  platform::ScopedRecordingSink sink;
  CFoilGeometry g;
  g.buffer.x = {1, 0}, g.buffer.y = {0, 0};
  g.buffer.Resize(2);
  EXPECT_FALSE(g.Preprocess());  // three points at least

  g.Initialize();
  for (int i = 0; i < 301; ++i) g.buffer.x.push_back(std::cos(i * 0.02)), g.buffer.y.push_back(std::sin(i * 0.02));
  g.buffer.Resize(301);
  g.buffer.Spline();
  EXPECT_FALSE(g.abcopy());
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text,
            "Maximum number of panel nodes: 300\nNumber of buffer airfoil points: 301\n"
            "Current airfoil cannot be set\nTry executing PANE at top level instead");
}

TEST(FoilGeometry, PanellingGivesTheNodeCountAndKeepsACornerAsANode) {
  // A section with a sharp corner on the upper surface at 60 % of chord, given as a doubled point.
  CProfilo p = Naca(0.02, 0.4, 0.12);
  int corner = 0;
  while (p.upper_[corner]->x < 60) ++corner;
  p.upper_.InsertAt(corner, *p.upper_[corner]);
  CProfilo panelled = p;
  panelled.RipannellaPanGen(120, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);
  const CPunto2D c = *p.upper_[corner];
  bool found = false;
  for (int i = 0; i < panelled.upper_.GetSize(); ++i)
    found = found || std::hypot(panelled.upper_[i]->x - c.x, panelled.upper_[i]->y - c.y) < 1e-9;
  EXPECT_TRUE(found);
  // 120 nodes plus the corner; the lower surface repeats the leading edge.
  EXPECT_EQ(panelled.upper_.GetSize() + panelled.lower_.GetSize() - 1, 121);
  EXPECT_LT(airfoiltest::MaxDistance(panelled, p), 0.01);

  CProfilo tooMany = Naca(0, 0.4, 0.12);
  const CProfilo before = tooMany;
  tooMany.RipannellaPanGen(400, 1.0f, 0.15f, 0.2f, 1.0f, 1.0f, 1.0f, 1.0f);  // refused: unchanged
  EXPECT_EQ(tooMany.upper_.GetSize(), before.upper_.GetSize());
}

TEST(FoilGeometry, UnchangedValuesLeaveTheAirfoilAlone) {
  CProfilo p = Naca(0.04, 0.4, 0.15);
  double t, xt, c, xc, r, g;
  p.CalcolaParametriGeometrici(t, xt, c, xc, r, g);
  EXPECT_NEAR(t, 0.15, 0.002);
  // Camber is the midpoint of the surfaces at the same x, not the formula's mean line, from which
  // a 15 % section's thickness (laid off normal to the mean line) moves it by a few tenths of a percent.
  EXPECT_NEAR(c, 0.04, 0.004);
  EXPECT_NEAR(xc, 0.4, 0.03);
  const CProfilo before = p;
  ASSERT_TRUE(p.ModificaGeometria(t + 0.00005, xt, c, xc - 0.00005, r, g));
  ASSERT_EQ(p.upper_.GetSize(), before.upper_.GetSize());
  for (int i = 0; i < p.upper_.GetSize(); ++i) EXPECT_EQ(p.upper_[i]->y, before.upper_[i]->y);
}

TEST(FoilGeometry, NothingToScaleIsRefusedAndLeavesTheAirfoil) {
  struct Case {
    const char* what;
    CProfilo airfoil;
    double newThickness, newCamber;
  };
  CProfilo plate;
  for (int i = 0; i <= 10; ++i) plate.upper_.AddXY(10 * i, 0, 1), plate.lower_.AddXY(10 * i, 0, 1);
  const std::vector<Case> cases = {
      {"flat plate given a thickness", plate, 0.1, 0.0},
      {"symmetric section given a camber", Naca(0, 0.4, 0.12), 0.12, 0.03},
  };
  for (const Case& k : cases) {
    CProfilo p = k.airfoil;
    double t, xt, c, xc, r, g;
    p.CalcolaParametriGeometrici(t, xt, c, xc, r, g);
    const CProfilo before = p;
    EXPECT_FALSE(p.ModificaGeometria(k.newThickness, xt, k.newCamber, xc, r, g)) << k.what;
    for (int i = 0; i < p.upper_.GetSize(); ++i) EXPECT_EQ(p.upper_[i]->y, before.upper_[i]->y) << k.what;
  }
}

TEST(FoilGeometry, NoseRadiusGapAndHighPointChangesReadBack) {
  CProfilo p = Naca(0.02, 0.4, 0.12);
  double t, xt, c, xc, r, g;
  p.CalcolaParametriGeometrici(t, xt, c, xc, r, g);
  ASSERT_GT(r, 0.0);

  CProfilo blunt = p;
  ASSERT_TRUE(blunt.ModificaGeometria(t, xt, c, xc, 2 * r, g));
  double t2, xt2, c2, xc2, r2, g2;
  blunt.CalcolaParametriGeometrici(t2, xt2, c2, xc2, r2, g2);
  EXPECT_NEAR(r2 / r, 2.0, 0.2);

  CProfilo open = p;
  ASSERT_TRUE(open.ModificaGeometria(t, xt, c, xc, r, 0.01));
  EXPECT_NEAR(open.SpessoreBordoUscitaRelativo(), 0.01, 1e-4);

  CProfilo moved = p;
  ASSERT_TRUE(moved.ModificaGeometria(t, 0.4, c, 0.5, r, g));
  moved.CalcolaParametriGeometrici(t2, xt2, c2, xc2, r2, g2);
  EXPECT_NEAR(xc2, 0.5, 0.01);
  EXPECT_NEAR(xt2, 0.4, 0.01);
  EXPECT_NEAR(t2, t, 0.001);
}
