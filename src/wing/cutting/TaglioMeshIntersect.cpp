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

constexpr int kLati = 3;

bool Complanari(const CTriangolo3D& a, const CTriangolo3D& b) {
  const CPunto3D& na = a.GetNormale();
  if (std::fabs(std::fabs(Dot3D(na, b.GetNormale())) - 1.0) > kComplanare) return false;
  return std::fabs(Dot3D(na, CPunto3D::Differenza(b.v[0], a.v[0]))) <= kComplanare;
}

CPunto3D Direzione(const CPunto3D& from, const CPunto3D& to) {
  CPunto3D d = CPunto3D::Differenza(to, from);
  Normalizza3D(d);
  return d;
}

bool VicinoAVertice(const CTriangolo3D& t, const CPunto3D& p) {
  for (const CPunto3D& v : t.v)
    if (p.DistanzaManhattan(v) < kComplanare) return true;
  return false;
}

// The part of edge (p1, p2) of one record that lies in the coplanar record t, added to t in this
// direction only.
void TagliaLatoSu(const CPunto3D& p1, const CPunto3D& p2, CTriangoloTaglio3D& t) {
  int edge = 0;
  if (t.LatoConDuePunti(p1, p2, edge)) {
    t.AggiungiPunto(p1);
    t.AggiungiPunto(p2);
    return;
  }
  const bool dentro1 = t.ContienePunto(p1);
  const bool dentro2 = t.ContienePunto(p2);
  if (dentro1 && dentro2) {
    t.AggiungiInterno(p1, p2, false);
    return;
  }
  const CPunto3D dir = Direzione(p1, p2);
  CArrayPunti3D crossings;
  for (int e = 0; e < kLati; ++e) {
    const CPunto3D& q0 = t.v[e];
    const CPunto3D& q1 = t.v[(e + 1) % kLati];
    if (std::fabs(std::fabs(Dot3D(dir, Direzione(q0, q1))) - 1.0) <= kComplanare) continue;  // parallel
    CPunto3D x1, x2;
    if (IntersecaSegmenti3D(p1, p2, q0, q1, x1, x2) == kSegmentsOnePoint) crossings.Aggiungi(x1);
  }
  EliminaDoppiOltreDue(crossings);
  if (crossings.GetSize() == 1) {
    const CPunto3D x = *crossings.GetAt(0);
    if (VicinoAVertice(t, x)) return;
    // An edge that merely touches t at one point (both ends outside) leaves nothing on it.
    if (dentro1)
      t.AggiungiInterno(p1, x, false);
    else if (dentro2)
      t.AggiungiInterno(x, p2, false);
  } else if (crossings.GetSize() == 2) {
    CPunto3D x0 = *crossings.GetAt(0), x1 = *crossings.GetAt(1);
    if (x1.Distanza(p1) < x0.Distanza(p1)) std::swap(x0, x1);
    t.AggiungiInterno(x0, x1, false);
  }
}

void MarcaContenuto(CTriangoloTaglio3D& outer, CTriangoloTaglio3D& inner) {
  outer.marcaTaglio = 1;
  inner.marcaTaglio = 1;
  for (int e = 0; e < kLati; ++e) outer.AggiungiInterno(inner.v[e], inner.v[(e + 1) % kLati], false);
}

void CoppiaComplanare(Lavoro& w, CTriangoloTaglio3D& a, CTriangoloTaglio3D& b) {
  if (a.Uguale(b)) {
    a.marcaTaglio = 1;
    b.marcaTaglio = 1;
  } else if (a.ContieneTriangolo(b, true)) {
    MarcaContenuto(a, b);
  } else if (b.ContieneTriangolo(a, true)) {
    MarcaContenuto(b, a);
  } else {
    const int primaA = a.ContaInterni(), primaB = b.ContaInterni();
    for (int e = 0; e < kLati; ++e) TagliaLatoSu(b.v[e], b.v[(e + 1) % kLati], a);
    for (int e = 0; e < kLati; ++e) TagliaLatoSu(a.v[e], a.v[(e + 1) % kLati], b);
    // Both take part in the coplanar stage, also the one whose whole face lies in the other
    // without touching its edges strictly inside (it gains nothing here, yet is covered).
    if (a.ContaInterni() > primaA || b.ContaInterni() > primaB) {
      a.marcaTaglio = 1;
      b.marcaTaglio = 1;
    }
  }
  if (a.marcaTaglio != 0 || b.marcaTaglio != 0) {
    ++w.coppieComplanari;
    ++w.coppieIntersecanti;
  }
}

// The crossing segment (r, s) of two records, placed by whether it lies along an edge of either.
void CoppiaIncidente(CTriangoloTaglio3D& a, CTriangoloTaglio3D& b, CPunto3D r, CPunto3D s) {
  int ea = 0, eb = 0;
  const bool lungoA = a.LatoConDuePunti(r, s, ea);
  const bool lungoB = b.LatoConDuePunti(r, s, eb);
  if (lungoA && lungoB) {
    for (CTriangoloTaglio3D* t : {&a, &b}) {
      t->AggiungiPunto(r);
      t->AggiungiPunto(s);
    }
    return;
  }
  if (lungoA || lungoB) {
    CTriangoloTaglio3D& own = lungoA ? a : b;
    CTriangoloTaglio3D& other = lungoA ? b : a;
    const int e = lungoA ? ea : eb;
    const CPunto3D edge = CPunto3D::Differenza(own.v[(e + 1) % kLati], own.v[e]);
    if (Dot3D(CPunto3D::Differenza(s, r), edge) < 0.0) std::swap(r, s);
    own.AggiungiPunto(r);
    own.AggiungiPunto(s);
    other.AggiungiInterno(r, s, false);
    return;
  }
  a.AggiungiInterno(r, s, true);
  b.AggiungiInterno(r, s, true);
}

bool VerticeNelPiano(const CTriangolo3D& plane, const CTriangolo3D& t) {
  for (const CPunto3D& p : t.v)
    if (plane.IsComplanare(p)) return true;
  return false;
}

}  // namespace

CTriangoloTaglio3D* AggiungiRecord(CArrayTriangoliTaglio3D& list, const CPunto3D& p0, const CPunto3D& p1,
                                   const CPunto3D& p2, bool reversed) {
  CTriangoloTaglio3D* t = list.AggiungiNuovo();
  t->v[0] = reversed ? p2 : p0;
  t->v[1] = p1;
  t->v[2] = reversed ? p0 : p2;
  t->Invalida();
  return t;
}

void Prepara(Lavoro& w, const CArrayOggetti3D& a, const CArrayOggetti3D& b) {
  w.listaA.RemoveAll();
  w.listaB.RemoveAll();
  w.risultato.RemoveAll();
  const bool differenza = w.modo == Modo::kDifferenza;
  const CBox3D boxA = a.GetBox(), boxB = b.GetBox();
  for (int i = 0; i < a.GetSize(); ++i) {
    const CTriangolo3D& t = *a.GetAt(i);
    if (t.GetBox().Interseca(boxB))
      AggiungiRecord(w.listaA, t.v[0], t.v[1], t.v[2]);
    else if (differenza)
      CopiaVertici(w.risultato, t);
  }
  // In the difference B's faces are turned to point into B: they bound the result from inside.
  for (int i = 0; i < b.GetSize(); ++i) {
    const CTriangolo3D& t = *b.GetAt(i);
    if (t.GetBox().Interseca(boxA)) AggiungiRecord(w.listaB, t.v[0], t.v[1], t.v[2], differenza);
  }
}

void IntersecaListe(Lavoro& w) {
  for (int i = 0; i < w.listaA.GetSize(); ++i) {
    CTriangoloTaglio3D& a = *w.listaA.GetAt(i);
    for (int j = 0; j < w.listaB.GetSize(); ++j) {
      CTriangoloTaglio3D& b = *w.listaB.GetAt(j);
      if (!a.GetBox().Interseca(b.GetBox())) continue;
      if (Complanari(a, b)) {
        CoppiaComplanare(w, a, b);
        continue;
      }
      CPunto3D r, s;
      if (IntersecaTriangoli(a, b, r, s)) {
        CoppiaIncidente(a, b, r, s);
        ++w.coppieIntersecanti;
        continue;
      }
      if (VerticeNelPiano(a, b)) b.pezzo = 1;
      if (VerticeNelPiano(b, a)) a.pezzo = 1;
    }
  }
}

}  // namespace meshcut
