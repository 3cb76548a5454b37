// A CAM window on a real display (label "gui", under a virtual X server): a project with a
// profiled and a cleared square, the profiling toolpath selected in the tree, matches its
// reference image in tests/data/docwindows/ within a pixel tolerance. The reference only catches
// changes; HALVANEMOLD_UPDATE_REFERENCES=1 writes it anew.
#include <QGuiApplication>

#include "../DrawingViewTestSupport.h"
#include "../cam/CamWindowTestSupport.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewCamTree.h"

namespace cam_window_gui_test {

constexpr int kChannelTolerance = 48;
constexpr double kMostDiffering = 0.01;

class CamWindowGui : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      GTEST_SKIP() << "needs a display (run under xvfb-run: ctest -L gui)";
    viewtest::InstallDrawingServices();
  }
};

void GiveSlotDrill(CToolpathParam& t, double diameter) {
  t.tool.type = kToolSlotDrill;
  t.tool.name = "slot";
  t.tool.diameter = diameter;
  t.tool.fluteLength = 20;
  t.tool.stepover = diameter / 2;
  t.finalDepth = 3;
  t.homeX = -10;
  t.homeY = -10;
}

TEST_F(CamWindowGui, ProfiledAndClearedToolpathsMatchTheReference) {
  auto doc = NewProject();
  CDisegnoCam& d = *doc->GetDisegno();
  d.SetTolerancesFromExtents();
  CToolpathList& list = *cam::ToolpathListOf(d);
  GiveSlotDrill(*list.GetAt(0), 6);
  GiveSlotDrill(*list.GetAt(1), 8);
  list.Regenerate(*d.GetContainer(), 1);
  const auto made = [&d](std::int32_t element, int toolpath) {
    const CEntityMachining& m = *cam::Machining(*d.GetContainer()->FindById(element));
    return m.HasPathsOf(1, toolpath) + m.HasPathsOf(2, toolpath) > 0;
  };
  ASSERT_TRUE(made(camwintest::kSmallSquare, 1)) << "the profiling toolpath made no path";
  ASSERT_TRUE(made(camwintest::kLargeSquare, 2)) << "the area-clearance toolpath made no path";

  CChildFrameCam frame(*doc, nullptr);
  ASSERT_TRUE(frame.OnCreateClient());
  frame.setWindowFlags(Qt::FramelessWindowHint);
  frame.resize(900, 600);
  frame.show();
  frame.GetViewLink()->OnInitialUpdate();
  frame.GetTree()->setCurrentIndex(frame.GetTree()->IndexOf(cam::TreeNode{0, -1}));
  QApplication::processEvents();
  frame.GetView()->OnZoomExtents();
  frame.Commands()->Redraw();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  viewtest::CompareWithReference("cam_window", frame.grab().toImage(), kChannelTolerance, kMostDiffering);
}

}  // namespace cam_window_gui_test
