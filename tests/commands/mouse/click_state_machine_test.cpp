// Clicks through the click state machine over a real drawing: pick and window selection from the
// idle state, the pending prompt of a command that waits for objects, the inquiry commands, the
// zoom window's margin, and the drop of grips that keeps a closed polyline closed.
#include <gtest/gtest.h>

#include "MouseTestSupport.h"
#include "commands/mouse/ClickStateMachine.h"
#include "commands/states/StateCodes.h"
#include "editing/snap/SnapHints.h"

namespace click_state_machine_test {

using namespace mouse_test_support;
using commands::mouse::Pixel;

// Wires the real click machine and command session to the recording host. A click goes through the
// machine, which changes the drawing's selection and the session's state and writes to the pane;
// tests then read those. The members are built in declaration order, so the pane and host must
// stay above the session, and the machine must stay last because it is given the others.
class ClickMachine : public DrawingTest {
 protected:
  ClickMachine() : host(drawing), session(commands::ViewKind::Cad, pane, host) {}

  // A press and release at the world point, as a typed point gives them.
  void Click(double x, double y, unsigned flags = 0, int drag = 0) {
    // The machine ignores a click while this flag is false, so it is raised just for the call. A
    // test that calls GestisciClick directly gets the case of a button that is not down.
    buttonDown = true;
    machine.GestisciClick(x, y, {-1, -1}, flags, drag);
    buttonDown = false;
  }
  std::string LastMessage() const { return pane.GetCurrentLine(); }
  // Searches the whole pane text, including what earlier clicks wrote. A text that already
  // appeared before proves nothing about the last click; use LastMessage for that.
  bool Shown(const std::string& text) const { return pane.GetText().find(text) != std::string::npos; }

  commands::PaneText pane;
  DrawingHost host;
  commands::CommandSession session;
  RecordingClickHost clickHost;
  commands::selection::DragState drag;
  CSnapHintList hints;
  bool buttonDown = false;
  // The machine sees later changes of buttonDown, which is how Click can switch it on and off
  // around each call.
  commands::mouse::ClickStateMachine machine{session, view, drag, clickHost, hints, buttonDown};
};

TEST_F(ClickMachine, AClickOnAnElementSelectsItAndAClickOnNothingOpensAWindow) {
  const std::int32_t a = Line(10, 10, 20, 10).GetId();
  const std::int32_t b = Line(30, 10, 80, 10).GetId();
  Click(15, 10);
  EXPECT_EQ(Selected(), Ids{a});
  EXPECT_TRUE(Shown("Selected 1 objects"));
  EXPECT_EQ(session.stateCode, commands::Idle);
  // Empty space: the window's first corner, then the second closes it from right to left.
  Click(50, 30);
  EXPECT_EQ(session.runningCommand, commands::running::kSelectionWindow);
  EXPECT_EQ(session.stateCode, commands::SelectionWindowCorner);
  // The window spans x 25 to 50 and y 5 to 30. Line b runs from 30 to 80, so it is partly inside.
  // Line a ends at 20, outside the window, and is still in the result because the window adds to
  // the selection made by the first click.
  Click(25, 5);
  EXPECT_EQ(Selected(), (Ids{a, b})) << "crossing takes the line the window only crosses";
  EXPECT_EQ(session.runningCommand, 0);
  EXPECT_EQ(session.stateCode, commands::Idle);
  EXPECT_TRUE(Shown("Selected 2 objects"));
  EXPECT_GT(clickHost.moves, 0) << "every click ends with a mouse-move pass";
}

TEST_F(ClickMachine, AShiftClickTogglesAndAClickWhileTheButtonIsNotDownDoesNothing) {
  const std::int32_t a = Line(10, 10, 20, 10).GetId();
  Click(15, 10);
  // Line a is already selected, so Shift takes it out again and leaves the selection empty.
  Click(15, 10, commands::mouse::kFlagShift);
  EXPECT_EQ(Selected(), Ids{});
  const int moves = clickHost.moves;
  // Called without raising buttonDown. Had this plain click been handled, it would have selected
  // line a again, so the empty selection shows it was ignored.
  machine.GestisciClick(15, 10, {-1, -1}, 0, 0);  // the second press of a double click
  EXPECT_EQ(Selected(), Ids{});
  EXPECT_EQ(clickHost.moves, moves) << "not even the final pass";
  (void)a;
}

TEST_F(ClickMachine, APickWhileACommandWaitsForObjectsShowsItsPromptAgain) {
  Line(10, 10, 20, 10);
  session.AttendiSelezione("MOVE", "Select objects for MOVE: ");
  Click(15, 10);
  EXPECT_EQ(LastMessage(), "Select objects for MOVE: ");
  // The marker must survive the pick: the command is still waiting, and more objects can be added
  // before it goes on.
  EXPECT_EQ(session.pendingMarker, commands::kPendingSelectionMarker);
}

TEST_F(ClickMachine, TheInquiryCommandsAnswerWithTheirTexts) {
  session.AvviaStatoPrompt(commands::IdPoint, "Specify point");
  Click(12.5, -3);
  EXPECT_TRUE(Shown("X = 12.500    Y = -3.000"));
  EXPECT_EQ(session.stateCode, commands::Idle);
  session.AvviaStatoPrompt(commands::DistFirstPoint, "Specify first point: ");
  Click(1, 1);
  EXPECT_EQ(session.stateCode, commands::DistSecondPoint);
  // The same point twice has no direction; the angle must still print as 0.00.
  Click(1, 1);
  EXPECT_TRUE(Shown("Distance = 0.000    Angle = 0.00\xC2\xB0    Delta X = 0.000    Delta Y = 0.000"));
  session.AvviaStatoPrompt(commands::DistFirstPoint, "Specify first point: ");
  Click(0, 0);
  // A 3-4-5 triangle: the distance is 5 and the angle is atan(4/3), or 53.13 degrees.
  Click(3, 4);
  EXPECT_TRUE(Shown("Distance = 5.000    Angle = 53.13\xC2\xB0    Delta X = 3.000    Delta Y = 4.000"));
}

TEST_F(ClickMachine, AZoomWindowGrowsByFivePercentOnEachSide) {
  session.runningCommand = commands::running::kZoomWindow;
  session.stateCode = commands::ZoomWindowCorner;
  Click(0, 0);
  // The second corner shares its state with the selection window. What makes the next click zoom
  // instead of select is the running command, which therefore has to stay set between the two
  // clicks.
  EXPECT_EQ(session.stateCode, commands::SelectionWindowCorner);
  // The window is 100 by 50, so five percent is 5 at the left and right and 2.5 at the bottom and
  // top: x from -5 to 105, y from -2.5 to 52.5.
  Click(100, 50);
  ASSERT_EQ(clickHost.zoomed.size(), 1u);
  EXPECT_DOUBLE_EQ(clickHost.zoomed[0].left, -5.0);
  EXPECT_DOUBLE_EQ(clickHost.zoomed[0].right, 105.0);
  EXPECT_DOUBLE_EQ(clickHost.zoomed[0].bottom, -2.5);
  EXPECT_DOUBLE_EQ(clickHost.zoomed[0].top, 52.5);
  EXPECT_EQ(session.runningCommand, 0);
}

TEST_F(ClickMachine, DroppingTheFirstVertexOfAClosedPolylineKeepsItClosed) {
  // The fifth point repeats the first, which makes the polyline closed. Both ends then lie on the
  // same spot, and a drop must move them together.
  CCadElement& square = Polyline({At(0, 0), At(40, 0), At(40, 40), At(0, 40), At(0, 0)});
  ASSERT_TRUE(square.IsClosed());
  square.Select(true, kSelectWithGrips);
  drag.gripHits.pointIds = {square.GetId()};
  // Runs parallel to pointIds: entry 0 of both lists together names grip 0 of the square.
  drag.gripHits.pointGrips = {0};
  drag.gripWorkSet.AddEntry();
  session.runningCommand = commands::running::kGripsFollow;
  Click(-10, -5);
  EXPECT_TRUE(square.IsClosed());
  VessaPoint first{0, 0}, last{0, 0};
  ASSERT_TRUE(square.GetEndPoint(0, first));
  // The last end was not in the hit lists, yet it must land on the dropped point too, or the
  // outline would open. The pane still counts this as one vertex.
  ASSERT_TRUE(square.GetEndPoint(1, last));
  EXPECT_NEAR(first.x, -10, 1e-9);
  EXPECT_NEAR(first.y, -5, 1e-9);
  EXPECT_NEAR(last.x, -10, 1e-9);
  EXPECT_NEAR(last.y, -5, 1e-9);
  EXPECT_TRUE(Shown("Moved 1 vertices"));
  ASSERT_EQ(clickHost.undo.size(), 3u);
  EXPECT_EQ(clickHost.undo[0], "begin 4");
  EXPECT_EQ(clickHost.undo[2], "end Moving 1 vertices");
  EXPECT_EQ(session.runningCommand, 0);
}

TEST_F(ClickMachine, TheFirstClickLaysOrthoHintsAndTheNextTheSegmentHints) {
  session.AvviaStatoPrompt(commands::DistFirstPoint, "Specify first point: ");
  Click(0, 0);
  EXPECT_EQ(hints.GetSize(), 2) << "ortho at the first point";
  machine.polar45 = true;
  session.AvviaStatoPrompt(commands::IdPoint, "Specify point");
  // ID takes a single point, so the stage is set by hand to make this click count as one that
  // follows a first point.
  session.pointStage = 1;
  Click(50, 50);
  EXPECT_EQ(hints.GetSize(), 4) << "ortho and 45-degree hints";
}

}  // namespace click_state_machine_test
