// The mold wizard's last page offscreen, on a sheet of its own over hand-made holed halves: the
// wizard buttons it asks for, the save buttons' texts and the right-half ones hidden for a full
// wing, the scene's meshes named, coloured and numbered per half, emptied when the halves are
// discarded, and the buttons saving the right half through the save question.
#include <gtest/gtest.h>

#include <QPushButton>

#include "../../app/AppTestSupport.h"
#include "../../wing/MeshTestSupport.h"
#include "../../wing/StlFileTestSupport.h"
#include "../MoldRoadTestSupport.h"
#include "../WizardEndTestSupport.h"
#include "app/lists/TreeCtrlCheck.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "preview3d/scene/Mesh3D.h"
#include "wing/project/Progetto.h"
#include "wingui/mold/MoldPage4.h"
#include "wingui/mold/MoldWizardSheet.h"

namespace {

using namespace wingui;
using namespace wing;
namespace fs = std::filesystem;

class MoldPage4Test : public testing::Test {
 protected:
  MoldPage4Test() : home_("mold_page4"), project_("", 1) {
    sheet_ = std::make_unique<CWizardMoldSheet>(&project_, nullptr);
    page_ = new CWizardMoldPage4(sheet_.get());
    sheet_->AddPage(page_);
    MoldWizardStatus& s = sheet_->Status();
    // Half A of two parts side by side, half B of one.
    meshtest::AddCube(s.holedA.parts_.Aggiungi()->triangles_, 20.0);
    meshtest::AddCube(s.holedA.parts_.Aggiungi()->triangles_, 20.0, CPunto3D(30, 0, 0));
    meshtest::AddTetrahedron(s.holedB.parts_.Aggiungi()->triangles_, 20.0);
  }

  void FieldsToShow() {
    sheet_->resize(900, 600);
    sheet_->show();
  }

  std::vector<std::string> MeshNames() {
    std::vector<std::string> names;
    const CArrayMesh3D& meshes = page_->SolidGroup().mesh_;
    for (int i = 0; i < meshes.GetSize(); ++i) names.push_back(meshes.GetAt(i)->name_);
    return names;
  }

  apptest::ApplicationFirst app_;
  moldroad::Preview3D off_{false};  // offscreen: the page runs without its preview
  apptest::ScopedHome home_;
  platform::ScopedRecordingSink sink_;
  CProgetto project_;
  std::unique_ptr<CWizardMoldSheet> sheet_;
  CWizardMoldPage4* page_ = nullptr;
};

TEST_F(MoldPage4Test, TheLastPageOffersBackAndFinishAndFinishEndsTheWizard) {
  FieldsToShow();
  ASSERT_EQ(sheet_->PaginaAttiva(), 0);
  EXPECT_TRUE(sheet_->BackButton()->isEnabled());
  EXPECT_TRUE(sheet_->EndButton()->isVisible());
  EXPECT_FALSE(sheet_->NextButton()->isVisible());
  sheet_->EndButton()->click();
  EXPECT_EQ(sheet_->result(), QDialog::Accepted);
  EXPECT_FALSE(sheet_->isVisible());
}

TEST_F(MoldPage4Test, SaveButtonsNameTheHalfWingOrTheFullWingAndHideTheRightHalfOnesForAFullWing) {
  struct Case {
    int wingChoice;
    int id;
    bool shown;
    std::string text;
  };
  const Case cases[] = {
      {kHalfWingMold, kIdSaveMoldALeft, true, platform::LoadString(platform::kStrSaveMoldALeft)},
      {kHalfWingMold, kIdSaveMoldBLeft, true, platform::LoadString(platform::kStrSaveMoldBLeft)},
      {kHalfWingMold, kIdSaveMoldARight, true, "Save Mold A (Cyan) for Right half wing - as a Stl file"},
      {kHalfWingMold, kIdSaveMoldBRight, true, "Save Mold B (Green) for Right half wing - as a Stl file"},
      {kWholeWingMold, kIdSaveMoldALeft, true, platform::LoadString(platform::kStrSaveMoldAFull)},
      {kWholeWingMold, kIdSaveMoldBLeft, true, platform::LoadString(platform::kStrSaveMoldBFull)},
      {kWholeWingMold, kIdSaveMoldARight, false, ""},
      {kWholeWingMold, kIdSaveMoldBRight, false, ""},
  };
  FieldsToShow();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wingChoice << " " << c.id);
    sheet_->Status().p1.wingChoice = c.wingChoice;
    page_->OnSetActive();
    QPushButton* button = page_->ButtonWithId(c.id);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(button->text().toStdString(), c.text);
    }
  }
}

TEST_F(MoldPage4Test, TheSceneNamesEachHalfsPartsInItsColourAndForgetsThemWhenTheHalvesGo) {
  FieldsToShow();
  EXPECT_EQ(MeshNames(), (std::vector<std::string>{"Mold A - 1", "Mold A - 2", "Mold B"}));
  const CArrayMesh3D& meshes = page_->SolidGroup().mesh_;
  EXPECT_EQ(meshes.GetAt(0)->colour_, 0xFFFF00u);  // cyan (0x00BBGGRR)
  EXPECT_EQ(meshes.GetAt(1)->colour_, 0xFFFF00u);
  EXPECT_EQ(meshes.GetAt(2)->colour_, 0x00FF00u);  // green
  EXPECT_EQ(page_->Tree().topLevelItemCount(), 1);
  EXPECT_EQ(page_->Tree().topLevelItem(0)->childCount(), 3);

  // Halves discarded elsewhere (the earlier pages) leave no meshes behind.
  sheet_->MoldWarning()();
  EXPECT_TRUE(MeshNames().empty());
  // Shown again after a new drilling: the scene follows the halves as they are now.
  sheet_->Status().holedA.parts_.RemoveAt(1);
  page_->OnSetActive();
  EXPECT_EQ(MeshNames(), (std::vector<std::string>{"Mold A", "Mold B"}));
}

TEST_F(MoldPage4Test, TheRightHalfButtonSavesTheHalfAsBuiltAndAnEmptyHalfIsRefused) {
  const fs::path out = testsupport::FreshDir("mold_page4_out");
  wizardend::StlAnswers answers(out);
  FieldsToShow();
  page_->ButtonWithId(kIdSaveMoldBRight)->click();
  EXPECT_EQ(answers.proposti, std::vector<std::string>{"MoldB_Right.stl"});
  stltest::StlRead read;
  stltest::ReadStl(out / "MoldB_Right.stl", read);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.facets, 4u);
  EXPECT_TRUE(CheckMesh(read.part).IsClosedOutward());
  EXPECT_TRUE(sink_->Messages().empty());

  sheet_->Status().holedB.parts_.RemoveAll();
  EXPECT_EQ(page_->SaveMold(kIdSaveMoldBLeft), StlOutcome::Refused);
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, platform::LoadString(platform::kStrMoldHalfEmpty));
  EXPECT_EQ(answers.proposti.size(), 1u);
}

}  // namespace
