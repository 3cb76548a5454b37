// Mesh cutting, first steps: the operands' overlapping triangles become cut-triangle records, and
// every overlapping pair of records of the two operands leaves its cut segments, point markers
// and marks on them (crossing pairs, coplanar overlaps, vertices touching the other's plane).
#include <cmath>

#include "wing/cutting/TaglioMeshDetail.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Intersections3D.h"
#include "wing/geometry3d/Segments3D.h"
#include "wing/geometry3d/Vector3D.h"

namespace meshcut {

namespace {

constexpr int kEdges = 3;

bool AreCoplanar(const CTriangolo3D& a, const CTriangolo3D& b) {
  const CPunto3D& na = a.GetNormale();
  if (std::fabs(std::fabs(wing::Dot3D(na, b.GetNormale())) - 1.0) > kCoplanarTolerance) return false;
  return std::fabs(wing::Dot3D(na, CPunto3D::Differenza(b.v[0], a.v[0]))) <= kCoplanarTolerance;
}

CPunto3D Direzione(const CPunto3D& from, const CPunto3D& to) {
  CPunto3D d = CPunto3D::Differenza(to, from);
  Normalizza3D(d);
  return d;
}

bool NearVertex(const CTriangolo3D& t, const CPunto3D& p) {
  for (const CPunto3D& v : t.v)
    if (p.DistanzaManhattan(v) < kCoplanarTolerance) return true;
  return false;
}

// The part of edge (p1, p2) of one record that lies in the coplanar record t, added to t in this
// direction only.
void CutEdgeOn(const CPunto3D& p1, const CPunto3D& p2, CTriangoloTaglio3D& t) {
  int edge = 0;
  if (t.LatoConDuePunti(p1, p2, edge)) {
    t.AggiungiPunto(p1);
    t.AggiungiPunto(p2);
    return;
  }
  const bool inside1 = t.ContienePunto(p1);
  const bool inside2 = t.ContienePunto(p2);
  if (inside1 && inside2) {
    t.AggiungiInterno(p1, p2, false);
    return;
  }
  const CPunto3D dir = Direzione(p1, p2);
  CArrayPunti3D crossings;
  for (int e = 0; e < kEdges; ++e) {
    const CPunto3D& q0 = t.v[e];
    const CPunto3D& q1 = t.v[(e + 1) % kEdges];
    if (std::fabs(std::fabs(wing::Dot3D(dir, Direzione(q0, q1))) - 1.0) <= kCoplanarTolerance) continue;  // parallel
    CPunto3D x1, x2;
    if (IntersecaSegmenti3D(p1, p2, q0, q1, x1, x2) == wing::kSegmentsOnePoint) crossings.Aggiungi(x1);
  }
  EliminaDoppiOltreDue(crossings);
  if (crossings.GetSize() == 1) {
    const CPunto3D x = *crossings.GetAt(0);
    if (NearVertex(t, x)) return;
    // An edge that merely touches t at one point (both ends outside) leaves nothing on it.
    if (inside1)
      t.AggiungiInterno(p1, x, false);
    else if (inside2)
      t.AggiungiInterno(x, p2, false);
  } else if (crossings.GetSize() == 2) {
    CPunto3D x0 = *crossings.GetAt(0), x1 = *crossings.GetAt(1);
    if (x1.Distanza(p1) < x0.Distanza(p1)) std::swap(x0, x1);
    t.AggiungiInterno(x0, x1, false);
  }
}

void MarkContained(CTriangoloTaglio3D& outer, CTriangoloTaglio3D& inner) {
  outer.cutMark = 1;
  inner.cutMark = 1;
  for (int e = 0; e < kEdges; ++e) outer.AggiungiInterno(inner.v[e], inner.v[(e + 1) % kEdges], false);
}

void CoplanarPair(Work& w, CTriangoloTaglio3D& a, CTriangoloTaglio3D& b) {
  if (a.Uguale(b)) {
    a.cutMark = 1;
    b.cutMark = 1;
  } else if (a.ContieneTriangolo(b, true)) {
    MarkContained(a, b);
  } else if (b.ContieneTriangolo(a, true)) {
    MarkContained(b, a);
  } else {
    const int firstA = a.ContaInterni(), firstB = b.ContaInterni();
    for (int e = 0; e < kEdges; ++e) CutEdgeOn(b.v[e], b.v[(e + 1) % kEdges], a);
    for (int e = 0; e < kEdges; ++e) CutEdgeOn(a.v[e], a.v[(e + 1) % kEdges], b);
    // Both take part in the coplanar stage, also the one whose whole face lies in the other
    // without touching its edges strictly inside (it gains nothing here, yet is covered).
    if (a.ContaInterni() > firstA || b.ContaInterni() > firstB) {
      a.cutMark = 1;
      b.cutMark = 1;
    }
  }
  if (a.cutMark != 0 || b.cutMark != 0) {
    ++w.coplanarPairs;
    ++w.intersectingPairs;
  }
}

// The crossing segment (r, s) of two records, placed by whether it lies along an edge of either.
void IncidentPair(CTriangoloTaglio3D& a, CTriangoloTaglio3D& b, CPunto3D r, CPunto3D s) {
  int ea = 0, eb = 0;
  const bool alongA = a.LatoConDuePunti(r, s, ea);
  const bool alongB = b.LatoConDuePunti(r, s, eb);
  if (alongA && alongB) {
    for (CTriangoloTaglio3D* t : {&a, &b}) {
      t->AggiungiPunto(r);
      t->AggiungiPunto(s);
    }
    return;
  }
  if (alongA || alongB) {
    CTriangoloTaglio3D& own = alongA ? a : b;
    CTriangoloTaglio3D& other = alongA ? b : a;
    const int e = alongA ? ea : eb;
    const CPunto3D edge = CPunto3D::Differenza(own.v[(e + 1) % kEdges], own.v[e]);
    if (wing::Dot3D(CPunto3D::Differenza(s, r), edge) < 0.0) std::swap(r, s);
    own.AggiungiPunto(r);
    own.AggiungiPunto(s);
    other.AggiungiInterno(r, s, false);
    return;
  }
  a.AggiungiInterno(r, s, true);
  b.AggiungiInterno(r, s, true);
}

bool VertexInPlane(const CTriangolo3D& plane, const CTriangolo3D& t) {
  for (const CPunto3D& p : t.v)
    if (plane.IsComplanare(p)) return true;
  return false;
}

}  // namespace

CTriangoloTaglio3D* AddRecord(CArrayTriangoliTaglio3D& list, const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& p2,
                              bool reversed) {
  CTriangoloTaglio3D* t = list.AggiungiNuovo();
  t->v[0] = reversed ? p2 : p0;
  t->v[1] = p1;
  t->v[2] = reversed ? p0 : p2;
  t->Invalida();
  return t;
}

void Prepare(Work& w, const CArrayOggetti3D& a, const CArrayOggetti3D& b) {
  w.listA.RemoveAll();
  w.listB.RemoveAll();
  w.output.RemoveAll();
  const bool difference = w.mode == Mode::kDifference;
  const CBox3D boxA = a.GetBox(), boxB = b.GetBox();
  for (int i = 0; i < a.GetSize(); ++i) {
    const CTriangolo3D& t = *a.GetAt(i);
    if (t.GetBox().Interseca(boxB))
      AddRecord(w.listA, t.v[0], t.v[1], t.v[2]);
    else if (difference)
      CopyRecordVertices(w.output, t);
  }
  // In the difference B's faces are turned to point into B: they bound the result from inside.
  for (int i = 0; i < b.GetSize(); ++i) {
    const CTriangolo3D& t = *b.GetAt(i);
    if (t.GetBox().Interseca(boxA)) AddRecord(w.listB, t.v[0], t.v[1], t.v[2], difference);
  }
}

void IntersectLists(Work& w) {
  for (int i = 0; i < w.listA.GetSize(); ++i) {
    CTriangoloTaglio3D& a = *w.listA.GetAt(i);
    for (int j = 0; j < w.listB.GetSize(); ++j) {
      CTriangoloTaglio3D& b = *w.listB.GetAt(j);
      if (!a.GetBox().Interseca(b.GetBox())) continue;
      if (AreCoplanar(a, b)) {
        CoplanarPair(w, a, b);
        continue;
      }
      CPunto3D r, s;
      if (IntersecaTriangoli(a, b, r, s)) {
        IncidentPair(a, b, r, s);
        ++w.intersectingPairs;
        continue;
      }
      if (VertexInPlane(a, b)) b.pieceMark = 1;
      if (VertexInPlane(b, a)) a.pieceMark = 1;
    }
  }
}

}  // namespace meshcut
