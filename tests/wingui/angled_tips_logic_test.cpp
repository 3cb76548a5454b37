// The angled tips page's work on the project without a window: degrees shown and read back with
// the vertical and horizontal limits, the rows a wing tip switches off and disables, Apply making
// the cutting outlines and drawing them on the wing plan, and typed values told from applied ones.
#include <gtest/gtest.h>

#include <numbers>

#include "../wing/WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/wizard/AngledTipsLogic.h"

namespace {

using namespace wingui;

// Takes the angled tips settings from typed degrees to curves on the plan, using a project and
// LogicaTipAngolati without widgets. Leggi limits the angles and stores them in the project in
// radians, Valori turns them back into degrees, and Abilitazioni tells which controls may be used.
// Applica stores the values, rebuilds the cutting outlines and redraws them, after which
// NonApplicati compares the shown values with those last applied. Drawing needs a project whose
// surfaces and drawing were made first, in that order.
constexpr double kGrado = std::numbers::pi / 180.0;

TEST(AngledTipsLogic, TypedDegreesAreStoredInRadiansWithinSixtyAndFortyFiveDegrees) {
  struct Case {
    int row;
    double typed;     // degrees
    double stored;    // radians
  };
  // Vertical angles stop at 60 degrees, pi / 3 = 1.0472, and horizontal ones at 45, pi / 4 =
  // 0.7854, with the sign kept. Values just inside, such as 59.99, must pass through unchanged.
  const Case cases[] = {
      {kRootVert, 75.0, 1.0471975511965976},   {kRootVert, -60.0, -1.0471975511965976},
      {kTipVert, -70.0, -1.0471975511965976},  {kTipVert, 59.99, 59.99 * kGrado},
      {kRootOrizz, 50.0, 0.7853981633974483},  {kRootOrizz, -44.5, -44.5 * kGrado},
      {kTipOrizz, -50.0, -0.7853981633974483}, {kTipOrizz, 45.0, 0.7853981633974483},
      {kTipOrizz, 12.5, 12.5 * kGrado},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " typed " << c.typed);
    CProgetto p;
    LogicaTipAngolati logic(p);
    ValoriAngoli v;
    v.applica[c.row] = true;
    v.gradi[c.row] = c.typed;
    logic.Leggi(v);
    // Both arrays follow the row numbering, root vertical, root horizontal, tip vertical, tip
    // horizontal, because they are indexed by row below.
    const double stored[] = {p.RootVertAngle, p.RootHorizAngle, p.TipVertAngle, p.TipHorizAngle};
    const int applied[] = {p.ApplyRootVert, p.ApplyRootHoriz, p.ApplyTipVert, p.ApplyTipHoriz};
    // The rows left alone are checked too: each must stay at zero and switched off, so a value
    // stored under the wrong row is caught.
    for (int row = 0; row < kNumRigheAngolo; ++row) {
      EXPECT_DOUBLE_EQ(stored[row], row == c.row ? c.stored : 0.0) << row;
      EXPECT_EQ(applied[row], row == c.row ? 1 : 0) << row;
    }
  }
}

TEST(AngledTipsLogic, AWingTipSwitchesTheTipRowsOffAndDisablesThem) {
  struct Case {
    bool wingTip;
    ValoriAngoli shown;
    AbilitazioniAngoli enabled;
  };
  const ValoriAngoli allOn{{true, true, true, true}, {}};
  const ValoriAngoli rootVertOnly{{true, false, false, false}, {}};
  // The first group of four is for the switches, the second for the angle edits. An edit is
  // enabled only when its switch is both available and on; with a wing tip the two tip rows lose
  // both, even if shown as on.
  const Case cases[] = {
      {false, allOn, {{true, true, true, true}, {true, true, true, true}}},
      {false, rootVertOnly, {{true, true, true, true}, {true, false, false, false}}},
      {true, allOn, {{true, true, false, false}, {true, true, false, false}}},
      {true, rootVertOnly, {{true, true, false, false}, {true, false, false, false}}},
  };
  for (const Case& c : cases) {
    CProgetto p;
    wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}, {50.0, 50.0, 150.0}}, 200.0);
    p.Pannelli[1]->IS_WINGTIP = c.wingTip ? 1 : 0;
    LogicaTipAngolati logic(p);
    EXPECT_EQ(logic.Abilitazioni(c.shown), c.enabled) << "wing tip " << c.wingTip;
  }

  CProgetto p;
  wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}, {50.0, 50.0, 150.0}}, 200.0);
  p.ApplyRootVert = p.ApplyTipVert = p.ApplyTipHoriz = 1;
  p.RootVertAngle = 10 * kGrado;
  p.TipVertAngle = -20 * kGrado;
  p.TipHorizAngle = 30 * kGrado;
  LogicaTipAngolati logic(p);
  const ValoriAngoli plain = logic.Valori();
  EXPECT_EQ(plain.applica, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_NEAR(plain.gradi[kRootVert], 10.0, 1e-12);
  EXPECT_NEAR(plain.gradi[kTipVert], -20.0, 1e-12);
  EXPECT_NEAR(plain.gradi[kTipOrizz], 30.0, 1e-12);
  // The panel is changed after the logic was built, so Valori has to look at the project afresh on
  // each call.
  p.Pannelli[1]->IS_WINGTIP = 1;
  // This call also writes to the project: it clears the two tip switches there, as the checks
  // below show, but keeps the angles.
  const ValoriAngoli tipped = logic.Valori();
  EXPECT_EQ(tipped.applica, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(p.ApplyTipVert, 0);
  EXPECT_EQ(p.ApplyTipHoriz, 0);
  EXPECT_EQ(p.ApplyRootVert, 1);
  EXPECT_NEAR(tipped.gradi[kTipOrizz], 30.0, 1e-12) << "the angle itself stays";
}

TEST(AngledTipsLogic, ApplyDrawsTheCutOutlinesOnTheWingPlanAndTellsTypedFromApplied) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 0.0));
  ASSERT_EQ(p.CreaSuperfici(), 1);
  ASSERT_EQ(p.NuovoDisegno(), 1);
  LogicaTipAngolati logic(p);
  ValoriAngoli shown = logic.Valori();
  // Records the shown values as the applied state, the baseline that NonApplicati compares with.
  logic.ImpostaApplicati(shown);
  EXPECT_FALSE(logic.NonApplicati(shown));

  shown.applica[kRootVert] = shown.applica[kTipOrizz] = true;
  shown.gradi[kRootVert] = 8.0;
  shown.gradi[kTipOrizz] = 15.0;
  EXPECT_TRUE(logic.NonApplicati(shown));
  EXPECT_EQ(p.ApplyRootVert, 0) << "typing alone changes nothing";
  // A successful Applica also moves the baseline, so the same values no longer count as unapplied
  // straight afterwards.
  EXPECT_EQ(logic.Applica(shown), 1);
  EXPECT_FALSE(logic.NonApplicati(shown));
  EXPECT_DOUBLE_EQ(p.RootVertAngle, 8.0 * kGrado);
  ASSERT_NE(p.RootCutOutline.GetCurve(), nullptr);
  ASSERT_NE(p.TipCutOutline.GetCurve(), nullptr);
  // This reference is used again after the second Applica, so it relies on that call updating the
  // same container rather than replacing it.
  const CVessaCurves& c = *p.Disegno->GetContainer();
  const int layer = c.GetLayerTable()->FindByName(wing::kAngledTipsLayer);
  ASSERT_GE(layer, 0);
  int onLayer = 0;
  for (int i = 0; i < c.GetSize(); ++i) onLayer += c.GetAt(i)->GetLayer() == layer;
  // One curve for the root cut and one for the tip cut.
  EXPECT_EQ(onLayer, 2);

  // Switched off again: the outlines go from the plan.
  shown.applica[kRootVert] = shown.applica[kTipOrizz] = false;
  // Having nothing left to cut still counts as success: the call returns 1 and removes the earlier
  // curves.
  EXPECT_EQ(logic.Applica(shown), 1);
  EXPECT_EQ(p.RootCutOutline.GetCurve(), nullptr);
  onLayer = 0;
  for (int i = 0; i < c.GetSize(); ++i) onLayer += c.GetAt(i)->GetLayer() == layer;
  EXPECT_EQ(onLayer, 0);
}

}  // namespace
