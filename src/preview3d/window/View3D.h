// View3D: the headless heart of the preview's render window. It is the window's device
// application (CApp3D): camera, matrices, light, the six axis views, the millimetre read-out of
// the orthogonal views and the projections of each frame; the GL work goes to a Renderer3D.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "preview3d/device/App3D.h"
#include "preview3d/maths/Arcball3D.h"
#include "preview3d/scene/Scena3D.h"

namespace preview3d {

// The view a window shows: the free view or one of the six axis views.
enum class ViewKind3D : int { FreeView = 0, XYTop, XZLeft, YZFront, XYBottom, XZRight, YZBack };

// The read-out of an axis view for the point p (mm): its two coordinates of the view, and with an
// anchor the distance and both differences from it; empty in the free view.
std::string ReadoutText(ViewKind3D kind, const preview3d::Vec3& p, const double* anchor);

// What one frame hands to the GL side: the scene with the matrices to draw it with.
struct ViewFrame3D {
  CScena3D* scene = nullptr;
  preview3d::Mat4 world, view, projection;  // row-vector matrices, depths 0..1
  preview3d::Vec3 eye;                      // the eye, for the highlights
  Light3D light;
  std::uint32_t background = 0;  // 0x00RRGGBB
  bool wireframe = false;
  int width = 0, height = 0;  // back buffer, pixels
};

// The GL side of a render window. Called only with a device, never with the preview off.
class Renderer3D {
 public:
  virtual ~Renderer3D() = default;
  // Makes the scene's GL objects (axes, meshes, raster planes); false stops at the first failure.
  virtual bool CreateObjects(CScena3D& scene) = 0;
  virtual void ReleaseObjects(CScena3D& scene) = 0;
  // Clears to the background and draws the scene; a negative status skips the frame.
  virtual int32_t DrawFrame(const ViewFrame3D& frame) = 0;
};

class View3D : public CApp3D {
 public:
  // scene, window and renderer are borrowed and outlive this object.
  View3D(CScena3D* scene, GlDeviceApi& gl, const Clock3D& clock, Window3D& window, Renderer3D& renderer,
         const int* disable3D);
  ~View3D() override;

  // Creates the device for the window; negative when it failed (already reported).
  int32_t CreaVista();
  // Another scene: the old one's GL objects are released; the host restores the new one's.
  void SetScene(CScena3D* scene);
  CScena3D* Scene() const { return scene_; }

  int32_t InizializzaOggettiDevice() override;
  int32_t RipristinaOggettiDevice() override;
  int32_t AggiornaFrame() override;
  int32_t DisegnaScena() override;
  int32_t InvalidaOggettiDevice() override { return status3d::kOk; }
  int32_t DistruggiOggettiDevice() override;

  // A mouse event at the cursor (window client pixels): writes the read-out of the axis views and
  // moves the anchor; non-zero when the camera used the event (the host then draws a frame).
  int GestisciMessaggio(const MouseEvent3D& event, int cursorX, int cursorY, const WindowGeometry3D& geometry);

  // The axis views (lock: the camera's rotation lock) and the free view. Each empties the caption,
  // drops the anchor and draws a frame.
  void ShowView(ViewKind3D kind, bool lock);
  void CentraVista() { ShowView(ViewKind3D::FreeView, false); }
  // Moves the camera along the view, its direction kept, until the scene's box just fits the
  // window in height and in width (perspective or orthogonal); draws a frame.
  void FitSceneToWindow();
  ViewKind3D CurrentView() const { return viewKind_; }

  void ImpostaOrizzontale(bool flag);
  bool IsHorizontal() const { return horizontal_ != 0; }
  void ImpostaOrtogonale(bool flag) { orthogonal_ = flag ? 1 : 0; }
  bool LeggiOrtogonale() const { return orthogonal_ != 0; }
  void ImpostaBloccoVista(bool flag) { camera_.ImpostaBloccoRotazione(flag); }
  bool LeggiBloccoVista() const { return camera_.LeggiBloccoRotazione(); }

  // The host's new client size: the device is made again only when the size changed.
  void SuCambioDimensioni(int cx, int cy);
  // The size the device was just made for: only a different one re-makes it.
  void RememberSize(int cx, int cy) { lastCx_ = cx, lastCy_ = cy; }
  // A new device keeping orientation, zoom and pan.
  int32_t RicreaConservandoVista();

  // The world point under the cursor in the depth of the world origin (mm).
  preview3d::Vec3 PointUnderCursor(int cursorX, int cursorY) const;
  const CArcball3D& Camera() const { return camera_; }
  const preview3d::Mat4& World() const { return world_; }
  const preview3d::Mat4& Projection() const { return projection_; }
  const preview3d::Mat4& ViewMatrix() const { return view_; }
  bool IsAnchored() const { return anchored_ != 0; }
  int Recreations() const { return recreations_; }
  int FramesDrawn() const { return framesDrawn_; }
  // The projection of the next frame, from the camera distance (orthogonal or perspective).
  preview3d::Mat4 FrameProjection() const;

  // Forgets the program-wide state (first restore of the run, the orthogonal scale): a new run.
  static void ForgetProgramState();

  std::uint32_t backgroundColour_ = 0;  // 0x00RRGGBB; the hosts set it
  std::int32_t wireframe_ = 0;
  // How a command asks for a frame: by default at once (Render); a widget schedules a paint.
  std::function<void()> requestFrame_;

 private:
  void WriteReadout(const preview3d::Vec3& p);
  float CentreDistance() const;
  float ScreenExtent();
  preview3d::Viewport Viewport() const;
  int BufferWidth() const;
  int BufferHeight() const;

  CScena3D* scene_;
  Window3D& window_;
  Renderer3D& renderer_;
  preview3d::Mat4 world_, view_, projection_;
  preview3d::Vec3 eye_, lookAt_, up_;
  Light3D light_;
  // The window's ambient light; every object draws under its own (surfaces and axes 0x0A0A0A).
  std::uint32_t ambientColour_ = 0xFFFFFF;
  CArcball3D camera_;
  ViewKind3D viewKind_ = ViewKind3D::FreeView;
  std::int32_t anchored_ = 0;
  double anchorPoint_[3] = {0, 0, 0};  // x, y, z (mm)
  std::int32_t horizontal_ = 1, orthogonal_ = 0;
  int lastCx_ = -1, lastCy_ = -1;
  std::int32_t rightHanded_ = 1;
  int recreations_ = 0;
  int framesDrawn_ = 0;
};

}  // namespace preview3d
