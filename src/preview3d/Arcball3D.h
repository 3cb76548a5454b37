// CArcball3D: the preview's camera. Mouse drags over the render window become a rotation (free
// arcball, or turntable in the horizontal view), a pan and a dolly of the model; seven presets
// set the axis views. Headless: the window passes its geometry and each mouse event in.
#pragma once
#include <cstdint>

#include "preview3d/Math3D.h"

// The mouse messages of the camera's range; Altro is any message outside it.
enum class MessaggioMouse3D {
  Movimento,
  SinistroGiu,
  SinistroSu,
  SinistroDoppio,
  DestroGiu,
  DestroSu,
  DestroDoppio,
  CentraleGiu,
  CentraleSu,
  CentraleDoppio,
  Rotella,
  Altro
};

// Buttons held while a message was sent (the message's key-state bits).
inline constexpr std::uint32_t kTastoSinistro = 0x0001;
inline constexpr std::uint32_t kTastoDestro = 0x0002;
inline constexpr std::uint32_t kTastoCentrale = 0x0010;
// Wheel distance of one notch.
inline constexpr int kPassoRotella = 120;

struct EventoMouse3D {
  MessaggioMouse3D messaggio = MessaggioMouse3D::Altro;
  int x = 0, y = 0;          // window coordinates; screen coordinates for the wheel
  std::uint32_t tasti = 0;   // kTasto... bits
  int rotella = 0;           // wheel distance, positive away from the user
};

// Left and top inside, right and bottom outside.
struct Rettangolo3D {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Contiene(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// Outer rectangles (screen coordinates) of the render window and of its parent.
struct GeometriaFinestra3D {
  Rettangolo3D genitore;
  Rettangolo3D finestra;
};

class CArcball3D {
 public:
  CArcball3D();

  // Identity orientation and matrices, not dragging, translation scale 1, rotation unlocked; the
  // right-handed flag is kept.
  void Inizializza();
  void ImpostaDestrorso(bool flag) { destrorso_ = flag ? 1 : 0; }
  void ImpostaFinestra(int width, int height, float radius);
  void ImpostaVistaOrizzontale(bool flag) { vistaOrizzontale_ = flag ? 1 : 0; }
  void ImpostaBloccoRotazione(bool flag) { bloccoRotazione_ = flag ? 1 : 0; }
  bool LeggiBloccoRotazione() const { return bloccoRotazione_ != 0; }
  bool LeggiVistaOrizzontale() const { return vistaOrizzontale_ != 0; }

  // The window point on the unit sphere of the arcball (outside it: on its rim, z = 0).
  preview3d::Vec3 SchermoAVettore(int x, int y) const;
  // 1 when the event moved or prepared the camera, 0 when it is not the camera's.
  int GestisciMessaggiMouse(const GeometriaFinestra3D& geometry, const EventoMouse3D& event);

  // The axis views and the free view, each centred on (cx, cy, cz), in millimetres.
  void VistaXYSopra(double cx, double cy, double cz, bool lock);
  void VistaXZSinistra(double cx, double cy, double cz, bool lock);
  void VistaYZFronte(double cx, double cy, double cz, bool lock);
  void VistaXYSotto(double cx, double cy, double cz, bool lock);
  void VistaXZDestra(double cx, double cy, double cz, bool lock);
  void VistaYZRetro(double cx, double cy, double cz, bool lock);
  void VistaLibera(double cx, double cy, double cz);
  // Moves the camera along the view by dz millimetres (negative: nearer), as the wheel does.
  void MoveAlongView(float dz) { Trasla(0.0f, 0.0f, dz); }

  const preview3d::Mat4& GetRotazione() const { return rotazione_; }
  const preview3d::Mat4& GetPassoRotazione() const { return passoRotazione_; }
  const preview3d::Mat4& GetTraslazione() const { return traslazione_; }
  const preview3d::Quat& GetQuaternione() const { return qAttuale_; }
  bool IsTrascinamento() const { return trascinamento_ != 0; }
  bool IsDestrorso() const { return destrorso_ != 0; }

 private:
  void Preset(const preview3d::Quat& q, double cx, double cy, double cz, bool lock);
  void Trasla(float x, float y, float z);
  int MovimentoSinistro(int x, int y);

  std::int32_t larghezza_ = 0, altezza_ = 0;
  float raggio_ = 1.0f;
  float scalaTraslazione_ = 1.0f;
  preview3d::Quat qGiu_, qAttuale_;
  preview3d::Mat4 rotazione_, passoRotazione_, traslazione_, passoTraslazione_;
  std::int32_t trascinamento_ = 0;
  std::int32_t destrorso_ = 0;
  std::int32_t bloccoRotazione_ = 0;
  std::int32_t vistaOrizzontale_ = 1;

  // Shared by every camera of the program, as the window's mouse capture is.
  static inline int ultimoX_ = 0, ultimoY_ = 0;
  static inline preview3d::Vec3 vettoreGiu_{};
};
