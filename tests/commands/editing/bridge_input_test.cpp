// The CAM view's bridge states: new bridges' length and thickness with their lower limits, and
// the change of the selected bridges' parameters as one undo step made inside the drawing's use
// bracket. The CAM work behind the seam is faked.
#include <gtest/gtest.h>

#include "EditingDriver.h"
#include "commands/bridges/BridgeInput.h"
#include "commands/bridges/BridgeSeam.h"
#include "commands/states/StateCodes.h"

namespace bridge_input_test {

using editing_driver::EditDriver;
namespace c = commands;

// Drives the bridge commands with typed lines and checks what they leave in the session, the pane
// and the undo stack. CamDriver sends each line through the interpreter into a CAM session whose
// host hands out the fake seam. The fake answers from public fields that a test sets beforehand,
// and records what the dialog was shown, what was applied and how many users the drawing had at
// that moment. The last test calls a state's typed handler directly in a CAD session.
class FakeBridges : public c::BridgeSeam {
 public:
  explicit FakeBridges(CDisegnoCore& drawing) : drawing_(drawing) {}
  int SelectAllBridges(bool select) override {
    selected = select ? total : 0;
    return selected;
  }
  bool SelectedBridgeValues(double& length, double& thickness) override {
    // With nothing selected both outputs stay untouched. Otherwise 4 and 1.5 differ from the
    // session's starting 5 and 2, so a test can tell which source filled the dialog.
    if (selected == 0) return false;
    length = 4;
    thickness = 1.5;
    return true;
  }
  bool RunParametersDialog(cam::BridgeParameterValues& values) override {
    ++dialogs;
    // Taken before the answer is written, so it keeps the values the dialog opened with, also on
    // cancel.
    shown = values;
    if (!confirm) return false;
    // The height's own apply flag is not written here, so it reaches ApplyToSelected as the
    // command set it.
    values.applyLength = applyLength;
    values.length = newLength;
    values.height = newThickness;
    return true;
  }
  int ApplyToSelected(const cam::BridgeParameterValues& values) override {
    // The count is back at 0 once the command returns, so the bracket can only be observed from
    // inside this call.
    usersWhileApplying = drawing_.GetUsers();
    applied = values;
    return selected;
  }

  int total = 3;
  int selected = 0;
  int dialogs = 0;
  bool confirm = true;
  double newLength = 4;
  double newThickness = 2.5;
  bool applyLength = false;  // the answer unchecks "Apply new L"
  // Stays -1 until ApplyToSelected runs, which tells "never applied" apart from "applied with 0
  // users".
  int usersWhileApplying = -1;
  cam::BridgeParameterValues shown, applied;

 private:
  CDisegnoCore& drawing_;
};

class BridgeHost : public editing_driver::DrawingHost {
 public:
  c::BridgeSeam* Bridges() override { return seam; }
  c::BridgeSeam* seam = nullptr;
};

struct CamDriver {
  // Members are built in declaration order: pane and host before the session that takes them, and
  // the seam last, from the host's drawing. The host therefore gets its seam pointer only in the
  // body.
  CamDriver() : session(c::ViewKind::Cam, pane, host), interpreter(session, nullptr), seam(host.drawing) {
    host.seam = &seam;
  }
  void Run(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) interpreter.EseguiComando(line);
  }
  c::PaneText pane;
  BridgeHost host;
  c::CommandSession session;
  c::CommandInterpreter interpreter;
  FakeBridges seam;
};

TEST(BridgeInput, LengthAndThicknessKeepTheirLowerLimits) {
  struct Case {
    const char* name;
    bool inch;
    std::vector<std::string> lines;
    double length, thickness;
  };
  const Case cases[] = {
      {"a length", false, {"ADD_BRIDGE", "L", "7"}, 7, 2},
      {"below the minimum length", false, {"ADD_BRIDGE", "L", "0.1"}, 0.5, 2},
      {"below the minimum thickness", false, {"ADD_BRIDGE", "H", "0.01"}, 5, 0.1},
      {"inch limits", true, {"ADD_BRIDGE", "H", "0.001", "L", "0.01"}, 0.02, 0.004},
      {"Enter keeps the length", false, {"ADD_BRIDGE", "L", ""}, 5, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CamDriver d;
    // Sizes and limits depend on the unit, so they are set before any line is typed. In inches a
    // typed 0.001 is raised to 0.004 and 0.01 to 0.02.
    c::bridges::SetBridgeSizes(d.session.edit, cam::BridgeSizesFor(k.inch));
    d.Run(k.lines);
    EXPECT_DOUBLE_EQ(d.session.edit.bridgeLength, k.length);
    EXPECT_DOUBLE_EQ(d.session.edit.bridgeThickness, k.thickness);
    // Each answered value returns to the point prompt, which is why one script can give H and then
    // L.
    EXPECT_EQ(d.session.stateCode, c::BridgeAddPoint);
  }
  CamDriver d;
  d.Run({"ADD_BRIDGE", "L", "7.25"});
  EXPECT_EQ(d.pane.GetCurrentLine(),
            "Specify a new bridge on a region contour clicking it [Len<7.250>/Height<2.000>]: ");
}

TEST(BridgeInput, ParametersChangeTheSelectedBridgesAsOneUndoStepInsideTheUseBracket) {
  CamDriver d;
  d.Run({"BRIDGES_PAR", "A"});
  EXPECT_NE(d.pane.GetText().find("3 bridges selected"), std::string::npos);
  // The empty line ends the selection and opens the dialog; "A" alone only selects.
  d.Run({""});
  EXPECT_EQ(d.seam.dialogs, 1);
  EXPECT_EQ(d.seam.usersWhileApplying, 1);
  EXPECT_EQ(d.host.drawing.GetUsers(), 0);
  EXPECT_DOUBLE_EQ(d.seam.shown.length, 4);  // the first selected bridge's values
  EXPECT_DOUBLE_EQ(d.seam.shown.height, 1.5);
  EXPECT_FALSE(d.seam.applied.applyLength);
  EXPECT_TRUE(d.seam.applied.applyHeight);
  EXPECT_DOUBLE_EQ(d.seam.applied.height, 2.5);
  EXPECT_EQ(d.host.drawing.GetUndoStack().GetUndoName(), "Updating parameters of 3 bridge(s)");
  EXPECT_NE(d.pane.GetText().find("Updated parameters of 3 bridge(s)"), std::string::npos);
  EXPECT_EQ(d.seam.selected, 0);  // deselected at the end
  EXPECT_EQ(d.session.stateCode, c::Idle);
}

TEST(BridgeInput, NothingSelectedOrACancelledDialogChangesNothing) {
  CamDriver none;
  none.Run({"BRIDGES_PAR", "N", ""});
  EXPECT_NE(none.pane.GetText().find("No Bridges selected!"), std::string::npos);
  EXPECT_EQ(none.seam.dialogs, 0);
  CamDriver cancelled;
  cancelled.seam.confirm = false;
  cancelled.Run({"BRIDGES_PAR", "A", ""});
  EXPECT_EQ(cancelled.seam.dialogs, 1);
  // Still the starting value: a cancelled dialog never reaches ApplyToSelected.
  EXPECT_EQ(cancelled.seam.usersWhileApplying, -1);
  EXPECT_FALSE(cancelled.host.drawing.GetUndoStack().CanUndo());
  EXPECT_EQ(cancelled.session.stateCode, c::Idle);
}

TEST(BridgeInput, TheCadViewHasNoBridgeStates) {
  EditDriver d;  // CAD
  d.session.AvviaStatoPrompt(c::BridgeLength, "Insert bridge length <5.000>: ");
  // The same "7" that sets the length in a CAM session is handed on here, and the length keeps its
  // 5.
  EXPECT_EQ(c::StateRowFor(c::BridgeLength).typed(d.session, d.interpreter.Calculator(), "7"),
            c::TypedInputResult::PassedOn);
  EXPECT_DOUBLE_EQ(d.session.edit.bridgeLength, 5);
}

}  // namespace bridge_input_test
