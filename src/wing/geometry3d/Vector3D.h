// The free vector functions of the 3-D code: cross product, length, normalisation and the
// version text that the 3-D records share. A vector is a CPunto3D used as a direction.
#pragma once

#include "drawing/values/Punto3D.h"

// result = a x b, right-handed. result may be a or b.
void ProdottoVettoriale3D(CPunto3D& result, const CPunto3D& a, const CPunto3D& b);
// Divides by the length when it is at least the null-vector limit (1e-10); a shorter vector is
// left as it is, never zero-filled, so callers can still test it with CPunto3D::IsNullo.
void Normalizza3D(CPunto3D& vector);
void Normalizza3D(double& x, double& y, double& z);
// sqrt(x^2 + y^2 + z^2).
double Lunghezza3D(double x, double y, double z);
double Lunghezza3D(const CPunto3D& vector);
namespace wing {
// a . b.
double Dot3D(const CPunto3D& a, const CPunto3D& b);
}  // namespace wing
// The version text "v1.00" of the point-array and triangle-list records (and of several
// preview records).
const char* GetVersione100();
