// The command state table: every state has one row with both handlers (the sanitizer build
// cannot check the handlers at compile time), and a code that is no state leaves typed input to
// the interpreter's general rules and the click to the mouse mode.
#include <gtest/gtest.h>

#include <set>

#include "../interpreter/CommandDriver.h"
#include "commands/states/StateTable.h"

namespace state_table_test {

namespace c = commands;

TEST(StateTable, EveryStateHasOneRowWithBothHandlers) {
  std::set<int> seen;
  for (const c::StateRow& row : c::StateRows()) {
    EXPECT_NE(row.typed, nullptr) << "state " << row.id;
    EXPECT_NE(row.click, nullptr) << "state " << row.id;
    EXPECT_TRUE(seen.insert(row.id).second) << "state " << row.id << " has two rows";
  }
  for (c::StateCode code : c::kEveryStateCode) {
    EXPECT_EQ(c::StateRowFor(code).id, code) << "state " << code << " has no row";
  }
  EXPECT_EQ(seen.size(), std::size(c::kEveryStateCode));
}

TEST(StateTable, ACodeThatIsNoStatePassesTypedInputOnAndLeavesTheClick) {
  command_driver::Driver d;
  const c::StateRow& row = c::StateRowFor(9999);
  EXPECT_EQ(row.typed(d.session, d.interpreter.Calculator(), "5"), c::TypedInputResult::PassedOn);
  EXPECT_FALSE(row.click({d.session, CPunto2D{1, 2}}));
  EXPECT_EQ(d.session.stateCode, c::Idle);
}

}  // namespace state_table_test
