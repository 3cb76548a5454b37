// One timer step of a view's snap search: what it does with point input off, no modes or object
// snap switched off, the replay of the mouse move and the redraw when it finds a candidate, and
// the resume position kept for each drawing, so two drawings' views do not move each other's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SnapSearchTestSupport.h"
#include "editing/snap/SnapSearchTick.h"

namespace snap_search_tick_test {

struct Calls {
  std::vector<std::string> log;
  editing::SnapTickActions Actions() {
    return {[this] { log.push_back("replay"); }, [this] { log.push_back("redraw"); },
            [this] { log.push_back("hover"); }};
  }
};

editing::SnapTickInput At(VessaPoint cursor, std::int32_t modes) {
  editing::SnapTickInput in;
  in.pointInput = true;
  in.modeMask = modes;
  in.cursor = cursor;
  in.aperture = 1.0;
  return in;
}

class SnapSearchTick : public SnapSearchTest {};

TEST_F(SnapSearchTick, WhatAStepDoesBeforeItSearches) {
  Add(MakeLine({0, 0}, {10, 0}));
  struct Case {
    const char* name;
    bool pointInput;
    std::int32_t modes;
    bool objectSnapOn;
    bool candidatesKept;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"no point input", false, kSnapEndPoint, true, false, {}},
      {"no mode", true, 0, true, false, {}},
      {"object snap off", true, kSnapEndPoint, false, true, {"hover"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    list.AddCandidate({0, 0}, {0, 0}, kSnapEndPoint, 0);
    editing::SnapTickInput in = At({0.2, 0.1}, k.modes);
    in.pointInput = k.pointInput;
    in.objectSnapOn = k.objectSnapOn;
    Calls calls;
    EXPECT_FALSE(editing::SearchForOSnap(search, c, list, in, calls.Actions()));
    EXPECT_EQ(list.IsEmpty(), !k.candidatesKept);
    EXPECT_EQ(calls.log, k.log);
    list.RemoveAll();
  }
}

TEST_F(SnapSearchTick, AFoundCandidateReplaysTheMouseMoveAndRedrawsOnceForAChangedList) {
  Add(MakeLine({0, 0}, {10, 0}));
  Calls calls;
  EXPECT_TRUE(editing::SearchForOSnap(search, c, list, At({0.2, 0.1}, kSnapEndPoint), calls.Actions()));
  EXPECT_EQ(calls.log, (std::vector<std::string>{"replay", "redraw", "hover"}));
  EXPECT_FALSE(list.GetChanged());
  ASSERT_NE(Only(kSnapEndPoint), nullptr);
}

TEST_F(SnapSearchTick, ResumePositionBelongsToEachDrawing) {
  for (int i = 0; i < 1200; ++i) Add(MakeLine({i * 1.0, 0}, {i + 0.5, 0}));
  CVessaCurves other;
  for (int i = 0; i < 10; ++i) other.AddCopy(*MakeLine({i * 1.0, 5}, {i + 0.5, 5}), nullptr, CVessaCurves::kKeepLayer);
  for (int i = 0; i < other.GetSize(); ++i) other.GetAt(i)->SetDrawn(true);
  editing::DrawingSnapSearches searches;
  const int firstDrawing = 1, secondDrawing = 2;
  Calls calls;
  // Steps of the big drawing's view interleaved with the small one's: the big one goes on
  // covering its 1,200 elements in three steps and starts again at the first in the fourth.
  const int expectedFirst[] = {0, 499, 998, 0};
  for (int expected : expectedFirst) {
    editing::SearchForOSnap(searches.For(&firstDrawing), c, list, At({-1e5, -1e5}, kSnapIntersection), calls.Actions());
    EXPECT_EQ(searches.For(&firstDrawing).GetLastSlice().first, expected);
    editing::SearchForOSnap(searches.For(&secondDrawing), other, list, At({-1e5, -1e5}, kSnapIntersection),
                            calls.Actions());
    EXPECT_EQ(searches.For(&secondDrawing).GetLastSlice().first, 0);
  }
  searches.Forget(&secondDrawing);
  EXPECT_FALSE(searches.Holds(&secondDrawing));
  EXPECT_TRUE(searches.Holds(&firstDrawing));
}

}  // namespace snap_search_tick_test
