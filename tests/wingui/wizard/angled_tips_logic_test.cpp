// The angled tips page's work on the project without a window: degrees shown and read back with
// the vertical and horizontal limits, the rows a wing tip switches off and disables, Apply making
// the cutting outlines and drawing them on the wing plan, and typed values told from applied ones.
#include <gtest/gtest.h>

#include <numbers>

#include "../../wing/WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "wing/panels/WingPlanDrawing.h"
#include "wingui/wizard/AngledTipsLogic.h"

namespace {

using namespace wingui;

constexpr double kDegree = std::numbers::pi / 180.0;

TEST(AngledTipsLogic, TypedDegreesAreStoredInRadiansWithinSixtyAndFortyFiveDegrees) {
  struct Case {
    int row;
    double typed;   // degrees
    double stored;  // radians
  };
  // Vertical angles stop at 60 degrees, 1.0472 radians, and horizontal ones at 45, 0.7854, with
  // the same limit on both sides of zero. The limits themselves are allowed: -60 and 45 are stored
  // as typed, while 75 is stored as 60.
  const Case cases[] = {
      {kRootVertical, 75.0, 1.0471975511965976},    {kRootVertical, -60.0, -1.0471975511965976},
      {kTipVertical, -70.0, -1.0471975511965976},   {kTipVertical, 59.99, 59.99 * kDegree},
      {kRootHorizontal, 50.0, 0.7853981633974483},  {kRootHorizontal, -44.5, -44.5 * kDegree},
      {kTipHorizontal, -50.0, -0.7853981633974483}, {kTipHorizontal, 45.0, 0.7853981633974483},
      {kTipHorizontal, 12.5, 12.5 * kDegree},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row << " typed " << c.typed);
    CProgetto p;
    AngledTipsLogic logic(p);
    AngleValues v;
    v.apply[c.row] = true;
    v.degrees[c.row] = c.typed;
    logic.Leggi(v);
    // The project keeps each angle in a field of its own. Both arrays must list them in the order
    // of the row constants, root before tip and vertical before horizontal, or the loop would
    // compare the wrong rows.
    const double stored[] = {p.RootVertAngle, p.RootHorizAngle, p.TipVertAngle, p.TipHorizAngle};
    const int applied[] = {p.ApplyRootVert, p.ApplyRootHoriz, p.ApplyTipVert, p.ApplyTipHoriz};
    for (int row = 0; row < kAngleRowCount; ++row) {
      // The rows that were not typed must stay at zero and switched off, which shows that no row
      // writes into another's field.
      EXPECT_DOUBLE_EQ(stored[row], row == c.row ? c.stored : 0.0) << row;
      EXPECT_EQ(applied[row], row == c.row ? 1 : 0) << row;
    }
  }
}

TEST(AngledTipsLogic, AWingTipSwitchesTheTipRowsOffAndDisablesThem) {
  struct Case {
    bool wingTip;
    AngleValues shown;
    AngleEnabling enabled;
  };
  const AngleValues allOn{{true, true, true, true}, {}};
  const AngleValues rootVertOnly{{true, false, false, false}, {}};
  // The expected state holds the four switches first and then the four edits. An edit is enabled
  // when its switch is both enabled and on, so with just the first row on, all four switches but a
  // single edit can be used.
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
    AngledTipsLogic logic(p);
    // The project's own switches are all off here, so the result follows the values shown on the
    // page: ticking a box frees its edit before anything is applied.
    EXPECT_EQ(logic.Enabling(c.shown), c.enabled) << "wing tip " << c.wingTip;
  }

  CProgetto p;
  wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}, {50.0, 50.0, 150.0}}, 200.0);
  p.ApplyRootVert = p.ApplyTipVert = p.ApplyTipHoriz = 1;
  p.RootVertAngle = 10 * kDegree;
  p.TipVertAngle = -20 * kDegree;
  p.TipHorizAngle = 30 * kDegree;
  AngledTipsLogic logic(p);
  const AngleValues plain = logic.Values();
  EXPECT_EQ(plain.apply, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_NEAR(plain.degrees[kRootVertical], 10.0, 1e-12);
  EXPECT_NEAR(plain.degrees[kTipVertical], -20.0, 1e-12);
  EXPECT_NEAR(plain.degrees[kTipHorizontal], 30.0, 1e-12);
  p.Pannelli[1]->IS_WINGTIP = 1;
  // With a wing tip, Values() does more than read: it also clears the two tip switches in the
  // project, as the checks below show. The root switch is left alone.
  const AngleValues tipped = logic.Values();
  EXPECT_EQ(tipped.apply, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(p.ApplyTipVert, 0);
  EXPECT_EQ(p.ApplyTipHoriz, 0);
  EXPECT_EQ(p.ApplyRootVert, 1);
  EXPECT_NEAR(tipped.degrees[kTipHorizontal], 30.0, 1e-12) << "the angle itself stays";
}

TEST(AngledTipsLogic, ApplyDrawsTheCutOutlinesOnTheWingPlanAndTellsTypedFromApplied) {
  CProgetto p;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(p, 0.0));
  ASSERT_EQ(p.CreaSuperfici(), 1);
  // Applica draws the outlines into this drawing, so it must exist before the first call.
  ASSERT_EQ(p.NuovoDisegno(), 1);
  AngledTipsLogic logic(p);
  AngleValues shown = logic.Values();
  // Records what counts as applied. NotApplied compares the shown values with this record, so it
  // has to be set once before the first question.
  logic.SetApplied(shown);
  EXPECT_FALSE(logic.NotApplied(shown));

  shown.apply[kRootVertical] = shown.apply[kTipHorizontal] = true;
  shown.degrees[kRootVertical] = 8.0;
  shown.degrees[kTipHorizontal] = 15.0;
  EXPECT_TRUE(logic.NotApplied(shown));
  EXPECT_EQ(p.ApplyRootVert, 0) << "typing alone changes nothing";
  EXPECT_EQ(logic.Applica(shown), 1);
  // Applica renews the record itself, so the same values no longer count as pending.
  EXPECT_FALSE(logic.NotApplied(shown));
  EXPECT_DOUBLE_EQ(p.RootVertAngle, 8.0 * kDegree);
  ASSERT_NE(p.RootCutOutline.GetCurve(), nullptr);
  // The root has only its vertical angle on and the tip only its horizontal one: one angle is
  // enough for an end to get its cutting outline.
  ASSERT_NE(p.TipCutOutline.GetCurve(), nullptr);
  const CVessaCurves& c = *p.Disegno->GetContainer();
  const int layer = c.GetLayerTable()->FindByName(wing::kAngledTipsLayer);
  ASSERT_GE(layer, 0);
  int onLayer = 0;
  for (int i = 0; i < c.GetSize(); ++i) onLayer += c.GetAt(i)->GetLayer() == layer;
  // One outline for the root and one for the tip.
  EXPECT_EQ(onLayer, 2);

  // Switched off again: the outlines go from the plan.
  shown.apply[kRootVertical] = shown.apply[kTipHorizontal] = false;
  // The degrees stay at 8 and 15, so the switches alone decide whether there is an outline.
  EXPECT_EQ(logic.Applica(shown), 1);
  EXPECT_EQ(p.RootCutOutline.GetCurve(), nullptr);
  onLayer = 0;
  for (int i = 0; i < c.GetSize(); ++i) onLayer += c.GetAt(i)->GetLayer() == layer;
  EXPECT_EQ(onLayer, 0);
}

}  // namespace
