// CPianoRaster: a picture shown as a flat plane in the 3-D scene. This holds what the scene asks
// of a plane (name, visibility, pass, the alpha of the planes' transparency); the picture tiles
// and their texture data join it with the raster planes themselves.
#pragma once
#include "preview3d/OggettoScena3D.h"

class CPianoRaster : public COggettoScena3D {
 public:
  explicit CPianoRaster(CScena3D* scene) : COggettoScena3D(scene) {}

  void InizializzaMateriali() {}
  void ImpostaTrasparenza(int alpha) { alfa_ = alpha; }
  // The alpha the scene last gave the plane.
  int GetAlfa() const { return alfa_; }

 private:
  int alfa_ = kAlfaOpaco;
};
