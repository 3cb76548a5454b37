// A left click in a CAM window under a display while ADD_BRIDGE waits: the click reaches the
// contour and bridge clicks at the world point under the cursor, and the bridge is one undo step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "cam/machining/EntityMachining.h"
#include "commands/states/StateCodes.h"
#include "commandviews/views/CamCommandLine.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/view/ViewCam.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace cam_clicks_gui_test {

namespace fs = std::filesystem;

// Starts the program, makes a CAM project through the menu action and puts one machined region
// into its drawing. Commands are then typed into the pane's interpreter while their points arrive
// as mouse events on the viewport, so both meet in one command session. The results are read from
// the region's bridges and extents and from the drawing's undo stack. The prompt answers set for
// the run are put back before the windows close.
TEST(CamCommandLineGui, AClickInTheViewAddsABridgeWhileAddBridgeWaits) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  apptest::ApplicationFirst app;
  apptest::ScopedHome home("cam_clicks_gui");
  // The hooks outlive a single test, so whatever an earlier one left in them is dropped before the
  // wiring is built.
  app::GetShellHooks() = app::ShellHooks{};
  startup::ProgramOptions options;
  options.messages = std::make_shared<platform::RecordingMessageSink>();
  options.openWindows = false;
  auto wiring = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp program(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(program.InitInstance());
  wiring->Frame()->resize(1280, 960);
  wiring->Frame()->show();
  // Answers the new project prompt with default values; it has to be in place before the action is
  // triggered below.
  CDocCam::SetNewProjectPrompt([] { return std::optional<cam::NewCamProjectValues>(cam::NewCamProjectValues{}); });
  auto* newProject = wiring->Frame()->findChild<QAction*>(QStringLiteral("command34090"));
  ASSERT_NE(newProject, nullptr);
  newProject->trigger();
  QApplication::processEvents();
  CChildFrameCam* frame = wiring->CamWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  CDisegnoCam& drawing = *frame->GetDocument().GetDisegno();
  CCadElement square(0);
  // The square runs from 20 to 80 on both axes, which is where the later world points (50, 80) and
  // (20, 20) come from.
  SetRectangle(square, CPunto2D{20, 20}, 60, 60, 0, 0);
  CCadElement& region = *drawing.GetContainer()->NewElement();
  region.SetRegion(square, false, false, 0);
  region.SetDrawn(true);
  cam::Machining(region, true);
  CViewCam& view = *frame->GetView();
  // The zoom comes after the region is in the drawing and before any pixel is worked out, since
  // WorldToClient depends on it.
  view.OnZoomExtents();
  QApplication::processEvents();

  auto* line = dynamic_cast<commands::CamCommandLine*>(frame->GetPane());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->ParseCommand("ADD_BRIDGE", true), 1);
  EXPECT_EQ(line->Pane().GetCurrentLine(),
            "Specify a new bridge on a region contour clicking it [Len<5.0>/Height<2.0>]: ");
  // A pixel is whole, so the click itself can miss y = 80 by a fraction of a pixel. The 1e-6 check
  // below passes only if the bridge is put on the contour.
  const app::ScrollPoint p = view.WorldToClient(50, 80);  // the middle of the top edge
  const QPoint at(p.x, p.y);
  QTest::mouseMove(view.viewport(), at);
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  const CBridgeList& bridges = cam::Machining(region)->bridges;
  ASSERT_EQ(bridges.GetSize(), 1);
  EXPECT_NEAR(bridges.GetAt(0)->position.y, 80, 1e-6);
  EXPECT_EQ(drawing.GetUndoStack().GetUndoName(), "Adding a new bridge to region");
  // ADD_BRIDGE still waits for another point after the click, so it has to be cancelled before the
  // next command is typed.
  EXPECT_EQ(line->Session().stateCode, commands::BridgeAddPoint);

  // MOVE_UCS_ORIGIN: the clicked corner of the region becomes the origin, as one undo step.
  line->Session().AnnullaComando(false);
  EXPECT_EQ(line->ParseCommand("MOVE_UCS_ORIGIN", true), 1);
  ASSERT_EQ(line->Session().stateCode, commands::UcsOriginPoint);
  const app::ScrollPoint corner = view.WorldToClient(20, 20);
  // Taken before the click, because moving the origin changes the world coordinates that a pixel
  // stands for.
  const CPunto2D picked = view.ClientToWorld(corner.x, corner.y);  // the pixel's own world point
  const QPoint cornerAt(corner.x, corner.y);
  QTest::mouseMove(view.viewport(), cornerAt);
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, cornerAt);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, cornerAt);
  QApplication::processEvents();
  EXPECT_EQ(drawing.GetUndoStack().GetUndoName(), "New origin point");
  const CRettangolo moved = region.GetExtents();
  // If the pixel's world point is (20.03, 19.98), the left edge must land at -0.03 and the bottom
  // at 0.02, not at exactly 0.
  EXPECT_NEAR(moved.left, 20 - picked.x, 1e-6);
  EXPECT_NEAR(moved.bottom, 20 - picked.y, 1e-6);

  // Saved, so that closing asks nothing.
  const fs::path path = testsupport::FreshDir("cam_clicks_gui") / "job.kw2";
  // The lambda holds path by reference, so the prompts are reset while path still exists.
  docwindows::GetDocumentPrompts().askSavePath = [&](const std::string&, const std::string&, const std::string&) {
    return std::optional<std::string>(path.string());
  };
  EXPECT_TRUE(frame->GetDocument().FileSaveAs());
  docwindows::ResetDocumentPrompts();
  CDocCam::SetNewProjectPrompt(nullptr);
  wiring->CamWindows()->CloseAll();
  // No event loop runs here to carry out deferred deletions, so they are sent by hand while the
  // wiring and the program still exist.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  g_FontRatioCache.Save();
}

}  // namespace cam_clicks_gui_test
