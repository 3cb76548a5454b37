// The toolpath and bridge commands of a CAM window with the view's real dialogs run modally and
// answered by the test: the add-bridges dialog's typed sizes raised to their smallest values on
// the placed bridges, and the same dialog kept by the view from one run to the next; under a
// display the profiling dialog and its Edit Tool dialog opened from the window, with screenshots
// kept in cam_dialog_screenshots/ beside the test program.
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "CamWindowTestSupport.h"
#include "ModalAnswers.h"
#include "cam/bridges/Bridge.h"
#include "commands/views/CamCommandLine.h"
#include "docwindows/cam/CamPane.h"
#include "docwindows/cam/ChildFrameCam.h"
#include "docwindows/camdialogs/BridgeDialogs.h"
#include "docwindows/camdialogs/EditToolDialog.h"
#include "docwindows/camdialogs/ToolpathParamDialogs.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"
#include "app/controls/EditControls.h"
#include "app/controls/Labels.h"

namespace cam_toolpath_commands_window_test {

namespace fs = std::filesystem;

using modal_answers::AnswerNext;
using modal_answers::Retype;

class CamToolpathCommandsWindow : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    commands::InstallCamCommandLine();
    doc_ = NewProject();
    frame_ = std::make_unique<CChildFrameCam>(*doc_, nullptr);
    ASSERT_TRUE(frame_->OnCreateClient());
    frame_->resize(900, 600);
    frame_->show();
    frame_->GetViewLink()->OnInitialUpdate();
    QApplication::processEvents();
  }
  void TearDown() override {
    frame_.reset();
    doc_.reset();
    docwindows::SetCamPaneFactory(nullptr);
    camwintest::CamDocumentFixture::TearDown();
  }
  commands::CamCommandLine& Line() { return dynamic_cast<commands::CamCommandLine&>(*frame_->GetPane()); }
  CVessaCurves& C() { return *doc_->GetDisegno()->GetContainer(); }
  const CBridgeList& BridgesOf(std::int32_t id) { return cam::Machining(*C().FindById(id))->bridges; }

  std::unique_ptr<CDocCam> doc_;
  std::unique_ptr<CChildFrameCam> frame_;
};

TEST_F(CamToolpathCommandsWindow, AddBridgesRaisesTheTypedSizesToTheirSmallest) {
  struct Case {
    const char* length;
    const char* height;
    const char* spacing;
    double placedLength, placedThickness;
    int smallSquareBridges;  // its 240 mm contour over the spacing in force
  };
  const Case cases[] = {
      {"0.1", "0.01", "1", 0.5, 0.1, 48},
      {"2", "1.5", "20", 2, 1.5, 12},
  };
  CDialAddBridges* kept = nullptr;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    int answered = 0;
    AnswerNext<CDialAddBridges>(*frame_, answered, [&k, &kept](CDialAddBridges& d) {
      if (kept != nullptr) {
        EXPECT_EQ(&d, kept) << "the view keeps one dialog";
      }
      kept = &d;
      d.RegionChoice().setCurrentIndex(0);
      d.ExistingChoice().setCurrentIndex(1);
      d.SpacingMode().click();
      Retype(d.LengthEdit(), k.length);
      Retype(d.HeightEdit(), k.height);
      Retype(d.SpacingEdit(), k.spacing);
      d.accept();
    });
    Line().RunKeyword("ADD_BRIDGES");
    ASSERT_EQ(answered, 1);
    const CBridgeList& bridges = BridgesOf(camwintest::kSmallSquare);
    ASSERT_EQ(bridges.GetSize(), k.smallSquareBridges);
    EXPECT_DOUBLE_EQ(bridges.GetAt(0)->length, k.placedLength);
    EXPECT_DOUBLE_EQ(bridges.thickness, k.placedThickness);
    EXPECT_DOUBLE_EQ(Line().Session().edit.bridgeLength, k.placedLength);
    const CEntityMachining* block = cam::Machining(*C().FindById(1));
    EXPECT_TRUE(block == nullptr || block->bridges.GetSize() == 0) << "the material block has none";
    EXPECT_EQ(C().GetTypeFilter(), 0xFFFFFFFFu);
  }
}

// The dialog's image in cam_dialog_screenshots/ (the test's working folder is the build's).
void KeepScreenshot(QWidget& dialog, const char* name) {
  fs::create_directories("cam_dialog_screenshots");
  const fs::path file = fs::path("cam_dialog_screenshots") / name;
  EXPECT_TRUE(dialog.grab().save(QString::fromStdString(file.string())));
  EXPECT_GT(fs::file_size(file), 0u);
}

TEST_F(CamToolpathCommandsWindow, ProfilingAndEditToolDialogsOpenFromTheWindow) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  C().FindById(camwintest::kSmallSquare)->Select(true, 0);
  int profiling = 0, editTool = 0;
  AnswerNext<CDialProfilingToolpath>(*frame_, profiling, [&](CDialProfilingToolpath& d) {
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Profiling Toolpath"));
    EXPECT_EQ(d.SelectionLabel().text().toStdString().rfind("1 selected Region", 0), 0u)
        << d.SelectionLabel().text().toStdString();
    KeepScreenshot(d, "profiling_toolpath.png");
    AnswerNext<CDialEditTool>(d, editTool, [](CDialEditTool& tool) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&tool));
      KeepScreenshot(tool, "edit_tool.png");
      tool.reject();
    });
    d.OnEditTool();
    d.reject();
  });
  Line().RunKeyword("ADD_PROFILING_TP");
  EXPECT_EQ(profiling, 1);
  EXPECT_EQ(editTool, 1);
  EXPECT_EQ(cam::ToolpathListOf(*doc_->GetDisegno())->GetSize(), 2) << "Cancel makes no toolpath";
}

}  // namespace cam_toolpath_commands_window_test
