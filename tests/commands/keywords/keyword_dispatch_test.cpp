// Every keyword of both views' sets reaches its action or its first state; the keyword sets
// differ where the views do, and HELP opens the help without becoming the last command.
#include <gtest/gtest.h>

#include <map>

#include "../interpreter/CommandDriver.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "commands/states/CommandTexts.h"

namespace keyword_dispatch_test {

using command_driver::Driver;
using commands::ViewKind;
namespace c = commands;

// What a keyword does from an idle view with one selected element: the state it starts, or the
// host call its action makes (state Idle then).
struct Expected {
  // The default fits keywords that act at once and start no state.
  int state = c::Idle;
  // Compared with a whole log entry. Empty means that no call is checked, not that none is made.
  std::string call;
};

// One table serves both views, so a keyword they share must behave the same in each. A keyword
// added to either set needs a row here, or the test that walks the sets stops at it. The map is
// static and returned by reference, which lets the test compare an iterator from one call with
// end() from another.
const std::map<std::string, Expected>& Expectations() {
  // Rows with both a state and a call, such as MOVE, have both checked. REDO names no call because
  // FakeHost reports that nothing can be redone.
  static const std::map<std::string, Expected> table = {
      {"HELP", {c::Idle, "OpenHelp"}},
      {"AI_SELNONE", {c::Idle, "DeselectAll"}},
      {"AI_SELLAST", {c::Idle, "SelectLastChanged"}},
      {"AI_SELINV", {c::Idle, "InvertSelection"}},
      {"AI_SELALL", {c::Idle, "SelectAll"}},
      {"AI_SELALL_AL", {c::Idle, "SelectCurrentLayer"}},
      {"SELMODE0", {c::Idle, "GripsOff"}},
      {"SELMODE1", {c::Idle, "GripsOn"}},
      {"WPOLYGON", {c::PolygonVertices, ""}},
      {"CPOLYGON", {c::PolygonVertices, ""}},
      {"U", {c::Idle, "Undo"}},
      {"REDO", {c::Idle, ""}},
      {"COPYCLIP", {c::Idle, "RunAction COPYCLIP"}},
      {"CUTCLIP", {c::Idle, "RunAction CUTCLIP"}},
      {"COPYBASE", {c::Idle, "RunAction COPYBASE"}},
      {"PASTECLIP", {c::Idle, "RunAction PASTECLIP"}},
      {"PASTEORIG", {c::Idle, "RunAction PASTEORIG"}},
      {"COPY", {c::CopyBasePoint, ""}},
      {"MIRROR", {c::MirrorFirstPoint, "ClearChangedFlags"}},
      {"MOVE", {c::MoveBasePoint, "GripsOff"}},
      {"ROTATE", {c::RotateCenter, "GripsOff"}},
      {"SCALE", {c::ScaleBasePoint, "GripsOff"}},
      {"ERASE", {c::Idle, "RunAction ERASE"}},
      {"SNAP", {c::SnapSpacing, ""}},
      {"GRID", {c::SwitchOnOff, ""}},
      {"ORTHO", {c::SwitchOnOff, ""}},
      {"POLAR", {c::SwitchOnOff, ""}},
      {"SMART_POLAR", {c::SwitchOnOff, ""}},
      {"FULL_UNDO_SCRIPT", {c::SwitchOnOff, ""}},
      {"ENDP", {c::Idle, "ToggleObjectSnap 0"}},
      {"VER", {c::Idle, "ToggleObjectSnap 1"}},
      {"MID", {c::Idle, "ToggleObjectSnap 2"}},
      {"NEA", {c::Idle, "ToggleObjectSnap 3"}},
      {"NON", {c::Idle, "SnapNone"}},
      {"ZOOM", {c::ZoomOptions, ""}},
      {"ID", {c::IdPoint, ""}},
      {"DIST", {c::DistFirstPoint, ""}},
      {"AREA", {c::AreaFirstVertex, ""}},
      {"MOVE_UCS_ORIGIN", {c::UcsOriginPoint, ""}},
      {"REGEN", {c::Idle, "Regenerate"}},
      {"LWEIGHT_T", {c::Idle, "ToggleApplyLineweight"}},
      {"COLOR", {c::Idle, "RunAction COLOR"}},
      {"LAYER", {c::Idle, "RunAction LAYER"}},
      {"LAYOUT", {c::Idle, "RunAction LAYOUT"}},
      {"OPTIONS", {c::Idle, "RunAction OPTIONS"}},
      {"PROPERTY", {c::Idle, "RunAction PROPERTY"}},
      {"SHOW_START_POINT", {c::Idle, ""}},
      {"SHOW_VERTICES", {c::Idle, ""}},
      {"SHOW_BRIDGES", {c::Idle, ""}},
      {"MOVE_START_POINT", {c::StartPointCurve, "DeselectAll"}},
      {"INVERT_ROT", {c::InvertRotationCurve, "DeselectAll"}},
      {"ADD_BRIDGE", {c::BridgeAddPoint, "DeselectAll"}},
      {"MOVE_BRIDGE", {c::BridgeMoveSelect, "DeselectAll"}},
      {"DEL_BRIDGE", {c::BridgeDeleteSelect, "DeselectAll"}},
      {"BRIDGES_PAR", {c::BridgeParamsSelect, "DeselectAll"}},
      {"ADD_BRIDGES", {c::Idle, "RunAction ADD_BRIDGES"}},
      {"MOD_TP", {c::Idle, "RunAction MOD_TP"}},
      {"ADD_PROFILING_TP", {c::Idle, "RunAction ADD_PROFILING_TP"}},
      {"ADD_MACHINE_ALONG_VECTOR_TP", {c::Idle, "RunAction ADD_MACHINE_ALONG_VECTOR_TP"}},
  };
  return table;
}

TEST(KeywordDispatch, EveryKeywordOfBothViewsReachesItsActionOrState) {
  for (ViewKind kind : {ViewKind::Cad, ViewKind::Cam}) {
    for (const std::string& keyword : c::KeywordSet(kind)) {
      SCOPED_TRACE(keyword);
      const auto expected = Expectations().find(keyword);
      // ASSERT leaves the whole test, so the keywords after a missing one are not tried until its
      // row is added. It also guards the use of expected below.
      ASSERT_NE(expected, Expectations().end()) << "no expectation for the keyword";
      // A new driver for each keyword keeps a state started by one from reaching the next.
      Driver d(kind);
      // One selected element lets COPY, MOVE and the other editing words start at once; with none
      // they would wait for a selection.
      d.host.selected = 1;
      // Gives U a step to take back, as Undo is expected in the log.
      d.host.undoNames = {"Step"};
      // A known earlier command, so that a keyword which leaves lastCommand alone can be told from
      // one that replaces it.
      d.session.lastCommand = "ID";
      const int result = c::ParseCommand(d.session, keyword, true);
      // HELP returns 0 although it is carried out, the same result as an unknown word gives, so 0
      // alone does not mean that a keyword is unknown.
      EXPECT_EQ(result, keyword == "HELP" ? 0 : 1);
      EXPECT_EQ(d.session.stateCode, expected->second.state);
      if (!expected->second.call.empty()) {
        EXPECT_TRUE(d.host.Called(expected->second.call));
      }
      // These two leave the earlier command in place, so a later Enter on an empty line repeats
      // that one and not them.
      const bool staysLast = keyword == "HELP" || keyword == "SMART_POLAR";
      EXPECT_EQ(d.session.lastCommand, staysLast ? "ID" : keyword);
    }
  }
}

TEST(KeywordDispatch, SetsDifferWhereTheViewsDo) {
  // The sizes are fixed on purpose of the count: 41 shared keywords plus 4 of the CAD view make
  // 45, and the same 41 plus 14 of the CAM view make 55. Adding or removing a keyword means
  // changing these numbers and the table above.
  EXPECT_EQ(c::KeywordSet(ViewKind::Cad).size(), 45u);
  EXPECT_EQ(c::KeywordSet(ViewKind::Cam).size(), 55u);
  for (const char* word : {"SELMODE0", "SELMODE1", "REGEN", "LWEIGHT_T"}) {
    EXPECT_TRUE(c::KnowsKeyword(ViewKind::Cad, word));
    EXPECT_FALSE(c::KnowsKeyword(ViewKind::Cam, word));
  }
  // The loop only shows that the CAD view lacks these words; it does not make them CAM keywords,
  // as AI_MOLC is refused there too.
  for (const char* word : {"MOVE_UCS_ORIGIN", "ADD_BRIDGE", "MOD_TP", "AI_MOLC", "ADD_DRILLING_TP"}) {
    EXPECT_FALSE(c::KnowsKeyword(ViewKind::Cad, word));
  }
  EXPECT_FALSE(c::KnowsKeyword(ViewKind::Cam, "AI_MOLC"));
  EXPECT_FALSE(c::KnowsKeyword(ViewKind::Cad, "move"));  // compared exactly, case included
}

// A menu entry types its keyword with an option; the line is known by its keyword.
TEST(KeywordDispatch, MenuKeywordLinesAreKnownByTheirKeyword) {
  for (const ViewKind kind : {ViewKind::Cad, ViewKind::Cam}) {
    EXPECT_TRUE(c::KnowsKeywordLine(kind, "ZOOM D"));
    EXPECT_TRUE(c::KnowsKeywordLine(kind, "ZOOM"));
    EXPECT_FALSE(c::KnowsKeyword(kind, "ZOOM D"));  // the dispatcher still takes single words
    // The keyword must end at a blank or at the end of the line; a mere prefix such as ZOOM in
    // ZOOMD does not count.
    EXPECT_FALSE(c::KnowsKeywordLine(kind, "ZOOMD"));
    EXPECT_FALSE(c::KnowsKeywordLine(kind, ""));
  }
  // The option does not help: REGEN is not in the CAM set, so the line is unknown there.
  EXPECT_FALSE(c::KnowsKeywordLine(ViewKind::Cam, "REGEN D"));
}

// The dispatcher returns 0 and writes nothing, not even the echo that true asks for. Telling the
// user about an unknown word is left to the interpreter.
TEST(KeywordDispatch, UnknownKeywordChangesNothing) {
  Driver d;
  d.session.lastCommand = "ID";
  const std::string before = d.pane.GetText();
  EXPECT_EQ(c::ParseCommand(d.session, "AI_MOLC", true), 0);
  EXPECT_EQ(d.pane.GetText(), before);
  EXPECT_EQ(d.session.lastCommand, "ID");
}

TEST(KeywordDispatch, EditingWordsWithoutSelectionWaitWithTheirWord) {
  // The word in the prompt is not derived from the keyword: MOVE gives "moving" and ERASE gives
  // "remove", so each pair is spelled out.
  const std::map<std::string, std::string> words = {{"COPY", "copy"},       {"MIRROR", "mirror"}, {"MOVE", "moving"},
                                                    {"ROTATE", "rotating"}, {"SCALE", "scaling"}, {"ERASE", "remove"}};
  for (const auto& [keyword, word] : words) {
    Driver d;
    // The fake host starts with nothing selected, which sends each of these keywords into the
    // wait.
    c::ParseCommand(d.session, keyword, false);
    EXPECT_EQ(d.LastLine(), "Select objects for " + word + ", then press 'Enter' or 'Esc' to cancel the action....: ")
        << keyword;
    // The marker and commandName together hold the waiting command: Enter after a selection starts
    // the command named there.
    EXPECT_EQ(d.session.pendingMarker, c::kPendingSelectionMarker) << keyword;
    EXPECT_EQ(d.session.commandName, keyword);
  }
}

TEST(KeywordDispatch, EchoTypesTheKeywordInOnlyWhenNoCommandRuns) {
  Driver d;
  d.pane.ChiudiRiga();
  c::ParseCommand(d.session, "ID", true);
  EXPECT_NE(d.pane.GetText().find("Command: ID"), std::string::npos);
  // ID is still waiting for its point here, so the echo is left out even though true is passed.
  // The search is case sensitive, so the lower-case "zoom" in the prompt does not match.
  c::ParseCommand(d.session, "ZOOM", true);
  EXPECT_EQ(d.pane.GetText().find("ZOOM"), std::string::npos);
}

}  // namespace keyword_dispatch_test
