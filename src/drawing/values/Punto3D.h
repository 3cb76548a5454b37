// The 3-D point record of the wing model (rib placement, dihedral, mold halves): a value of the
// drawing model, whose 3-D transform fills it and whose record files carry it.
#pragma once

class CFile;
class CMatrice3D;

struct CPunto3D {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  unsigned char flag = 0;  // the wing model's own mark; a 3-D transform clears it

  CPunto3D() = default;
  CPunto3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
  // A copy takes x, y, z only and starts with a clear flag; assignment copies the flag too.
  CPunto3D(const CPunto3D& other) : x(other.x), y(other.y), z(other.z) {}
  CPunto3D& operator=(const CPunto3D&) = default;

  // The operations below are defined in Punto3D.cpp beside this header, with the 3-D
  // tolerances of Tolerances3D.h; the 3-D transform that fills a point is CMatrice3D's.

  // Record: x, y, z as little-endian doubles, then the flag byte when withFlag. False without a
  // file; reading, also when the data ends early (the point is then unchanged).
  bool Scrivi(CFile* f, bool withFlag) const;
  bool Leggi(CFile* f, bool withFlag);
  double Distanza(const CPunto3D& other) const;
  // |dx| + |dy| + |dz|: the distance of nearly every 3-D equality test (no square root).
  double DistanzaManhattan(const CPunto3D& other) const;
  static CPunto3D Somma(const CPunto3D& a, const CPunto3D& b);
  static CPunto3D Differenza(const CPunto3D& a, const CPunto3D& b);
  // this = (a + b) * 0.5.
  void PuntoMedio(const CPunto3D& a, const CPunto3D& b);
  // Every component at most 1e-10 in absolute value.
  bool IsNullo() const;
  // Manhattan distance below 1e-7.
  bool Uguale(const CPunto3D& other) const;
  bool Diverso(const CPunto3D& other) const { return !Uguale(other); }
  // Each coordinate to the nearest multiple of step, halves away from zero. A step that is not a
  // positive finite length leaves the point as it is.
  void ArrotondaAGriglia(double step);
  // The image under the 3x4 transform; the flag becomes 0.
  void Trasforma(const CMatrice3D& m);
};
