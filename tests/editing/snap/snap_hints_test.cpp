// Snap hints: the list refusing a hint equal to one it holds (lines by carrier whatever their
// kind or sense, circles by centre and radius), Ortho hints turned by the grid angle, and the
// hints of a grabbed point or handle grip by element type, in the order they are offered.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "../GripTestSupport.h"
#include "SnapHintTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "editing/snap/SnapHints.h"

namespace {

using SnapHintsTest = EditingTest;

// The circle rows bracket the tolerance: a radius difference of 1e-8 still counts as equal, while
// 1e-6 makes a new hint. For lines, an offset of 0.001 or a turn of 1e-3 radians is already enough
// to be different.
TEST_F(SnapHintsTest, TheListRefusesAHintEqualToOneItHolds) {
  struct Case {
    const char* name;
    // Adds the hint under test and passes on the list's answer: the index of the new hint, or a
    // negative number when it was refused.
    std::function<int(CSnapHintList&)> second;
    bool added;
  };
  // Every case starts from a horizontal Ortho line through (1, 2) and a circle about (5, 5) of 3.
  const Case cases[] = {
      {"the same line again", [](CSnapHintList& l) { return l.Add(At(1, 2), 0, kHintOrtho); }, false},
      {"a tangent on the same carrier, the other way",
       [](CSnapHintList& l) { return l.AddLine(At(7, 2), At(-3, 2), kHintTangent); }, false},
      {"a parallel line 0.001 away", [](CSnapHintList& l) { return l.Add(At(1, 2.001), 0, kHintOrtho); }, true},
      {"a line through the point at another angle",
       [](CSnapHintList& l) { return l.Add(At(1, 2), 1e-3, kHintTangent); }, true},
      {"a circle whose radius differs by 1e-8", [](CSnapHintList& l) { return l.AddCircle(At(5, 5), 3 + 1e-8); },
       false},
      {"a circle whose radius differs by 1e-6", [](CSnapHintList& l) { return l.AddCircle(At(5, 5), 3 + 1e-6); }, true},
      {"a circle whose centre moved by 1e-6", [](CSnapHintList& l) { return l.AddCircle(At(5, 5 + 1e-6), 3); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CSnapHintList list;
    // Fatal checks, because the sizes expected below hold only if both starting hints went in, at
    // indices 0 and 1.
    ASSERT_EQ(list.Add(At(1, 2), 0, kHintOrtho), 0);
    ASSERT_EQ(list.AddCircle(At(5, 5), 3), 1);
    const int index = k.second(list);
    EXPECT_EQ(index >= 0, k.added);
    // A refused hint must leave the list at its two starting entries; the answer alone would not
    // show a duplicate that was stored anyway.
    EXPECT_EQ(list.GetSize(), k.added ? 3 : 2);
  }
}

// A hint carries an element of its own, so type, selection and colour are read from that element
// and not from the hint's kind.
TEST_F(SnapHintsTest, HintsAreConstructionLinesOrCirclesSelectedInTheHintColour) {
  CSnapHintList list;
  list.Add(At(1, 2), kPi / 2, kHintPerpendicular);
  list.AddCircle(At(0, 0), 4);
  for (int i = 0; i < list.GetSize(); ++i) {
    const CSnapHint& h = list.GetAt(i);
    EXPECT_EQ(h.element.GetType(), i == 0 ? kTypeConstructionLine : kTypeCircle);
    EXPECT_TRUE(h.element.IsSelected());
    EXPECT_EQ(h.element.GetColor(), kHintColour);
    EXPECT_EQ(h.state, 0);
  }
  EXPECT_EQ(list.GetAt(0).GetKindName(), "Perp.");
  EXPECT_EQ(list.GetAt(1).GetKindName(), "Circle");
  CSnapHint other;
  other.kind = 6;
  EXPECT_EQ(other.GetKindName(), "");
}

TEST_F(SnapHintsTest, OrthoHintsTurnWithTheGridAngle) {
  CSnapHintList list;
  // 30 degrees, so the Ortho pair through the point is expected at 30 and 120 degrees instead of 0
  // and 90.
  list.SetGridAngle(kPi / 6);
  AddGripSnapHints(*MakePointAt(3, 4, false), 0, &list, true, {});
  ExpectHints(list, {{kHintOrtho, {3, 4}, kPi / 6}, {kHintOrtho, {3, 4}, kPi / 6 + kPi / 2}});
  // Other kinds keep their own direction.
  EXPECT_GE(list.Add(At(3, 4), 0, kHintTangent), 0);
}

// The wanted lists depend on the list's refusal of equal hints: a line reached both as a tangent
// and as an Ortho line appears once, under the kind that was offered first.
TEST_F(SnapHintsTest, APointGripOffersTheHintsOfItsElementType) {
  struct Case {
    const char* name;
    ElementMaker make;
    int grip;
    // The orthogonal flag is passed as an argument of its own, while polar45 travels in the
    // switches, so a row can ask for either without the other.
    bool orthogonal, polar45;
    std::vector<HintIs> want;
  };
  // Ortho lines pass through both ends, which makes four. For the end grip, the two horizontal
  // ones lie on the tangent and the vertical one at (0, 0) on the perpendicular, so only the
  // vertical at (10, 0) is new.
  const ElementMaker line = [] { return MakeLine({0, 0}, {10, 0}); };
  // Both ends, (10, 0) and (0, 10), give a horizontal and a vertical line. None of the four
  // coincide, so all of them follow the carrier circle.
  const ElementMaker arc = [] { return MakeArc({10, 0}, {0, 0}, kPi / 2); };
  // Grabbing the middle vertex offers its two segments, then Ortho lines through the neighbours
  // (0, 0) and (10, 10). The horizontal at (0, 0) and the vertical at (10, 10) lie on those
  // segments and drop out.
  const ElementMaker corner = [] { return MakePolyline({{0, 0}, {10, 0}, {10, 10}}); };
  // The first segment's carrier is the circle about (5, 0) of radius 5. The horizontal through
  // (10, 0) repeats the one through (0, 0), so three Ortho lines remain.
  const ElementMaker bulged = [] { return MakePolyline({{0, 0, 1}, {10, 0}, {20, 0}}); };
  const Case cases[] = {
      // Along and across the line through the end that stays; the Ortho lines that coincide
      // with those are not offered twice.
      {"line, end grip",
       line,
       1,
       true,
       false,
       {{kHintTangent, {0, 0}, 0}, {kHintPerpendicular, {0, 0}, kPi / 2}, {kHintOrtho, {10, 0}, kPi / 2}}},
      {"line, start grip",
       line,
       0,
       true,
       false,
       {{kHintTangent, {10, 0}, 0}, {kHintPerpendicular, {10, 0}, kPi / 2}, {kHintOrtho, {0, 0}, kPi / 2}}},
      {"line, 45 degrees without Ortho",
       line,
       1,
       false,
       true,
       {{kHintTangent, {0, 0}, 0},
        {kHintPerpendicular, {0, 0}, kPi / 2},
        {kHint45, {0, 0}, kPi / 4},
        {kHint45, {0, 0}, 3 * kPi / 4},
        {kHint45, {10, 0}, kPi / 4},
        {kHint45, {10, 0}, 3 * kPi / 4}}},
      {"arc",
       arc,
       0,
       true,
       false,
       {{kHintCircle, {0, 0}, 10},
        {kHintOrtho, {10, 0}, 0},
        {kHintOrtho, {10, 0}, kPi / 2},
        {kHintOrtho, {0, 10}, 0},
        {kHintOrtho, {0, 10}, kPi / 2}}},
      {"arc without Ortho", arc, 2, false, false, {{kHintCircle, {0, 0}, 10}}},
      {"polyline corner",
       corner,
       1,
       true,
       false,
       {{kHintTangent, {0, 0}, 0},
        {kHintTangent, {10, 0}, kPi / 2},
        {kHintOrtho, {0, 0}, kPi / 2},
        {kHintOrtho, {10, 10}, 0}}},
      {"polyline start on an arc segment",
       bulged,
       0,
       true,
       false,
       {{kHintCircle, {5, 0}, 5},
        {kHintOrtho, {0, 0}, 0},
        {kHintOrtho, {0, 0}, kPi / 2},
        {kHintOrtho, {10, 0}, kPi / 2}}},
      {"point, Ortho whatever the flag",
       [] { return MakePointAt(3, 4, false); },
       0,
       false,
       false,
       {{kHintOrtho, {3, 4}, 0}, {kHintOrtho, {3, 4}, kPi / 2}}},
      {"circle",
       [] {
         // Both flags are on in this row, so the empty result shows that a circle's point grip
         // offers nothing by type and not because of a switch.
         return MakeCircle({0, 0}, 5);
       },
       0,
       true,
       true,
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CSnapHintList list;
    editing::SnapHintSwitches switches;
    switches.polar45 = k.polar45;
    AddGripSnapHints(*k.make(), k.grip, &list, k.orthogonal, switches);
    ExpectHints(list, k.want);
  }
}

TEST_F(SnapHintsTest, ACornerOfAFrameOffersTheTwoSidesThroughIt) {
  for (const bool picture : {true, false}) {
    SCOPED_TRACE(picture ? "raster image" : "rich-text box");
    auto box = MakeBox(picture);
    CPointList corners;
    ASSERT_TRUE(GetGrips(*box, corners, true));
    // The loop takes grips 0 to 3 as the corners in order around the frame; later grips are not
    // looked at.
    ASSERT_GE(corners.GetSize(), 4);
    for (int g = 0; g < 4; ++g) {
      CSnapHintList list;
      AddGripSnapHints(*box, g, &list, true, {});
      const VessaPoint c{corners[g]->x, corners[g]->y};
      // The index wraps around the four corners. For corner 0 the next is 1 and the previous is (0
      // + 3) % 4 = 3, which avoids a negative remainder.
      const VessaPoint next{corners[(g + 1) % 4]->x, corners[(g + 1) % 4]->y};
      const VessaPoint previous{corners[(g + 3) % 4]->x, corners[(g + 3) % 4]->y};
      // A frame that is not turned: its sides are the Ortho lines through the corner already.
      ExpectHints(list, {{kHintTangent, c, std::atan2(next.y - c.y, next.x - c.x)},
                         {kHintTangent, c, std::atan2(c.y - previous.y, c.x - previous.x)}});
    }
  }
}

TEST_F(SnapHintsTest, AHoleVertexOfARegionOffersTheHolesSegments) {
  auto region = MakeRegionWithHole();
  CPointList grips;
  ASSERT_TRUE(GetGrips(*region, grips, true));
  // The vertex is found by its coordinates, so the test doesn't depend on how the grips of the
  // outline and the hole are numbered. If none matches, the value stays -1 and the check below
  // stops the test.
  int grip = -1;
  for (int i = 0; i < grips.GetSize(); ++i)
    if (grips[i]->x == 60 && grips[i]->y == 40) grip = i;
  ASSERT_GE(grip, 0);
  CSnapHintList list;
  // The orthogonal flag is off, which leaves the two hole sides meeting at (60, 40): one along y =
  // 40, the other along x = 60.
  AddGripSnapHints(*region, grip, &list, false, {});
  ExpectHints(list, {{kHintTangent, {50, 40}, 0}, {kHintTangent, {60, 50}, kPi / 2}});
}

// Handle positions are computed by the code under test, so the wanted hints are built from the
// position actually found instead of being written out as numbers.
TEST_F(SnapHintsTest, AHandleGripOffersTheHintsOfItsElementType) {
  struct Case {
    const char* name;
    ElementMaker make;
    int handle;
    bool orthogonal;
    // The wanted hints, given the handle's position.
    std::function<std::vector<HintIs>(VessaPoint)> want;
  };
  const Case cases[] = {
      {"line: along and across at the handle",
       [] {
         return MakeLine({0, 0}, {10, 0});
       },
       0, true,
       [](VessaPoint p) {
         // The flag is on, but Ortho lines through the handle would coincide with these two and so
         // would not show up as extra hints.
         return std::vector<HintIs>{{kHintTangent, p, 0}, {kHintPerpendicular, p, kPi / 2}};
       }},
      {"arc: across from the centre through the handle",
       [] {
         return MakeArc({10, 0}, {0, 0}, kPi / 2);
       },
       0, true,
       [](VessaPoint p) {
         // The arc's centre is the origin, so atan2 of the handle's own coordinates gives the
         // direction from centre to handle. The Ortho pair passes through the centre, not the
         // handle.
         return std::vector<HintIs>{{kHintPerpendicular, {0, 0}, std::atan2(p.y, p.x)},
                                    {kHintOrtho, {0, 0}, 0},
                                    {kHintOrtho, {0, 0}, kPi / 2}};
       }},
      {"circle without the orthogonal flag",
       [] {
         return MakeCircle({2, 3}, 5);
       },
       0, false, [](VessaPoint) { return std::vector<HintIs>{}; }},
      {"circle with it",
       [] {
         return MakeCircle({2, 3}, 5);
       },
       0, true,
       [](VessaPoint) {
         // The lines pass through the circle's centre (2, 3), so the handle's position plays no
         // part and the parameter stays unnamed.
         return std::vector<HintIs>{{kHintOrtho, {2, 3}, 0}, {kHintOrtho, {2, 3}, kPi / 2}};
       }},
      {"ellipse centre: Ortho whatever the flag", [] { return MakeEllipseArc(0, 0); }, 0, false,
       [](VessaPoint) {
         return std::vector<HintIs>{{kHintOrtho, {0, 0}, 0}, {kHintOrtho, {0, 0}, kPi / 2}};
       }},
      {"ellipse axis handle: along the major axis", [] { return MakeEllipseArc(0, 0); }, 1, false,
       [](VessaPoint) {
         return std::vector<HintIs>{{kHintTangent, {0, 0}, 0}};
       }},
      // From the box's centre (10, 20) through the middle of the grabbed side.
      {"raster image side", [] { return MakeBox(true); }, 0, true,
       [](VessaPoint p) {
         const double across = std::atan2(p.y - 20, p.x - 10);
         // Of the Ortho pair through the centre, the one along `across` coincides with the
         // perpendicular hint, so only the line a quarter turn away is left.
         return std::vector<HintIs>{{kHintPerpendicular, {10, 20}, across}, {kHintOrtho, {10, 20}, across + kPi / 2}};
       }},
      {"polyline: along and across its segment",
       [] {
         return MakePolyline({{0, 0}, {10, 10}, {20, 10}});
       },
       0, false,
       [](VessaPoint p) {
         // The handle belongs to the first segment, from (0, 0) to (10, 10), hence 45 degrees
         // along it and 135 across.
         return std::vector<HintIs>{{kHintTangent, p, kPi / 4}, {kHintPerpendicular, p, 3 * kPi / 4}};
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto e = k.make();
    const CPointList& handles = GetHandleGrips(*e, editing::GripView{});
    // Strictly greater, because k.handle is used as an index right after.
    ASSERT_GT(handles.GetSize(), k.handle);
    const VessaPoint p{handles[k.handle]->x, handles[k.handle]->y};
    CSnapHintList list;
    AddHandleGripSnapHints(*e, k.handle, &list, k.orthogonal, {});
    ExpectHints(list, k.want(p));
  }
}

TEST_F(SnapHintsTest, AGrabOffersTheHintsOfEveryGripItTookAfterEmptyingTheList) {
  CVessaCurves c;
  // AddCopy returns an index, while the grab lists below need the id of the stored copy, so the
  // copy is fetched back to read it.
  const std::int32_t line = c.GetAt(c.AddCopy(*MakeLine({0, 0}, {10, 0}), nullptr, 0))->GetId();
  const std::int32_t circle = c.GetAt(c.AddCopy(*MakeCircle({2, 3}, 5), nullptr, 0))->GetId();
  CSnapHintList list;
  // A leftover hint that nothing grabbed would offer; it has to be gone from the expected list.
  list.AddCircle(At(100, 100), 1);
  editing::GripHitLists grabbed;
  // Ids and grips are parallel lists, so entry i of one belongs to entry i of the other. Here the
  // grab took the line's end grip, the circle's first handle and a radius grip on the line.
  grabbed.pointIds = {line};
  grabbed.pointGrips = {1};
  grabbed.handleIds = {circle};
  grabbed.handleGrips = {0};
  grabbed.radiusIds = {line};
  grabbed.radiusGrips = {0};
  // No orthogonal flag is passed, yet the circle's two Ortho lines are expected, which a circle
  // handle offers only with that flag on. The point grip's hints come before the handle's, and the
  // radius grip adds none.
  editing::AddGrabbedGripHints(c, grabbed, list, {}, editing::GripView{});
  ExpectHints(list, {{kHintTangent, {0, 0}, 0},
                     {kHintPerpendicular, {0, 0}, kPi / 2},
                     {kHintOrtho, {10, 0}, kPi / 2},
                     {kHintOrtho, {2, 3}, 0},
                     {kHintOrtho, {2, 3}, kPi / 2}});
  c.RemoveAll();
}

TEST_F(SnapHintsTest, NothingWithoutAListOrForAHandleBeyondTheElementsHandles) {
  auto e = MakeLine({0, 0}, {10, 0});
  // Without a list both calls have to return quietly; the test passes by not crashing.
  AddGripSnapHints(*e, 0, nullptr, true, {});
  AddHandleGripSnapHints(*e, 0, nullptr, true, {});
  CSnapHintList list;
  // The handle count is one past the last valid index, the smallest value that is out of range.
  AddHandleGripSnapHints(*e, GetHandleGrips(*e, editing::GripView{}).GetSize(), &list, true, {});
  EXPECT_EQ(list.GetSize(), 0);
}

}  // namespace
