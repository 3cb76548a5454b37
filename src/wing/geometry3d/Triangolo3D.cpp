// CTriangolo3D: the cached derived values (normal, box, centroid, diagonal), the flat-triangle
// and equality tests, and the point, containment and ray tests of one triangle.
#include "wing/geometry3d/Triangolo3D.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "drawing/values/Tolerances3D.h"
#include "wing/geometry3d/Segments3D.h"
#include "wing/geometry3d/Vector3D.h"

using wing3d::kOneWithSlack;
using wing3d::kPointEqual;
using wing3d::kSlack;

namespace {

// The centroid's factor as the triangle code has always written it (not a division by 3, whose
// last bit can differ).
constexpr double kOneThird = 0.3333333333333333;
constexpr int kEdgeEnds[3][2] = {{0, 1}, {1, 2}, {2, 0}};

}  // namespace

// Three vertices and a pointer (112 bytes): the triangle lists' memory is mostly this.
static_assert(sizeof(CTriangolo3D) <= 112, "a triangle's rarely used fields belong out of line");

namespace {

const CPunto3D kNoExtraPoint;

}  // namespace

CPunto3D& CTriangolo3D::Extra(int i) { return derived_[0].extras[0].points[i]; }

const CPunto3D& CTriangolo3D::Extra(int i) const {
  return derived_.IsAllocated() && derived_[0].extras.IsAllocated() ? derived_[0].extras[0].points[i] : kNoExtraPoint;
}

int& CTriangolo3D::UserValue(int i) { return derived_[0].extras[0].userValues[i]; }

int CTriangolo3D::UserValue(int i) const {
  return derived_.IsAllocated() && derived_[0].extras.IsAllocated() ? derived_[0].extras[0].userValues[i] : 0;
}

int CTriangolo3D::Mark() const { return derived_.IsAllocated() ? derived_[0].mark : 0; }

void CTriangolo3D::SetMark(int value) {
  if (value != 0 || derived_.IsAllocated()) derived_[0].mark = value;
}

void CTriangolo3D::Invalida() {
  if (!derived_.IsAllocated()) return;
  // The cached values and the mark are forgotten; the extra points and the first two user
  // values stay.
  Derived& d = derived_[0];
  d.normal[0] = kNormalUnset;
  d.box = CBox3D();
  d.centroidValid = false;
  d.diagonalValid = false;
  d.mark = 0;
  if (d.extras.IsAllocated()) d.extras[0].userValues[2] = 0;
}

bool CTriangolo3D::Scrivi(CFile* f) const {
  if (!f) return false;
  for (const CPunto3D& p : v)
    if (!p.Scrivi(f, false)) return false;
  return true;
}

bool CTriangolo3D::Leggi(CFile* f) {
  if (!f) return false;
  CPunto3D read[3];
  for (CPunto3D& p : read)
    if (!p.Leggi(f, false)) return false;
  for (int i = 0; i < 3; ++i) v[i] = read[i];
  Invalida();
  return true;
}

namespace {

CPunto3D Cross(const CPunto3D (&v)[3]) {
  CPunto3D n;
  ProdottoVettoriale3D(n, CPunto3D::Differenza(v[1], v[0]), CPunto3D::Differenza(v[2], v[0]));
  return n;
}

CPunto3D UnitNormal(const CPunto3D (&v)[3]) {
  CPunto3D n = Cross(v);
  Normalizza3D(n);
  return n;
}

}  // namespace

CPunto3D CTriangolo3D::GetNormale() const {
  double* kept = derived_[0].normal;
  if (std::isnan(kept[0])) {
    const CPunto3D n = UnitNormal(v);
    kept[0] = n.x;
    kept[1] = n.y;
    kept[2] = n.z;
  }
  return CPunto3D(kept[0], kept[1], kept[2]);
}

bool CTriangolo3D::IsNormaleNulla() const {
  if (derived_.IsAllocated() && !std::isnan(derived_[0].normal[0])) return GetNormale().IsNullo();
  // Normalizza3D leaves a cross product shorter than the null component as it is (every component
  // then null) and makes any other one a unit vector (some component at least 1/sqrt(3)): the
  // normal is null exactly when the cross product is that short.
  return Lunghezza3D(Cross(v)) < wing3d::kNullComponent;
}

bool CTriangolo3D::HaVerticiCoincidenti() const {
  for (const auto& e : kEdgeEnds)
    if (v[e[0]].DistanzaManhattan(v[e[1]]) < kPointEqual) return true;
  return false;
}

bool CTriangolo3D::GetVerticeIntermedio(int& index) const {
  if (!IsNormaleNulla() || HaVerticiCoincidenti()) return false;
  const double e0 = v[0].DistanzaManhattan(v[1]);
  const double e1 = v[1].DistanzaManhattan(v[2]);
  const double e2 = v[2].DistanzaManhattan(v[0]);
  // The vertex opposite the longest edge; ties fall to the later cases.
  if (e0 > e1 && e2 < e0)
    index = 2;
  else if (e0 < e1 && e2 < e1)
    index = 0;
  else
    index = 1;
  return true;
}

double CTriangolo3D::GetMinX() const { return std::min({v[0].x, v[1].x, v[2].x}); }
double CTriangolo3D::GetMaxX() const { return std::max({v[0].x, v[1].x, v[2].x}); }
double CTriangolo3D::GetMinY() const { return std::min({v[0].y, v[1].y, v[2].y}); }
double CTriangolo3D::GetMaxY() const { return std::max({v[0].y, v[1].y, v[2].y}); }
double CTriangolo3D::GetMinZ() const { return std::min({v[0].z, v[1].z, v[2].z}); }
double CTriangolo3D::GetMaxZ() const { return std::max({v[0].z, v[1].z, v[2].z}); }

const CBox3D& CTriangolo3D::GetBox() const {
  CBox3D& box = derived_[0].box;
  if (box.IsVuoto()) {
    box.xmin = GetMinX();
    box.xmax = GetMaxX();
    box.ymin = GetMinY();
    box.ymax = GetMaxY();
    box.zmin = GetMinZ();
    box.zmax = GetMaxZ();
  }
  return box;
}

const CPunto3D& CTriangolo3D::GetBaricentro() const {
  Derived& d = derived_[0];
  if (!d.centroidValid) {
    d.centroid = CPunto3D((v[0].x + v[1].x + v[2].x) * kOneThird, (v[0].y + v[1].y + v[2].y) * kOneThird,
                          (v[0].z + v[1].z + v[2].z) * kOneThird);
    d.centroidValid = true;
  }
  return d.centroid;
}

double CTriangolo3D::GetDiagonale() const {
  Derived& d = derived_[0];
  if (!d.diagonalValid) {
    const CBox3D& b = GetBox();
    d.diagonal = Lunghezza3D(b.GetDimX(), b.GetDimY(), b.GetDimZ());
    d.diagonalValid = true;
  }
  return d.diagonal;
}

bool CTriangolo3D::Uguale(const CTriangolo3D& other) const {
  if (GetBaricentro().DistanzaManhattan(other.GetBaricentro()) > kPointEqual) return false;
  for (const CPunto3D& p : v) {
    const bool matched = std::any_of(std::begin(other.v), std::end(other.v),
                                     [&p](const CPunto3D& q) { return p.DistanzaManhattan(q) < kPointEqual; });
    if (!matched) return false;
  }
  return true;
}

void CTriangolo3D::ArrotondaAGriglia(double step) {
  for (CPunto3D& p : v) p.ArrotondaAGriglia(step);
}

void CTriangolo3D::Trasforma(const CMatrice3D& m) {
  Invalida();
  for (CPunto3D& p : v) p.Trasforma(m);
}

bool CTriangolo3D::ContienePunto(const CPunto3D& p) const {
  const CPunto3D u = CPunto3D::Differenza(v[1], v[0]);
  const CPunto3D w2 = CPunto3D::Differenza(v[2], v[0]);
  const CPunto3D w = CPunto3D::Differenza(p, v[0]);
  const double uu = wing::Dot3D(u, u), uv = wing::Dot3D(u, w2), vv = wing::Dot3D(w2, w2);
  const double wu = wing::Dot3D(w, u), wv = wing::Dot3D(w, w2);
  const double d = uv * uv - uu * vv;
  if (d == 0.0) return false;  // flat: no barycentric frame, nothing inside
  const double s = (uv * wv - vv * wu) / d;
  const double t = (uv * wu - uu * wv) / d;
  return s >= -kSlack && s <= kOneWithSlack && t >= -kSlack && s + t <= kOneWithSlack;
}

bool CTriangolo3D::IsComplanare(const CPunto3D& p) const {
  if (p.DistanzaManhattan(v[0]) < kPointEqual) return true;
  return std::fabs(wing::Dot3D(GetNormale(), CPunto3D::Differenza(p, v[0]))) < kPointEqual;
}

bool CTriangolo3D::PuntoSuBordo(const CPunto3D& p) const {
  return std::any_of(std::begin(kEdgeEnds), std::end(kEdgeEnds),
                     [&](const int(&e)[2]) { return PuntoSuSegmento(p, v[e[0]], v[e[1]], kSlack); });
}

bool CTriangolo3D::LatoConDuePunti(const CPunto3D& a, const CPunto3D& b, int& edge) const {
  for (int i = 0; i < 3; ++i) {
    const CPunto3D& s = v[kEdgeEnds[i][0]];
    const CPunto3D& e = v[kEdgeEnds[i][1]];
    if (PuntoSuSegmento(a, s, e, kSlack) && PuntoSuSegmento(b, s, e, kSlack)) {
      edge = i;
      return true;
    }
  }
  return false;
}

bool CTriangolo3D::ContieneTriangolo(const CTriangolo3D& other, bool strict) const {
  if (!GetBox().ContieneBox(other.GetBox())) return false;
  for (const CPunto3D& p : other.v) {
    if (!ContienePunto(p)) return false;
    if (strict && PuntoSuBordo(p)) return false;
  }
  return true;
}

bool CTriangolo3D::IntersecaRaggio(const CPunto3D& origin, const CPunto3D& direction, CPunto3D& hit) const {
  // Quick rejection: the point of the ray as far out as the box centre must lie within one
  // diagonal of that centre.
  const CPunto3D centre = GetBox().GetCentro();
  const double reach = GetDiagonale();
  const double dist = centre.Distanza(origin);
  if (dist > reach) {
    const CPunto3D far(origin.x + dist * direction.x, origin.y + dist * direction.y, origin.z + dist * direction.z);
    if (centre.Distanza(far) > reach) return false;
  }
  CPunto3D n;
  ProdottoVettoriale3D(n, CPunto3D::Differenza(v[1], v[0]), CPunto3D::Differenza(v[2], v[0]));
  if (std::fabs(n.x) + std::fabs(n.y) + std::fabs(n.z) < kPointEqual) return false;
  const double den = wing::Dot3D(n, direction);
  if (std::fabs(den) < kPointEqual) return false;  // parallel to the plane
  const double t = -wing::Dot3D(n, CPunto3D::Differenza(origin, v[0])) / den;
  if (t < 0.0) return false;  // behind the origin
  hit = CPunto3D(origin.x + t * direction.x, origin.y + t * direction.y, origin.z + t * direction.z);
  return ContienePunto(hit);
}
