// The snap candidate list: merging by mode and element, the nearer-point rule, expiry at the
// ordinary, extended and parallel lifetimes on a fake monotonic clock, the click search and the
// mode names.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "drawing/values/ModelTolerances.h"
#include "editing/snap/SnapCandidates.h"

namespace {

// Drives the snap candidate list through additions, merges, expiry, searches and removals without
// any real waiting. The fixture's list reads its time in milliseconds from a counter that the
// tests set by hand, and RemoveExpired then drops what has outlived its lifetime. Adding a
// candidate returns the index of the entry written, or -1 if nothing was taken. The changed flag
// stays raised until it is cleared, so tests lower it before the step whose effect on it they
// check.
constexpr std::int64_t kSecond = kMillisecondsPerSecond;

class SnapCandidatesTest : public testing::Test {
 protected:
  // The clock captures the fixture and reads the counter on each call, so assigning now_ moves the
  // list's time at once. The counter is declared before the list so that it is already initialised
  // when the list is constructed.
  SnapCandidatesTest() : list_([this] { return now_; }) {}
  // The merge test picks its coordinates around this tolerance, so changing it means changing them
  // too.
  void SetUp() override { SetModelTolerance(0.02); }

  ModelToleranceScope tolerances_;
  std::int64_t now_ = 0;
  CElencoOSnap list_;
};

TEST_F(SnapCandidatesTest, NonFinitePointsAreRefusedAndChangeNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Gives the bad points an entry to collide with: the end point calls share its mode and element,
  // so a wrongly accepted point would overwrite (1, 1) and raise the flag.
  list_.AddCandidate({0, 0}, {1, 1}, kSnapEndPoint, 7);
  list_.SetChanged(false);
  // Covers both coordinates, both signs of infinity and NaN. A distance involving NaN compares
  // false with everything, so a nearer-point comparison alone could not be relied on to sort such
  // points out.
  for (VessaPoint bad : {VessaPoint{inf, 0}, VessaPoint{0, -inf}, VessaPoint{nan, 0}, VessaPoint{0, nan}}) {
    EXPECT_EQ(list_.AddCandidate({0, 0}, bad, kSnapEndPoint, 7), -1);
    EXPECT_EQ(list_.AddCandidate({0, 0}, bad, kSnapCentre, 8), -1) << "even a mode that replaces at once";
  }
  EXPECT_EQ(list_.GetSize(), 1);
  EXPECT_EQ(list_.GetAt(0).point.x, 1.0);
  EXPECT_FALSE(list_.GetChanged());
}

// Two candidates of one mode, the first from element 1 and the second from element 2 (or the same
// element), each found for its own cursor.
TEST_F(SnapCandidatesTest, CandidatesOfOneKeyMergeByTheModesRule) {
  struct Case {
    const char* name;
    std::uint32_t mode;
    // With this on, the element's sub-kind is part of the key, so elements 1 and 2 each keep an
    // entry. With it off, one entry serves the whole mode.
    bool multi;
    std::int32_t secondSubKind;
    VessaPoint secondReference, secondPoint;
    int size;          // entries afterwards
    double keptX;      // x of the first entry
    int secondResult;  // what the second addition returned
  };
  // The first candidate is always (3, 0) found for the cursor at (0, 0). The list keeps no cursor:
  // both points are measured from the new candidate's cursor.
  const Case cases[] = {
      {"single: nearer new end point replaces", kSnapEndPoint, false, 2, {0, 0}, {2, 0}, 1, 2, 0},
      {"single: farther new end point loses", kSnapEndPoint, false, 2, {0, 0}, {4, 0}, 1, 3, -1},
      {"single: equally near lets the newer replace", kSnapEndPoint, false, 2, {0, 0}, {-3, 0}, 1, -3, 0},
      {"single: measured from the new cursor", kSnapEndPoint, false, 2, {10, 0}, {14, 0}, 1, 14, 0},
      {"multi: other elements keep their own entry", kSnapEndPoint, true, 2, {0, 0}, {4, 0}, 2, 3, 1},
      {"multi: same element merges", kSnapEndPoint, true, 1, {0, 0}, {4, 0}, 1, 3, -1},
      {"centre is replaced whatever the distances", kSnapCentre, true, 1, {0, 0}, {50, 0}, 1, 50, 0},
      {"perpendicular is replaced at once", kSnapPerpendicular, false, 2, {0, 0}, {50, 0}, 1, 50, 0},
      {"nearer-wins holds for the vertex mode", kSnapVertex, false, 2, {0, 0}, {5, 0}, 1, 3, -1},
      {"nearer-wins holds for intersections", kSnapIntersection, false, 9, {0, 0}, {2, 0}, 1, 2, 0},
  };
  for (const Case& c : cases) {
    // Each case needs its own list because the multi setting is fixed at construction, and a
    // leftover entry would alter the expected size and index.
    CElencoOSnap list([this] { return now_; }, editing::SnapCandidateSettings{2, 4, c.multi, 0.0});
    ASSERT_EQ(list.AddCandidate({0, 0}, {3, 0}, c.mode, 1), 0) << c.name;
    // In the case measured from the new cursor (10, 0), the old point (3, 0) is 7 away and the new
    // (14, 0) only 4, so the new one wins. Measured from the first cursor it would have lost, 14
    // against 3. A tie, such as 3 against 3, goes to the newer point.
    EXPECT_EQ(list.AddCandidate(c.secondReference, c.secondPoint, c.mode, c.secondSubKind), c.secondResult) << c.name;
    ASSERT_EQ(list.GetSize(), c.size) << c.name;
    EXPECT_EQ(list.GetAt(0).point.x, c.keptX) << c.name;
  }
}

TEST_F(SnapCandidatesTest, AMergeRaisesTheChangedFlagOnlyWhenThePointMovesBeyondTheTolerance) {
  list_.AddCandidate({0, 0}, {5, 5}, kSnapCentre, 1);
  EXPECT_TRUE(list_.GetChanged()) << "an addition raises the flag";
  list_.SetChanged(false);
  // Each axis moves by 0.019, which is within the tolerance, although the straight-line move is
  // about 0.027: the axes are judged separately.
  list_.AddCandidate({0, 0}, {5.019, 4.981}, kSnapCentre, 1);
  EXPECT_FALSE(list_.GetChanged()) << "within 0.02 in x and y";
  // The comparison is with the point stored by the previous merge, y = 4.981, and not with the
  // original 5, from which the move would be just 0.005. Small moves are therefore stored even
  // when they raise no flag.
  list_.AddCandidate({0, 0}, {5.019, 5.005}, kSnapCentre, 1);
  EXPECT_TRUE(list_.GetChanged()) << "y moved by 0.024";
  EXPECT_DOUBLE_EQ(list_.GetAt(0).point.y, 5.005) << "every field is overwritten, moved or not";
}

TEST_F(SnapCandidatesTest, CandidatesExpireAtTheirLifetimesOnTheMonotonicClock) {
  // Starting away from zero shows that lifetimes count from the moment of addition.
  now_ = 10 * kSecond;
  editing::SnapTracking parallel;
  parallel.firstAnchor = {0.5, 0};
  list_.AddCandidate({0, 0}, {1, 0}, kSnapEndPoint, 1);                           // 2 s
  list_.AddCandidate({0, 0}, {2, 0}, kSnapCentre, 1);                             // 4 s
  list_.AddCandidate({3, 0}, {3, 0}, kSnapExtendedIntersection, 1);               // 4 s
  list_.AddCandidate({4, 0}, {4, 0}, kSnapParallel, kTrackingSubKind, parallel);  // 3600 s
  struct Step {
    std::int64_t at;
    int left;
  };
  // Pairs of times one millisecond before and exactly at each limit: a candidate is dropped as
  // soon as its age equals its lifetime. The times must ascend, since removed candidates do not
  // come back.
  const Step steps[] = {{12 * kSecond - 1, 4}, {12 * kSecond, 3},       {14 * kSecond - 1, 3},
                        {14 * kSecond, 1},     {3610 * kSecond - 1, 1}, {3610 * kSecond, 0}};
  for (const Step& s : steps) {
    now_ = s.at;
    list_.RemoveExpired();
    EXPECT_EQ(list_.GetSize(), s.left) << "at " << s.at << " ms";
  }
}

TEST_F(SnapCandidatesTest, AMergedCandidateStartsAFreshLifetimeAndAMergedParallelLosesItsHour) {
  list_.AddCandidate({0, 0}, {1, 0}, kSnapEndPoint, 1);
  list_.AddCandidate({5, 5}, {5, 5}, kSnapParallel, kTrackingSubKind);
  now_ = 1500;
  // At distance 0.5 from the cursor this beats the stored 1, so it replaces the entry and the 2 s
  // start again at 1.5 s, ending at 3.5 s rather than 2 s.
  list_.AddCandidate({0, 0}, {0.5, 0}, kSnapEndPoint, 1);
  list_.AddCandidate({6, 6}, {6, 6}, kSnapParallel, kTrackingSubKind);
  now_ = 3499;
  list_.RemoveExpired();
  EXPECT_EQ(list_.GetSize(), 2);
  now_ = 3500;
  list_.RemoveExpired();
  EXPECT_EQ(list_.GetSize(), 0) << "both merged at 1.5 s live the ordinary 2 s";
}

// Expiry reads only the clock it was given: a list whose clock stands still keeps its candidates
// however the calendar moves, and the default clock is the steady one.
TEST_F(SnapCandidatesTest, ExpiryFollowsTheGivenClockNotTheCalendar) {
  now_ = 0;  // far from any calendar time: a calendar read anywhere would expire at once
  list_.AddCandidate({0, 0}, {1, 0}, kSnapEndPoint, 1);
  list_.RemoveExpired();
  EXPECT_EQ(list_.GetSize(), 1);
  now_ = 2 * kSecond;
  list_.RemoveExpired();
  EXPECT_EQ(list_.GetSize(), 0);

  const editing::SnapClock clock = editing::MonotonicSnapClock();
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  // Bracketing the reading between two direct ones checks the source, unit and epoch together: a
  // steady clock never runs backwards, so the value in between must fit.
  const auto before = duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const std::int64_t read = clock();
  const auto after = duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
  EXPECT_GE(read, before);
  EXPECT_LE(read, after);
}

TEST_F(SnapCandidatesTest, FindNearestWantsAStrictlyNearerCandidateAndSkipsParallels) {
  // A deliberately odd starting value, so that the zero seen after a failed search must have been
  // written by the search.
  std::uint32_t mode = 99;
  std::int32_t subKind = 0;
  // Goes in as the cursor and comes out as the found point. A failed search leaves it alone, which
  // the later searches here rely on to start from (0, 0) again.
  VessaPoint p{0, 0};
  EXPECT_FALSE(list_.FindNearest(p, 10, mode, subKind));
  EXPECT_EQ(mode, 0u);

  list_.AddCandidate({0, 0}, {0.1, 0}, kSnapParallel, kTrackingSubKind);
  list_.AddCandidate({0, 0}, {3, 4}, kSnapEndPoint, 21);
  // The parallel candidate at 0.1 is passed over, and (3, 4) lies exactly 5 away, which does not
  // count as nearer than 5.
  EXPECT_FALSE(list_.FindNearest(p, 5, mode, subKind)) << "exactly the maximum distance";
  EXPECT_EQ(mode, 0u);
  EXPECT_EQ(p.x, 0.0);

  list_.AddCandidate({0, 0}, {-4, 3}, kSnapMidPoint, 22);  // as near as the end point: the earlier wins
  ASSERT_TRUE(list_.FindNearest(p, 5.0001, mode, subKind));
  EXPECT_EQ(mode, kSnapEndPoint);
  EXPECT_EQ(subKind, 21);
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(p.y, 4.0);
}

TEST_F(SnapCandidatesTest, RemovalsTakeOnlyWhatTheyName) {
  list_.AddCandidate({0, 0}, {1, 0}, kSnapParallel, 5);  // a parallel candidate that is not the tracking one
  list_.AddCandidate({0, 0}, {2, 0}, kSnapEndPoint, 1);
  list_.AddCandidate({0, 0}, {3, 0}, kSnapParallel, kTrackingSubKind);
  list_.SetChanged(false);
  // Only the parallel candidate with the tracking sub-kind goes. The one with sub-kind 5 stays,
  // and the remaining entries keep their order.
  list_.RemoveParallel();
  ASSERT_EQ(list_.GetSize(), 2);
  EXPECT_EQ(list_.GetAt(0).subKind, 5);
  EXPECT_EQ(list_.GetAt(1).mode, kSnapEndPoint);
  EXPECT_TRUE(list_.GetChanged());
  list_.SetChanged(false);
  // Later entries move down, so the end point candidate that was at index 1 is now at 0.
  list_.RemoveAt(0);
  EXPECT_EQ(list_.GetAt(0).mode, kSnapEndPoint);
  EXPECT_TRUE(list_.GetChanged());
  list_.SetChanged(false);
  list_.RemoveAll();
  EXPECT_TRUE(list_.IsEmpty());
  EXPECT_TRUE(list_.GetChanged());
}

TEST(SnapModeNames, EachModeBitHasItsNameAndOtherValuesNone) {
  const std::pair<std::uint32_t, const char*> names[] = {
      {kSnapEndPoint, "End point Snap"},
      {kSnapMidPoint, "Mid point Snap"},
      {kSnapCentre, "Center Snap"},
      {kSnapQuadrant, "Quadrant Snap"},
      {kSnapIntersection, "Intersection Snap"},
      {kSnapPerpendicular, "Perpendicolar Snap"},
      {kSnapTangent, "Tangent Snap"},
      {kSnapNearest, "Nearest Snap"},
      {kSnapExtendedIntersection, "Extended intersection Snap"},
      {kSnapExtendedSelfIntersection, "Extended self-intersection Snap"},
      {kSnapNode, "Node Snap"},
      {kSnapInsertion, "Insertion Snap"},
      {kSnapVertex, "Vertex Snap"},
      {kSnapExtension, "Extension Snap"},
      {kSnapParallel, "Parallel Snap"},
      {kSnapDeferredPerpendicular, "Deferred Perpendicular Snap"},
      {kSnapDeferredTangent, "Deferred Tangent Snap"},
  };
  std::uint32_t seen = 0;
  for (const auto& [mode, name] : names) {
    EXPECT_EQ(CElencoOSnap::GetModeName(mode), name);
    seen |= mode;
  }
  // Collecting the bits of every row makes the test fail if a mode in the full mask has no row in
  // the table.
  EXPECT_EQ(seen, kAllSnapModes);
  // Zero, a value with two bits set and two single bits outside the table all give an empty name.
  for (std::uint32_t other : {0u, 0x3u, 0x20000u, 0x80000000u}) EXPECT_EQ(CElencoOSnap::GetModeName(other), "");
}

}  // namespace
