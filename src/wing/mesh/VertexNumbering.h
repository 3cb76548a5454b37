// wing::VertexNumbering: numbers grid keys of mesh vertices 0, 1, 2, ... in the order they first
// come, through a flat key index. Two small caches go first: the keys of the last triangle (the
// triangles of stitched strips share two corners with the one before them) and a few thousand
// recent keys by hash (a strip shares its other side with the strip before it), so the large
// index is mostly only written.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/mesh/FlatKeyIndex.h"
#include "wing/mesh/MeshKey.h"
#include "wing/mesh/TrianglePieces.h"

namespace wing {

// The triangles NumberCorners reads: a triangle list, or lists read as one.
inline std::size_t TriangleCount(const CArrayOggetti3D& list) { return static_cast<std::size_t>(list.GetSize()); }
inline const CPunto3D& CornerPoint(const CArrayOggetti3D& list, std::size_t i, int c) {
  return list.GetAt(static_cast<int>(i))->v[c];
}
inline std::size_t TriangleCount(const TrianglePieces& pieces) { return pieces.Size(); }
inline CPunto3D CornerPoint(const TrianglePieces& pieces, std::size_t i, int c) { return pieces.Vertex(i, c); }

class VertexNumbering {
 public:
  explicit VertexNumbering(std::size_t expected) : cache_(kCacheSlots) { keys_.Reserve(expected); }

  // The hash Number and Prefetch take for key.
  static std::uint32_t Hash(const MeshVertexKey& key) { return Index::HashOf(key); }
  // The number of key, a new one when key is new.
  std::uint32_t Number(const MeshVertexKey& key) { return Number(key, Hash(key)); }
  std::uint32_t Number(const MeshVertexKey& key, std::uint32_t hash) {
    for (std::size_t r = 0; r < kRecent; ++r)
      if (recentKeys_[r] == key && recentIds_[r] != kNone) return Remember(key, recentIds_[r]);
    CacheSlot& slot = cache_[hash & (kCacheSlots - 1)];
    if (slot.id == kNone || !(slot.key == key)) {
      slot.key = key;
      slot.id = static_cast<std::uint32_t>(*keys_.TryEmplace(key, static_cast<int>(keys_.Size()), hash).first);
    }
    return Remember(key, slot.id);
  }
  // Fetches ahead what numbering a key of this hash will read.
  [[gnu::always_inline]] void Prefetch(std::uint32_t hash) const { keys_.Prefetch(hash); }

  // Numbers every corner of list (a triangle list or TrianglePieces) in order (k = triangle * 3 +
  // corner) on grid and calls use(k, key, number) for each. The keys of the next few corners are made ahead and their
  // buckets fetched, so that the index's memory is there when their turn comes.
  template <typename List, typename Use>
  void NumberCorners(const List& list, const MeshKeyGrid& grid, Use&& use) {
    const std::size_t total = TriangleCount(list) * kCorners;
    MeshVertexKey ahead[kLookahead];
    std::uint32_t hashes[kLookahead];
    auto prepare = [&](std::size_t k) {
      const MeshVertexKey& key = ahead[k % kLookahead] =
          grid.Vertex(CornerPoint(list, k / kCorners, static_cast<int>(k % kCorners)));
      // A key among the kRecent before it is numbered from the recent keys: no hash, no bucket.
      for (std::size_t r = 1; r <= kRecent && r <= k; ++r)
        if (ahead[(k - r) % kLookahead] == key) return;
      hashes[k % kLookahead] = Hash(key);
      Prefetch(hashes[k % kLookahead]);
    };
    for (std::size_t k = 0; k < std::min(total, kLookahead); ++k) prepare(k);
    for (std::size_t k = 0; k < total; ++k) {
      const MeshVertexKey key = ahead[k % kLookahead];
      const std::uint32_t hash = hashes[k % kLookahead];
      if (k + kLookahead < total) prepare(k + kLookahead);
      use(k, key, Number(key, hash));
    }
  }
  std::size_t Size() const { return keys_.Size(); }
  // The key numbered id.
  const MeshVertexKey& Key(std::uint32_t id) const { return keys_.Entries()[id].key; }

 private:
  using Index = FlatKeyIndex<MeshVertexKey, MeshVertexKeyHash>;
  static constexpr std::size_t kRecent = 3;
  static constexpr std::size_t kCorners = 3;
  static constexpr std::size_t kLookahead = 16;     // corners whose keys are made ahead
  static constexpr std::size_t kCacheSlots = 4096;  // a power of two
  static constexpr std::uint32_t kNone = ~0u;

  struct CacheSlot {
    MeshVertexKey key;
    std::uint32_t id = kNone;
  };

  std::uint32_t Remember(const MeshVertexKey& key, std::uint32_t id) {
    recentKeys_[next_] = key;
    recentIds_[next_] = id;
    next_ = (next_ + 1) % kRecent;
    return id;
  }

  Index keys_;
  std::vector<CacheSlot> cache_;
  MeshVertexKey recentKeys_[kRecent];
  std::uint32_t recentIds_[kRecent] = {kNone, kNone, kNone};
  std::size_t next_ = 0;
};

}  // namespace wing
