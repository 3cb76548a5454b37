// Ribs: the rib list's Ids and lookups, ordered insertion of automatic ribs that keeps clear of
// every rib's thickness, respacing between the real ribs, and a rib's edge points on its panel.
#include <gtest/gtest.h>

#include <cmath>

#include "../WingModelTestSupport.h"

namespace {

struct RibsFixture : ::testing::Test {
  CProgetto project;
  CPannello* panel = nullptr;
  void SetUp() override {
    // A panel 100 mm long whose trailing edge runs from 0 to 20 and whose leading edge runs from
    // 200 to 180.
    wingtest::BuildPanels(project, {{100, 20, 180}}, 200);
    panel = project.Pannelli[0];
    // The helper's own ribs are replaced by two real ones at the panel's ends. Respacing keeps
    // these and fills only the gap between them.
    panel->Centine.RemoveAll();
    for (double x : {0.0, 100.0}) panel->Centine.NuovaCentina()->ImpostaPosizione(x);
    project.Pannelli.NumeraCentine();
  }
};

TEST_F(RibsFixture, RespacingFillsEachGapEvenly) {
  struct Case {
    double spacing;
    // The count is the whole part of gap over spacing, so 30 gives 3 ribs, 25 mm apart, and 150
    // gives none. For 0.5 the result stops at 100 instead of 200.
    int automatic;
  } cases[] = {{10.0, 10}, {30.0, 3}, {0.5, 100}, {150.0, 0}};
  for (const Case& c : cases) {
    CArrayCentine& list = panel->Centine;
    list.Rispazia(c.spacing);
    ASSERT_EQ(list.GetSize(), c.automatic + 2) << c.spacing;
    for (int k = 1; k <= c.automatic; ++k) {
      EXPECT_TRUE(list[k]->automatic);
      EXPECT_NEAR(list[k]->abscissa, k * 100.0 / (c.automatic + 1), 1e-9) << c.spacing;
      EXPECT_LT(list[k - 1]->abscissa, list[k]->abscissa);
    }
  }
  // Respacing again drops the automatic ribs first: the result does not grow.
  panel->Centine.Rispazia(10.0);
  panel->Centine.Rispazia(10.0);
  EXPECT_EQ(panel->Centine.GetSize(), 12);
}

TEST_F(RibsFixture, AutomaticRibsKeepClearOfThickRibs) {
  CArrayCentine& list = panel->Centine;
  list[0]->SpessoreMM = 3.0;
  list[1]->SpessoreMM = 3.0;
  // Refused insertions are silent, so the list size is the only sign of them.
  list.InserisciOrdinata(2.0);
  EXPECT_EQ(list.GetSize(), 2) << "2 mm from a 3 mm rib";
  list.InserisciOrdinata(101.0);
  EXPECT_EQ(list.GetSize(), 2) << "beyond the last rib, still within its thickness";
  list.InserisciOrdinata(40.0);
  ASSERT_EQ(list.GetSize(), 3);
  EXPECT_DOUBLE_EQ(list[1]->abscissa, 40.0);
  EXPECT_NEAR(list[1]->PosizioneDefPerc, 0.4, 1e-12);
  // Its edge points lie on the panel's edges at x 40: TE 0 -> 20, LE 200 -> 180.
  EXPECT_NEAR(list[1]->trailingEdgePoint.y, 8.0, 1e-9);
  EXPECT_NEAR(list[1]->leadingEdgePoint.y, 192.0, 1e-9);
  // The edges at this station are at 192 and 8, which leaves a chord of 184.
  EXPECT_NEAR(list[1]->section.chord, 184.0, 1e-9);
}

TEST_F(RibsFixture, IdsAndLookups) {
  CArrayCentine& list = panel->Centine;
  EXPECT_EQ(list[0]->Id, 1);
  EXPECT_EQ(list[1]->Id, 2);
  // A new rib takes the highest Id plus one and goes to the end of the list.
  CCentina* third = list.NuovaCentina();
  EXPECT_EQ(third->Id, 3);
  EXPECT_EQ(list.IndiceDaId(3), 2);
  EXPECT_EQ(list.GetDaId(9), nullptr);
  // An index outside the list is ignored.
  list.Rimuovi(7);
  EXPECT_EQ(list.GetSize(), 3);
  list.Rimuovi(0);
  // Removal does not renumber: Id 1 is gone and Id 3 stays, though the indices have shifted. Hold
  // on to Ids, not indices, across a removal.
  EXPECT_EQ(list.IndiceDaId(1), -1);
  EXPECT_EQ(list.MaxId(), 3);
}

TEST_F(RibsFixture, PositionNeedsAPanelWithLength) {
  CCentina& rib = *panel->Centine[1];
  rib.ImpostaPosizione(25.0);
  EXPECT_DOUBLE_EQ(rib.PosizioneDefPerc, 0.25);
  // The fraction is position over length, 25 / 100 above, so a zero length would divide by zero.
  panel->LunghezzaMM = 0.0;
  rib.ImpostaPosizione(50.0);
  EXPECT_DOUBLE_EQ(rib.PosizioneDefPerc, 0.25) << "no length: nothing changes";
  EXPECT_EQ(rib.CalcolaDaPosizionePerc(0), 0);
}

TEST_F(RibsFixture, CopiesKeepDefinitionsOrEverything) {
  CArrayCentine& list = panel->Centine;
  list[1]->SpessoreMM = 2.0;
  list[1]->SetAppliedVertAngle(0.04);
  CArrayCentine definitions(panel), full(panel);
  // Copying definitions carries the Id and the applied angle but leaves the edge points at zero,
  // to be computed again. A full copy brings them along.
  definitions.CopiaDefinizioni(list);
  full.Copia(list);
  ASSERT_EQ(definitions.GetSize(), 2);
  EXPECT_EQ(definitions[1]->Id, list[1]->Id);
  EXPECT_DOUBLE_EQ(definitions[1]->AngleVertApplicato(), 0.04);
  EXPECT_DOUBLE_EQ(definitions[1]->leadingEdgePoint.y, 0.0) << "geometry is not a definition";
  EXPECT_DOUBLE_EQ(full[1]->leadingEdgePoint.y, 180.0);
  EXPECT_DOUBLE_EQ(full[1]->SpessoreMM, 2.0);
  // A copied rib has to point to its new list, since it finds its panel through its owner.
  EXPECT_EQ(full[1]->owner, &full);
}

}  // namespace
