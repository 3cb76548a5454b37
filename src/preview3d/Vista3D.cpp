// CVista3D's device side: the camera, light and view set up with the device objects, the world
// matrix of each frame from the camera, and each frame's projection (see Vista3D.h). Mouse input,
// read-out and view commands are in Vista3DComandi.cpp.
#include "preview3d/Vista3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace preview3d;

namespace {

// The main light: directional, from this direction, white, reaching this far (mm).
constexpr float kLuceX = -3.0f, kLuceY = 3.0f, kLuceZ = 3.0f;
constexpr float kPortataLuce = 1000.0f;
// The device-object projection: near and far planes (mm) and the perspective's field of view.
constexpr float kVicinoRipristino = 2.0f, kLontanoRipristino = 10000.0f;
constexpr float kCampoVisivo = std::numbers::pi_v<float> / 4.0f;
// A frame's planes as fractions of the camera distance s: orthogonal, then perspective.
constexpr float kVicinoOrtogonale = 0.001f, kLontanoOrtogonale = 10.0f;
constexpr float kVicinoProspettiva = 0.05f, kLontanoProspettiva = 5.0f;
// The eye stands this many largest-extents away from the origin.
constexpr float kDistanzaOcchio = 2.0f;
// A fit to the window brings the farthest corner of the scene's box this close to the window's
// edge (1: on it), in this many refining steps after the sphere round the box fits.
constexpr float kFitFill = 0.92f;
constexpr int kFitPasses = 3;
// ...but never brings the scene's centre nearer than this many radii of the sphere round its box:
// the whole box stays in front of the eye.
constexpr float kFitNearestRadii = 1.2f;

// Program-wide: the first restore of the run makes no scene objects (the host's own call does),
// and the orthogonal frames keep the height of the last positive eye distance.
struct StatoProgramma {
  bool primoRipristino = true;
  bool altezzaImpostata = false;
  int altezzaOrtogonale = 0;  // mm
};
StatoProgramma& Stato() {
  static StatoProgramma state;
  return state;
}

float EstensioneMassima(const CScena3D& scene) {
  return std::max({scene.m_Box[1] - scene.m_Box[0], scene.m_Box[3] - scene.m_Box[2], scene.m_Box[5] - scene.m_Box[4]});
}

float EstensioneMedia(const CScena3D& scene) {
  return ((scene.m_Box[1] - scene.m_Box[0]) + (scene.m_Box[3] - scene.m_Box[2]) + (scene.m_Box[5] - scene.m_Box[4])) /
         3.0f;
}

}  // namespace

void CVista3D::DimenticaStatoProgramma() { Stato() = StatoProgramma(); }

CVista3D::CVista3D(CScena3D* scene, GlDeviceApi& gl, const Clock3D& clock, Finestra3D& window,
                   Disegnatore3D& renderer, const int* disable3D)
    : CApp3D(gl, clock, disable3D), m_pScena(scene), m_Finestra(window), m_Disegnatore(renderer) {
  m_pFinestra = &window;
  m_Occhio = {0, 0, 0};
  m_Su = {0, -1, 0};
  m_RichiediFrame = [this] { Render(); };
}

// The device objects go while the overridables are still this class's.
CVista3D::~CVista3D() { RilasciaAmbiente3D(); }

int32_t CVista3D::CreaVista() { return Crea(); }

void CVista3D::ImpostaScena(CScena3D* scene) {
  if (scene == m_pScena) return;
  if (HasDevice() && !Spenta()) DistruggiOggettiDevice();
  m_pScena = scene;
}

int CVista3D::LarghezzaBuffer() const {
  const uint32_t w = Parametri().backBufferWidth;
  return static_cast<int>(w != 0 ? w : m_Finestra.ClientWidth());
}

int CVista3D::AltezzaBuffer() const {
  const uint32_t h = Parametri().backBufferHeight;
  return static_cast<int>(h != 0 ? h : m_Finestra.ClientHeight());
}

Viewport CVista3D::Viewport() const {
  preview3d::Viewport v;
  v.width = LarghezzaBuffer();
  v.height = AltezzaBuffer();
  return v;
}

int32_t CVista3D::InizializzaOggettiDevice() {
  if (Spenta()) return esito3d::kOff;
  if (m_pScena != nullptr) m_pScena->InizializzaMateriali();
  m_Camera.ImpostaDestrorso(m_Destrorso != 0);
  m_Camera.Inizializza();
  m_Camera.ImpostaFinestra(LarghezzaBuffer(), AltezzaBuffer(), 1.0f);
  m_Camera.ImpostaVistaOrizzontale(m_Orizzontale != 0);

  InitLuce(m_Luce, TipoLuce3D::Direzionale, kLuceX, kLuceY, kLuceZ);
  m_Luce.diffuse = m_Luce.specular = ColoreF{1.0f, 1.0f, 1.0f, 1.0f};
  m_Luce.range = kPortataLuce;
  m_Luce.attenuation0 = 1.0f;
  m_Luce.attenuation1 = m_Luce.attenuation2 = 0.0f;

  m_Mondo = m_Vista = Identity();
  const float m = m_pScena != nullptr ? EstensioneMassima(*m_pScena) : 0.0f;
  m_Occhio = {0, 0, kDistanzaOcchio * m};
  m_Guarda = {0, 0, 0};
  m_Su = {0, -1, 0};
  m_Vista = LookAtLH(m_Occhio, m_Guarda, m_Su);
  // The negated third row mirrors z: the view becomes right-handed, as the model is.
  for (float& v : m_Vista.m[2]) v = -v;
  return esito3d::kOk;
}

int32_t CVista3D::RipristinaOggettiDevice() {
  if (Spenta()) return esito3d::kOff;
  if (DeviceLost()) InizializzaOggettiDevice();
  if (Stato().primoRipristino)
    Stato().primoRipristino = false;
  else if (m_pScena != nullptr)
    m_Disegnatore.CreaOggetti(*m_pScena);
  const float w = static_cast<float>(LarghezzaBuffer()), h = static_cast<float>(std::max(AltezzaBuffer(), 1));
  m_Proiezione = m_Ortogonale ? OrthoLH(w, h, kVicinoRipristino, kLontanoRipristino)
                              : PerspectiveFovLH(kCampoVisivo, w / h, kVicinoRipristino, kLontanoRipristino);
  if (DeviceLost()) CentraVista();
  return esito3d::kOk;
}

int32_t CVista3D::AggiornaFrame() {
  if (Spenta()) return esito3d::kOff;
  Vec3 c{};
  if (m_pScena != nullptr) c = {m_pScena->m_Centro[0], m_pScena->m_Centro[1], m_pScena->m_Centro[2]};
  m_Mondo = Multiply(Translation(m_Guarda.x, m_Guarda.y, m_Guarda.z), Translation(-c.x, -c.y, -c.z));
  m_Mondo = Multiply(m_Mondo, m_Camera.GetRotazione());
  m_Mondo = Multiply(m_Mondo, Translation(c.x, c.y, c.z));
  m_Mondo = Multiply(m_Mondo, m_Camera.GetTraslazione());
  if (m_pScena != nullptr) {
    m_pScena->m_Mondo = m_Mondo;
    m_pScena->m_Proiezione = m_Proiezione;
    m_pScena->m_Vista = m_Vista;
  }
  return esito3d::kOk;
}

Mat4 CVista3D::ProiezioneFrame() const {
  const float d = Length(Subtract(m_Occhio, m_Guarda));
  const float zWorld = m_Mondo.m[3][2];
  const float s = std::fabs(zWorld) + d;
  const float w = static_cast<float>(LarghezzaBuffer()), h = static_cast<float>(std::max(AltezzaBuffer(), 1));
  if (!m_Ortogonale) return PerspectiveFovLH(kCampoVisivo, w / h, s * kVicinoProspettiva, s * kLontanoProspettiva);
  StatoProgramma& state = Stato();
  if (!state.altezzaImpostata) {
    state.altezzaImpostata = true;
    state.altezzaOrtogonale = m_pScena != nullptr ? static_cast<int>(EstensioneMedia(*m_pScena)) : 0;
  }
  // Pushed past the eye the distance turns negative: keep the last positive one's scale.
  const float eyeDistance = zWorld + d;
  float height = static_cast<float>(state.altezzaOrtogonale);
  if (eyeDistance > 0.0f) {
    state.altezzaOrtogonale = static_cast<int>(eyeDistance);
    height = eyeDistance;
  }
  return OrthoLH(height * w / h, height, s * kVicinoOrtogonale, s * kLontanoOrtogonale);
}

// How far the scene's centre is from the eye along the view (the orthogonal frame's height).
float CVista3D::CentreDistance() const {
  const float eye = Length(Subtract(m_Occhio, m_Guarda));
  if (m_Ortogonale) return m_Mondo.m[3][2] + eye;
  return TransformCoord({m_pScena->m_Centro[0], m_pScena->m_Centro[1], m_pScena->m_Centro[2]}, m_Mondo).z + eye;
}

// The largest of the box corners' distances from the window's centre, as a fraction of the half
// width or half height (1: on the window's edge).
float CVista3D::ScreenExtent() {
  AggiornaFrame();
  const Mat4 all = Multiply(Multiply(m_Mondo, m_Vista), ProiezioneFrame());
  const float* b = m_pScena->m_Box;
  float extent = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = TransformCoord({b[i & 1], b[2 + ((i >> 1) & 1)], b[4 + ((i >> 2) & 1)]}, all);
    extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
  }
  return extent;
}

void CVista3D::FitSceneToWindow() {
  if (Spenta() || m_pScena == nullptr) return;
  const float* b = m_pScena->m_Box;
  const float radius = 0.5f * Length({b[1] - b[0], b[3] - b[2], b[5] - b[4]});
  if (!(radius > 0.0f)) return;
  AggiornaFrame();
  const float aspect = static_cast<float>(LarghezzaBuffer()) / static_cast<float>(std::max(AltezzaBuffer(), 1));
  // First the sphere round the box inside the window, in height and in width...
  float wanted = 0.0f;
  if (m_Ortogonale) {
    wanted = 2.0f * radius / std::min(1.0f, aspect);  // the frame is the distance high, aspect times as wide
  } else {
    const float halfHeight = kCampoVisivo / 2.0f;
    wanted = radius / std::sin(std::min(halfHeight, std::atan(std::tan(halfHeight) * aspect)));
  }
  m_Camera.MoveAlongView(wanted - CentreDistance());
  // ...then nearer, until the box's own corners come close to the window's edges.
  for (int pass = 0; pass < kFitPasses; ++pass) {
    const float extent = ScreenExtent();
    if (!(extent > 0.0f)) break;
    const float now = CentreDistance();
    m_Camera.MoveAlongView(std::max(now * extent / kFitFill, kFitNearestRadii * radius) - now);
  }
  if (m_RichiediFrame) m_RichiediFrame();
}

int32_t CVista3D::DisegnaScena() {
  if (Spenta()) return esito3d::kOff;
  m_Proiezione = ProiezioneFrame();
  if (m_pScena != nullptr) m_pScena->m_Proiezione = m_Proiezione;
  FrameVista3D frame;
  frame.scena = m_pScena;
  frame.mondo = m_Mondo;
  frame.vista = m_Vista;
  frame.proiezione = m_Proiezione;
  frame.occhio = m_Occhio;
  frame.luce = m_Luce;
  frame.sfondo = m_ColoreSfondo;
  frame.wireframe = m_Wireframe != 0;
  frame.larghezza = LarghezzaBuffer();
  frame.altezza = AltezzaBuffer();
  ++m_FrameDisegnati;
  return m_Disegnatore.DisegnaFrame(frame);
}

int32_t CVista3D::DistruggiOggettiDevice() {
  if (m_pScena == nullptr) return esito3d::kOk;
  m_Disegnatore.RilasciaOggetti(*m_pScena);
  CScena3D& scene = *m_pScena;
  for (int g = 0; g < scene.m_Gruppi.GetSize(); ++g) {
    CGruppo3D& group = *scene.m_Gruppi.GetAt(g);
    for (const auto& plane : group.m_PianiRaster) plane->RilasciaOggettiDevice();
    for (const auto& mesh : group.m_Mesh) mesh->RilasciaBlocchi();
  }
  scene.m_Mondo = scene.m_Proiezione = scene.m_Vista = Identity();
  scene.m_Didascalia.clear();
  return InvalidaOggettiDevice();
}

int32_t CVista3D::RicreaConservandoVista() {
  if (Spenta()) return esito3d::kOff;
  const Mat4 world = m_Mondo, projection = m_Proiezione;
  const CArcball3D camera = m_Camera;
  const int32_t hr = RicreaAmbiente3D();
  m_Mondo = world;
  m_Proiezione = projection;
  m_Camera = camera;
  ++m_Ricreazioni;
  return hr;
}

void CVista3D::SuCambioDimensioni(int cx, int cy) {
  if (Spenta() || (cx == m_UltimoCx && cy == m_UltimoCy)) return;
  RicreaConservandoVista();
  m_UltimoCx = cx;
  m_UltimoCy = cy;
}
