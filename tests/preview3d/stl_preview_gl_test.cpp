// The "Stl Preview" dialog over a real GL context (gui label, under xvfb-run): it opens on the
// scene with its part tree filled, clearing a group's box takes its mesh out of the picture and
// checking it brings it back, the slider's transparency reaches the scene when it is let go, and
// Esc leaves the full-size picture before it closes the dialog.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSlider>

#include "GlTestSupport.h"
#include "Preview3DTestSupport.h"
#include "app/lists/TreeCtrlCheck.h"
#include "platform/messages/Message.h"
#include "preview3d/stlpreview/DialStlPreview.h"
#include "preview3d/stlpreview/StlPreviewScene.h"
#include "preview3d/window/Vista3DWnd.h"

namespace stl_preview_gl_test {

constexpr int kWidth = 420, kHeight = 300;  // pixels of the dialog once open (software GL is slow)
// The mesh fills far more pixels than this; the axes alone far fewer.
constexpr int kPixelMesh = 500;

bool GlApplication() {
  static int argc = 1;
  static char name[] = "test_preview3d";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);  // lives for the process
  return testsupport::ContestoGl33();
}

void ClickAt(QWidget* target, QPoint at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

// Pixels of the picture that are not the background.
int DrawnPixels(CVista3DWnd& window) {
  const QImage picture = window.grabFramebuffer().convertToFormat(QImage::Format_RGB32);
  const QRgb background = picture.pixel(0, picture.height() - 1) & 0xFFFFFF;  // a corner the caption leaves
  int drawn = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) drawn += (picture.pixel(x, y) & 0xFFFFFF) != background;
  return drawn;
}

// The wing's description with a 100 mm cube as the wing, both halves shown.
void FillScene(CScena3D& scene) {
  wing::PreviewScene description;
  wing::SceneMesh wing;
  wing.name = "Wing";
  wing.colour = 0x00FFFF00;
  wing.fullWing = true;
  wing.halfWing = false;
  wing.triangles = preview3dtest::CubePart(100.0);
  description.TrovaOAggiungi("Solids").mesh.push_back(wing);
  preview3d::BuildStlPreviewScene(description, scene);
}

void OpenDialog(CDialStlPreview& dialog, CScena3D& scene) {
  dialog.scene_ = &scene;
  dialog.show();
  dialog.resize(kWidth, kHeight);
  QApplication::processEvents();
}

TEST(StlPreviewGl, TheDialogShowsTheSceneTheTreeTogglesPartsAndTheSliderFadesThem) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  platform::ScopedRecordingSink sink;
  CScena3D scene;
  FillScene(scene);
  CDialStlPreview dialog;
  OpenDialog(dialog, scene);
  CVista3DWnd* window = dialog.Window();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->IsOff());
  CTreeCtrlCheck& tree = dialog.Tree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* solids = tree.topLevelItem(0);
  ASSERT_EQ(solids->childCount(), 1);
  const CMesh3D& mesh = *scene.groups_.GetAt(0)->mesh_.GetAt(0);

  const int shown = DrawnPixels(*window);
  EXPECT_GT(shown, kPixelMesh);
  ClickAt(tree.viewport(), tree.CheckBoxRect(solids).center());
  EXPECT_EQ(mesh.visible_, 0);
  EXPECT_LT(DrawnPixels(*window), shown - kPixelMesh) << "the hidden mesh left the picture";
  ClickAt(tree.viewport(), tree.CheckBoxRect(solids).center());
  EXPECT_EQ(mesh.visible_, 1);
  EXPECT_EQ(DrawnPixels(*window), shown);

  // The scene starts with opaque planes and fading solids: the slider fades the wing.
  QSlider& slider = dialog.Slider();
  slider.setValue(200);
  EXPECT_EQ(scene.SolidsAlpha(), preview3d::kOpaqueAlpha) << "nothing changes while the thumb is held";
  ClickAt(&slider, slider.rect().center());
  EXPECT_EQ(scene.SolidsAlpha(), preview3d::kOpaqueAlpha - slider.value());
  EXPECT_LT(scene.SolidsAlpha(), preview3d::kOpaqueAlpha);
}

TEST(StlPreviewGl, EscFirstLeavesTheFullSizePictureAndOnlyThenClosesTheDialog) {
  if (!GlApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  platform::ScopedRecordingSink sink;
  CScena3D scene;
  FillScene(scene);
  CDialStlPreview dialog;
  OpenDialog(dialog, scene);
  CVista3DWnd* window = dialog.Window();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(window->IsOff());

  static_cast<QAbstractButton*>(dialog.Control(preview3d::kIdFullsize))->click();
  EXPECT_TRUE(window->IsFullScreen());
  EXPECT_FALSE(dialog.Tree().isVisible()) << "the picture alone covers the dialog";

  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &esc);
  EXPECT_FALSE(window->IsFullScreen());
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.Tree().isVisible());

  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &again);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

}  // namespace stl_preview_gl_test
