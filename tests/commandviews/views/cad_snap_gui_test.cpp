// The object snap in a CAD window of the started program under a display: with the end-point
// mode on and a command waiting for a point, the view's timers find the end of a line near the
// cursor, the cursor snaps to it, the tooltip names the snap and the marker is drawn (screenshot).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include <QApplication>
#include <QImage>
#include <QTest>

#include "OpenCadWindow.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "docwindows/document/DocCad.h"
#include "drawing/document/Disegno.h"
#include "editing/construction/ElementConstruction.h"
#include "editing/snap/SnapMarkers.h"
#include "editing/snap/SnapModes.h"

namespace cad_snap_gui_test {

namespace fs = std::filesystem;

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

// The count of pixels that differ between two pictures of the same size.
int DifferentPixels(const QImage& a, const QImage& b) {
  int count = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  return count;
}

TEST(CadSnapGui, TheCursorNearALineEndSnapsToItWithMarkerAndTooltip) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("cad_snap_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  EXPECT_GT(editing::GetSnapMarkers().GetSize(), 0) << "the start-up loaded no snap markers";
  CViewCad& view = *window.View();
  commands::CadCommandLine* line = window.Line();
  CVessaCurves& drawing = *view.GetDisegno()->GetContainer();
  drawing.RemoveAll();
  SetLine(*drawing.NewElement(), At(20, 20), At(40, 20), kTypeLine);
  drawing.RecomputeExtents(false);
  view.ZoomFinestra(CRettangolo().Set(0, 0, 100, 100), true);
  view.activeSnaps_.ObjectSnap = 1;
  view.activeSnaps_.ObjectSnapModes = static_cast<std::int32_t>(kSnapEndPoint);
  view.activeSnaps_.SmartPolarSnap = 0;
  QTest::qWait(300);  // a paint: the search walks what the view drew

  ASSERT_EQ(line->ParseCommand("DIST", true), 1);
  const app::ScrollPoint near = view.WorldToClient(40.6, 20.5);  // a few pixels off the end
  QTest::mouseMove(view.viewport(), QPoint(near.x, near.y));
  QApplication::processEvents();
  const QImage before = view.viewport()->grab().toImage();
  EXPECT_NE(line->Mouse().CursorWorld().x, 40.0) << "the cursor snapped before any search step";

  QTest::qWait(800);  // several ticks of the view's timers
  ASSERT_FALSE(line->Mouse().Candidates().IsEmpty()) << "the search found no candidate";
  EXPECT_NEAR(line->Mouse().CursorWorld().x, 40.0, 1e-9);
  EXPECT_NEAR(line->Mouse().CursorWorld().y, 20.0, 1e-9);
  ASSERT_EQ(line->Mouse().InfoBoxes().size(), 1u);
  EXPECT_TRUE(line->Mouse().InfoBoxes().front().lines.front().startsWith(QStringLiteral("End point Snap : ")))
      << line->Mouse().InfoBoxes().front().lines.front().toStdString();

  const QImage after = view.viewport()->grab().toImage();
  EXPECT_GT(DifferentPixels(before, after), 20) << "neither the marker nor the tooltip is drawn";
  const fs::path shots = fs::current_path() / "snap_screenshots";
  fs::create_directories(shots);
  EXPECT_TRUE(after.save(QString::fromStdString((shots / "end_point_marker.png").string())));

  // The click takes the snapped point.
  QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(near.x, near.y));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(near.x, near.y));
  EXPECT_NEAR(line->Session().pickedPoints[1].x, 40.0, 1e-9);
  EXPECT_NEAR(line->Session().pickedPoints[1].y, 20.0, 1e-9);

  // Towards the second point, straight up: the tooltip and the reference lines' two labels.
  const app::ScrollPoint up = view.WorldToClient(40.0, 60.0);
  QTest::mouseMove(view.viewport(), QPoint(up.x, up.y));
  QApplication::processEvents();
  const std::vector<CRiquadroInfo>& boxes = line->Mouse().InfoBoxes();
  ASSERT_EQ(boxes.size(), 3u) << "the tooltip and the length and angle labels";
  // The pointer lands on a pixel: the texts follow the cursor point it gives, near 40 < 90 degrees.
  const CPunto2D cursor = line->Mouse().CursorWorld();
  const double dx = cursor.x - 40.0, dy = cursor.y - 20.0;
  const QString length = QString::asprintf("%.4f", std::hypot(dx, dy));
  const QString angle = QString::asprintf("%.2f", std::atan2(dy, dx) * 180.0 / std::numbers::pi) + QChar(0xB0);
  EXPECT_NEAR(std::hypot(dx, dy), 40.0, 1.0);
  EXPECT_EQ(boxes[0].lines.front(), length + QStringLiteral(" < ") + angle);
  EXPECT_EQ(boxes[1].lines.front(), length);
  EXPECT_EQ(boxes[2].lines.front(), angle);
  QTest::qWait(100);
  EXPECT_TRUE(view.viewport()->grab().toImage().save(QString::fromStdString((shots / "reference_lines.png").string())));
  line->Widget()->onEsc();
}

}  // namespace cad_snap_gui_test
