// The panels setting page offscreen inside the wizard sheet: a washout typed, applied and shown
// again, the trailing-edge type combo enabling its edits and applying at once, the reminder when
// the selection moves on with unapplied changes, the triangles along the chord, the 3-D preview
// refused without airfoils, the section preview, a new airfoil name moving no other control, and
// the page in the wizard's list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>

#include "../app/AppTestSupport.h"
#include "../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wizard/WizardPageList.h"
#include "wingui/wizard/WizardSheet.h"

namespace {

using namespace wingui;

// Members are built in declaration order and destroyed in reverse, so the application exists
// before the sheet creates any widget, and the home folder and recording sink outlive the sheet.
struct PanelsSettingPage : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"panels_setting_page"};
  platform::ScopedRecordingSink sink;
  // The lambda runs while the fixture is being constructed, handing the sheet a finished project
  // of three panels. Ribs and surfaces are computed before the sheet takes the project, so the
  // page starts on complete geometry.
  CProgettoSheet sheet{[] {
    auto p = std::make_unique<CProgetto>("", 1);
    p->Nome = "Panels";
    wingtest::BuildPanels(*p, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
    wingtest::PlaceRibs(*p, 2);
    p->Pannelli.CalcolaCentine();
    p->CreaSuperfici();
    p->PaginaAttiva = wing::kPanelsPage;
    return p;
  }()};
  CProgettoPagePanelsSetting* page = nullptr;

  void SetUp() override {
    // Plain base pages stand in for the steps before the panels page, so the real page is added at
    // its own position before Avvia starts the wizard.
    for (int k = wing::kGeneralPage; k < wing::kPanelsPage; ++k) sheet.AggiungiPagina(new CProgettoPageBase(k));
    page = new CProgettoPagePanelsSetting;
    sheet.AggiungiPagina(page);
    sheet.Avvia();
    sheet.resize(1200, 800);
    sheet.show();
  }
  CArrayPannelli& Panels() { return sheet.Progetto().Pannelli; }
  // Changing the current item runs the page's selection handling at once. Any answer to the
  // reminder must therefore be queued before this call.
  void Select(int row) { page->Lista()->setCurrentItem(page->Lista()->topLevelItem(row)); }
  // Copies the message texts recorded so far, oldest first, so a test can compare the whole
  // sequence and notice an extra message too.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : sink->Messages()) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(PanelsSettingPage, ATypedWashoutIsStoredInRadiansWithTheOppositeSignAndShownAgain) {
  ASSERT_EQ(page->Lista()->topLevelItemCount(), 3);
  EXPECT_EQ(page->Lista()->currentItem(), page->Lista()->topLevelItem(0));
  EXPECT_EQ(page->NomeProfilo(Estremo::Radice)->text().toStdString(), "NACA test");
  EXPECT_EQ(page->NomeProfilo(Estremo::Punta)->text().toStdString(), "\"Interpolated\"");
  EXPECT_TRUE(page->PulsanteApplica()->isEnabled());
  EXPECT_FALSE(page->PulsanteAnnulla()->isEnabled());

  page->Washout(Estremo::Radice)->setText("2");
  page->PulsanteApplica()->click();
  // 2 degrees is 2 * pi / 180 = 0.0349066 radians, and the model holds it negated. Reading it back
  // for display has to undo both the unit and the sign.
  EXPECT_NEAR(Panels()[0]->WashoutAngoloInizio, -0.034906585039886591, 1e-15);
  EXPECT_TRUE(page->PulsanteAnnulla()->isEnabled());
  EXPECT_EQ(sheet.Progetto().pageModified_[wing::kPanelsPage], 1);
  // Leaving the panel and coming back refills the edit from the model. "2.00" instead of the typed
  // "2" shows that the text was formatted from the stored angle.
  Select(1);
  Select(0);
  EXPECT_EQ(page->Washout(Estremo::Radice)->text().toStdString(), "2.00");
  EXPECT_TRUE(sink->Messages().empty()) << "an applied panel needs no reminder";

  page->PulsanteAnnulla()->click();
  EXPECT_DOUBLE_EQ(Panels()[0]->WashoutAngoloInizio, 0.0);
  EXPECT_EQ(page->Washout(Estremo::Radice)->text().toStdString(), "0.00") << "the controls follow the undo";
}

TEST_F(PanelsSettingPage, TheTrailingEdgeTypeEnablesItsEditsAndAppliesAtOnce) {
  EXPECT_FALSE(page->SpessoreTE(Estremo::Radice)->isEnabled());
  page->TipoSpessoreTE()->setCurrentIndex(1);
  // In Qt, setCurrentIndex does not emit activated, which is kept for a choice made by the user.
  // The test emits it by hand so that the page's handler runs.
  emit page->TipoSpessoreTE()->activated(1);
  EXPECT_EQ(sheet.Progetto().TEThicknessType, 1);
  EXPECT_TRUE(page->SpessoreTE(Estremo::Radice)->isEnabled());
  EXPECT_TRUE(page->SpessoreTE(Estremo::Punta)->isEnabled());
  // No Apply click came before this, so the enabled undo button shows that the combo's handler
  // stored the change itself.
  EXPECT_TRUE(page->PulsanteAnnulla()->isEnabled());
  page->TipoSpessoreTE()->setCurrentIndex(0);
  emit page->TipoSpessoreTE()->activated(0);
  EXPECT_EQ(sheet.Progetto().TEThicknessType, 0);
  EXPECT_FALSE(page->SpessoreTE(Estremo::Radice)->isEnabled());
}

TEST_F(PanelsSettingPage, MovingTheSelectionWithUnappliedChangesReminds) {
  const std::string reminder = platform::LoadString(platform::kStrPanelSettingsReminder);
  Select(1);
  page->AngoloDiedro()->setText("4");
  // The answer is queued first because the reminder is asked inside Select, while the selection is
  // changing.
  sink->QueueAnswer(platform::MessageAnswer::No);
  Select(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{reminder}));
  // Answering No drops the typed 4: panel 1 keeps its zero dihedral, and the edit is refilled from
  // panel 2.
  EXPECT_DOUBLE_EQ(Panels()[1]->DiedroAngolo, 0.0);
  EXPECT_EQ(page->AngoloDiedro()->text().toStdString(), "0.00") << "the next panel is shown";

  sink->Clear();
  page->AngoloDiedro()->setText("3");
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  Select(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{reminder}));
  // Yes applies the edit to the panel being left, index 2, and not to the one newly selected. 3
  // degrees becomes about 0.05236 radians, with its sign kept, unlike the washout.
  EXPECT_NEAR(Panels()[2]->DiedroAngolo, 3.0 * kRadiantiPerGrado, 1e-12);
  EXPECT_EQ(page->Lista()->currentItem(), page->Lista()->topLevelItem(0));
}

TEST_F(PanelsSettingPage, TrianglesAlongTheChordAreStoredNormalisedAndTheEditKeepsTheTypedValue) {
  page->NumPunti()->setText("7");
  page->PulsanteApplicaGlobali()->click();
  // The model holds 50 for a typed 7, and further down 52 for a typed 51. The edit is not
  // rewritten with the stored number.
  EXPECT_EQ(sheet.Progetto().NumPuntiProfilo, 50);
  EXPECT_EQ(page->NumPunti()->text().toStdString(), "7");
  EXPECT_EQ(Panels()[0]->Centine[0]->section.upper.GetSize(), 50) << "ribs computed again";
  page->NumPunti()->setText("51");
  page->PulsanteApplicaGlobali()->click();
  EXPECT_EQ(sheet.Progetto().NumPuntiProfilo, 52);
}

TEST_F(PanelsSettingPage, The3DPreviewWithoutTheLastAirfoilExplains) {
  // The airfoil is emptied directly in the model, past the page's controls, so the preview button
  // meets a last panel without an end airfoil.
  Panels()[2]->ProfiloFine = CProfilo();
  page->PulsanteAnteprima3D()->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{platform::LoadString(platform::kStrProjectAirfoilsMissing)}));
}

TEST_F(PanelsSettingPage, ASectionChoiceShowsTheSectionDrawingWithoutTheSlider) {
  QComboBox* choice = page->SceltaAnteprimaCombo();
  ASSERT_EQ(choice->count(), 1 + 2 * 3) << "the plan, then each panel's root and tip";
  EXPECT_EQ(page->Viewer()->m_pDisegno, sheet.Progetto().Disegno.get());
  // Entry 0 is the plan, 1 and 2 are the first panel's root and tip, 3 and 4 the second's. As
  // above, activated has to be emitted by hand.
  choice->setCurrentIndex(4);  // panel B's tip
  emit choice->activated(4);
  ASSERT_NE(page->Viewer()->m_pDisegno, nullptr);
  EXPECT_NE(page->Viewer()->m_pDisegno, sheet.Progetto().Disegno.get());
  const CRettangolo box = page->Viewer()->m_pDisegno->Content().container->GetExtents(false);
  // The drawing's width along the chord should match the panel's end chord to within 1 mm, which
  // tells the tip section from a drawing of another panel end.
  EXPECT_NEAR(box.Width(), Panels()[1]->chordEndMM, 1.0);
  EXPECT_FALSE(page->Trasparenza()->isVisible());
}

// A new airfoil name, short or long, moves none of the page's controls: the name has a line of
// its own two text lines high and wraps there.
TEST_F(PanelsSettingPage, ANewAirfoilNameMovesNoOtherControl) {
  // Lets pending layout and show events finish, so the positions taken as the baseline are the
  // settled ones.
  QApplication::processEvents();
  QLabel* name = page->NomeProfilo(Estremo::Radice);
  // Positions are mapped to the page, so a control also counts as moved when the container around
  // it moves. The name label is left out because its own content changes.
  auto places = [this, name] {
    std::vector<std::pair<QWidget*, QRect>> out;
    for (QWidget* w : page->findChildren<QWidget*>())
      if (w != name && w->isVisibleTo(page)) out.emplace_back(w, QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
    return out;
  };
  const auto before = places();
  for (const char* airfoilName : {"E387", "Eppler E387 modified for a thin trailing edge, 9.1 percent thick"}) {
    CProfilo airfoil = wingtest::Naca(0.02, 0.4, 0.10);
    airfoil.name_ = airfoilName;
    ASSERT_TRUE(page->ScegliProfilo(Estremo::Radice, airfoil)) << airfoilName;
    // Forces the layout to be computed now. Without it the second measurement could read the old
    // geometry and miss a shift.
    sheet.layout()->activate();
    QApplication::processEvents();
    EXPECT_EQ(name->text().toStdString(), airfoilName);
    // The height the wrapped text needs at the label's present width must fit the height the label
    // has, otherwise the long name would be cut off.
    EXPECT_LE(name->heightForWidth(name->width()), name->height()) << airfoilName << ": the name shows whole";
    const auto after = places();
    // Stops the test if a control appeared or vanished, since the loop below pairs both lists by
    // index.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(after[i].second, before[i].second) << airfoilName << ": " << before[i].first->metaObject()->className();
  }
}

TEST(PanelsSettingPageList, TheWizardRunsThePageAtItsStep) {
  apptest::ApplicationFirst app;
  std::unique_ptr<CProgettoPageBase> created(CreaPagina(wing::kPanelsPage));
  EXPECT_NE(dynamic_cast<CProgettoPagePanelsSetting*>(created.get()), nullptr);
}

}  // namespace

namespace {

TEST(PanelsSettingPageDialogs, SelectTakesTheArchivesChoiceAndModifyGetsTheEndsChord) {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"panels_setting_dialogs"};
  platform::ScopedRecordingSink sink;
  auto project = std::make_unique<CProgetto>("", 1);
  project->Nome = "Dialogs";
  wingtest::BuildPanels(*project, {{200, 10, 190}, {200, 20, 180}}, 200);
  project->PaginaAttiva = wing::kPanelsPage;
  CProgettoSheet sheet(std::move(project));
  double chordAsked = 0.0;
  ServiziPaginaPannelli services;
  // These functions take the place of the archive and editor dialogs. Returning true reports that
  // the user accepted, and the airfoil is handed back by changing target.
  services.scegliProfilo = [](QWidget*, CProfilo& target) {
    target = wingtest::Naca(0.02, 0.4, 0.15);
    target.name_ = "chosen";
    return true;
  };
  // Records the chord passed by the page, so the test can compare it with the panel's start chord
  // further down.
  services.modificaProfilo = [&](QWidget*, CProfilo& target, double chordMM) {
    chordAsked = chordMM;
    target.name_ += "-Mod";
    return true;
  };
  for (int k = wing::kGeneralPage; k < wing::kPanelsPage; ++k) sheet.AggiungiPagina(new CProgettoPageBase(k));
  auto* page = new CProgettoPagePanelsSetting(nullptr, services);
  sheet.AggiungiPagina(page);
  sheet.Avvia();
  EXPECT_FALSE(page->PulsanteDiedro()->isEnabled()) << "no dihedral editor given";
  page->Lista()->setCurrentItem(page->Lista()->topLevelItem(1));
  EXPECT_FALSE(page->PulsanteModifica(Estremo::Radice)->isEnabled()) << "an interpolated root";
  page->PulsanteSeleziona(Estremo::Radice)->click();
  EXPECT_EQ(page->NomeProfilo(Estremo::Radice)->text().toStdString(), "chosen");
  ASSERT_TRUE(page->PulsanteModifica(Estremo::Radice)->isEnabled());
  page->PulsanteModifica(Estremo::Radice)->click();
  EXPECT_EQ(page->NomeProfilo(Estremo::Radice)->text().toStdString(), "chosen-Mod");
  EXPECT_DOUBLE_EQ(chordAsked, sheet.Progetto().Pannelli[1]->chordStartMM);
  // Select and Modify worked on the page's own copy of the airfoil. The model's root stays
  // unnamed, and so interpolated, because Apply was not clicked.
  EXPECT_TRUE(sheet.Progetto().Pannelli[1]->ProfiloInizio.name_.empty()) << "nothing applied yet";
  EXPECT_TRUE(sink->Messages().empty());
}

}  // namespace
