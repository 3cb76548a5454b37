// CArcball3D: the preview's camera. Mouse drags over the render window become a rotation (free
// arcball, or turntable in the horizontal view), a pan and a dolly of the model; seven presets
// set the axis views. Headless: the window passes its geometry and each mouse event in.
#pragma once
#include <cstdint>

#include "preview3d/maths/Math3D.h"

namespace preview3d {

// The mouse messages of the camera's range; Other is any message outside it.
enum class MouseMessage3D {
  Motion,
  LeftDown,
  LeftUp,
  LeftDouble,
  RightDown,
  RightUp,
  RightDouble,
  MiddleDown,
  MiddleUp,
  MiddleDouble,
  Wheel,
  Other
};

// Buttons held while a message was sent (the message's key-state bits).
inline constexpr std::uint32_t kLeftButton = 0x0001;
inline constexpr std::uint32_t kRightButton = 0x0002;
inline constexpr std::uint32_t kMiddleButton = 0x0010;
// Wheel distance of one notch.
inline constexpr int kWheelStep = 120;

struct MouseEvent3D {
  MouseMessage3D message = MouseMessage3D::Other;
  int x = 0, y = 0;           // window coordinates; screen coordinates for the wheel
  std::uint32_t buttons = 0;  // kTasto... bits
  int wheel = 0;              // wheel distance, positive away from the user
};

// Left and top inside, right and bottom outside.
struct Rect3D {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contiene(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Outer rectangles (screen coordinates) of the render window and of its parent.
struct WindowGeometry3D {
  Rect3D parent;
  Rect3D window;
};

}  // namespace preview3d

class CArcball3D {
 public:
  CArcball3D();

  // Identity orientation and matrices, not dragging, translation scale 1, rotation unlocked; the
  // right-handed flag is kept.
  void Inizializza();
  void ImpostaDestrorso(bool flag) { rightHanded_ = flag ? 1 : 0; }
  void ImpostaFinestra(int width, int height, float radius);
  void ImpostaVistaOrizzontale(bool flag) { horizontalView_ = flag ? 1 : 0; }
  void ImpostaBloccoRotazione(bool flag) { rotationLock_ = flag ? 1 : 0; }
  bool LeggiBloccoRotazione() const { return rotationLock_ != 0; }
  bool IsHorizontalView() const { return horizontalView_ != 0; }

  // The window point on the unit sphere of the arcball (outside it: on its rim, z = 0).
  preview3d::Vec3 SchermoAVettore(int x, int y) const;
  // 1 when the event moved or prepared the camera, 0 when it is not the camera's.
  int GestisciMessaggiMouse(const preview3d::WindowGeometry3D& geometry, const preview3d::MouseEvent3D& event);

  // The axis views and the free view, each centred on (cx, cy, cz), in millimetres.
  void VistaXYSopra(double cx, double cy, double cz, bool lock);
  void VistaXZSinistra(double cx, double cy, double cz, bool lock);
  void VistaYZFronte(double cx, double cy, double cz, bool lock);
  void VistaXYSotto(double cx, double cy, double cz, bool lock);
  void VistaXZDestra(double cx, double cy, double cz, bool lock);
  void VistaYZRetro(double cx, double cy, double cz, bool lock);
  void VistaLibera(double cx, double cy, double cz);
  // Moves the camera along the view by dz millimetres (negative: nearer), as the wheel does.
  void MoveAlongView(float dz) { TranslateBy(0.0f, 0.0f, dz); }

  const preview3d::Mat4& GetRotation() const { return rotation_; }
  const preview3d::Mat4& GetRotationStep() const { return rotationStep_; }
  const preview3d::Mat4& GetTranslation() const { return translation_; }
  const preview3d::Quat& GetQuaternion() const { return qCurrent_; }
  bool IsDragging() const { return dragging_ != 0; }
  bool IsRightHanded() const { return rightHanded_ != 0; }

 private:
  void Preset(const preview3d::Quat& q, double cx, double cy, double cz, bool lock);
  void TranslateBy(float x, float y, float z);
  int LeftDrag(int x, int y);

  std::int32_t width_ = 0, height_ = 0;
  float radius_ = 1.0f;
  float translationScale_ = 1.0f;
  preview3d::Quat qDown_, qCurrent_;
  preview3d::Mat4 rotation_, rotationStep_, translation_, translationStep_;
  std::int32_t dragging_ = 0;
  std::int32_t rightHanded_ = 0;
  std::int32_t rotationLock_ = 0;
  std::int32_t horizontalView_ = 1;

  // Shared by every camera of the program, as the window's mouse capture is.
  static inline int lastX_ = 0, lastY_ = 0;
  static inline preview3d::Vec3 downVector_{};
};
