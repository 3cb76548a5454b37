// The editing commands driven by token scripts on a small fixture drawing, as the user types
// them: MOVE, ROTATE (with copies and with a reference), SCALE with a reference, MIRROR, COPY
// Multiple and ERASE, checked on the drawing saved and read back and on their undo steps; their
// previews while the cursor moves, and their clicks through the click state machine.
#include <gtest/gtest.h>

#include "../mouse/MouseTestSupport.h"
#include "EditingDriver.h"
#include "commands/editing/EditingPreview.h"
#include "commands/editing/SelectionEdits.h"
#include "commands/states/StateCodes.h"

namespace editing_scripts_test {

using editing_driver::EditDriver;
using editing_driver::LiveEnds;
using editing_driver::SavedEnds;
using Ends = std::vector<std::string>;
namespace c = commands;

struct ScriptCase {
  const char* name;
  std::vector<std::string> lines;
  Ends expected;      // every live element after the script, in container order
  const char* undo;   // the name of the undo step the script left
  const char* shown;  // a message the command line shows
};

class EditingScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(EditingScript, ChangesTheSavedDrawingAsOneNamedUndoStep) {
  const ScriptCase& t = GetParam();
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  d.Run(t.lines);
  EXPECT_EQ(d.session.stateCode, c::Idle) << d.pane.GetText();
  EXPECT_EQ(SavedEnds(d.host.drawing, std::string(t.name) + ".kw1"), t.expected);
  EXPECT_EQ(d.host.drawing.GetUndoStack().GetUndoName(), t.undo);
  EXPECT_TRUE(d.PaneShows(t.shown)) << d.pane.GetText();
  // Undo gives the fan back as it was.
  d.host.drawing.Undo();
  EXPECT_EQ(LiveEnds(d.Container()),
            (Ends{"0.000000,0.000000 10.000000,0.000000", "0.000000,0.000000 0.000000,10.000000",
                  "0.000000,0.000000 -10.000000,0.000000"}));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, EditingScript,
    ::testing::Values(ScriptCase{"move_points",
                                 {"MOVE", "10,10", "20,20"},
                                 {"10.000000,10.000000 20.000000,10.000000", "10.000000,10.000000 10.000000,20.000000",
                                  "10.000000,10.000000 0.000000,10.000000"},
                                 "Moving 3 objects",
                                 "Moved 3 objects"},
                      ScriptCase{"move_displacement",
                                 {"MOVE", "D", "5,-5"},
                                 {"5.000000,-5.000000 15.000000,-5.000000", "5.000000,-5.000000 5.000000,5.000000",
                                  "5.000000,-5.000000 -5.000000,-5.000000"},
                                 "Moving 3 objects",
                                 "Moved 3 objects"},
                      // A reference of 30 degrees, then the new angle given by two points at 90 degrees: 60.
                      ScriptCase{"rotate_reference_points",
                                 {"ROTATE", "0,0", "R", "30", "P", "0,0", "0,10"},
                                 {"0.000000,0.000000 5.000000,8.660254", "0.000000,0.000000 -8.660254,5.000000",
                                  "0.000000,0.000000 -5.000000,-8.660254"},
                                 "Rotating 3 objects",
                                 "Rotated 3 objects"},
                      ScriptCase{"rotate_typed",
                                 {"ROTATE", "0,0", "90"},
                                 {"0.000000,0.000000 0.000000,10.000000", "0.000000,0.000000 -10.000000,0.000000",
                                  "0.000000,0.000000 0.000000,-10.000000"},
                                 "Rotating 3 objects",
                                 "Rotated 3 objects"},
                      ScriptCase{"scale_reference",
                                 {"SCALE", "0,0", "R", "10", "25"},
                                 {"0.000000,0.000000 25.000000,0.000000", "0.000000,0.000000 0.000000,25.000000",
                                  "0.000000,0.000000 -25.000000,0.000000"},
                                 "Scaling 3 objects",
                                 "Scaled 3 objects"},
                      ScriptCase{"scale_reference_points",
                                 {"SCALE", "1,1", "R", "4", "P", "0,0", "0,2"},
                                 {"0.500000,0.500000 5.500000,0.500000", "0.500000,0.500000 0.500000,5.500000",
                                  "0.500000,0.500000 -4.500000,0.500000"},
                                 "Scaling 3 objects",
                                 "Scaled 3 objects"},
                      ScriptCase{"mirror_keep_no",
                                 {"MIRROR", "0,-1", "0,1", ""},
                                 {"0.000000,0.000000 -10.000000,0.000000", "0.000000,0.000000 0.000000,10.000000",
                                  "0.000000,0.000000 10.000000,0.000000"},
                                 "Mirroring of 3 objects",
                                 "Mirrored 3 objects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditingScripts, RotateCopiesLeaveSixWithTheCopiesUnselected) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  d.Run({"ROTATE", "0,0", "C", "90"});
  CVessaCurves& c = d.Container();
  ASSERT_EQ(c.GetSize(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(c.GetAt(i)->IsSelected(), i < 3) << i;
  EXPECT_EQ(editing_driver::Ends(*c.GetAt(0)), "0.000000,0.000000 10.000000,0.000000");
  EXPECT_EQ(editing_driver::Ends(*c.GetAt(3)), "0.000000,0.000000 0.000000,10.000000");
  EXPECT_EQ(d.host.drawing.GetUndoStack().GetUndoName(), "Copying and rotating 3 objects");
  EXPECT_TRUE(d.PaneShows("Copied and rotated 3 objects"));
  EXPECT_EQ(SavedEnds(d.host.drawing, "rotate_copies.kw1").size(), 6u);
  d.host.drawing.Undo();
  EXPECT_EQ(d.Container().CountLive(), 3);
}

TEST(EditingScripts, MirrorLineWithinTheDrawingToleranceAsksForTheSecondPointAgain) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  d.Run({"MIRROR", "0,0", "0,0.01"});
  EXPECT_EQ(d.session.stateCode, c::MirrorSecondPoint);
  d.Run({"0,5", "Y"});
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.Container().CountLive(), 6);  // Yes keeps the sources
  EXPECT_EQ(d.host.drawing.GetUndoStack().GetUndoName(), "Copying and mirroring of 3 objects");
}

TEST(EditingScripts, CopyMultiplePutsOneSetAtEachPointUntilEnter) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  d.Run({"COPY", "M", "0,0", "100,0", "0,100"});
  EXPECT_EQ(d.session.stateCode, c::CopySecondPoint);
  EXPECT_EQ(d.Container().CountLive(), 9);
  EXPECT_EQ(d.host.drawing.GetUndoStack().GetUndoName(), "Copy of 3 objects");
  const Ends ends = SavedEnds(d.host.drawing, "copy_multiple.kw1");
  ASSERT_EQ(ends.size(), 9u) << ::testing::PrintToString(ends);
  EXPECT_EQ(ends[3], "100.000000,0.000000 110.000000,0.000000");
  EXPECT_EQ(ends[8], "0.000000,100.000000 -10.000000,100.000000") << ::testing::PrintToString(ends);
  d.Run({"ESC"});
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(d.Container().CountLive(), 9);
  // Each set is an undo step of its own.
  d.host.drawing.Undo();
  EXPECT_EQ(d.Container().CountLive(), 6);
}

TEST(EditingScripts, CopyEnterUsesTheBasePointAsDisplacement) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  d.Run({"COPY", "3,4", ""});
  EXPECT_EQ(d.session.stateCode, c::Idle);
  const Ends ends = LiveEnds(d.Container());
  ASSERT_EQ(ends.size(), 6u);
  EXPECT_EQ(ends[3], "3.000000,4.000000 13.000000,4.000000");
  EXPECT_TRUE(d.PaneShows("Copied 3 objects"));
}

TEST(EditingScripts, CopyWithoutDraggedCopiesCannotBeCompleted) {
  EditDriver d;
  EXPECT_EQ(c::edits::InserisciCopie(d.session, "Copied %i objects", "Copy of %i objects", 0), 0);
  EXPECT_TRUE(d.PaneShows("Action cannot be completed"));
  EXPECT_FALSE(d.host.drawing.GetUndoStack().CanUndo());
}

// 1001 selected lines: the CAD view asks; Yes removes them without an undo step, No erases them
// as one. The CAM view never asks.
struct EraseCase {
  c::ViewKind kind;
  bool yes;
  bool asked;
  int liveAfterUndo;  // 0: no undo step for the erase
};

class EraseMany : public ::testing::TestWithParam<EraseCase> {};

TEST_P(EraseMany, AsksInTheCadViewOnly) {
  const EraseCase& t = GetParam();
  EditDriver d(t.kind);
  for (int i = 0; i < 1001; ++i) editing_driver::AddLine(d.Container(), i, 0, i, 1);
  ::SelectAll(d.Container(), true, kSelectPlain);
  d.host.answerYes = t.yes;
  d.Run({"ERASE"});
  EXPECT_EQ(d.host.questions.size(), t.asked ? 1u : 0u);
  if (t.asked) {
    EXPECT_EQ(d.host.questions[0],
              "You just deleted 1001 objects.\nWill you delete them definitively, missing so the 'Undo' option?");
  }
  EXPECT_EQ(d.Container().CountLive(), 0);
  if (t.liveAfterUndo == 0) {
    EXPECT_EQ(d.Container().GetSize(), 0);
    EXPECT_FALSE(d.host.drawing.GetUndoStack().CanUndo());
    return;
  }
  EXPECT_EQ(d.host.drawing.GetUndoStack().GetUndoName(), "Deleting 1001 objects");
  EXPECT_TRUE(d.PaneShows("Deleted 1001 objects"));
  d.host.drawing.Undo();
  EXPECT_EQ(d.Container().CountLive(), t.liveAfterUndo);
}

INSTANTIATE_TEST_SUITE_P(Views, EraseMany,
                         ::testing::Values(EraseCase{c::ViewKind::Cad, true, true, 0},
                                           EraseCase{c::ViewKind::Cad, false, true, 1001},
                                           EraseCase{c::ViewKind::Cam, true, false, 1001}));

// Every change counts itself a user of the drawing while it runs (the backup waits for none) and
// counts down again, also when the command ends by Esc or a second command.
TEST(EditingScripts, EveryChangeLeavesTheDrawingWithoutUsers) {
  const std::vector<std::vector<std::string>> scripts = {{"MOVE", "0,0", "1,1"},
                                                         {"ROTATE", "0,0", "C", "45"},
                                                         {"SCALE", "0,0", "2"},
                                                         {"MIRROR", "0,0", "1,1", "Y"},
                                                         {"COPY", "0,0", "5,5"},
                                                         {"MOVE", "0,0", "ESC"},
                                                         {"ERASE"}};
  for (const auto& script : scripts) {
    SCOPED_TRACE(script.front());
    EditDriver d;
    editing_driver::AddSelectedFan(d.host.drawing);
    d.Run(script);
    EXPECT_EQ(d.host.drawing.GetUsers(), 0);
    EXPECT_TRUE(d.host.drawing.GetUndoStack().CanUndo());
  }
}

// While MOVE asks for a displacement the CAM view draws the rubber line from picked point 0, the
// CAD view none.
TEST(EditingScripts, OnlyTheCamViewShowsARubberLineWhileMoveAsksForTheDisplacement) {
  for (const c::ViewKind kind : {c::ViewKind::Cad, c::ViewKind::Cam}) {
    EditDriver d(kind);
    editing_driver::AddSelectedFan(d.host.drawing);
    d.Run({"MOVE", "D"});
    ASSERT_EQ(d.session.stateCode, c::MoveDisplacement);
    EXPECT_EQ(c::edits::ShowsRubberLine(d.session), kind == c::ViewKind::Cam);
  }
}

// While the cursor moves, MOVE's copies stand where the selection would go and ROTATE's copies
// turn to the cursor's direction; the selection itself does not change before the click.
TEST(EditingScripts, DraggedCopiesFollowTheCursor) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  d.Run({"MOVE", "10,10"});
  ASSERT_EQ(d.session.stateCode, c::MoveSecondPoint);
  ASSERT_EQ(d.host.dragged.GetSize(), 3);
  EXPECT_TRUE(c::edits::FollowCursor(d.session, CPunto2D{15, 12}));
  EXPECT_TRUE(c::edits::FollowCursor(d.session, CPunto2D{20, 20}));
  EXPECT_EQ(editing_driver::Ends(*d.host.dragged.GetAt(0)), "10.000000,10.000000 20.000000,10.000000");
  EXPECT_EQ(editing_driver::Ends(*d.Container().GetAt(0)), "0.000000,0.000000 10.000000,0.000000");
  EXPECT_TRUE(c::edits::ShowsRubberLine(d.session));
  d.Run({"20,20"});
  EXPECT_EQ(LiveEnds(d.Container())[0], "10.000000,10.000000 20.000000,10.000000");
  EXPECT_EQ(d.host.dragged.GetSize(), 0);

  EditDriver r;
  editing_driver::AddSelectedFan(r.host.drawing);
  r.Run({"ROTATE", "0,0"});
  ASSERT_EQ(r.session.stateCode, c::RotateAngle);
  c::edits::FollowCursor(r.session, CPunto2D{5, 5});
  c::edits::FollowCursor(r.session, CPunto2D{0, 3});
  EXPECT_EQ(editing_driver::Ends(*r.host.dragged.GetAt(0)), "0.000000,0.000000 0.000000,10.000000");
  c::edits::FollowCursor(r.session, CPunto2D{0, 0});  // at the pivot: no direction, no turn
  EXPECT_EQ(editing_driver::Ends(*r.host.dragged.GetAt(0)), "0.000000,0.000000 0.000000,10.000000");
}

// SCALE by the cursor: each move scales the copies so that a quarter of their width plus height
// is the cursor's distance from the base point, and the click applies the factor shown.
TEST(EditingScripts, ScalePreviewFollowsTheCursorDistanceAndTheClickAppliesIt) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);  // width 20 + height 10
  d.Run({"SCALE", "0,0"});
  ASSERT_EQ(d.session.stateCode, c::ScaleFactor);
  c::edits::FollowCursor(d.session, CPunto2D{15, 0});  // 4 x 15 / 30 = 2
  EXPECT_DOUBLE_EQ(d.session.edit.scaleFactor, 2.0);
  c::edits::FollowCursor(d.session, CPunto2D{0, 0.01});  // within "TollUnits": unchanged
  c::edits::FollowCursor(d.session, CPunto2D{0, 45});    // 4 x 45 / 60 = 3 more
  EXPECT_DOUBLE_EQ(d.session.edit.scaleFactor, 6.0);
  EXPECT_EQ(editing_driver::Ends(*d.host.dragged.GetAt(0)), "0.000000,0.000000 60.000000,0.000000");
  EXPECT_TRUE(c::edits::EditingClick(d.session, CPunto2D{0, 45}));
  EXPECT_EQ(LiveEnds(d.Container())[0], "0.000000,0.000000 60.000000,0.000000");
  EXPECT_DOUBLE_EQ(d.session.edit.lastScaleFactor, 6.0);
}

TEST(EditingScripts, MirrorPreviewIsRebuiltFromTheSelectionForEachCursor) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  d.Run({"MIRROR", "0,-1"});
  ASSERT_EQ(d.session.stateCode, c::MirrorSecondPoint);
  c::edits::FollowCursor(d.session, CPunto2D{1, -1});  // about the horizontal line y = -1
  c::edits::FollowCursor(d.session, CPunto2D{0, 1});   // about the vertical axis
  ASSERT_EQ(d.host.dragged.GetSize(), 3);
  EXPECT_EQ(editing_driver::Ends(*d.host.dragged.GetAt(0)), "0.000000,0.000000 -10.000000,0.000000");
  EXPECT_DOUBLE_EQ(c::edits::RubberLineBase(d.session).y, -1);
}

// The click state machine hands the editing commands' states to their click steps: MOVE picked
// by two clicks of the machine moves as the typed MOVE does.
TEST(EditingScripts, ClickStateMachineRunsTheEditingClicks) {
  EditDriver d;
  editing_driver::AddSelectedFan(d.host.drawing);
  c::selection::SelectionView view;
  view.container = &d.Container();
  c::selection::DragState drag;
  mouse_test_support::RecordingClickHost clicks;
  CSnapHintList hints;
  const bool buttonDown = true;  // a click is a press and its release
  c::mouse::ClickStateMachine machine(d.session, view, drag, clicks, hints, buttonDown);
  d.Run({"MOVE"});
  machine.GestisciClick(10, 10, {-1, -1}, 0, 0);
  EXPECT_EQ(d.session.stateCode, c::MoveSecondPoint);
  machine.GestisciClick(20, 20, {-1, -1}, 0, 0);
  EXPECT_EQ(d.session.stateCode, c::Idle);
  EXPECT_EQ(LiveEnds(d.Container())[0], "10.000000,10.000000 20.000000,10.000000");
  EXPECT_EQ(d.host.drawing.GetUndoStack().GetUndoName(), "Moving 3 objects");
}

}  // namespace editing_scripts_test
