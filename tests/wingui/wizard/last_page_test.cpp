// The wizard's last page offscreen: Finish saves and tells the user; a failed save asks whether
// to leave anyway (No stays on the page, Yes leaves unsaved); the plug buttons write the files of
// the project in memory, in inches for a user who works in inches.
#include <QPushButton>

#include "../../wing/StlFileTestSupport.h"
#include "../WizardEndTestSupport.h"
#include "app/shell/AppGlobals.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "settings/options/UnitaMisura.h"
#include "wingui/wizard/LastPage.h"

namespace wizardend {
namespace {

using namespace wingui;
using namespace wing;
using platform::MessageAnswer;

CProgettoPageLast& Page(CProjectSheet& sheet) { return *dynamic_cast<CProgettoPageLast*>(sheet.Page(kLastPage)); }

std::vector<std::string> Texts(const platform::RecordingMessageSink& sink) {
  std::vector<std::string> texts;
  for (const auto& m : sink.Messages()) texts.push_back(m.text);
  return texts;
}

using LastPageTest = WizardEndTest;

TEST_F(LastPageTest, FinishSavesTheProjectAndSaysSo) {
  CProjectSheet& sheet = Apri(AlaConNome("Finished", false), kLastPage);
  EXPECT_TRUE(sheet.EndButton()->isVisible());
  sheet.EndButton()->click();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(sheet.Progetto().Salvato, 1);
  EXPECT_TRUE(fs::exists(CartellaProgetto("Finished") / kFileSettings));
  EXPECT_EQ(Texts(*sink_), std::vector<std::string>{platform::LoadString(platform::kStrSavingFinished)});
}

TEST_F(LastPageTest, AFailedSaveAsksAndNoKeepsTheWizardOnTheLastPage) {
  CProjectSheet& sheet = Apri(AlaConNome("Unnamed", false), kLastPage);
  sheet.Progetto().Nome.clear();
  sink_->QueueAnswer(MessageAnswer::Ok);
  sink_->QueueAnswer(MessageAnswer::No);
  sheet.EndButton()->click();
  const std::vector<std::string> asked{platform::LoadString(platform::kStrProjectNameMissing),
                                       platform::LoadString(platform::kStrProjectNotSavedExit)};
  EXPECT_EQ(Texts(*sink_), asked);
  EXPECT_EQ(sink_->Messages()[1].buttons, platform::MessageButtons::YesNo);
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_EQ(sheet.Progetto().PaginaAttiva, kLastPage);

  // Yes leaves without the project saved, and no report claims that saving finished.
  sink_->Clear();
  sink_->QueueAnswer(MessageAnswer::Ok);
  sink_->QueueAnswer(MessageAnswer::Yes);
  sheet.EndButton()->click();
  EXPECT_FALSE(sheet.isVisible());
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(sheet.Progetto().Salvato, 0);
  EXPECT_EQ(Texts(*sink_), asked);
}

TEST_F(LastPageTest, ThePlugButtonsWriteTheWingInTheUsersUnit) {
  std::unique_ptr<CUnitaMisura> previous = std::exchange(g_pUnitaMisura, std::make_unique<CUnitaMisura>());
  g_pUnitaMisura->SetCode(kUnitInches);
  CProjectSheet& sheet = Apri(AlaConNome("Plugs", false), kLastPage);
  const fs::path folder = testsupport::FreshDir("last_page_plugs");
  StlAnswers answers(folder);
  CProgettoPageLast& page = Page(sheet);
  for (int id : {kIdLastPlugRight, kIdLastPlugLeft, kIdLastPlugWhole}) {
    page.ButtonWithId(id)->click();
    EXPECT_EQ(page.LastOutcome(), StlOutcome::Written) << id;
  }
  g_pUnitaMisura = std::move(previous);
  EXPECT_EQ(answers.proposti, (std::vector<std::string>{"RightWing.stl", "LeftWing.stl", "FullWing.stl"}));
  stltest::StlRead right, full;
  stltest::ReadStl(folder / "RightWing.stl", right);
  stltest::ReadStl(folder / "FullWing.stl", full);
  ASSERT_TRUE(right.ok && full.ok);
  // The same wing built in millimetres, over 25.4.
  CStlFile mm;
  ASSERT_EQ(sheet.Progetto().CreaStlAla(mm, kStlRightWing), 1);
  const CBox3D& box = mm.parts_.GetAt(0)->GetBox();
  EXPECT_NEAR(right.Span(1), (box.ymax - box.ymin) / 25.4, 1e-3);
  EXPECT_NEAR(full.Span(1), 2 * (box.ymax - box.ymin) / 25.4, 1e-3);
  EXPECT_GT(right.Span(0), 200.0 / 25.4);  // the swept chord, in inches
  EXPECT_LT(right.Span(0), 250.0 / 25.4);
  for (const char* name : {"RightWing.stl", "LeftWing.stl", "FullWing.stl"}) stltest::ExpectClosedSolid(folder / name);
  EXPECT_TRUE(sink_->Messages().empty());
  EXPECT_EQ(sheet.Progetto().Salvato, 0) << "the buttons save nothing";
}

}  // namespace
}  // namespace wizardend
