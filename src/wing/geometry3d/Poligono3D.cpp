// CPoligono3D: the plane normal (Newell), areas and centroid measured in the coordinate plane
// that drops the normal's largest component, containment by winding angle, and the cached values
// that every change of the points drops.
#include "wing/geometry3d/Poligono3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/values/Matrice.h"
#include "drawing/values/Tolerances3D.h"
#include "wing/geometry3d/Segments3D.h"
#include "wing/geometry3d/Vector3D.h"

using wing3d::kPointEqual;

namespace {

enum Axis : int { kAxisX = 0, kAxisY = 1, kAxisZ = 2 };

double Coord(const CPunto3D& p, int axis) { return axis == kAxisX ? p.x : (axis == kAxisY ? p.y : p.z); }
double& Coord(CPunto3D& p, int axis) { return axis == kAxisX ? p.x : (axis == kAxisY ? p.y : p.z); }

// The axis of the normal's largest component; on ties z wins over x and y, y over x.
int DominantAxis(const CPunto3D& n) {
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax > ay && az < ax) return kAxisX;
  if (ay >= ax && az < ay) return kAxisY;
  return kAxisZ;
}

// The two coordinates kept when the dominant axis is dropped, in right-handed order.
void KeptAxes(int dominant, int& a, int& b) {
  a = dominant == kAxisX ? kAxisY : kAxisX;
  b = dominant == kAxisZ ? kAxisY : kAxisZ;
}

// Twice the signed area of the projection on (a, b) of a closed point list (closing point
// included), positive counter-clockwise.
double TwiceProjectedArea(const CArrayPunti3D& pts, int a, int b) {
  const int count = pts.GetSize();
  if (count < 3) return 0.0;
  double s = 0.0;
  for (int i = 1; i <= count - 2; ++i)
    s += Coord(*pts.GetAt(i), a) * (Coord(*pts.GetAt(i + 1), b) - Coord(*pts.GetAt(i - 1), b));
  s += Coord(*pts.GetAt(count - 1), a) * (Coord(*pts.GetAt(1), b) - Coord(*pts.GetAt(count - 2), b));
  return s;
}

}  // namespace

void CPoligono3D::Invalida() {
  areaValid_ = 0;
  normalValid_ = 0;
  centroidValid_ = 0;
  box_.Azzera();
}

const CBox3D& CPoligono3D::GetBox() const {
  if (!box_.IsVuoto() || GetSize() == 0) return box_;
  const CPunto3D& first = *GetAt(0);
  CBox3D b{first.x, first.x, first.y, first.y, first.z, first.z};
  for (int i = 1; i < GetSize(); ++i) {
    const CPunto3D& p = *GetAt(i);
    b.xmin = std::min(b.xmin, p.x);
    b.xmax = std::max(b.xmax, p.x);
    b.ymin = std::min(b.ymin, p.y);
    b.ymax = std::max(b.ymax, p.y);
    b.zmin = std::min(b.zmin, p.z);
    b.zmax = std::max(b.zmax, p.z);
  }
  box_ = b;
  return box_;
}

bool CPoligono3D::GetNormale(CPunto3D& normal) const {
  if (normalValid_) {
    normal = normal_;
    return true;
  }
  const int count = GetSize();
  if (count < 4) return false;
  CPunto3D n;
  if (count == 4) {
    ProdottoVettoriale3D(n, CPunto3D::Differenza(*GetAt(1), *GetAt(0)), CPunto3D::Differenza(*GetAt(2), *GetAt(1)));
  } else {
    for (int i = 0; i <= count - 2; ++i) {
      const CPunto3D& p = *GetAt(i);
      const CPunto3D& q = *GetAt(i + 1);
      n.x += (p.y - q.y) * (p.z + q.z);
      n.y += (p.z - q.z) * (p.x + q.x);
      n.z += (p.x - q.x) * (p.y + q.y);
    }
  }
  if (Lunghezza3D(n) <= kPointEqual) return false;
  Normalizza3D(n);
  normal_ = n;
  normalValid_ = 1;
  normal = n;
  return true;
}

double CPoligono3D::GetArea() const {
  if (areaValid_) return area_;
  CPunto3D n;
  if (GetSize() < 3 || !GetNormale(n)) return 0.0;
  const int dominant = DominantAxis(n);
  int a = 0, b = 0;
  KeptAxes(dominant, a, b);
  // The projection shrinks the area by |n_dominant| / |n|.
  area_ = TwiceProjectedArea(*this, a, b) * Lunghezza3D(n) / (2.0 * std::fabs(Coord(n, dominant)));
  areaValid_ = 1;
  return area_;
}

double CPoligono3D::GetAreaAssoluta() const { return std::fabs(GetArea()); }
double CPoligono3D::AreaXY() const { return 0.5 * TwiceProjectedArea(*this, kAxisX, kAxisY); }
double CPoligono3D::AreaXZ() const { return 0.5 * TwiceProjectedArea(*this, kAxisX, kAxisZ); }
double CPoligono3D::AreaYZ() const { return 0.5 * TwiceProjectedArea(*this, kAxisY, kAxisZ); }

CPunto3D CPoligono3D::GetBaricentro() const {
  if (centroidValid_) return centroid_;
  const int count = GetSize();
  if (count == 0) return centroid_;
  CPunto3D n;
  if (count < 3 || !GetNormale(n)) return *GetAt(0);
  const int dominant = DominantAxis(n);
  int a = 0, b = 0;
  KeptAxes(dominant, a, b);
  const double projected = 0.5 * TwiceProjectedArea(*this, a, b);
  if (projected == 0.0) return *GetAt(0);  // a valid normal has area; guard the division anyway
  double ca = 0.0, cb = 0.0;
  for (int i = 0; i <= count - 2; ++i) {
    const CPunto3D& p = *GetAt(i);
    const CPunto3D& q = *GetAt(i + 1);
    const double w = Coord(p, a) * Coord(q, b) - Coord(p, b) * Coord(q, a);
    ca += w * (Coord(p, a) + Coord(q, a));
    cb += w * (Coord(p, b) + Coord(q, b));
  }
  CPunto3D c;
  Coord(c, a) = ca / (6.0 * projected);
  Coord(c, b) = cb / (6.0 * projected);
  // Onto the plane through the first point: n . (c + t e_dominant - P0) = 0.
  Coord(c, dominant) = -wing::Dot3D(n, CPunto3D::Differenza(c, *GetAt(0))) / Coord(n, dominant);
  centroid_ = c;
  centroidValid_ = 1;
  return c;
}

bool CPoligono3D::HaPuntoIntermedio() const {
  const int count = GetSize();
  if (count < 3) return false;
  for (int i = 1; i <= count - 2; ++i)
    if (IsPuntoIntermedioAllineato(*GetAt(i - 1), *GetAt(i), *GetAt(i + 1))) return true;
  // The closing point stands for the first one, whose next neighbour is the second point.
  return IsPuntoIntermedioAllineato(*GetAt(count - 2), *GetAt(count - 1), *GetAt(1));
}

void CPoligono3D::EliminaPuntiVicini(double distance) {
  if (GetSize() < 2) return;
  Invalida();
  int kept = 0;
  for (int i = 1; i < GetSize();) {
    if (GetAt(i)->DistanzaManhattan(*GetAt(kept)) <= distance) {
      CArrayPunti3D::RemoveAt(i);
    } else {
      kept = i;
      ++i;
    }
  }
}

bool CPoligono3D::PuntoSuBordo(const CPunto3D& p) const {
  for (int i = 0; i + 1 < GetSize(); ++i)
    if (PuntoSuSegmento(p, *GetAt(i), *GetAt(i + 1), wing3d::kSlack)) return true;
  return false;
}

bool CPoligono3D::ContienePunto(const CPunto3D& p, bool resultOnBorder) const {
  if (GetSize() <= 3) return false;
  if (PuntoSuBordo(p)) return resultOnBorder;
  CPunto3D n;
  if (!GetNormale(n)) return false;
  // Sum of the signed angles each edge subtends at p: +-2 pi inside, 0 outside.
  double winding = 0.0;
  for (int i = 0; i + 1 < GetSize(); ++i) {
    double f = AngoloSvolta3D(*GetAt(i), p, p, *GetAt(i + 1), n);
    if (f > std::numbers::pi) f -= 2.0 * std::numbers::pi;
    winding += f;
  }
  return std::fabs(winding) > std::numbers::pi;
}

bool CPoligono3D::Contiene(const CPoligono3D& other) const {
  if (!GetBox().ContieneBox(other.GetBox())) return false;
  for (int i = 0; i < other.GetSize(); ++i)
    if (!ContienePunto(*other.GetAt(i), false)) return false;
  return true;
}

void CPoligono3D::Trasforma(const CMatrice3D& m) {
  Invalida();
  CArrayPunti3D::Trasforma(m);
}

void CPoligono3D::Chiudi() {
  if (GetSize() < 2) return;
  if (GetAt(GetSize() - 1)->DistanzaManhattan(*GetAt(0)) >= kPointEqual) Aggiungi(*GetAt(0));
}

bool CopiaTratto(CPoligono3D& target, const CArrayPunti3D& source, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (const CPunto3D* p = source.GetAt(i)) target.Aggiungi(CPunto3D(*p));
  target.Chiudi();
  return target.GetSize() > 3;
}

// ---- Point-changing calls of the array: each drops the cached values.

void CPoligono3D::RemoveAll() {
  Invalida();
  CArrayPunti3D::RemoveAll();
}
void CPoligono3D::RemoveAt(int i) {
  Invalida();
  CArrayPunti3D::RemoveAt(i);
}
CPunto3D* CPoligono3D::AggiungiNuovo() {
  Invalida();
  return CArrayPunti3D::AggiungiNuovo();
}
int CPoligono3D::Aggiungi(const CPunto3D& p) {
  Invalida();
  return CArrayPunti3D::Aggiungi(p);
}
int CPoligono3D::AggiungiXYZ(double x, double y, double z, unsigned char flag) {
  Invalida();
  return CArrayPunti3D::AggiungiXYZ(x, y, z, flag);
}
void CPoligono3D::InserisciAt(int i, const CPunto3D& p) {
  Invalida();
  CArrayPunti3D::InserisciAt(i, p);
}
int CPoligono3D::Accoda(const CArrayPunti3D& other) {
  Invalida();
  return CArrayPunti3D::Accoda(other);
}
void CPoligono3D::AccodaInverso(const CArrayPunti3D& other) {
  Invalida();
  CArrayPunti3D::AccodaInverso(other);
}
void CPoligono3D::Copia(const CArrayPunti3D& other) {
  Invalida();
  CArrayPunti3D::Copia(other);
}
void CPoligono3D::Inverti() {
  Invalida();
  CArrayPunti3D::Inverti();
}
bool CPoligono3D::Leggi(CFile* f, bool withFlags) {
  Invalida();
  return CArrayPunti3D::Leggi(f, withFlags);
}
