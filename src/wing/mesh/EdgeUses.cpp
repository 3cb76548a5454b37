// wing::CountEdgeUses: vertices numbered through a flat index of their grid keys, then each edge
// as the pair of its end numbers in a second flat index whose value packs the edge's use count
// and the directions of its first two uses.
#include "wing/mesh/EdgeUses.h"

#include <cstdint>

#include "wing/ArrayOggetti3D.h"
#include "wing/MeshKey.h"
#include "wing/mesh/FlatKeyIndex.h"
#include "wing/mesh/VertexNumbering.h"

namespace wing {
namespace {

constexpr int kCorners = 3;
// A closed surface has about half as many vertices as triangles and 3/2 as many edges; the
// indexes are sized for that once and grow past it only for other surfaces.
constexpr std::size_t kVerticesPerTwoTriangles = 1;
constexpr std::size_t kEdgesPerTwoTriangles = 3;

// The value of an edge: its uses (1, 2, or 3 for three and more) in the low bits, then whether
// the first and the second use run it from the key's first end.
constexpr int kUsesMask = 3;
constexpr int kFirstForward = 4;
constexpr int kSecondForward = 8;

struct EdgeHash {
  std::size_t operator()(std::uint64_t k) const {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    return static_cast<std::size_t>(k ^ (k >> 33));
  }
};

}  // namespace

EdgeUseCounts CountEdgeUses(const CArrayOggetti3D& list) {
  const MeshKeyGrid grid(list.GetBox());
  const std::size_t n = static_cast<std::size_t>(list.GetSize());
  VertexNumbering vertices(n * kVerticesPerTwoTriangles / 2);
  FlatKeyIndex<std::uint64_t, EdgeHash> edges;
  edges.Reserve(n * kEdgesPerTwoTriangles / 2);
  for (int i = 0; i < list.GetSize(); ++i) {
    const CTriangolo3D& t = *list.GetAt(i);
    MeshVertexKey keys[kCorners];
    std::uint32_t ids[kCorners];
    for (int c = 0; c < kCorners; ++c) {
      keys[c] = grid.Vertex(t.v[c]);
      ids[c] = vertices.Number(keys[c]);
    }
    for (int e = 0; e < kCorners; ++e) {
      const int a = e, b = (e + 1) % kCorners;
      // As the edge map keys it: the larger end first, forward when that is where the edge starts.
      const bool forward = !(keys[a] < keys[b]);
      const std::uint32_t first = forward ? ids[a] : ids[b], second = forward ? ids[b] : ids[a];
      const std::uint64_t key = (static_cast<std::uint64_t>(first) << 32) | second;
      const auto [value, inserted] = edges.TryEmplace(key, 1 | (forward ? kFirstForward : 0));
      if (inserted) continue;
      const int uses = *value & kUsesMask;
      if (uses == 1) *value = (*value & ~kUsesMask) | 2 | (forward ? kSecondForward : 0);
      else if (uses == 2) *value = (*value & ~kUsesMask) | 3;
    }
  }
  EdgeUseCounts counts;
  for (const auto& entry : edges.Entries()) {
    const int uses = entry.value & kUsesMask;
    if (uses == 3)
      ++counts.overused;
    else if (uses == 1)
      ++counts.open;
    else if (((entry.value & kFirstForward) != 0) == ((entry.value & kSecondForward) != 0))
      ++counts.sameDirection;
  }
  return counts;
}

}  // namespace wing
