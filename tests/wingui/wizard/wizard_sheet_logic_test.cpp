// The wizard sheet's actions over a real project: forward jumps validate every page on the way and
// stop on the first refusal with its message, Back validates nothing, the exit question and its
// follow-up when saving fails, and Expert mode remembered for new projects.
#include <gtest/gtest.h>

#include <functional>

#include "../../wing/ProjectTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/wizard/WizardNavigation.h"
#include "wingui/wizard/WizardSheetLogic.h"

namespace {

using wingui::WizardLogic;

// A straight two-panel wing (no tip) of root chord c ending with tipChord, airfoils at both ends.
void TwoPanels(CProgetto& p, double c, double tipChord) {
  wingtest::BuildPanels(p, {{300.0, 0.0, c}, {300.0, 0.0, tipChord}}, c);
}

struct Jump {
  const char* what;
  std::function<void(CProgetto&)> setup;
  int stopsAt;  // the page left active
  int message;  // text id shown, 0 for none
};

TEST(WizardSheet, AJumpFromTheFirstToTheLastPageValidatesEachPageAndStopsOnTheFirstFailure) {
  const std::vector<Jump> cases = {
      {"blank name", [](CProgetto& p) { p.Nome.clear(); }, wing::kGeneralPage, platform::kStrProjectNameMissing},
      {"root chord 19.99", [](CProgetto& p) { TwoPanels(p, 19.99, 30.0); }, wing::kPlanformPage,
       platform::kStrRootChordTooSmall},
      // The airfoils are checked only after the wing plan passed.
      {"root chord 19.99 and no airfoils",
       [](CProgetto& p) {
         TwoPanels(p, 19.99, 30.0);
         p.Pannelli[1]->ProfiloFine = CProfilo();
       },
       wing::kPlanformPage, platform::kStrRootChordTooSmall},
      {"missing airfoils",
       [](CProgetto& p) {
         TwoPanels(p, 100.0, 80.0);
         p.Pannelli[1]->ProfiloFine = CProfilo();
       },
       wing::kPanelsPage, platform::kStrProjectAirfoilsMissing},
      {"valid wing", [](CProgetto& p) { TwoPanels(p, 100.0, 80.0); }, wing::kLastPage, 0},
  };
  for (const Jump& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ScopedRecordingSink sink;
    CProgetto p("", 1);
    p.Nome = "Jump";
    c.setup(p);
    WizardLogic wizard(p);
    EXPECT_EQ(wizard.Go(wing::kLastPage), c.stopsAt);
    const auto shown = sink->Messages();
    if (c.message == 0) {
      EXPECT_TRUE(shown.empty());
    } else {
      ASSERT_EQ(shown.size(), 1u);
      const std::string arg = c.message == platform::kStrRootChordTooSmall ? "20.00 mm" : "";
      EXPECT_EQ(shown[0].text, platform::FormatString(c.message, {arg}));
    }
    // Every page up to the stop was walked; the pages beyond it were not touched.
    for (int k = 0; k < wing::kPageCount; ++k) EXPECT_EQ(p.pageToRecompute_[k], k <= c.stopsAt ? 0 : 1) << k;
    EXPECT_EQ(wizard.StatusColour(), wingui::WizardPages()[c.stopsAt].colore);
    EXPECT_EQ(wizard.ActiveButtons(), wingui::WizardPages()[c.stopsAt].buttons);
  }
}

TEST(WizardSheet, BackValidatesNothing) {
  struct Case {
    int from, to;
  };
  const Case cases[] = {{wing::kLastPage, wing::kGeneralPage},
                        {wing::kPanelsPage, wing::kPlanformPage},
                        {wing::kPlanformPage, wing::kPicturePage},
                        {wing::kPicturePage, wing::kGeneralPage}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    platform::ScopedRecordingSink sink;
    // Nothing in this project would pass: no name, a wing plan too small, no airfoils.
    CProgetto p("", 1);
    TwoPanels(p, 5.0, 5.0);
    p.Pannelli[0]->ProfiloInizio = CProfilo();
    p.pageToRecompute_.fill(1);
    p.PaginaAttiva = c.from;
    WizardLogic wizard(p);
    EXPECT_EQ(c.to == c.from - 1 ? wizard.Back() : wizard.Go(c.to), c.to);
    EXPECT_TRUE(sink->Messages().empty());
    EXPECT_EQ(p.Direzione, -1);
    // Only the page left is marked as seen; no page was recomputed.
    for (int k = 0; k < wing::kPageCount; ++k) EXPECT_EQ(p.pageToRecompute_[k], k == c.from ? 0 : 1) << k;
    EXPECT_EQ(p.Pannelli[0]->Centine.GetSize(), 0);
  }
}

bool FailEveryStep(const char*) { return true; }

TEST(WizardSheet, ExitAsksToSaveAndThenWhetherToLeaveWhenSavingFails) {
  using platform::MessageAnswer;
  struct Case {
    const char* what;
    bool saveFails;
    std::vector<MessageAnswer> answers;
    int closes;
    std::vector<int> asked;  // text ids of the questions, in order (the save failure box between)
  };
  const std::vector<Case> cases = {
      {"saved", false, {MessageAnswer::Yes}, 1, {platform::kStrWizardExitSave}},
      {"save fails, leave anyway",
       true,
       {MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::Yes},
       1,
       {platform::kStrWizardExitSave, platform::kStrProjectNotSavedExit}},
      {"save fails, stay",
       true,
       {MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::No},
       0,
       {platform::kStrWizardExitSave, platform::kStrProjectNotSavedExit}},
      {"no", false, {MessageAnswer::No}, 1, {platform::kStrWizardExitSave}},
      {"cancel", false, {MessageAnswer::Cancel}, 0, {platform::kStrWizardExitSave}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    wingtest::EmptyProjectsRoot();
    platform::ScopedRecordingSink sink;
    for (MessageAnswer a : c.answers) sink->QueueAnswer(a);
    wing::SetSaveFault(c.saveFails ? &FailEveryStep : nullptr);
    CProgetto p("", 1);
    p.Nome = "Leaving";
    TwoPanels(p, 100.0, 80.0);
    p.PaginaAttiva = wing::kLastPage;
    WizardLogic wizard(p);
    wizard.SetPageModified(wing::kLastPage, 1);
    EXPECT_EQ(wizard.ConfermaUscita(), c.closes);
    wing::SetSaveFault(nullptr);
    std::vector<std::string> questions;
    for (const auto& m : sink->Messages())
      if (m.icon == platform::MessageIcon::Question) questions.push_back(m.text);
    std::vector<std::string> expected;
    for (int id : c.asked) expected.push_back(platform::LoadString(id));
    EXPECT_EQ(questions, expected);
    const bool saved = c.answers.front() == MessageAnswer::Yes && !c.saveFails;
    EXPECT_EQ(std::filesystem::exists(CartellaProgetto("Leaving") / wing::kFileSettings), saved);
  }
}

TEST(WizardSheet, ChangedDataMarksTheProjectModifiedButClearingLeavesIt) {
  CProgetto p("", 1);
  WizardLogic wizard(p);
  wizard.SetPageModified(wing::kPlanformPage, 0);
  EXPECT_EQ(p.Modificato, 0);
  wizard.SetPageModified(wing::kPlanformPage, 1);
  EXPECT_EQ(p.Modificato, 1);
  EXPECT_EQ(p.pageModified_[wing::kPlanformPage], 1);
  wizard.SetPageModified(wing::kPlanformPage, 0);
  EXPECT_EQ(p.Modificato, 1);
  EXPECT_EQ(p.pageModified_[wing::kPlanformPage], 0);
}

TEST(WizardSheet, ExpertModeIsRememberedForTheNextNewProject) {
  for (int on : {1, 0}) {
    CProgetto p("", 1);
    WizardLogic wizard(p);
    wizard.SetExpertMode(on);
    EXPECT_EQ(p.ExpertMode, on);
    EXPECT_EQ(wing::ReadUserExpertMode(), on);
    // In the per-user settings file the rest of the program keeps its settings in.
    EXPECT_EQ(CSettingsIni().GetInt("Navigazione", "ExpertMode", -1), on);
    EXPECT_EQ(CProgetto("", 1).ExpertMode, on);
  }
}

}  // namespace
