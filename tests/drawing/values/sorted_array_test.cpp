// Sorted id, name and cut-parameter arrays and the pointer-array helpers: order, uniqueness,
// the search's insertion positions and range safety.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "drawing/values/PtrArray.h"
#include "drawing/values/SortedArray.h"

namespace {

// Checks that the sorted arrays keep their order, refuse duplicates and report positions, and that
// the pointer-array helpers tolerate bad indexes. InsertUnique returns the position taken or -1
// for a value already present, so each expected number depends on the inserts before it. Find
// returns the matching position, or the insertion position with its flag cleared.
TEST(SortedArray, DWordKeepsSignedOrderWithoutDuplicates) {
  CDWordArrayOrdinato ids;
  for (int v : {5, -3, 12, 5, 0, INT_MIN, INT_MAX, -3}) ids.InsertUnique(v);
  EXPECT_EQ(ids.Values(), (std::vector<std::int32_t>{INT_MIN, -3, 0, 5, 12, INT_MAX}));
  EXPECT_EQ(ids.InsertUnique(12), -1);
  // The array holds INT_MIN, -3, 0, 5, 12, INT_MAX, so 7 goes between 5 and 12 at 4.
  EXPECT_EQ(ids.InsertUnique(7), 4);
  EXPECT_TRUE(ids.Contains(INT_MIN));
  EXPECT_FALSE(ids.Contains(6));
}

TEST(SortedArray, FindGivesInsertionPositions) {
  CDWordArrayOrdinato ids;
  // Starting from true shows that a search in an empty array clears the flag.
  bool found = true;
  EXPECT_EQ(ids.Find(3, found), 0);
  EXPECT_FALSE(found);
  for (int v : {10, 20, 30, 40}) ids.InsertUnique(v);
  struct Case {
    int key, pos;
    bool found;
  };
  // The position equals the number of smaller keys: 35 has 10, 20 and 30 before it, so 3, and 45
  // gives 4, one past the last item.
  for (const Case c : {Case{5, 0, false}, Case{10, 0, true}, Case{15, 1, false}, Case{30, 2, true}, Case{35, 3, false},
                       Case{45, 4, false}}) {
    EXPECT_EQ(ids.Find(c.key, found), c.pos) << c.key;
    EXPECT_EQ(found, c.found) << c.key;
  }
}

TEST(SortedArray, StringsIgnoringCaseRefuseOtherCase) {
  CStringArrayOrdinato names(1);
  EXPECT_EQ(names.InsertUnique("ABC"), 0);
  EXPECT_EQ(names.InsertUnique("abc"), -1);
  EXPECT_EQ(names.InsertUnique("_x"), 0);  // lowered comparison: '_' sorts before letters
  EXPECT_EQ(names.Remove("aBc"), 1);
  EXPECT_EQ(names.Remove("abc"), 0);
  EXPECT_EQ(names.GetSize(), 1);
}

TEST(SortedArray, StringsWithCaseKeepBoth) {
  CStringArrayOrdinato names(0);
  EXPECT_EQ(names.InsertUnique("abc"), 0);
  EXPECT_EQ(names.InsertUnique("ABC"), 0);
  ASSERT_EQ(names.GetSize(), 2);
  // Comparison with case puts capitals before small letters, so the later insert takes the front.
  EXPECT_EQ(names.GetAt(0), "ABC");
  EXPECT_EQ(names.GetAt(1), "abc");
}

TEST(SortedArray, ParamsCloserThanTheZeroAreOneCut) {
  CParamArrayOrdinato cuts;
  EXPECT_EQ(cuts.InsertUnique(0, 0.50000005, 0), 0);
  // The difference is 0.00000005, which counts as the same cut; 0.5000002 below differs by
  // 0.00000015 and is kept as a separate one.
  EXPECT_EQ(cuts.InsertUnique(0, 0.5, 0), -1);
  EXPECT_EQ(cuts.InsertUnique(1, 1.2, 9), 1);
  EXPECT_EQ(cuts.InsertUnique(0, 0.1, 0), 0);
  EXPECT_EQ(cuts.InsertUnique(0, 0.5000002, 0), 2);
  ASSERT_EQ(cuts.GetSize(), 4);
  // The order is 0.1, 0.50000005, 0.5000002, 1.2, so the cut on piece 1 has moved from position 1
  // to 3.
  EXPECT_EQ(cuts.GetAt(3)->piece, 1);
  EXPECT_EQ(cuts.GetAt(3)->extra, 9);
  EXPECT_EQ(cuts.GetAt(4), nullptr);
  EXPECT_EQ(cuts.GetAt(-1), nullptr);
  bool found = false;
  EXPECT_EQ(cuts.Find(1.20000001, found), 3);
  EXPECT_TRUE(found);
}

TEST(PtrArray, AccessOutsideTheArrayIsNull) {
  std::vector<std::unique_ptr<int>> a;
  EXPECT_EQ(PtrArrayGetLast(a), nullptr);
  a.push_back(std::make_unique<int>(1));
  a.push_back(std::make_unique<int>(2));
  EXPECT_EQ(PtrArrayGetItem(a, -1), nullptr);
  EXPECT_EQ(PtrArrayGetItem(a, 2), nullptr);
  EXPECT_EQ(*PtrArrayGetItem(a, 1), 2);
  EXPECT_EQ(*PtrArrayGetLast(a), 2);
  PtrArrayDeleteAll(a);
  EXPECT_TRUE(a.empty());
}

}  // namespace
