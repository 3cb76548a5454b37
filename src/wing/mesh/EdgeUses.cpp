// wing::CountEdgeUses: vertices numbered through a flat index of their grid keys, then each edge
// as the pair of its end numbers in an open-addressed table whose slots pack the edge's use count
// and the directions of its first two uses.
#include "wing/mesh/EdgeUses.h"

#include <cstdint>
#include <vector>

#include "wing/ArrayOggetti3D.h"
#include "wing/MeshKey.h"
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
constexpr std::uint32_t kUsesMask = 3;
constexpr std::uint32_t kFirstForward = 4;
constexpr std::uint32_t kSecondForward = 8;

struct EdgeHash {
  std::size_t operator()(std::uint64_t k) const {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdULL;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ULL;
    return static_cast<std::size_t>(k ^ (k >> 33));
  }
};

// Open addressing on the two end numbers, each slot holding its edge's state (0: empty).
class EdgeTable {
 public:
  explicit EdgeTable(std::size_t expected) : slots_(SlotsFor(expected)) {}

  void Use(std::uint32_t first, std::uint32_t second, bool forward) {
    if ((used_ + 1) * kMaxLoadDenominator > slots_.size() * kMaxLoadNumerator) Grow();
    const std::uint64_t key = (static_cast<std::uint64_t>(first) << 32) | second;
    Slot& s = Find(slots_, key);
    const std::uint32_t uses = s.state & kUsesMask;
    if (uses == 0) {
      s = Slot{key, 1u | (forward ? kFirstForward : 0u)};
      ++used_;
    } else if (uses == 1) {
      s.state = (s.state & ~kUsesMask) | 2u | (forward ? kSecondForward : 0u);
    } else if (uses == 2) {
      s.state = (s.state & ~kUsesMask) | 3u;
    }
  }

  EdgeUseCounts Counts() const {
    EdgeUseCounts counts;
    for (const Slot& s : slots_) {
      const std::uint32_t uses = s.state & kUsesMask;
      if (uses == 3)
        ++counts.overused;
      else if (uses == 1)
        ++counts.open;
      else if (uses == 2 && ((s.state & kFirstForward) != 0) == ((s.state & kSecondForward) != 0))
        ++counts.sameDirection;
    }
    return counts;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t state = 0;
  };
  static constexpr std::size_t kMaxLoadNumerator = 7;
  static constexpr std::size_t kMaxLoadDenominator = 10;
  static constexpr std::size_t kFewestSlots = 16;

  static std::size_t SlotsFor(std::size_t n) {
    std::size_t slots = kFewestSlots;
    while (n * kMaxLoadDenominator > slots * kMaxLoadNumerator) slots *= 2;
    return slots;
  }
  static Slot& Find(std::vector<Slot>& slots, std::uint64_t key) {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = EdgeHash{}(key) & mask;; at = (at + 1) & mask)
      if (slots[at].state == 0 || slots[at].key == key) return slots[at];
  }
  void Grow() {
    std::vector<Slot> larger(slots_.size() * 2);
    for (const Slot& s : slots_)
      if (s.state != 0) Find(larger, s.key) = s;
    slots_.swap(larger);
  }

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace

EdgeUseCounts CountEdgeUses(const CArrayOggetti3D& list) {
  const std::size_t n = static_cast<std::size_t>(list.GetSize());
  // First the vertex of every corner and the direction of every edge; the vertex index is gone
  // before the edges are counted.
  std::vector<std::uint32_t> corner(n * kCorners);
  std::vector<std::uint8_t> forwardEdges(n);  // bit e: edge e starts at the larger end
  {
    const MeshKeyGrid grid(list.GetBox());
    VertexNumbering vertices(n * kVerticesPerTwoTriangles / 2);
    for (std::size_t i = 0; i < n; ++i) {
      const CTriangolo3D& t = *list.GetAt(static_cast<int>(i));
      MeshVertexKey keys[kCorners];
      for (int c = 0; c < kCorners; ++c) {
        keys[c] = grid.Vertex(t.v[c]);
        corner[i * kCorners + static_cast<std::size_t>(c)] = vertices.Number(keys[c]);
      }
      // As the edge map keys an edge: the larger end first, forward when the edge starts there.
      for (int e = 0; e < kCorners; ++e)
        if (!(keys[e] < keys[(e + 1) % kCorners])) forwardEdges[i] |= static_cast<std::uint8_t>(1u << e);
    }
  }
  EdgeTable edges(n * kEdgesPerTwoTriangles / 2);
  for (std::size_t i = 0; i < n; ++i)
    for (int e = 0; e < kCorners; ++e) {
      const std::uint32_t a = corner[i * kCorners + static_cast<std::size_t>(e)];
      const std::uint32_t b = corner[i * kCorners + static_cast<std::size_t>((e + 1) % kCorners)];
      const bool forward = (forwardEdges[i] >> e) & 1u;
      edges.Use(forward ? a : b, forward ? b : a, forward);
    }
  return edges.Counts();
}

}  // namespace wing
