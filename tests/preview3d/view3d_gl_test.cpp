// The render window over a real GL context (gui label, under xvfb-run): the STL of a test wing
// drawn from the top and the front has the silhouette of the reference masks, picture tiles show
// their picture and vanish when the planes take full transparency, the read-out is drawn in red
// in the corner, the full-size mode lasts until Esc, and a window with the preview off draws
// nothing and uses no key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QScreen>
#include <cstdlib>
#include <memory>

#include "../wing/WingModelTestSupport.h"
#include "GlTestSupport.h"
#include "TestSupport.h"
#include "platform/messages/Message.h"
#include "preview3d/window/Vista3DWnd.h"
#include "wing/stl/StlFile.h"

namespace vista3d_gl_test {

constexpr int kWidth = 160, kHeight = 120;       // pixels of the picture and of the masks
constexpr std::uint32_t kBackground = 0x204060;  // background 0x00RRGGBB
constexpr std::uint32_t kWingColour = 0x3080C0;  // mesh colour 0x00BBGGRR
// Pixels in one silhouette only, as a share of the pixels in either, may reach this (edges
// rasterised a pixel apart by another GL); an empty picture or another view scores near 1.
constexpr double kShapeTolerance = 0.2;
// Set to a folder to write the masks of this run there (to make new references, checked by eye).
constexpr const char* kWriteMasksVariable = "HALVANE_PREVIEW3D_WRITE_MASKS";

bool GlApplication() {
  static int argc = 1;
  static char name[] = "test_preview3d";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);  // lives for the process
  return testsupport::ContestoGl33();
}

// A full test wing (both halves), made by the wing model, as the one mesh of group "Wing".
void FillWingScene(CScena3D& scene) {
  CProgetto project;
  ASSERT_TRUE(wingtest::BuildTwoPanelWing(project, 0.0));
  ASSERT_EQ(project.CreaSuperfici(), 1);
  CStlFile wing;
  ASSERT_EQ(project.CreaStlAla(wing, 2), 1);
  ASSERT_EQ(wing.parts_.GetSize(), 1);
  CMesh3D* mesh = scene.groups_.TrovaOAggiungi("Wing")->mesh_.Aggiungi();
  mesh->colour_ = kWingColour;
  mesh->ImpostaTriangoli(wing.parts_.SharedAt(0), true);
  scene.CalcolaBoundingBox();
}

// A window set up as a host does: device, background, objects, free view.
std::unique_ptr<CVista3DWnd> OpenView(CScena3D& scene) {
  auto window = std::make_unique<CVista3DWnd>(&scene, nullptr);
  window->resize(kWidth, kHeight);
  EXPECT_EQ(window->CreaVista(), status3d::kOk);
  window->SetBackgroundColour(kBackground);
  EXPECT_EQ(window->InizializzaOggettiDevice(), status3d::kOk);
  EXPECT_EQ(window->RipristinaOggettiDevice(), status3d::kOk);
  window->CentraVista();
  return window;
}

bool IsBackground(QRgb pixel) { return (pixel & 0xFFFFFF) == kBackground; }

// 255 where the picture is not background, else 0.
QImage Mask(const QImage& picture) {
  QImage mask(picture.size(), QImage::Format_Grayscale8);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) mask.setPixel(x, y, IsBackground(picture.pixel(x, y)) ? 0 : 0xFFFFFFFF);
  return mask;
}

bool IsFilled(const QImage& mask, int x, int y) { return qGray(mask.pixel(x, y)) > 127; }

// Pixels in one mask only over pixels in either (1 when both are empty).
double ShapeDistance(const QImage& a, const QImage& b) {
  int either = 0, one = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      either += IsFilled(a, x, y) || IsFilled(b, x, y);
      one += IsFilled(a, x, y) != IsFilled(b, x, y);
    }
  return either == 0 ? 1.0 : static_cast<double>(one) / either;
}

TEST(Vista3DWndGl, TheTestWingHasTheSilhouetteOfItsReferencesFromTopAndFront) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  platform::ScopedRecordingSink sink;
  CScena3D scene;
  FillWingScene(scene);
  auto window = OpenView(scene);
  struct Case {
    void (CVista3DWnd::*view)(bool);
    const char* mask;
  };
  const Case cases[] = {{&CVista3DWnd::MostraXYSopra, "wing_top.png"},
                        {&CVista3DWnd::MostraYZFronte, "wing_front.png"}};
  const char* writeTo = std::getenv(kWriteMasksVariable);
  for (const Case& c : cases) {
    (window.get()->*c.view)(false);
    const QImage picture = window->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight)) << c.mask;
    const QImage mask = Mask(picture);
    if (writeTo != nullptr) {
      // The picture too, four times larger, for the check by eye.
      picture.scaled(picture.size() * 4)
          .save(QString::fromStdString((std::filesystem::path(writeTo) / ("picture_" + std::string(c.mask))).string()));
      mask.save(QString::fromStdString((std::filesystem::path(writeTo) / c.mask).string()));
      continue;
    }
    const QImage reference(QString::fromStdString((testsupport::FixtureDir() / "preview3d" / c.mask).string()));
    ASSERT_FALSE(reference.isNull()) << c.mask;
    ASSERT_EQ(reference.size(), mask.size()) << c.mask;
    EXPECT_LE(ShapeDistance(mask, reference), kShapeTolerance) << c.mask;
  }
  EXPECT_TRUE(sink->Messages().empty());
}

int CountPixels(const QImage& picture, const QRect& area, QRgb colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += (picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

TEST(Vista3DWndGl, PictureTilesShowTheirPictureUntilThePlanesTakeFullTransparency) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  // Green top half, blue bottom half, over the empty scene's box (0..1000 mm).
  preview3d::RasterImage picture;
  picture.width = picture.height = 64;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) picture.pixel.push_back(y < 32 ? 0xFF00FF00u : 0xFF0000FFu);
  CScena3D scene;
  CPianoRaster* plane = scene.groups_.TrovaOAggiungi("Images")->rasterPlanes_.Aggiungi();
  plane->name_ = "Background";
  plane->Tile(picture, CPunto3D(0, 0, 0), CPunto3D(1000, 1000, 0), preview3d::kPlaneXY);
  scene.CalcolaBoundingBox();
  auto window = OpenView(scene);
  window->MostraXYSopra(false);
  const QRect all(0, 0, kWidth, kHeight);
  QImage shown = window->grabFramebuffer();
  const int green = CountPixels(shown, all, 0x00FF00), blue = CountPixels(shown, all, 0x0000FF);
  EXPECT_GT(green, kWidth * kHeight / 20);
  EXPECT_GT(blue, kWidth * kHeight / 20);
  EXPECT_NEAR(green, blue, (green + blue) / 5) << "the two halves are the same size";

  window->ImpostaTrasparenzaPiani(true);
  window->ImpostaTrasparenza(0);
  shown = window->grabFramebuffer();
  EXPECT_EQ(CountPixels(shown, all, 0x00FF00) + CountPixels(shown, all, 0x0000FF), 0);
}

TEST(Vista3DWndGl, TheReadOutIsDrawnInRedInTheTopLeftCorner) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  CScena3D scene;
  FillWingScene(scene);
  auto window = OpenView(scene);
  const QRect corner(0, 0, kWidth, 30);  // the caption's line; the axis labels are lower
  window->MostraXYSopra(false);
  EXPECT_EQ(CountPixels(window->grabFramebuffer(), corner, 0xFF0000), 0);
  QMouseEvent move(QEvent::MouseMove, QPointF(40, 60), QPointF(40, 60), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(window.get(), &move);
  EXPECT_EQ(window->Caption().rfind("x: ", 0), 0u) << window->Caption();
  EXPECT_GT(CountPixels(window->grabFramebuffer(), corner, 0xFF0000), 20);
}

TEST(Vista3DWndGl, WithThePreviewOffTheWindowMakesNoDeviceAndLeavesKeysAlone) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  platform::ScopedRecordingSink sink;
  CScena3D scene;
  const int off = 1;
  CVista3DWnd window(&scene, &off);
  window.resize(kWidth, kHeight);
  EXPECT_EQ(window.CreaVista(), status3d::kOff);
  EXPECT_EQ(window.Render(), status3d::kOff);
  EXPECT_FALSE(window.Core().HasDevice());
  const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(window.GestisciTastoEsc(escape));
  EXPECT_TRUE(sink->Messages().empty());

  // Switched on, Esc outside the full-size mode is still not the window's.
  CVista3DWnd on(&scene, nullptr);
  on.resize(kWidth, kHeight);
  ASSERT_EQ(on.CreaVista(), status3d::kOk);
  EXPECT_FALSE(on.GestisciTastoEsc(escape));
}

TEST(Vista3DWndGl, FullSizeCoversTheScreenAndHidesTheSiblingsUntilEscPutsThemBack) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  CScena3D scene;
  QWidget host;
  host.resize(400, 300);
  auto* sibling = new QWidget(&host);  // owned by the host, as the window is
  sibling->setGeometry(0, 0, 50, 20);
  const QRect placed(60, 10, kWidth, kHeight);
  auto* window = new CVista3DWnd(&scene, nullptr, &host);
  window->setGeometry(placed);
  host.show();
  ASSERT_EQ(window->CreaVista(), status3d::kOk);
  const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  EXPECT_FALSE(window->GestisciTastoEsc(escape)) << "not full size yet";

  window->SchermoIntero(true, true);
  const QSize screen = host.screen()->geometry().size();
  EXPECT_TRUE(window->IsFullScreen());
  EXPECT_EQ(window->geometry(), QRect(QPoint(0, 0), screen));
  EXPECT_EQ(host.size(), screen);
  EXPECT_TRUE(host.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_FALSE(sibling->isVisible());

  EXPECT_TRUE(window->GestisciTastoEsc(escape));
  EXPECT_FALSE(window->IsFullScreen());
  EXPECT_EQ(window->geometry(), placed);
  EXPECT_EQ(host.size(), QSize(400, 300));
  EXPECT_FALSE(host.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(sibling->isVisible());
  EXPECT_FALSE(window->GestisciTastoEsc(escape)) << "a second Esc is the host's";
}

// Set up before its host is shown, then moved to another host window (Qt then gives the widget a
// new context, and the device made again starts in the free view): the scene is drawn each time.
TEST(Vista3DWndGl, AWindowKeepsDrawingTheSceneWhenShownAndWhenMovedToAnotherHost) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  CScena3D scene;
  FillWingScene(scene);
  QWidget first, second;
  for (QWidget* host : {&first, &second}) host->resize(kWidth + 20, kHeight + 20);
  auto* window = new CVista3DWnd(&scene, nullptr, &first);  // owned by its host
  window->setGeometry(10, 10, kWidth, kHeight);
  ASSERT_EQ(window->CreaVista(), status3d::kOk);
  window->SetBackgroundColour(kBackground);
  ASSERT_EQ(window->InizializzaOggettiDevice(), status3d::kOk);
  ASSERT_EQ(window->RipristinaOggettiDevice(), status3d::kOk);
  window->MostraXYSopra(false);
  const QImage reference(QString::fromStdString((testsupport::FixtureDir() / "preview3d" / "wing_top.png").string()));
  first.show();
  QApplication::processEvents();
  EXPECT_LE(ShapeDistance(Mask(window->grabFramebuffer().convertToFormat(QImage::Format_RGB32)), reference),
            kShapeTolerance);

  bool replaced = false;
  QObject::connect(window->context(), &QOpenGLContext::aboutToBeDestroyed, [&replaced] { replaced = true; });
  window->setParent(&second);
  window->setGeometry(10, 10, kWidth, kHeight);
  second.show();
  window->show();
  QApplication::processEvents();
  window->grabFramebuffer();
  if (!replaced) GTEST_SKIP() << "this platform kept the context";
  EXPECT_EQ(window->CurrentView(), preview3d::ViewKind3D::FreeView) << "a new device starts in the free view";
  window->MostraXYSopra(false);
  const QImage moved = window->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  EXPECT_LE(ShapeDistance(Mask(moved), reference), kShapeTolerance);
  EXPECT_FALSE(window->IsOff());
}

}  // namespace vista3d_gl_test
