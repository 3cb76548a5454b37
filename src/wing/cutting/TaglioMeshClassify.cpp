// Mesh cutting: which records of each operand lie inside the other solid. Coplanar overlaps are
// settled by their normals, the rest by the inside test of each record's centre; a value found
// spreads across shared edges to neighbours that must lie on the same side.
#include <cmath>
#include <vector>

#include "wing/cutting/TaglioMeshDetail.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/stl/StlFile.h"

namespace meshcut {

namespace {

constexpr int kEdges = 3;
// The distance between two unit normals that point opposite ways.
constexpr double kOppositeNormals = 2.0;

void BuildMap(CMappaSpigoli3D& map, const CArrayTriangoliTaglio3D& list) {
  map.ImpostaFormati(list.GetBox());
  map.Alloca(list.GetSize());
  for (int i = 0; i < list.GetSize(); ++i) map.AggiungiTriangolo(list.GetAt(i), i);
}

// Whether a value may pass from t to its neighbour n: an uncut triangle passes it to any
// neighbour, a piece only within its own face group, a piece of no group to none.
bool Passes(const CTriangoloTaglio3D& t, const CTriangoloTaglio3D& n) {
  if (t.pieceMark == 0) return true;
  return t.region != kNoGroup && n.region == t.region;
}

// Gives start's value to every unclassified record reachable through the map.
void Spread(const CArrayTriangoliTaglio3D& list, const CMappaSpigoli3D& map, CTriangoloTaglio3D& start) {
  std::vector<CTriangoloTaglio3D*> pending{&start};
  const int value = ClassOf(start);
  while (!pending.empty()) {
    CTriangoloTaglio3D& t = *pending.back();
    pending.pop_back();
    for (int e = 0; e < kEdges; ++e) {
      int position = -1;
      if (!map.GetVicino(t.v[e], t.v[(e + 1) % kEdges], &t, position)) continue;
      CTriangoloTaglio3D* n = list.GetAt(position);
      if (!n || ClassOf(*n) != kUnclassified || !Passes(t, *n)) continue;
      ClassOf(*n) = value;
      pending.push_back(n);
    }
  }
}

// The first cut-marked record of list that holds p in its plane.
CTriangoloTaglio3D* RecordBelow(const CArrayTriangoliTaglio3D& list, const CPunto3D& p) {
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangoloTaglio3D* t = list.GetAt(i);
    if (t->cutMark != 0 && t->ContienePunto(p) && t->IsComplanare(p)) return t;
  }
  return nullptr;
}

// The values of a coplanar overlap, for the scanned record and the one under it, when their
// origin normals are equal (same) or opposite. In the difference B's records were reversed.
struct Outcome {
  int own, other;
};
Outcome CoplanarOutcome(Mode mode, bool scanningA, bool same) {
  if (mode == Mode::kDifference) {
    if (same) return {kOutside, kOutside};
    return scanningA ? Outcome{kInside, kOutside} : Outcome{kOutside, kInside};
  }
  if (same) return scanningA ? Outcome{kInside, kOutside} : Outcome{kOutside, kInside};
  return {kOutside, kOutside};
}

void ScanCoplanar(Mode mode, bool scanningA, const CArrayTriangoliTaglio3D& own, const CMappaSpigoli3D& ownMap,
                  const CArrayTriangoliTaglio3D& other, const CMappaSpigoli3D& otherMap) {
  for (int i = 0; i < own.GetSize(); ++i) {
    CTriangoloTaglio3D& t = *own.GetAt(i);
    if (t.cutMark == 0 || ClassOf(t) != kUnclassified) continue;
    CTriangoloTaglio3D* under = RecordBelow(other, t.GetBaricentro());
    if (!under) continue;
    const double d = t.sourceNormal.Distanza(under->sourceNormal);
    const bool same = d < kCoplanarTolerance;
    if (!same && std::fabs(d - kOppositeNormals) > kCoplanarTolerance) continue;
    const Outcome outcome = CoplanarOutcome(mode, scanningA, same);
    ClassOf(t) = outcome.own;
    Spread(own, ownMap, t);
    if (ClassOf(*under) == kUnclassified) {
      ClassOf(*under) = outcome.other;
      Spread(other, otherMap, *under);
    }
  }
}

void Classify(CArrayTriangoliTaglio3D& list, const CMappaSpigoli3D& map, const CStlParte& other, bool piecesToo) {
  for (int i = 0; i < list.GetSize(); ++i) {
    CTriangoloTaglio3D& t = *list.GetAt(i);
    if (ClassOf(t) != kUnclassified || (!piecesToo && t.pieceMark != 0) || t.IsDegenere()) continue;
    ClassOf(t) = other.PuntoInterno(t.GetBaricentro()) ? kInside : kOutside;
    Spread(list, map, t);
  }
}

void Sposta(const CArrayTriangoliTaglio3D& list, int keep, CArrayOggetti3D& result) {
  for (int i = 0; i < list.GetSize(); ++i)
    if (ClassOf(*list.GetAt(i)) == keep) CopyRecordVertices(result, *list.GetAt(i));
}

}  // namespace

void ClassifyCoplanar(Work& w) {
  CMappaSpigoli3D mapA, mapB;
  mapA.CostruisciDaMarcati(w.listA);
  mapB.CostruisciDaMarcati(w.listB);
  ScanCoplanar(w.mode, true, w.listA, mapA, w.listB, mapB);
  ScanCoplanar(w.mode, false, w.listB, mapB, w.listA, mapA);
}

void Classify(CArrayTriangoliTaglio3D& list, const CStlParte& other) {
  CMappaSpigoli3D map;
  BuildMap(map, list);
  Classify(list, map, other, false);
  Classify(list, map, other, true);
}

bool AllOutside(const Work& w) {
  for (const CArrayTriangoliTaglio3D* list : {&w.listA, &w.listB})
    for (int i = 0; i < list->GetSize(); ++i)
      if (ClassOf(*list->GetAt(i)) == kInside) return false;
  return true;
}

void Keep(Work& w) {
  const bool difference = w.mode == Mode::kDifference;
  Sposta(w.listA, difference ? kOutside : kInside, w.output);
  Sposta(w.listB, kInside, w.output);
  w.listA.RemoveAll();
  w.listB.RemoveAll();
}

}  // namespace meshcut
