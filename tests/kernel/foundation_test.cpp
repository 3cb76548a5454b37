// Tolerances, points and vectors, boxes, lists and the curve record's life.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <thread>
#include <vector>

#include "kernel/Box.h"
#include "kernel/List.h"
#include "kernel/Point.h"
#include "kernel/Tolerance.h"
#include "kernel/curves/Curve.h"

namespace foundation_test {

// Checks the kernel's free functions against hand-worked values, with little state beyond the
// process-wide tolerance globals and the pools' live counters. Tests whose answers depend on a
// tolerance run in a fixture that sets the globals before the body. Tests of curve ownership read
// the live counters first and compare against those readings, so records already alive do not
// matter. List tests store small integers in the item pointers and read them back by walking the
// nodes.
constexpr double kPi = std::numbers::pi;

struct InitialTolerances : ::testing::Test {
  // A member, not a local in SetUp, so that it is constructed before SetUp overwrites the globals
  // and lives until the test body has ended.
  VessaToleranceScope saved;
  void SetUp() override {
    g_vessaBaseTolerance = 1e-12;
    g_vessaWorkingTolerance = 1e-11;
    g_vessaFineTolerance = 1e-14;
  }
};

// Base 1e-6 and working 0.01, as StartupValues checks. Tests use this fixture when a gap of some
// thousandths must count as zero.
struct StartupTolerances : ::testing::Test {
  VessaToleranceScope saved;
  void SetUp() override { VessaSetStartupTolerances(); }
};

TEST_F(InitialTolerances, SetterOrderDecidesTheResult) {
  EXPECT_DOUBLE_EQ(GetBaseTolerance(), 1e-12);
  EXPECT_DOUBLE_EQ(GetToleranceFactor(), 10);
  // The factor is working over base, 1e-11 / 1e-12 = 10, so the new working tolerance is 1e-6 * 10
  // = 1e-5. The fine tolerance follows at a hundredth of the base.
  SetBaseTolerance(1e-6);  // keeps the factor
  EXPECT_DOUBLE_EQ(g_vessaWorkingTolerance, 1e-5);
  EXPECT_DOUBLE_EQ(g_vessaFineTolerance, 1e-8);
}

TEST_F(InitialTolerances, FactorAloneKeepsTheBase) {
  SetToleranceFactor(10000);
  EXPECT_DOUBLE_EQ(g_vessaWorkingTolerance, 1e-8);
  EXPECT_DOUBLE_EQ(g_vessaBaseTolerance, 1e-12);
}

TEST_F(InitialTolerances, StartupValues) {
  VessaSetStartupTolerances();
  EXPECT_DOUBLE_EQ(g_vessaBaseTolerance, 1e-6);
  EXPECT_DOUBLE_EQ(g_vessaWorkingTolerance, 0.01);
  EXPECT_DOUBLE_EQ(g_vessaFineTolerance, 1e-8);
}

TEST_F(InitialTolerances, VectorAngleTable) {
  // Arguments come as y, x, and angles run from 0 up to a full turn, so (-1, 0) gives 3/2 pi, not
  // -pi/2. A y of -1e-13 lies within the 1e-12 base tolerance and gives 0 instead of almost 2 pi.
  struct Case {
    double y, x, angle;
  } cases[] = {
      {0, 0, 0},      {1, 0, kPi / 2}, {-1, 0, 3 * kPi / 2},  {0, -1, kPi},
      {-1e-13, 1, 0}, {1, 1, kPi / 4}, {-1, -1, 5 * kPi / 4},
  };
  for (const auto& c : cases) EXPECT_NEAR(VessaVectorAngle(c.y, c.x), c.angle, 1e-12) << c.y << "," << c.x;
}

TEST_F(InitialTolerances, NormalizeRefusesTinyVectorsAndLeavesOutput) {
  // The 7s make any write to the output visible when the call refuses.
  VessaPoint out{7, 7};
  EXPECT_FALSE(VessaVectorNormalize({1e-13, 0}, out));
  EXPECT_EQ(out.x, 7);
  // 3e200 squared is 9e400, beyond the range of a double, so the length cannot come from a plain
  // sum of squares.
  ASSERT_TRUE(VessaVectorNormalize({3e200, 4e200}, out));  // no overflow
  EXPECT_NEAR(out.x, 0.6, 1e-15);
  EXPECT_NEAR(out.y, 0.8, 1e-15);
}

TEST_F(StartupTolerances, SideOfLine) {
  VessaPoint q{0, 0}, d{1, 0};
  // The line runs along the x axis towards +x: its right side gives 1, its left side -1. A point
  // 0.001 off is within the 0.01 working tolerance and counts as on it.
  EXPECT_EQ(VessaPointSideOfLine({0, -1}, q, d), 1);
  EXPECT_EQ(VessaPointSideOfLine({0, 1}, q, d), -1);
  EXPECT_EQ(VessaPointSideOfLine({5, 0.001}, q, d), 0);
}

TEST(ArcParams, WorkedValues) {
  EXPECT_NEAR(VessaBulgeToAngle(1), kPi, 1e-15);
  // A negative bulge turns clockwise and one above 1 spans more than half a circle. The sub-arc
  // over the whole range 0 to 1 is the arc itself, and its full angle, 4 atan(b), maps to
  // parameter 1.
  for (double b : {0.2, 0.5, 1.0, -0.7, 3.0}) {
    EXPECT_NEAR(VessaSubArcBulge(b, 0, 1), b, 1e-14) << b;
    EXPECT_NEAR(VessaArcParamAtAngle(4 * std::atan(b), b), 1, 1e-12) << b;
  }
  // The midpoint of a half circle's parameter range is its angular midpoint.
  EXPECT_NEAR(VessaArcBlendParam(1, 0.5, 0, 1), 0.5, 1e-15);
}

TEST(Points, OutputsMayAliasInputs) {
  VessaPoint p{1, 2};
  // Both coordinates must be read before either is written: with x already replaced by -2, y would
  // come out as -2 instead of 1.
  VessaPointRotate(p, kPi / 2, p);
  EXPECT_NEAR(p.x, -2, 1e-15);
  EXPECT_NEAR(p.y, 1, 1e-15);
  // The vector (1, 0) is the normal of the mirror axis, not its direction, so x changes sign.
  VessaPointMirror(p, {0, 0}, {1, 0}, p);  // mirror in the y axis
  EXPECT_NEAR(p.x, 2, 1e-15);
  double along, across;
  // Both results are fractions of the segment's length: the point is 1 along and 1 to the left of
  // a segment 2 long, hence 0.5 and 0.5.
  VessaPointLineCoordinates({0, 0}, {2, 0}, {1, 1}, along, across);
  EXPECT_DOUBLE_EQ(along, 0.5);
  EXPECT_DOUBLE_EQ(across, 0.5);
}

// Lengths whose squares would overflow or lose their digits still come out right.
TEST(Points, DistancesKeepTheirDigitsAtTheEndsOfTheRange) {
  const struct {
    VessaPoint v;
    double length;
  } cases[] = {
      {{3, 4}, 5},
      {{1e200, 1e200}, std::sqrt(2.0) * 1e200},
      {{3e-200, 4e-200}, 5e-200},
      {{0, 0}, 0},
      {{std::numeric_limits<double>::infinity(), 1}, std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.v.x << ", " << c.v.y);
    EXPECT_DOUBLE_EQ(VessaVectorLength(c.v), c.length);
    // The two points differ by exactly (x, y), so the distance must equal the vector's length.
    EXPECT_DOUBLE_EQ(VessaPointDistance({-c.v.x, 0}, {0, c.v.y}), c.length);
  }
}

TEST_F(StartupTolerances, BoxOverlapUsesTheWorkingTolerance) {
  // Box a shares the edge x = 1 with b, while c starts 0.005 further on: inside the 0.01 working
  // tolerance, outside a margin of 0.
  VessaBox a{0, 0, 1, 1}, b{1, 0, 2, 1}, c{1.005, 0, 2, 1};
  EXPECT_TRUE(VessaBoxOverlap(a, b));
  EXPECT_TRUE(VessaBoxOverlap(a, c));
  EXPECT_FALSE(VessaBoxOverlapWithin(a, c, 0));
  VessaBox box;
  VessaBoxFromPoint(box, {1, 1});
  VessaBoxAddPoint(box, {0, -1});
  EXPECT_EQ(box.minX, 0);
  EXPECT_EQ(box.minY, -1);
  EXPECT_EQ(box.maxX, 1);
  EXPECT_EQ(box.maxY, 1);
  VessaBox neg, pos;
  // A negative size must give the same box as its magnitude, otherwise the minimum would end up
  // above the maximum.
  VessaBoxFromCentre(neg, nullptr, -4, 2);
  VessaBoxFromCentre(pos, nullptr, 4, 2);
  EXPECT_EQ(neg.minX, pos.minX);
  EXPECT_EQ(neg.maxX, pos.maxX);
}

// The pointer only carries a number and must never be dereferenced. Ptr(0) is a null item, so
// loops must test the node, not its data.
int Value(void* p) { return static_cast<int>(reinterpret_cast<std::intptr_t>(p)); }
void* Ptr(int v) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(v)); }
std::vector<int> Values(const VessaList* l) {
  std::vector<int> v;
  for (VessaListNode* n = VessaListFirst(l); n; n = VessaListNext(n)) v.push_back(Value(VessaListData(n)));
  return v;
}

TEST(Lists, ConcatReverseRemoveSort) {
  VessaList* a = VessaListNew();
  VessaList* b = VessaListNew();
  VessaListAppend(b, Ptr(1));
  VessaListAppend(b, Ptr(2));
  // Concatenation moves the nodes and leaves b empty but still allocated, so b needs its own free
  // below.
  VessaListConcat(a, b);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(b->count, 0);
  EXPECT_EQ(b->first, nullptr);
  VessaListAppend(a, Ptr(3));
  VessaListReverse(a);
  EXPECT_EQ(Values(a), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(Value(VessaListNextData(a)), 1);  // the header's "next" is its last node
  VessaListAppend(a, Ptr(2));
  // Only the first match goes: 3, 2, 1, 2 becomes 3, 1, 2.
  EXPECT_TRUE(VessaListRemoveData(a, Ptr(2)));
  EXPECT_EQ(Values(a), (std::vector<int>{3, 1, 2}));
  // The callback returns true when its two items already stand in order, equal ones included. It
  // is not a strict less-than.
  VessaListSort(a, [](void* x, void* y) { return Value(x) <= Value(y); });
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 3}));
  VessaListSort(a, [](void*, void*) { return false; });  // never in order: still ends
  EXPECT_EQ(a->count, 3);
  // With a null node, inserting after puts the item at the front and inserting before puts it at
  // the back.
  VessaListInsertAfter(a, nullptr, Ptr(0));
  VessaListInsertBefore(a, nullptr, Ptr(9));
  EXPECT_EQ(Values(a).front(), 0);
  EXPECT_EQ(Values(a).back(), 9);
  VessaListMoveToFront(a, a->last);
  EXPECT_EQ(Values(a).front(), 9);
  // Moving the last node must also update the list's last pointer, so it is compared with where a
  // forward walk ends.
  EXPECT_EQ(Value(VessaListData(a->last)), VessaListCount(a) > 0 ? Values(a).back() : -1);
  VessaListFree(a);
  VessaListFree(b);
}

// Freed lists and nodes are reused, on the thread that freed them: lists made on one thread and
// freed on another, while both keep making lists, never share a node.
TEST(Lists, ListsMadeAndFreedOnDifferentThreadsKeepTheirItems) {
  constexpr int kLists = 200, kItems = 50;
  std::vector<VessaList*> handed(kLists, nullptr);
  std::thread maker([&] {
    for (int l = 0; l < kLists; ++l) {
      handed[l] = VessaListNew();
      for (int i = 0; i < kItems; ++i) VessaListAppend(handed[l], Ptr(l * kItems + i));
    }
  });
  // Joining before the second thread starts lets it read the handed lists without a lock.
  maker.join();
  bool intact = true;
  std::thread user([&] {
    std::vector<VessaList*> own;
    for (int l = 0; l < kLists; ++l) {
      VessaListFree(handed[l]);  // its blocks now wait here for reuse
      VessaList* mine = VessaListNew();
      // One item more than kItems, since the first is removed again. The values are 0 or negative
      // while handed items are 0 or positive, so a node still shared with another list would show
      // up as a wrong value or count.
      for (int i = 0; i < kItems + 1; ++i) VessaListAdd(mine, Ptr(-i), i % 2 == 0);
      VessaListRemoveFirst(mine);
      own.push_back(mine);
    }
    // Checked only after all the lists exist, so that a later list taking over a node of an
    // earlier one is caught.
    for (VessaList* mine : own) {
      intact = intact && VessaListCount(mine) == kItems && Values(mine).size() == static_cast<std::size_t>(kItems);
      for (int v : Values(mine)) intact = intact && v <= 0 && v > -(kItems + 1);
      VessaListFree(mine);
    }
  });
  user.join();
  EXPECT_TRUE(intact);
}

TEST(CurvePool, CountersReturnToZeroAfterBuildCloneFree) {
  long curves = g_vessaCurvePool.live, lines = g_vessaLinePool.live;
  std::vector<VessaCurve*> made;
  for (int i = 0; i < 1000; ++i) {
    VessaCurve* c = VessaCurveNew();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, 0);
    EXPECT_EQ(c->geometry, nullptr);
    EXPECT_EQ(c->userWord, 0u);
    // The curve owns this line: freeing the curve alone must bring the line counter back. The kind
    // stays 0.
    c->geometry = VessaLineNew({0, 0}, {double(i), 1});
    c->userWord = static_cast<std::uint32_t>(i);
    made.push_back(c);
    made.push_back(VessaCurveClone(c));
  }
  EXPECT_EQ(g_vessaCurvePool.live, curves + 2000);
  // Originals and clones alternate, so index 1999 is the clone of the curve made with i = 999.
  EXPECT_EQ(VessaCurveLine(made[1999])->x1, 999);
  EXPECT_EQ(made[1999]->userWord, 999u);
  for (VessaCurve* c : made) VessaCurveFree(c);
  EXPECT_EQ(g_vessaCurvePool.live, curves);
  EXPECT_EQ(g_vessaLinePool.live, lines);
  VessaCurveFree(nullptr);
}

TEST(CurvePool, PathCloneCopiesSubPathsDeeply) {
  long curves = g_vessaCurvePool.live;
  VessaCurve* c = VessaCurveNew();
  c->kind = kVessaPath;
  VessaPath* p = VessaPathNewRecord(2);
  c->geometry = p;
  // Vertices are stored three numbers apart, so vertices[3] is the second one's x. The last
  // vertex's third number is left unset.
  double v[] = {0, 0, 0, 1, 0};
  std::copy(v, v + 5, p->main.vertices);
  p->main.count = 2;
  p->subpaths = VessaListNew();
  for (int i = 0; i < 2; ++i) {
    VessaVertexArray* a = VessaVertexArrayNew(nullptr, 2);
    std::copy(v, v + 5, a->vertices);
    // Copying straight into the buffer does not change the count, so it is set by hand.
    a->count = 2;
    VessaListAppend(p->subpaths, a);
  }
  VessaCurve* clone = VessaCurveClone(c);
  ASSERT_NE(clone, nullptr);
  VessaPath* q = VessaCurvePath(clone);
  ASSERT_EQ(VessaListCount(q->subpaths), 2);
  EXPECT_NE(q->subpaths, p->subpaths);
  EXPECT_NE(VessaListFirstData(q->subpaths), VessaListFirstData(p->subpaths));
  // The clone goes first, so the source is read after every block of the clone has been released.
  VessaCurveFree(clone);
  EXPECT_EQ(p->main.vertices[3], 1);  // source intact
  VessaCurveFree(c);
  EXPECT_EQ(g_vessaCurvePool.live, curves);
}

TEST(Alloc, ZeroSizeGivesAUsableBlock) {
  // Even a request for 0 bytes must give 32 writable ones, whereas an empty pointer array is null.
  auto* p = static_cast<unsigned char*>(VessaAlloc(0));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 32; ++i) p[i] = static_cast<unsigned char>(i);
  VessaFree(p);
  EXPECT_EQ(VessaAllocPointerArray(0), nullptr);
}

// Appending one vertex at a time must not reallocate every ten vertices: that made tessellating
// a long outline quadratic. The capacity grows by at least half each time it runs out, and the
// vertices already there survive every reallocation.
TEST(VertexArray, GrowsGeometricallyAndKeepsVertices) {
  VessaVertexArray* a = VessaVertexArrayNew(nullptr, 1);
  ASSERT_NE(a, nullptr);
  int reallocations = 0;
  const int total = 100000;
  for (int i = 0; i < total; ++i) {
    const int before = a->capacity;
    // Room is measured from count, so grow first, then write, then raise the count. Read
    // a->vertices afresh after each call, because the buffer may have moved.
    ASSERT_NE(VessaVertexArrayGrow(a, 1), nullptr);
    if (a->capacity != before) ++reallocations;
    a->vertices[3 * i] = i;
    a->vertices[3 * i + 1] = -i;
    a->count = i + 1;
  }
  EXPECT_LT(reallocations, 40);  // about log1.5(100000) = 28; the old +10 rule made 10000
  for (int i = 0; i < total; i += 997) EXPECT_EQ(a->vertices[3 * i + 1], -i);
  // Adding the largest int to 100000 would overflow, so the call must refuse with null and leave
  // the array usable.
  EXPECT_EQ(VessaVertexArrayGrow(a, std::numeric_limits<int>::max()), nullptr);
  EXPECT_EQ(a->count, total);
  VessaVertexArrayFree(a);
}

}  // namespace foundation_test
