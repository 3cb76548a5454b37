// The typed command line of a CAD window under a display: ZOOM and its option A typed into the
// pane under the view zoom the window to the drawing's extents, and a screenshot of the window
// shows the pane with its prompt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "../../app/AppTestSupport.h"
#include "TestSupport.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "app/frame/MainFrame.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "commandviews/views/CadCommandLine.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace cad_command_line_gui_test {

namespace fs = std::filesystem;

double Width(const CRettangolo& r) { return r.right - r.left; }

// Counts pixels with little red and strong green and blue. The loose limits admit the softened
// edges of letters, such as 60, 180, 180, while black fails on green and white fails on red.
int CyanPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += (c.red() < 100 && c.green() > 150 && c.blue() > 150) ? 1 : 0;
    }
  }
  return count;
}

TEST(CadCommandLineGui, TypedZoomAllZoomsToTheExtentsAndThePaneShowsItsPrompt) {
  // GTEST_SKIP returns from the test, so both conditions are settled before any part of the
  // program is built. The null check also has to come before the path is made from source.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  // The application and the home are declared first and so destroyed last, after the program and
  // the wiring that run on them.
  apptest::ApplicationFirst app;
  apptest::ScopedHome home("commands_gui");
  // The hooks are global to the process, so they are reset before the wiring is built and nothing
  // set by an earlier test remains.
  app::GetShellHooks() = app::ShellHooks{};
  startup::ProgramOptions options;
  options.messages = std::make_shared<platform::RecordingMessageSink>();
  options.openWindows = false;
  auto wiring = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp program(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(program.InitInstance());
  wiring->Frame()->resize(1280, 960);
  wiring->Frame()->show();

  const fs::path fixture = testsupport::FreshDir("commands_gui_in") / "mixed_elements.kw1";
  // The test opens a copy in a fresh folder, so whatever the program does with the document leaves
  // the shared fixture alone.
  fs::copy_file(testsupport::FixtureDir() / "fuzz" / "drawing_load" / "seed-mixed-elements.kw1", fixture);
  ASSERT_NE(wiring->CadWindows()->OpenDocument(fixture.string()), nullptr);
  CChildFrameCad* frame = wiring->CadWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  auto* pane = dynamic_cast<commands::CommandPaneWidget*>(frame->GetPaneWidget());
  ASSERT_NE(pane, nullptr) << "the CAD window has no command line";
  // The frame hands out its view through a link object, so the drawing view itself is reached in
  // two steps.
  auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  CViewCad& view = link->View();
  // Events queued while the window opened are handled here, before the pane's text is compared.
  QApplication::processEvents();
  EXPECT_EQ(pane->toPlainText(), QStringLiteral("Command: "));

  view.ZoomFattore(4.0, false);  // zoomed in: the extents no longer show
  QApplication::processEvents();
  const double zoomedIn = Width(view.GetAreaVisibile());
  pane->setFocus();
  QTest::keyClicks(pane, QStringLiteral("zoom"));
  QTest::keyClick(pane, Qt::Key_Return);
  // ZOOM is still running and waits for an answer, so the "a" typed next is taken as its All
  // option and not as a new command.
  EXPECT_TRUE(pane->toPlainText().endsWith(
      QStringLiteral("Specify window vertices, a zoom factor or [All/Center/Dynamic/Previous]: ")));
  QTest::keyClicks(pane, QStringLiteral("a"));
  QTest::keyClick(pane, Qt::Key_Return);
  QApplication::processEvents();

  CRettangolo extents;
  frame->GetDocument().GetDisegno()->GetZoomExtents(extents);
  const CRettangolo fitted = view.GetAreaVisibile();
  // If the window was 400 units wide before the zoom by 4, it then shows 100, and fitting the
  // extents must show more than 200. Asking for double leaves a wide margin below the expected
  // fourfold.
  EXPECT_GT(Width(fitted), zoomedIn * 2.0);
  // One hundredth of the visible width is allowed at either side, 4 units for a width of 400, so
  // rounding at the edges does not fail the test.
  const double slack = 0.01 * Width(fitted);
  EXPECT_LE(fitted.left, extents.left + slack);
  EXPECT_GE(fitted.right, extents.right - slack);
  EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral("\nCommand: ")));

  // The view's menu commands reach the same command line by keyword.
  commands::CadCommandLine* line = commands::FindCadCommandLine(view);
  ASSERT_NE(line, nullptr);
  // The 1 comes back while ID has its point prompt open, as the pane's text on the next line
  // shows.
  EXPECT_EQ(line->ParseCommand("ID", true), 1);
  EXPECT_TRUE(pane->toPlainText().endsWith(QStringLiteral("Command: ID\nSpecify point: ")));
  EXPECT_EQ(line->ParseCommand("REGENALL", true), 0);
  pane->setFocus();
  // Escape gives up a prompt still open, so the keys that follow are read as a command and not as
  // a point.
  QTest::keyClick(pane, Qt::Key_Escape);
  const int gridBefore = view.State().gridShown;
  // The opposite of the present state is typed, so the check below works whether the grid starts
  // on or off.
  QTest::keyClicks(pane, gridBefore != 0 ? QStringLiteral("grid off") : QStringLiteral("grid on"));
  QTest::keyClick(pane, Qt::Key_Return);
  EXPECT_NE(view.State().gridShown, gridBefore) << "GRID did not reach the view's grid switch";

  // The screenshot stays beside the test program; the pane's text is drawn cyan on black.
  const fs::path shots = fs::current_path() / "command_line_screenshots";
  // Saving an image does not create its folder, so the folder has to exist first; one left from an
  // earlier run is no error.
  fs::create_directories(shots);
  EXPECT_TRUE(frame->grab().toImage().save(QString::fromStdString((shots / "cad_command_line.png").string())));
  const QImage paneShot = pane->grab().toImage();
  // The limit is low on purpose of the font: a few letters of the prompt pass it, while an empty
  // black pane counts 0.
  EXPECT_GT(CyanPixels(paneShot), 20) << "the pane shows no text";
  // The windows close while the wiring, the program and the test home still exist.
  wiring->CadWindows()->CloseAll();
  // Objects handed to deleteLater() would otherwise wait for an event loop that no longer runs
  // here; this call destroys them now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The font cache is written now, while the test home exists, not at the process's exit.
  g_FontRatioCache.Save();
}

}  // namespace cad_command_line_gui_test
