// The views' recent rectangles: the same-view rule with its 5 % threshold, pushing with the
// length limit, and the "Previous" step back that drops records equal to the view on screen.
#include <gtest/gtest.h>

#include "editing/views/ViewHistory.h"

namespace {

// Checks the same-view rule on fixed pairs of rectangles, then drives histories through pushes and
// steps back, reading return values, counts and the rectangle found. Push applies the rule to the
// newest record, and StepBack applies it between the screen and the records, newest first. The
// histories hold views of one size moved sideways: a move by d shifts left and right by d each, so
// it counts as 2d of 100.
CRettangolo Rect(double left, double top, double right, double bottom) {
  CRettangolo r;
  r.left = left, r.top = top, r.right = right, r.bottom = bottom;
  return r;
}

// A 100 x 50 view with its left edge at x.
CRettangolo ViewAt(double x) { return Rect(x, 50, x + 100, 0); }

TEST(ViewRect, ChangesUnderFivePercentOfTheLargerSideAreTheSameView) {
  struct Case {
    const char* name;
    CViewRect a, b;
    bool same;
  };
  // The limit comes from the largest side in either rectangle, and a sum equal to it is already a
  // change: 2.5 + 2.5 = 5 of 100. In the tall pair the sum 7 stays under 5 % of 207, which is
  // 10.35.
  const Case cases[] = {
      {"identical", {0, 50, 100, 0}, {0, 50, 100, 0}, true},
      {"panned by 2 % each side: 4 % in sum", {0, 50, 100, 0}, {2, 50, 102, 0}, true},
      {"panned by 2.5 % each side: 5 % in sum", {0, 50, 100, 0}, {2.5, 50, 102.5, 0}, false},
      {"the larger extent of either counts", {0, 50, 100, 0}, {0, 50, 200, 0}, false},
      {"zoomed out by 4 of 200", {0, 50, 200, 0}, {0, 50, 196, 0}, true},
      {"taller than wide", {0, 200, 10, 0}, {0, 207, 10, 0}, true},
      {"two degenerate rectangles far apart", {0, 0, 0, 0}, {5, 5, 5, 5}, true},
      {"a degenerate one beside a real one", {0, 0, 0, 0}, {0, 50, 100, 0}, false},
      {"below the zero in sum", {0, 50, 100, 0}, {0.00000002, 50, 100.00000002, 0}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.IsSameView(c.b), c.same) << c.name;
    EXPECT_EQ(c.b.IsSameView(c.a), c.same) << c.name << ", turned round";
  }
}

TEST(ViewHistory, PushingTheSameViewAddsNothing) {
  CViewHistory h;
  EXPECT_TRUE(h.IsEmpty());
  EXPECT_EQ(h.Push(ViewAt(0)), 1);
  EXPECT_EQ(h.Push(ViewAt(0)), 0);
  EXPECT_EQ(h.Push(ViewAt(2)), 0) << "4 of 100 in sum";
  EXPECT_EQ(h.GetCount(), 1);
  EXPECT_EQ(h.Push(ViewAt(3)), 1) << "6 of 100";
  EXPECT_EQ(h.Push(ViewAt(0)), 1) << "only the newest record is compared";
  EXPECT_EQ(h.GetCount(), 3);
}

TEST(ViewHistory, KeepsAtMost101RecordsNewestFirst) {
  CViewHistory h;
  // Neighbours differ by 20 of 100, so no push is refused. Views 0 to 48 drop out, which leaves i
  // = 49 at index 100.
  for (int i = 0; i < 150; ++i) ASSERT_EQ(h.Push(ViewAt(10.0 * i)), 1);
  ASSERT_EQ(h.GetCount(), 101);
  EXPECT_EQ(h.GetAt(0).GetRect().left, 1490.0);
  EXPECT_EQ(h.GetAt(100).GetRect().left, 490.0) << "the oldest ones went first";
}

TEST(ViewHistory, StepBackSkipsTheViewOnScreenAndLeavesTheFoundOneNewest) {
  CViewHistory h;
  h.Push(ViewAt(0));
  h.Push(ViewAt(100));
  h.Push(ViewAt(200));
  CRettangolo out;
  ASSERT_EQ(h.StepBack(ViewAt(201), out), 1) << "the newest equals the screen: one step further";
  EXPECT_EQ(out.left, 100.0);
  EXPECT_EQ(h.GetCount(), 2);
  // Zoomed to it, the next step drops it and goes on.
  ASSERT_EQ(h.StepBack(out, out), 1);
  EXPECT_EQ(out.left, 0.0);
  EXPECT_EQ(h.GetCount(), 1);
  ASSERT_EQ(h.StepBack(ViewAt(500), out), 1) << "a different screen finds the newest at once";
  EXPECT_EQ(h.GetCount(), 1);
}

TEST(ViewHistory, StepBackFromAHistoryOfTheSameViewEmptiesIt) {
  CViewHistory h;
  h.Push(ViewAt(0));
  h.Push(ViewAt(100));
  h.Push(ViewAt(0));
  CRettangolo out;
  EXPECT_EQ(h.StepBack(ViewAt(0), out), 1);
  EXPECT_EQ(out.left, 100.0);
  CViewHistory same;
  same.Push(ViewAt(0));
  // A shift by 1 makes 2 of 100, so the only record equals the screen: it is removed although
  // nothing is found.
  EXPECT_EQ(same.StepBack(ViewAt(1), out), 0);
  EXPECT_TRUE(same.IsEmpty());
  EXPECT_EQ(same.StepBack(ViewAt(1), out), 0);
  // Two records are left to clear here, ViewAt(100) and the first ViewAt(0).
  h.RemoveAll();
  EXPECT_TRUE(h.IsEmpty());
}

}  // namespace
