// The tracking snaps of the drawing-wide search: an extended intersection offered once the cursor
// touched one element and rests near another, an element's own continuations meeting, and the
// element under construction's extension and parallel snaps, which acquire what the cursor rests
// on for more than the dwell time of the fake clock.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "SnapSearchTestSupport.h"

namespace {

void ExpectPoint(const VessaPoint& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(SnapSearchTest, AnExtendedIntersectionNeedsTheFirstElementTouchedBeforeTheCursorRestsNearTheSecond) {
  Add(MakeLine({0, 0}, {10, 0}));    // A
  Add(MakeLine({20, 5}, {20, 15}));  // B, whose carrier meets A's at (20, 0)
  // Resting near B alone: A was never touched.
  Step({20, 7}, kSnapExtendedIntersection);
  Step({20, 7}, kSnapExtendedIntersection);
  EXPECT_TRUE(CandidatesOf(kSnapExtendedIntersection).empty());
  // Touching A near its end (10, 0) first, then resting near B's start.
  search.Reset();
  EXPECT_FALSE(Step({8, 0}, kSnapExtendedIntersection));
  EXPECT_TRUE(Step({20, 7}, kSnapExtendedIntersection));
  const COSnapCandidato* found = Only(kSnapExtendedIntersection);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->subKind, c.GetAt(1)->GetId()) << "the element the cursor rests on";
  ExpectPoint(found->point, 20, 0);
  EXPECT_EQ(found->tracking.firstKind, kTrackingStraight);
  EXPECT_EQ(found->tracking.secondKind, kTrackingStraight);
  // Off both elements, the guides start at the ends that were extended: B's start (nearer the
  // cursor) and A's end (nearer where the cursor touched A).
  ExpectPoint(found->tracking.firstAnchor, 20, 5);
  ExpectPoint(found->tracking.secondAnchor, 10, 0);
}

TEST_F(SnapSearchTest, ExtendedCrossingsCountOnlyInsideTheGrownDrawing) {
  // Two straight polylines whose continuations meet at (-50, 0): beyond the drawing (0..10 by
  // 0..6) grown by 100 % on each side, inside it grown by 500 %.
  for (const double grow : {100.0, 500.0}) {
    SCOPED_TRACE(grow);
    c.RemoveAll();
    list.RemoveAll();
    search.Reset();
    editing::SnapSearchSettings settings;
    settings.trackingGrowPercent = grow;
    search.SetSettings(settings);
    Add(MakePolyline({{0, 0}, {10, 0}}));
    Add(MakePolyline({{0, 5}, {10, 6}}));
    Step({2, 0}, kSnapExtendedIntersection);
    Step({2, 5.2}, kSnapExtendedIntersection);
    const COSnapCandidato* found = Only(kSnapExtendedIntersection);
    ASSERT_EQ(found != nullptr, grow > 100.0);
    if (found) ExpectPoint(found->point, -50, 0);
  }
}

TEST_F(SnapSearchTest, AnOpenElementsOwnContinuationsMeet) {
  struct Case {
    const char* name;
    std::unique_ptr<CCadElement> element;
    bool found;
    VessaPoint at;
  };
  Case cases[] = {
      // The start runs along y = 0; the end, from (5, 12) in the direction (-5, 2), meets it at (35, 0).
      {"open polyline", MakePolyline({{0, 0}, {10, 0}, {10, 10}, {5, 12}}), true, {35, 0}},
      {"closed polyline", MakePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}), false, {}},
      {"circle", MakeCircle({5, 5}, 5), false, {}},
  };
  for (Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    list.RemoveAll();
    Add(std::move(k.element));
    Step({10, 5}, kSnapExtendedSelfIntersection);
    const COSnapCandidato* found = Only(kSnapExtendedSelfIntersection);
    ASSERT_EQ(found != nullptr, k.found);
    if (!found) continue;
    ExpectPoint(found->point, k.at.x, k.at.y);
    ExpectPoint(found->tracking.firstAnchor, 0, 0);
    ExpectPoint(found->tracking.secondAnchor, 5, 12);
  }
}

TEST_F(SnapSearchTest, APolylineBeingDrawnSnapsToItsOwnPointsButNotToTheRubberBandVertex) {
  auto building = MakePolyline({{0, 0}, {10, 0}, {10, 10}, {3, 3}});
  building->SetId(77);
  // At the rubber-band vertex (3, 3) under the cursor, the nearest end point is the start.
  Step({3, 3}, kSnapEndPoint, 10, building.get());
  const COSnapCandidato* found = Only(kSnapEndPoint);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->subKind, 77);
  ExpectPoint(found->point, 0, 0);
}

// A segment under the cursor is acquired for parallel snapping only after resting on it for
// more than the dwell time (with a step in between).
TEST_F(SnapSearchTest, ParallelSnappingAcquiresASegmentAfterTheDwellTime) {
  struct Case {
    std::int64_t rest;
    bool acquired;
  };
  for (const Case& k : {Case{400, false}, Case{500, false}, Case{600, true}}) {
    SCOPED_TRACE(k.rest);
    c.RemoveAll();
    list.RemoveAll();
    search.Reset();
    now = 10000;
    Add(MakePolyline({{0, 0}, {100, 0}, {100, 100}}));
    auto building = MakeLine({0, 20}, {50, 0.1});
    const VessaPoint onSegment{50, 0.1};
    Step(onSegment, kSnapParallel, 1, building.get());
    now += k.rest / 2;
    Step(onSegment, kSnapParallel, 1, building.get());
    now += k.rest - k.rest / 2;
    Step(onSegment, kSnapParallel, 1, building.get());
    EXPECT_EQ(search.GetParallelAcquired() == 0, k.acquired);
    const COSnapCandidato* parallel = Only(kSnapParallel);
    ASSERT_EQ(parallel != nullptr, k.acquired);
    if (!parallel) continue;
    EXPECT_EQ(search.GetParallelAcquiredSegment(), 0);
    ExpectPoint(parallel->point, onSegment.x, onSegment.y);
    EXPECT_NEAR(parallel->tracking.firstAnchor.x, 0.0, 1e-9) << "the direction of the first segment";
    // Resting on the second segment as long acquires it and replaces the candidate.
    const VessaPoint onSecond{100.1, 50};
    Step(onSecond, kSnapParallel, 1, building.get());
    now += 600;
    Step(onSecond, kSnapParallel, 1, building.get());
    EXPECT_EQ(search.GetParallelAcquiredSegment(), 1);
    parallel = Only(kSnapParallel);
    ASSERT_NE(parallel, nullptr);
    EXPECT_NEAR(std::fabs(parallel->tracking.firstAnchor.x), std::numbers::pi / 2, 1e-9);
  }
}

// The polyline being drawn: (0, 0), (10, 0), (20, 10), then the rubber-band vertex at the cursor.
std::unique_ptr<CCadElement> Drawing(VessaPoint cursor) {
  return MakePolyline({{0, 0}, {10, 0}, {20, 10}, {cursor.x, cursor.y}});
}

TEST_F(SnapSearchTest, APolylineBeingDrawnAcquiredByDwellExtendsItsFirstSegment) {
  for (const std::int64_t rest : {400, 600}) {
    SCOPED_TRACE(rest);
    list.RemoveAll();
    search.Reset();
    // Resting on the drawn part's first segment.
    const VessaPoint onFirst{5, 0.05};
    Step(onFirst, kSnapExtension, 1, Drawing(onFirst).get());
    now += rest;
    Step(onFirst, kSnapExtension, 1, Drawing(onFirst).get());
    EXPECT_EQ(search.GetExtensionAcquired() == kUnderConstructionIndex, rest > 500);
    // Then drawing on: the segment from (20, 10) towards the cursor continues to meet y = 0 at (40, 0).
    list.RemoveAll();
    const VessaPoint cursor{35, 2.5};
    Step(cursor, kSnapExtension, 1, Drawing(cursor).get());
    const COSnapCandidato* found = Only(kSnapExtension);
    ASSERT_EQ(found != nullptr, rest > 500);
    if (!found) continue;
    EXPECT_EQ(found->subKind, kTrackingSubKind);
    ExpectPoint(found->point, 40, 0);
  }
}

TEST_F(SnapSearchTest, AnAcquiredDrawingElementMeetsTheExtensionOfTheElementUnderConstruction) {
  Add(MakeLine({0, 0}, {10, 0}));
  auto building = MakeLine({30, 20}, {30, 10});
  const VessaPoint onLine{5, 0.05};
  Step(onLine, kSnapExtension, 1, building.get());
  now += 600;
  Step(onLine, kSnapExtension, 1, building.get());
  ASSERT_EQ(search.GetExtensionAcquired(), 0);
  Step({30, 10}, kSnapExtension, 1, building.get());
  const COSnapCandidato* found = Only(kSnapExtension);
  ASSERT_NE(found, nullptr);
  ExpectPoint(found->point, 30, 0);
  // The acquired element is followed by id when the array changes in front of it.
  c.InsertNewFirst();
  Step({30, 10}, kSnapExtension, 1, building.get());
  EXPECT_EQ(search.GetExtensionAcquired(), 1);
}

}  // namespace
