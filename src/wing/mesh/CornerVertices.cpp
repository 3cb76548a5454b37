// wing::CornerVertices: vertex numbers from the grid keys (VertexNumbering), the corners of each vertex
// sorted into one array by counting, and the edge neighbour found among the corners of one end.
#include "wing/mesh/CornerVertices.h"

#include <limits>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/mesh/MeshKey.h"
#include "wing/mesh/VertexNumbering.h"

namespace wing {
namespace {

constexpr std::size_t kCorners = 3;
constexpr std::size_t kTrianglesPerVertex = 2;  // on a closed surface, about

}  // namespace

bool CornerVertices::Build(const CArrayOggetti3D& list) {
  vertexOfCorner_.clear();
  firstCorner_.clear();
  corners_.clear();
  const std::size_t n = static_cast<std::size_t>(list.GetSize());
  if (n * kCorners > std::numeric_limits<std::uint32_t>::max()) return false;
  const MeshKeyGrid grid(list.GetBox());
  vertexOfCorner_.resize(n * kCorners);
  std::vector<std::uint32_t> counts;
  counts.reserve(n / kTrianglesPerVertex + 1);
  {
    VertexNumbering numbers(n / kTrianglesPerVertex + 1);
    numbers.NumberCorners(list, grid, [&](std::size_t k, const MeshVertexKey&, std::uint32_t v) {
      if (v == counts.size()) counts.push_back(0);
      vertexOfCorner_[k] = v;
      ++counts[v];
    });
  }
  firstCorner_.resize(counts.size() + 1);
  std::uint32_t sum = 0;
  for (std::size_t v = 0; v < counts.size(); ++v) {
    firstCorner_[v] = sum;
    sum += counts[v];
    counts[v] = firstCorner_[v];  // from here on: where the vertex's next corner goes
  }
  firstCorner_.back() = sum;
  corners_.resize(sum);
  for (std::size_t k = 0; k < vertexOfCorner_.size(); ++k)
    corners_[counts[vertexOfCorner_[k]]++] = static_cast<std::uint32_t>(k);
  return true;
}

int CornerVertices::NeighbourAcross(std::size_t t, int e) const {
  const std::uint32_t a = VertexOf(t, e), b = VertexOf(t, (e + 1) % 3);
  // Every triangle edge between a and b has a corner at a: it starts there, or (when a != b) it
  // ends there. The first two in list order are the two sides the edge map fills.
  std::size_t uses = 0, first = 0, second = 0;
  for (const std::uint32_t k : CornersAt(a)) {
    const std::size_t s = k / kCorners, base = s * kCorners, c = k - base;
    // The corners after and before k in its triangle.
    const std::size_t next = c == kCorners - 1 ? base : k + 1, previous = c == 0 ? base + kCorners - 1 : k - 1;
    const bool starts = vertexOfCorner_[next] == b;
    const bool ends = a != b && vertexOfCorner_[previous] == b;
    for (const bool use : {ends, starts}) {
      if (!use) continue;
      if (++uses > 2) return -1;  // three or more: no single neighbour
      (uses == 1 ? first : second) = s;
    }
  }
  if (uses != 2) return -1;
  const std::size_t other = first == t ? second : first;
  return other == t ? -1 : static_cast<int>(other);
}

}  // namespace wing
