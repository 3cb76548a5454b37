// CSezionePiano: the section of a triangle surface by a plane y = const, its cut segments chained
// into polylines (open chains from edge to edge of an open skin, or closed loops of a solid).
#pragma once

#include "drawing/values/Punto3D.h"
#include "wing/geometry3d/ArrayPoligoni3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"

class CStlParte;

namespace wing {

enum class ChainMode { OpenChain, ClosedLoop };

}  // namespace wing

class CSezionePiano {
 public:
  const CStlParte* sourcePart = nullptr;
  CArrayPoligoni3D* output = nullptr;
  CPunto3D planePoint;
  CPunto3D planeNormal{0.0, 1.0, 0.0};
  CArrayPunti3D starts, ends;  // start and end of each cut segment, in step

  // Cuts part with the plane through point with normal (0, 1, 0) and chains the pieces into out
  // (emptied first). False when the plane cuts 2 triangles or fewer.
  bool Sezione(const CStlParte& part, const CPunto3D& point, CArrayPoligoni3D& out, wing::ChainMode mode);

 private:
  void RemoveDuplicateSegments();
  void ChainOpen();
  void ChainClosed();
  void RimuoviSegmento(int i);
};
