// Undo and redo of the panel edits: the starting snapshot, undo and redo order, the redo list
// emptied by a new edit, the depth bound and the project values restored with the panels.
#include <gtest/gtest.h>

#include "../WingModelTestSupport.h"
#include "wing/panels/PanelUndo.h"

namespace {

// An edit the planform pages make: a new length for the first panel.
void Edit(CProgetto& p, double length) { p.Pannelli.ImpostaLunghezza(0, length, wing::kLengthMoving); }

TEST(PanelUndo, UndoAndRedoWalkTheSnapshotsInOrder) {
  CProgetto p;
  wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}, {200.0, 20.0, 180.0}}, 200.0);
  CUndoPannelli undo;
  undo.Reimposta(wing::kFullPanelState, &p.Pannelli);
  EXPECT_FALSE(undo.PuoAnnullare());
  EXPECT_FALSE(undo.PuoRipristinare());
  Edit(p, 350.0);
  undo.Memorizza(wing::kFullPanelState, &p.Pannelli);
  Edit(p, 400.0);
  undo.Memorizza(wing::kFullPanelState, &p.Pannelli);
  undo.Annulla(&p.Pannelli);
  undo.Annulla(&p.Pannelli);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->LunghezzaMM, 300.0);
  EXPECT_DOUBLE_EQ(p.LunghezzaMM, 500.0);  // the span follows the restored panels
  EXPECT_FALSE(undo.PuoAnnullare());
  undo.Ripristina(&p.Pannelli);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->LunghezzaMM, 350.0);
  EXPECT_DOUBLE_EQ(p.Pannelli[1]->xStartMM, 350.0);  // chained again after the restore
  EXPECT_TRUE(undo.PuoRipristinare());
  // A new edit after an undo drops what could have been redone.
  Edit(p, 320.0);
  undo.Memorizza(wing::kFullPanelState, &p.Pannelli);
  EXPECT_FALSE(undo.PuoRipristinare());
  EXPECT_EQ(p.Pannelli.GetProgetto(), &p);
}

TEST(PanelUndo, SixtyEditsKeepFiftyOneSnapshots) {
  CProgetto p;
  wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}}, 200.0);
  CUndoPannelli undo(wing::kPanelUndoDepth);
  undo.Reimposta(wing::kFullPanelState, &p.Pannelli);
  for (int i = 1; i <= 60; ++i) {
    Edit(p, 300.0 + i);
    undo.Memorizza(wing::kFullPanelState, &p.Pannelli);
  }
  EXPECT_EQ(undo.UndoCount(), 51);
  EXPECT_TRUE(undo.IsTruncated());
  int undone = 0;
  while (undo.PuoAnnullare()) {
    undo.Annulla(&p.Pannelli);
    ++undone;
  }
  EXPECT_EQ(undone, 50);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->LunghezzaMM, 310.0);
}

TEST(PanelUndo, UndoRestoresTheRootChordAndPanelSettings) {
  CProgetto p;
  wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}}, 200.0);
  CUndoPannelli undo;
  undo.Reimposta(wing::kFullPanelState, &p.Pannelli);
  p.ImpostaCordaRoot(220.0);
  p.RibsInterpolationType = 1;
  p.TEThicknessType = 1;
  p.WashoutApplicationPerc = 0.5;
  undo.Memorizza(wing::kFullPanelState, &p.Pannelli);
  undo.Annulla(&p.Pannelli);
  EXPECT_DOUBLE_EQ(p.CordaRootMM, 200.0);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->yLEStartMM, 200.0);
  EXPECT_EQ(p.RibsInterpolationType, 0);
  EXPECT_EQ(p.TEThicknessType, 0);
  EXPECT_DOUBLE_EQ(p.WashoutApplicationPerc, 0.25);
}

TEST(PanelUndo, RibSnapshotsRestoreRibsOnlyWhenThePanelCountMatches) {
  CProgetto p;
  wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}, {200.0, 20.0, 180.0}}, 200.0);
  wingtest::PlaceRibs(p, 3);
  CUndoPannelli undo;
  undo.Reimposta(wing::kRibsOnlyState, &p.Pannelli);
  wingtest::PlaceRibs(p, 5);
  undo.Memorizza(wing::kRibsOnlyState, &p.Pannelli);
  undo.Annulla(&p.Pannelli);
  EXPECT_EQ(p.Pannelli[0]->Centine.GetSize(), 3);
  undo.Ripristina(&p.Pannelli);
  p.Pannelli.Rimuovi(1);
  undo.Annulla(&p.Pannelli);
  EXPECT_EQ(p.Pannelli[0]->Centine.GetSize(), 5);
}

// Without a chain, or with a kind that is neither snapshot kind, nothing is taken: the undo list
// keeps its states and what could be redone stays redoable.
TEST(PanelUndo, ASnapshotWithoutAChainOrOfAnUnknownKindIsRefused) {
  CProgetto p;
  wingtest::BuildPanels(p, {{300.0, 0.0, 200.0}}, 200.0);
  CUndoPannelli undo;
  ASSERT_TRUE(undo.Reimposta(wing::kFullPanelState, &p.Pannelli));
  Edit(p, 350.0);
  ASSERT_TRUE(undo.Memorizza(wing::kFullPanelState, &p.Pannelli));
  undo.Annulla(&p.Pannelli);
  ASSERT_TRUE(undo.PuoRipristinare());
  EXPECT_FALSE(undo.Memorizza(wing::kFullPanelState, nullptr));
  EXPECT_FALSE(undo.Memorizza(3, &p.Pannelli));
  EXPECT_EQ(undo.UndoCount(), 1);
  EXPECT_TRUE(undo.PuoRipristinare());
  undo.Ripristina(&p.Pannelli);
  EXPECT_DOUBLE_EQ(p.Pannelli[0]->LunghezzaMM, 350.0);
}
}  // namespace
