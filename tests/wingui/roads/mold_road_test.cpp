// The user's road to the mold files, offscreen: the Create Plug or Molds dialog's "Mold wizard"
// button runs the wizard on the test wing; page 1 (negative mold, half or full wing) and page 2
// (box) build the halves, page 3 lays out four holes automatically and drills them on Next, page
// 4's shown buttons save the files (MoldA_Left, MoldB_Left, MoldA_Right and MoldB_Right for a half
// wing, MoldA and MoldB for a full wing), and Finish ends it. Each file is one closed solid; the
// holed halves lost the four holes' volume.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "../../wing/StlFileTestSupport.h"
#include "../MoldRoadTestSupport.h"
#include "app/controls/EditControls.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/mold/MoldSave.h"
#include "wingui/mold/MoldPage1.h"
#include "wingui/mold/MoldPage2.h"
#include "wingui/mold/MoldPage3.h"
#include "wingui/mold/MoldPage4.h"
#include "wingui/mold/MoldWizardSheet.h"
#include "wingui/projects/PlugMoldsDialog.h"

namespace moldroad {
namespace {

using namespace wingui;
using namespace wing;
namespace fs = std::filesystem;

constexpr double kDiameter = 6.0, kDepth = 6.0;  // the holes page's defaults (mm)
const std::vector<std::string> kFilesHalfWing = {"MoldA_Left.stl", "MoldB_Left.stl", "MoldA_Right.stl",
                                                 "MoldB_Right.stl"};
const std::vector<std::string> kFilesWholeWing = {"MoldA.stl", "MoldB.stl"};

// Each hole takes a cylinder of its depth out of each half (its polygon a little less).
void ExpectDrilledHoles(const Seen& seen) {
  const double holes = std::numbers::pi * kDiameter * kDiameter / 4 * kDepth * kHoles;
  EXPECT_GT(seen.drilledA.triangoli, seen.a.triangoli);
  EXPECT_GT(seen.drilledB.triangoli, seen.b.triangoli);
  for (double removed : {seen.a.volume - seen.drilledA.volume, seen.b.volume - seen.drilledB.volume}) {
    EXPECT_GT(removed, 0.9 * holes);
    EXPECT_LT(removed, 1.01 * holes);
  }
}

class MoldRoad : public MoldRoadTest {
 protected:
  // The wizard run from the dialog's button and walked with that wing choice; the files go to out_.
  Seen Walk(int wingChoice) {
    CDialPlugMolds dialog(project_.get(), nullptr);
    dialog.show();
    QPushButton* molds = dialog.ButtonWithId(kIdMoldWizard);
    EXPECT_TRUE(molds->isEnabled());
    EXPECT_TRUE(molds->toolTip().isEmpty());
    Seen seen;
    bool ran = false;
    // The walk starts once the wizard runs modally on its first page.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* sheet = dynamic_cast<CWizardMoldSheet*>(QApplication::activeModalWidget());
      if (sheet == nullptr || sheet->PaginaAttiva() != 0) return;
      poll.stop();
      ran = true;
      Traverse(*sheet, wingChoice, seen);
      if (sheet->isVisible()) sheet->done(QDialog::Rejected);  // a failed walk must not hang the test
    });
    poll.start();
    molds->click();
    EXPECT_TRUE(ran) << "the mold wizard did not open";
    EXPECT_TRUE(seen.finished) << UltimoMessaggio();
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open after the wizard";
    return seen;
  }

  // The whole road with that wing choice up to the files read back, the holes checked on the way.
  void Road(int wingChoice, const std::vector<std::string>& files, Seen& seen, std::vector<stltest::StlRead>& read) {
    seen = Walk(wingChoice);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(answers_.proposti, files);
    ExpectDrilledHoles(seen);
    ReadMolds(out_, files, read);
  }

  Preview3D off_{false};
  fs::path out_ = testsupport::FreshDir("mold_road_out");
  wizardend::StlAnswers answers_{out_};
};

TEST_F(MoldRoad, AHalfWingGivesFourClosedHoledMoldFilesLeftAndRight) {
  Seen seen;
  std::vector<stltest::StlRead> read;
  Road(kHalfWingMold, kFilesHalfWing, seen, read);
  ASSERT_FALSE(HasFatalFailure());
  // Left and right files of a half are mirror images: the same size and volume.
  for (int half = 0; half < 2; ++half) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(read[half].Span(axis), read[half + 2].Span(axis), 1e-3);
    EXPECT_NEAR(CheckMesh(read[half].part).signedVolume, CheckMesh(read[half + 2].part).signedVolume,
                1e-4 * seen.a.volume);
  }
  EXPECT_NEAR(CheckMesh(read[0].part).signedVolume, seen.drilledA.volume, 1e-4 * seen.a.volume);
}

TEST_F(MoldRoad, AFullWingGivesTwoClosedHoledMoldFiles) {
  Seen seen;
  std::vector<stltest::StlRead> read;
  Road(kWholeWingMold, kFilesWholeWing, seen, read);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_NEAR(CheckMesh(read[0].part).signedVolume, seen.drilledA.volume, 1e-4 * seen.a.volume);
  EXPECT_NEAR(CheckMesh(read[1].part).signedVolume, seen.drilledB.volume, 1e-4 * seen.b.volume);
}

}  // namespace
}  // namespace moldroad
