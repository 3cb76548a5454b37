// The toolpath and bridge commands of a CAM window with the view's real dialogs run modally and
// answered by the test: the add-bridges dialog's typed sizes raised to their smallest values on
// the placed bridges, and the same dialog kept by the view from one run to the next; under a
// display the profiling dialog and its Edit Tool dialog opened from the window, with screenshots
// kept in cam_dialog_screenshots/ beside the test program; the machine-along-vector dialog's
// project defaults, the tool of the last toolpath offered by the next project's dialog, and under
// a display every CAM dialog and the toolpath tree showing their texts whole.
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <map>

#include <QGroupBox>
#include <QMdiArea>
#include <QMessageBox>
#include "../../wingui/LayoutCheckTestSupport.h"
#include "CamWindowTestSupport.h"
#include "ModalAnswers.h"
#include "app/controls/EditControls.h"
#include "app/controls/Labels.h"
#include "app/errors/QtMessageSink.h"
#include "app/frame/MainFrame.h"
#include "app/settings/TabellaUnita.h"
#include "cam/bridges/Bridge.h"
#include "cam/dialogs/ToolpathParamForm.h"
#include "commands/states/StateCodes.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/dialogs/NewCamProjectDialog.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/toolpaths/BridgeDialogs.h"
#include "docwindows/toolpaths/EditToolDialog.h"
#include "docwindows/toolpaths/ToolpathExportDialogs.h"
#include "docwindows/toolpaths/ToolpathParamDialogs.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/container/VessaCurves.h"
#include "settings/files/SettingsIni.h"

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
    Line().EseguiComando("ADD_BRIDGES");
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
  Line().EseguiComando("ADD_PROFILING_TP");
  EXPECT_EQ(profiling, 1);
  EXPECT_EQ(editTool, 1);
  EXPECT_EQ(cam::ToolpathListOf(*doc_->GetDisegno())->GetSize(), 2) << "Cancel makes no toolpath";
}

TEST_F(CamToolpathCommandsWindow, VectorDialogOpensWithTheProjectsDefaults) {
  C().FindById(camwintest::kSmallSquare)->Select(true, 0);
  // A new-toolpath command left waiting for a selection (the profiling dialog's Select Regions)
  // when the vector command starts: it takes the defaults as a rerun, its dialog's first run.
  Line().Session().pendingRunningCode = commands::running::kNewToolpath;
  int answered = 0;
  std::map<int, std::string> shown;
  AnswerNext<CDialVectorToolpath>(*frame_, answered, [&shown](CDialVectorToolpath& d) {
    for (int id : cam::kToolpathLengthIds) shown[id] = d.LengthEdit(id).text().toStdString();
    d.reject();
  });
  Line().EseguiComando("ADD_MACHINE_ALONG_VECTOR_TP");
  ASSERT_EQ(answered, 1);
  // The 20 mm block of the fixture: half of it, at most 1 mm; safe and home Z 5 mm above it.
  EXPECT_EQ(shown[2185], "1.00");
  EXPECT_EQ(shown[2187], cam::LengthText(doc_->GetDisegno()->GetParams().geometricZero, false));
  EXPECT_NE(shown[2187], "0.00");
  EXPECT_EQ(shown[2188], "25.00");
  EXPECT_EQ(shown[2191], "25.00");
}

TEST_F(CamToolpathCommandsWindow, TheNextProjectsDialogOffersTheLastTool) {
  C().FindById(camwintest::kSmallSquare)->Select(true, 0);
  int answered = 0;
  AnswerNext<CDialProfilingToolpath>(*frame_, answered, [](CDialProfilingToolpath& d) {
    d.toolpath.tool.name = "End mill 3 mm";
    d.toolpath.tool.type = kToolSlotDrill;
    d.toolpath.tool.diameter = 3;
    d.OnInitDialog();
    d.accept();
  });
  Line().EseguiComando("ADD_PROFILING_TP");
  ASSERT_EQ(answered, 1);
  ASSERT_EQ(cam::ToolpathListOf(*doc_->GetDisegno())->GetSize(), 3);

  // Another project, another window: its dialogs start with that tool.
  auto other = NewProject();
  CChildFrameCam otherFrame(*other, nullptr);
  ASSERT_TRUE(otherFrame.OnCreateClient());
  otherFrame.GetViewLink()->OnInitialUpdate();
  for (CViewCam* view : {otherFrame.GetView()}) {
    EXPECT_EQ(view->ProfilingDialog().toolpath.tool.name, "End mill 3 mm");
    EXPECT_EQ(view->VectorDialog().toolpath.tool.name, "End mill 3 mm");
    EXPECT_DOUBLE_EQ(view->VectorDialog().toolpath.tool.diameter, 3.0);
  }
}

void ExpectWhole(QWidget& window, const char* shot) {
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::processEvents();
  KeepScreenshot(window, shot);
  for (const std::string& defect : layoutcheck::FindDefects(window)) ADD_FAILURE() << shot << ": " << defect;
}

TEST_F(CamToolpathCommandsWindow, CamDialogsAndTheTreeShowTheirTextsWhole) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  {
    CSettingsIni ini;
    CDialNewCamProject project(ini, nullptr);
    project.OnInitDialog();
    project.show();
    ExpectWhole(project, "new_cam_project.png");
    EXPECT_EQ(project.windowTitle(), QStringLiteral("New CAM Project manager"));
  }
  C().FindById(camwintest::kSmallSquare)->Select(true, 0);
  int answered = 0;
  AnswerNext<CDialVectorToolpath>(*frame_, answered, [](CDialVectorToolpath& d) {
    ExpectWhole(d, "vector_toolpath.png");
    QStringList boxes;
    for (QGroupBox* box : d.findChildren<QGroupBox*>()) boxes << box->title();
    EXPECT_TRUE(boxes.contains(QStringLiteral("Machine along vector Tool : "))) << boxes.join('|').toStdString();
    d.reject();
  });
  Line().EseguiComando("ADD_MACHINE_ALONG_VECTOR_TP");
  EXPECT_EQ(answered, 1);
  {
    CDialSaveToolpaths save(frame_.get());
    save.show();
    ExpectWhole(save, "save_toolpaths.png");
  }
  // The tree of a fresh window over the fixture's two toolpaths: no row cut short.
  CChildFrameCam fresh(*doc_, nullptr);
  ASSERT_TRUE(fresh.OnCreateClient());
  fresh.resize(900, 600);
  fresh.show();
  fresh.GetViewLink()->OnInitialUpdate();
  fresh.GetTree()->FillTree(-1);
  ExpectWhole(fresh, "cam_window_tree.png");
}

TEST_F(CamToolpathCommandsWindow, TheSimulatorMessageKeepsTheActiveWindow) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  CMainFrame main(QSize(1280, 900));
  main.show();
  docwindows::CadWindows cad(main, &docwintest::MakeStandInView);
  docwindows::CamWindows cam(main, cad);
  CDocCam* first = cam.NewProject();
  CDocCam* second = cam.NewProject();
  ASSERT_TRUE(first != nullptr && second != nullptr);
  CChildFrameCam* firstFrame = nullptr;
  for (CChildFrameCam* f : cam.Frames())
    if (&f->GetDocument() == first) firstFrame = f;
  ASSERT_NE(firstFrame, nullptr);
  main.MdiArea().setActiveSubWindow(firstFrame);
  QApplication::processEvents();
  ASSERT_EQ(cam.ActiveFrame(), firstFrame);
  // The hand-off's message in a real message box, closed once it shows.
  const auto recording = platform::SetMessageSink(std::make_shared<app::QtMessageSink>());
  QString told;
  std::function<void()> closeBox = [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      told = box->text();
      box->accept();
    } else {
      QTimer::singleShot(20, &main, closeBox);
    }
  };
  QTimer::singleShot(0, &main, closeBox);
  docwindows::CamViewCommands::SetDialogPrompt([](QDialog& dialog) {
    dialog.show();
    dialog.accept();
    return true;
  });
  firstFrame->Commands()->Run(docwindows::kCamCmdSimulate);
  docwindows::CamViewCommands::SetDialogPrompt(nullptr);
  platform::SetMessageSink(recording);
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
  EXPECT_FALSE(told.isEmpty()) << "no message box showed";
  EXPECT_EQ(cam.ActiveFrame(), firstFrame) << "the message took the active window to another project";
  EXPECT_EQ(main.MdiArea().currentSubWindow(), firstFrame);
}

}  // namespace cam_toolpath_commands_window_test
