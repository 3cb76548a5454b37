// The mouse of a CAM window of the started program under a display: MOVE with a typed and with a
// clicked second point moves the selected lines, the rubber line of DIST follows the pointer and
// the readout shows the cursor, the view's timers find an end point the cursor snaps to, and the
// context menu switches the CAM view's snaps; a window polygon of clicked vertices selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "OpenCamWindow.h"
#include "app/frame/MainFrame.h"
#include "commands/states/StateCodes.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "commandviews/views/ViewContextMenu.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/snap/SnapModes.h"
#include "editing/snap/SnapSearchTick.h"

namespace cam_mouse_gui_test {

// Drives CAM windows with pointer events and typed words, then reads back what the command
// session, the mouse handler and the drawing made of them. The helpers turn world points into
// viewport pixels and add lines under a fixed zoom, so the tests can state their points in drawing
// coordinates. A position that came through a pixel is compared with its world target to within
// two pixel widths, while typed and snapped results must match to 1e-9. Each test opens a window
// of its own and stops early if the command line is not there.
CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

// Gives the whole pixel for a world point under the present zoom. Any zoom change makes an earlier
// result stale, and going back to world coordinates can be off by part of a pixel.
QPoint Pixel(CViewCam& view, const CPunto2D& world) {
  const app::ScrollPoint p = view.WorldToClient(world.x, world.y);
  return QPoint(p.x, p.y);
}

// Moves without a button, so a waiting command can update its preview, rubber line or snap but is
// given no point.
void MoveTo(CViewCam& view, const CPunto2D& world) {
  QTest::mouseMove(view.viewport(), Pixel(view, world));
  QTest::qWait(100);  // the window system's move arrives
}

// The pixel is worked out once and used for move, press and release, so the press and the release
// cannot fall on different points. Events are processed at the end so that callers can check the
// session at once.
void ClickAt(CViewCam& view, const CPunto2D& world) {
  const QPoint at = Pixel(view, world);
  QTest::mouseMove(view.viewport(), at);
  QTest::qWait(100);  // the pointer is there before the press, as a hand puts it
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

// The end points of a line, x0 y0 x1 y1 (reading them changes nothing).
std::vector<double> Ends(const CCadElement& line) {
  // The cast is needed because GetEndPointXY cannot be called on a const element.
  auto& e = const_cast<CCadElement&>(line);
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  e.GetEndPointXY(0, x0, y0);
  e.GetEndPointXY(1, x1, y1);
  return {x0, y0, x1, y1};
}

// The size check guards the indexing; when it fails it leaves only this helper, and the calling
// test goes on. A failure prints the index, which for Ends is 0 to 3 for x0, y0, x1, y1.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
}

// A line from a to b in the project's drawing, drawn and shown from (0, 0) to (100, 100).
CCadElement& AddLine(open_cam_window::OpenCamWindow& window, const CPunto2D& a, const CPunto2D& b) {
  CVessaCurves& container = *window.Drawing().GetContainer();
  CCadElement& line = *container.NewElement();
  SetLine(line, a, b, kTypeLine);
  line.SetDrawn(true);
  // The extents are brought up to date once the line has its geometry.
  container.RecomputeExtents(false);
  window.View().zoomExtentsRequest_ = 0;  // the first timer tick keeps the test's zoom
  // Each call asks for the same window, so adding a second line does not shift the pixels of the
  // first.
  window.View().ZoomFinestra(CRettangolo().Set(0, 0, 100, 100), true);
  QApplication::processEvents();
  // The element belongs to the container. The polygon test keeps this reference while it adds
  // another line.
  return line;
}

// Compares only the area both images share: with heights of 600 and 590, the last ten rows of the
// taller one are not counted.
int DifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

// World units covered by one pixel, used to scale the tolerances. A visible width of 125 units
// over 1000 pixels gives 0.125, so a tolerance of two pixels is 0.25.
double PixelWidth(CViewCam& view) {
  const CRettangolo r = view.GetAreaVisibile();
  return (r.right - r.left) / view.viewport()->width();
}

// Both runs of MOVE act on the same line, the second from where the first left it: its left end
// goes from (20, 20) to (30, 35) and then to (60, 70). The first run has to be exact for the
// second one's base point to lie on the line.
TEST(CamMouseGui, MoveWithATypedAndWithAClickedPointMovesTheSelection) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("cam_mouse_move");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CViewCam& view = window.View();
  commands::CamCommandLine& line = *window.Line();
  CCadElement& moved = AddLine(window, At(20, 20), At(40, 20));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.MainFrame()));
  moved.Select(true, kSelectPlain);

  // Typed: the base point is clicked, the second point typed relative to it.
  ASSERT_EQ(line.ParseCommand("MOVE", true), 1);
  ClickAt(view, At(20, 20));
  ASSERT_EQ(line.Session().stateCode, commands::MoveSecondPoint);
  // The @ makes the offset relative, so both ends gain (10, 15) and (20, 20)-(40, 20) becomes (30,
  // 35)-(50, 35). The rounding of the clicked base point drops out.
  line.Pane().AppendInput("@10,15", commands::kPaneTextLimit);
  line.PaneWidget().onEnter();
  EXPECT_EQ(line.Session().stateCode, commands::Idle);
  ExpectNear(Ends(moved), {30, 35, 50, 35}, 1e-9);  // relative to the base point: exactly

  // Clicked: the preview's copies follow the pointer, the drawing moves at the second click.
  moved.Select(true, kSelectPlain);
  ASSERT_EQ(line.ParseCommand("MOVE", true), 1);
  ClickAt(view, At(30, 35));
  ASSERT_EQ(line.Session().stateCode, commands::MoveSecondPoint);
  // Redrawn with the command already waiting and the pointer at the base point, so that the image
  // taken next differs from the later one by what the move adds.
  view.Ridisegna(true);
  QTest::qWait(100);
  const QImage before = view.viewport()->grab().toImage();
  MoveTo(view, At(60, 70));
  view.Ridisegna(true);
  QTest::qWait(100);
  EXPECT_GT(DifferentPixels(before, view.viewport()->grab().toImage()), 100) << "the view draws no preview";
  CVessaCurves& copies = line.Mouse().Drag().dragCopies;
  ASSERT_GT(copies.GetSize(), 0) << "no dragged copies follow the mouse";
  // The copies' extents are recomputed before they are read. The pointer went from x = 30 to x =
  // 60, so the copy's left end must have gone the same way.
  copies.RecomputeExtents(false);
  EXPECT_NEAR(copies.GetExtents(false).left, 60, 2 * PixelWidth(view));
  ASSERT_NE(line.Mouse().RubberLine().GetCurve(), nullptr) << "no rubber line from the base point";
  ExpectNear(Ends(moved), {30, 35, 50, 35}, 1e-9);  // the preview moves copies only
  ClickAt(view, At(60, 70));
  EXPECT_EQ(line.Session().stateCode, commands::Idle);
  // The offset is (30, 35), which takes (30, 35)-(50, 35) to (60, 70)-(80, 70). Both picks went
  // through pixels, hence the wider tolerance.
  ExpectNear(Ends(moved), {60, 70, 80, 70}, 2 * PixelWidth(view));
  EXPECT_EQ(line.Mouse().Drag().dragCopies.GetSize(), 0) << "the end of MOVE keeps its preview";
}

TEST(CamMouseGui, TheRubberLineOfDistFollowsThePointerAndTheReadoutShowsTheCursor) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("cam_mouse_dist");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CViewCam& view = window.View();
  commands::CamCommandLine& line = *window.Line();
  AddLine(window, At(20, 20), At(40, 20));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.MainFrame()));
  view.SetViewActive(true);

  ASSERT_EQ(line.ParseCommand("DIST", true), 1);
  ClickAt(view, At(10, 10));
  ASSERT_EQ(line.Session().stateCode, commands::DistSecondPoint);
  // The point as the session stored it, not the (10, 10) aimed at, so the rubber line's start can
  // be checked exactly.
  const CPunto2D first = line.Session().pickedPoints[0];
  // Two targets are tried, because a line drawn once and then left alone would pass with a single
  // one.
  for (const CPunto2D& to : {At(70, 50), At(30, 80)}) {
    MoveTo(view, to);
    const CCadElement& rubber = line.Mouse().RubberLine();
    ASSERT_NE(rubber.GetCurve(), nullptr) << "no rubber line in DIST";
    const CPunto2D cursor = line.Mouse().CursorWorld();
    // The rubber line must end exactly at the cursor the mouse handler reports; only that cursor
    // is then compared loosely with the target.
    ExpectNear(Ends(rubber), {first.x, first.y, cursor.x, cursor.y}, 1e-9);
    ExpectNear({cursor.x, cursor.y}, {to.x, to.y}, 2 * PixelWidth(view));
  }
  const std::string readout = window.MainFrame().statusBar()->currentMessage().toStdString();
  // Searching backwards from position 0 can match only there, so this checks that the text begins
  // with "x = ".
  EXPECT_EQ(readout.rfind("x = ", 0), 0u) << readout;
  EXPECT_NE(readout.find("; dx = "), std::string::npos) << "the readout has no deltas after a click: " << readout;
  line.PaneWidget().onEsc();
  EXPECT_EQ(line.Mouse().RubberLine().GetCurve(), nullptr) << "Esc keeps the rubber line";
}

TEST(CamMouseGui, TheCursorNearALineEndSnapsToItAndTheClickTakesIt) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("cam_mouse_snap");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CViewCam& view = window.View();
  commands::CamCommandLine& line = *window.Line();
  AddLine(window, At(20, 20), At(40, 20));
  // With end points as the only object snap mode and polar snap off, the point found below can be
  // put down to the end point search.
  view.activeSnaps_.ObjectSnap = 1;
  view.activeSnaps_.ObjectSnapModes = static_cast<std::int32_t>(kSnapEndPoint);
  view.activeSnaps_.SmartPolarSnap = 0;
  QTest::qWait(300);  // a paint: the search walks what the view drew

  ASSERT_EQ(line.ParseCommand("DIST", true), 1);
  // The pointer is 0.6 and 0.5 units away from (40, 20), so a cursor within 1e-9 of that end must
  // have been snapped, not merely rounded.
  MoveTo(view, At(40.6, 20.5));  // a few pixels off the end
  QTest::qWait(800);             // several ticks of the view's timers
  ASSERT_FALSE(line.Mouse().Candidates().IsEmpty()) << "the CAM view's timers ran no snap search";
  EXPECT_NEAR(line.Mouse().CursorWorld().x, 40.0, 1e-9);
  EXPECT_NEAR(line.Mouse().CursorWorld().y, 20.0, 1e-9);
  ASSERT_EQ(line.Mouse().InfoBoxes().size(), 1u);
  EXPECT_TRUE(line.Mouse().InfoBoxes().front().lines.front().startsWith(QStringLiteral("End point Snap : ")))
      << line.Mouse().InfoBoxes().front().lines.front().toStdString();

  // The zoom has not changed, so this is the pixel the pointer already rests on; pressing without
  // another move keeps the snap that was found.
  const QPoint near = Pixel(view, At(40.6, 20.5));
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, near);
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, near);
  EXPECT_NEAR(line.Session().pickedPoints[1].x, 40.0, 1e-9);
  EXPECT_NEAR(line.Session().pickedPoints[1].y, 20.0, 1e-9);
  line.PaneWidget().onEsc();
  // The project's snap search goes with its window.
  const void* drawing = &window.Drawing();
  EXPECT_TRUE(editing::SnapSearchesOfDrawings().Holds(drawing));
  window.Drawing().ResetUndo();
  window.MainFrame().findChild<QAction*>(QStringLiteral("command%1").arg(kFileCloseCommand))->trigger();
  // Delivers the deferred deletions of the closed window, so that the check below sees the state
  // after they have run.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The address serves only as a key here; the drawing behind it is not used once its window has
  // been closed.
  EXPECT_FALSE(editing::SnapSearchesOfDrawings().Holds(drawing));
}

// The menu's item of text, chosen as the user would (null when the menu has none).
bool Choose(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    // The whole text has to match, so an item with a shortcut or a mnemonic mark in its text is
    // not found by its bare words.
    if (action->text() != text) continue;
    // Return triggers the menu's active item, so the item is made active before the key is sent.
    menu.setActiveAction(action);
    QTest::keyClick(&menu, Qt::Key_Return);
    return true;
  }
  // With no such item the menu is closed here, so it does not stay open waiting for a choice.
  menu.close();
  return false;
}

TEST(CamMouseGui, TheContextMenuSwitchesTheViewsSnapsAndEndsTheCommand) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("cam_mouse_menu");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CViewCam& view = window.View();
  commands::CamCommandLine& line = *window.Line();
  ASSERT_EQ(line.ParseCommand("DIST", true), 1);
  // The setting is remembered because it may start on or off; the test asks only that the menu
  // changes it.
  const int ortho = view.activeSnaps_.OrthoSnap;
  bool chosen = false;
  // The callback plays the user: it is handed the menu and picks an item, and chosen tells whether
  // that item was there.
  commands::MenuContestuale(commands::MenuLineOf(line), 200, 150,
                            [&](QMenu& menu) { chosen = Choose(menu, QStringLiteral("Ortho Snap")); });
  ASSERT_TRUE(chosen) << "the menu offers no Ortho Snap";
  EXPECT_NE(view.activeSnaps_.OrthoSnap, ortho) << "the menu's snap item changed nothing";
  EXPECT_EQ(view.contextMenuOpen, 0);
  // Switching a snap leaves DIST waiting for its first point, while the Esc item below ends the
  // command.
  EXPECT_EQ(line.Session().stateCode, commands::DistFirstPoint);

  commands::MenuContestuale(commands::MenuLineOf(line), 200, 150,
                            [&](QMenu& menu) { chosen = Choose(menu, QStringLiteral("Esc")); });
  ASSERT_TRUE(chosen);
  EXPECT_EQ(line.Session().stateCode, commands::Idle);
}

TEST(CamMouseGui, AWindowPolygonOfClickedVerticesSelectsTheLineInside) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("cam_mouse_polygon");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CViewCam& view = window.View();
  commands::CamCommandLine& line = *window.Line();
  CCadElement& inside = AddLine(window, At(20, 20), At(40, 20));
  CCadElement& outside = AddLine(window, At(20, 60), At(40, 60));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.MainFrame()));
  ASSERT_EQ(line.ParseCommand("WPOLYGON", true), 1);
  ASSERT_EQ(line.Session().stateCode, commands::PolygonVertices);
  // The corners span x 10 to 50 and y 10 to 30. The line at y = 20 from x = 20 to 40 lies wholly
  // inside, the one at y = 60 wholly outside.
  for (const CPunto2D& vertex : {At(10, 10), At(50, 10), At(50, 30), At(10, 30)}) ClickAt(view, vertex);
  // Enter ends the polygon after four vertices; the first corner is not clicked again to close it.
  line.PaneWidget().onEnter();
  EXPECT_TRUE(inside.IsSelected());
  EXPECT_FALSE(outside.IsSelected());
  line.PaneWidget().onEsc();
}

}  // namespace cam_mouse_gui_test
