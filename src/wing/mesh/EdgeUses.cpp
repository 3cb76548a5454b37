// wing::CountEdgeUses: vertices numbered through a flat index of their grid keys, then each edge
// in the list of its first end's edges, as its second end with a state that packs the edge's use
// count and the directions of its first two uses.
#include "wing/mesh/EdgeUses.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/mesh/MeshKey.h"
#include "wing/mesh/VertexNumbering.h"

namespace wing {
namespace {

constexpr int kCorners = 3;
// A closed surface without holes through it has half as many vertices as triangles, and two
// more; the vertex index is sized for that once and grows past it only for other surfaces.
constexpr std::size_t kTrianglesPerVertex = 2;
constexpr std::size_t kVerticesBeyondHalf = 2;
// An open surface has more (a half wing: half its root outline): a little room beyond, so that
// the index does not grow into a copy of itself for a few vertices.
constexpr std::size_t kSpareVerticesPerTriangles = 64;

// The state of an edge: its uses (1, 2, or 3 for three and more) in the low bits, then whether
// the first and the second use run it from the key's first end.
constexpr std::uint32_t kUsesMask = 3;
constexpr std::uint32_t kFirstForward = 4;
constexpr std::uint32_t kSecondForward = 8;

std::uint32_t AddUse(std::uint32_t state, bool forward) {
  switch (state & kUsesMask) {
    case 0:
      return 1u | (forward ? kFirstForward : 0u);
    case 1:
      return (state & ~kUsesMask) | 2u | (forward ? kSecondForward : 0u);
    default:
      return (state & ~kUsesMask) | 3u;
  }
}

void Classify(std::uint32_t state, EdgeUseCounts& counts) {
  const std::uint32_t uses = state & kUsesMask;
  if (uses == 3)
    ++counts.overused;
  else if (uses == 1)
    ++counts.open;
  else if (((state & kFirstForward) != 0) == ((state & kSecondForward) != 0))
    ++counts.sameDirection;
}

// Calls visit(state, first end, second end) for every edge of list, on the key grid of box, once
// every corner is numbered; ySign receives the sign of each vertex's grid y (-1, 0, 1).
template <typename List, typename Visit>
void VisitEdges(const List& list, const CBox3D& box, std::vector<std::int8_t>& ySign, Visit&& visit) {
  const std::size_t n = TriangleCount(list);
  ySign.clear();
  // First the vertex of every corner and the direction of every edge; the vertex index is gone
  // before the edges are counted.
  std::vector<std::uint32_t> corner(n * kCorners);
  std::vector<std::uint8_t> forwardEdges(n);  // bit e: edge e starts at the larger end
  {
    const MeshKeyGrid grid(box);
    VertexNumbering vertices(n / kTrianglesPerVertex + n / kSpareVerticesPerTriangles + kVerticesBeyondHalf);
    MeshVertexKey keys[kCorners];
    vertices.NumberCorners(list, grid, [&](std::size_t k, const MeshVertexKey& key, std::uint32_t v) {
      corner[k] = v;
      if (v == ySign.size()) ySign.push_back(static_cast<std::int8_t>((key.y > 0) - (key.y < 0)));
      const std::size_t i = k / kCorners, c = k % kCorners;
      keys[c] = key;
      if (c + 1 < kCorners) return;
      // As the edge map keys an edge: the larger end first, forward when the edge starts there.
      for (int e = 0; e < kCorners; ++e)
        if (!(keys[e] < keys[(e + 1) % kCorners])) forwardEdges[i] |= static_cast<std::uint8_t>(1u << e);
    });
  }
  // Each edge under its first end, as the vertex's list of (second end, state): one pass counts the
  // room each vertex needs, the next fills it; a vertex's edges are few, so a list is searched
  // from its start.
  struct Edge {
    std::uint32_t second;
    std::uint32_t state;
  };
  auto ends = [&](std::size_t i, int e, std::uint32_t& first, std::uint32_t& second) {
    const std::uint32_t a = corner[i * kCorners + static_cast<std::size_t>(e)];
    const std::uint32_t b = corner[i * kCorners + static_cast<std::size_t>((e + 1) % kCorners)];
    const bool forward = (forwardEdges[i] >> e) & 1u;
    first = forward ? a : b;
    second = forward ? b : a;
    return forward;
  };
  std::size_t vertexCount = 0;
  for (const std::uint32_t v : corner) vertexCount = std::max<std::size_t>(vertexCount, v + 1u);
  std::vector<std::uint32_t> start(vertexCount + 1, 0), filled(vertexCount, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (int e = 0; e < kCorners; ++e) {
      std::uint32_t first = 0, second = 0;
      ends(i, e, first, second);
      ++start[first + 1];
    }
  for (std::size_t v = 0; v < vertexCount; ++v) start[v + 1] += start[v];
  std::vector<Edge> edges(n * kCorners);
  for (std::size_t i = 0; i < n; ++i)
    for (int e = 0; e < kCorners; ++e) {
      std::uint32_t first = 0, second = 0;
      const bool forward = ends(i, e, first, second);
      Edge* list = edges.data() + start[first];
      Edge* const end = list + filled[first];
      while (list != end && list->second != second) ++list;
      if (list == end) {
        *list = Edge{second, 0};
        ++filled[first];
      }
      list->state = AddUse(list->state, forward);
    }
  for (std::size_t v = 0; v < vertexCount; ++v)
    for (std::uint32_t k = start[v]; k < start[v] + filled[v]; ++k)
      visit(edges[k].state, static_cast<std::uint32_t>(v), edges[k].second);
}

template <typename List>
EdgeUseCounts Count(const List& list, const CBox3D& box) {
  EdgeUseCounts counts;
  std::vector<std::int8_t> ySign;
  VisitEdges(list, box, ySign, [&](std::uint32_t state, std::uint32_t, std::uint32_t) { Classify(state, counts); });
  return counts;
}

// The counts of a half and its reflection in y = 0 from the half alone, when no vertex of the half
// lies below y = 0 on the key grid (false otherwise). The reflection then meets the half only in
// the vertices at y = 0: an edge with an end above is counted for itself and its reflected twin,
// which is used as often and the same ways round; an edge with both ends at y = 0 is its own twin,
// each use of the half met by one the other way round, so it is overused when the half uses it
// twice or more and sound when once.
bool CountFromHalf(const TrianglePieces& pieces, EdgeUseCounts& counts) {
  std::vector<std::int8_t> ySign;
  EdgeUseCounts half;
  VisitEdges(pieces.StoredHalf(), pieces.GetBox(), ySign, [&](std::uint32_t state, std::uint32_t a, std::uint32_t b) {
    if (ySign[a] != 0 || ySign[b] != 0) {
      Classify(state, half);  // the edge
      Classify(state, half);  // its twin
      return;
    }
    if ((state & kUsesMask) >= 2) ++half.overused;
  });
  if (std::find(ySign.begin(), ySign.end(), std::int8_t{-1}) != ySign.end()) return false;
  counts = half;
  return true;
}

}  // namespace

EdgeUseCounts CountEdgeUses(const CArrayOggetti3D& list) { return Count(list, list.GetBox()); }

EdgeUseCounts CountEdgeUses(const TrianglePieces& pieces) {
  EdgeUseCounts counts;
  if (pieces.IsMirrored() && CountFromHalf(pieces, counts)) return counts;
  return Count(pieces, pieces.GetBox());
}

}  // namespace wing
