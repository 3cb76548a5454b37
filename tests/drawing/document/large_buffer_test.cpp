// The memory file's buffer in its two kinds, heap blocks below the mapped size and mappings from it
// up: every move between them (heap to heap, heap to mapping, mapping to mapping, mapping back to
// heap) keeps the bytes asked for, memory files written across the boundary keep every byte, and
// the last mapping freed is kept and reused without showing its old bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawing/document/records/LargeBuffer.h"
#include "drawing/document/records/MioMemFile.h"

namespace {

constexpr std::size_t kMapped = large_buffer::kMappedBytes;

std::uint8_t PatternByte(std::size_t i) { return static_cast<std::uint8_t>(i * 7 + (i >> 13) + 3); }

// The first wrong byte of data against the pattern, or n when all are right.
std::size_t FirstWrongByte(const std::uint8_t* data, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (data[i] != PatternByte(i)) return i;
  return n;
}

}  // namespace

TEST(LargeBuffer, ResizeKeepsTheBytesAcrossEveryKindOfMove) {
  struct Case {
    const char* name;
    std::size_t from, to, keep;
  };
  const Case cases[] = {
      {"heap to heap", 1000, 5000, 1000},
      {"heap to mapping, kept up to the old end", kMapped - 8, kMapped, kMapped - 8},
      {"heap to mapping, part kept", 100'000, 2 * kMapped, 777},
      {"mapping to a larger mapping", kMapped, 3 * kMapped + 5, kMapped},
      {"mapping back to heap", kMapped + 1, 4096, 4096},
  };
  for (const Case& c : cases) {
    std::uint8_t* buffer = large_buffer::Resize(nullptr, 0, c.from, 0);
    ASSERT_NE(buffer, nullptr) << c.name;
    for (std::size_t i = 0; i < c.from; ++i) buffer[i] = PatternByte(i);
    std::uint8_t* moved = large_buffer::Resize(buffer, c.from, c.to, c.keep);
    ASSERT_NE(moved, nullptr) << c.name;
    EXPECT_EQ(FirstWrongByte(moved, c.keep), c.keep) << c.name;
    // The whole new size is usable.
    moved[c.to - 1] = 0x5A;
    EXPECT_EQ(moved[c.to - 1], 0x5A) << c.name;
    large_buffer::Free(moved, c.to);
  }
  large_buffer::Free(nullptr, kMapped);
}

TEST(LargeBuffer, MemoryFilesWrittenAcrossTheMappedSizeKeepEveryByte) {
  // A step of 24 bytes crosses into a mapping in the middle of a write and grows the mapping by
  // half again several times; a step of 1 MiB lands on the boundary's multiples.
  constexpr std::size_t kTotal = 5 * kMapped + 321;
  constexpr std::size_t kPiece = 1000;
  for (std::uint32_t step : {24u, 1u << 20}) {
    std::vector<std::uint8_t> piece(kPiece);
    CMioMemFile f(step);
    for (std::size_t at = 0; at < kTotal; at += kPiece) {
      const std::size_t n = std::min(kPiece, kTotal - at);
      for (std::size_t i = 0; i < n; ++i) piece[i] = PatternByte(at + i);
      f.Write(piece.data(), n);
    }
    ASSERT_EQ(f.GetLength(), kTotal);
    EXPECT_EQ(f.BufferSize() % step, 0u);
    EXPECT_EQ(FirstWrongByte(f.Data(), kTotal), kTotal) << "step " << step;
    // A seek past the end into fresh mapped memory leaves zeros in the gap.
    f.Seek(static_cast<std::int64_t>(kTotal + kMapped), CFile::SeekFrom::Begin);
    f.Write(piece.data(), 1);
    EXPECT_EQ(f.Data()[kTotal + kMapped / 2], 0) << "step " << step;
    const std::vector<std::uint8_t> copy = f.Detach();
    EXPECT_EQ(FirstWrongByte(copy.data(), kTotal), kTotal) << "step " << step;
    EXPECT_EQ(f.GetLength(), 0u);
  }
}

TEST(LargeBuffer, AttachedBufferGrownIntoAMappingKeepsItsBytesAndIsNotWritten) {
  std::vector<std::uint8_t> attached(4096);
  for (std::size_t i = 0; i < attached.size(); ++i) attached[i] = PatternByte(i);
  const std::vector<std::uint8_t> original = attached;
  CMioMemFile f(attached.data(), attached.size(), 3u << 20);
  f.Seek(0, CFile::SeekFrom::End);
  std::vector<std::uint8_t> more(kMapped);
  for (std::size_t i = 0; i < more.size(); ++i) more[i] = PatternByte(attached.size() + i);
  f.Write(more.data(), more.size());
  ASSERT_EQ(f.GetLength(), attached.size() + kMapped);
  EXPECT_EQ(FirstWrongByte(f.Data(), f.GetLength()), f.GetLength());
  EXPECT_EQ(attached, original) << "the caller's buffer was written";
  EXPECT_NE(f.Data(), attached.data());
}

// The last mapping freed is kept and the next one is made from it: taken whole when the length
// matches, remapped when it does not, replaced by a later free, and never kept past 1 GiB.
TEST(LargeBuffer, AFreedMappingIsKeptForTheNextOne) {
  large_buffer::ReleaseKept();
  const std::size_t size = 3 * kMapped;
  std::uint8_t* first = large_buffer::Resize(nullptr, 0, size, 0);
  ASSERT_NE(first, nullptr);
  std::memset(first, 0xEE, size);
  large_buffer::Free(first, size);
  EXPECT_EQ(large_buffer::KeptBytes(), size);
  EXPECT_LE(large_buffer::KeptResidentBytes(), size);

  std::uint8_t* again = large_buffer::Resize(nullptr, 0, size, 0);
  EXPECT_EQ(again, first) << "the kept mapping was not taken";
  EXPECT_EQ(large_buffer::KeptBytes(), 0u);
  large_buffer::Free(again, size);

  // Longer than the kept one: remapped, and usable to its end.
  const std::size_t longer = 5 * kMapped + 12345;
  std::uint8_t* grown = large_buffer::Resize(nullptr, 0, longer, 0);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(large_buffer::KeptBytes(), 0u);
  grown[longer - 1] = 0x5A;
  EXPECT_EQ(grown[longer - 1], 0x5A);

  // A later free replaces the kept mapping.
  std::uint8_t* other = large_buffer::Resize(nullptr, 0, kMapped, 0);
  ASSERT_NE(other, nullptr);
  large_buffer::Free(other, kMapped);
  large_buffer::Free(grown, longer);
  EXPECT_GE(large_buffer::KeptBytes(), longer);

  large_buffer::ReleaseKept();
  EXPECT_EQ(large_buffer::KeptBytes(), 0u);

  // Past 1 GiB nothing is kept (the mapping is never touched, so it costs no memory).
  const std::size_t huge = (std::size_t{1} << 30) + kMapped;
  std::uint8_t* big = large_buffer::Resize(nullptr, 0, huge, 0);
  ASSERT_NE(big, nullptr);
  large_buffer::Free(big, huge);
  EXPECT_EQ(large_buffer::KeptBytes(), 0u) << "a mapping too long to keep was kept";
}

// A memory file written into a kept mapping full of an earlier file's bytes holds only its own:
// the gap a seek past the end leaves still reads as zeros.
TEST(LargeBuffer, AMemoryFileInAKeptMappingLeavesZerosInAGap) {
  large_buffer::ReleaseKept();
  {
    CMioMemFile earlier(kMapped);
    std::vector<std::uint8_t> filler(2 * kMapped, 0xEE);
    earlier.Write(filler.data(), filler.size());
  }
  ASSERT_GT(large_buffer::KeptBytes(), 0u);
  CMioMemFile f(kMapped);
  const std::uint8_t piece[] = {1, 2, 3};
  f.Write(piece, sizeof piece);
  f.Seek(static_cast<std::int64_t>(kMapped), CFile::SeekFrom::Begin);
  f.Write(piece, sizeof piece);
  EXPECT_EQ(large_buffer::KeptBytes(), 0u) << "the file did not take the kept mapping";
  ASSERT_EQ(f.GetLength(), kMapped + sizeof piece);
  for (std::size_t i = sizeof piece; i < kMapped; ++i) ASSERT_EQ(f.Data()[i], 0) << i;
}
