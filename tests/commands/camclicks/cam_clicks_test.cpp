// Clicks of the CAM contour and bridge commands on a small CAM drawing (a material block, two
// square regions, a closed and an open polyline, a line): each change is one undo step that one
// undo takes back, refused clicks change nothing, and the bridge parameters go through a
// scripted dialog.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "../../cam/CamTestSupport.h"
#include "../editing/EditingDriver.h"
#include "../mouse/MouseTestSupport.h"
#include "cam/bridges/BridgePlacement.h"
#include "cam/machining/MachiningElementOps.h"
#include "commands/bridges/BridgeInput.h"
#include "commands/camclicks/DrawingBridges.h"
#include "commands/states/StateCodes.h"

namespace cam_clicks_test {

namespace c = commands;
using mouse_test_support::At;

// The tests type command keywords into an interpreter and send clicks to a click state machine,
// and both work on one session and one drawing. A keyword puts the session into a waiting state;
// each click then changes the drawing or is refused, and the tests read the result from the pane
// text, the state code, the geometry and the undo stack. This host hands the bridge commands their
// dialog seam, or null until a test has filled it in, so a test that needs the scripted dialog
// must set the seam before typing the keyword.
class BridgeHost : public editing_driver::DrawingHost {
 public:
  c::BridgeSeam* Bridges() override { return seam ? &*seam : nullptr; }
  std::optional<c::camclicks::DrawingBridges> seam;
};

// The order of the members matters: session is built from pane and host, and machine from session,
// view, drag, clickHost, hints and buttonDown. C++ constructs members in the order they are
// declared, so each must stay below those it is given.
class CamClicks : public camtest::CamTest {
 protected:
  void SetUp() override {
    camtest::CamTest::SetUp();
    VessaSetStartupTolerances();
    SetModelTolerance(0.02);
    view.container = &Drawing();
    view.kind = c::ViewKind::Cam;
    view.mapping.scaleX = 1.0;  // one pixel per millimetre: the pick box is 5 mm
    view.mapping.scaleY = -1.0;
    view.mapping.originY = 100.0;
    // These are the sizes a newly clicked bridge gets: length 5 and height 2, as the ADD_BRIDGE
    // prompt shows.
    c::bridges::SetBridgeSizes(session.edit, cam::BridgeSizesFor(false));
    SetRectangle(*Drawing().NewElement(), At(0, 0), 200, 100, 0, 0);  // the material block
    // Region A covers x 20 to 50 and region B x 120 to 150, both with y from 20 to 50. The clicks
    // in the tests are measured from these edges, so moving a region means changing them too.
    regionA = &camtest::AddSquareRegion(Drawing(), 20, 20, 30);
    regionB = &camtest::AddSquareRegion(Drawing(), 120, 20, 30);
    closedCurve = &camtest::AddPolyline(Drawing(), {{80, 60}, {100, 60}, {100, 80}, {80, 80}, {80, 60}});
    openCurve = &camtest::AddPolyline(Drawing(), {{120, 80}, {150, 80}, {150, 90}});
    line = Drawing().NewElement();
    SetLine(*line, At(60, 40), At(70, 40), kTypeLine);
    // No window paints the drawing here, so the elements are marked as drawn by hand. Elements
    // added later by a test need the same.
    for (int i = 0; i < Drawing().GetSize(); ++i) Drawing().GetAt(i)->SetDrawn(true);
  }

  CVessaCurves& Drawing() { return host.Container(); }
  void Type(const std::string& line) { interpreter.EseguiComando(line); }
  // Takes drawing coordinates. The button counts as pressed only while the click is being handled.
  void Click(double x, double y, unsigned flags = 0) {
    buttonDown = true;
    machine.GestisciClick(x, y, {-1, -1}, flags, 0);
    buttonDown = false;
  }
  // Searches all the text the pane holds, not just its newest line, so a match may come from an
  // earlier step of the same test.
  bool Shown(const std::string& text) const { return pane.GetText().find(text) != std::string::npos; }
  // Dereferences the element's machining data without a check, so call it only for elements that
  // have some, such as the two regions.
  CBridgeList& BridgesOf(CCadElement* region) { return cam::Machining(*region)->bridges; }
  std::string UndoName() { return host.drawing.GetUndoStack().GetUndoName(); }
  bool CanUndo() { return host.drawing.GetUndoStack().CanUndo(); }
  // A generated stage-2 and stage-3 path of toolpath 4 on the region.
  void AddGeneratedPaths(CCadElement* region) {
    for (int stage : {2, 3}) {
      // The layer is the toolpath number negated: -4 is what the HasToolpathsOfOperation calls
      // find when asked for 4.
      camtest::AddPolyline(cam::Machining(*region)->Paths(stage), {{0, 0}, {1, 1}}).SetLayer(-4);
    }
  }

  VessaToleranceScope kernelTolerances_;
  ModelToleranceScope modelTolerances_;
  c::PaneText pane;
  BridgeHost host;
  c::CommandSession session{c::ViewKind::Cam, pane, host};
  c::CommandInterpreter interpreter{session, nullptr};
  c::selection::SelectionView view;
  mouse_test_support::RecordingClickHost clickHost;
  c::selection::DragState drag;
  CSnapHintList hints;
  bool buttonDown = false;
  c::mouse::ClickStateMachine machine{session, view, drag, clickHost, hints, buttonDown};
  CCadElement* regionA = nullptr;
  CCadElement* regionB = nullptr;
  CCadElement* closedCurve = nullptr;
  CCadElement* openCurve = nullptr;
  CCadElement* line = nullptr;
};

// Gives end 0 of an element, which both contour commands change: inverting the open curve moves it
// from (120, 80) to (150, 90).
VessaPoint Start(CCadElement& e) {
  VessaPoint p{0, 0};
  e.GetEndPoint(0, p);
  return p;
}

// The closed curve starts at its corner (80, 60), and the click halfway up its right side becomes
// the new start. For the open curve the click only picks it; its new start is its former last
// point.
TEST_F(CamClicks, AContourClickChangesTheCurveAsOneUndoStepAndTheCommandRepeats) {
  struct Case {
    const char* keyword;
    bool closed;  // the closed curve, else the open one
    CPunto2D click;
    CPunto2D newStart;
    const char* message;
    const char* label;
    int state;
  };
  const Case cases[] = {
      {"MOVE_START_POINT", true, At(100, 70), At(100, 70), "Starting point moved", "Moving starting point",
       c::StartPointCurve},
      {"INVERT_ROT", false, At(135, 80), At(150, 90), "Sense of rotation of curve inverted",
       "Inverting sense of rotation of curve", c::InvertRotationCurve},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keyword);
    CCadElement& curve = k.closed ? *closedCurve : *openCurve;
    const VessaPoint before = Start(curve);
    Type(k.keyword);
    Click(k.click.x, k.click.y);
    EXPECT_NEAR(Start(curve).x, k.newStart.x, 1e-9);
    EXPECT_NEAR(Start(curve).y, k.newStart.y, 1e-9);
    EXPECT_TRUE(Shown(k.message));
    EXPECT_EQ(UndoName(), k.label);
    EXPECT_EQ(session.stateCode, k.state);
    EXPECT_FALSE(curve.IsSelected());
    EXPECT_EQ(host.drawing.GetUsers(), 0);
    host.drawing.Undo();
    // The curve is looked up by its id again, so the check does not rely on the undo having kept
    // the same object.
    EXPECT_NEAR(Start(*Drawing().FindById(curve.GetId())).x, before.x, 1e-9);
    EXPECT_NEAR(Start(*Drawing().FindById(curve.GetId())).y, before.y, 1e-9);
    EXPECT_FALSE(CanUndo());
    // The command is still waiting for another click, so it is ended before the next keyword is
    // typed.
    interpreter.OnEsc();
  }
  // Empty space: refused, the prompt comes back, no step.
  Type("MOVE_START_POINT");
  // The nearest element, the closed curve, is 20 mm away, well outside the pick box.
  Click(60, 70);
  EXPECT_TRUE(Shown("Impossible to apply the command"));
  EXPECT_EQ(session.stateCode, c::StartPointCurve);
  EXPECT_FALSE(CanUndo());
}

// The click falls right on a construction line that carries a stage-1 path, so it is the element's
// kind, not a missed pick, that stands in the way of the change.
TEST_F(CamClicks, ARefusedContourChangeKeepsTheElementsToolpaths) {
  CCadElement& guide = *Drawing().NewElement();
  SetLine(guide, At(190, 30), At(190, 60), kTypeConstructionLine);  // no contour
  guide.SetDrawn(true);
  camtest::AddPolyline(cam::Machining(guide, true)->Paths(1), {{0, 0}, {1, 1}}).SetLayer(-4);
  for (const char* keyword : {"MOVE_START_POINT", "INVERT_ROT"}) {
    SCOPED_TRACE(keyword);
    Type(keyword);
    Click(190, 45);
    EXPECT_TRUE(Shown("Impossible to apply the command"));
    // A command that dropped the paths before knowing whether the contour can change would leave 0
    // here.
    EXPECT_EQ(cam::HasToolpathsOfOperation1(guide, 4), 1);
    EXPECT_FALSE(guide.IsSelected());
    EXPECT_FALSE(CanUndo());
    interpreter.OnEsc();
  }
}

// The click at (35, 52) is 2 mm above the region's upper edge, and the bridge lands on the contour
// at (35, 50). Paths generated earlier take no account of the new bridge, so those of stages 2 and
// 3 must go.
TEST_F(CamClicks, AddBridgeOnARegionDropsItsGeneratedPathsAndIsUndoneInOneStep) {
  AddGeneratedPaths(regionA);
  // Makes sure the paths are there first; without this, the zeros checked after the click would
  // prove nothing.
  ASSERT_EQ(cam::HasToolpathsOfOperation2(*regionA, 4), 1);
  Type("ADD_BRIDGE");
  Click(35, 52);
  ASSERT_EQ(BridgesOf(regionA).GetSize(), 1);
  EXPECT_NEAR(BridgesOf(regionA).GetAt(0)->position.x, 35, 1e-9);
  EXPECT_NEAR(BridgesOf(regionA).GetAt(0)->position.y, 50, 1e-9);
  EXPECT_DOUBLE_EQ(BridgesOf(regionA).GetAt(0)->length, 5.0);
  EXPECT_TRUE(Shown("Added a new bridge to region"));
  EXPECT_EQ(UndoName(), "Adding a new bridge to region");
  EXPECT_EQ(cam::HasToolpathsOfOperation2(*regionA, 4), 0);
  EXPECT_EQ(cam::HasToolpathsOfOperation3(*regionA, 4), 0);
  EXPECT_EQ(session.stateCode, c::BridgeAddPoint);
  EXPECT_EQ(pane.GetCurrentLine(), "Specify a new bridge on a region contour clicking it [Len<5.000>/Height<2.000>]: ");
  EXPECT_EQ(host.drawing.GetUsers(), 0);
  // A line is no region: refused, the prompt repeats, no second step.
  Click(65, 40);
  EXPECT_TRUE(Shown("Impossible to apply the command"));
  EXPECT_EQ(session.stateCode, c::BridgeAddPoint);
  host.drawing.Undo();
  EXPECT_EQ(BridgesOf(regionA).GetSize(), 0);
  EXPECT_FALSE(CanUndo());
}

TEST_F(CamClicks, MoveBridgeChoosesABridgeThenATargetOnTheSameRegion) {
  // Bridges added directly like this record no undo step, so the undo checks below see only what
  // the clicks do.
  cam::AddBridge(*regionA, At(35, 50), 5, 2);
  cam::AddBridge(*regionB, At(135, 50), 5, 2);
  AddGeneratedPaths(regionA);
  Type("MOVE_BRIDGE");
  Click(35, 30);  // inside the region, no bridge near
  EXPECT_TRUE(Shown("No bridge selected"));
  EXPECT_EQ(session.stateCode, c::BridgeMoveSelect);
  Click(35, 50);
  EXPECT_EQ(session.stateCode, c::BridgeMoveTarget);
  EXPECT_EQ(pane.GetCurrentLine(),
            "Move bridge: specify a point on a countour of the same region where to move the selected bridge: ");
  // A wrong target does not cancel the move: the state stays at choosing a target and the bridge
  // stays chosen, so the next valid click still moves it.
  Click(150, 35);  // the other region's contour
  EXPECT_TRUE(Shown("Error: you must specify a point on a contour of the SAME region"));
  EXPECT_TRUE(Shown("Impossible to apply the command"));
  EXPECT_EQ(session.stateCode, c::BridgeMoveTarget);
  EXPECT_FALSE(CanUndo());
  // One millimetre outside the right edge, x = 50, so the bridge goes to (50, 35).
  Click(51, 35);
  // Used only before the undo. Afterwards the bridge is read from the region again, since the undo
  // restores the earlier list.
  const CBridge& moved = *BridgesOf(regionA).GetAt(0);
  EXPECT_NEAR(moved.position.x, 50, 1e-9);
  EXPECT_NEAR(moved.position.y, 35, 1e-9);
  EXPECT_EQ(moved.selected, 0);
  EXPECT_TRUE(Shown("Bridge moved"));
  EXPECT_EQ(UndoName(), "Moving bridge");
  EXPECT_EQ(cam::HasToolpathsOfOperation2(*regionA, 4), 0);
  EXPECT_EQ(session.stateCode, c::BridgeMoveSelect);
  host.drawing.Undo();
  ASSERT_EQ(BridgesOf(regionA).GetSize(), 1);
  EXPECT_NEAR(BridgesOf(regionA).GetAt(0)->position.x, 35, 1e-9);
  EXPECT_NEAR(BridgesOf(regionA).GetAt(0)->position.y, 50, 1e-9);
  EXPECT_EQ(BridgesOf(regionB).GetSize(), 1);
}

// The two bridges differ in length, 5 and 7, so the length that is left tells which one was
// deleted. The accepted click is 1 mm from the first bridge.
TEST_F(CamClicks, DeleteBridgeRemovesTheClickedOneAndUndoBringsItBack) {
  cam::AddBridge(*regionA, At(35, 50), 5, 2);
  cam::AddBridge(*regionA, At(50, 30), 7, 2);
  Type("DEL_BRIDGE");
  Click(45, 50);  // on the contour, 10 mm from either bridge
  EXPECT_TRUE(Shown("No bridge selected"));
  EXPECT_FALSE(CanUndo());
  Click(35, 51);
  ASSERT_EQ(BridgesOf(regionA).GetSize(), 1);
  EXPECT_DOUBLE_EQ(BridgesOf(regionA).GetAt(0)->length, 7);
  EXPECT_TRUE(Shown("Bridge deleted"));
  EXPECT_EQ(UndoName(), "Deleting bridge");
  EXPECT_EQ(session.stateCode, c::BridgeDeleteSelect);
  host.drawing.Undo();
  EXPECT_EQ(BridgesOf(regionA).GetSize(), 2);
}

TEST_F(CamClicks, BridgeParametersSelectByClickAndWindowThenChangeThroughTheDialog) {
  cam::AddBridge(*regionA, At(35, 50), 5, 2);
  cam::AddBridge(*regionB, At(135, 50), 6, 2);
  AddGeneratedPaths(regionB);
  // Keeps what the dialog was given before the script overwrites it, so both the proposed and the
  // applied values can be checked.
  cam::BridgeParameterValues shown;
  host.seam.emplace(host.drawing, false, [&](cam::BridgeParameterValues& v) {
    shown = v;
    v.length = 0.1;  // both below the smallest values
    v.height = 0.05;
    // True stands for a dialog closed with its values accepted.
    return true;
  });
  Type("BRIDGES_PAR");
  Click(35, 50);
  EXPECT_TRUE(Shown("1 bridges selected"));
  EXPECT_EQ(session.stateCode, c::BridgeParamsSelect);
  // This point is on the closed curve, which is no region and has no bridges, so the click opens a
  // window instead of selecting.
  Click(100, 70);  // nothing: the first corner of a window
  EXPECT_EQ(session.stateCode, c::BridgeParamsWindowCorner);
  // The window spans x 100 to 160 and y 40 to 70. It holds the bridge at (135, 50) but not the one
  // at (35, 50), so a total of 2 shows that a window adds to the selection.
  Click(160, 40);
  EXPECT_TRUE(Shown("2 bridges selected"));
  EXPECT_EQ(session.stateCode, c::BridgeParamsSelect);
  // An empty line ends the selection, opens the dialog and applies its values.
  Type("");
  EXPECT_DOUBLE_EQ(shown.length, 5);  // the first selected bridge and its region
  EXPECT_DOUBLE_EQ(shown.height, 2);
  for (CCadElement* region : {regionA, regionB}) {
    // The entered 0.1 and 0.05 are raised to the minimums, 0.5 for the length and 0.1 for the
    // height. The length belongs to each bridge, while the height is kept once per region, as the
    // thickness of its bridge list.
    EXPECT_DOUBLE_EQ(BridgesOf(region).GetAt(0)->length, 0.5);
    EXPECT_DOUBLE_EQ(BridgesOf(region).thickness, 0.1);
    EXPECT_EQ(BridgesOf(region).GetAt(0)->selected, 0);
  }
  EXPECT_EQ(cam::HasToolpathsOfOperation2(*regionB, 4), 0);
  EXPECT_TRUE(Shown("Updated parameters of 2 bridge(s)"));
  EXPECT_EQ(UndoName(), "Updating parameters of 2 bridge(s)");
  EXPECT_EQ(session.stateCode, c::Idle);
  host.drawing.Undo();
  EXPECT_DOUBLE_EQ(BridgesOf(regionA).GetAt(0)->length, 5);
  EXPECT_DOUBLE_EQ(BridgesOf(regionB).GetAt(0)->length, 6);
  EXPECT_DOUBLE_EQ(BridgesOf(regionB).thickness, 2);
  EXPECT_FALSE(CanUndo());
}

// The dialog always returns length 8 and height 3 but marks just one of them to be applied. The
// other must keep its old value, 5 or 2.
TEST_F(CamClicks, OnlyTheCheckedParametersChange) {
  struct Case {
    const char* name;
    bool applyLength, applyHeight;
    double length, thickness;
  };
  const Case cases[] = {
      {"length only", true, false, 8, 2},
      {"height only", false, true, 5, 3},
  };
  cam::AddBridge(*regionA, At(35, 50), 5, 2);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The seam is replaced for each row, so that the dialog script uses the flags of the current
    // one.
    host.seam.emplace(host.drawing, false, [&](cam::BridgeParameterValues& v) {
      v = {k.applyLength, k.applyHeight, 8, 3};
      return true;
    });
    Type("BRIDGES_PAR");
    // Selects the bridge by keyboard, without a click or a window.
    Type("A");
    Type("");
    EXPECT_DOUBLE_EQ(BridgesOf(regionA).GetAt(0)->length, k.length);
    EXPECT_DOUBLE_EQ(BridgesOf(regionA).thickness, k.thickness);
    // Brings back 5 and 2, from which the next row has to start.
    host.drawing.Undo();
    EXPECT_DOUBLE_EQ(BridgesOf(regionA).GetAt(0)->length, 5);
    EXPECT_DOUBLE_EQ(BridgesOf(regionA).thickness, 2);
  }
}

TEST_F(CamClicks, BridgeParametersWithNothingSelectedOpenNoDialog) {
  cam::AddBridge(*regionA, At(35, 50), 5, 2);
  int dialogs = 0;
  // The script counts its calls and accepts, so a dialog opened by mistake would show up in the
  // count.
  host.seam.emplace(host.drawing, false, [&](cam::BridgeParameterValues&) { return ++dialogs > 0; });
  Type("BRIDGES_PAR");
  Click(100, 70);
  // The window covers x 100 to 110 and y 60 to 70, far from the only bridge at (35, 50).
  Click(110, 60);  // a window holding no bridge
  EXPECT_TRUE(Shown("0 bridges selected"));
  Type("");
  EXPECT_TRUE(Shown("No Bridges selected!"));
  EXPECT_EQ(dialogs, 0);
  EXPECT_FALSE(CanUndo());
  EXPECT_DOUBLE_EQ(BridgesOf(regionA).GetAt(0)->length, 5);
}

}  // namespace cam_clicks_test
