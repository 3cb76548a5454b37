// Wing panels: dihedral from angle or elevation, the wing-tip point, curves at an abscissa, the
// planform outline and area, washout along the span (and the displacement transition's refusals),
// and the refusal of a panel whose edges cross.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "../WingModelTestSupport.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace {

TEST(WingPanel, DihedralFromAngleOrElevation) {
  CProgetto project;
  wingtest::BuildPanels(project, {{500, 0, 250}, {200, 0, 250}}, 250);
  CPannello& a = *project.Pannelli[0];
  CPannello& b = *project.Pannelli[1];
  a.DiedroTipo = wing::kDihedralFromElevation;
  a.DiedroElevazioneMM = 50.0;
  b.DiedroTipo = wing::kDihedralUndefined;
  b.DiedroAngolo = 0.1;
  // Chaining turns the settings into angles and elevations and passes each panel's end elevation
  // to the next, so it has to follow the assignments above.
  project.Pannelli.ConcatenaPannelli(0);
  EXPECT_NEAR(a.DiedroAngolo, std::atan2(50.0, 500.0), 1e-12);
  EXPECT_NEAR(a.DiedroAngolo, 0.0997, 1e-4);
  EXPECT_DOUBLE_EQ(a.elevationEndMM, 50.0);
  EXPECT_EQ(b.DiedroTipo, wing::kDihedralFromAngle) << "undefined counts as given by angle";
  EXPECT_DOUBLE_EQ(b.elevationStartMM, 50.0);
  // The second panel starts at the 50 mm reached by the first and climbs tan(0.1) * 200, about
  // 20.07 mm, to about 70.07.
  EXPECT_NEAR(b.elevationEndMM, 50.0 + std::tan(0.1) * 200.0, 1e-9);
  CPunto2D end;
  ASSERT_TRUE(ValoreCurvaInX(700.0, b.CurvaDiedro, end));
  EXPECT_NEAR(end.y, b.elevationEndMM, 1e-9) << "the dihedral curve follows";
}

TEST(WingPanel, DefaultWingTipClosesAtThreeQuartersOfItsRootChord) {
  CProgetto project;
  project.CreaPannelliDefault();
  ASSERT_EQ(project.Pannelli.GetSize(), 2);
  CPannello& tip = *project.Pannelli[1];
  EXPECT_NEAR(tip.yTEStartMM, 83.333, 1e-3);
  // The tip's root chord is 125 from a trailing edge at 83.333, so the closing point is 83.333 +
  // 0.75 * 125 = 177.083. Both edges end there.
  EXPECT_NEAR(tip.yTEFineMM, 177.083, 1e-3);
  EXPECT_DOUBLE_EQ(tip.yTEFineMM, tip.yLEFineMM);
  CPunto2D te, le;
  ASSERT_TRUE(ValoreCurvaInX(1000.0, tip.CurvaTE, te));
  ASSERT_TRUE(ValoreCurvaInX(1000.0, tip.CurvaLE, le));
  EXPECT_NEAR(te.y, 177.083, 1e-3);
  EXPECT_NEAR(le.y, 177.083, 1e-3);
  EXPECT_EQ(tip.Contorno.GetType(), kTypeRegion);
}

TEST(WingPanel, CurveValueAtAbscissa) {
  CCadElement curve(0);
  StartPolyline(curve, 0.0, 10.0);
  curve.AddVertexXY(100.0, 30.0);
  struct Case {
    double x;
    int found;
    double y;
  } cases[] = {{0.0, 1, 10.0}, {100.0, 1, 30.0}, {25.0, 1, 15.0}, {150.0, 0, 0.0}, {-1.0, 0, 0.0}};
  for (const Case& c : cases) {
    CPunto2D p;
    EXPECT_EQ(ValoreCurvaInX(c.x, curve, p), c.found) << c.x;
    if (c.found) {
      EXPECT_NEAR(p.y, c.y, 1e-9) << c.x;
    }
  }
  int segment = 0, atStart = 0, atEnd = 0;
  double parameter = 0;
  ASSERT_TRUE(PosizioneCurvaInX(0.0, curve, segment, parameter, atStart, atEnd));
  EXPECT_EQ(atStart, 1);
  // At the very start the position is told by the flag alone: the segment is -1, so atStart has to
  // be tested before the segment is used as an index.
  EXPECT_EQ(segment, -1);
}

TEST(WingPanel, SmallNumericHelpers) {
  // The arguments are a length, a position along it and the values at both ends. With length 0
  // there is no ratio to form, and the result is the mean of 2 and 4.
  EXPECT_DOUBLE_EQ(InterpolaLineare(0.0, 5.0, 2.0, 4.0), 3.0);
  EXPECT_DOUBLE_EQ(InterpolaLineare(10.0, 5.0, 2.0, 4.0), 3.0);
  // A quarter of the way, 2.5 of 10, from 0 to 4 gives 1.
  EXPECT_DOUBLE_EQ(InterpolaLineare(10.0, 2.5, 0.0, 4.0), 1.0);
  EXPECT_DOUBLE_EQ(LimitaValore(12.0, 0.0, 10.0), 10.0);
}

TEST(WingPanel, OutlineAreaAndSweeps) {
  CProgetto project;
  wingtest::BuildPanels(project, {{400, 50, 200}}, 250);
  CPannello& p = *project.Pannelli[0];
  EXPECT_NEAR(p.Area, (250.0 + 150.0) / 2.0 * 400.0, 1e-6);
  EXPECT_NEAR(p.FrecciaTE(), std::atan2(50.0, 400.0), 1e-12);
  EXPECT_NEAR(p.FrecciaLE(), std::atan2(-50.0, 400.0), 1e-12);
  // The end's mid-chord lies at 50 + 75 = 125, level with the root's 250/2, so this sweep comes to
  // zero although both edges slant.
  EXPECT_NEAR(p.Freccia50(), std::atan2(0.5 * 150 + 50 - 125, 400.0), 1e-12);
  // The refused length leaves the old one in place.
  EXPECT_EQ(p.ImpostaLunghezza(5.0), 0) << "below the minimal panel length";
  EXPECT_DOUBLE_EQ(p.LunghezzaMM, 400.0);
}

TEST(WingPanel, WashoutAlongTheSpan) {
  CProgetto project;
  wingtest::BuildPanels(project, {{100, 0, 200}}, 200);
  CPannello& p = *project.Pannelli[0];
  // WashoutInX reads the two end sections, which are filled by hand here instead of through a rib
  // calculation.
  p.SezioneInizio.washoutAngle = 0.0;
  p.SezioneFine.washoutAngle = 0.1;
  p.SezioneInizio.chord = p.SezioneFine.chord = 200.0;
  double angle = 1.0;
  ASSERT_TRUE(p.WashoutInX(25.0, 200.0, angle));
  // In the default transition the angle itself is linear: 25/100 of 0.1 is 0.025.
  EXPECT_NEAR(angle, 0.025, 1e-12);
  p.WashoutTransition = wing::kWashoutTransitionDisplacement;
  // A chord of -1 is accepted here, unlike the 0 and 5 refused below.
  ASSERT_TRUE(p.WashoutInX(50.0, -1.0, angle));
  EXPECT_NEAR(std::sin(angle), std::sin(0.1) / 2.0, 1e-12) << "the displacement is linear";

  // The displacement transition divides by (1 - p) and takes an arc sine: refused, not NaN.
  struct Case {
    double pivot, chord;
  } refused[] = {{1.0, 200.0}, {1.5, 200.0}, {-0.1, 200.0}, {0.25, 5.0}, {0.25, 0.0}};
  for (const Case& c : refused) {
    project.WashoutApplicationPerc = c.pivot;
    p.SezioneFine.washoutAngle = 1.2;
    angle = 7.0;
    EXPECT_FALSE(p.WashoutInX(100.0, c.chord, angle)) << c.pivot << " " << c.chord;
    // A refusal leaves the caller's angle untouched, so the result has to be tested before the
    // angle is used.
    EXPECT_EQ(angle, 7.0);
  }
}

TEST(WingPanel, EndWashoutInterpolatedBetweenDefinedNeighbours) {
  CProgetto project;
  wingtest::BuildPanels(project, {{100, 0, 200}, {100, 0, 200}, {200, 0, 200}}, 200);
  CArrayPannelli& chain = project.Pannelli;
  // The span position is measured inside each panel, so it equals the panel's length: 100, 100 and
  // 200.
  for (int i = 0; i < chain.GetSize(); ++i) chain[i]->SezioneFine.spanPosition = chain[i]->LunghezzaMM;
  chain[0]->WashoutAngoloFine = 0.02;
  chain[1]->WashoutTipoInizio = wing::kWashoutInherited;
  chain[1]->WashoutTipoFine = wing::kWashoutInherited;
  chain[2]->WashoutAngoloInizio = 0.5;  // not used: the start is given, so it is the next defined
  chain[2]->WashoutTipoInizio = wing::kWashoutGiven;
  chain[2]->WashoutAngoloFine = 0.08;
  double angle = 0;
  ASSERT_TRUE(chain.CalcolaWashoutFine(1, angle));
  // The end of panel 1 and the start of panel 2 are both at x = 200, 100 mm past the last defined
  // angle, so the weight is 1 and the result 0.5.
  EXPECT_NEAR(angle, 0.02 + (0.5 - 0.02) * 100.0 / 100.0, 1e-12);
  chain[2]->WashoutTipoInizio = wing::kWashoutInherited;
  ASSERT_TRUE(chain.CalcolaWashoutFine(1, angle));
  // With that start inherited, the next defined angle is 300 mm away: 0.02 + 0.06 * 100/300 =
  // 0.04.
  EXPECT_NEAR(angle, 0.02 + (0.08 - 0.02) * 100.0 / 300.0, 1e-12) << "the far end of panel 2 at x 400";
  chain[2]->WashoutTipoFine = wing::kWashoutInherited;
  EXPECT_FALSE(chain.CalcolaWashoutFine(1, angle)) << "nothing defined further out";
}

TEST(WingPanel, CrossingEdgesAreRefusedWithTheirMessage) {
  platform::ScopedRecordingSink sink;
  CProgetto project;
  wingtest::BuildPanels(project, {{300, 0, 200}, {300, 0, 200}}, 200);
  // The leading edge's end dives below the trailing edge: the edges cross inside the panel.
  project.Pannelli[1]->SpostaLEFine(-260.0);
  // The chain and the curves are brought up to date after the move, so the checks below see the
  // crossed edges.
  project.Pannelli.ConcatenaPannelli(0);
  project.Pannelli.AggiornaCurvePannelli();
  // Crossed edges give no region, and the area is 0 rather than a signed or partial value.
  EXPECT_NE(project.Pannelli[1]->Contorno.GetType(), kTypeRegion);
  EXPECT_EQ(project.Pannelli[1]->Area, 0.0);
  wingtest::PlaceRibs(project, 3);
  EXPECT_EQ(project.Pannelli.CalcolaCentine(), 0);
  // Scans all messages, since the calculation may record others besides the one naming panel B.
  bool told = false;
  for (const auto& m : sink->Messages())
    told |= m.text == platform::FormatString(platform::kStrPanelEdgesCross, {std::string("B")});
  EXPECT_TRUE(told);
  // The ribs stay in the panel, but their sections are marked as not valid, so code that reads a
  // section has to check the flag.
  for (int k = 0; k < project.Pannelli[1]->Centine.GetSize(); ++k)
    EXPECT_FALSE(project.Pannelli[1]->Centine[k]->section.valid);
}

TEST(WingPanel, InnerEndChordBelowTheMinimumIsRefused) {
  platform::ScopedRecordingSink sink;
  CProgetto project;
  wingtest::BuildPanels(project, {{300, 0, 200}, {300, 0, 200}}, 200);
  // The fields are written directly because SpostaFinePannello would refuse a 5 mm chord.
  project.Pannelli[0]->yTEFineMM = 100.0;
  project.Pannelli[0]->yLEFineMM = 105.0;
  project.Pannelli.ConcatenaPannelli(0);
  project.Pannelli.AggiornaCurvePannelli();
  project.Pannelli.CreaCurveDefault();
  project.ReimpostaCentine();
  project.Pannelli.NumeraCentine();
  // The ribs of an inner panel with a 5 mm end chord would be computed from a sliver.
  EXPECT_EQ(project.Pannelli.CalcolaCentine(), 0);
  ASSERT_FALSE(sink->Messages().empty());
  // Only the fixed opening of the text is compared, so the test doesn't depend on how the limit is
  // printed.
  EXPECT_NE(sink->Messages()[0].text.find("The tip chord for inner Panel must be greater than"), std::string::npos);
}

}  // namespace
