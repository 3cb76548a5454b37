// The rib computation of a whole wing: every rib section of a swept, dihedralled, washed-out
// two-panel wing is a simple closed loop with the panel's chord and twist at its station; the
// dihedral break is shared by the joint ribs; the root rib tilts only when the half wings meet.
#include <gtest/gtest.h>

#include <cmath>

#include "../WingModelTestSupport.h"
#include "drawing/values/ModelTolerances.h"
#include "platform/messages/Progress.h"

namespace {

// Counts the steps reported and remembers the last.
struct CountingProgress : platform::IProgress {
  int steps = 0;
  bool Step(std::uint64_t, std::uint64_t) override {
    ++steps;
    return true;
  }
};

// Two swept panels (the second also tapered), dihedral by angle, washout 0 -> 0.03 -> 0.07.
void BuildSweptWing(CProgetto& project, double dihedral1, double dihedral2) {
  wingtest::BuildPanels(project, {{300, 30, 220}, {250, 70, 180}}, 200);
  CArrayPannelli& chain = project.Pannelli;
  chain[0]->DiedroAngolo = dihedral1;
  chain[1]->DiedroAngolo = dihedral2;
  chain[0]->WashoutAngoloFine = 0.03;
  chain[1]->WashoutTipoInizio = wing::kWashoutInherited;
  chain[1]->WashoutAngoloFine = 0.07;
  chain.ConcatenaPannelli(0);
  chain.CreaCurveDefault();
  wingtest::PlaceRibs(project, 4);
}

// Washout given at the panel ends varies linearly in angle along each panel.
double ExpectedWashout(const CPannello& panel, double abscissa) {
  const double a1 = panel.Id == 1 ? 0.0 : 0.03;
  const double a2 = panel.Id == 1 ? 0.03 : 0.07;
  return a1 + (a2 - a1) * abscissa / panel.LunghezzaMM;
}

void ExpectSoundSection(const CPannello& panel, const CCentina& rib) {
  const CSezioneCentina& s = rib.section;
  const std::string where = "panel " + std::to_string(panel.Id) + " at " + std::to_string(rib.abscissa);
  ASSERT_TRUE(s.valid) << where;
  ASSERT_EQ(s.region.GetType(), kTypeRegion) << where;
  EXPECT_TRUE(wingtest::BoundaryIsSimpleLoop(s.region)) << where;
  const double chord =
      std::hypot(rib.leadingEdgePoint.x - rib.trailingEdgePoint.x, rib.leadingEdgePoint.y - rib.trailingEdgePoint.y);
  EXPECT_NEAR(s.chord, chord, 1e-9) << where;
  EXPECT_NEAR(s.upper[s.upper.GetSize() - 1]->x - s.upper[0]->x, chord, chord * 0.005) << where;
  EXPECT_NEAR(s.washoutAngle, ExpectedWashout(panel, rib.abscissa), 1e-12) << where;
  // In 3-D the chord line (leading edge to the closing trailing-edge point) is turned by the
  // washout: its rise out of the chordwise direction is the twist whatever the dihedral does.
  const CPunto3D& le = *s.upper3D.GetAt(0);
  const CPunto3D& te = *s.upper3D.GetAt(s.upper3D.GetSize() - 1);
  const double rise = std::hypot(te.y - le.y, te.z - le.z);
  EXPECT_NEAR(std::asin(rise / std::hypot(te.x - le.x, rise)), std::fabs(s.washoutAngle), 1e-4) << where;
  EXPECT_NEAR(std::hypot(te.x - le.x, rise), chord, chord * 0.005) << where;
}

TEST(WingRibs, EveryRibSectionOfASweptWingIsSound) {
  CProgetto project;
  BuildSweptWing(project, 0.08, 0.08);
  CountingProgress progress;
  ASSERT_EQ(project.Pannelli.CalcolaCentine(&progress), 1);
  EXPECT_GT(progress.steps, 0);
  for (int i = 0; i < project.Pannelli.GetSize(); ++i) {
    CPannello& panel = *project.Pannelli[i];
    ASSERT_TRUE(panel.CalcolaSezioni());
    EXPECT_GT(panel.SezioniCentine.GetSize(), panel.Centine.GetSize()) << "automatic ribs between";
    for (int k = 0; k < panel.SezioniCentine.GetSize(); ++k) ExpectSoundSection(panel, *panel.SezioniCentine[k]);
    for (int k = 0; k < panel.Centine.GetSize(); ++k) {
      const CSezioneCentina& s = panel.Centine[k]->section;
      EXPECT_EQ(s.region.GetType(), kTypeRegion);
      EXPECT_NEAR(s.dihedralAngle, 0.08, 1e-9);
    }
  }
}

TEST(WingRibs, DihedralBreakIsSharedByTheJointRibs) {
  CProgetto project;
  BuildSweptWing(project, 0.05, 0.15);
  ASSERT_EQ(project.Pannelli.CalcolaCentine(), 1);
  CPannello& inner = *project.Pannelli[0];
  CPannello& outer = *project.Pannelli[1];
  const CCentina& last = *inner.Centine[inner.Centine.GetSize() - 1];
  const CCentina& first = *outer.Centine[0];
  EXPECT_NEAR(last.AngleVertApplicato(), 0.05, 1e-9);
  EXPECT_NEAR(first.AngleVertApplicato(), -0.05, 1e-9);
  EXPECT_NEAR(inner.SezioniCentine.GetDaId(last.Id)->AngleVertApplicato(), 0.05, 1e-9);
  EXPECT_NEAR(outer.SezioniCentine.GetDaId(first.Id)->AngleVertApplicato(), -0.05, 1e-9);
  EXPECT_EQ(inner.Centine[1]->AngleVertApplicato(), 0.0);
}

TEST(WingRibs, RootRibTiltsOnlyWhenTheHalfWingsMeet) {
  struct Case {
    double gap, tilt;
    int onPlane;
  } cases[] = {{0.0, 0.08, 1}, {1.0, 0.0, 0}};
  for (const Case& c : cases) {
    CProgetto project;
    BuildSweptWing(project, 0.08, 0.08);
    project.DistanzaFraSemialiMM = c.gap;
    ASSERT_EQ(project.Pannelli.CalcolaCentine(), 1);
    CPannello& root = *project.Pannelli[0];
    EXPECT_NEAR(root.Centine[0]->AngleVertApplicato(), c.tilt, 1e-9) << c.gap;
    EXPECT_NEAR(root.SezioniCentine[0]->AngleVertApplicato(), c.tilt, 1e-9) << c.gap;
    EXPECT_EQ(root.SezioniCentine[0]->section.onSymmetryPlane, c.onPlane);
    ASSERT_TRUE(root.CalcolaSezioni());
    if (c.onPlane) {
      EXPECT_EQ(root.SezioniCentine[0]->section.upper3D.GetAt(5)->y, 0.0);
    }
  }
}

TEST(WingRibs, MissingAirfoilsStopTheComputation) {
  CProgetto project;
  BuildSweptWing(project, 0.0, 0.0);
  project.Pannelli[1]->ProfiloFine.name_.clear();
  EXPECT_EQ(project.Pannelli.CalcolaCentine(), 0);
}

TEST(WingRibs, UndefinedJointAirfoilIsInterpolated) {
  CProgetto project;
  BuildSweptWing(project, 0.0, 0.0);
  project.Pannelli[0]->ProfiloInizio = wingtest::Naca(0.0, 0.0, 0.16);
  project.Pannelli[0]->PanelThicknessTransition = 2;
  ASSERT_EQ(project.Pannelli.CalcolaCentine(), 1);
  const CSezioneCentina& root = project.Pannelli[0]->SezioneInizio;
  const CSezioneCentina& joint = project.Pannelli[0]->SezioneFine;
  const CSezioneCentina& tip = project.Pannelli[1]->SezioneFine;
  ASSERT_TRUE(joint.valid);
  EXPECT_TRUE(project.Pannelli[1]->SezioneInizio.valid) << "the next panel starts from the joint";
  // Root at x 0, tip at x 550: the joint at 300 takes 300/550 of the way in thickness (mm),
  // set to within the drawing tolerance.
  const double t = 300.0 / 550.0;
  EXPECT_NEAR(joint.GetSpessoreMax(), (1 - t) * root.GetSpessoreMax() + t * tip.GetSpessoreMax(), GetModelTolerance());
  EXPECT_NEAR(joint.upper[joint.upper.GetSize() - 1]->x, 190.0, 0.01) << "x scaled to the joint's chord";
}

TEST(WingRibs, DefaultWingWithItsTipComputes) {
  CProgetto project;
  project.PuntiProfiloTriplicati = 0;
  project.NumPuntiProfilo = 60;
  project.CreaPannelliDefault();
  CArrayPannelli& chain = project.Pannelli;
  chain[0]->ProfiloInizio = wingtest::Naca0012();
  chain[0]->ProfiloFine = wingtest::Naca(0.02, 0.4, 0.10);
  chain[0]->MaxTriangleLenghtMM = 50.0;
  project.CompletaProfiliTip();
  EXPECT_EQ(chain[1]->ProfiloInizio.name_, chain[0]->ProfiloFine.name_);
  project.ReimpostaCentine();
  ASSERT_TRUE(chain.NumeraCentine());
  ASSERT_EQ(chain.CalcolaCentine(), 1);
  CPannello& tip = *chain[1];
  ASSERT_EQ(tip.Centine.GetSize(), 2);
  EXPECT_NEAR(tip.Centine[1]->section.chord, 0.0, 1e-6) << "the tip closes to a point";
  for (int k = 0; k + 1 < tip.SezioniCentine.GetSize(); ++k)
    EXPECT_TRUE(wingtest::BoundaryIsSimpleLoop(tip.SezioniCentine[k]->section.region)) << k;
  EXPECT_TRUE(tip.CalcolaSezioni());
}

}  // namespace
