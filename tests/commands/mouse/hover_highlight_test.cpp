// The hover highlight of a mouse move: which element under the cursor is copied into the view's
// hover element, when the copy is kept, and when a point-taking state, a fast move or the option
// empties it.
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "commands/mouse/HoverHighlight.h"

namespace hover_highlight_test {

using namespace mouse_test_support;
using namespace commands::mouse;

// Two lines across the view, the lower one selected, after the first element; one pixel per millimetre, row 0 at y =
// 100.
class HoverHighlight : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    Line(200, 200, 210, 200);  // id 1, which a pick under the cursor never returns
    free_ = Line(10, 50, 90, 50).GetId();
    CCadElement& chosen = Line(10, 20, 90, 20);
    chosen.Select(true, kSelectPlain);
    selected_ = chosen.GetId();
  }
  // A move to the world point from a previous pixel offset by (dx, dy).
  HoverMove Move(CPunto2D cursor, int dx, int dy) const {
    HoverMove move;
    move.cursor = cursor;
    move.at = {static_cast<int>(cursor.x), static_cast<int>(100 - cursor.y)};
    move.lastMove = {move.at.x - dx, move.at.y - dy};
    move.tolerance = commands::selection::PickTolerance(view);
    return move;
  }
  void Hover(std::int32_t id) {
    hover.Copy(*drawing.FindById(id));
    hover.SetId(id);
    hover.Select(true, kSelectMarked);
  }

  std::int32_t free_ = 0, selected_ = 0;
  CCadElement hover{0};
};

TEST_F(HoverHighlight, TheMoveFillsKeepsOrEmptiesTheHoverElementAsItsCaseSays) {
  struct Case {
    const char* name;
    bool hoveredBefore;  // the free line is already the hover element
    CPunto2D cursor;
    int dx, dy;
    bool pointInput, enabled;
    HoverChange change;
    bool hoveredAfter;
  };
  const Case cases[] = {
      {"a slow move onto the free line", false, At(50, 51), 1, 1, false, true, HoverChange::Filled, true},
      {"a jump of 3 on one axis only", false, At(50, 50), 3, 0, false, true, HoverChange::Filled, true},
      {"a jump of 3 on both axes", true, At(50, 50), 3, -3, false, true, HoverChange::Emptied, false},
      {"a state that takes a point", true, At(50, 50), 0, 0, true, true, HoverChange::Emptied, false},
      {"a state that takes a point, nothing hovered", false, At(50, 50), 0, 0, true, true, HoverChange::Kept, false},
      {"empty space", true, At(50, 80), 1, 0, false, true, HoverChange::Emptied, false},
      {"the selected line keeps the hover element", true, At(50, 20), 1, 0, false, true, HoverChange::Kept, true},
      {"the selected line fills nothing", false, At(50, 20), 1, 0, false, true, HoverChange::Kept, false},
      {"the option off", false, At(50, 50), 0, 0, false, false, HoverChange::Kept, false},
  };
  for (const Case& c : cases) {
    hover.Reset(true, false);
    if (c.hoveredBefore) Hover(free_);
    int timer = 9;
    HoverMove move = Move(c.cursor, c.dx, c.dy);
    move.pointInput = c.pointInput;
    move.enabled = c.enabled;
    EXPECT_EQ(UpdateHoverElement(hover, timer, drawing, move), c.change) << c.name;
    EXPECT_EQ(HoverShown(hover), c.hoveredAfter) << c.name;
    if (c.hoveredAfter) {
      EXPECT_EQ(hover.GetId(), free_) << c.name;
      EXPECT_TRUE(hover.IsSelected()) << c.name;
      EXPECT_NE(hover.GetFlags() & kElemSelectedMode2, 0) << c.name << ": the copy is marked in mode 2";
    } else {
      EXPECT_EQ(hover.GetCurve(), nullptr) << c.name;
    }
    EXPECT_EQ(timer, c.change == HoverChange::Filled ? 0 : 9) << c.name << ": only a new element restarts the timer";
  }
  EXPECT_FALSE(drawing.FindById(free_)->IsSelected()) << "the drawing's element stays unselected";
}

TEST_F(HoverHighlight, TheSameElementIsNotCopiedAgainSoItsFlashGoesOn) {
  int timer = 0;
  ASSERT_EQ(UpdateHoverElement(hover, timer, drawing, Move(At(40, 50), 1, 0)), HoverChange::Filled);
  timer = 4;  // ticks of the view timer
  EXPECT_EQ(UpdateHoverElement(hover, timer, drawing, Move(At(60, 51), 1, 1)), HoverChange::Kept);
  EXPECT_EQ(timer, 4);
  // Another free element under the cursor replaces the copy and restarts the timer.
  const std::int32_t other = Line(50, 50, 50, 90).GetId();
  EXPECT_EQ(UpdateHoverElement(hover, timer, drawing, Move(At(50, 80), 0, 1)), HoverChange::Filled);
  EXPECT_EQ(hover.GetId(), other);
  EXPECT_EQ(timer, 0);
  // Where two elements meet no single one is under the cursor.
  EXPECT_EQ(UpdateHoverElement(hover, timer, drawing, Move(At(50, 50), 0, 1)), HoverChange::Emptied);
}

}  // namespace hover_highlight_test
