// Screenshots of drawing views on a real display (label "gui", under a virtual X server): a few
// shared DXF files and a small drawing with grid and origin marker, painted by the view at zoom
// extents, match the reference images in tests/data/docwindows/ within a pixel tolerance. The
// references only catch changes; HALVANEMOLD_UPDATE_REFERENCES=1 writes them anew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <cstdlib>

#include "DrawingViewTestSupport.h"
#include "TestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"

namespace view_reference_images_test {

using namespace viewtest;

constexpr QSize kClient(640, 480);
// A pixel differs when a channel moves by more than this; at most kMostDiffering of them may.
constexpr int kChannelTolerance = 48;
constexpr double kMostDiffering = 0.005;

bool OnScreen() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// The view's window as the display shows it after its paint.
QImage Screenshot(StandInDocument& document, bool grid) {
  OpenView open = OpenAtExtents(document, kClient);
  open.view->State().gridShown = grid ? 1 : 0;
  open.view->Ridisegna(true);
  QApplication::processEvents();
  return open.view->viewport()->grab().toImage();
}

void Compare(const std::string& name, const QImage& shot) {
  CompareWithReference(name, shot, kChannelTolerance, kMostDiffering);
}

class ViewReferenceImages : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    if (!OnScreen()) GTEST_SKIP() << "needs a display (run under xvfb-run: ctest -L gui)";
    InstallDrawingServices();
  }
};

TEST_F(ViewReferenceImages, SharedDxfFilesAtZoomExtents) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  for (const char* file : {"qcad/flange.dxf", "ezdxf/AC1003_LINE_Example.dxf", "librecad/screw.dxf"}) {
    auto document = LoadDxf(testsupport::SharedDataDir() / "dxf" / file);
    ASSERT_TRUE(document) << file;
    std::string name = std::filesystem::path(file).stem().string();
    Compare("view_" + name, Screenshot(*document, false));
  }
}

TEST_F(ViewReferenceImages, GridAndOriginMarkerOverASmallDrawing) {
  StandInDocument document;
  CVessaCurves& c = *document.drawing.GetContainer();
  for (int i = 0; i < 5; ++i) {
    CCadElement* e = c.NewElement();
    e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({-50.0 + 25 * i, -30}, {-30.0 + 25 * i, 60})),
                   std::monostate{});
    e->SetColor(static_cast<std::int16_t>(1 + i));
  }
  Compare("view_grid_origin", Screenshot(document, true));
}

}  // namespace view_reference_images_test
