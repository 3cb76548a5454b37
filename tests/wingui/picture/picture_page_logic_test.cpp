// The picture page's actions on the project: a missing file is reported with its quoted path and
// changes nothing, a cancelled edit changes nothing, an accepted one calibrates millimetres from
// pixels and lays the raster under the plan, points on one vertical line are no picture, and
// Delete takes the picture and its calibration away.
#include <gtest/gtest.h>

#include "../../app/AppTestSupport.h"
#include "drawing/document/Disegno.h"
#include "platform/images/Image.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/picture/PicturePageLogic.h"

namespace fs = std::filesystem;

namespace {

using wingui::PictureEditorOutcome;
using wingui::PicturePageLogic;
using wingui::SetPictureOutcome;

// A stand-in for the picture edit dialog: writes a 1000 x 600 picture to the target on OK and
// hands back the given points; counts its runs.
struct FakeEditor {
  bool accept = true;
  wing::PuntoPixel p1{100, 500}, p2{900, 500};
  int runs = 0;
  int mode = 0;
  PictureEditorOutcome operator()(int m, const fs::path& /*source*/, const fs::path& target) {
    ++runs;
    mode = m;
    if (!accept) return {};
    fs::create_directories(target.parent_path());
    EXPECT_TRUE(platform::SaveImage(platform::Image(1000, 600, {200, 210, 220, 255}), target));
    return {true, p1, p2, {1000, 600}};
  }
};

class PicturePageLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = std::make_unique<CProgetto>("", 1);  // a new project: empty working folder, a drawing
    source_ = testsupport::FreshDir("picture_page") / "plan.gif";
    ASSERT_TRUE(platform::SaveImage(platform::Image(20, 10, {0, 0, 0, 255}), source_));
  }

  apptest::ScopedHome home_{"picture_page_home"};
  platform::ScopedRecordingSink sink_;
  std::unique_ptr<CProgetto> project_;
  fs::path source_;
};

TEST_F(PicturePageLogicTest, AMissingFileIsReportedWithItsQuotedPathAndChangesNothing) {
  PicturePageLogic logic(*project_);
  FakeEditor editor;
  const fs::path missing = source_.parent_path() / "nowhere.gif";
  EXPECT_EQ(logic.SetPicture(missing, std::ref(editor)), SetPictureOutcome::MissingFile);
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text,
            platform::LoadString(platform::kStrImpossibleToOpen) + " '" + missing.string() + "'");
  EXPECT_EQ(sink_->Messages()[0].icon, platform::MessageIcon::Error);
  EXPECT_EQ(editor.runs, 0);
  EXPECT_EQ(project_->EsisteImmagine, 0);
  EXPECT_EQ(project_->Modificato, 0);
}

TEST_F(PicturePageLogicTest, AnAcceptedEditCalibratesMillimetresFromPixelsAndLaysTheRaster) {
  const struct {
    double spanMM;
    wing::PuntoPixel p1, p2;
    wing::PointMM mm1, mm2;
  } cases[] = {
      // 1000 mm over 800 px: 1.25 mm per pixel; y counted up from the picture's bottom (600 px).
      {1000.0, {100, 500}, {900, 500}, {125.0, 125.0}, {1125.0, 125.0}},
      // 500 mm over 250 px, tip higher on the picture than the root.
      {500.0, {0, 600}, {250, 100}, {0.0, 0.0}, {500.0, 1000.0}},
  };
  for (const auto& c : cases) {
    project_->LunghezzaMM = c.spanMM;
    PicturePageLogic logic(*project_);
    FakeEditor editor;
    editor.p1 = c.p1;
    editor.p2 = c.p2;
    ASSERT_EQ(logic.SetPicture(source_, std::ref(editor)), SetPictureOutcome::PictureSet);
    EXPECT_EQ(editor.mode, 0) << "the plan picture is a top view, titled as one";
    EXPECT_TRUE(logic.HasPicture());
    EXPECT_EQ(project_->EsisteImmagine, 1);
    EXPECT_EQ(project_->SizeImmaginePixel.y, 600);
    EXPECT_DOUBLE_EQ(project_->Punto1ImmagineMM.x, c.mm1.x);
    EXPECT_DOUBLE_EQ(project_->Punto1ImmagineMM.y, c.mm1.y);
    EXPECT_DOUBLE_EQ(project_->Punto2ImmagineMM.x, c.mm2.x);
    EXPECT_DOUBLE_EQ(project_->Punto2ImmagineMM.y, c.mm2.y);
    EXPECT_TRUE(logic.ShowTransparency());
    EXPECT_EQ(project_->Modificato, 1);
    EXPECT_TRUE(sink_->Messages().empty());
  }
}

TEST_F(PicturePageLogicTest, ACancelledEditChangesNothing) {
  PicturePageLogic logic(*project_);
  FakeEditor editor;
  ASSERT_EQ(logic.SetPicture(source_, std::ref(editor)), SetPictureOutcome::PictureSet);
  project_->Modificato = 0;
  const wing::PointMM before = project_->Punto2ImmagineMM;
  editor.accept = false;
  editor.p2 = {500, 100};
  EXPECT_EQ(logic.SetPicture(source_, std::ref(editor)), SetPictureOutcome::Annullato);
  EXPECT_EQ(project_->EsisteImmagine, 1);
  EXPECT_DOUBLE_EQ(project_->Punto2ImmagineMM.x, before.x);
  EXPECT_EQ(project_->Modificato, 0);
}

// Points on one vertical line give no scale: the picture is dropped (working file too), the user
// is told, and nothing divides by the zero distance.
TEST_F(PicturePageLogicTest, ClickedPointsSharingXAreNoPicture) {
  PicturePageLogic logic(*project_);
  FakeEditor editor;
  ASSERT_EQ(logic.SetPicture(source_, std::ref(editor)), SetPictureOutcome::PictureSet);
  editor.p2 = {100, 50};
  EXPECT_EQ(logic.SetPicture(source_, std::ref(editor)), SetPictureOutcome::WithoutScale);
  ASSERT_EQ(sink_->Messages().size(), 1u);
  EXPECT_EQ(sink_->Messages()[0].text, platform::LoadString(platform::kStrPictureCalibrationSameX));
  EXPECT_FALSE(logic.HasPicture());
  EXPECT_EQ(project_->EsisteImmagine, 0);
  EXPECT_DOUBLE_EQ(project_->ScalaImmagine(), 1.0);
  EXPECT_DOUBLE_EQ(project_->Punto2ImmagineMM.x, project_->LunghezzaMM);
  EXPECT_FALSE(logic.ShowTransparency());
  EXPECT_FALSE(fs::exists(project_->FileImmagine(1)));
}

TEST_F(PicturePageLogicTest, DeleteTakesThePictureItsFileAndItsCalibrationAway) {
  PicturePageLogic logic(*project_);
  FakeEditor editor;
  ASSERT_EQ(logic.SetPicture(source_, std::ref(editor)), SetPictureOutcome::PictureSet);
  ASSERT_TRUE(fs::exists(project_->FileImmagine(1)));
  project_->Modificato = 0;
  logic.DeletePicture();
  EXPECT_FALSE(fs::exists(project_->FileImmagine(1)));
  EXPECT_FALSE(logic.HasPicture());
  EXPECT_FALSE(logic.ShowTransparency());
  EXPECT_DOUBLE_EQ(project_->Punto1ImmagineMM.x, 0.0);
  EXPECT_EQ(project_->SizeImmaginePixel.x, 0);
  EXPECT_EQ(project_->Modificato, 1);
  EXPECT_TRUE(sink_->Messages().empty());
}

TEST(PicturePageLogic, APictureFlagWithoutAScaleIsNoPicture) {
  const struct {
    int exists;
    int x1, x2;
    bool picture;
  } cases[] = {{1, 100, 900, true}, {1, 300, 300, false}, {0, 100, 900, false}};
  for (const auto& c : cases) {
    CProgetto p;
    p.EsisteImmagine = c.exists;
    p.Punto1ImmaginePixel.x = c.x1;
    p.Punto2ImmaginePixel.x = c.x2;
    EXPECT_EQ(PicturePageLogic(p).HasPicture(), c.picture) << c.exists << " " << c.x1 << " " << c.x2;
  }
}

}  // namespace
