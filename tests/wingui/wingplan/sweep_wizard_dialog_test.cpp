// The sweep angle wizard window offscreen: an Apply changes the panel at once and the edits show
// what it really has (a clamped value included); Undo and Redo follow the page's snapshots; an
// up-down step applies at once; Help opens the wizard's manual page; without a panel nothing shows.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "../HelpTestSupport.h"
#include "app/controls/EditControls.h"
#include "platform/messages/Message.h"
#include "wingui/wingplan/SweepWizardDialog.h"

namespace {

using wingui::SweepLine;

// Clicks the wizard's buttons over a real two-panel project and compares the edit texts with the
// geometry the panels then have. Dialog and page logic work on the same project, so the page must
// be activated and panel 0 selected before a dialog is built on them. The project is declared
// before the page because the page is constructed from it. The recording sink collects messages,
// which lets a test require that none was raised.
struct SweepWizardDialog : ::testing::Test {
  apptest::ApplicationFirst app;
  CProgetto project;
  wingui::PlanformLogic page{project, [] {}};
  platform::ScopedRecordingSink sink;
  void SetUp() override {
    wingtest::BuildPanels(project, {{200, 10, 190}, {200, 20, 180}}, 200);
    project.NuovoDisegno();
    page.Attiva();
    page.Seleziona(0);
  }
};

TEST_F(SweepWizardDialog, ApplyShowsTheRealAnglesAndUndoRedoFollowThePage) {
  wingui::CDialSweepWizard dialog(project, page, 0, QPoint(10, 10));
  int changes = 0;
  QObject::connect(&dialog, &wingui::CDialSweepWizard::PanelsChanged, [&] { ++changes; });
  EXPECT_FALSE(dialog.Annulla()->isEnabled());
  dialog.Edit(SweepLine::LeadingEdgeSweepLine)->setText("10");
  dialog.Applica(SweepLine::LeadingEdgeSweepLine)->click();
  // FrecciaLE is in radians with the opposite sign to the edit: a shown 10 is about -0.1745, and
  // negating it and multiplying by 57.2958 gives 10 again.
  EXPECT_NEAR(-project.Pannelli[0]->FrecciaLE() * 57.29577951308232, 10.0, 1e-9);
  EXPECT_EQ(dialog.Edit(SweepLine::LeadingEdgeSweepLine)->text(), "10.00");
  dialog.Edit(SweepLine::TrailingEdgeSweepLine)->setText("-90");
  dialog.Applica(SweepLine::TrailingEdgeSweepLine)->click();
  EXPECT_EQ(dialog.Edit(SweepLine::TrailingEdgeSweepLine)->text(), "-85.00");
  EXPECT_TRUE(dialog.Annulla()->isEnabled());
  const double te = project.Pannelli[0]->yTEFineMM;
  dialog.Annulla()->click();
  // Undo takes back the trailing-edge step only, so the leading edge applied before it still shows
  // 10.00.
  EXPECT_NE(project.Pannelli[0]->yTEFineMM, te);
  EXPECT_EQ(dialog.Edit(SweepLine::LeadingEdgeSweepLine)->text(), "10.00");
  EXPECT_TRUE(dialog.RedoEdit()->isEnabled());
  dialog.RedoEdit()->click();
  EXPECT_DOUBLE_EQ(project.Pannelli[0]->yTEFineMM, te);
  // Two applies, one undo and one redo each emit PanelsChanged once.
  EXPECT_EQ(changes, 4);
}

TEST_F(SweepWizardDialog, AnUpDownStepAppliesTheSteppedAngleAtOnce) {
  wingui::CDialSweepWizard dialog(project, page, 0, QPoint(10, 10));
  dialog.Edit(SweepLine::LeadingEdgeSweepLine)->setText("10");
  // The typed 10 was not applied first: the step starts from the edit's text, adds 0.5 and applies
  // 10.5 in one go.
  dialog.Su(SweepLine::LeadingEdgeSweepLine)->click();
  EXPECT_NEAR(-project.Pannelli[0]->FrecciaLE() * 57.29577951308232, 10.5, 1e-9);
  EXPECT_EQ(dialog.Edit(SweepLine::LeadingEdgeSweepLine)->text(), "10.50");
  EXPECT_TRUE(dialog.Annulla()->isEnabled());
  // Read after the leading-edge step, so the comparison below covers the trailing-edge click
  // alone.
  const double te = project.Pannelli[0]->yTEFineMM;
  dialog.Edit(SweepLine::TrailingEdgeSweepLine)->setText("-85");
  // The edit already stands at the lower limit of -85, so a step down has nowhere to go and the
  // panel keeps its end.
  dialog.Giu(SweepLine::TrailingEdgeSweepLine)->click();
  EXPECT_DOUBLE_EQ(project.Pannelli[0]->yTEFineMM, te) << "a step beyond 85 degrees applies nothing";
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(SweepWizardDialog, HelpOpensTheWizardsPageAndWithoutAPanelTheEditsStayEmpty) {
  const wingtest::HelpPageRecorder help;
  wingui::CDialSweepWizard dialog(project, page, 0, QPoint(10, 10));
  dialog.HelpButton()->click();
  EXPECT_EQ(help.Opened(), std::vector<std::string>{"AUG.70.061.htm"});
  // The project has panels 0 and 1 only, so index 5 names none; the dialog must still be
  // constructed, with its edit left blank.
  wingui::CDialSweepWizard none(project, page, 5, QPoint(10, 10));
  EXPECT_TRUE(none.Edit(SweepLine::LeadingEdgeSweepLine)->text().isEmpty());
}

}  // namespace
