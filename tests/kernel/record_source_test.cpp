// The record source the drawing model installs for container reads: while it gives memory, curve,
// line, arc and path records and path vertices come from it and go back to it when freed; other
// memory stays on the heap, source blocks are never handed to realloc, and a source vertex array
// that grows moves to the heap with its vertices.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "kernel/construction/Construct.h"
#include "kernel/curves/Curve.h"

namespace record_source_test {

// A bump allocator over one static block that remembers what it gave and what came back.
struct FakeSource {
  static constexpr std::size_t kBytes = 1 << 16;
  alignas(16) static inline unsigned char block[kBytes];
  static inline std::size_t used = 0;
  static inline bool giving = true;
  static inline std::set<const void*> live;
  static inline int released = 0;

  static void* Allocate(std::size_t bytes) {
    if (!giving || used + bytes > kBytes) return nullptr;
    void* p = block + used;
    used += (bytes + 15) / 16 * 16;
    live.insert(p);
    return p;
  }
  static bool Owns(const void* memory) {
    const auto* p = static_cast<const unsigned char*>(memory);
    return p >= block && p < block + kBytes;
  }
  static void Release(void* memory) {
    EXPECT_EQ(live.erase(memory), 1u) << "released a block the source never gave or gave back twice";
    ++released;
  }
};

const VessaRecordSource kFake{FakeSource::Allocate, FakeSource::Owns, FakeSource::Release};

class RecordSource : public ::testing::Test {
 protected:
  void SetUp() override {
    FakeSource::used = 0;
    FakeSource::giving = true;
    FakeSource::live.clear();
    FakeSource::released = 0;
    VessaSetRecordSource(&kFake);
  }
  void TearDown() override { VessaSetRecordSource(nullptr); }
};

TEST_F(RecordSource, RecordsOfBuiltCurvesComeFromItAndGoBackToIt) {
  const long curves = g_vessaCurvePool.live;
  VessaCurve* line = VessaCurveNewLine({0, 0}, {3, 4});
  VessaCurve* circle = VessaCurveNewCircle({1, 1}, 2);
  VessaCurve* path = VessaCurveNewPath(4, 0);
  ASSERT_TRUE(line && circle && path);
  for (const VessaCurve* c : {line, circle, path}) {
    EXPECT_TRUE(FakeSource::Owns(c)) << c->kind;
    EXPECT_TRUE(FakeSource::Owns(c->geometry)) << c->kind;
  }
  EXPECT_TRUE(FakeSource::Owns(VessaCurvePath(path)->main.vertices));
  const std::size_t given = FakeSource::live.size();
  EXPECT_EQ(given, 7u);
  // Plain kernel memory is not a record: it stays on the heap.
  void* plain = VessaAlloc(64);
  EXPECT_FALSE(FakeSource::Owns(plain));
  VessaFree(plain);

  for (VessaCurve* c : {line, circle, path}) VessaCurveFree(c);
  EXPECT_EQ(FakeSource::released, static_cast<int>(given));
  EXPECT_TRUE(FakeSource::live.empty());
  EXPECT_EQ(g_vessaCurvePool.live, curves);
}

TEST_F(RecordSource, WithoutMemoryToGiveTheHeapIsUsed) {
  FakeSource::giving = false;
  VessaCurve* line = VessaCurveNewLine({0, 0}, {1, 0});
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(FakeSource::Owns(line));
  EXPECT_FALSE(FakeSource::Owns(line->geometry));
  VessaCurveFree(line);
  EXPECT_EQ(FakeSource::released, 0);
}

TEST_F(RecordSource, SourceVerticesMoveToTheHeapWhenTheyGrow) {
  VessaVertexArray a{};
  ASSERT_TRUE(VessaVertexArrayInit(&a, 2, 2));
  ASSERT_TRUE(FakeSource::Owns(a.vertices));
  const double kept[] = {1.5, -2.5, 0.25, 7, 8};
  std::copy(std::begin(kept), std::end(kept), a.vertices);
  double* before = a.vertices;
  // A block of the source is not the heap's: realloc must refuse it and leave it where it is.
  EXPECT_EQ(VessaRealloc(before, 1024), nullptr);
  EXPECT_EQ(FakeSource::released, 0);

  ASSERT_NE(VessaVertexArrayGrow(&a, 50), nullptr);
  EXPECT_GE(a.capacity, 52);
  EXPECT_FALSE(FakeSource::Owns(a.vertices));
  EXPECT_TRUE(std::equal(std::begin(kept), std::end(kept), a.vertices));
  EXPECT_EQ(FakeSource::released, 1) << "the source block was not given back";
  a.vertices[3 * 51] = 9;  // the grown capacity is usable
  VessaVertexArrayFreeVertices(&a);
  EXPECT_TRUE(FakeSource::live.empty());
}

}  // namespace record_source_test
