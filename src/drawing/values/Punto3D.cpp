// The operations of the 3-D point CPunto3D: distances, sums, the equality tests of the 3-D code,
// grid rounding, the 3-D transform and the point record.
#include <cmath>
#include <cstdint>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/Matrice.h"
#include "drawing/values/Punto3D.h"
#include "drawing/values/Tolerances3D.h"

bool CPunto3D::Scrivi(CFile* f, bool withFlag) const {
  if (!f) return false;
  WriteDouble(*f, x);
  WriteDouble(*f, y);
  WriteDouble(*f, z);
  if (withFlag) WriteUInt8(*f, flag);
  return true;
}

bool CPunto3D::Leggi(CFile* f, bool withFlag) {
  if (!f) return false;
  double rx = 0.0, ry = 0.0, rz = 0.0;
  std::uint8_t rflag = 0;
  if (!ReadDouble(*f, rx) || !ReadDouble(*f, ry) || !ReadDouble(*f, rz)) return false;
  if (withFlag && !ReadUInt8(*f, rflag)) return false;
  x = rx;
  y = ry;
  z = rz;
  if (withFlag) flag = rflag;
  return true;
}

double CPunto3D::Distanza(const CPunto3D& other) const {
  const double dx = x - other.x, dy = y - other.y, dz = z - other.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double CPunto3D::DistanzaManhattan(const CPunto3D& other) const {
  return std::fabs(x - other.x) + std::fabs(y - other.y) + std::fabs(z - other.z);
}

CPunto3D CPunto3D::Somma(const CPunto3D& a, const CPunto3D& b) { return CPunto3D(a.x + b.x, a.y + b.y, a.z + b.z); }

CPunto3D CPunto3D::Differenza(const CPunto3D& a, const CPunto3D& b) {
  return CPunto3D(a.x - b.x, a.y - b.y, a.z - b.z);
}

void CPunto3D::PuntoMedio(const CPunto3D& a, const CPunto3D& b) {
  const double half = 0.5;
  x = (a.x + b.x) * half;
  y = (a.y + b.y) * half;
  z = (a.z + b.z) * half;
}

bool CPunto3D::IsNullo() const {
  const double zero = wing3d::kNullComponent;
  return std::fabs(x) <= zero && std::fabs(y) <= zero && std::fabs(z) <= zero;
}

bool CPunto3D::Uguale(const CPunto3D& other) const { return DistanzaManhattan(other) < wing3d::kPointEqual; }

void CPunto3D::ArrotondaAGriglia(double step) {
  // A zero, negative or non-finite step has no grid to round to (and would divide by zero).
  if (!(step > 0.0) || !std::isfinite(step)) return;
  // std::round takes halves away from zero: 2.5 -> 3, -2.5 -> -3.
  x = step * std::round(x / step);
  y = step * std::round(y / step);
  z = step * std::round(z / step);
}

void CPunto3D::Trasforma(const CMatrice3D& m) { m.TransformPoint(*this); }
