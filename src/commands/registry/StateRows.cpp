// The command state table put together from the rows each family fills (see StateTable.h).
#include <span>

#include "commands/camclicks/CamStates.h"
#include "commands/editing/EditingStates.h"
#include "commands/registry/ViewStates.h"
#include "commands/states/StateTable.h"
#include "kernel/RowTable.h"

namespace commands {
namespace {

// Joins the state rows of three families into one table at compile time and finds a state's
// handlers by its code. The assertions below stop the build on a missing handler, a duplicate code
// or a mismatch with kEveryStateCode, so a new state needs both its code and its row.
constexpr auto kStateRows = rowtable::Join(registry::kViewStateRows, edits::kStateRows, camclicks::kStateRows);

static_assert(rowtable::EveryRowHandled(kStateRows, &StateRow::typed, &StateRow::click),
              "a command state row lacks its typed or click handler");
static_assert(rowtable::IdsUnique(kStateRows), "a command state has two rows");
static_assert(rowtable::CoversExactly(kStateRows, kEveryStateCode), "a command state has no row, or a row no state");

constexpr StateRow kNotAState{-1, TypedPassesOn, ClickLeavesState};

}  // namespace

TypedInputResult TypedPassesOn(CommandSession&, CExprParser&, const std::string&) { return TypedInputResult::PassedOn; }

bool ClickLeavesState(const StateClick&) { return false; }

std::span<const StateRow> StateRows() { return kStateRows; }

const StateRow& StateRowFor(int code) {
  const StateRow* row = rowtable::Find(StateRows(), code);
  // Callers get a usable row even for an unknown code: its handlers pass typed input on and return
  // false for a click.
  return row != nullptr ? *row : kNotAState;
}

}  // namespace commands
