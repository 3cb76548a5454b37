// The user's road to the plug files, offscreen: a wing walked through the wizard with a tip angle
// set on the angled tips page, saved by Finish, then opened from the Projects dialog's Create Plug
// or Molds button (the project loaded and recomputed from its folder), whose three buttons write
// RightWing.stl, LeftWing.stl and FullWing.stl; each file is one closed solid.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cstdio>

#include "../../wing/StlFileTestSupport.h"
#include "../WizardEndTestSupport.h"
#include "app/controls/EditControls.h"
#include "drawing/services/FileIni.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/project/ProjectStore.h"
#include "wingui/projects/DialProgetti.h"
#include "wingui/wizard/AngledTipsPage.h"

namespace wizardend {
namespace {

using namespace wingui;

constexpr const char* kFiles[] = {"RightWing.stl", "LeftWing.stl", "FullWing.stl"};

// Walks the wizard from the first page to the last with Next, the tip cut at 10 degrees on the
// angled tips page, then Finish.
void Traverse(CProjectSheet& sheet) {
  CProgetto& p = sheet.Progetto();
  while (p.PaginaAttiva < wing::kLastPage) {
    const int before = p.PaginaAttiva;
    if (before == wing::kAngledTipsPage) {
      auto& tips = *dynamic_cast<CProgettoPageAngledTips*>(sheet.Page(wing::kAngledTipsPage));
      tips.Check(kTipVertical)->click();
      tips.Edit(kTipVertical)->setText(QStringLiteral("10"));
      tips.ApplyButton()->click();
    }
    sheet.NextButton()->click();
    ASSERT_EQ(p.PaginaAttiva, before + 1);
  }
  sheet.EndButton()->click();
}

using PlugRoadTest = WizardEndTest;

TEST_F(PlugRoadTest, AWingSavedByFinishGivesThreeClosedPlugsFromTheProjectsDialog) {
  sheet_ = CreateWizard(AlaConNome("Road", false), nullptr);
  sheet_->resize(1000, 700);
  sheet_->show();
  Traverse(*sheet_);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(sheet_->result(), QDialog::Accepted);
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, platform::LoadString(platform::kStrSavingFinished));
  CFileIni ini;
  ASSERT_TRUE(ini.Load(CartellaProgetto("Road") / wing::kFileSettings));
  EXPECT_EQ(ini.GetInt("AngledTips", "ApplyTipVert", 0), 1);
  sheet_.reset();

  const fs::path out = testsupport::FreshDir("plug_road_out");
  StlAnswers answers(out);
  CDialProgetti projects(wing::ProjectStore(wing::ProjectsRoot()), DefaultServices());
  projects.show();
  ASSERT_EQ(projects.GetNomeSelezionato(), "Road");
  QPushButton* plugMolds = projects.ButtonWithId(kIdPlugMolds);
  ASSERT_TRUE(plugMolds->isEnabled());
  bool ran = false, moldsOffered = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CDialPlugMolds*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    ran = true;
    for (int id : {kIdPlugRight, kIdPlugLeft, kIdPlugWhole}) dialog->ButtonWithId(id)->click();
    moldsOffered = dialog->ButtonWithId(kIdMoldWizard)->isEnabled();
    dialog->reject();
  });
  plugMolds->click();
  ASSERT_TRUE(ran) << "the Create Plug or Molds dialog did not open";
  EXPECT_EQ(answers.proposti, std::vector<std::string>(std::begin(kFiles), std::end(kFiles)));
  EXPECT_EQ(sink_->Messages().size(), 1u);
  // The same dialog offers the mold wizard.
  EXPECT_TRUE(moldsOffered);

  stltest::StlRead right, left, full;
  stltest::ReadStl(out / kFiles[0], right);
  stltest::ReadStl(out / kFiles[1], left);
  stltest::ReadStl(out / kFiles[2], full);
  ASSERT_TRUE(right.ok && left.ok && full.ok);
  EXPECT_NEAR(left.min[1], -right.max[1], 1e-3);
  EXPECT_NEAR(full.min[1], -full.max[1], 1e-3);
  EXPECT_NEAR(full.Span(1), 2 * right.Span(1), 1e-3);
  for (const char* name : kFiles) stltest::ExpectClosedSolid(out / name);
  // Every check above ran; only admesh's own judgement of the files needs admesh.
  if (!meshtest::AdmeshInstalled()) {
    RecordProperty("admesh", "not installed: the files were checked by the mesh check alone");
    std::printf("note: admesh is not installed (scripts/setup installs it); the mesh check alone judged the files\n");
  }
}

}  // namespace
}  // namespace wizardend
