// ZOOM "D" in a CAD window of the started program under a display: the box follows the pointer
// over the extents (screenshot), and Enter shows what the box held, in the view's proportions.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QTest>

#include "OpenCadWindow.h"
#include "commands/mouse/DynamicZoom.h"
#include "commands/states/StateCodes.h"
#include "commandviews/pane/CommandPaneWidget.h"

namespace dynamic_zoom_gui_test {

namespace fs = std::filesystem;

void TypeLine(commands::CommandPaneWidget* pane, const QString& text) {
  pane->setFocus();
  QTest::keyClicks(pane, text);
  QTest::keyClick(pane, Qt::Key_Return);
  QApplication::processEvents();
}

TEST(DynamicZoomGui, TheBoxFollowsThePointerAndEnterZoomsToIt) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("dynamic_zoom_gui");
  // Known only once the application exists: the pointer warps need a real display.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CViewCad& view = *window.View();
  commands::CadCommandLine* line = window.Line();
  view.ZoomFattore(4.0, false);
  QTest::qWait(200);
  const CRettangolo before = view.GetAreaVisibile();

  TypeLine(line->Widget(), QStringLiteral("zoom"));
  TypeLine(line->Widget(), QStringLiteral("d"));
  ASSERT_EQ(line->Session().stateCode, commands::ZoomDynamic) << line->Widget()->toPlainText().toStdString();
  QTest::qWait(300);  // the pointer put on the box centre has arrived
  const QImage plain = view.viewport()->grab().toImage();
  const QPoint at(view.viewport()->width() / 3, view.viewport()->height() / 3);
  // The real pointer: the view puts it on the box itself, and its later moves come from there.
  QCursor::setPos(view.viewport()->mapToGlobal(at));
  QTest::qWait(300);
  const commands::DynamicZoomBox box = line->Session().dynamicZoom;
  const app::ScrollPoint centre = view.WorldToClient(box.centre.x, box.centre.y);
  EXPECT_NEAR(centre.x, at.x(), 2) << "the box does not follow the pointer";
  EXPECT_NEAR(centre.y, at.y(), 2);
  QTest::qWait(100);
  const QImage withBox = view.viewport()->grab().toImage();
  ASSERT_EQ(line->Session().dynamicZoom.centre.x, box.centre.x) << "the box moved without the pointer";
  EXPECT_NE(plain, withBox) << "the box is not drawn";
  const fs::path shots = fs::current_path() / "zoom_screenshots";
  fs::create_directories(shots);
  EXPECT_TRUE(withBox.save(QString::fromStdString((shots / "dynamic_zoom_box.png").string())));

  line->Widget()->setFocus();
  QTest::keyClick(line->Widget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(line->Session().stateCode, commands::Idle);
  const CRettangolo shown = view.GetAreaVisibile();
  const CRettangolo expected = commands::zoom::DynamicZoomRect(box.centre, box.width, before);
  // The view fits the window to whole pixels of its canvas: a few percent of play.
  const double slack = 0.05 * expected.Width();
  EXPECT_NEAR(shown.Width(), expected.Width(), 2.0 * slack);
  EXPECT_NEAR(shown.GetCenter().x, expected.GetCenter().x, slack);
  EXPECT_NEAR(shown.GetCenter().y, expected.GetCenter().y, slack);
  EXPECT_LE(shown.left, expected.left + slack);
  EXPECT_GE(shown.right, expected.right - slack);
}

}  // namespace dynamic_zoom_gui_test
