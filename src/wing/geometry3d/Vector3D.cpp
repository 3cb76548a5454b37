// The free vector functions of the 3-D code (cross product, length, normalisation) and the
// shared record version text.
#include "wing/geometry3d/Vector3D.h"

#include <cmath>

#include "drawing/values/Tolerances3D.h"

namespace {
constexpr const char* kVersion100 = "v1.00";
}  // namespace

void ProdottoVettoriale3D(CPunto3D& result, const CPunto3D& a, const CPunto3D& b) {
  // Computed into locals first: result may alias a or b.
  const double x = a.y * b.z - a.z * b.y;
  const double y = a.z * b.x - a.x * b.z;
  const double z = a.x * b.y - a.y * b.x;
  result.x = x;
  result.y = y;
  result.z = z;
}

void Normalizza3D(double& x, double& y, double& z) {
  const double length = Lunghezza3D(x, y, z);
  if (length < wing3d::kNullComponent) return;
  x /= length;
  y /= length;
  z /= length;
}

void Normalizza3D(CPunto3D& vector) { Normalizza3D(vector.x, vector.y, vector.z); }

double Lunghezza3D(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

double Lunghezza3D(const CPunto3D& vector) { return Lunghezza3D(vector.x, vector.y, vector.z); }

double wing::Dot3D(const CPunto3D& a, const CPunto3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

const char* GetVersione100() { return kVersion100; }
