// The flat hash index of the mesh maps against a standard map as the model: random inserts,
// erases (whose backward shift must keep every later key findable) and lookups, with keys
// crowded into a few buckets; and the edge map's neighbour by position against its neighbour by key.
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/mesh/FlatKeyIndex.h"
#include "wing/mesh/MeshKey.h"

namespace flat_key_index_test {

// Few distinct hash values, so probe runs are long and erases shift many buckets.
struct CrowdedHash {
  std::size_t operator()(const wing::MeshVertexKey& k) const { return static_cast<std::size_t>(k.x % 5); }
};

struct ModelHash {
  std::size_t operator()(const wing::MeshVertexKey& k) const { return std::hash<std::int64_t>{}(k.x); }
};

TEST(FlatKeyIndex, AgreesWithAStandardMapThroughInsertsAndErases) {
  wing::FlatKeyIndex<wing::MeshVertexKey, CrowdedHash> index;
  std::unordered_map<wing::MeshVertexKey, int, ModelHash> model;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> keyOf(0, 300), action(0, 2);
  for (int step = 0; step < 20000; ++step) {
    const wing::MeshVertexKey key{keyOf(random), 1, 2};
    if (action(random) == 0) {
      EXPECT_EQ(index.Erase(key), model.erase(key) == 1) << step;
    } else {
      const auto [value, inserted] = index.TryEmplace(key, step);
      const auto [it, modelInserted] = model.try_emplace(key, step);
      ASSERT_EQ(inserted, modelInserted) << step;
      EXPECT_EQ(*value, it->second) << step;
    }
    ASSERT_EQ(index.Size(), model.size()) << step;
  }
  for (int x = 0; x <= 300; ++x) {
    const wing::MeshVertexKey key{x, 1, 2};
    const int* found = index.Find(key);
    const auto it = model.find(key);
    ASSERT_EQ(found != nullptr, it != model.end()) << x;
    if (found) {
      EXPECT_EQ(*found, it->second) << x;
    }
  }
  int live = 0;
  for (const auto& entry : index.Entries()) live += entry.value >= 0 ? 1 : 0;
  EXPECT_EQ(live, static_cast<int>(model.size()));
}

TEST(FlatKeyIndex, ReserveAndClearKeepNothingStale) {
  wing::FlatKeyIndex<wing::MeshVertexKey, wing::MeshVertexKeyHash> index;
  index.Reserve(1000);
  for (int i = 0; i < 1000; ++i) index.TryEmplace(wing::MeshVertexKey{i, -i, i * 7}, i);
  EXPECT_EQ(index.Size(), 1000u);
  index.Clear();
  EXPECT_EQ(index.Size(), 0u);
  EXPECT_EQ(index.Find(wing::MeshVertexKey{5, -5, 35}), nullptr);
  EXPECT_TRUE(index.TryEmplace(wing::MeshVertexKey{5, -5, 35}, 42).second);
  EXPECT_EQ(*index.Find(wing::MeshVertexKey{5, -5, 35}), 42);
}

CPunto3D P(double x, double y, double z) {
  CPunto3D p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

// A closed tetrahedron plus a fin sharing one of its edges (three triangles on that edge) and a
// triangle with two equal vertices.
TEST(EdgeMapByPosition, GivesTheNeighbourTheKeyLookupGives) {
  CArrayOggetti3D list;
  const CPunto3D a = P(0, 0, 0), b = P(10, 0, 0), c = P(0, 10, 0), d = P(0, 0, 10), e = P(5, 5, 20);
  for (const auto& [p, q, r] : {std::tuple{a, c, b}, std::tuple{a, b, d}, std::tuple{b, c, d}, std::tuple{c, a, d},
                                std::tuple{a, b, e}, std::tuple{b, b, c}}) {
    CTriangolo3D* t = list.AggiungiNuovo();
    t->v[0] = p;
    t->v[1] = q;
    t->v[2] = r;
  }
  CMappaSpigoli3D map;
  map.Costruisci(list);
  auto same = [](const CMappaSpigoli3D::NeighbourEdge& l, const CMappaSpigoli3D::NeighbourEdge& r) {
    return l.triangle == r.triangle && l.position == r.position && l.edge == r.edge &&
           l.sameDirection == r.sameDirection;
  };
  for (int i = 0; i < list.GetSize(); ++i)
    for (int k = 0; k < 3; ++k)
      EXPECT_TRUE(same(map.GetEdgeNeighbour(*list.GetAt(i), i, k), map.GetEdgeNeighbour(*list.GetAt(i), k)))
          << i << " " << k;
  // After an edge is forgotten the position path must not remember it.
  map.RemoveEdge(b, d);
  EXPECT_EQ(map.GetEdgeNeighbour(*list.GetAt(1), 1, 1).triangle, nullptr);
}

}  // namespace flat_key_index_test
