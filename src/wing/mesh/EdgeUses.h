// wing::CountEdgeUses: the closed-surface counts of a triangle list (edges of one triangle, edges
// two triangles run the same way, edges of three or more), on the edge map's key grid but with
// vertices numbered first, so an edge costs two numbers instead of two whole keys.
#pragma once

class CArrayOggetti3D;

namespace wing {

class TrianglePieces;

struct EdgeUseCounts {
  int open = 0;
  int sameDirection = 0;
  int overused = 0;
};

// The same counts as CMappaSpigoli3D::Verifica on a map built over list.
EdgeUseCounts CountEdgeUses(const CArrayOggetti3D& list);
// The same over lists read as one (on the key grid of their common box).
EdgeUseCounts CountEdgeUses(const TrianglePieces& pieces);

}  // namespace wing
