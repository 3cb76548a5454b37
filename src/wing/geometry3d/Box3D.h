// CBox3D: the axis-aligned box of the 3-D code (triangles, triangle lists, STL parts). All six
// bounds near 0 is the "not yet computed" state, so owners recompute such a box on request.
#pragma once

#include "drawing/values/Punto3D.h"

class CBox3D {
 public:
  double xmin = 0.0, xmax = 0.0;
  double ymin = 0.0, ymax = 0.0;
  double zmin = 0.0, zmax = 0.0;

  void Azzera() { *this = CBox3D(); }
  // Every bound within 0.00001 of 0: not computed yet. A real box that small reads so too and is
  // simply computed again by its owner.
  bool IsVuoto() const;
  // this = the smallest box holding a and b (a and b may be this).
  void Unione(const CBox3D& a, const CBox3D& b);
  // On every axis the overlap min(maxes) - max(mins) is at least -0.0001: touching counts.
  bool Interseca(const CBox3D& other) const;
  // Strictly inside the box grown by 0.001 on every side.
  bool ContienePunto(double x, double y, double z) const;
  // Both corners of other pass ContienePunto.
  bool ContieneBox(const CBox3D& other) const;
  double GetDimX() const { return xmax - xmin; }
  double GetDimY() const { return ymax - ymin; }
  double GetDimZ() const { return zmax - zmin; }
  CPunto3D GetCentro() const;
};
