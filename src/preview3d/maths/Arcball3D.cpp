// The preview camera's mouse handling and view presets (see Arcball3D.h). Formulas are those of
// the right-handed convention the render window always sets.
#include "preview3d/maths/Arcball3D.h"

#include <cmath>

using namespace preview3d;

namespace {

// The active area stops this many pixels inside the render window's outer edge.
constexpr int kInactiveBorderPx = 2;
// Model units per window width (pan) and per window height (dolly) of mouse travel.
constexpr float kPanPerWindow = 1000.0f;
constexpr float kDollyPerWindow = 500.0f;
// Model units of dolly per unit of wheel distance: one notch of 120 moves 60.
constexpr float kDollyPerWheel = 0.5f;

constexpr float kHalfRoot2 = 0.70710677f;
constexpr Quat kQuatXYTop{1, 0, 0, 0};
constexpr Quat kQuatXZLeft{kHalfRoot2, 0, 0, kHalfRoot2};
constexpr Quat kQuatYZFront{0.5f, -0.5f, 0.5f, 0.5f};
constexpr Quat kQuatXYBottom{0, 0, 0, 1};
constexpr Quat kQuatXZRight{0, kHalfRoot2, -kHalfRoot2, 0};
constexpr Quat kQuatYZRetro{0.5f, 0.5f, -0.5f, 0.5f};
constexpr Quat kQuatFree{0.679928f, -0.381415f, 0.29441f, 0.552759f};

bool InMouseRange(MouseMessage3D m) { return m != MouseMessage3D::Other; }

}  // namespace

CArcball3D::CArcball3D() { Inizializza(); }

void CArcball3D::Inizializza() {
  qDown_ = qCurrent_ = Quat();
  rotation_ = rotationStep_ = translation_ = translationStep_ = Identity();
  dragging_ = 0;
  translationScale_ = 1.0f;
  rotationLock_ = 0;
}

void CArcball3D::ImpostaFinestra(int width, int height, float radius) {
  width_ = width;
  height_ = height;
  radius_ = radius;
}

Vec3 CArcball3D::SchermoAVettore(int x, int y) const {
  const int halfWidth = width_ / 2, halfHeight = height_ / 2;
  float vx = static_cast<float>(-(x - halfWidth)) / (radius_ * static_cast<float>(width_) * 0.5f);
  float vy = static_cast<float>(-(y - halfHeight)) / (radius_ * static_cast<float>(height_) * 0.5f);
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

void CArcball3D::TranslateBy(float x, float y, float z) {
  translationStep_ = Translation(x, y, z);
  translation_ = Multiply(translation_, translationStep_);
}

int CArcball3D::GestisciMessaggiMouse(const WindowGeometry3D& geometry, const MouseEvent3D& event) {
  if (!InMouseRange(event.message)) return 0;
  const Rect3D& parent = geometry.parent;
  width_ = parent.right - parent.left;
  height_ = parent.bottom - parent.top;
  // A parent of no size leaves nothing to scale the movement by.
  if (width_ <= 0 || height_ <= 0) return 0;
  const Rect3D active{
      geometry.window.left - parent.left + kInactiveBorderPx, geometry.window.top - parent.top + kInactiveBorderPx,
      geometry.window.right - parent.left - kInactiveBorderPx, geometry.window.bottom - parent.top - kInactiveBorderPx};
  const bool wheel = event.message == MouseMessage3D::Wheel;
  if (!(wheel ? parent : active).Contiene(event.x, event.y)) return 0;

  switch (event.message) {
    case MouseMessage3D::LeftDown:
      dragging_ = 1;
      downVector_ = SchermoAVettore(event.x, event.y);
      qDown_ = qCurrent_;
      lastX_ = event.x, lastY_ = event.y;
      return 1;
    case MouseMessage3D::LeftUp:
      dragging_ = 0;
      return 1;
    case MouseMessage3D::RightDown:
    case MouseMessage3D::MiddleDown:
      lastX_ = event.x, lastY_ = event.y;
      return 1;
    case MouseMessage3D::Wheel:
      TranslateBy(0.0f, 0.0f, static_cast<float>(-event.wheel) * kDollyPerWheel);
      return 1;
    case MouseMessage3D::Motion:
      break;
    default:
      return 0;
  }

  if (event.buttons & kLeftButton) return LeftDrag(event.x, event.y);
  const float dx = static_cast<float>(event.x - lastX_), dy = static_cast<float>(event.y - lastY_);
  if (event.buttons & kRightButton) {
    TranslateBy(dx * translationScale_ / static_cast<float>(width_) * kPanPerWindow,
                dy * translationScale_ / static_cast<float>(height_) * kPanPerWindow, 0.0f);
    lastX_ = event.x, lastY_ = event.y;
  } else if (event.buttons & kMiddleButton) {
    TranslateBy(0.0f, 0.0f, dy * translationScale_ / static_cast<float>(height_) * kDollyPerWindow);
    lastX_ = event.x, lastY_ = event.y;
  }
  return 1;
}

int CArcball3D::LeftDrag(int x, int y) {
  if (rotationLock_) {
    dragging_ = 1;
    return 1;
  }
  if (!horizontalView_) {
    // Free arcball: each drag is composed from the orientation held at the press.
    if (dragging_) {
      const Quat q = QuatBetween(Normalize(downVector_), Normalize(SchermoAVettore(x, y)));
      qCurrent_ = Multiply(qDown_, q);
      rotationStep_ = RotationFromQuat(q);
    } else {
      rotationStep_ = Identity();
    }
    rotation_ = RotationFromQuat(qCurrent_);
    dragging_ = 1;
    return 1;
  }
  // Turntable: a vertical move tilts about the view's x axis (applied after the rotation so far),
  // a horizontal one turns the model about its own z axis (applied before it).
  const float a = static_cast<float>(x - lastX_) * translationScale_ / static_cast<float>(width_);
  const float b = static_cast<float>(y - lastY_) * translationScale_ / static_cast<float>(height_);
  const Quat q1 = QuatBetween(Normalize({0.0f, 1.0f, -2.0f * b}), {0.0f, 1.0f, 0.0f});
  const Quat q2 = QuatBetween(Normalize({1.0f, -2.0f * a, 0.0f}), {1.0f, 0.0f, 0.0f});
  rotation_ = Multiply(rotation_, RotationFromQuat(q1));
  rotationStep_ = RotationFromQuat(q2);
  rotation_ = Multiply(rotationStep_, rotation_);
  lastX_ = x, lastY_ = y;
  dragging_ = 1;
  return 1;
}

void CArcball3D::Preset(const Quat& q, double cx, double cy, double cz, bool lock) {
  Inizializza();
  qDown_ = qCurrent_ = q;
  rotation_ = RotationFromQuat(q);
  // The centre point moves to the origin, about which the view turns.
  TranslateBy(static_cast<float>(-cx), static_cast<float>(-cy), static_cast<float>(-cz));
  rotationLock_ = lock ? 1 : 0;
}

void CArcball3D::VistaXYSopra(double cx, double cy, double cz, bool lock) { Preset(kQuatXYTop, cx, cy, cz, lock); }
void CArcball3D::VistaXZSinistra(double cx, double cy, double cz, bool lock) { Preset(kQuatXZLeft, cx, cy, cz, lock); }
void CArcball3D::VistaYZFronte(double cx, double cy, double cz, bool lock) { Preset(kQuatYZFront, cx, cy, cz, lock); }
void CArcball3D::VistaXYSotto(double cx, double cy, double cz, bool lock) { Preset(kQuatXYBottom, cx, cy, cz, lock); }
void CArcball3D::VistaXZDestra(double cx, double cy, double cz, bool lock) { Preset(kQuatXZRight, cx, cy, cz, lock); }
void CArcball3D::VistaYZRetro(double cx, double cy, double cz, bool lock) { Preset(kQuatYZRetro, cx, cy, cz, lock); }
void CArcball3D::VistaLibera(double cx, double cy, double cz) { Preset(kQuatFree, cx, cy, cz, false); }
