// The program's own triangulation of planar 3-D polygons: a fan from the centroid when every edge
// sees the centroid on its left, otherwise a split into pieces along diagonals from reflex
// vertices until every piece fans.
#include <utility>

#include "drawing/values/Tolerances3D.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/geometry3d/Segments3D.h"
#include "wing/geometry3d/Vector3D.h"

using wing3d::kPointEqual;

namespace {

// Unit normals of a planar polygon's turns are +-N; anything within this distance of N turns
// the polygon's way (left), anything farther turns the other way.
constexpr double kSameSideLimit = 0.5;
// A candidate diagonal must turn left by more than half a degree: 179.5 degrees in radians.
constexpr double kStraightestDiagonal = 3.132866007329821;

// Unit normal of the turn a -> b -> c, and whether the turn is not straight.
bool TurnNormal(const CPunto3D& a, const CPunto3D& b, const CPunto3D& c, CPunto3D& m) {
  ProdottoVettoriale3D(m, CPunto3D::Differenza(b, a), CPunto3D::Differenza(c, b));
  Normalizza3D(m);
  return Lunghezza3D(m) >= kPointEqual;
}

double DistanceTo(const CPunto3D& a, const CPunto3D& b) { return a.Distanza(b); }

bool TurnsLeft(const CPunto3D& a, const CPunto3D& b, const CPunto3D& c, const CPunto3D& n) {
  CPunto3D m;
  return TurnNormal(a, b, c, m) && DistanceTo(n, m) < kSameSideLimit;
}

bool TurnsRight(const CPunto3D& a, const CPunto3D& b, const CPunto3D& c, const CPunto3D& n) {
  CPunto3D m;
  return TurnNormal(a, b, c, m) && DistanceTo(n, m) > kSameSideLimit;
}

// Index of the first vertex where the closed polygon turns against its normal, or -1. The
// closing point stands for the first point, whose next neighbour is the second point.
int FirstReflexVertex(const CPoligono3D& p, const CPunto3D& n) {
  const int count = p.GetSize();
  for (int j = 0; j <= count - 2; ++j) {
    const int c = j + 2 == count ? 1 : j + 2;
    if (TurnsRight(*p.GetAt(j), *p.GetAt(j + 1), *p.GetAt(c), n)) return j + 1 == count - 1 ? 0 : j + 1;
  }
  return -1;
}

// The closed polygon started at vertex r: Pr .. P(count-1), P1 .. Pr.
void StartAt(const CPoligono3D& p, int r, CPoligono3D& q) {
  const int count = p.GetSize();
  for (int i = r; i < count; ++i) q.Aggiungi(CPunto3D(*p.GetAt(i)));
  for (int i = 1; i <= r; ++i) q.Aggiungi(CPunto3D(*p.GetAt(i)));
}

// Whether Q0 Qk meets an edge of q that shares neither end with it: the edges on both sides of
// Qk, for an edge between Q1 and Qk can cross the diagonal as well as one after Qk.
bool DiagonalMeetsEdge(const CPoligono3D& q, int k) {
  const int count = q.GetSize();
  CPunto3D hit1, hit2;
  for (int i = 1; i <= count - 3; ++i) {
    if (i >= k - 1 && i <= k) continue;  // the two edges that end at Qk
    if (IntersecaSegmenti3D(*q.GetAt(0), *q.GetAt(k), *q.GetAt(i), *q.GetAt(i + 1), hit1, hit2) != wing::kSegmentsApart)
      return true;
  }
  return false;
}

// The vertex Qk for the diagonal from the reflex vertex Q0: the sharpest left turn at Q1 whose
// diagonal meets no other edge; -1 when there is none.
int ChooseDiagonal(const CPoligono3D& q, const CPunto3D& n) {
  double best = kStraightestDiagonal;
  int chosen = -1;
  const CPunto3D& q0 = *q.GetAt(0);
  const CPunto3D& q1 = *q.GetAt(1);
  for (int k = 2; k <= q.GetSize() - 1; ++k) {
    const CPunto3D& qk = *q.GetAt(k);
    if (!TurnsLeft(q0, q1, qk, n)) continue;
    const double angle = AngoloSvolta3D(q0, q1, q1, qk, n);
    if (angle >= best || DiagonalMeetsEdge(q, k)) continue;
    best = angle;
    chosen = k;
  }
  return chosen;
}

}  // namespace

bool CPoligono3D::Ventaglio(CArrayOggetti3D& triangles, bool checkConvex) const {
  const int count = GetSize();
  if (count <= 2) return true;
  if (count <= 4) {
    CTriangolo3D* t = triangles.AggiungiNuovo();
    for (int i = 0; i < 3; ++i) t->v[i] = *GetAt(i);
    return true;
  }
  const CPunto3D c = GetBaricentro();
  if (checkConvex) {
    CPunto3D n;
    if (!GetNormale(n)) return false;
    // The fan is sound when the centroid sees every edge on its left (a star-shaped outline).
    for (int i = 0; i + 1 < count; ++i)
      if (!TurnsLeft(*GetAt(i), *GetAt(i + 1), c, n)) return false;
  }
  for (int i = 0; i + 1 < count; ++i) {
    CTriangolo3D* t = triangles.AggiungiNuovo();
    t->v[0] = *GetAt(i);
    t->v[1] = *GetAt(i + 1);
    t->v[2] = c;
  }
  return true;
}

CArrayPoligoni3D::SplitStep CArrayPoligoni3D::SplitAtReflexVertex(int b, const CPunto3D& n, int& rotations,
                                                                  int rotationBudget) {
  const CPoligono3D& p = *polygons_[b];
  const int r = FirstReflexVertex(p, n);
  if (r < 0) return SplitStep::kKeep;
  auto q = std::make_unique<CPoligono3D>();
  StartAt(p, r, *q);
  const int h = ChooseDiagonal(*q, n);
  if (h < 0) {
    // No diagonal from this reflex vertex: start the polygon at it, so that the next visit tries
    // the next reflex vertex; a polygon that comes round again and again has none at all.
    Aggiungi(std::move(q));
    RemoveAt(b);
    return ++rotations > rotationBudget ? SplitStep::kFailed : SplitStep::kReplaced;
  }
  const bool first = CopiaTratto(*AggiungiNuovo(), *q, 0, h);
  const bool second = CopiaTratto(*AggiungiNuovo(), *q, h, q->GetSize() - 1);
  if (!first || !second) return SplitStep::kFailed;
  RemoveAt(b);
  return SplitStep::kReplaced;
}

bool CArrayPoligoni3D::DividiInConvessi(CArrayOggetti3D& triangles) {
  if (polygons_.empty()) return true;
  const int rotationBudget = polygons_[0]->GetSize();
  int rotations = 0;
  // Pieces appended during the walk are visited too.
  for (int b = 0; b < GetSize();) {
    CPoligono3D& p = *polygons_[b];
    p.Chiudi();
    if (p.Ventaglio(triangles, true)) {
      RemoveAt(b);
      continue;
    }
    CPunto3D n;
    if (!p.GetNormale(n)) return false;
    switch (SplitAtReflexVertex(b, n, rotations, rotationBudget)) {
      case SplitStep::kKeep:
        ++b;
        break;
      case SplitStep::kReplaced:
        break;
      case SplitStep::kFailed:
        return false;
    }
  }
  return true;
}

bool CPoligono3D::TriangolaConvessi(CArrayOggetti3D& triangles) const {
  CArrayPoligoni3D pieces;
  pieces.AggiungiCopia(*this);
  // Built apart and appended only on success, so a failed split leaves the caller's list as it
  // was instead of emptying it.
  CArrayOggetti3D made;
  if (!pieces.DividiInConvessi(made)) return false;
  for (int i = 0; i < pieces.GetSize(); ++i) pieces.GetAt(i)->Ventaglio(made, false);
  triangles.Accoda(made);
  return true;
}
