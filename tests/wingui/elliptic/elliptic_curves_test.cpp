// The elliptic wizards' curves over a real two-panel chain: the planform quarter ellipses (true
// ellipse, swept back by shear or by the axes, start angles, one edge only, a root end level with
// the tip point) and the dihedral arc (angle reading, rising and falling, a flat tip refused).
#include <gtest/gtest.h>

#include <cmath>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/element/CadElementTypes.h"
#include "wingui/elliptic/EllipticCurves.h"

namespace elliptic_curves_test {

using wingui::EllipticPlanformCurves;
using wingui::EllipticPlanformParameters;

constexpr double kDeg = 0.017453292519943295;
// The results are splines through points of the arcs: their values between the points differ a
// little from the true ellipse.
constexpr double kFitMM = 0.05;

// Two panels of 300 and 200 mm behind a 200 mm root chord (root TE 0, LE 200, mid-chord 100).
struct Elliptic : ::testing::Test {
  CProgetto project;
  void SetUp() override { wingtest::BuildPanels(project, {{300, 20, 180}, {200, 40, 160}}, 200); }
};

double YAt(CCadElement& curve, double x) {
  CPunto2D p;
  EXPECT_EQ(ValoreCurvaInX(x, curve, p), 1) << x;
  return p.y;
}
void ExpectEnds(CCadElement& curve, double x0, double y0, double x1, double y1) {
  VessaPoint a{}, b{};
  ASSERT_TRUE(curve.GetEndPoint(0, a));
  ASSERT_TRUE(curve.GetEndPoint(1, b));
  EXPECT_NEAR(a.x, x0, 1e-6);
  EXPECT_NEAR(a.y, y0, 1e-6);
  EXPECT_NEAR(b.x, x1, 1e-6);
  EXPECT_NEAR(b.y, y1, 1e-6);
}

TEST(EllipticValues, StartAnglesClampToMinus63And81Degrees) {
  const double cases[][2] = {{-70, -63}, {-63, -63}, {0, 0}, {30, 30}, {81, 81}, {90, 81}};
  for (const auto& c : cases) EXPECT_NEAR(wingui::ReadEdgeStartAngle(c[0]), c[1] * kDeg, 1e-12) << c[0];
}

TEST_F(Elliptic, AllZeroGivesQuarterEllipsesMeetingOnTheMidChordAtTheLastEnd) {
  EllipticPlanformCurves out;
  ASSERT_TRUE(wingui::ComputeEllipticPlanform(project.Pannelli, 0, {}, out));
  ASSERT_EQ(out.le.GetType(), kTypeSpline);
  ASSERT_EQ(out.te.GetType(), kTypeSpline);
  ExpectEnds(out.le, 500, 100, 0, 200);  // tip to root, as the panels' LE curves run
  ExpectEnds(out.te, 0, 0, 500, 100);
  for (double x : {150.0, 300.0, 450.0}) {
    const double h = 100.0 * std::sqrt(1.0 - (x / 500.0) * (x / 500.0));
    EXPECT_NEAR(YAt(out.le, x), 100.0 + h, kFitMM) << x;
    EXPECT_NEAR(YAt(out.te, x), 100.0 - h, kFitMM) << x;
  }
}

TEST_F(Elliptic, SweptBackByShearOrByTheAxesStillJoinsRootAndTip) {
  // F = 40 and an extra 50 mm: tip point (550, 60). u = sqrt(1 - (x / 550)^2) along the span.
  struct Case {
    int type;
    double le300, te300;
  };
  const double u = std::sqrt(1.0 - (300.0 / 550.0) * (300.0 / 550.0));
  const double shear = 40.0 * 300.0 / 550.0;
  const Case cases[] = {
      {wingui::kLinearSweep, 100.0 + 100.0 * u - shear, 100.0 - 100.0 * u - shear},
      // The LE semi-axis grows to 140, the TE one shrinks to 60, both about y = 60.
      {wingui::kEllipticSweep, 60.0 + 140.0 * u, 60.0 - 60.0 * u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EllipticPlanformParameters p;
    p.leadingEdgeType = p.trailingEdgeType = c.type;
    p.sweepMM = 40.0;
    p.extraMM = 50.0;
    EllipticPlanformCurves out;
    ASSERT_TRUE(wingui::ComputeEllipticPlanform(project.Pannelli, 0, p, out));
    ExpectEnds(out.le, 550, 60, 0, 200);
    ExpectEnds(out.te, 0, 0, 550, 60);
    EXPECT_NEAR(YAt(out.le, 300), c.le300, kFitMM);
    EXPECT_NEAR(YAt(out.te, 300), c.te300, kFitMM);
  }
}

TEST_F(Elliptic, StartAnglesKeepTheEndsOnTheRootPointsOfTheSelectedPanel) {
  const CPannello& b = *project.Pannelli[1];
  for (double degrees : {-63.0, -20.0, 45.0, 81.0}) {
    SCOPED_TRACE(degrees);
    EllipticPlanformParameters p;
    p.leadingEdgeAngle = p.trailingEdgeAngle = wingui::ReadEdgeStartAngle(degrees);
    EllipticPlanformCurves out;
    ASSERT_TRUE(wingui::ComputeEllipticPlanform(project.Pannelli, 1, p, out));
    const double ym = (b.yTEStartMM + b.yLEStartMM) / 2.0;
    ExpectEnds(out.le, 500, ym, 300, b.yLEStartMM);
    ExpectEnds(out.te, 300, b.yTEStartMM, 500, ym);
  }
}

TEST_F(Elliptic, OnlyTheAskedEdgesAreComputedAndALevelRootEndFails) {
  // The root LE lies 100 above the mid-chord, the root TE 100 below: a swept-back value of -100
  // (linear) puts the tip point level with the root LE point, +100 level with the root TE point.
  struct Case {
    int edges;
    double swept;
    bool ok;
    int leType, teType;
  };
  const Case cases[] = {
      {wingui::kTrailingEdgeOnly, 0.0, true, 0, kTypeSpline},
      {wingui::kLeadingEdgeOnly, 0.0, true, kTypeSpline, 0},
      {wingui::kLeadingEdgeOnly, -100.0, false, 0, 0},
      {wingui::kTrailingEdgeOnly, -100.0, true, 0, kTypeSpline},
      {wingui::kTrailingEdgeOnly, 100.0, false, 0, 0},
      {wingui::kBothEdges, 100.0, false, 0, 0},  // the LE alone would have worked
      {wingui::kBothEdges, -100.0, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.edges << " " << c.swept);
    EllipticPlanformParameters p;
    p.edgeChoice = c.edges;
    p.sweepMM = c.swept;
    EllipticPlanformCurves out;
    EXPECT_EQ(wingui::ComputeEllipticPlanform(project.Pannelli, 0, p, out), c.ok);
    EXPECT_EQ(out.le.GetType(), c.leType);
    EXPECT_EQ(out.te.GetType(), c.teType);
  }
  EllipticPlanformCurves out;
  EXPECT_FALSE(wingui::ComputeEllipticPlanform(project.Pannelli, 2, {}, out)) << "no such panel";
}

TEST(EllipticDihedralValues, StartWithin60AndEndPastStartAndAtMost88) {
  struct Case {
    double start, end, startOut, endOut;
  };
  const Case cases[] = {
      {0, 60.0 / kDeg, 0, 88},  // the stored first value is radians: far beyond 88 degrees
      {10, 5, 10, 11},         {10, 10.5, 10, 11}, {-70, -80, -60, -59},
      {70, 95, 60, 88},        {30, 45, 30, 45},   {60, 40, 60, 61},
  };
  for (const Case& c : cases) {
    const wingui::EllipticDihedralAngles a = wingui::ReadDihedralAngles(c.start, c.end);
    EXPECT_NEAR(a.startRad, c.startOut * kDeg, 1e-12) << c.start << " " << c.end;
    EXPECT_NEAR(a.endRad, c.endOut * kDeg, 1e-12) << c.start << " " << c.end;
  }
}

TEST_F(Elliptic, DihedralArcRisesOrFallsFromTheRootHeightToTheTipHeight) {
  // Start angle 0: the arc leaves the root level; with end angle e, x = 500 sin(phi) / sin(e) and
  // the height is hT (1 - cos(phi)) / (1 - cos(e)).
  const wingui::EllipticDihedralAngles angles = wingui::ReadDihedralAngles(0.0, 60.0);
  const double e = 60.0 * kDeg;
  for (double tip : {50.0, -40.0}) {
    SCOPED_TRACE(tip);
    CCadElement out(0);
    ASSERT_TRUE(wingui::ComputeEllipticDihedral(project.Pannelli, 0, angles, tip, out));
    ASSERT_EQ(out.GetType(), kTypeSpline);
    ExpectEnds(out, 0, 0, 500, tip);
    for (double x : {100.0, 250.0, 400.0}) {
      const double phi = std::asin(x * std::sin(e) / 500.0);
      EXPECT_NEAR(YAt(out, x), tip * (1.0 - std::cos(phi)) / (1.0 - std::cos(e)), kFitMM) << x;
    }
  }
}

TEST_F(Elliptic, DihedralStartsAtTheSelectedPanelsRootHeightAndAFlatTipFails) {
  project.Pannelli[0]->DiedroAngolo = 0.1;
  project.Pannelli.ConcatenaPannelli(0);
  const double h1 = project.Pannelli[1]->elevationStartMM;
  ASSERT_GT(h1, 1.0);
  const wingui::EllipticDihedralAngles angles = wingui::ReadDihedralAngles(20.0, 70.0);
  CCadElement out(0);
  ASSERT_TRUE(wingui::ComputeEllipticDihedral(project.Pannelli, 1, angles, h1 + 30.0, out));
  ExpectEnds(out, 300, h1, 500, h1 + 30.0);
  struct Case {
    int selected;
    double tip;
  };
  const Case refused[] = {{1, h1}, {0, 0.0}, {2, 30.0}};
  for (const Case& c : refused) {
    EXPECT_FALSE(wingui::ComputeEllipticDihedral(project.Pannelli, c.selected, angles, c.tip, out)) << c.selected;
    EXPECT_EQ(out.GetType(), 0) << "no curve is left from an earlier run";
  }
}

}  // namespace elliptic_curves_test
