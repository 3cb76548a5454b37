// The mesh checker of the wing library: whether a triangle list is a closed, consistently
// oriented surface, as the tests and the mold code need to know before a surface is written.
#pragma once

class CArrayOggetti3D;
class CStlParte;

namespace wing {

class TrianglePieces;

struct MeshCheckResult {
  int triangles = 0;
  int openEdges = 0;           // edges of one triangle only
  int sameDirectionEdges = 0;  // edges whose two triangles run them the same way (they disagree)
  int overusedEdges = 0;       // edges of three or more triangles
  int degenerateFacets = 0;    // coincident vertices or no normal
  // Sum over the triangles of the signed tetrahedron volumes against one vertex, in mm^3 (the
  // enclosed volume when the surface is closed): positive when its triangles face outward.
  double signedVolume = 0.0;

  // Closed, every edge shared by exactly two triangles running it opposite ways, no degenerate
  // facet, and facing outward (positive volume).
  bool IsClosedOutward() const {
    return openEdges == 0 && sameDirectionEdges == 0 && overusedEdges == 0 && degenerateFacets == 0 &&
           signedVolume > 0.0;
  }
};

MeshCheckResult CheckMesh(const CArrayOggetti3D& list);
MeshCheckResult CheckMesh(const CStlParte& part);
// The lists read as one, their reflection included when they have one: a full wing checked from
// its right half.
MeshCheckResult CheckMesh(const TrianglePieces& triangles);

}  // namespace wing
