// CVista3DWnd: the preview's render window, a Qt OpenGL widget that draws a CScena3D through
// View3D (camera, views, read-out) and the GL renderer. It takes its own mouse and Esc input;
// hosts call the view commands and ask for frames with Render.
#pragma once
#include <QOpenGLWidget>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

#include "preview3d/device/App3D.h"
#include "preview3d/window/View3D.h"

namespace preview3d {
class GlWidgetDevice;
class RendererGL3D;
// Whether a render window can be made here: the program's 3-D switch is on and this display gives
// a GL context. Without one a render window would only fail, and a GL widget in a window without
// GL breaks that window's painting.
bool RenderWindowPossible();
}  // namespace preview3d
class QKeyEvent;

class CVista3DWnd : public QOpenGLWidget, private preview3d::Window3D {
 public:
  // scene is borrowed; disable3D points at the program's 3-D switch (the application's
  // g_bDisabilita3D), null for "never off". clock: null takes the system clock.
  CVista3DWnd(CScena3D* scene, const int* disable3D, QWidget* parent = nullptr,
              const preview3d::Clock3D* clock = nullptr);
  ~CVista3DWnd() override;

  // Creates the GL context and the device now (the widget needs no showing); negative when it
  // failed: the failure was reported and only this window's preview is off.
  int32_t CreaVista();
  // The host's set-up after CreaVista: materials, then the scene's GL objects.
  int32_t InizializzaOggettiDevice();
  int32_t RipristinaOggettiDevice();
  // Asks for a frame (drawn when Qt paints the widget); status3d::kOff with the preview off.
  int32_t Render();

  void SetScene(CScena3D* scene);
  CScena3D* Scene() const;

  void MostraXYSopra(bool lock = false);
  void MostraXZSinistra(bool lock = false);
  void MostraYZFronte(bool lock = false);
  void MostraXYSotto(bool lock = false);
  void MostraXZDestra(bool lock = false);
  void MostraYZRetro(bool lock = false);
  void CentraVista();
  // The whole scene as large as the window holds it (see View3D::FitSceneToWindow).
  void FitSceneToWindow();
  preview3d::ViewKind3D CurrentView() const;

  // The turntable view; the host calls CentraVista after it.
  void ImpostaOrizzontale(bool flag);
  bool IsHorizontal() const;
  // The orthogonal projection, taken up by the next RipristinaOggettiDevice and frame.
  void ImpostaOrtogonale(bool flag);
  bool LeggiOrtogonale() const;
  // The rotation lock of the axis views.
  void ImpostaBloccoVista(bool flag);
  bool LeggiBloccoVista() const;

  // The scene's transparency (alpha 0..255) and whether the planes rather than the solids take it.
  void ImpostaTrasparenza(int alpha);
  void ImpostaTrasparenzaPiani(bool planes);
  // 0x00RRGGBB.
  void SetBackgroundColour(std::uint32_t rgb);
  std::uint32_t BackgroundColour() const;
  void SetWireframe(bool flag);
  bool Wireframe() const;

  // Full size over the whole screen (the parent window too) until Esc.
  void SchermoIntero(bool hideCaption, bool hideFrame);
  // Esc while full size: back to the saved places; true when the key was used.
  bool GestisciTastoEsc(const QKeyEvent& event);
  bool IsFullScreen() const { return fullScreen_; }
  // The host's new client size; the device is re-made only when it changed.
  void SuCambioDimensioni(int cx, int cy);
  void RicreaConservandoVista();

  // The read-out of the axis views ("x: 12.00mm - y: ..."), drawn in the picture's corner.
  const std::string& Caption() const;
  bool IsOff() const;
  preview3d::View3D& Core() { return *view_; }
  const preview3d::View3D& Core() const { return *view_; }

 protected:
  void initializeGL() override;
  void paintGL() override;
  void resizeGL(int w, int h) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;

 private:
  uint32_t ClientWidth() const override;
  uint32_t ClientHeight() const override;
  void PreviewTurnedOff() override;
  void Forward(const preview3d::MouseEvent3D& event, int cursorX, int cursorY);

  std::unique_ptr<preview3d::Clock3D> ownClock_;
  std::unique_ptr<preview3d::GlWidgetDevice> device_;
  std::unique_ptr<preview3d::RendererGL3D> renderer_;
  std::unique_ptr<preview3d::View3D> view_;
  int32_t createOutcome_ = status3d::kOk;
  bool created_ = false;
  // The full-size mode: the saved rectangles and what it hid.
  bool fullScreen_ = false, captionHidden_ = false, frameHidden_ = false;
  QRect savedRect_, savedParentRect_;
  Qt::WindowFlags savedParentFlags_;
  std::vector<QPointer<QWidget>> hiddenSiblings_;  // shown again by Esc
};
