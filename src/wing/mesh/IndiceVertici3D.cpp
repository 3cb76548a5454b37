// CIndiceVertici3D: the tolerant x, y, z order and the binary search of the vertex index.
#include "wing/mesh/IndiceVertici3D.h"

#include <cmath>

#include "drawing/values/PtrArray.h"
#include "drawing/values/Tolerances3D.h"

namespace {

// -1 when key sorts before v, 1 after it, 0 equal: each coordinate decides only when it differs
// by more than the key tolerance.
int CompareVertex(const CPunto3D& key, const CPunto3D& v) {
  for (const double d : {key.x - v.x, key.y - v.y, key.z - v.z})
    if (std::fabs(d) > wing3d::kVertexKey) return d < 0.0 ? -1 : 1;
  return 0;
}

}  // namespace

wing::VertexRecord3D* CIndiceVertici3D::GetAt(int i) const { return PtrArrayGetItem(vertices_, i); }

int CIndiceVertici3D::Trova(const wing::VertexRecord3D& key, bool& found) const {
  found = false;
  int low = 0;
  int high = GetSize() - 1;
  int probe = 0;
  int last = -1;  // the last comparison; "before" (or none) inserts at the probe
  while (low <= high) {
    probe = (low + high) / 2;
    last = CompareVertex(key.point, vertices_[static_cast<std::size_t>(probe)]->point);
    if (last == 0) {
      found = true;
      return probe;
    }
    if (last < 0)
      high = probe - 1;
    else
      low = probe + 1;
  }
  return last > 0 ? probe + 1 : probe;
}

void CIndiceVertici3D::Inserisci(const wing::VertexRecord3D& record) {
  bool found = false;
  const int at = Trova(record, found);
  if (found) return;
  auto copy = std::make_unique<wing::VertexRecord3D>();
  copy->point = record.point;
  copy->accumulated = record.accumulated;
  vertices_.insert(vertices_.begin() + at, std::move(copy));
}
