// The command states as one table: a row per state code with what typed input does in that state
// and what a left click does. Each command family fills the rows of its own states (the editing
// and clipboard commands, the CAM contour and bridge commands, the click machine's and the
// interpreter's own states); the table is put together once (StateRows.cpp), where it does not
// compile unless every state code has exactly one row with both handlers. The interpreter and
// the click machine look a state up here and name no family.
#pragma once
#include <span>
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateCodes.h"
#include "drawing/values/PointList.h"

namespace commands {

namespace mouse {
class ClickStateMachine;
}

enum class TypedInputResult { Taken, PassedOn };

// A left click (or a typed point standing in for one) in a command state.
struct StateClick {
  CommandSession& session;
  CPunto2D point;
  unsigned flags = 0;
  // The view's click machine; null where a typed point stands in for the click, which only the
  // editing and clipboard states take.
  mouse::ClickStateMachine* machine = nullptr;
};

// Typed input in the state: Taken, or PassedOn for the interpreter's general rules.
using TypedHandler = TypedInputResult (*)(CommandSession& session, CExprParser& calculator, const std::string& token);
// A click in the state: true when it ended the command or started another state (the click
// machine's mouse-mode step does not follow).
using ClickHandler = bool (*)(const StateClick& click);

struct StateRow {
  int id = 0;  // the state code
  TypedHandler typed = nullptr;
  ClickHandler click = nullptr;
};

// The handlers of a state that takes no typed input of its own (the interpreter's general rules
// read it) and of one where a click only does what the mouse mode does.
TypedInputResult TypedPassesOn(CommandSession& session, CExprParser& calculator, const std::string& token);
bool ClickLeavesState(const StateClick& click);

// Every row, in the order the families fill them.
std::span<const StateRow> StateRows();

// The row of the state code; a code that is not a state has handlers that pass typed input on
// and leave the click to the mouse mode.
const StateRow& StateRowFor(int code);

}  // namespace commands
