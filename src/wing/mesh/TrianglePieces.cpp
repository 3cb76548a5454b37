// wing::TrianglePieces: the lists joined by their end counts, reflected triangles built on
// demand, and the box over every vertex.
#include "wing/mesh/TrianglePieces.h"

#include <algorithm>

namespace wing {

void TrianglePieces::Add(const CArrayOggetti3D& list) {
  if (list.GetSize() == 0) return;
  lists_.push_back(&list);
  stored_ += static_cast<std::size_t>(list.GetSize());
  ends_.push_back(stored_);
}

const CTriangolo3D& TrianglePieces::Triangle(std::size_t i, CTriangolo3D& scratch) const {
  if (i < stored_) return Stored(i);
  for (int c = 0; c < 3; ++c) scratch.v[c] = Vertex(i, c);
  scratch.Invalida();
  return scratch;
}

CBox3D TrianglePieces::GetBox() const {
  if (stored_ == 0) return CBox3D();
  const CPunto3D first = Vertex(0, 0);
  CBox3D box{first.x, first.x, first.y, first.y, first.z, first.z};
  for (std::size_t i = 0; i < stored_; ++i)
    for (const CPunto3D& p : Stored(i).v) {
      box.xmin = std::min(box.xmin, p.x);
      box.xmax = std::max(box.xmax, p.x);
      box.ymin = std::min(box.ymin, p.y);
      box.ymax = std::max(box.ymax, p.y);
      box.zmin = std::min(box.zmin, p.z);
      box.zmax = std::max(box.zmax, p.z);
    }
  if (mirrored_) {
    // The reflections' y run from -ymax to -ymin.
    const double ymin = box.ymin;
    box.ymin = std::min(box.ymin, -box.ymax);
    box.ymax = std::max(box.ymax, -ymin);
  }
  return box;
}

}  // namespace wing
