// The flat key index of the edge and vertex maps against an ordered map: insertions, repeated
// keys, erasures and the growth and compaction that follow them.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "wing/FlatKeyIndex.h"
#include "wing/MeshKey.h"

namespace {

// Drives the index and a std::map through the same operations and requires them to agree. KeyOf
// spreads an integer over the three parts of a key, so the map can use the plain integer: 1600
// becomes {9, 2, 1}, and different non-negative integers give different keys. The random run
// compares the result of each insertion at once and leaves the full comparison to ExpectSame at
// the end.
MeshVertexKey KeyOf(int i) { return {i % 37, (i / 37) % 41, i / (37 * 41)}; }

// Every key of the reference is found with its value, and nothing else is listed.
void ExpectSame(const FlatKeyIndex<MeshVertexKey, MeshVertexKeyHash>& index, const std::map<int, int>& reference,
                int keyRange) {
  ASSERT_EQ(index.size(), reference.size());
  for (int i = 0; i < keyRange; ++i) {
    const int* value = index.find(KeyOf(i));
    const auto it = reference.find(i);
    if (it == reference.end()) {
      EXPECT_EQ(value, nullptr) << i;
    } else {
      ASSERT_NE(value, nullptr) << i;
      EXPECT_EQ(*value, it->second) << i;
    }
  }
  // Lookups alone would not notice an erased entry that is still visited, so the visits are
  // counted as well.
  std::size_t listed = 0;
  index.for_each([&listed](const MeshVertexKey&, int) { ++listed; });
  EXPECT_EQ(listed, reference.size());
}

TEST(FlatKeyIndex, AgreesWithAnOrderedMapThroughInsertionsErasuresAndGrowth) {
  constexpr int kKeyRange = 5000;
  constexpr int kSteps = 40000;
  FlatKeyIndex<MeshVertexKey, MeshVertexKeyHash> index;
  std::map<int, int> reference;
  // The fixed seed makes a failing step repeatable. With 40000 steps over 5000 keys, each key
  // comes up about eight times on average, so keys are often repeated, erased while absent and
  // added again.
  std::mt19937 random(7);
  for (int step = 0; step < kSteps; ++step) {
    const int k = static_cast<int>(random() % kKeyRange);
    if (random() % 3 == 0) {
      index.erase(KeyOf(k));
      reference.erase(k);
    } else {
      // For a key already present both containers must keep the old value, so the stored step is
      // that of the first insertion since the last erasure.
      const auto [value, added] = index.try_emplace(KeyOf(k), step);
      const auto [it, refAdded] = reference.try_emplace(k, step);
      ASSERT_EQ(added, refAdded) << step;
      ASSERT_EQ(*value, it->second) << step;
    }
  }
  ExpectSame(index, reference, kKeyRange);
}

TEST(FlatKeyIndex, ListsKeysInTheOrderTheyWereAddedAndReservesWithoutLosingThem) {
  FlatKeyIndex<MeshVertexKey, MeshVertexKeyHash> index;
  for (int i = 0; i < 100; ++i) index.try_emplace(KeyOf(i), i);
  index.erase(KeyOf(3));
  index.reserve(10000);
  int expected = 0;
  index.for_each([&expected](const MeshVertexKey& key, int value) {
    if (expected == 3) ++expected;
    EXPECT_EQ(key, KeyOf(expected));
    EXPECT_EQ(value, expected);
    ++expected;
  });
  // Ending at 100 shows that the visit reached the last key and did not stop early.
  EXPECT_EQ(expected, 100);
  index.clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.find(KeyOf(1)), nullptr);
}

}  // namespace
