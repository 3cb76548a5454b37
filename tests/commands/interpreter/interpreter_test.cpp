// The interpreter and the command lifecycle driven through the pane: splitting, Enter and Esc
// tokens, aliases, transparent commands with their saved command, the wait for a selection,
// repeating the last command and the failures caught while handling input.
#include <gtest/gtest.h>

#include "CommandDriver.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "commands/states/CommandTexts.h"

namespace interpreter_test {

using command_driver::Driver;
using commands::ViewKind;
namespace c = commands;

const char* const kMoveSecondPrompt = "Specify second point or <use first point as displacement>: ";

// MOVE on a selection up to its second point: the base point click is the click handling's,
// so the driver starts the second point and drags three copies as that click would.
void MoveToSecondPoint(Driver& d) {
  d.host.selected = 3;
  d.Type("move");
  ASSERT_EQ(d.session.stateCode, c::MoveBasePoint);
  d.session.AvviaStatoPrompt(c::MoveSecondPoint, kMoveSecondPrompt);
  d.host.draggedCopies = 3;
}

TEST(Interpreter, TransparentZoomInsideMoveHandsMoveBack) {
  Driver d;
  MoveToSecondPoint(d);
  d.Type("zoom");
  EXPECT_EQ(d.session.stateCode, c::ZoomOptions);
  EXPECT_EQ(d.session.runningCommand, c::running::kZoom);
  d.Type("a");
  EXPECT_TRUE(d.host.Called("ZoomExtents"));
  EXPECT_EQ(d.session.stateCode, c::MoveSecondPoint);
  EXPECT_EQ(d.session.runningCommand, c::running::kMove);
  EXPECT_EQ(d.session.currentPrompt, kMoveSecondPrompt);
  EXPECT_EQ(d.LastLine(), kMoveSecondPrompt);
  EXPECT_EQ(d.host.draggedCopies, 3);
  EXPECT_FALSE(d.session.savedStateFlag);
}

TEST(Interpreter, EscDuringTransparentZoomReturnsToMoveAndSecondEscCancels) {
  Driver d;
  MoveToSecondPoint(d);
  d.Type("zoom");
  d.Esc();
  EXPECT_EQ(d.session.stateCode, c::MoveSecondPoint);
  EXPECT_EQ(d.LastLine(), kMoveSecondPrompt);
  EXPECT_EQ(d.host.draggedCopies, 3);
  d.Esc();
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.session.runningCommand, 0);
  EXPECT_EQ(d.host.draggedCopies, 0);
  EXPECT_EQ(d.host.selected, 0);
  EXPECT_NE(d.pane.GetText().find("Action cancelled"), std::string::npos);
}

// Esc also takes the print area off the view, even when it only cancels a transparent command.
TEST(Interpreter, EscTurnsThePrintAreaDisplayOff) {
  Driver d;
  d.host.printAreaShown = true;
  d.Esc();
  EXPECT_FALSE(d.host.printAreaShown);
  MoveToSecondPoint(d);
  d.Type("zoom");
  d.host.printAreaShown = true;
  d.Esc();
  EXPECT_EQ(d.session.stateCode, c::MoveSecondPoint);
  EXPECT_FALSE(d.host.printAreaShown);
}

TEST(Interpreter, TwoBlanksActAsEnter) {
  // GRID waits for ON or OFF; the empty token between the blanks answers it, so the ON after it
  // reaches an idle view as an unknown word and the grid stays off.
  for (const std::string line : {"GRID  ON", "GRID ENTER ON"}) {
    Driver d;
    d.Type(line);
    EXPECT_EQ(d.session.stateCode, c::Idle) << line;
    EXPECT_EQ(d.session.switches.showGrid, 0) << line;
  }
  Driver d;
  d.Type("GRID ON");
  EXPECT_EQ(d.session.switches.showGrid, 1);
}

TEST(Interpreter, CopyWithoutSelectionWaitsThenEnterGoesToTheBasePoint) {
  Driver d;
  d.Type("copy");
  EXPECT_EQ(d.LastLine(), "Select objects for copy, then press 'Enter' or 'Esc' to cancel the action....: ");
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.session.pendingMarker, c::kPendingSelectionMarker);
  EXPECT_EQ(d.session.commandName, "COPY");
  d.host.selected = 2;  // the user clicks objects
  d.Enter();
  EXPECT_EQ(d.session.stateCode, c::CopyBasePoint);
  EXPECT_EQ(d.session.runningCommand, c::running::kCopy);
  EXPECT_EQ(d.session.pendingMarker, 0);
  EXPECT_EQ(d.LastLine(), "Specify base point or displacement or [Multiple]: ");
}

TEST(Interpreter, RegenIsNoKeywordOfTheCamView) {
  Driver d(ViewKind::Cam);
  const std::string before = d.LastLine();
  EXPECT_EQ(d.Type("regen"), 1);
  EXPECT_FALSE(d.host.Called("Regenerate"));
  EXPECT_EQ(d.LastLine(), before);

  Driver cad;
  cad.Type("regen");
  EXPECT_TRUE(cad.host.Called("Regenerate"));
}

TEST(Interpreter, EnterAfterSmartPolarRepeatsTheCommandBeforeIt) {
  Driver d;
  d.Type("id");
  d.Esc();
  d.Type("smart_polar");
  EXPECT_EQ(d.session.stateCode, c::SwitchOnOff);
  d.Type("off");
  EXPECT_EQ(d.session.switches.smartPolar, 0);
  EXPECT_EQ(d.session.stateCode, c::Idle);
  d.Enter();
  EXPECT_EQ(d.session.stateCode, c::IdPoint);
  EXPECT_EQ(d.session.runningCommand, c::running::kId);
}

TEST(Interpreter, EnterOnAnEmptyLineRepeatsTheLastCommandAndShowsIt) {
  Driver d;
  d.Enter();
  EXPECT_EQ(d.session.stateCode, c::Idle);
  d.Type("dist");
  d.Esc();
  d.Enter();
  EXPECT_EQ(d.session.stateCode, c::DistFirstPoint);
  EXPECT_NE(d.pane.GetText().rfind("Command: DIST"), std::string::npos);
}

TEST(Interpreter, UndoOnAnEmptyListEndsTheCommand) {
  Driver d;
  MoveToSecondPoint(d);
  d.Type("u");
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.session.runningCommand, 0);
  EXPECT_NE(d.pane.GetText().find("Impossible to apply the command"), std::string::npos);

  d.host.undoNames = {"", "Move"};
  d.Type("u");
  EXPECT_NE(d.pane.GetText().find("Cancelled: Move"), std::string::npos);
  d.Type("u");
  EXPECT_NE(d.pane.GetText().find("Undone"), std::string::npos);
}

TEST(Interpreter, UnknownWordIsNamedThenThePromptReturnsAndTheRestIsDropped) {
  Driver d;
  d.Type("bogus zoom");
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.session.lastCommand, "");
  EXPECT_NE(d.pane.GetText().find("\r\nUnknown command 'BOGUS'\r\nCommand: "), std::string::npos) << d.pane.GetText();
  EXPECT_EQ(d.LastLine(), "Command: ");
  // Typed during a command, the word is named and the command's prompt comes back.
  d.Type("id");
  d.Type("bogus");
  EXPECT_EQ(d.session.stateCode, c::IdPoint);
  EXPECT_NE(d.pane.GetText().find("Unknown command 'BOGUS'\r\nSpecify point: "), std::string::npos) << d.pane.GetText();
}

TEST(Interpreter, EscInsideALineCancelsAndDropsTheRest) {
  Driver d;
  d.Type("id esc zoom");
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.host.trace.back(), "ESC");
}

TEST(Interpreter, EnterTokenEndsTheLineWhenNoCommandRuns) {
  Driver d;
  d.Type("ENTER zoom");
  EXPECT_EQ(d.session.stateCode, c::Idle);
}

TEST(Interpreter, LineOfSeveralCommandsShowsOnlyTheLastPrompt) {
  Driver d;
  d.Type("id zoom");
  EXPECT_EQ(d.session.stateCode, c::ZoomOptions);
  EXPECT_EQ(d.pane.GetText().find("Specify point"), std::string::npos);
  EXPECT_EQ(d.LastLine(), c::text::kZoomPrompt);
}

TEST(Interpreter, ShortAliasesOnlyOutsideACommand) {
  const c::AliasTable aliases = {{"Z", "ZOOM"}, {"A", "AREA"}};
  Driver d(ViewKind::Cad, &aliases);
  d.Type("z");
  EXPECT_EQ(d.session.stateCode, c::ZoomOptions);
  d.Type("a");  // the zoom option All, not the alias of AREA
  EXPECT_TRUE(d.host.Called("ZoomExtents"));
  EXPECT_EQ(d.session.stateCode, c::Idle);
}

TEST(Interpreter, TypedPointIsAClick) {
  Driver d;
  d.Type("10,20");
  ASSERT_EQ(d.host.clicks.size(), 1u);
  EXPECT_EQ(d.host.clicks[0].x, 10.0);
  EXPECT_EQ(d.host.clicks[0].y, 20.0);
  EXPECT_EQ(d.session.clickPoint.y, 20.0);
}

TEST(Interpreter, SnapWordsInsideACommandKeepItAndShowItsPrompt) {
  Driver d;
  MoveToSecondPoint(d);
  d.Type("endp");
  EXPECT_TRUE(d.host.Called("ToggleObjectSnap 0"));
  EXPECT_EQ(d.session.stateCode, c::MoveSecondPoint);
  EXPECT_EQ(d.LastLine(), kMoveSecondPrompt);
}

TEST(Interpreter, CamPolygonWordsAreTransparentOnlyDuringADrag) {
  Driver d(ViewKind::Cam);
  d.host.selected = 2;
  d.Type("move");
  d.session.pointStage = c::kPointStageDrag;  // the selection is being dragged
  d.Type("wpolygon");
  EXPECT_EQ(d.session.stateCode, c::PolygonVertices);
  EXPECT_TRUE(d.session.savedStateFlag);
  EXPECT_EQ(d.session.saved.runningCommand, c::running::kMove);
  EXPECT_EQ(d.session.windowPolygon, 1);

  Driver cad;  // the CAD view has no transparent polygon words: the dispatcher starts them
  cad.host.selected = 2;
  cad.Type("move");
  cad.session.pointStage = c::kPointStageDrag;
  cad.Type("cpolygon");
  EXPECT_EQ(cad.session.stateCode, c::PolygonVertices);
  EXPECT_EQ(cad.session.windowPolygon, 0);
  EXPECT_EQ(cad.session.lastCommand, "CPOLYGON");
}

TEST(Interpreter, SelectingTheCurrentLayerInsideACommandEndsIt) {
  Driver d;
  MoveToSecondPoint(d);
  d.Type("ai_selall_al");
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_NE(d.pane.GetText().find("Selected 5 objects"), std::string::npos);
  EXPECT_EQ(d.session.lastCommand, "MOVE");  // taken as a transparent word, not by the dispatcher
}

TEST(Interpreter, FailureInsideAnActionIsReportedAndLeavesTheViewIdle) {
  Driver d;
  d.host.selected = 1;
  d.host.throwingAction = "COPYCLIP";
  MoveToSecondPoint(d);
  EXPECT_EQ(c::ParseCommand(d.session, "COPYCLIP", true), 1);
  EXPECT_TRUE(d.host.Called("ReportException CViewCad::ParseCommand - COPYCLIP / the action failed"));
  EXPECT_TRUE(d.host.Called("ResetUndo"));
  EXPECT_TRUE(d.host.Called("ResetDrawingUsers"));
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.session.runningCommand, 0);
  EXPECT_EQ(d.host.draggedCopies, 0);
  EXPECT_EQ(d.LastLine(), "Command: ");
  d.Type("id");  // the view goes on taking commands
  EXPECT_EQ(d.session.stateCode, c::IdPoint);
}

}  // namespace interpreter_test
