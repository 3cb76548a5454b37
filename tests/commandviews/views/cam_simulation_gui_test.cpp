// Simulate Toolpaths in the started program: a CAM project with a profiled square (6 mm slot
// drill, 3 mm deep, outside the square) and the drilled corners of a second outline (3 mm ball
// nose, 4 mm deep); the menu command with its dialog answered OK opens the program's own
// simulation window, whose block is carved where the tools cut and whole elsewhere, and whose
// slider, taken to its first step with the keyboard, shows the uncut block; Play steps on. A screenshot of the
// window is kept beside the test program.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "ModalAnswers.h"
#include "OpenCamWindow.h"
#include "cam/machining/EntityMachining.h"
#include "cam/toolpaths/ToolpathList.h"
#include "docwindows/commands/CamCommandMap.h"
#include "docwindows/simulation/SimulationWindow.h"
#include "docwindows/toolpaths/SimulateToolpathsDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/payloads/regions/RegionData.h"
#include "editing/construction/ElementConstruction.h"
#include "wing/geometry3d/Triangolo3D.h"
#include "wing/stl/StlFile.h"

namespace cam_simulation_gui_test {

constexpr double kTop = 20.0;          // the new project's material thickness
constexpr double kProfileDepth = 3.0;  // the slot drill's final depth
constexpr double kDrillDepth = 4.0;

void Slot(CToolpathParam& t, double diameter, double depth, int type) {
  t.tool.type = type;
  t.tool.name = "tool";
  t.tool.diameter = diameter;
  t.tool.fluteLength = 20;
  t.tool.stepdown = depth;
  t.tool.stepover = diameter / 2;
  t.tool.feedRate = 10;
  t.tool.plungeRate = 4;
  t.tool.spindleSpeed = 12000;
  t.finalDepth = depth;
  t.machineSafeZ = 30;
  t.homeZ = 35;
  t.homeX = -10;
  t.homeY = -10;
}

docwindows::CSimulationWindow* FindSimulationWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = dynamic_cast<docwindows::CSimulationWindow*>(w); s != nullptr && s->isVisible()) return s;
  return nullptr;
}

float Height(const docwindows::CSimulationWindow& window, double x, double y) {
  float z = -1000;
  EXPECT_TRUE(window.Replay().HeightAt(x, y, z)) << x << ", " << y;
  return z;
}

// The triangles of the shown cut faces lying at the cut floors' heights.
int CutFloorTriangles(const docwindows::CSimulationWindow& window) {
  const CArrayOggetti3D& triangles = window.CutSurface().triangles_;
  int count = 0;
  for (int i = 0; i < triangles.GetSize(); ++i) {
    const CTriangolo3D& t = *triangles.GetAt(i);
    count += std::all_of(std::begin(t.v), std::end(t.v), [](const CPunto3D& p) {
      return p.z > kTop - kDrillDepth - 0.5 && p.z < kTop - kProfileDepth + 0.5;
    });
  }
  return count;
}

TEST(CamSimulationGui, SimulateToolpathsShowsTheCarvedBlockAndStepsBackToTheUncutOne) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow cam("cam_simulation_gui");
  ASSERT_NE(cam.Frame(), nullptr);
  CDisegnoCam& d = cam.Drawing();
  CVessaCurves& c = *d.GetContainer();
  // The profiled square (20, 20) - (80, 80) and the outline whose corners are drilled.
  CCadElement rectangle(0);
  SetRectangle(rectangle, CPunto2D{20, 20}, 60, 60, 0, 0);
  CCadElement& square = *c.NewElement();
  square.SetRegion(rectangle, false, false, 0);
  cam::Machining(square, true);
  CCadElement& holes = *c.NewElement();
  SetRectangle(holes, CPunto2D{150, 40}, 40, 40, 0, 0);
  cam::Machining(holes, true);
  d.SetTolerancesFromExtents();
  CToolpathList& list = *cam::ToolpathListOf(d);
  CToolpathParam& profile = *list.AddNew();
  profile.name = "Outline";
  profile.kind = kToolpathProfiling;
  profile.elementIds = {square.GetId()};
  Slot(profile, 6, kProfileDepth, kToolSlotDrill);
  CToolpathParam& drill = *list.AddNew();
  drill.name = "Holes";
  drill.kind = kToolpathDrilling;
  drill.elementIds = {holes.GetId()};
  drill.drillVertices = 1;
  Slot(drill, 3, kDrillDepth, kToolBallNose);
  list.Regenerate(c, 1);
  ASSERT_EQ(cam::Machining(square)->HasPathsOf(1, profile.id) + cam::Machining(square)->HasPathsOf(2, profile.id) > 0,
            true)
      << "the profiling toolpath made no path";

  // Simulate Toolpaths from the CAM window's menu, its dialog answered OK with all toolpaths.
  docwindows::CamCommandMap& map = cam.Wiring().CamWindows()->Commands();
  map.UpdateCommands();
  const std::vector<QAction*> actions = map.Actions(docwindows::kCamCmdSimulate);
  ASSERT_FALSE(actions.empty());
  ASSERT_TRUE(actions.front()->isEnabled());
  int answered = 0;
  modal_answers::AnswerNext<CDialSimulateToolpaths>(*cam.Frame(), answered, [](CDialSimulateToolpaths& dialog) {
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
      if (b->text() == QStringLiteral("All the Toolpaths included in this Cam project"))
        QTest::mouseClick(b, Qt::LeftButton);
    dialog.accept();
  });
  actions.front()->trigger();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ASSERT_EQ(answered, 1);
  docwindows::CSimulationWindow* window = FindSimulationWindow();
  ASSERT_NE(window, nullptr) << "no simulation window; messages: " << cam.Messages().Messages().size();
  EXPECT_TRUE(cam.Messages().Messages().empty()) << cam.Messages().Messages().front().text;
  QTest::qWait(200);

  // The last step: the profile cut outside the square's left and lower edges, the drilled corner,
  // and the square's inside left whole.
  const docwindows::CSimulationWindow& w = *window;
  EXPECT_EQ(w.Slider().value(), w.Slider().maximum());
  EXPECT_LT(Height(w, 17, 50), kTop - kProfileDepth + 0.5);
  EXPECT_LT(Height(w, 50, 17), kTop - kProfileDepth + 0.5);
  EXPECT_LT(Height(w, 150, 40), kTop - kDrillDepth + 0.5);
  EXPECT_FLOAT_EQ(Height(w, 50, 50), kTop);
  EXPECT_GT(CutFloorTriangles(w), 0) << "the shown surface holds the cuts";
  window->grab().save(QCoreApplication::applicationDirPath() + "/cam_simulation_window.png");

  // Home on the slider: the first step, the block before any move.
  window->Slider().setFocus();
  QTest::keyClick(&window->Slider(), Qt::Key_Home);
  QApplication::processEvents();
  EXPECT_EQ(w.Replay().Step(), 0);
  EXPECT_EQ(w.Replay().PointsShown(), 0);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{17, 50}, {50, 17}, {150, 40}, {50, 50}})
    EXPECT_FLOAT_EQ(Height(w, x, y), kTop) << x << ", " << y;
  EXPECT_EQ(CutFloorTriangles(w), 0);
  EXPECT_TRUE(std::all_of(w.Replay().Heights().begin(), w.Replay().Heights().end(), [](float h) { return h == kTop; }));

  // Play carves as it steps on.
  auto* play = window->findChild<QPushButton*>(QString::fromUtf8(docwindows::kSimulationPlayName));
  ASSERT_NE(play, nullptr);
  QTest::mouseClick(play, Qt::LeftButton);
  // Steps come at the timer's pace, slower under the sanitizers: wait for a few of them, bounded.
  QElapsedTimer playing;
  playing.start();
  while (w.Replay().Step() <= 5 && playing.elapsed() < 20000) QTest::qWait(docwindows::kSimulationPlayMs);
  QTest::mouseClick(play, Qt::LeftButton);  // and stops
  const int reached = w.Replay().Step();
  EXPECT_GT(reached, 5);
  EXPECT_EQ(w.Slider().value(), reached);
  QTest::qWait(4 * docwindows::kSimulationPlayMs);
  EXPECT_EQ(w.Replay().Step(), reached) << "stopped";
  window->close();
}

}  // namespace cam_simulation_gui_test
