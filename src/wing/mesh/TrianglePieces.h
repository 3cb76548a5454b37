// wing::TrianglePieces: several triangle lists read as one, in order, optionally followed by their
// reflection in y = 0 (each reflected triangle facing outward again), so that a full wing can be
// checked and written from its right half without the left half ever being stored.
#pragma once
#include <cstddef>
#include <vector>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/Box3D.h"

namespace wing {

class TrianglePieces {
 public:
  TrianglePieces() = default;
  explicit TrianglePieces(const CArrayOggetti3D& list) { Add(list); }

  // Appends list's triangles (kept by reference: the list must outlive this).
  void Add(const CArrayOggetti3D& list);
  // Every triangle added is followed, after the last one, by its reflection in y = 0: vertices
  // (x, -y, z) in the order V0, V2, V1.
  void MirrorY() { mirrored_ = true; }
  bool IsMirrored() const { return mirrored_; }
  // The same lists without their reflection.
  TrianglePieces StoredHalf() const {
    TrianglePieces half = *this;
    half.mirrored_ = false;
    return half;
  }

  // Triangles in all, the reflections included.
  std::size_t Size() const { return mirrored_ ? 2 * stored_ : stored_; }
  // Corner c (0, 1, 2) of triangle i.
  CPunto3D Vertex(std::size_t i, int c) const {
    if (i < stored_) return Stored(i).v[c];
    const CPunto3D& p = Stored(i - stored_).v[kReflectedCorner[c]];
    return CPunto3D(p.x, -p.y, p.z);
  }
  // Triangle i: a stored one as it is, a reflection built into scratch (with no cached values).
  const CTriangolo3D& Triangle(std::size_t i, CTriangolo3D& scratch) const;
  // The extremes over every vertex, the reflections included; empty without triangles.
  CBox3D GetBox() const;

 private:
  static constexpr int kReflectedCorner[3] = {0, 2, 1};

  const CTriangolo3D& Stored(std::size_t i) const {
    std::size_t p = 0;
    while (i >= ends_[p]) ++p;
    const std::size_t first = p == 0 ? 0 : ends_[p - 1];
    return *lists_[p]->GetAt(static_cast<int>(i - first));
  }

  std::vector<const CArrayOggetti3D*> lists_;
  std::vector<std::size_t> ends_;  // one past each list's last triangle
  std::size_t stored_ = 0;
  bool mirrored_ = false;
};

}  // namespace wing
