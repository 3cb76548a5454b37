// The steps of a mouse move: the colours of the inside and crossing rubber bands, the polygon
// fill, the dragged selection following the cursor, a release without a drag, and the border
// rules that scroll before they pan.
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "commands/mouse/MouseModes.h"
#include "commands/mouse/MouseMove.h"
#include "commands/states/StateCodes.h"

namespace mouse_move_test {

using namespace mouse_test_support;
using namespace commands::mouse;

// UpdateWindowRubberBand draws a band for both the selection and the zoom window. For the
// selection window the horizontal sense decides: a cursor at x = 30, right of the first corner at
// 0, gives the inside colours, one at x = -30 the crossing ones. The zoom window keeps its own
// colour even when dragged to the left.
TEST(MouseMoveRubberBands, TheInsideWindowIsIndexFiveAndTheCrossingWindowIndexOneAndSelected) {
  VessaToleranceScope kernelTolerances;
  CCadElement rubber(0);
  struct Case {
    int running;
    CPunto2D cursor;
    std::int16_t fill;
    bool selected;
  };
  const Case cases[] = {
      {commands::running::kSelectionWindow, At(30, 30), 5, false},
      {commands::running::kSelectionWindow, At(-30, 30), 1, true},
      {commands::running::kZoomWindow, At(-30, 30), 2, false},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(UpdateWindowRubberBand(rubber, commands::SelectionWindowCorner, c.running, At(0, 0), c.cursor));
    EXPECT_EQ(rubber.GetType(), kTypeRegion);
    EXPECT_EQ(rubber.GetFillColor(), c.fill) << c.cursor.x;
    EXPECT_EQ(rubber.IsSelected(), c.selected) << c.cursor.x;
    // The extents are normalised, so the band dragged to x = -30 is also 30 wide, not -30.
    const CRettangolo box = rubber.GetExtents();
    EXPECT_NEAR(box.Width(), 30.0, 1e-9);
  }
  EXPECT_FALSE(UpdateWindowRubberBand(rubber, commands::Idle, 0, At(0, 0), At(30, 30)));
  EXPECT_EQ(rubber.GetType(), 0) << "another state resets the band";
}

TEST(MouseMoveRubberBands, TheCamBridgeWindowIsIndexFiveColourSevenWhateverItsSense) {
  VessaToleranceScope kernelTolerances;
  CCadElement rubber(0);
  // The two cursors lie on opposite sides of the first corner, the pair that would switch a plain
  // selection window from inside to crossing. Both are 30 away in x, so one width check serves
  // both.
  for (const CPunto2D& cursor : {At(30, 30), At(-30, -10)}) {
    ASSERT_TRUE(UpdateWindowRubberBand(rubber, commands::BridgeParamsWindowCorner, commands::running::kSelectionWindow,
                                       At(0, 0), cursor));
    EXPECT_EQ(rubber.GetType(), kTypeRegion);
    EXPECT_EQ(rubber.GetFillColor(), 5) << cursor.x;
    EXPECT_EQ(rubber.GetFillTransparency(), 85) << cursor.x;
    EXPECT_EQ(rubber.GetColor(), 7) << cursor.x;
    EXPECT_FALSE(rubber.IsSelected()) << cursor.x;
    EXPECT_NEAR(rubber.GetExtents().Width(), 30.0, 1e-9);
  }
}

TEST(MouseMoveRubberBands, ThePolygonFillClosesThroughTheCursor) {
  VessaToleranceScope kernelTolerances;
  CCadElement fill(0);
  // Without a clicked vertex there is nothing to fill, and the function reports that by returning
  // false.
  EXPECT_FALSE(UpdatePolygonFill(fill, {}, 1, At(10, 10)));
  // Two clicked vertices are enough because the cursor supplies the third: (0, 0), (40, 0) and
  // (40, 40) make the triangle. Its top of 40 comes from the cursor alone, as both vertices lie at
  // y = 0. The 0 asks for the crossing look, which matches the colour and selected state of a
  // crossing window.
  ASSERT_TRUE(UpdatePolygonFill(fill, {At(0, 0), At(40, 0)}, 0, At(40, 40)));
  EXPECT_EQ(fill.GetFillColor(), 1);
  EXPECT_TRUE(fill.IsSelected());
  EXPECT_NEAR(fill.GetExtents().top, 40.0, 1e-9);
}

class SelectionDrag : public DrawingTest {
 protected:
  // Members are built in the order of their declaration, so pane and host must stay declared above
  // session, which receives both here.
  SelectionDrag() : host(drawing), session(commands::ViewKind::Cad, pane, host) {}
  DragStep Step(CPunto2D cursor, bool leftHeld, int dragResult) {
    // Pixel y runs downwards, so the drawing's y is taken from 100: the press at (10, 10)
    // corresponds to the pixel origin (10, 90).
    const Pixel at{static_cast<int>(cursor.x), static_cast<int>(100 - cursor.y)};
    return DragStep{session, drag,     drawing,    cursor, pressCopy1,          pressCopy2, origin,
                    at,      leftHeld, dragResult, false,  editing::GripView{}, nullptr};
  }

  commands::PaneText pane;
  DrawingHost host;
  commands::CommandSession session;
  commands::selection::DragState drag;
  CPunto2D pressCopy1 = At(10, 10), pressCopy2 = At(10, 10);
  Pixel origin{10, 90};
};

TEST_F(SelectionDrag, TheCopiesFollowTheCursorByEachStepsChange) {
  CCadElement& line = Line(10, 10, 20, 10);
  drag.dragMode = commands::selection::kDragSelection;
  drag.dragCopies.AddCopy(line, nullptr, CVessaCurves::kCurrentLayer);
  // The first step moves the copy by (5, 2), the second by (15, 8), which takes its start from
  // (10, 10) to (30, 20). Adding the full distance from the press at each step would count the
  // first move twice and end at (35, 22).
  for (CPunto2D cursor : {At(15, 12), At(30, 20)}) {
    DragStep step = Step(cursor, true, 1);
    EXPECT_TRUE(DragSelectionOrGrips(step));
  }
  VessaPoint start{0, 0};
  ASSERT_TRUE(drag.dragCopies.GetAt(0)->GetEndPoint(0, start));
  EXPECT_NEAR(start.x, 30.0, 1e-9);
  EXPECT_NEAR(start.y, 20.0, 1e-9);
  EXPECT_EQ(session.runningCommand, commands::running::kSelectionDrag);
  // The step writes the cursor's pixel back to the fixture's origin, so the next step measures
  // from here: 100 - 20 = 80.
  EXPECT_EQ(origin, (Pixel{30, 80}));
  VessaPoint original{0, 0};
  line.GetEndPoint(0, original);
  EXPECT_EQ(original.x, 10.0) << "the drawing moves only at the drop";
}

TEST_F(SelectionDrag, AReleaseWithoutADragEndsTheDragMode) {
  drag.dragMode = commands::selection::kDragSelection;
  // A drag result of 0 means that no drag has begun. The cursor is one unit from the press, and
  // the mode must survive while the button is still down.
  DragStep held = Step(At(11, 10), true, 0);
  DragSelectionOrGrips(held);
  EXPECT_EQ(drag.dragMode, commands::selection::kDragSelection) << "held within the click distance";
  // Position and drag result are the same as before, so the released button alone ends the mode.
  DragStep released = Step(At(11, 10), false, 0);
  DragSelectionOrGrips(released);
  EXPECT_EQ(drag.dragMode, commands::selection::kDragNone);
  EXPECT_EQ(session.runningCommand, 0);
}

TEST(MouseMoveBorders, ThePointerAtABorderScrollsAndElsewhereTheViewPans) {
  // The numbers fit together: the window is 800 by 600, and less the two bars of 20 that leaves
  // the client area of 780 by 580. Change one and the others have to follow.
  BorderInput base;
  base.window = {100, 100, 900, 700};
  base.scroll = {50, 50};
  base.total = {2000, 2000};
  base.client = {780, 580};
  base.verticalBarWidth = 20;
  base.horizontalBarHeight = 20;
  struct Case {
    const char* name;
    Pixel pointer, delta, scroll;
    BorderAction expected;
  };
  // In the border cases n is 20 less the pointer's distance from the edge. At the left 105 - 100 =
  // 5 gives 15, at the right the edge is 900 - 20 = 880 and 880 - 875 = 5 gives 15 again. In the
  // two cases at a scroll end n is the drag's own delta. The bottom end is 2000 - 580 = 1420.
  // Horizontal codes hold 0xFF in the high byte, vertical ones in the low byte.
  const Case cases[] = {
      {"left border", {105, 400}, {0, 0}, {50, 50}, {false, 0xFF01, 15}},
      {"right border, inside the bar", {875, 400}, {0, 0}, {50, 50}, {false, 0xFF00, 15}},
      {"top border", {500, 110}, {0, 0}, {50, 50}, {false, 0x01FF, 10}},
      {"bottom border", {500, 670}, {0, 0}, {50, 50}, {false, 0x00FF, 10}},
      {"scrolled to the left end and dragged right", {500, 400}, {-7, 0}, {0, 50}, {false, 0xFF00, -7}},
      {"scrolled to the bottom end and dragged up", {500, 400}, {0, 9}, {50, 1420}, {false, 0x01FF, 9}},
      {"the middle pans", {500, 400}, {5, 5}, {50, 50}, {true, 0, 0}},
  };
  for (const Case& c : cases) {
    BorderInput in = base;
    in.pointer = c.pointer;
    in.delta = c.delta;
    in.scroll = c.scroll;
    const BorderAction got = BorderScrollOrPan(in);
    EXPECT_EQ(got.pan, c.expected.pan) << c.name;
    EXPECT_EQ(got.code, c.expected.code) << c.name;
    EXPECT_EQ(got.n, c.expected.n) << c.name;
  }
}

}  // namespace mouse_move_test
