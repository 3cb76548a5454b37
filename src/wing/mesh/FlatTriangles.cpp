// Flat triangles (three distinct vertices on one line) removed by splitting the neighbour across
// their long edge at the middle vertex: the surface keeps its shape and its edges stay shared.
#include <array>
#include <utility>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/Triangolo3D.h"
#include "wing/geometry3d/Vector3D.h"
#include "wing/mesh/EdgeMap.h"

namespace {

constexpr int kCorners = 3;

// Flat triangle T = (A, B, M in some order), M between A and B; N the neighbour across A B.
// N's vertex A becomes M, and T becomes (M, A, C) with C N's third vertex: T and N now halve the
// old N. False when T is not flat or has no usable neighbour; nothing is changed then.
bool SplitNeighbour(CTriangolo3D& t, const CMappaSpigoli3D& map) {
  int middle = 0;
  if (!t.GetVerticeIntermedio(middle)) return false;
  // The long edge runs from the vertex after the middle one to the vertex before it.
  const int l = (middle + 1) % kCorners;
  const CPunto3D a = t.v[l];
  const CPunto3D b = t.v[(l + 1) % kCorners];
  const CPunto3D m = t.v[middle];
  int position = -1;
  CTriangolo3D* n = map.GetVicino(a, b, &t, position);
  if (!n || n == &t || n->IsNormaleNulla()) return false;
  const wing::MeshKeyGrid& grid = map.GetGrid();
  const std::array<wing::MeshVertexKey, 3> keys{grid.Vertex(a), grid.Vertex(b), grid.Vertex(m)};
  int atA = -1, atC = -1;
  for (int i = 0; i < kCorners; ++i) {
    const wing::MeshVertexKey k = grid.Vertex(n->v[i]);
    if (k == keys[0] && atA < 0)
      atA = i;
    else if (!(k == keys[1]) && !(k == keys[2]) && atC < 0)
      atC = i;
  }
  if (atA < 0 || atC < 0) return false;
  const CPunto3D c = n->v[atC];
  const CPunto3D faceNormal = n->GetNormale();
  n->v[atA] = m;
  n->Invalida();
  t.v[0] = m;
  t.v[1] = a;
  t.v[2] = c;
  t.Invalida();
  // Both halves lie in N's plane; the new T faces as N did even when N disagreed with T.
  if (wing::Dot3D(t.GetNormale(), faceNormal) < 0.0) {
    std::swap(t.v[1], t.v[2]);
    t.Invalida();
  }
  return true;
}

}  // namespace

int CArrayOggetti3D::ContaTriangoliPiatti() const {
  int count = 0;
  int middle = 0;
  for (int i = 0; i < GetSize(); ++i) count += GetAt(i)->GetVerticeIntermedio(middle) ? 1 : 0;
  return count;
}

bool CArrayOggetti3D::EliminaTriangoliPiatti() {
  const int flat = ContaTriangoliPiatti();
  if (flat == 0) return true;
  CMappaSpigoli3D map;
  return map.RibaltaTriangoliPiatti(*this, flat);
}

bool CMappaSpigoli3D::RibaltaTriangoliPiatti(CArrayOggetti3D& list, int passLimit) {
  if (passLimit < 0) passLimit = list.ContaTriangoliPiatti();
  if (GetKeyCount() == 0) Costruisci(list, kEndsKey);
  // Each split changes two triangles, so the map is rebuilt and the walk starts over.
  for (int pass = 0; pass < passLimit; ++pass) {
    bool changed = false;
    for (int i = 0; i < list.GetSize() && !changed; ++i) changed = SplitNeighbour(*list.GetAt(i), *this);
    if (!changed) break;
    Costruisci(list, keyForm_);
  }
  return list.ContaTriangoliPiatti() == 0;
}
