// The wizard window offscreen: Expert mode shows the step buttons at once, the own page's button
// is pressed, step jumps stop on the failing page, the wizard buttons follow the page and the
// status bar across the top takes the page's colour.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/IconButtons.h"
#include "platform/messages/Message.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/wizard/WizardPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace {

using namespace wingui;

std::unique_ptr<CProgetto> WingWithoutTipAirfoil() {
  auto p = std::make_unique<CProgetto>("", 1);
  p->Nome = "Sheet";
  p->ExpertMode = 0;
  wingtest::BuildPanels(*p, {{300.0, 0.0, 100.0}, {300.0, 0.0, 80.0}}, 100.0);
  p->Pannelli[1]->ProfiloFine = CProfilo();
  return p;
}

QColor BarColour(CProjectSheet& sheet) {
  const QImage shot = sheet.grab().toImage();
  return shot.pixelColor(shot.width() / 2, 1);
}

TEST(WizardSheetWindow, ExpertModeShowsTheStepButtonsAndJumpsStopOnTheFailingPage) {
  apptest::EnsureApplication();
  platform::ScopedRecordingSink sink;
  CProjectSheet sheet(WingWithoutTipAirfoil());
  sheet.Start();
  sheet.resize(800, 600);
  sheet.show();
  CProgettoPageBase* first = sheet.Page(wing::kGeneralPage);
  ASSERT_NE(first, nullptr);
  for (int k = 0; k < kStepButtonCount; ++k) EXPECT_FALSE(first->StepButton(k)->isVisible()) << k;
  EXPECT_EQ(BarColour(sheet), QColor(255, 0, 0));
  EXPECT_FALSE(sheet.BackButton()->isEnabled());

  first->CheckExpertMode()->setChecked(true);
  EXPECT_EQ(wing::ReadUserExpertMode(), 1);
  for (int k = 0; k < kStepButtonCount; ++k) EXPECT_TRUE(first->StepButton(k)->isVisible()) << k;
  EXPECT_FALSE(first->StepButton(wing::kGeneralPage)->isEnabled());
  EXPECT_TRUE(first->StepButton(wing::kGeneralPage)->isDown());

  // The jump to the last page stops where the missing airfoil is found, with that page's looks.
  first->StepButton(wing::kLastPage)->click();
  EXPECT_EQ(sheet.Progetto().PaginaAttiva, wing::kPanelsPage);
  EXPECT_EQ(sink->Messages().size(), 1u);
  CProgettoPageBase* panels = sheet.Page(wing::kPanelsPage);
  EXPECT_TRUE(panels->isVisible());
  EXPECT_TRUE(panels->StepButton(wing::kLastPage)->isVisible());
  EXPECT_TRUE(panels->StepButton(wing::kPanelsPage)->isDown());
  EXPECT_TRUE(sheet.BackButton()->isEnabled());

  // Back from there needs nothing; the optional picture page is yellow.
  panels->StepButton(wing::kPicturePage)->click();
  EXPECT_EQ(sheet.Progetto().PaginaAttiva, wing::kPicturePage);
  EXPECT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(BarColour(sheet), QColor(255, 255, 0));

  sheet.Progetto().Pannelli[1]->ProfiloFine = wingtest::Naca0012();
  sheet.Go(wing::kLastPage);
  EXPECT_EQ(sheet.Progetto().PaginaAttiva, wing::kLastPage);
  EXPECT_TRUE(sheet.EndButton()->isVisible());
  EXPECT_FALSE(sheet.NextButton()->isVisible());
  EXPECT_EQ(BarColour(sheet), QColor(0, 255, 0));
  first->CheckExpertMode()->setChecked(false);
}

TEST(WizardSheetWindow, CancelWithChangesKeepsTheWizardWhenTheUserCancels) {
  apptest::EnsureApplication();
  platform::ScopedRecordingSink sink;
  sink->QueueAnswer(platform::MessageAnswer::Cancel);
  CProjectSheet sheet(WingWithoutTipAirfoil());
  sheet.Start();
  sheet.show();
  sheet.Logic().SetPageModified(wing::kGeneralPage, 1);
  sheet.reject();
  EXPECT_TRUE(sheet.isVisible());
  sink->QueueAnswer(platform::MessageAnswer::No);
  sheet.reject();
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(sink->Messages().size(), 2u);
}

}  // namespace
