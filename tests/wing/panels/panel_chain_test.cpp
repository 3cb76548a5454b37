// The panel chain: default panels, chaining, names and checks, and the planform edits (end moves,
// lengths with and without keeping the span, end chords, sweeps, root chord, join and split).
#include <gtest/gtest.h>

#include <cmath>

#include "../WingModelTestSupport.h"
#include "drawing/services/InputValue.h"

namespace {

// The defaults are a wing of two panels, a real one of 950 mm and a tip of 50 mm, making up the
// 1000 mm span. The creation call returns 1, and the ids count from 1 while the indices count from
// 0.
TEST(PanelChain, DefaultPanels) {
  CProgetto project;
  ASSERT_EQ(project.CreaPannelliDefault(), 1);
  CArrayPannelli& chain = project.Pannelli;
  ASSERT_EQ(chain.GetSize(), 2);
  EXPECT_DOUBLE_EQ(chain[0]->LunghezzaMM, 950.0);
  EXPECT_NEAR(chain[0]->yTEFineMM, 83.33, 0.005);
  EXPECT_NEAR(chain[0]->yLEFineMM, 208.33, 0.005);
  EXPECT_DOUBLE_EQ(chain[0]->chordEndMM, 125.0);
  EXPECT_DOUBLE_EQ(chain[1]->LunghezzaMM, 50.0);
  EXPECT_TRUE(chain[1]->IS_WINGTIP);
  EXPECT_DOUBLE_EQ(chain[1]->xStartMM, 950.0);
  EXPECT_EQ(project.PannelliCreati, 1);
  EXPECT_EQ(chain[0]->Id, 1);
  EXPECT_EQ(chain[1]->Id, 2);
  // A second call leaves existing panels alone.
  project.CreaPannelliDefault();
  EXPECT_EQ(chain.GetSize(), 2);
}

TEST(PanelChain, DefaultPanelsOfAThreePanelWing) {
  CProgetto project;
  project.NumPannelli = 3;
  project.HaWingTip = 0;
  project.CreaPannelliDefault();
  CArrayPannelli& chain = project.Pannelli;
  ASSERT_EQ(chain.GetSize(), 3);
  // The expected values fit a trailing edge that rises with the square of the span fraction: 250/3
  // at the outer end, and at one third of the span 250/3 * 1/9 = 250/27.
  EXPECT_NEAR(chain[0]->yTEFineMM, 250.0 / 27.0, 1e-9);
  EXPECT_NEAR(chain[2]->yTEFineMM, 250.0 / 3.0, 1e-9);
  EXPECT_NEAR(chain[2]->chordEndMM, 125.0, 1e-9);
  // The triangle limit is a hundredth of the panel's own length, here 1000/3 mm, not of the whole
  // span.
  EXPECT_NEAR(chain[1]->MaxTriangleLenghtMM, 1000.0 / 3.0 / 100.0, 1e-9);
}

TEST(PanelChain, NamesAndChecks) {
  CProgetto project;
  // Each triple gives a panel's length, then the y of its trailing and leading edge at the outer
  // end; the last argument is the root chord.
  wingtest::BuildPanels(project, {{100, 0, 200}, {100, 0, 200}, {50, 0, 0}}, 200);
  CArrayPannelli& chain = project.Pannelli;
  chain[2]->IS_WINGTIP = 1;
  chain[2]->ProfiloFine.name_.clear();
  // The letter follows the index and a wing tip gets a T after it, so index 2 reads CT. An index
  // beyond the chain gives X instead of failing.
  EXPECT_EQ(chain.GetNomePannello(0), "A");
  EXPECT_EQ(chain.GetNomePannello(2), "CT");
  EXPECT_EQ(chain.GetNomePannello(7), "X");
  EXPECT_EQ(chain.UltimoPannelloReale(), chain[1]);
  EXPECT_FALSE(chain.VerificaProfili()) << "the tip's end airfoil has no name";
  chain[1]->DiedroTipo = wing::kDihedralUndefined;
  EXPECT_FALSE(chain.VerificaDiedro());
  EXPECT_TRUE(chain.VerificaWashoutRoot());
  EXPECT_FALSE(chain.PuoUnire(1)) << "the last real panel with the wing tip";
  // PuoUnire(i) asks about panel i and the one after it. Index 0 pairs two real panels; index 2 is
  // the last panel and has no partner.
  EXPECT_TRUE(chain.PuoUnire(0));
  EXPECT_FALSE(chain.PuoUnire(2));
  // The join applies the same rule itself: it returns 0 and leaves the three panels as they were.
  EXPECT_EQ(chain.UnisciPannelli(1), 0);
  EXPECT_EQ(chain.GetSize(), 3);
}

TEST(PanelChain, CopiesAreDeepAndSkipComputedValues) {
  CProgetto project;
  wingtest::BuildPanels(project, {{200, 10, 190}, {200, 20, 180}}, 200);
  wingtest::PlaceRibs(project, 3);
  CArrayPannelli& chain = project.Pannelli;
  // These two values are set after building, so finding them in the copy shows that both panel
  // settings and ribs were carried over.
  chain[1]->WashoutAngoloFine = 0.05;
  chain[1]->Centine[1]->SpessoreMM = 3.0;
  CArrayPannelli copy;
  copy.Copia(chain);
  ASSERT_EQ(copy.GetSize(), 2);
  EXPECT_EQ(copy.GetProgetto(), &project);
  EXPECT_EQ(copy[1]->Id, chain[1]->Id);
  EXPECT_DOUBLE_EQ(copy[1]->WashoutAngoloFine, 0.05);
  EXPECT_DOUBLE_EQ(copy[1]->Centine[1]->SpessoreMM, 3.0);
  // In the source this panel starts at 200. A copy therefore has to go through ConcatenaPannelli
  // before its positions are used, as is done below ahead of the edit.
  EXPECT_DOUBLE_EQ(copy[1]->xStartMM, 0.0) << "chained values are recomputed, not copied";
  // Each rib points back to its panel, and in a copy that pointer has to lead to the copied panel,
  // not to the source's.
  EXPECT_EQ(copy[1]->Centine[1]->GetPanel(), copy[1]);
  // The copy is independent: editing it leaves the original alone.
  copy.ConcatenaPannelli(1);
  ASSERT_EQ(copy.SpostaFinePannello(1, 150.0, wing::kMoveEndEdgeOnly, 0), 1);
  EXPECT_DOUBLE_EQ(chain[1]->yLEFineMM, 180.0);
  CPunto2D le;
  // The curve is checked as well as the number: a curve shared between the chains would show the
  // copy's 150 here.
  ASSERT_TRUE(ValoreCurvaInX(400.0, chain[1]->CurvaLE, le));
  EXPECT_NEAR(le.y, 180.0, 1e-9);

  CArrayPannelli ribsOnly;
  // An empty chain receives panels to hold the ribs. A chain that already has panels takes ribs
  // only when the counts agree, as the one-panel case below shows.
  ribsOnly.CopiaCentine(chain);
  ASSERT_EQ(ribsOnly.GetSize(), 2);
  EXPECT_EQ(ribsOnly[0]->Centine.GetSize(), 3);
  CArrayPannelli other;
  other.NuovoPannello();
  other.CopiaCentine(chain);
  EXPECT_EQ(other[0]->Centine.GetSize(), 0) << "different counts: nothing copied";
}

struct EditFixture : ::testing::Test {
  CProgetto project;
  // This refers to a member of project, so project has to stay declared before it.
  CArrayPannelli& chain = project.Pannelli;
  void SetUp() override {
    wingtest::BuildPanels(project, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
    // The span equals the three lengths of 200, so LengthModes can tell a kept span from a changed
    // one.
    project.LunghezzaMM = 600.0;
  }
};

TEST_F(EditFixture, EndMoves) {
  // Moving the leading edge from 190 to 190.05 still reports success, so a result of 1 doesn't
  // prove that anything moved.
  EXPECT_EQ(chain.SpostaFinePannello(0, 190.05, wing::kMoveWholeEnd, 0), 1);
  EXPECT_DOUBLE_EQ(chain[0]->yLEFineMM, 190.0) << "a change under 0.1 is ignored";
  EXPECT_EQ(chain.SpostaFinePannello(1, 25.0, wing::kMoveEndEdgeOnly, 0), 0) << "new chord 5 < 10";
  EXPECT_DOUBLE_EQ(chain[1]->yLEFineMM, 180.0);
  EXPECT_EQ(chain.SpostaFinePannello(5, 25.0, wing::kMoveWholeEnd, 0), 0);

  // The leading edge goes from 190 to 200, and the trailing edge takes the same 10 mm from 10 to
  // 20, so the end chord stays 180.
  ASSERT_EQ(chain.SpostaFinePannello(0, 200.0, wing::kMoveWholeEnd, 0), 1);
  EXPECT_DOUBLE_EQ(chain[0]->yTEFineMM, 20.0) << "the whole end moves";
  EXPECT_DOUBLE_EQ(chain[1]->yTEStartMM, 20.0);
  EXPECT_DOUBLE_EQ(chain[1]->yLEFineMM, 180.0) << "without follow the next panel's end stays";
  CPunto2D le;
  ASSERT_TRUE(ValoreCurvaInX(200.0, chain[1]->CurvaLE, le));
  EXPECT_NEAR(le.y, 200.0, 1e-9) << "the next leading edge starts at the moved end";

  // SpostaFinePannello2 takes the trailing edge's new position. Going from 20 to 40 is a shift of
  // 20, which the leading edge and, through follow, the last panel's end also receive.
  ASSERT_EQ(chain.SpostaFinePannello2(1, 40.0, wing::kMoveWholeEnd, 1), 1);
  EXPECT_DOUBLE_EQ(chain[1]->yLEFineMM, 200.0);
  EXPECT_DOUBLE_EQ(chain[2]->yTEFineMM, 50.0) << "follow moves every later panel";
  EXPECT_DOUBLE_EQ(chain[2]->yLEFineMM, 180.0);
}

TEST_F(EditFixture, LengthModes) {
  // The 50 mm gained by the first panel is taken in equal parts from the two after it: 200 - 25 =
  // 175 each.
  ASSERT_EQ(chain.ImpostaLunghezza(0, 250.0, wing::kLengthCompensatesAfter), 1);
  EXPECT_DOUBLE_EQ(chain[0]->LunghezzaMM, 250.0);
  EXPECT_DOUBLE_EQ(chain[1]->LunghezzaMM, 175.0);
  EXPECT_DOUBLE_EQ(chain[2]->LunghezzaMM, 175.0);
  EXPECT_DOUBLE_EQ(project.LunghezzaMM, 600.0) << "mode 1 keeps the span";
  CPunto2D te;
  ASSERT_TRUE(ValoreCurvaInX(600.0, chain[2]->CurvaTE, te));
  EXPECT_NEAR(te.y, 30.0, 1e-9) << "curves refitted to their panels";

  ASSERT_EQ(chain.ImpostaLunghezza(0, 300.0, wing::kLengthMoving), 1);
  EXPECT_DOUBLE_EQ(project.LunghezzaMM, 650.0) << "mode 0 adds the change to the span";
  EXPECT_DOUBLE_EQ(chain[2]->xEndMM, 650.0);

  // The last panel shrinks from 175 to 125, and the 50 mm freed is shared by the two before it:
  // 300 + 25 and 175 + 25.
  ASSERT_EQ(chain.ImpostaLunghezza(2, 125.0, wing::kLengthCompensatesBefore), 1);
  EXPECT_DOUBLE_EQ(chain[0]->LunghezzaMM, 325.0);
  EXPECT_DOUBLE_EQ(chain[1]->LunghezzaMM, 200.0);
  EXPECT_DOUBLE_EQ(project.LunghezzaMM, 650.0);
  // Of the 650 mm span only 10 mm would remain for two panels, 5 mm each, a length that the next
  // check shows to be refused.
  EXPECT_EQ(chain.ImpostaLunghezza(2, 640.0, wing::kLengthCompensatesBefore), 0) << "no room before it";
  EXPECT_EQ(chain.ImpostaLunghezza(1, 5.0, wing::kLengthMoving), 0) << "below the minimal length";
}

TEST_F(EditFixture, EndChordKinds) {
  struct Case {
    int kind;
    double te, le;
  } cases[] = {
      {wing::kChordMovesTE, 0.0, 180.0}, {wing::kChordMovesLE, 20.0, 200.0}, {wing::kChordMovesBoth, 10.0, 190.0}};
  // The chord grows from 160 to 180, and the kind decides which edge takes the 20 mm: trailing,
  // leading, or 10 mm each. Every kind starts from a fresh chain so that the changes don't add up.
  for (const Case& c : cases) {
    CProgetto fresh;
    wingtest::BuildPanels(fresh, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
    ASSERT_EQ(fresh.Pannelli.ImpostaCordaFine(1, 180.0, c.kind), 1);
    EXPECT_DOUBLE_EQ(fresh.Pannelli[1]->yTEFineMM, c.te) << c.kind;
    EXPECT_DOUBLE_EQ(fresh.Pannelli[1]->yLEFineMM, c.le) << c.kind;
    EXPECT_DOUBLE_EQ(fresh.Pannelli[2]->chordStartMM, 180.0);
  }
}

TEST_F(EditFixture, SweepsReadBackAsSet) {
  ASSERT_EQ(chain.ImpostaFrecciaLE(1, 0.1, wing::kMoveWholeEnd, 0), 1);
  EXPECT_NEAR(chain[1]->FrecciaLE(), 0.1, 1e-12);
  ASSERT_EQ(chain.ImpostaFreccia25(2, -0.05, 0), 1);
  EXPECT_NEAR(chain[2]->Freccia25(), -0.05, 1e-12);
  // Read before the mid-chord sweep is set, because that edit has to shift the end as a whole and
  // leave its chord alone.
  const double chord = chain[2]->chordEndMM;
  ASSERT_EQ(chain.ImpostaFreccia50(2, 0.02, 0), 1);
  EXPECT_NEAR(chain[2]->Freccia50(), 0.02, 1e-12);
  EXPECT_NEAR(chain[2]->chordEndMM, chord, 1e-9);
  ASSERT_EQ(chain.ImpostaFrecciaTE(0, 0.0, wing::kMoveEndEdgeOnly, 0), 1);
  EXPECT_NEAR(chain[0]->FrecciaTE(), 0.0, 1e-12);
}

TEST_F(EditFixture, RootChord) {
  // A change of 0.05 mm is skipped but reported as success, the same as for the end moves.
  EXPECT_EQ(project.ImpostaCordaRoot(200.05), 1);
  EXPECT_DOUBLE_EQ(project.CordaRootMM, 200.0);
  ASSERT_EQ(project.ImpostaCordaRoot(240.0), 1);
  EXPECT_DOUBLE_EQ(chain[0]->yLEStartMM, 240.0);
  CPunto2D le;
  ASSERT_TRUE(ValoreCurvaInX(0.0, chain[0]->CurvaLE, le));
  EXPECT_NEAR(le.y, 240.0, 1e-9);
  CProgetto empty;
  // Without panels there is no root section to change, so the call returns 0.
  EXPECT_EQ(empty.ImpostaCordaRoot(240.0), 0);
}

TEST_F(EditFixture, JoinKeepsRibsInPlace) {
  wingtest::PlaceRibs(project, 3);
  chain[1]->WashoutAngoloFine = 0.03;
  ASSERT_EQ(chain.UnisciPannelli(0), 1);
  ASSERT_EQ(chain.GetSize(), 2);
  chain.NumeraCentine();
  CPannello& p = *chain[0];
  EXPECT_DOUBLE_EQ(p.LunghezzaMM, 400.0);
  EXPECT_DOUBLE_EQ(p.yLEFineMM, 180.0);
  EXPECT_DOUBLE_EQ(p.WashoutAngoloFine, 0.03);
  // Each panel brings three ribs, and the one at the joint is in both: 3 + 3 - 1 = 5.
  ASSERT_EQ(p.Centine.GetSize(), 5) << "the shared joint rib once";
  const double expected[] = {0, 100, 200, 300, 400};
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(p.Centine[k]->abscissa, expected[k], 1e-9);
  CPunto2D te;
  // At 300 the point lies halfway along the old second panel, whose trailing edge ran from 10 to
  // 20, hence 15.
  ASSERT_TRUE(ValoreCurvaInX(300.0, p.CurvaTE, te));
  EXPECT_NEAR(te.y, 15.0, 1e-9) << "the joined edge follows both old pieces";
  EXPECT_EQ(p.Contorno.GetType(), kTypeRegion);
}

TEST_F(EditFixture, SplitAsksTheRootLengthAndClampsIt) {
  EXPECT_EQ(chain.DividiPannello(1), 0) << "no dialog: cancelled";
  EXPECT_EQ(chain.GetSize(), 3);
  std::string prompt;
  // Returning true accepts the dialog with the value set here. The lambda holds a reference to the
  // local prompt, so the hook is cleared before this test ends.
  SetInputValueHook([&](CDialInputValue& dialog) {
    prompt = dialog.prompt;
    dialog.value = 5.0;
    return true;
  });
  wingtest::PlaceRibs(project, 5);
  chain[1]->WashoutAngoloFine = 0.04;
  ASSERT_EQ(chain.DividiPannello(1), 1);
  SetInputValueHook(nullptr);
  chain.NumeraCentine();
  EXPECT_EQ(prompt, "Specify the Length of the root spliced panel (from 10.00 mm to 190.00 mm)");
  ASSERT_EQ(chain.GetSize(), 4);
  EXPECT_DOUBLE_EQ(chain[1]->LunghezzaMM, 10.0) << "5 mm clamped to 10";
  EXPECT_DOUBLE_EQ(chain[2]->LunghezzaMM, 190.0);
  // The cut lies 10 mm into a 200 mm panel whose trailing edge rises from 10 to 20: 10 + 10 *
  // 10/200 = 10.5.
  EXPECT_NEAR(chain[1]->yTEFineMM, 10.5, 1e-9);
  EXPECT_DOUBLE_EQ(chain[2]->yTEFineMM, 20.0);
  // The washout at the cut is half the old end value, although the cut is only a twentieth of the
  // way along. Both parts carry the same angle there, so the twist has no step.
  EXPECT_DOUBLE_EQ(chain[1]->WashoutAngoloFine, 0.02);
  EXPECT_DOUBLE_EQ(chain[2]->WashoutAngoloInizio, 0.02);
  EXPECT_DOUBLE_EQ(chain[2]->WashoutAngoloFine, 0.04);
  EXPECT_TRUE(chain[1]->ProfiloFine.name_.empty());
  EXPECT_EQ(chain[1]->Centine.GetSize(), 1) << "only the rib at 0 stays in the root part";
  EXPECT_EQ(chain[2]->Centine.GetSize(), 4);
  // Five ribs stood 50 mm apart. The one at 50 is now measured from the cut at 10, which gives 40.
  EXPECT_NEAR(chain[2]->Centine[0]->abscissa, 40.0, 1e-9);
  EXPECT_EQ(chain[1]->Contorno.GetType(), kTypeRegion);
  EXPECT_EQ(chain[2]->Contorno.GetType(), kTypeRegion);
}

TEST_F(EditFixture, SplitSharesAnElevationDihedralWhereTheCurveStands) {
  chain[1]->DiedroTipo = wing::kDihedralFromElevation;
  chain[1]->DiedroElevazioneMM = 40.0;
  // The new elevation reaches the chained values and the curves only through these calls, so they
  // come before the split that relies on them.
  chain.ConcatenaPannelli(0);
  chain.AggiornaCurvePannelli();
  ASSERT_EQ(chain.SplitPanelAt(1, 50.0), 1);
  // The panel climbs 40 mm over 200 mm, so a cut at 50 leaves 10 mm to the inner part and 30 mm to
  // the outer.
  EXPECT_NEAR(chain[1]->DiedroElevazioneMM, 10.0, 1e-9) << "a quarter of the way along";
  EXPECT_NEAR(chain[2]->DiedroElevazioneMM, 30.0, 1e-9);
  EXPECT_NEAR(chain[2]->elevationEndMM, 40.0, 1e-9) << "the tip end stays where it was";
}

TEST(PanelChain, WingTipLengthTradesWithThePanelBeforeIt) {
  struct Case {
    double tipLength;
    int result;
    double before;
  } cases[] = {{80.0, 1, 920.0}, {20.0, 1, 980.0}, {990.0, 0, 950.0}};
  for (const Case& c : cases) {
    CProgetto project;
    project.CreaPannelliDefault();
    EXPECT_EQ(project.Pannelli.ImpostaLunghezza(1, c.tipLength, wing::kLengthCompensatesBefore), c.result)
        << c.tipLength;
    EXPECT_DOUBLE_EQ(project.Pannelli[0]->LunghezzaMM, c.before) << c.tipLength;
    EXPECT_DOUBLE_EQ(project.LunghezzaMM, 1000.0);
  }
}

}  // namespace
