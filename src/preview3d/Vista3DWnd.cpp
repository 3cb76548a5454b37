// The render window over Qt's OpenGL widget: the device created in the widget's context, frames
// drawn in paintGL, the widget's own mouse input turned into the camera's events, and the view
// commands passed to CVista3D (see Vista3DWnd.h). The full-size mode is in Vista3DSchermo.cpp.
#include "preview3d/Vista3DWnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSurfaceFormat>
#include <QWheelEvent>

#include "preview3d/GlWidgetDevice.h"
#include "preview3d/RendererGL3D.h"

namespace {

constexpr int kBitProfondita = 24, kBitStencil = 8;  // the depth-stencil buffer
constexpr int kGlMaggiore = 3, kGlMinore = 3;        // the shaders are GLSL 3.30 core

QSurfaceFormat FormatoVista() {
  QSurfaceFormat format;
  format.setVersion(kGlMaggiore, kGlMinore);
  format.setProfile(QSurfaceFormat::CoreProfile);
  format.setDepthBufferSize(kBitProfondita);
  format.setStencilBufferSize(kBitStencil);
  return format;
}

std::uint32_t Tasti(Qt::MouseButtons buttons) {
  std::uint32_t keys = 0;
  if (buttons & Qt::LeftButton) keys |= kTastoSinistro;
  if (buttons & Qt::RightButton) keys |= kTastoDestro;
  if (buttons & Qt::MiddleButton) keys |= kTastoCentrale;
  return keys;
}

// Press, release and double click of each button, in the order of MessaggioMouse3D.
MessaggioMouse3D MessaggioPulsante(Qt::MouseButton button, int phase) {
  const int base = button == Qt::LeftButton    ? static_cast<int>(MessaggioMouse3D::SinistroGiu)
                   : button == Qt::RightButton ? static_cast<int>(MessaggioMouse3D::DestroGiu)
                   : button == Qt::MiddleButton ? static_cast<int>(MessaggioMouse3D::CentraleGiu)
                                                : -1;
  return base < 0 ? MessaggioMouse3D::Altro : static_cast<MessaggioMouse3D>(base + phase);
}
constexpr int kFaseGiu = 0, kFaseSu = 1, kFaseDoppio = 2;

}  // namespace

CVista3DWnd::CVista3DWnd(CScena3D* scene, const int* disable3D, QWidget* parent, const Clock3D* clock)
    : QOpenGLWidget(parent) {
  setFormat(FormatoVista());
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);  // the read-out follows the cursor without a button held
  if (clock == nullptr) {
    orologioProprio_ = std::make_unique<SteadyClock3D>();
    clock = orologioProprio_.get();
  }
  device_ = std::make_unique<GlWidgetDevice>(*this);
  renderer_ = std::make_unique<RendererGL3D>(*this);
  Finestra3D& window = *this;
  vista_ = std::make_unique<CVista3D>(scene, *device_, *clock, window, *renderer_, disable3D);
  vista_->m_RichiediFrame = [this] { update(); };
}

CVista3DWnd::~CVista3DWnd() {
  // The device objects are GL objects of this widget's context: release them while it lives.
  if (context() != nullptr) makeCurrent();
  vista_.reset();
  renderer_.reset();
  if (context() != nullptr) doneCurrent();
}

uint32_t CVista3DWnd::ClientWidth() const { return static_cast<uint32_t>(std::max(width(), 1)); }
uint32_t CVista3DWnd::ClientHeight() const { return static_cast<uint32_t>(std::max(height(), 1)); }
void CVista3DWnd::AnteprimaSpenta() { update(); }

int32_t CVista3DWnd::CreaVista() {
  if (vista_->Spenta()) return esito3d::kOff;
  creata_ = true;
  if (context() == nullptr) {
    grabFramebuffer();  // makes the context now, and initializeGL creates the device in it
    // No context could be made: the device layer reports it and turns this preview off.
    if (!vista_->HasDevice() && !vista_->Spenta()) esitoCrea_ = vista_->CreaVista();
  } else if (!vista_->HasDevice()) {
    makeCurrent();
    esitoCrea_ = vista_->CreaVista();
    vista_->RicordaDimensioni(width(), height());
  }
  return vista_->Spenta() && esitoCrea_ >= 0 ? esito3d::kDeviceCreationFailed : esitoCrea_;
}

void CVista3DWnd::initializeGL() {
  if (!creata_ || vista_->Spenta()) return;
  if (vista_->HasDevice())
    vista_->ContestoPerso();  // Qt made a new context: the next frame remakes the objects in it
  else
    esitoCrea_ = vista_->CreaVista();
  vista_->RicordaDimensioni(width(), height());
}

void CVista3DWnd::resizeGL(int w, int h) {
  if (creata_ && !vista_->Spenta()) vista_->SuCambioDimensioni(w, h);
}

void CVista3DWnd::paintGL() {
  if (vista_->Spenta()) return;  // no GL call of ours with the preview off
  if (!vista_->HasDevice() && !vista_->DeviceLost()) {
    renderer_->PulisciSfondo(vista_->m_ColoreSfondo);
    return;
  }
  const int drawn = vista_->FrameDisegnati();
  vista_->Render();
  // The paint after Qt replaced the context only resets the device: it still owes a frame.
  if (vista_->FrameDisegnati() == drawn && vista_->HasDevice() && !vista_->Spenta()) vista_->Render();
}

int32_t CVista3DWnd::InizializzaOggettiDevice() {
  if (vista_->Spenta()) return esito3d::kOff;
  if (context() != nullptr) makeCurrent();
  return vista_->InizializzaOggettiDevice();
}

int32_t CVista3DWnd::RipristinaOggettiDevice() {
  if (vista_->Spenta()) return esito3d::kOff;
  if (context() != nullptr) makeCurrent();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int32_t hr = vista_->RipristinaOggettiDevice();
  QApplication::restoreOverrideCursor();
  return hr;
}

int32_t CVista3DWnd::Render() {
  if (vista_->Spenta()) return esito3d::kOff;
  update();
  return esito3d::kOk;
}

void CVista3DWnd::ImpostaScena(CScena3D* scene) {
  if (context() != nullptr) makeCurrent();
  vista_->ImpostaScena(scene);
  update();
}
CScena3D* CVista3DWnd::Scena() const { return vista_->Scena(); }

void CVista3DWnd::MostraXYSopra(bool lock) { vista_->MostraVista(TipoVista3D::XYSopra, lock); }
void CVista3DWnd::MostraXZSinistra(bool lock) { vista_->MostraVista(TipoVista3D::XZSinistra, lock); }
void CVista3DWnd::MostraYZFronte(bool lock) { vista_->MostraVista(TipoVista3D::YZFronte, lock); }
void CVista3DWnd::MostraXYSotto(bool lock) { vista_->MostraVista(TipoVista3D::XYSotto, lock); }
void CVista3DWnd::MostraXZDestra(bool lock) { vista_->MostraVista(TipoVista3D::XZDestra, lock); }
void CVista3DWnd::MostraYZRetro(bool lock) { vista_->MostraVista(TipoVista3D::YZRetro, lock); }
void CVista3DWnd::CentraVista() { vista_->CentraVista(); }
void CVista3DWnd::FitSceneToWindow() { vista_->FitSceneToWindow(); }
TipoVista3D CVista3DWnd::Vista() const { return vista_->Vista(); }

void CVista3DWnd::ImpostaOrizzontale(bool flag) { vista_->ImpostaOrizzontale(flag); }
bool CVista3DWnd::LeggiOrizzontale() const { return vista_->LeggiOrizzontale(); }
void CVista3DWnd::ImpostaOrtogonale(bool flag) { vista_->ImpostaOrtogonale(flag); }
bool CVista3DWnd::LeggiOrtogonale() const { return vista_->LeggiOrtogonale(); }
void CVista3DWnd::ImpostaBloccoVista(bool flag) { vista_->ImpostaBloccoVista(flag); }
bool CVista3DWnd::LeggiBloccoVista() const { return vista_->LeggiBloccoVista(); }

void CVista3DWnd::ImpostaTrasparenza(int alpha) {
  if (CScena3D* scene = vista_->Scena()) scene->ImpostaTrasparenza(alpha);
  renderer_->SegnaTrasparenzaCambiata();
  update();
}

void CVista3DWnd::ImpostaTrasparenzaPiani(bool planes) {
  if (CScena3D* scene = vista_->Scena()) scene->ImpostaTrasparenzaPiani(planes);
  renderer_->SegnaTrasparenzaCambiata();
  update();
}

void CVista3DWnd::ImpostaColoreSfondo(std::uint32_t rgb) {
  vista_->m_ColoreSfondo = rgb;
  update();
}
std::uint32_t CVista3DWnd::ColoreSfondo() const { return vista_->m_ColoreSfondo; }

void CVista3DWnd::ImpostaWireframe(bool flag) {
  vista_->m_Wireframe = flag ? 1 : 0;
  update();
}
bool CVista3DWnd::Wireframe() const { return vista_->m_Wireframe != 0; }

void CVista3DWnd::SuCambioDimensioni(int, int) {
  // Qt sizes the widget's frame buffer itself; what counts is the widget's own new size.
  if (vista_->Spenta()) return;
  if (context() != nullptr) makeCurrent();
  vista_->SuCambioDimensioni(width(), height());
}

void CVista3DWnd::RicreaConservandoVista() {
  if (vista_->Spenta()) return;
  if (context() != nullptr) makeCurrent();
  vista_->RicreaConservandoVista();
  update();
}

const std::string& CVista3DWnd::Didascalia() const {
  static const std::string empty;
  return vista_->Scena() != nullptr ? vista_->Scena()->m_Didascalia : empty;
}

bool CVista3DWnd::Spenta() const { return vista_->Spenta(); }

// The camera works in the host's client coordinates, as a host forwarding its messages would.
void CVista3DWnd::Inoltra(const EventoMouse3D& event, int cursorX, int cursorY) {
  const QWidget* host = parentWidget() != nullptr ? parentWidget() : this;
  const QPoint hostOrigin = host->mapToGlobal(QPoint(0, 0)), origin = mapToGlobal(QPoint(0, 0));
  GeometriaFinestra3D geometry;
  geometry.genitore = {hostOrigin.x(), hostOrigin.y(), hostOrigin.x() + host->width(), hostOrigin.y() + host->height()};
  geometry.finestra = {origin.x(), origin.y(), origin.x() + width(), origin.y() + height()};
  EventoMouse3D forwarded = event;
  if (event.messaggio != MessaggioMouse3D::Rotella) {
    forwarded.x += origin.x() - hostOrigin.x();
    forwarded.y += origin.y() - hostOrigin.y();
  }
  if (context() != nullptr) makeCurrent();
  const bool readOut = vista_->Vista() != TipoVista3D::Libera;
  if (vista_->GestisciMessaggio(forwarded, cursorX, cursorY, geometry) != 0 || readOut) update();
}

void CVista3DWnd::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  const QPoint p = event->position().toPoint();
  Inoltra({MessaggioPulsante(event->button(), kFaseGiu), p.x(), p.y(), Tasti(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Inoltra({MessaggioPulsante(event->button(), kFaseSu), p.x(), p.y(), Tasti(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Inoltra({MessaggioPulsante(event->button(), kFaseDoppio), p.x(), p.y(), Tasti(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  Inoltra({MessaggioMouse3D::Movimento, p.x(), p.y(), Tasti(event->buttons()), 0}, p.x(), p.y());
}

void CVista3DWnd::wheelEvent(QWheelEvent* event) {
  const QPoint screen = event->globalPosition().toPoint(), p = event->position().toPoint();
  Inoltra({MessaggioMouse3D::Rotella, screen.x(), screen.y(), Tasti(event->buttons()), event->angleDelta().y()}, p.x(),
          p.y());
}

void CVista3DWnd::keyPressEvent(QKeyEvent* event) {
  if (!GestisciTastoEsc(*event)) QOpenGLWidget::keyPressEvent(event);
}

// The cursor entering the picture brings the keyboard to it, unless someone is typing.
void CVista3DWnd::enterEvent(QEnterEvent* event) {
  if (!vista_->Spenta() && qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr) setFocus();
  QOpenGLWidget::enterEvent(event);
}
