// The elliptic wizards' OK over a real two-panel chain: the curves cut into the panels' edges and
// dihedral with their end values, and every refusal (no curve, crossing edges, a flat dihedral)
// leaving the project's panels exactly as they were.
#include <gtest/gtest.h>

#include <cmath>

#include "../../wing/WingModelTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/elliptic/EllipticApply.h"

namespace {

using wingui::EllipticPlanformCurves;
using wingui::EllipticPlanformParameters;

// Slack for heights read off a spline, which follows the true ellipse closely but not exactly
// between its points. Checks on span positions and on values read from one and the same curve use
// 1e-6 instead.
constexpr double kFitMM = 0.05;

// The panel values a refused run must not touch. The defaulted comparison is exact, so even a
// value rewritten with a rounding difference counts as a change.
struct Plan {
  std::vector<double> le, te, rise;
  std::vector<int> dihedralKind;
  bool operator==(const Plan&) const = default;
};
Plan Snapshot(const CArrayPannelli& panels) {
  Plan s;
  for (int i = 0; i < panels.GetSize(); ++i) {
    s.le.push_back(panels[i]->yLEFineMM);
    s.te.push_back(panels[i]->yTEFineMM);
    s.rise.push_back(panels[i]->DiedroElevazioneMM);
    s.dihedralKind.push_back(panels[i]->DiedroTipo);
  }
  return s;
}

// Two panels of 300 and 200 mm behind a 200 mm root chord (root TE 0, LE 200).
struct EllipticApply : ::testing::Test {
  CProgetto project;
  platform::ScopedRecordingSink sink;
  // Each triple gives the panel's length, then TE and LE at its end, so the panels end at x = 300
  // and x = 500 with chords of 160 and 120.
  void SetUp() override { wingtest::BuildPanels(project, {{300, 20, 180}, {200, 40, 160}}, 200); }
  bool Run(const EllipticPlanformParameters& p) {
    EllipticPlanformCurves curves;
    // The result is ignored on purpose: when no curve could be computed, the empty one goes on to
    // the apply step, which has to refuse it by itself.
    wingui::ComputeEllipticPlanform(project.Pannelli, 0, p, curves);
    return wingui::ApplyEllipticPlanform(project.Pannelli, 0, p.edgeChoice, curves);
  }
};

TEST_F(EllipticApply, TheEllipsesBecomeTheEdgesOfEveryPanelFromTheSelectedOne) {
  EllipticPlanformParameters p;
  p.extraMM = 50.0;  // tip point (550, 100)
  ASSERT_TRUE(Run(p));
  CArrayPannelli& chain = project.Pannelli;
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    const double x = chain[i]->xEndMM;
    // Half the chord left at x. At 300 it is about 83.8, giving LE 183.8 and TE 16.2; at 500 it is
    // about 41.7, giving LE 141.7 and TE 58.3.
    const double h = 100.0 * std::sqrt(1.0 - (x / 550.0) * (x / 550.0));
    EXPECT_NEAR(chain[i]->yLEFineMM, 100.0 + h, kFitMM);
    EXPECT_NEAR(chain[i]->yTEFineMM, 100.0 - h, kFitMM);
    VessaPoint tip{}, root{};
    // LE curves run from tip to root, against the order of the chain, so end 0 must lie at the
    // panel's xEndMM and end 1 at its xStartMM.
    ASSERT_TRUE(chain[i]->CurvaLE.GetEndPoint(0, tip));
    ASSERT_TRUE(chain[i]->CurvaLE.GetEndPoint(1, root));
    EXPECT_NEAR(tip.x, x, 1e-6) << "the LE piece runs from the tip end";
    EXPECT_NEAR(root.x, chain[i]->xStartMM, 1e-6);
  }
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(EllipticApply, OnlyTheTrailingEdgeLeavesTheLeadingEdgeAlone) {
  const Plan before = Snapshot(project.Pannelli);
  EllipticPlanformParameters p;
  p.edgeChoice = wingui::kTrailingEdgeOnly;
  p.extraMM = 50.0;
  ASSERT_TRUE(Run(p));
  const Plan after = Snapshot(project.Pannelli);
  EXPECT_EQ(after.le, before.le);
  EXPECT_NE(after.te, before.te);
}

TEST_F(EllipticApply, RefusalsLeaveThePanelsUnchanged) {
  const std::string crossing =
      platform::FormatString(platform::kStrPanelEdgesCross, {project.Pannelli.GetNomePannello(1)});
  struct Case {
    const char* what;
    int edges;
    double swept;
    std::vector<std::string> messages;
  };
  // A positive swept-back value lowers the tip point from the mid-chord at y = 100. With -100 it
  // rises to 200, the root LE height, and no ellipse is left. With 150 it drops to -50: the
  // sheared LE is about 102 at x = 300, still above the TE at 20, but about 5 at x = 500, below
  // the TE at 40, so only the second panel is named.
  const Case cases[] = {
      {"root LE level with the tip point: no curve, no message", wingui::kLeadingEdgeOnly, -100.0, {}},
      {"LE sheared below the second panel's TE end", wingui::kLeadingEdgeOnly, 150.0, {crossing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sink->Clear();
    const Plan before = Snapshot(project.Pannelli);
    EllipticPlanformParameters p;
    p.edgeChoice = c.edges;
    p.sweepMM = c.swept;
    p.extraMM = 50.0;
    EXPECT_FALSE(Run(p));
    // In the crossing case the first panel alone would have accepted its new edge, so this also
    // shows that nothing is written before the whole chain has passed.
    EXPECT_EQ(Snapshot(project.Pannelli), before);
    std::vector<std::string> shown;
    for (const auto& m : sink->Messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, c.messages);
  }
}

TEST_F(EllipticApply, TheDihedralArcBecomesElevationsAlongThePanels) {
  const wingui::EllipticDihedralAngles angles = wingui::ReadDihedralAngles(0.0, 60.0);
  CCadElement curve(0);
  ASSERT_TRUE(wingui::ComputeEllipticDihedral(project.Pannelli, 0, angles, 50.0, curve));
  CPunto2D mid;
  // The height where the panels join, about 14.56 here, is taken from the same curve that is
  // applied, which is why the rises below can be checked to 1e-6.
  ASSERT_EQ(ValoreCurvaInX(300.0, curve, mid), 1);
  ASSERT_TRUE(wingui::ApplyEllipticDihedral(project.Pannelli, 0, curve));
  CArrayPannelli& chain = project.Pannelli;
  EXPECT_EQ(chain[0]->DiedroTipo, wing::kDihedralFromElevation);
  EXPECT_EQ(chain[1]->DiedroTipo, wing::kDihedralFromElevation);
  EXPECT_NEAR(chain[0]->DiedroElevazioneMM, mid.y, 1e-6);
  // A panel stores its own rise, not its height above the root: the second one gets what is left
  // of the 50 mm, about 35.44.
  EXPECT_NEAR(chain[1]->DiedroElevazioneMM, 50.0 - mid.y, 1e-6);
  EXPECT_NEAR(chain[1]->elevationEndMM, 50.0, 1e-6);
}

TEST_F(EllipticApply, AFlatDihedralLeavesThePanelsUnchanged) {
  const Plan before = Snapshot(project.Pannelli);
  CCadElement curve(0);
  // A tip height of 0 equals the root height, so no arc is made and the curve keeps type 0, which
  // the apply step must then refuse too.
  EXPECT_FALSE(wingui::ComputeEllipticDihedral(project.Pannelli, 0, wingui::ReadDihedralAngles(0, 60), 0.0, curve));
  EXPECT_FALSE(wingui::ApplyEllipticDihedral(project.Pannelli, 0, curve));
  EXPECT_EQ(Snapshot(project.Pannelli), before);
}

}  // namespace
