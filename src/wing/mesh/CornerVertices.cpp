// wing::CornerVertices: vertex numbers from the grid keys (VertexNumbering), the corners of each vertex
// sorted into one array by counting, and the edge neighbour found among the corners of one end.
#include "wing/mesh/CornerVertices.h"

#include <algorithm>
#include <limits>

#include "wing/ArrayOggetti3D.h"
#include "wing/MeshKey.h"
#include "wing/mesh/VertexNumbering.h"

namespace wing {
namespace {

constexpr std::size_t kCorners = 3;
constexpr std::size_t kTrianglesPerVertex = 2;  // on a closed surface, about
constexpr std::size_t kLookahead = 16;           // corners whose keys are made ahead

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
    // The keys of the next few corners are made ahead and their buckets fetched, so that the
    // index's memory is there when their turn comes.
    const std::size_t total = n * kCorners;
    MeshVertexKey ahead[kLookahead];
    std::uint32_t hashes[kLookahead];
    auto prepare = [&](std::size_t k) {
      ahead[k % kLookahead] = grid.Vertex(list.GetAt(static_cast<int>(k / kCorners))->v[k % kCorners]);
      hashes[k % kLookahead] = VertexNumbering::Hash(ahead[k % kLookahead]);
      numbers.Prefetch(hashes[k % kLookahead]);
    };
    for (std::size_t k = 0; k < std::min(total, kLookahead); ++k) prepare(k);
    for (std::size_t k = 0; k < total; ++k) {
      const MeshVertexKey key = ahead[k % kLookahead];
      const std::uint32_t hash = hashes[k % kLookahead];
      if (k + kLookahead < total) prepare(k + kLookahead);
      const std::uint32_t v = numbers.Number(key, hash);
      if (v == counts.size()) counts.push_back(0);
      vertexOfCorner_[k] = v;
      ++counts[v];
    }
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
    const std::size_t s = k / kCorners, c = k % kCorners;
    const bool starts = VertexOf(s, static_cast<int>((c + 1) % kCorners)) == b;
    const bool ends = a != b && VertexOf(s, static_cast<int>((c + 2) % kCorners)) == b;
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
