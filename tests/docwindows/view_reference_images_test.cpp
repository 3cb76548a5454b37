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

std::filesystem::path ReferenceDir() { return testsupport::FixtureDir() / "docwindows"; }

// The share of pixels of a and b that differ by more than the tolerance (1 for different sizes).
double DifferingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 1.0;
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  long differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int c = 0; c < x.width(); ++c) {
      if (std::abs(qRed(p[c]) - qRed(q[c])) > kChannelTolerance || std::abs(qGreen(p[c]) - qGreen(q[c])) > kChannelTolerance ||
          std::abs(qBlue(p[c]) - qBlue(q[c])) > kChannelTolerance)
        ++differing;
    }
  }
  return double(differing) / (double(x.width()) * x.height());
}

// The view's window as the display shows it after its paint.
QImage Screenshot(StandInDocument& document, bool grid) {
  OpenView open = OpenAtExtents(document, kClient);
  open.view->State().gridShown = grid ? 1 : 0;
  open.view->Ridisegna(true);
  QApplication::processEvents();
  return open.view->viewport()->grab().toImage();
}

void Compare(const std::string& name, const QImage& shot) {
  const auto reference = ReferenceDir() / (name + ".png");
  if (std::getenv("HALVANEMOLD_UPDATE_REFERENCES") != nullptr) {
    std::filesystem::create_directories(ReferenceDir());
    ASSERT_TRUE(shot.save(QString::fromStdString(reference.string()))) << reference;
    return;
  }
  const QImage expected(QString::fromStdString(reference.string()));
  const auto actual = testsupport::FreshDir("view-shots") / (name + ".png");
  shot.save(QString::fromStdString(actual.string()));
  ASSERT_FALSE(expected.isNull()) << "no reference image " << reference << " (this run's picture: " << actual << ")";
  EXPECT_LE(DifferingShare(shot, expected), kMostDiffering) << name << ": compare " << actual << " with " << reference;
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
    e->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({-50.0 + 25 * i, -30}, {-30.0 + 25 * i, 60})), std::monostate{});
    e->SetColor(static_cast<std::int16_t>(1 + i));
  }
  Compare("view_grid_origin", Screenshot(document, true));
}

}  // namespace view_reference_images_test
