// The preview camera's mouse handling and view presets (see Arcball3D.h). Formulas are those of
// the right-handed convention the render window always sets.
#include "preview3d/Arcball3D.h"

#include <cmath>

using namespace preview3d;

namespace {

// The active area stops this many pixels inside the render window's outer edge.
constexpr int kBordoInattivoPx = 2;
// Model units per window width (pan) and per window height (dolly) of mouse travel.
constexpr float kPanPerFinestra = 1000.0f;
constexpr float kDollyPerFinestra = 500.0f;
// Model units of dolly per unit of wheel distance: one notch of 120 moves 60.
constexpr float kDollyPerRotella = 0.5f;

constexpr float kRadice2Mezzi = 0.70710677f;
constexpr Quat kQuatXYSopra{1, 0, 0, 0};
constexpr Quat kQuatXZSinistra{kRadice2Mezzi, 0, 0, kRadice2Mezzi};
constexpr Quat kQuatYZFronte{0.5f, -0.5f, 0.5f, 0.5f};
constexpr Quat kQuatXYSotto{0, 0, 0, 1};
constexpr Quat kQuatXZDestra{0, kRadice2Mezzi, -kRadice2Mezzi, 0};
constexpr Quat kQuatYZRetro{0.5f, 0.5f, -0.5f, 0.5f};
constexpr Quat kQuatLibera{0.679928f, -0.381415f, 0.29441f, 0.552759f};

bool InIntervalloMouse(MessaggioMouse3D m) { return m != MessaggioMouse3D::Altro; }

}  // namespace

CArcball3D::CArcball3D() { Inizializza(); }

void CArcball3D::Inizializza() {
  qGiu_ = qAttuale_ = Quat();
  rotazione_ = passoRotazione_ = traslazione_ = passoTraslazione_ = Identity();
  trascinamento_ = 0;
  scalaTraslazione_ = 1.0f;
  bloccoRotazione_ = 0;
}

void CArcball3D::ImpostaFinestra(int width, int height, float radius) {
  larghezza_ = width;
  altezza_ = height;
  raggio_ = radius;
}

Vec3 CArcball3D::SchermoAVettore(int x, int y) const {
  const int halfWidth = larghezza_ / 2, halfHeight = altezza_ / 2;
  float vx = -(x - halfWidth) / (raggio_ * larghezza_ * 0.5f);
  float vy = -(y - halfHeight) / (raggio_ * altezza_ * 0.5f);
  float vz = 0.0f;
  const float mag = vx * vx + vy * vy;
  if (mag > 1.0f) {
    const float scale = 1.0f / std::sqrt(mag);
    vx *= scale;
    vy *= scale;
  } else {
    vz = std::sqrt(1.0f - mag);
  }
  return {vx, vy, vz};
}

void CArcball3D::Trasla(float x, float y, float z) {
  passoTraslazione_ = Translation(x, y, z);
  traslazione_ = Multiply(traslazione_, passoTraslazione_);
}

int CArcball3D::GestisciMessaggiMouse(const GeometriaFinestra3D& geometry, const EventoMouse3D& event) {
  if (!InIntervalloMouse(event.messaggio)) return 0;
  const Rettangolo3D& parent = geometry.genitore;
  larghezza_ = parent.right - parent.left;
  altezza_ = parent.bottom - parent.top;
  // A parent of no size leaves nothing to scale the movement by.
  if (larghezza_ <= 0 || altezza_ <= 0) return 0;
  const Rettangolo3D active{geometry.finestra.left - parent.left + kBordoInattivoPx,
                            geometry.finestra.top - parent.top + kBordoInattivoPx,
                            geometry.finestra.right - parent.left - kBordoInattivoPx,
                            geometry.finestra.bottom - parent.top - kBordoInattivoPx};
  const bool wheel = event.messaggio == MessaggioMouse3D::Rotella;
  if (!(wheel ? parent : active).Contiene(event.x, event.y)) return 0;

  switch (event.messaggio) {
    case MessaggioMouse3D::SinistroGiu:
      trascinamento_ = 1;
      vettoreGiu_ = SchermoAVettore(event.x, event.y);
      qGiu_ = qAttuale_;
      ultimoX_ = event.x, ultimoY_ = event.y;
      return 1;
    case MessaggioMouse3D::SinistroSu:
      trascinamento_ = 0;
      return 1;
    case MessaggioMouse3D::DestroGiu:
    case MessaggioMouse3D::CentraleGiu:
      ultimoX_ = event.x, ultimoY_ = event.y;
      return 1;
    case MessaggioMouse3D::Rotella:
      Trasla(0.0f, 0.0f, -event.rotella * kDollyPerRotella);
      return 1;
    case MessaggioMouse3D::Movimento:
      break;
    default:
      return 0;
  }

  if (event.tasti & kTastoSinistro) return MovimentoSinistro(event.x, event.y);
  const float dx = static_cast<float>(event.x - ultimoX_), dy = static_cast<float>(event.y - ultimoY_);
  if (event.tasti & kTastoDestro) {
    Trasla(dx * scalaTraslazione_ / larghezza_ * kPanPerFinestra, dy * scalaTraslazione_ / altezza_ * kPanPerFinestra,
           0.0f);
    ultimoX_ = event.x, ultimoY_ = event.y;
  } else if (event.tasti & kTastoCentrale) {
    Trasla(0.0f, 0.0f, dy * scalaTraslazione_ / altezza_ * kDollyPerFinestra);
    ultimoX_ = event.x, ultimoY_ = event.y;
  }
  return 1;
}

int CArcball3D::MovimentoSinistro(int x, int y) {
  if (bloccoRotazione_) {
    trascinamento_ = 1;
    return 1;
  }
  if (!vistaOrizzontale_) {
    // Free arcball: each drag is composed from the orientation held at the press.
    if (trascinamento_) {
      const Quat q = QuatBetween(Normalize(vettoreGiu_), Normalize(SchermoAVettore(x, y)));
      qAttuale_ = Multiply(qGiu_, q);
      passoRotazione_ = RotationFromQuat(q);
    } else {
      passoRotazione_ = Identity();
    }
    rotazione_ = RotationFromQuat(qAttuale_);
    trascinamento_ = 1;
    return 1;
  }
  // Turntable: a vertical move tilts about the view's x axis (applied after the rotation so far),
  // a horizontal one turns the model about its own z axis (applied before it).
  const float a = (x - ultimoX_) * scalaTraslazione_ / larghezza_;
  const float b = (y - ultimoY_) * scalaTraslazione_ / altezza_;
  const Quat q1 = QuatBetween(Normalize({0.0f, 1.0f, -2.0f * b}), {0.0f, 1.0f, 0.0f});
  const Quat q2 = QuatBetween(Normalize({1.0f, -2.0f * a, 0.0f}), {1.0f, 0.0f, 0.0f});
  rotazione_ = Multiply(rotazione_, RotationFromQuat(q1));
  passoRotazione_ = RotationFromQuat(q2);
  rotazione_ = Multiply(passoRotazione_, rotazione_);
  ultimoX_ = x, ultimoY_ = y;
  trascinamento_ = 1;
  return 1;
}

void CArcball3D::Preset(const Quat& q, double cx, double cy, double cz, bool lock) {
  Inizializza();
  qGiu_ = qAttuale_ = q;
  rotazione_ = RotationFromQuat(q);
  // The centre point moves to the origin, about which the view turns.
  Trasla(static_cast<float>(-cx), static_cast<float>(-cy), static_cast<float>(-cz));
  bloccoRotazione_ = lock ? 1 : 0;
}

void CArcball3D::VistaXYSopra(double cx, double cy, double cz, bool lock) { Preset(kQuatXYSopra, cx, cy, cz, lock); }
void CArcball3D::VistaXZSinistra(double cx, double cy, double cz, bool lock) {
  Preset(kQuatXZSinistra, cx, cy, cz, lock);
}
void CArcball3D::VistaYZFronte(double cx, double cy, double cz, bool lock) { Preset(kQuatYZFronte, cx, cy, cz, lock); }
void CArcball3D::VistaXYSotto(double cx, double cy, double cz, bool lock) { Preset(kQuatXYSotto, cx, cy, cz, lock); }
void CArcball3D::VistaXZDestra(double cx, double cy, double cz, bool lock) { Preset(kQuatXZDestra, cx, cy, cz, lock); }
void CArcball3D::VistaYZRetro(double cx, double cy, double cz, bool lock) { Preset(kQuatYZRetro, cx, cy, cz, lock); }
void CArcball3D::VistaLibera(double cx, double cy, double cz) { Preset(kQuatLibera, cx, cy, cz, false); }
