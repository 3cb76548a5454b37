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

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/viewer/ChildCadViewer.h"
#include "wingui/wizard/WizardPageList.h"
#include "wingui/wizard/WizardSheet.h"

namespace {

using namespace wingui;

// The application object stands first because Qt needs it before any widget exists, and the sink
// stands before the sheet so that messages are caught from the start. The sheet receives a project
// whose ribs and surfaces are already computed.
struct PanelsSettingPage : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"panels_setting_page"};
  platform::ScopedRecordingSink sink;
  CProjectSheet sheet{[] {
    auto p = std::make_unique<CProgetto>("", 1);
    p->Nome = "Panels";
    wingtest::BuildPanels(*p, {{200, 10, 190}, {200, 20, 180}, {200, 30, 160}}, 200);
    wingtest::PlaceRibs(*p, 2);
    p->Pannelli.CalcolaCentine();
    p->CreaSuperfici();
    // The active page is stored in the project, so that the sheet starts on the panels page.
    p->PaginaAttiva = wing::kPanelsPage;
    return p;
  }()};
  CProgettoPagePanelsSetting* page = nullptr;

  void SetUp() override {
    // Plain base pages fill the steps before this one, so that the page under test is added at its
    // own place in the sequence. All pages are added before Start.
    for (int k = wing::kGeneralPage; k < wing::kPanelsPage; ++k) sheet.AddPage(new CProgettoPageBase(k));
    page = new CProgettoPagePanelsSetting;
    sheet.AddPage(page);
    sheet.Start();
    // A fixed size keeps the layout the same from run to run, which matters to the test that
    // compares the positions of the controls.
    sheet.resize(1200, 800);
    sheet.show();
  }
  CArrayPannelli& Panels() { return sheet.Progetto().Pannelli; }
  // Setting the current item in code sends the tree's change signal just as a click would, so the
  // page also runs its check for unapplied changes.
  void Select(int row) { page->List()->setCurrentItem(page->List()->topLevelItem(row)); }
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& m : sink->Messages()) texts.push_back(m.text);
    return texts;
  }
};

TEST_F(PanelsSettingPage, ATypedWashoutIsStoredInRadiansWithTheOppositeSignAndShownAgain) {
  ASSERT_EQ(page->List()->topLevelItemCount(), 3);
  // The page selects the first panel by itself on start. Its root has the wing's own airfoil,
  // while its tip is a joint without one and shows the placeholder name.
  EXPECT_EQ(page->List()->currentItem(), page->List()->topLevelItem(0));
  EXPECT_EQ(page->AirfoilName(PanelEnd::Root)->text().toStdString(), "NACA test");
  EXPECT_EQ(page->AirfoilName(PanelEnd::Tip)->text().toStdString(), "\"Interpolated\"");
  EXPECT_TRUE(page->ApplyButton()->isEnabled());
  EXPECT_FALSE(page->UndoButton()->isEnabled());

  // Setting the text changes the control alone; the panel is written when Apply is clicked.
  page->Washout(PanelEnd::Root)->setText("2");
  page->ApplyButton()->click();
  // 2 degrees are 0.0349 radians, stored with a minus sign.
  EXPECT_NEAR(Panels()[0]->WashoutAngoloInizio, -0.034906585039886591, 1e-15);
  EXPECT_TRUE(page->UndoButton()->isEnabled());
  EXPECT_EQ(sheet.Progetto().pageModified_[wing::kPanelsPage], 1);
  // Going to another panel and back loads the controls from the panel again, so the "2.00" comes
  // from the stored radians and not from the typed "2".
  Select(1);
  Select(0);
  EXPECT_EQ(page->Washout(PanelEnd::Root)->text().toStdString(), "2.00");
  EXPECT_TRUE(sink->Messages().empty()) << "an applied panel needs no reminder";

  page->UndoButton()->click();
  // The undo has to reach both the panel and the edit, or the next Apply would write the old text
  // again.
  EXPECT_DOUBLE_EQ(Panels()[0]->WashoutAngoloInizio, 0.0);
  EXPECT_EQ(page->Washout(PanelEnd::Root)->text().toStdString(), "0.00") << "the controls follow the undo";
}

TEST_F(PanelsSettingPage, TheTrailingEdgeTypeEnablesItsEditsAndAppliesAtOnce) {
  EXPECT_FALSE(page->TrailingEdgeThickness(PanelEnd::Root)->isEnabled());
  // QComboBox sends activated for a user's choice and not for setCurrentIndex, so the test sends
  // the signal itself.
  page->TrailingEdgeThicknessType()->setCurrentIndex(1);
  emit page->TrailingEdgeThicknessType()->activated(1);
  // No Apply is clicked in between: the choice alone writes the type to the project, and it can be
  // undone.
  EXPECT_EQ(sheet.Progetto().TEThicknessType, 1);
  EXPECT_TRUE(page->TrailingEdgeThickness(PanelEnd::Root)->isEnabled());
  EXPECT_TRUE(page->TrailingEdgeThickness(PanelEnd::Tip)->isEnabled());
  EXPECT_TRUE(page->UndoButton()->isEnabled());
  page->TrailingEdgeThicknessType()->setCurrentIndex(0);
  emit page->TrailingEdgeThicknessType()->activated(0);
  EXPECT_EQ(sheet.Progetto().TEThicknessType, 0);
  EXPECT_FALSE(page->TrailingEdgeThickness(PanelEnd::Root)->isEnabled());
}

TEST_F(PanelsSettingPage, MovingTheSelectionWithUnappliedChangesReminds) {
  const std::string reminder = platform::LoadString(platform::kStrPanelSettingsReminder);
  Select(1);
  page->DihedralAngle()->setText("4");
  // The question is asked while the selection changes, so the answer must be waiting before
  // Select.
  sink->QueueAnswer(platform::MessageAnswer::No);
  Select(2);
  EXPECT_EQ(Shown(), (std::vector<std::string>{reminder}));
  // The No drops the typed 4 degrees: panel 1 keeps 0, and the edit shows the value of panel 2,
  // which is now selected.
  EXPECT_DOUBLE_EQ(Panels()[1]->DiedroAngolo, 0.0);
  EXPECT_EQ(page->DihedralAngle()->text().toStdString(), "0.00") << "the next panel is shown";

  // Cleared so that the list below holds the second reminder alone.
  sink->Clear();
  page->DihedralAngle()->setText("3");
  sink->QueueAnswer(platform::MessageAnswer::Yes);
  Select(0);
  EXPECT_EQ(Shown(), (std::vector<std::string>{reminder}));
  // The Yes has to write to the panel being left, number 2, before the controls are loaded for
  // panel 0.
  EXPECT_NEAR(Panels()[2]->DiedroAngolo, 3.0 * kRadiansPerDegree, 1e-12);
  EXPECT_EQ(page->List()->currentItem(), page->List()->topLevelItem(0));
}

TEST_F(PanelsSettingPage, TrianglesAlongTheChordAreStoredNormalisedAndTheEditKeepsTheTypedValue) {
  page->NumPoints()->setText("7");
  page->ApplyGlobalButton()->click();
  // The typed 7 is below the minimum, so 50 is stored. The edit is not rewritten and keeps showing
  // 7.
  EXPECT_EQ(sheet.Progetto().NumPuntiProfilo, 50);
  EXPECT_EQ(page->NumPoints()->text().toStdString(), "7");
  EXPECT_EQ(Panels()[0]->Centine[0]->section.upper.GetSize(), 50) << "ribs computed again";
  page->NumPoints()->setText("51");
  page->ApplyGlobalButton()->click();
  // 51 is above the minimum but odd, so it goes up to 52.
  EXPECT_EQ(sheet.Progetto().NumPuntiProfilo, 52);
}

TEST_F(PanelsSettingPage, The3DPreviewWithoutTheLastAirfoilExplains) {
  // The airfoil is removed from the project itself, since the preview checks the wing and not the
  // page's controls.
  Panels()[2]->ProfiloFine = CProfilo();
  page->Preview3DButton()->click();
  EXPECT_EQ(Shown(), (std::vector<std::string>{platform::LoadString(platform::kStrProjectAirfoilsMissing)}));
}

TEST_F(PanelsSettingPage, ASectionChoiceShowsTheSectionDrawingWithoutTheSlider) {
  QComboBox* choice = page->PreviewChoiceCombo();
  // One entry for the plan and two for each of the three panels make 7.
  ASSERT_EQ(choice->count(), 1 + 2 * 3) << "the plan, then each panel's root and tip";
  EXPECT_EQ(page->Viewer()->drawing_, sheet.Progetto().Disegno.get());
  // The entry is 1 + 2 * panel + end, so panel 1 with end 1 gives 4.
  choice->setCurrentIndex(4);  // panel B's tip
  emit choice->activated(4);
  ASSERT_NE(page->Viewer()->drawing_, nullptr);
  // The section is shown in a drawing other than the project's, which holds the plan.
  EXPECT_NE(page->Viewer()->drawing_, sheet.Progetto().Disegno.get());
  const CRettangolo box = page->Viewer()->drawing_->Content().container->GetExtents(false);
  EXPECT_NEAR(box.Width(), Panels()[1]->chordEndMM, 1.0);
  // The sheet was shown in SetUp, so a false here means that the slider itself is hidden and not
  // merely that its window is closed.
  EXPECT_FALSE(page->Transparency()->isVisible());
}

// A new airfoil name, short or long, moves none of the page's controls: the name has a line of
// its own two text lines high and wraps there.
TEST_F(PanelsSettingPage, ANewAirfoilNameMovesNoOtherControl) {
  // Pending layout work is finished first, so that the recorded places are the settled ones.
  QApplication::processEvents();
  QLabel* name = page->AirfoilName(PanelEnd::Root);
  // Places are mapped to the page's coordinates, so a control inside a nested container is also
  // caught when the container moves. The name label is left out, as its text is meant to change.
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
    ASSERT_TRUE(page->ChooseAirfoil(PanelEnd::Root, airfoil)) << airfoilName;
    // The layout is forced to run now; otherwise a shift caused by the new name might come after
    // the comparison.
    sheet.layout()->activate();
    QApplication::processEvents();
    EXPECT_EQ(name->text().toStdString(), airfoilName);
    // heightForWidth gives the height that the wrapped text needs at the label's present width; a
    // larger value than the label's height would mean clipped text.
    EXPECT_LE(name->heightForWidth(name->width()), name->height()) << airfoilName << ": the name shows whole";
    const auto after = places();
    // The lists are compared by index, so they must have the same length before the loop.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
      EXPECT_EQ(after[i].second, before[i].second) << airfoilName << ": " << before[i].first->metaObject()->className();
  }
}

TEST(PanelsSettingPageList, TheWizardRunsThePageAtItsStep) {
  apptest::ApplicationFirst app;
  // The factory returns a base pointer, and the cast shows which page class stands behind it.
  std::unique_ptr<CProgettoPageBase> created(CreatePage(wing::kPanelsPage));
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
  CProjectSheet sheet(std::move(project));
  double chordAsked = 0.0;
  PanelPageServices services;
  // The two services stand in for the dialogs: they change the airfoil they are given and return
  // true, as an accepted dialog does.
  services.chooseAirfoil = [](QWidget*, CProfilo& target) {
    target = wingtest::Naca(0.02, 0.4, 0.15);
    target.name_ = "chosen";
    return true;
  };
  services.editAirfoil = [&](QWidget*, CProfilo& target, double chordMM) {
    chordAsked = chordMM;
    // Appending to the name shows what the editor received: "chosen-Mod" can appear only if it was
    // handed the airfoil just chosen.
    target.name_ += "-Mod";
    return true;
  };
  for (int k = wing::kGeneralPage; k < wing::kPanelsPage; ++k) sheet.AddPage(new CProgettoPageBase(k));
  auto* page = new CProgettoPagePanelsSetting(nullptr, services);
  sheet.AddPage(page);
  sheet.Start();
  EXPECT_FALSE(page->DihedralButton()->isEnabled()) << "no dihedral editor given";
  // The second panel's root is a joint without an airfoil, so there is nothing to edit until one
  // is selected.
  page->List()->setCurrentItem(page->List()->topLevelItem(1));
  EXPECT_FALSE(page->EditButton(PanelEnd::Root)->isEnabled()) << "an interpolated root";
  page->SelectButton(PanelEnd::Root)->click();
  EXPECT_EQ(page->AirfoilName(PanelEnd::Root)->text().toStdString(), "chosen");
  ASSERT_TRUE(page->EditButton(PanelEnd::Root)->isEnabled());
  page->EditButton(PanelEnd::Root)->click();
  EXPECT_EQ(page->AirfoilName(PanelEnd::Root)->text().toStdString(), "chosen-Mod");
  // The chord has to match the end being edited: for the root that is the panel's start chord.
  EXPECT_DOUBLE_EQ(chordAsked, sheet.Progetto().Pannelli[1]->chordStartMM);
  // Both dialogs changed the page's work copy; the panel's own root still has the empty name of an
  // interpolated end.
  EXPECT_TRUE(sheet.Progetto().Pannelli[1]->ProfiloInizio.name_.empty()) << "nothing applied yet";
  EXPECT_TRUE(sink->Messages().empty());
}

}  // namespace
