// The panels setting page's rules as tables: the controls loaded from a panel and written back
// (units, signs, clamps), Apply's shared joints, the unapplied-changes test with its tolerances,
// and the normalised global settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../wing/WingModelTestSupport.h"
#include "wingui/panels/PanelsSettingRules.h"

namespace {

using wingui::GlobalData;
using wingui::PanelData;

// The airfoils share one shape and differ in name alone, so the tests follow them from panel to
// panel by name.
CProfilo Named(const std::string& name) {
  CProfilo p = wingtest::Naca0012();
  p.name_ = name;
  return p;
}

// Three panels of 200 mm, each end with its own airfoil, thickness and washout, so that a changed
// joint shows which panel took which value.
void ThreeDistinctPanels(CProgetto& p) {
  wingtest::BuildPanels(p, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
  for (int i = 0; i < 3; ++i) {
    CPannello& panel = *p.Pannelli[i];
    panel.ProfiloInizio = Named("start " + std::to_string(i));
    panel.ProfiloFine = Named("end " + std::to_string(i));
    // The values grow with the index and differ at a panel's two ends: panel 1 gets thicknesses
    // 0.2 and 0.4 and washouts 0.02 and 0.04, panel 2 gets 0.3 and 0.6, then 0.03 and 0.06.
    panel.SpessoreInizioTE = 0.1 * (i + 1);
    panel.SpessoreFineTE = 0.2 * (i + 1);
    panel.WashoutAngoloInizio = 0.01 * (i + 1);
    panel.WashoutAngoloFine = 0.02 * (i + 1);
  }
}

TEST(PanelsSettingRules, TrianglesAlongTheChordAreAtLeastFiftyAndEven) {
  struct Case {
    int typed, stored;
  };
  // The cases lie around the minimum and around the step to even numbers: 49 and everything below
  // it give 50, 50 stays, 51 gives 52 and 101 gives 102.
  for (const Case c : {Case{7, 50}, Case{-3, 50}, Case{0, 50}, Case{49, 50}, Case{50, 50}, Case{51, 52}, Case{100, 100},
                       Case{101, 102}}) {
    EXPECT_EQ(wingui::NormalizeAirfoilPointCount(c.typed), c.stored) << c.typed;
    CProgetto p;
    // The settings are read first so that the point count is the one value that differs when they
    // are written back.
    GlobalData g = wingui::ReadGlobalData(p);
    g.numPoints = c.typed;
    wingui::WriteGlobalData(g, p);
    EXPECT_EQ(p.NumPuntiProfilo, c.stored) << c.typed;
  }
}

TEST(PanelsSettingRules, GlobalChoicesAndWashoutPositionAreStoredWithinTheirRanges) {
  struct Case {
    const char* what;
    // The braces hold the interpolation, the trailing-edge type, the washout position in percent
    // and the point count.
    GlobalData typed;
    int interpolation, teType;
    double fraction;
  };
  // A choice of -1 is stored as item 0. The position is stored as a fraction, so 30 percent
  // becomes 0.30, while 150 percent is held at 1.0, the trailing edge.
  const std::vector<Case> cases = {
      {"as chosen", {1, 1, 30.0, 100}, 1, 1, 0.30},
      {"no choice is the first item", {-1, -1, 25.0, 100}, 0, 0, 0.25},
      {"beyond the trailing edge", {0, 1, 150.0, 100}, 0, 1, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProgetto p;
    wingui::WriteGlobalData(c.typed, p);
    EXPECT_EQ(p.RibsInterpolationType, c.interpolation);
    EXPECT_EQ(p.TEThicknessType, c.teType);
    EXPECT_DOUBLE_EQ(p.WashoutApplicationPerc, c.fraction);
  }
  CProgetto p;
  p.WashoutApplicationPerc = 0.333333;
  // 0.333333 is 33.3333 percent, which is rounded to 33.33 for the control.
  EXPECT_DOUBLE_EQ(wingui::ReadGlobalData(p).washoutPercent, 33.33) << "shown with two decimals";
}

TEST(PanelsSettingRules, ControlsShowDegreesWashoutsWithTheOppositeSignAndStoreRadians) {
  CPannello panel;
  PanelData v;
  v.startTrailingEdgeThickness = 0.4;
  v.endTrailingEdgeThickness = 0.3;
  // Neither transition has a choice here, and both must be stored as item 0.
  v.thicknessTransition = wingui::kNoChoice;
  // Below the minimum on purpose: 0.5 has to be stored as 1.0.
  v.maxTriangleMM = 0.5;
  v.dihedralType = wing::kDihedralUndefined;
  v.dihedralDegrees = 3.0;
  v.elevationMM = 12.5;
  v.rootWashoutType = wing::kWashoutGiven;
  v.tipWashoutType = wing::kWashoutInherited;
  v.rootWashoutDegrees = 2.0;
  v.tipWashoutDegrees = -1.5;
  v.washoutTransition = wingui::kNoChoice;
  wingui::WritePanelData(v, panel);
  // The two washouts change sign on the way in, 2 degrees to -0.0349 and -1.5 degrees to +0.0262
  // radians, while the dihedral keeps its sign.
  EXPECT_DOUBLE_EQ(panel.WashoutAngoloInizio, -0.034906585039886591);
  EXPECT_DOUBLE_EQ(panel.WashoutAngoloFine, 0.026179938779914941);
  EXPECT_DOUBLE_EQ(panel.DiedroAngolo, 0.052359877559829883);
  EXPECT_EQ(panel.DiedroTipo, wing::kDihedralFromAngle) << "interpolated is stored as an angle";
  EXPECT_DOUBLE_EQ(panel.MaxTriangleLenghtMM, 1.0) << "the largest triangle is at least 1 mm";
  EXPECT_EQ(panel.PanelThicknessTransition, 0);
  EXPECT_EQ(panel.WashoutTransition, 0);
  // The inherited type is stored beside the angle and does not erase it: the tip's -1.5 degrees
  // can still be read back below.
  EXPECT_EQ(panel.WashoutTipoFine, wing::kWashoutInherited);

  const PanelData shown = wingui::ReadPanelData(panel);
  // Reading turns the sign again, so writing and reading together give the typed values.
  EXPECT_DOUBLE_EQ(shown.rootWashoutDegrees, 2.0);
  EXPECT_DOUBLE_EQ(shown.tipWashoutDegrees, -1.5);
  EXPECT_DOUBLE_EQ(shown.dihedralDegrees, 3.0);
  EXPECT_DOUBLE_EQ(shown.startTrailingEdgeThickness, 0.4);
  EXPECT_DOUBLE_EQ(shown.elevationMM, 12.5);

  panel.DiedroAngolo = 0.1;  // 5.7295779... degrees
  panel.PanelThicknessTransition = -1;
  EXPECT_DOUBLE_EQ(wingui::ReadPanelData(panel).dihedralDegrees, 5.73) << "two decimals";
  EXPECT_EQ(wingui::ReadPanelData(panel).thicknessTransition, 0) << "a negative transition shows item 0";
}

TEST(PanelsSettingRules, ApplyOnAMiddlePanelChangesItsNeighboursJoints) {
  CProgetto p;
  ThreeDistinctPanels(p);
  CArrayPannelli& chain = p.Pannelli;
  // Starting from what the panel holds leaves the fields that are not set below, such as the tip's
  // washout type, at their present values.
  PanelData v = wingui::ReadPanelData(*chain[1]);
  v.startTrailingEdgeThickness = 0.7;
  v.endTrailingEdgeThickness = 0.9;
  v.rootWashoutType = wing::kWashoutInherited;
  v.rootWashoutDegrees = 1.0;
  v.tipWashoutDegrees = 2.0;
  ASSERT_TRUE(wingui::ApplyToPanel(chain, 1, Named("new root"), Named("new tip"), v));

  EXPECT_EQ(chain[1]->ProfiloInizio.name_, "new root");
  EXPECT_EQ(chain[1]->ProfiloFine.name_, "new tip");
  // The panel before ends, and the panel after starts, as this one.
  EXPECT_EQ(chain[0]->ProfiloFine.name_, "new root");
  EXPECT_DOUBLE_EQ(chain[0]->SpessoreFineTE, 0.7);
  EXPECT_EQ(chain[0]->WashoutTipoFine, wing::kWashoutInherited);
  // The angle is passed to the neighbour even though the type is inherited, with the stored sign:
  // 1 degree shown is -1 degree here.
  EXPECT_DOUBLE_EQ(chain[0]->WashoutAngoloFine, -1.0 * wingui::kRadiansPerDegree);
  EXPECT_EQ(chain[2]->ProfiloInizio.name_, "new tip");
  EXPECT_DOUBLE_EQ(chain[2]->SpessoreInizioTE, 0.9);
  EXPECT_EQ(chain[2]->WashoutTipoInizio, wing::kWashoutGiven);
  EXPECT_DOUBLE_EQ(chain[2]->WashoutAngoloInizio, -2.0 * wingui::kRadiansPerDegree);
  // Their far ends stay.
  EXPECT_EQ(chain[0]->ProfiloInizio.name_, "start 0");
  EXPECT_DOUBLE_EQ(chain[0]->SpessoreInizioTE, 0.1);
  EXPECT_DOUBLE_EQ(chain[0]->WashoutAngoloInizio, 0.01);
  EXPECT_EQ(chain[2]->ProfiloFine.name_, "end 2");
  EXPECT_DOUBLE_EQ(chain[2]->SpessoreFineTE, 0.6);
  EXPECT_DOUBLE_EQ(chain[2]->WashoutAngoloFine, 0.06);

  // Index 3 is one past the last panel and -1 is what no selection gives. Both are refused, and
  // the chain stays as it was.
  EXPECT_FALSE(wingui::ApplyToPanel(chain, 3, Named("x"), Named("y"), v));
  EXPECT_FALSE(wingui::ApplyToPanel(chain, -1, Named("x"), Named("y"), v));
  EXPECT_EQ(chain[2]->ProfiloFine.name_, "end 2");
}

TEST(PanelsSettingRules, AWingTipEndsInTheAirfoilItStartsWith) {
  struct Case {
    const char* what;
    int applied;
    const char* beforeTipEnd;  // the end airfoil of the panel before the tip afterwards
    const char* tipEnd;
  };
  const std::vector<Case> cases = {
      // Applied to the panel before the tip: the tip starts and ends in its tip airfoil.
      {"next panel is the tip", 1, "chosen tip", "chosen tip"},
      // Applied further in: the panel before the tip, without an end airfoil, takes the tip's start.
      {"the panel before the tip has none", 0, "tip start", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CProgetto p;
    wingtest::BuildPanels(p, {{200, 10, 190}, {200, 20, 180}, {50, 0, 0}}, 200);
    CArrayPannelli& chain = p.Pannelli;
    chain[2]->IS_WINGTIP = 1;
    // Both the end before the tip and the tip's own end are emptied, so any name found there
    // afterwards was put there by the Apply.
    chain[1]->ProfiloFine = CProfilo();
    chain[2]->ProfiloInizio = Named("tip start");
    chain[2]->ProfiloFine = CProfilo();
    const PanelData v = wingui::ReadPanelData(*chain[c.applied]);
    // The panel's own root is passed back unchanged, so the tip airfoil is the single edit.
    ASSERT_TRUE(wingui::ApplyToPanel(chain, c.applied, chain[c.applied]->ProfiloInizio, Named("chosen tip"), v));
    if (c.applied == 0) {
      EXPECT_EQ(chain[1]->ProfiloInizio.name_, "chosen tip");
    }
    // Applied to panel 1, the chosen airfoil fills the joint and the tip's end. Applied to panel
    // 0, it reaches the start of panel 1, whose empty end then takes "tip start" while the tip's
    // end stays empty.
    EXPECT_EQ(chain[1]->ProfiloFine.name_, c.beforeTipEnd);
    EXPECT_EQ(chain[2]->ProfiloFine.name_, c.tipEnd);
  }
}

TEST(PanelsSettingRules, UnappliedChangesAreThoseBeyondTheirTolerances) {
  CProgetto p;
  ThreeDistinctPanels(p);
  // The control shows -1.72 for -1.7189 degrees. This rounding difference of about 0.001 must not
  // count as a change, while a real step of 0.01 must.
  p.Pannelli[1]->WashoutAngoloFine = 0.03;  // -1.7188... degrees, shown as -1.72
  const CPannello& panel = *p.Pannelli[1];
  // This tolerance decides for the trailing-edge thicknesses: 0.019 more passes as unchanged and
  // 0.021 does not. Dihedral and elevation have wider limits, shown by the pairs 0.5 and 0.6
  // degrees and 0.09 and 0.11 mm.
  const double tolerance = 0.02;
  struct Case {
    const char* what;
    std::function<void(PanelData&, CProfilo&, CProfilo&)> change;
    bool differs;
  };
  using D = PanelData;
  using P = CProfilo;
  // The airfoil cases alter the name and leave the points alone, so a different name is enough to
  // count as a change.
  const std::vector<Case> cases = {
      {"untouched controls", [](D&, P&, P&) {}, false},
      {"another root airfoil", [](D&, P& r, P&) { r.name_ = "other"; }, true},
      {"an interpolated tip", [](D&, P&, P& t) { t.name_.clear(); }, true},
      {"root TE within the tolerance", [](D& v, P&, P&) { v.startTrailingEdgeThickness += 0.019; }, false},
      {"root TE beyond it", [](D& v, P&, P&) { v.startTrailingEdgeThickness += 0.021; }, true},
      {"tip TE beyond it", [](D& v, P&, P&) { v.endTrailingEdgeThickness -= 0.021; }, true},
      {"largest triangle beyond it", [](D& v, P&, P&) { v.maxTriangleMM += 0.03; }, true},
      {"thickness transition", [](D& v, P&, P&) { v.thicknessTransition = 2; }, true},
      {"dihedral type", [](D& v, P&, P&) { v.dihedralType = wing::kDihedralFromElevation; }, true},
      {"dihedral 0.5 degrees more", [](D& v, P&, P&) { v.dihedralDegrees += 0.5; }, false},
      {"dihedral 0.6 degrees more", [](D& v, P&, P&) { v.dihedralDegrees += 0.6; }, true},
      {"elevation 0.09 mm more", [](D& v, P&, P&) { v.elevationMM += 0.09; }, false},
      {"elevation 0.11 mm more", [](D& v, P&, P&) { v.elevationMM += 0.11; }, true},
      {"root washout type", [](D& v, P&, P&) { v.rootWashoutType = wing::kWashoutInherited; }, true},
      {"tip washout type", [](D& v, P&, P&) { v.tipWashoutType = wing::kWashoutInherited; }, true},
      {"root washout 0.01 degrees more", [](D& v, P&, P&) { v.rootWashoutDegrees += 0.01; }, true},
      {"tip washout 0.01 degrees less", [](D& v, P&, P&) { v.tipWashoutDegrees -= 0.01; }, true},
      {"washout transition", [](D& v, P&, P&) { v.washoutTransition = 1; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The controls and both airfoils are taken anew from the panel for each case, so that one
    // case's change cannot carry over into the next.
    PanelData v = wingui::ReadPanelData(panel);
    CProfilo root = panel.ProfiloInizio;
    CProfilo tip = panel.ProfiloFine;
    c.change(v, root, tip);
    EXPECT_EQ(wingui::DiffersFromPanel(v, root, tip, panel, tolerance), c.differs);
  }
}

}  // namespace
