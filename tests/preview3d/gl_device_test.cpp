// The device layer over a real GL context: a preview widget creates its device from the context's
// own description, draws a frame that reads back as the scene's clear colour, and takes up the new
// context Qt makes when the widget changes window. Needs a GL context (runs under xvfb-run as a
// gui test); skips where none can be made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include "App3DTestSupport.h"
#include "GlTestSupport.h"
#include "platform/messages/Message.h"
#include "preview3d/device/GlWidgetDevice.h"

namespace {

constexpr int kSide = 64;  // pixels of the test widget
const QColor kClear(40, 160, 220);

QSurfaceFormat CoreFormat() {
  QSurfaceFormat format;
  format.setVersion(3, 3);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(24);
  format.setStencilBufferSize(8);
  return format;
}

bool EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_preview3d";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);  // lives for the process
  return testsupport::ContestoGl33();
}

// The scene of the test widget: clears to a known colour.
class ClearScene : public CApp3D {
 public:
  ClearScene(GlDeviceApi& gl, const Clock3D& clock, Window3D* window) : CApp3D(gl, clock) { hostWindow_ = window; }
  int32_t DisegnaScena() override {
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    f->glClearColor(kClear.redF(), kClear.greenF(), kClear.blueF(), 1.0f);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ++frames;
    return status3d::kOk;
  }
  int32_t RipristinaOggettiDevice() override {
    ++restored;
    return status3d::kOk;
  }
  int frames = 0, restored = 0;
};

class PreviewWidget : public QOpenGLWidget, public Window3D {
 public:
  PreviewWidget() {
    setFormat(CoreFormat());
    resize(kSide, kSide);
  }
  uint32_t ClientWidth() const override { return static_cast<uint32_t>(width()); }
  uint32_t ClientHeight() const override { return static_cast<uint32_t>(height()); }

  preview3dtest::FakeClock clock;
  GlWidgetDevice device{*this};
  ClearScene scene{device, clock, this};
  int32_t created = -1;
  int initialised = 0;

 protected:
  // Qt calls this again with a new context when the widget changes window.
  void initializeGL() override {
    ++initialised;
    if (scene.HasDevice())
      scene.ContextLost();
    else
      created = scene.Crea();
  }
  void paintGL() override {
    clock.now += 0.25;  // one frame a quarter second later
    scene.Render();
  }
};

TEST(GlWidgetDevice, CreatesFromTheContextAndDrawsAFrame) {
  if (!EnsureApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  platform::ScopedRecordingSink sink;
  PreviewWidget widget;
  const QImage image = widget.grabFramebuffer();
  ASSERT_EQ(widget.created, status3d::kOk);
  EXPECT_TRUE(sink->Messages().empty());

  const GlContextInfo info = widget.device.ReadContext();
  EXPECT_FALSE(info.renderer.empty());
  EXPECT_GE(info.glMajor * 10 + info.glMinor, 33);
  const AdattatoreD3D& adapter = widget.scene.Enumeration().adapters[0];
  EXPECT_EQ(adapter.identifier.description, info.renderer);
  const std::string description = widget.scene.DeviceDescription();
  EXPECT_EQ(description.rfind(RendererSoftware(info.renderer) ? "REF" : "HAL", 0), 0u) << description;

  EXPECT_GE(widget.scene.frames, 1);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(kSide / 2, kSide / 2).rgb(), kClear.rgb());
}

TEST(GlWidgetDevice, ANewContextAfterAChangeOfWindowIsTakenUp) {
  if (!EnsureApplication()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  QWidget first, second;
  auto* widget = new PreviewWidget;  // owned by its parent window
  widget->setParent(&first);
  first.show();
  ASSERT_EQ(widget->grabFramebuffer().pixelColor(kSide / 2, kSide / 2).rgb(), kClear.rgb());
  widget->setParent(&second);
  second.show();
  widget->show();
  const QImage image = widget->grabFramebuffer();
  if (widget->initialised < 2) GTEST_SKIP() << "this platform kept the context";
  EXPECT_EQ(widget->scene.restored, 2);  // at creation, and again in the new context
  EXPECT_FALSE(widget->scene.DeviceLost());
  EXPECT_FALSE(widget->scene.IsOff());
  EXPECT_EQ(image.pixelColor(kSide / 2, kSide / 2).rgb(), kClear.rgb());
  QApplication::processEvents();
}

}  // namespace
