// The entity sequence of the DXF store: the order of adding across its blocks, entities that keep
// their addresses while the list grows, the reading a std::vector gives, and a finished list that
// gives its spare room back and still reads and grows in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "dxf/store/DxfEntitySequence.h"

namespace dxf {
namespace {

DxfEntity Numbered(int i) {
  DxfEntity entity;
  entity.header.handle = static_cast<DxfHandle>(i + 1);
  entity.data = DxfCircleData{{static_cast<double>(i), 0.0, 0.0}, 1.0};
  return entity;
}

TEST(DxfEntitySequence, KeepsOrderAndAddressesAcrossBlocks) {
  constexpr int kCount = 5000;  // past many block boundaries (1, 3, 7, 15, ...)
  DxfEntitySequence sequence;
  std::vector<const DxfEntity*> addresses;
  for (int i = 0; i < kCount; ++i) {
    sequence.push_back(Numbered(i));
    addresses.push_back(&sequence.back());
  }
  ASSERT_EQ(sequence.size(), static_cast<std::size_t>(kCount));
  for (int i = 0; i < kCount; ++i) {
    ASSERT_EQ(&sequence[i], addresses[i]) << i;
    ASSERT_EQ(sequence[i].header.handle, static_cast<DxfHandle>(i + 1)) << i;
  }
  int expected = 1;
  for (const DxfEntity& entity : sequence) ASSERT_EQ(entity.header.handle, static_cast<DxfHandle>(expected++));
  EXPECT_EQ(expected, kCount + 1);
}

TEST(DxfEntitySequence, ReadsLikeAVector) {
  DxfEntitySequence sequence;
  EXPECT_TRUE(sequence.empty());
  EXPECT_EQ(sequence.begin(), sequence.end());
  for (int i = 0; i < 40; ++i) sequence.emplace_back(Numbered(i));
  EXPECT_EQ(sequence.end() - sequence.begin(), 40);
  EXPECT_EQ(sequence.front().header.handle, 1u);
  EXPECT_EQ(sequence.back().header.handle, 40u);
  const auto found =
      std::find_if(sequence.begin(), sequence.end(), [](const DxfEntity& e) { return e.header.handle == 17; });
  ASSERT_NE(found, sequence.end());
  EXPECT_EQ(found - sequence.begin(), 16);
  const std::vector<DxfEntity> copy = sequence;
  ASSERT_EQ(copy.size(), 40u);
  EXPECT_EQ(copy[39].header.handle, 40u);
  sequence.clear();
  EXPECT_TRUE(sequence.empty());
  sequence.push_back(Numbered(7));
  EXPECT_EQ(sequence[0].header.handle, 8u);
}

// Lists of every length around the block boundaries, shrunk when complete: they read in order,
// and one that grows again after shrinking keeps its order too.
TEST(DxfEntitySequence, ShrunkListReadsAndGrowsInOrder) {
  for (int count : {1, 2, 3, 4, 7, 8, 100}) {
    DxfEntitySequence sequence;
    for (int i = 0; i < count; ++i) sequence.push_back(Numbered(i));
    sequence.ShrinkToFit();
    for (int i = count; i < count + 20; ++i) sequence.push_back(Numbered(i));
    ASSERT_EQ(sequence.size(), static_cast<std::size_t>(count + 20)) << count;
    for (int i = 0; i < count + 20; ++i) ASSERT_EQ(sequence[i].header.handle, static_cast<DxfHandle>(i + 1)) << count;
  }
}

}  // namespace
}  // namespace dxf
