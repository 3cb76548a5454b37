// Quantised vertex and edge keys of the edge and vertex maps: coordinates rounded to a number of
// decimals fitted to the surface's size, as integers, so equal keys mean "the same vertex".
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "drawing/values/Punto3D.h"

class CBox3D;

namespace wing {

// A vertex rounded to the key grid: three integer multiples of the grid step.
struct MeshVertexKey {
  std::int64_t x = 0, y = 0, z = 0;
  friend bool operator==(const MeshVertexKey&, const MeshVertexKey&) = default;
  friend auto operator<=>(const MeshVertexKey&, const MeshVertexKey&) = default;
};

// An edge whatever the direction it is run in: the larger end (lexicographic on x, y, z) first,
// so (a, b) and (b, a) share one key. Both ends are kept whole: keys built from a sum of the
// ends would let distinct edges meet.
struct MeshEdgeKey {
  MeshVertexKey first, second;
  friend bool operator==(const MeshEdgeKey&, const MeshEdgeKey&) = default;
};

struct MeshVertexKeyHash {
  std::size_t operator()(const MeshVertexKey& k) const;
};
struct MeshEdgeKeyHash {
  std::size_t operator()(const MeshEdgeKey& k) const;
};

// The rounding of one map. Decimals: 12 - log10(largest box size), truncated toward zero (a
// 1000 mm surface keeps 9, 1500 mm keeps 8); a box of no size keeps 12. The count is lowered
// further when the largest coordinate would not fit a 64-bit integer at that precision.
class MeshKeyGrid {
 public:
  MeshKeyGrid() = default;
  explicit MeshKeyGrid(const CBox3D& box);

  int Decimals() const { return decimals_; }
  // Ends of the range and non-finite values clamp to the extreme integers, so junk coordinates
  // still give a key (it just never meets a real vertex).
  MeshVertexKey Vertex(const CPunto3D& p) const;
  // v moved onto the grid (v itself when it does not fit it): coordinates with one key become
  // one double, so they stay one value through any later rounding, e.g. to floats.
  double Snap(double v) const;
  // The key of the edge (a, b); forward tells whether a is the key's first end.
  MeshEdgeKey Edge(const CPunto3D& a, const CPunto3D& b, bool* forward = nullptr) const;

 private:
  std::int64_t Round(double v) const;

  int decimals_ = kDefaultDecimals;
  double scale_ = 1e12;
  static constexpr int kDefaultDecimals = 12;
};

}  // namespace wing
