// The wing project as the wizard drives it: a new project's defaults, the page-by-page validation
// and recomputation, the refusals with their text ids, and the exit question.
#include <gtest/gtest.h>

#include <functional>

#include "../ProjectTestSupport.h"
#include "../WingModelTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "wing/panels/WingPlanDrawing.h"

namespace {

TEST(ProjectWizard, NewProjectHasTheDefaultsAndTheWingPlanLayers) {
  CProgetto p("", 1);
  EXPECT_EQ(p.NuovoSenzaNome, 1);
  EXPECT_EQ(p.LunghezzaMM, 1000.0);
  EXPECT_EQ(p.CordaRootMM, 250.0);
  EXPECT_EQ(p.NumPannelli, 1);
  EXPECT_EQ(p.HaWingTip, 1);
  EXPECT_EQ(p.LunghezzaWingTipMM, 50.0);
  EXPECT_EQ(p.WashoutApplicationPerc, 0.25);
  EXPECT_EQ(p.NumPuntiProfilo, 100);
  EXPECT_EQ(p.PuntiProfiloTriplicati, 1);
  // Three switches in one check: with values of 0 or 1, the sum is 3 only if all of them are on.
  EXPECT_EQ(p.StlShowPianiRaster + p.StlShowFullWing + p.StlDrawSpigoli, 3);
  EXPECT_EQ(p.StlApplySmoothing, 0);
  // NumPannelli is already 1, but the panels themselves are made only on leaving the General page.
  EXPECT_EQ(p.Pannelli.GetSize(), 0);
  ASSERT_TRUE(p.Disegno && p.Disegno->GetContainer());
  const CLayerTable& layers = *p.Disegno->GetContainer()->GetLayerTable();
  for (const char* name : {wing::kPlanformLayer, wing::kReferenceLinesLayer, wing::kRibsLayer, wing::kAngledTipsLayer})
    EXPECT_GE(layers.FindByName(name), 0) << name;
}

TEST(ProjectWizard, NewProjectWithDefaultsValidatesAndRecomputesThroughEveryPage) {
  CProgetto p("", 1);
  p.Nome = "Defaults";
  // Each call moves one page on, starting from the General page. The ASSERT stops at the first
  // refusal and prints its message id, since the later steps need the panels made on the way.
  for (int page = wing::kPicturePage; page <= wing::kPanelsPage; ++page) {
    p.PaginaSuccessiva();
    ASSERT_EQ(p.PaginaAttiva, page) << p.UltimoMessaggio;
  }
  // Leaving the General page made the default panels: one real panel and the wing tip.
  ASSERT_EQ(p.Pannelli.GetSize(), 2);
  EXPECT_EQ(p.Pannelli[1]->IS_WINGTIP, 1);
  // Only the two outer ends of the wing get an airfoil here. Without them the wizard would refuse
  // to leave the panel page.
  p.Pannelli[0]->ProfiloInizio = wingtest::Naca0012();
  p.Pannelli[1]->ProfiloFine = wingtest::Naca0012();
  p.PaginaSuccessiva();
  p.PaginaSuccessiva();
  EXPECT_EQ(p.PaginaAttiva, wing::kLastPage);
  EXPECT_EQ(p.UltimoMessaggio, 0);
  EXPECT_EQ(p.Direzione, 1);
  // Reaching the panel page computed the ribs.
  EXPECT_GE(p.Pannelli[0]->Centine.GetSize(), 2);
  // Every page has been reached, and arriving at a page clears its mark, so none may be left.
  for (int k = 0; k < wing::kPageCount; ++k) EXPECT_EQ(p.pageToRecompute_[k], 0) << k;
}

// One attempt to change page: setup prepares the project, then the wizard goes from one page
// towards another. An expectedMessage of 0 means the move succeeds, and expectedPage is then not
// looked at.
struct Refusal {
  const char* what;
  std::function<void(CProgetto&)> setup;
  int from, to;
  int expectedPage;
  int expectedMessage;
};

// A straight two-panel wing of root chord c whose last real panel ends with chord tipChord.
void TwoPanels(CProgetto& p, double c, double tipChord) {
  wingtest::BuildPanels(p, {{300.0, 0.0, c}, {300.0, 0.0, tipChord}}, c);
}

TEST(ProjectWizard, RefusalsStopOnTheFailingPageWithTheirTextId) {
  // The limits are tested from both sides: a root chord of 19.99 is refused and 20 passes. Each
  // setup spoils one thing in an otherwise acceptable project, so the text id belongs to that
  // fault alone.
  const std::vector<Refusal> cases = {
      {"blank name", [](CProgetto& p) { p.Nome.clear(); }, wing::kGeneralPage, wing::kPicturePage, wing::kGeneralPage,
       platform::kStrProjectNameMissing},
      {"picture calibration points share x",
       [](CProgetto& p) {
         TwoPanels(p, 100.0, 80.0);
         p.EsisteImmagine = 1;
         // Only x is shared; the points are 400 pixels apart in y, so it isn't a case of two
         // identical points.
         p.Punto1ImmaginePixel = {300, 500};
         p.Punto2ImmaginePixel = {300, 100};
       },
       wing::kPicturePage, wing::kPlanformPage, wing::kPicturePage, platform::kStrPictureCalibrationSameX},
      {"root chord 19.99", [](CProgetto& p) { TwoPanels(p, 19.99, 30.0); }, wing::kPicturePage, wing::kPlanformPage,
       wing::kPlanformPage, platform::kStrRootChordTooSmall},
      {"root chord 20 passes", [](CProgetto& p) { TwoPanels(p, 20.0, 30.0); }, wing::kPicturePage, wing::kPlanformPage,
       wing::kPlanformPage, 0},
      {"tip chord 19", [](CProgetto& p) { TwoPanels(p, 100.0, 19.0); }, wing::kPicturePage, wing::kPlanformPage,
       wing::kPlanformPage, platform::kStrTipChordTooSmall},
      {"tip-only wing",
       [](CProgetto& p) {
         TwoPanels(p, 100.0, 100.0);
         for (int i = 0; i < 2; ++i) p.Pannelli[i]->IS_WINGTIP = 1;
       },
       wing::kPicturePage, wing::kPlanformPage, wing::kPlanformPage, platform::kStrOnlyWingTip},
      {"missing airfoils",
       [](CProgetto& p) {
         TwoPanels(p, 100.0, 80.0);
         // An empty airfoil at the outer end of the last panel is enough for the refusal.
         p.Pannelli[1]->ProfiloFine = CProfilo();
       },
       wing::kPicturePage, wing::kAngledTipsPage, wing::kPanelsPage, platform::kStrProjectAirfoilsMissing},
      {"root washout inherited",
       [](CProgetto& p) {
         TwoPanels(p, 100.0, 80.0);
         p.Pannelli[0]->WashoutTipoInizio = wing::kWashoutInherited;
       },
       wing::kPicturePage, wing::kAngledTipsPage, wing::kPanelsPage, platform::kStrRootWashoutMissing},
      {"tip washout inherited",
       [](CProgetto& p) {
         TwoPanels(p, 100.0, 80.0);
         p.Pannelli[1]->WashoutTipoFine = wing::kWashoutInherited;
       },
       wing::kPicturePage, wing::kAngledTipsPage, wing::kPanelsPage, platform::kStrTipWashoutMissing},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.what);
    CProgetto p("", 1);
    p.Nome = "Refusals";
    // Runs after the name is set, or the blank-name case would have its cleared name filled in
    // again.
    c.setup(p);
    p.PaginaAttiva = c.from;
    // A jump over several pages checks each page on the way. Going from the picture page to the
    // angled tips with a missing airfoil passes the wing plan and stops on the panel page, where
    // the fault lies.
    p.CambiaPagina(c.to);
    EXPECT_EQ(p.PaginaAttiva, c.expectedMessage == 0 ? c.to : c.expectedPage);
    EXPECT_EQ(p.UltimoMessaggio, c.expectedMessage);
    if (c.expectedMessage == platform::kStrRootChordTooSmall) {
      // The message's argument is the smallest chord allowed, not the 19.99 that was entered.
      EXPECT_EQ(p.lastArgument_, "20.00 mm");
    }
  }
}

// An undefined dihedral counts as 0 once the panel page recomputes its ribs, so the check on
// leaving stops the wizard only when the page was not recomputed.
TEST(ProjectWizard, AnUndefinedDihedralStopsThePanelPageUnlessTheRibsWereRecomputed) {
  for (const bool recompute : {false, true}) {
    SCOPED_TRACE(recompute ? "recomputed" : "not recomputed");
    CProgetto p("", 1);
    p.Nome = "Dihedral";
    TwoPanels(p, 100.0, 80.0);
    p.Pannelli[1]->DiedroTipo = wing::kDihedralUndefined;
    p.PaginaAttiva = wing::kPlanformPage;
    // All marks are cleared first, so the panel page's mark alone decides between the two runs.
    // With it set, arriving on the page turns the undefined dihedral into one given by an angle,
    // and the check on leaving passes. Without it the type stays undefined and the wizard stops
    // there.
    p.pageToRecompute_.fill(0);
    p.pageToRecompute_[wing::kPanelsPage] = recompute ? 1 : 0;
    p.CambiaPagina(wing::kAngledTipsPage);
    EXPECT_EQ(p.PaginaAttiva, recompute ? wing::kAngledTipsPage : wing::kPanelsPage);
    EXPECT_EQ(p.UltimoMessaggio, recompute ? 0 : platform::kStrDihedralMissing);
    EXPECT_EQ(p.Pannelli[1]->DiedroTipo, recompute ? wing::kDihedralFromAngle : wing::kDihedralUndefined);
  }
}

// Reaching the panel page after a wing-plan change gives a wing tip without airfoils the end
// airfoil of the panel before it at both of its ends (the rib computation then re-panels them).
TEST(ProjectWizard, AWingTipWithoutAirfoilsTakesThePreviousEndAirfoilAtBothEnds) {
  CProgetto p("", 1);
  p.Nome = "Tip airfoils";
  wingtest::BuildPanels(p, {{300.0, 0.0, 100.0}, {200.0, 5.0, 85.0}, {50.0, 20.0, 60.0}}, 100.0);
  // A reference to the panel in the project, not a copy, so the checks below see what the page
  // changes did to it.
  CPannello& tip = *p.Pannelli[2];
  tip.IS_WINGTIP = 1;
  tip.ProfiloInizio = CProfilo();
  tip.ProfiloFine = CProfilo();
  CProfilo section = wingtest::Naca(0.02, 0.4, 0.10);
  // The name is what the test follows: it shows which airfoil arrived, even though the rib
  // computation changes the points.
  section.name_ = "Tip section";
  p.Pannelli[1]->ProfiloFine = section;
  p.PaginaAttiva = wing::kPlanformPage;
  p.pageModified_[wing::kPlanformPage] = 1;
  p.CambiaPagina(wing::kPanelsPage);
  ASSERT_EQ(p.PaginaAttiva, wing::kPanelsPage) << p.UltimoMessaggio;
  for (const CProfilo* end : {&tip.ProfiloInizio, &tip.ProfiloFine}) {
    EXPECT_EQ(end->name_, "Tip section");
    EXPECT_DOUBLE_EQ(end->maxThickness_, section.maxThickness_);
  }
  // A named tip airfoil is the user's and stays.
  tip.ProfiloFine.name_ = "Own tip";
  p.PaginaAttiva = wing::kPlanformPage;
  // Set a second time because leaving the page cleared it, and without it the second visit
  // wouldn't count as a wing-plan change.
  p.pageModified_[wing::kPlanformPage] = 1;
  p.CambiaPagina(wing::kPanelsPage);
  EXPECT_EQ(tip.ProfiloFine.name_, "Own tip");
}

TEST(ProjectWizard, BackNeedsNoValidationAndChangedDataMarksTheLaterPages) {
  CProgetto p("", 1);
  TwoPanels(p, 100.0, 80.0);
  p.PaginaAttiva = wing::kPanelsPage;
  p.pageToRecompute_.fill(0);
  p.pageModified_[wing::kPlanformPage] = 1;
  p.CambiaPagina(wing::kPlanformPage);
  EXPECT_EQ(p.PaginaAttiva, wing::kPlanformPage);
  EXPECT_EQ(p.Direzione, -1);
  // Going back leaves the panel page, which wasn't edited. The wing plan's own flag takes effect
  // only when that page is left going forward.
  EXPECT_EQ(p.pageToRecompute_[wing::kPanelsPage], 0);
  // Leaving the edited wing-plan page marks every later page for recomputation.
  p.PaginaAttiva = wing::kPlanformPage;
  p.pageModified_[wing::kPlanformPage] = 1;
  p.CambiaPagina(wing::kPanelsPage);
  EXPECT_EQ(p.PaginaAttiva, wing::kPanelsPage);
  EXPECT_EQ(p.pageModified_[wing::kPlanformPage], 0);
  EXPECT_EQ(p.pageToRecompute_[wing::kPanelsPage], 0);  // examined on arrival
  // The panel page got the same mark but used it up on arrival. The last page hasn't been reached,
  // so its mark stays.
  EXPECT_EQ(p.pageToRecompute_[wing::kLastPage], 1);
  EXPECT_GE(p.Pannelli[0]->Centine.GetSize(), 2);
}

TEST(ProjectWizard, ExitAsksOnlyAfterChanges) {
  using platform::MessageAnswer;
  // The result is 1 when the project may be closed and 0 when the user stays. Answering No lets
  // the exit go ahead, Cancel stops it, and an unchanged project closes without a question.
  struct Case {
    int modified;
    std::vector<MessageAnswer> answers;
    int expected;
    std::size_t questions;
  };
  const std::vector<Case> cases = {
      {0, {}, 1, 0},
      {1, {MessageAnswer::No}, 1, 1},
      {1, {MessageAnswer::Cancel}, 0, 1},
  };
  for (const Case& c : cases) {
    platform::ScopedRecordingSink sink;
    // The answers must be queued before ConfermaUscita runs, because the question is asked and
    // answered within that call.
    for (MessageAnswer a : c.answers) sink->QueueAnswer(a);
    CProgetto p("", 1);
    p.Modificato = c.modified;
    EXPECT_EQ(p.ConfermaUscita(), c.expected);
    EXPECT_EQ(sink->Messages().size(), c.questions);
  }
}

}  // namespace
