// CVista3D: the headless heart of the preview's render window. It is the window's device
// application (CApp3D): camera, matrices, light, the six axis views, the millimetre read-out of
// the orthogonal views and the projections of each frame; the GL work goes to a Disegnatore3D.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "preview3d/App3D.h"
#include "preview3d/Arcball3D.h"
#include "preview3d/Scena3D.h"

// The view a window shows: the free view or one of the six axis views.
enum class TipoVista3D : int { Libera = 0, XYSopra, XZSinistra, YZFronte, XYSotto, XZDestra, YZRetro };

// The read-out of an axis view for the point p (mm): its two coordinates of the view, and with an
// anchor the distance and both differences from it; empty in the free view.
std::string TestoLettura(TipoVista3D kind, const preview3d::Vec3& p, const double* anchor);

// What one frame hands to the GL side: the scene with the matrices to draw it with.
struct FrameVista3D {
  CScena3D* scena = nullptr;
  preview3d::Mat4 mondo, vista, proiezione;  // row-vector matrices, depths 0..1
  preview3d::Vec3 occhio;                    // the eye, for the highlights
  Luce3D luce;
  std::uint32_t sfondo = 0;    // 0x00RRGGBB
  bool wireframe = false;
  int larghezza = 0, altezza = 0;  // back buffer, pixels
};

// The GL side of a render window. Called only with a device, never with the preview off.
class Disegnatore3D {
 public:
  virtual ~Disegnatore3D() = default;
  // Makes the scene's GL objects (axes, meshes, raster planes); false stops at the first failure.
  virtual bool CreaOggetti(CScena3D& scene) = 0;
  virtual void RilasciaOggetti(CScena3D& scene) = 0;
  // Clears to the background and draws the scene; a negative status skips the frame.
  virtual int32_t DisegnaFrame(const FrameVista3D& frame) = 0;
};

class CVista3D : public CApp3D {
 public:
  // scene, window and renderer are borrowed and outlive this object.
  CVista3D(CScena3D* scene, GlDeviceApi& gl, const Clock3D& clock, Finestra3D& window, Disegnatore3D& renderer,
           const int* disable3D);
  ~CVista3D() override;

  // Creates the device for the window; negative when it failed (already reported).
  int32_t CreaVista();
  // Another scene: the old one's GL objects are released; the host restores the new one's.
  void ImpostaScena(CScena3D* scene);
  CScena3D* Scena() const { return m_pScena; }

  int32_t InizializzaOggettiDevice() override;
  int32_t RipristinaOggettiDevice() override;
  int32_t AggiornaFrame() override;
  int32_t DisegnaScena() override;
  int32_t InvalidaOggettiDevice() override { return esito3d::kOk; }
  int32_t DistruggiOggettiDevice() override;

  // A mouse event at the cursor (window client pixels): writes the read-out of the axis views and
  // moves the anchor; non-zero when the camera used the event (the host then draws a frame).
  int GestisciMessaggio(const EventoMouse3D& event, int cursorX, int cursorY, const GeometriaFinestra3D& geometry);

  // The axis views (lock: the camera's rotation lock) and the free view. Each empties the caption,
  // drops the anchor and draws a frame.
  void MostraVista(TipoVista3D kind, bool lock);
  void CentraVista() { MostraVista(TipoVista3D::Libera, false); }
  // Moves the camera along the view, its direction kept, until the scene's box just fits the
  // window in height and in width (perspective or orthogonal); draws a frame.
  void FitSceneToWindow();
  TipoVista3D Vista() const { return m_TipoVista; }

  void ImpostaOrizzontale(bool flag);
  bool LeggiOrizzontale() const { return m_Orizzontale != 0; }
  void ImpostaOrtogonale(bool flag) { m_Ortogonale = flag ? 1 : 0; }
  bool LeggiOrtogonale() const { return m_Ortogonale != 0; }
  void ImpostaBloccoVista(bool flag) { m_Camera.ImpostaBloccoRotazione(flag); }
  bool LeggiBloccoVista() const { return m_Camera.LeggiBloccoRotazione(); }

  // The host's new client size: the device is made again only when the size changed.
  void SuCambioDimensioni(int cx, int cy);
  // The size the device was just made for: only a different one re-makes it.
  void RicordaDimensioni(int cx, int cy) { m_UltimoCx = cx, m_UltimoCy = cy; }
  // A new device keeping orientation, zoom and pan.
  int32_t RicreaConservandoVista();

  // The world point under the cursor in the depth of the world origin (mm).
  preview3d::Vec3 PuntoSottoCursore(int cursorX, int cursorY) const;
  const CArcball3D& Camera() const { return m_Camera; }
  const preview3d::Mat4& Mondo() const { return m_Mondo; }
  const preview3d::Mat4& Proiezione() const { return m_Proiezione; }
  const preview3d::Mat4& MatriceVista() const { return m_Vista; }
  bool Ancorato() const { return m_Ancora != 0; }
  int Ricreazioni() const { return m_Ricreazioni; }
  int FrameDisegnati() const { return m_FrameDisegnati; }
  // The projection of the next frame, from the camera distance (orthogonal or perspective).
  preview3d::Mat4 ProiezioneFrame() const;

  // Forgets the program-wide state (first restore of the run, the orthogonal scale): a new run.
  static void DimenticaStatoProgramma();

  std::uint32_t m_ColoreSfondo = 0;  // 0x00RRGGBB; the hosts set it
  std::int32_t m_Wireframe = 0;
  // How a command asks for a frame: by default at once (Render); a widget schedules a paint.
  std::function<void()> m_RichiediFrame;

 private:
  void ScriviLettura(const preview3d::Vec3& p);
  float CentreDistance() const;
  float ScreenExtent();
  preview3d::Viewport Viewport() const;
  int LarghezzaBuffer() const;
  int AltezzaBuffer() const;

  CScena3D* m_pScena;
  Finestra3D& m_Finestra;
  Disegnatore3D& m_Disegnatore;
  preview3d::Mat4 m_Mondo, m_Vista, m_Proiezione;
  preview3d::Vec3 m_Occhio, m_Guarda, m_Su;
  Luce3D m_Luce;
  // The window's ambient light; every object draws under its own (surfaces and axes 0x0A0A0A).
  std::uint32_t m_ColoreAmbiente = 0xFFFFFF;
  CArcball3D m_Camera;
  TipoVista3D m_TipoVista = TipoVista3D::Libera;
  std::int32_t m_Ancora = 0;
  double m_AncoraPunto[3] = {0, 0, 0};  // x, y, z (mm)
  std::int32_t m_Orizzontale = 1, m_Ortogonale = 0;
  int m_UltimoCx = -1, m_UltimoCy = -1;
  std::int32_t m_Destrorso = 1;
  int m_Ricreazioni = 0;
  int m_FrameDisegnati = 0;
};
