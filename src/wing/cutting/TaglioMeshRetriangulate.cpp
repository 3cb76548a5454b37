// Mesh cutting: re-triangulation of the cut-triangle records. A record carrying cut segments is
// divided into the faces its border and cut segments bound, and each face is triangulated into
// new records (pieces) that replace it.
#include "wing/cutting/TaglioMeshDetail.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"
#include "wing/geometry3d/Segments3D.h"
#include "wing/tessellation/Tessellate.h"

namespace meshcut {

namespace {

constexpr int kEdges = 3;
// A closed polygon repeats its first point: 3 corners are 4 points, 4 corners 5.
constexpr int kTrianglePoints = 4;
constexpr int kQuadPoints = 5;
// The simple case: one cut straight through the record (its two directions) leaves two faces.
constexpr int kSimpleFaces = 2;
constexpr int kSimpleInner = 2;
// The mark of a record its pieces replace (records are made with mark 0).
constexpr int kReplacedMark = 1;

// Splits the border segment the start of an inner segment lies on (not at its ends) at that point.
void SplitEdge(CTriangoloTaglio3D& t, const CPunto3D& p) {
  int best = -1;
  double bestArea = 0.0;
  for (int j = 0; j < t.ContaBordi(); ++j) {
    CPunto3D s, e;
    t.GetBordo(j, s, e);
    double area = 0.0;
    if (!ProiezioneSuSegmento(p, s, e, area) || area >= kMeshOnEdge) continue;
    if (s.Distanza(p) < kCoplanarTolerance || e.Distanza(p) < kCoplanarTolerance) continue;
    if (best < 0 || area < bestArea) {
      best = j;
      bestArea = area;
    }
  }
  if (best < 0) return;
  CPunto3D *s = nullptr, *e = nullptr;
  t.GetBordo(best, s, e);
  const CPunto3D oldEnd = *e;
  *e = p;
  t.AggiungiBordo(p, oldEnd);
}

// The new pieces of source, all carrying its marks and normal.
class Pieces {
 public:
  Pieces(CArrayTriangoliTaglio3D& list, const CTriangoloTaglio3D& source) : list_(list), source_(source) {}

  void Aggiungi(const CPunto3D& p0, const CPunto3D& p1, const CPunto3D& p2, int group) {
    CTriangoloTaglio3D* t = AddRecord(list_, p0, p1, p2);
    t->pieceMark = 1;
    t->cutMark = source_.cutMark;
    t->sourceNormal = source_.GetNormale();
    t->region = group;
  }
  void AddAll(const CArrayOggetti3D& triangles, int group) {
    for (int i = 0; i < triangles.GetSize(); ++i) {
      const CTriangolo3D& t = *triangles.GetAt(i);
      Aggiungi(t.v[0], t.v[1], t.v[2], group);
    }
  }

 private:
  CArrayTriangoliTaglio3D& list_;
  const CTriangoloTaglio3D& source_;
};

// One face handled by itself: a triangle as it is, anything larger triangulated into one group.
bool SingleFace(const CPoligono3D& face, const CTriangoloTaglio3D& source, Pieces& pieces, int& groups) {
  if (face.GetSize() == kTrianglePoints) {
    pieces.Aggiungi(*face.GetAt(0), *face.GetAt(1), *face.GetAt(2), kNoGroup);
    return true;
  }
  CTassellatore3D tess;
  if (!tess.Triangola(face, &source, false)) return false;
  pieces.AddAll(tess.TriangoliTassellati(), groups++);
  return true;
}

// Traces the faces of a record with cut segments and replaces it by their triangles. False when a
// triangulation fails; true with removed set when the record was replaced.
bool SplitRecord(CArrayTriangoliTaglio3D& list, CTriangoloTaglio3D& t, int& groups, bool& removed) {
  for (int e = 0; e < kEdges; ++e) t.AggiungiBordo(t.v[e], t.v[(e + 1) % kEdges]);
  for (int k = 0; k < t.ContaInterni(); ++k) {
    CPunto3D s, e;
    t.GetInterno(k, s, e);
    SplitEdge(t, s);
  }
  const int inner = t.ContaInterni();
  t.EliminaPunti();
  t.UnisciSegmenti();
  CArrayPoligoni3D faces;
  t.TracciaFacce(faces, true);
  const int later = t.TracciaFacce(faces, false);
  // Nothing traced: the record stays whole and is classified as it is.
  if (faces.GetSize() == 0) return true;
  Pieces pieces(list, t);
  const bool simple = faces.GetSize() == kSimpleFaces && inner == kSimpleInner && later == 0;
  if (simple) {
    for (int f = 0; f < faces.GetSize(); ++f) {
      const CPoligono3D& face = *faces.GetAt(f);
      if (face.GetSize() == kQuadPoints) {
        const int group = groups++;
        pieces.Aggiungi(*face.GetAt(0), *face.GetAt(1), *face.GetAt(2), group);
        pieces.Aggiungi(*face.GetAt(2), *face.GetAt(3), *face.GetAt(0), group);
      } else if (!SingleFace(face, t, pieces, groups)) {
        return false;
      }
    }
  } else if (faces.GetSize() == 1) {
    if (!SingleFace(*faces.GetAt(0), t, pieces, groups)) return false;
  } else {
    CArrayPoligoni3D lone;
    faces.SeparaSemplici(lone);
    for (int f = 0; f < lone.GetSize(); ++f)
      if (!SingleFace(*lone.GetAt(f), t, pieces, groups)) return false;
    if (faces.GetSize() > 0) {
      CTassellatore3D tess;
      if (!tess.TriangolaConBuchi(faces, &t)) return false;
      pieces.AddAll(tess.TriangoliTassellati(), kNoGroup);
    }
  }
  removed = true;
  return true;
}

}  // namespace

bool Retriangulate(CArrayTriangoliTaglio3D& list) {
  int groups = 1;
  // New pieces are appended and visited in their turn (they carry no segments, so they stay).
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangoloTaglio3D& t = *list.GetAt(i);
    t.EliminaPuntiSuperflui();
    if (t.cutMark != 0) t.sourceNormal = t.GetNormale();
    if (t.ContaInterni() == 0) continue;
    bool replaced = false;
    if (!SplitRecord(list, t, groups, replaced)) return false;
    if (replaced) t.SetMark(kReplacedMark);
  }
  list.RemoveIf([](const CTriangoloTaglio3D& t) { return t.Mark() == kReplacedMark; });
  return true;
}

}  // namespace meshcut
