// The drawing-wide snap search: slices of drawn elements with their one-element overlap, the
// switch and mask gates, intersections paired once from the earlier element and matching an
// all-pairs check over a large drawing, and the walk starting again when the element array
// changed between two steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "SnapSearchTestSupport.h"
#include "editing/picking/ElementHitTest.h"
#include "editing/queries/ElementIntersect.h"

namespace {

// A cursor far from everything: steps walk without finding.
constexpr VessaPoint kAway{-1e5, -1e5};

TEST_F(SnapSearchTest, StepsWalkSlicesOfDrawnElementsOverlappingByOneAndWrapAround) {
  struct Case {
    const char* name;
    std::function<bool(int)> drawn, erased;
    std::vector<editing::SnapSlice> slices;  // step by step, the last one back at the start
  };
  const Case cases[] = {
      {"all drawn", [](int) { return true; }, [](int) { return false; }, {{0, 499}, {499, 998}, {998, 1199}, {0, 499}}},
      // 100 elements not drawn and 50 erased are passed over without counting.
      {"undrawn and erased pass free",
       [](int i) { return i < 100 || i >= 200; },
       [](int i) { return i >= 300 && i < 350; },
       {{0, 649}, {649, 1148}, {1148, 1199}, {0, 649}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    search.Reset();
    for (int i = 0; i < 1200; ++i) {
      const int at = Add(MakeLine({i * 1.0, 0}, {i + 0.5, 0}), k.drawn(i));
      if (k.erased(i)) c.GetAt(at)->SetErased(1);
    }
    for (const editing::SnapSlice& expected : k.slices) {
      Step(kAway, kSnapIntersection);
      EXPECT_EQ(search.GetLastSlice().first, expected.first);
      EXPECT_EQ(search.GetLastSlice().last, expected.last);
    }
  }
}

TEST_F(SnapSearchTest, SnapOffOrNoModeFindsNothingButStillPurgesExpiredCandidates) {
  Add(MakeLine({0, -5}, {0, 5}));
  Add(MakeLine({-5, 0}, {5, 0}));
  struct Case {
    const char* name;
    bool objectSnap;
    std::uint32_t modes;
  };
  for (const Case& k : {Case{"switch off", false, kSnapIntersection}, Case{"no mode", true, 0u}}) {
    SCOPED_TRACE(k.name);
    list.RemoveAll();
    list.AddCandidate({9, 9}, {9, 9}, kSnapEndPoint, 99);
    now += kDefaultSnapLifetimeSeconds * kMillisecondsPerSecond;
    editing::SnapStepInput input;
    input.cursor = {0.1, 0.1};
    input.aperture = 1;
    input.modes = k.modes;
    input.objectSnap = k.objectSnap;
    EXPECT_FALSE(search.FindOSnap(c, list, input));
    EXPECT_EQ(list.GetSize(), 0) << "the expired candidate went, and nothing came";
    EXPECT_EQ(search.GetLastSlice().first, kNoSnapElement) << "no element was visited";
  }
}

TEST_F(SnapSearchTest, CrossingsNearTheCursorComeOncePerPairFromTheEarlierElement) {
  const int first = Add(MakeLine({-5, 0}, {5, 0}));
  Add(MakeLine({0, -5}, {0, 5}));
  Add(MakeLine({3, -5}, {3, 5}), false);  // crosses too, but was off screen
  Add(MakeLine({40, -5}, {40, 5}));       // crosses the first line's carrier only
  EXPECT_TRUE(Step({0.2, 0.3}, kSnapIntersection));
  const auto found = CandidatesOf(kSnapIntersection);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.begin()->first, c.GetAt(first)->GetId());
  EXPECT_NEAR(found.begin()->second.x, 0.0, 1e-9);
  EXPECT_NEAR(found.begin()->second.y, 0.0, 1e-9);
}

TEST_F(SnapSearchTest, AClosedOutlineDoesNotCrossItselfWhereItsEndsMeetButAFigureEightDoes) {
  struct Case {
    const char* name;
    std::vector<TestVertex> vertices;
    bool found;
    VessaPoint at;
  };
  const Case cases[] = {
      {"closed square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false, {}},
      {"open bow tie", {{0, 0}, {10, 10}, {10, 0}, {0, 10}}, true, {5, 5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    list.RemoveAll();
    Add(MakePolyline(k.vertices));
    // The cursor rests on the outline near where its ends meet, or near the bow tie's crossing.
    Step(k.found ? VessaPoint{5.2, 5.0} : VessaPoint{0.1, 0.2}, kSnapIntersection);
    const COSnapCandidato* only = Only(kSnapIntersection);
    ASSERT_EQ(only != nullptr, k.found);
    if (only) {
      EXPECT_NEAR(only->point.x, k.at.x, 1e-9);
      EXPECT_NEAR(only->point.y, k.at.y, 1e-9);
    }
  }
}

TEST_F(SnapSearchTest, ARegionsHolesCrossLikeItsOutlineWhicheverElementComesFirst) {
  // The line crosses only the hole's left side, at (40, 50).
  for (const bool regionFirst : {true, false}) {
    SCOPED_TRACE(regionFirst ? "region first" : "line first");
    c.RemoveAll();
    list.RemoveAll();
    search.Reset();
    const int region = regionFirst ? Add(MakeRegionWithHole()) : -1;
    const int line = Add(MakeLine({30, 50}, {45, 50}));
    if (!regionFirst) Add(MakeRegionWithHole());
    Step({40.2, 50.1}, kSnapIntersection);
    const COSnapCandidato* found = Only(kSnapIntersection);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->subKind, c.GetAt(regionFirst ? region : line)->GetId());
    EXPECT_NEAR(found->point.x, 40, 1e-9);
    EXPECT_NEAR(found->point.y, 50, 1e-9);
  }
}

TEST_F(SnapSearchTest, AStepStopsWhenItsTimeBudgetIsSpentAndTheNextResumesThere) {
  for (int i = 0; i < 100; ++i) Add(MakeLine({i * 1.0, 0}, {i + 0.5, 0}));
  // Every look at the clock takes a millisecond.
  COSnapSearch timed([this] { return now++; });
  editing::SnapSearchSettings settings;
  settings.timeBudgetMilliseconds = 10;
  timed.SetSettings(settings);
  editing::SnapStepInput input;
  input.cursor = kAway;
  input.modes = kSnapIntersection;
  timed.FindOSnap(c, list, input);
  const editing::SnapSlice first = timed.GetLastSlice();
  EXPECT_EQ(first.first, 0);
  EXPECT_LT(first.last, 20) << "stopped long before the slice of 500";
  EXPECT_EQ(timed.GetResumeIndex(), first.last + 1);
  timed.FindOSnap(c, list, input);
  EXPECT_EQ(timed.GetLastSlice().first, first.last);
}

// Per element, the crossing nearest the cursor among its crossings with every later element, by
// the element intersection itself: what a full round of the search must find. Both elements of a
// pair are drawn, live and under the cursor by the pick test within the aperture.
std::map<std::int32_t, VessaPoint> AllPairsNearest(CVessaCurvesBase& c, VessaPoint cursor, double aperture) {
  const int n = c.GetSize();
  std::vector<CRettangolo> boxes(static_cast<std::size_t>(n));
  std::vector<bool> live(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CCadElement& e = *c.GetAt(i);
    boxes[static_cast<std::size_t>(i)] = e.GetExtents();
    live[static_cast<std::size_t>(i)] =
        e.WasDrawn() && !e.IsErased() && HitTest(e, cursor.x, cursor.y, aperture, false, nullptr, nullptr) != 0;
  }
  std::map<std::int32_t, VessaPoint> out;
  for (int i = 0; i < n; ++i) {
    if (!live[static_cast<std::size_t>(i)]) continue;
    double best = 1e9;
    for (int j = i + 1; j < n; ++j) {
      // Boxes more than 1 mm apart cannot meet: the only pairs left out.
      if (!live[static_cast<std::size_t>(j)]) continue;
      const CRettangolo& a = boxes[static_cast<std::size_t>(i)];
      const CRettangolo& b = boxes[static_cast<std::size_t>(j)];
      if (a.left > b.right + 1 || b.left > a.right + 1 || a.bottom > b.top + 1 || b.bottom > a.top + 1) continue;
      CPointList points;
      Intersect(*c.GetAt(i), *c.GetAt(j), points, false);
      for (int p = 0; p < points.GetSize(); ++p) {
        const double d = std::pow(points[p]->x - cursor.x, 2) + std::pow(points[p]->y - cursor.y, 2);
        if (d < best) {
          best = d;
          out[c.GetAt(i)->GetId()] = {points[p]->x, points[p]->y};
        }
      }
    }
  }
  return out;
}

// 5,000 cells of 10 x 10: the first half of the drawing holds a diagonal per cell, the second
// half a partner per cell in four kinds (a crossing line, an arc crossing twice, a parallel
// line, a polyline reaching into the next cell). Some are off screen, some erased.
void FillCells(SnapSearchTest& t, int cells) {
  const int columns = 100;
  auto corner = [&](int i) { return VessaPoint{(i % columns) * 10.0, (i / columns) * 10.0}; };
  for (int i = 0; i < cells; ++i) {
    const VessaPoint o = corner(i);
    t.Add(MakeLine(o, {o.x + 8, o.y + 6}), i % 7 != 3);
  }
  for (int i = 0; i < cells; ++i) {
    const VessaPoint o = corner(i);
    std::unique_ptr<CCadElement> partner;
    switch (i % 4) {
      case 0:
        partner = MakeLine({o.x, o.y + 6}, {o.x + 8, o.y});
        break;
      case 1:
        partner = MakeArc({o.x + 6, o.y + 3}, {o.x + 4, o.y + 3}, 1.5 * std::numbers::pi);
        break;
      case 2:
        partner = MakeLine({o.x, o.y + 1}, {o.x + 8, o.y + 7});
        break;
      default:
        partner = MakePolyline({{o.x + 1, o.y + 5}, {o.x + 6, o.y + 1}, {o.x + 14, o.y + 3}});
        break;
    }
    const int at = t.Add(std::move(partner));
    if (i % 11 == 5) t.c.GetAt(at)->SetErased(1);
  }
}

TEST_F(SnapSearchTest, AFullRoundInSlicesFindsWhatAnAllPairsCheckFinds) {
  FillCells(*this, 5000);
  ASSERT_EQ(c.GetSize(), 10000);
  // An aperture over the whole drawing: every element is near the cursor.
  const VessaPoint cursor{500.123, 250.457};
  const double aperture = 2000;
  const auto expected = AllPairsNearest(c, cursor, aperture);
  ASSERT_GT(expected.size(), 1500u);
  int steps = 0;
  do {
    Step(cursor, kSnapIntersection, aperture);
    ASSERT_LE(search.GetLastSlice().last - search.GetLastSlice().first, 2 * kDefaultSnapSliceElements);
    ++steps;
  } while (search.GetResumeIndex() < c.GetSize() && steps < 100);
  const auto found = CandidatesOf(kSnapIntersection);
  ASSERT_EQ(found.size(), expected.size());
  for (const auto& [id, point] : expected) {
    const auto it = found.find(id);
    ASSERT_NE(it, found.end()) << "element " << id;
    EXPECT_NEAR(it->second.x, point.x, 1e-9) << "element " << id;
    EXPECT_NEAR(it->second.y, point.y, 1e-9) << "element " << id;
  }
}

// 600 crossing pairs side by side at positions (2k, 2k + 1); only the earlier of each pair finds.
void FillPairs(SnapSearchTest& t) {
  for (int k = 0; k < 600; ++k) {
    const double x = k * 10.0;
    t.Add(MakeLine({x, 0}, {x + 4, 4}));
    t.Add(MakeLine({x, 4}, {x + 4, 0}));
  }
}

TEST_F(SnapSearchTest, AChangedArrayBetweenTwoStepsIsWalkedFromItsStartAgain) {
  struct Case {
    const char* name;
    std::function<void(CVessaCurves&)> change;
  };
  const Case cases[] = {
      // The element that was next moves two places down: resuming would skip it.
      {"two removed before the resume point", [](CVessaCurves& d) { d.RemoveAt(10), d.RemoveAt(10); }},
      // Resuming would meet the slice's last elements again.
      {"one inserted at the front",
       [](CVessaCurves& d) {
         CCadElement* e = d.InsertNewFirst();
         e->SetLineCurve({-10, 0}, {-10, 5});
         e->SetDrawn(true);
       }},
      {"two exchanged", [](CVessaCurves& d) { d.ExchangeElements(3, 900); }},
  };
  const VessaPoint cursor{3000, 2};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c.RemoveAll();
    list.RemoveAll();
    search.Reset();
    FillPairs(*this);
    Step(cursor, kSnapIntersection, 1e4);
    ASSERT_EQ(search.GetResumeIndex(), 500);
    k.change(c);
    list.RemoveAll();
    Step(cursor, kSnapIntersection, 1e4);
    EXPECT_EQ(search.GetLastSlice().first, 0);
    while (search.GetResumeIndex() < c.GetSize()) Step(cursor, kSnapIntersection, 1e4);
    const auto expected = AllPairsNearest(c, cursor, 1e4);
    EXPECT_EQ(CandidatesOf(kSnapIntersection).size(), expected.size()) << "one round finds every pair";
  }
}

TEST_F(SnapSearchTest, AnotherContainerIsWalkedFromItsStartAndAnUnchangedOneResumes) {
  FillPairs(*this);
  CVessaCurves other;
  for (int i = 0; i < 700; ++i)
    other.GetAt(other.AddCopy(*MakeLine({0, i * 1.0}, {1, i * 1.0}), nullptr, 0))->SetDrawn(true);
  editing::SnapStepInput input;
  input.cursor = kAway;
  input.modes = kSnapIntersection;
  search.FindOSnap(c, list, input);
  search.FindOSnap(other, list, input);
  EXPECT_EQ(search.GetLastSlice().first, 0);
  search.FindOSnap(other, list, input);
  EXPECT_EQ(search.GetLastSlice().first, 499) << "nothing changed: the next slice follows";
  // A change of an element's own marks moves no position.
  other.GetAt(3)->Select(true, 0);
  search.FindOSnap(other, list, input);
  EXPECT_EQ(search.GetLastSlice().first, 0) << "the walk wrapped around at the end";
  EXPECT_EQ(search.GetLastSlice().last, 499);
  other.RemoveAll();
}

}  // namespace
