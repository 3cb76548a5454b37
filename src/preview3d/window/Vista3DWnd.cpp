// The render window over Qt's OpenGL widget: the device created in the widget's context, frames
// drawn in paintGL, the widget's own mouse input turned into the camera's events, and the view
// commands passed to View3D (see Vista3DWnd.h). The full-size mode is in View3DScreen.cpp.
#include "preview3d/window/Vista3DWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include "app/shell/AppGlobals.h"
#include "preview3d/device/GlWidgetDevice.h"
#include "preview3d/window/RendererGL3D.h"

namespace {

constexpr int kDepthBits = 24, kBitStencil = 8;  // the depth-stencil buffer
constexpr int kGlMajor = 3, kGlMinor = 3;        // the shaders are GLSL 3.30 core

QSurfaceFormat ViewFormat() {
  QSurfaceFormat format;
  format.setVersion(kGlMajor, kGlMinor);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(kDepthBits);
  format.setStencilBufferSize(kBitStencil);
  return format;
}

std::uint32_t ButtonsOf(Qt::MouseButtons buttons) {
  std::uint32_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= preview3d::kLeftButton;
  if (buttons & Qt::RightButton) keys |= preview3d::kRightButton;
  if (buttons & Qt::MiddleButton) keys |= preview3d::kMiddleButton;
  return keys;
}

// Press, release and double click of each button, in the order of MouseMessage3D.
preview3d::MouseMessage3D ButtonMessage(Qt::MouseButton button, int phase) {
  const int base = button == Qt::LeftButton     ? static_cast<int>(preview3d::MouseMessage3D::LeftDown)
                   : button == Qt::RightButton  ? static_cast<int>(preview3d::MouseMessage3D::RightDown)
                   : button == Qt::MiddleButton ? static_cast<int>(preview3d::MouseMessage3D::MiddleDown)
                                                : -1;
  return base < 0 ? preview3d::MouseMessage3D::Other : static_cast<preview3d::MouseMessage3D>(base + phase);
}
constexpr int kPhaseDown = 0, kPhaseUp = 1, kPhaseDouble = 2;

}  // namespace

CVista3DWnd::CVista3DWnd(CScena3D* scene, const int* disable3D, QWidget* parent, const preview3d::Clock3D* clock)
    : QOpenGLWidget(parent) {
  setFormat(ViewFormat());
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the read-out follows the cursor without a button held
  if (clock == nullptr) {
    ownClock_ = std::make_unique<preview3d::SteadyClock3D>();
    clock = ownClock_.get();
  }
  device_ = std::make_unique<preview3d::GlWidgetDevice>(*this);
  renderer_ = std::make_unique<preview3d::RendererGL3D>(*this);
  preview3d::Window3D& window = *this;
  view_ = std::make_unique<preview3d::View3D>(scene, *device_, *clock, window, *renderer_, disable3D);
  view_->requestFrame_ = [this] { update(); };
}

CVista3DWnd::~CVista3DWnd() {
  // The device objects are GL objects of this widget's context: release them while it lives.
  if (context() != nullptr) makeCurrent();
  view_.reset();
  renderer_.reset();
  if (context() != nullptr) doneCurrent();
}

uint32_t CVista3DWnd::ClientWidth() const { return static_cast<uint32_t>(std::max(width(), 1)); }
uint32_t CVista3DWnd::ClientHeight() const { return static_cast<uint32_t>(std::max(height(), 1)); }
void CVista3DWnd::PreviewTurnedOff() { update(); }

int32_t CVista3DWnd::CreaVista() {
  if (view_->IsOff()) return status3d::kOff;
  created_ = true;
  if (context() == nullptr) {
    grabFramebuffer();  // makes the context now, and initializeGL creates the device in it
    // No context could be made: the device layer reports it and turns this preview off.
    if (!view_->HasDevice() && !view_->IsOff()) createOutcome_ = view_->CreaVista();
  } else if (!view_->HasDevice()) {
    makeCurrent();
    createOutcome_ = view_->CreaVista();
    view_->RememberSize(width(), height());
  }
  return view_->IsOff() && createOutcome_ >= 0 ? status3d::kDeviceCreationFailed : createOutcome_;
}

void CVista3DWnd::initializeGL() {
  if (!created_ || view_->IsOff()) return;
  if (view_->HasDevice())
    view_->ContextLost();  // Qt made a new context: the next frame remakes the objects in it
  else
    createOutcome_ = view_->CreaVista();
  view_->RememberSize(width(), height());
}

void CVista3DWnd::resizeGL(int w, int h) {
  if (created_ && !view_->IsOff()) view_->SuCambioDimensioni(w, h);
}

void CVista3DWnd::paintGL() {
  if (view_->IsOff()) return;  // no GL call of ours with the preview off
  if (!view_->HasDevice() && !view_->DeviceLost()) {
    renderer_->ClearBackground(view_->backgroundColour_);
    return;
  }
  const int drawn = view_->FramesDrawn();
  view_->Render();
  // The paint after Qt replaced the context only resets the device: it still owes a frame.
  if (view_->FramesDrawn() == drawn && view_->HasDevice() && !view_->IsOff()) view_->Render();
}

int32_t CVista3DWnd::InizializzaOggettiDevice() {
  if (view_->IsOff()) return status3d::kOff;
  if (context() != nullptr) makeCurrent();
  return view_->InizializzaOggettiDevice();
}

int32_t CVista3DWnd::RipristinaOggettiDevice() {
  if (view_->IsOff()) return status3d::kOff;
  if (context() != nullptr) makeCurrent();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int32_t hr = view_->RipristinaOggettiDevice();
  QApplication::restoreOverrideCursor();
  return hr;
}

int32_t CVista3DWnd::Render() {
  if (view_->IsOff()) return status3d::kOff;
  update();
  return status3d::kOk;
}

void CVista3DWnd::SetScene(CScena3D* scene) {
  if (context() != nullptr) makeCurrent();
  view_->SetScene(scene);
  update();
}
CScena3D* CVista3DWnd::Scene() const { return view_->Scene(); }

void CVista3DWnd::MostraXYSopra(bool lock) { view_->ShowView(preview3d::ViewKind3D::XYTop, lock); }
void CVista3DWnd::MostraXZSinistra(bool lock) { view_->ShowView(preview3d::ViewKind3D::XZLeft, lock); }
void CVista3DWnd::MostraYZFronte(bool lock) { view_->ShowView(preview3d::ViewKind3D::YZFront, lock); }
void CVista3DWnd::MostraXYSotto(bool lock) { view_->ShowView(preview3d::ViewKind3D::XYBottom, lock); }
void CVista3DWnd::MostraXZDestra(bool lock) { view_->ShowView(preview3d::ViewKind3D::XZRight, lock); }
void CVista3DWnd::MostraYZRetro(bool lock) { view_->ShowView(preview3d::ViewKind3D::YZBack, lock); }
void CVista3DWnd::CentraVista() { view_->CentraVista(); }
void CVista3DWnd::FitSceneToWindow() { view_->FitSceneToWindow(); }
preview3d::ViewKind3D CVista3DWnd::CurrentView() const { return view_->CurrentView(); }

void CVista3DWnd::ImpostaOrizzontale(bool flag) { view_->ImpostaOrizzontale(flag); }
bool CVista3DWnd::IsHorizontal() const { return view_->IsHorizontal(); }
void CVista3DWnd::ImpostaOrtogonale(bool flag) { view_->ImpostaOrtogonale(flag); }
bool CVista3DWnd::LeggiOrtogonale() const { return view_->LeggiOrtogonale(); }
void CVista3DWnd::ImpostaBloccoVista(bool flag) { view_->ImpostaBloccoVista(flag); }
bool CVista3DWnd::LeggiBloccoVista() const { return view_->LeggiBloccoVista(); }

void CVista3DWnd::ImpostaTrasparenza(int alpha) {
  if (CScena3D* scene = view_->Scene()) scene->ImpostaTrasparenza(alpha);
  renderer_->MarkTransparencyChanged();
  update();
}

void CVista3DWnd::ImpostaTrasparenzaPiani(bool planes) {
  if (CScena3D* scene = view_->Scene()) scene->ImpostaTrasparenzaPiani(planes);
  renderer_->MarkTransparencyChanged();
  update();
}

void CVista3DWnd::SetBackgroundColour(std::uint32_t rgb) {
  view_->backgroundColour_ = rgb;
  update();
}
std::uint32_t CVista3DWnd::BackgroundColour() const { return view_->backgroundColour_; }

void CVista3DWnd::SetWireframe(bool flag) {
  view_->wireframe_ = flag ? 1 : 0;
  update();
}
bool CVista3DWnd::Wireframe() const { return view_->wireframe_ != 0; }

void CVista3DWnd::SuCambioDimensioni(int, int) {
  // Qt sizes the widget's frame buffer itself; what counts is the widget's own new size.
  if (view_->IsOff()) return;
  if (context() != nullptr) makeCurrent();
  view_->SuCambioDimensioni(width(), height());
}

void CVista3DWnd::RicreaConservandoVista() {
  if (view_->IsOff()) return;
  if (context() != nullptr) makeCurrent();
  view_->RicreaConservandoVista();
  update();
}

const std::string& CVista3DWnd::Caption() const {
  static const std::string empty;
  return view_->Scene() != nullptr ? view_->Scene()->caption_ : empty;
}

bool CVista3DWnd::IsOff() const { return view_->IsOff(); }

// The camera works in the host's client coordinates, as a host forwarding its messages would.
void CVista3DWnd::Forward(const preview3d::MouseEvent3D& event, int cursorX, int cursorY) {
  const QWidget* host = parentWidget() != nullptr ? parentWidget() : this;
  const QPoint hostOrigin = host->mapToGlobal(QPoint(0, 0)), origin = mapToGlobal(QPoint(0, 0));
  preview3d::WindowGeometry3D geometry;
  geometry.parent = {hostOrigin.x(), hostOrigin.y(), hostOrigin.x() + host->width(), hostOrigin.y() + host->height()};
  geometry.window = {origin.x(), origin.y(), origin.x() + width(), origin.y() + height()};
  preview3d::MouseEvent3D forwarded = event;
  if (event.message != preview3d::MouseMessage3D::Wheel) {
    forwarded.x += origin.x() - hostOrigin.x();
    forwarded.y += origin.y() - hostOrigin.y();
  }
  if (context() != nullptr) makeCurrent();
  const bool readOut = view_->CurrentView() != preview3d::ViewKind3D::FreeView;
  if (view_->GestisciMessaggio(forwarded, cursorX, cursorY, geometry) != 0 || readOut) update();
}

void CVista3DWnd::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint p = event->position().toPoint();
  Forward({ButtonMessage(event->button(), kPhaseDown), p.x(), p.y(), ButtonsOf(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Forward({ButtonMessage(event->button(), kPhaseUp), p.x(), p.y(), ButtonsOf(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Forward({ButtonMessage(event->button(), kPhaseDouble), p.x(), p.y(), ButtonsOf(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Forward({preview3d::MouseMessage3D::Motion, p.x(), p.y(), ButtonsOf(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::wheelEvent(QWheelEvent* event) {
  const QPoint screen = event->globalPosition().toPoint(), p = event->position().toPoint();
  Forward(
      {preview3d::MouseMessage3D::Wheel, screen.x(), screen.y(), ButtonsOf(event->buttons()), event->angleDelta().y()},
      p.x(), p.y());
}

void CVista3DWnd::keyPressEvent(QKeyEvent* event) {
  if (!GestisciTastoEsc(*event)) QOpenGLWidget::keyPressEvent(event);
}

// The cursor entering the picture brings the keyboard to it, unless someone is typing.
void CVista3DWnd::enterEvent(QEnterEvent* event) {
  if (!view_->IsOff() && qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr) setFocus();
  QOpenGLWidget::enterEvent(event);
}

bool preview3d::RenderWindowPossible() {
  if (g_bDisabilita3D != 0) return false;
  QOpenGLContext probe;
  return probe.create();
}
