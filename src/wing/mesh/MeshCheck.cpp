// The mesh checker: edge counts over the list (on the edge map's key grid), degenerate facets and
// the signed volume (divergence theorem over the triangles).
#include "wing/mesh/MeshCheck.h"

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/Vector3D.h"
#include "wing/mesh/EdgeUses.h"
#include "wing/mesh/TrianglePieces.h"
#include "wing/stl/StlFile.h"

namespace wing {

namespace {

constexpr double kTetrahedronVolume = 1.0 / 6.0;  // of the parallelepiped a triple product spans

// The result of the triangles with their edge counts.
MeshCheckResult Measure(const TrianglePieces& triangles, const EdgeUseCounts& edges) {
  MeshCheckResult result;
  result.triangles = static_cast<int>(triangles.Size());
  result.openEdges = edges.open;
  result.sameDirectionEdges = edges.sameDirection;
  result.overusedEdges = edges.overused;
  // Measured from a vertex of the mesh rather than the origin: far from the origin the terms
  // would be large and cancel.
  const CPunto3D apex = triangles.Size() > 0 ? triangles.Vertex(0, 0) : CPunto3D();
  double volume = 0.0;
  CTriangolo3D scratch;
  for (std::size_t i = 0; i < triangles.Size(); ++i) {
    const CTriangolo3D& t = triangles.Triangle(i, scratch);
    if (t.IsDegenere()) ++result.degenerateFacets;
    CPunto3D cross;
    ProdottoVettoriale3D(cross, CPunto3D::Differenza(t.v[1], apex), CPunto3D::Differenza(t.v[2], apex));
    volume += Dot3D(CPunto3D::Differenza(t.v[0], apex), cross);
  }
  result.signedVolume = volume * kTetrahedronVolume;
  return result;
}

}  // namespace

MeshCheckResult CheckMesh(const CArrayOggetti3D& list) { return Measure(TrianglePieces(list), CountEdgeUses(list)); }

MeshCheckResult CheckMesh(const TrianglePieces& triangles) { return Measure(triangles, CountEdgeUses(triangles)); }

MeshCheckResult CheckMesh(const CStlParte& part) { return CheckMesh(part.triangles_); }

}  // namespace wing
