// What a left press grabs in the idle state: a selected element starts the drag of the selection
// (locked layers refused with their message), a grip starts grip editing, SHIFT on a grip toggles
// its stretch vertex, and a grip of a stretch vertex starts the stretch.
#include <gtest/gtest.h>

#include "../mouse/MouseTestSupport.h"
#include "commands/mouse/MouseModes.h"
#include "commands/mouse/MouseTexts.h"
#include "commands/selection/PressHitTest.h"
#include "commands/states/StateCodes.h"
#include "drawing/container/Layer.h"
#include "drawing/values/SortedPointIndex.h"

namespace press_hit_test_test {

using namespace mouse_test_support;
using commands::selection::TrovaCosaHoCliccato;

class PressHitTest : public DrawingTest {
 protected:
  PressHitTest() : host(drawing), session(commands::ViewKind::Cad, pane, host) {}
  void SetUp() override {
    // The base fixture goes first, since the lines below use its drawing and view. The lock is set
    // on the table's own entry, found by the index that Add returned.
    DrawingTest::SetUp();
    locked = static_cast<std::int16_t>(drawing.GetLayerTable()->Add(CLayer("Locked"), false));
    drawing.GetLayerTable()->GetAt(locked)->Lock = 1;
    view.stretchVertices = &stretch;
  }
  // The context is new for each press, but session, drag, stretch and the copies belong to the
  // fixture. Presses in one test therefore build on each other, which the SHIFT sequence relies
  // on.
  int Press(double x, double y, bool shift = false) {
    commands::selection::PressContext press{view,    session, drag,          At(x, y), shift, editing::GripView{},
                                            nullptr, false,   &stretchCopies};
    return TrovaCosaHoCliccato(press);
  }
  // The search covers the pane's whole text, so a message from an earlier press in the same test
  // is found too.
  bool Shown(const std::string& text) const { return pane.GetText().find(text) != std::string::npos; }

  commands::PaneText pane;
  DrawingHost host;
  commands::CommandSession session;
  commands::selection::DragState drag;
  CIndicePunti stretch;
  CVessaCurves stretchCopies;
  std::int16_t locked = 0;
};

TEST_F(PressHitTest, APressOnASelectedElementDragsTheSelectionWithoutItsLockedPart) {
  CCadElement& free = Line(10, 10, 50, 10);
  // The press falls on the free line, but the drag concerns the whole selection, so this line must
  // be sorted out although it was not clicked.
  CCadElement& fixed = Line(10, 30, 50, 30);
  fixed.SetLayer(locked);
  free.Select(true, kSelectPlain);
  fixed.Select(true, kSelectPlain);
  EXPECT_EQ(Press(30, 10), 1);
  EXPECT_EQ(drag.dragMode, commands::selection::kDragSelection);
  EXPECT_EQ(drag.draggedIds, (std::vector<std::int32_t>{free.GetId()}));
  EXPECT_EQ(drag.dragCopyCount, 1);
  // The copy is unselected while its original stays selected, so the two differ in state during
  // the drag.
  EXPECT_FALSE(drag.dragCopies.GetAt(0)->IsSelected());
  EXPECT_FALSE(fixed.IsSelected()) << "the locked element is deselected";
  EXPECT_TRUE(free.IsSelected());
}

// With its locked elements taken out the selection is empty, so the press returns 0 and no drag
// mode is set.
TEST_F(PressHitTest, APressOnlyOnLockedElementsIsRefusedWithTheLockMessage) {
  CCadElement& fixed = Line(10, 30, 50, 30);
  fixed.SetLayer(locked);
  fixed.Select(true, kSelectPlain);
  EXPECT_EQ(Press(30, 30), 0);
  EXPECT_EQ(drag.dragMode, commands::selection::kDragNone);
  EXPECT_TRUE(Shown(commands::text::kLockedLayers));
}

TEST_F(PressHitTest, APressOnNothingSelectedLeavesTheDecisionToTheRelease) {
  Line(10, 10, 50, 10);
  // The line under the cursor is not selected, so there is nothing to drag. The press still
  // returns 1, the same as for a started drag, so a caller has to look at dragMode to tell them
  // apart.
  EXPECT_EQ(Press(30, 10), 1);
  EXPECT_EQ(drag.dragMode, commands::selection::kDragNone);
  session.runningCommand = commands::running::kMove;
  EXPECT_EQ(Press(30, 10), 1) << "a running command grabs nothing";
}

TEST_F(PressHitTest, AGripStartsGripEditingOnACopy) {
  CCadElement& line = Line(10, 10, 50, 10);
  line.Select(true, kSelectWithGrips);
  // The point (50, 10) is the line's end, where one grip lies. A grip is served before the body of
  // the selected line, so the mode is kDragGrips and not kDragSelection.
  EXPECT_EQ(Press(50, 10), 1);
  EXPECT_EQ(drag.dragMode, commands::selection::kDragGrips);
  ASSERT_EQ(drag.gripHits.pointIds.size(), 1u);
  ASSERT_EQ(drag.dragCopies.GetSize(), 1);
  EXPECT_EQ(drag.dragCopies.GetAt(0)->GetId(), line.GetId()) << "the copy carries the element's id";
  EXPECT_EQ(session.runningCommand, commands::running::kGripsGrabbed);
  EXPECT_EQ(session.pointStage, commands::kPointStageDrag);
  EXPECT_TRUE(drag.gripDrag);
}

TEST_F(PressHitTest, ShiftOnAGripTogglesItsStretchVertexAndAPlainPressThenStartsTheStretch) {
  CCadElement& line = Line(10, 10, 50, 10);
  line.Select(true, kSelectWithGrips);
  EXPECT_EQ(Press(50, 10, true), 1);
  ASSERT_EQ(stretch.GetSize(), 1);
  EXPECT_TRUE(view.stretchActive);
  EXPECT_EQ(Press(50, 10, true), 1);
  EXPECT_EQ(stretch.GetSize(), 0) << "a second SHIFT press takes it out again";
  // The vertex has to be put back for the plain press below. With no stretch vertex, a plain press
  // on this grip would start grip editing, as in the test above.
  Press(50, 10, true);
  // Here 0 means that the stretch has begun, not that the press was refused: the session has moved
  // on to ask for the final point.
  EXPECT_EQ(Press(50, 10), 0);
  EXPECT_EQ(session.runningCommand, commands::running::kStretch);
  EXPECT_EQ(session.stateCode, commands::StretchFinalPoint);
  EXPECT_EQ(stretchCopies.GetSize(), 1);
  EXPECT_TRUE(Shown(commands::text::kStretchPrompt));
}

}  // namespace press_hit_test_test
