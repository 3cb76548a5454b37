// The typed input of the command state: the typed handler of the state's row in the command
// state table, Taken, or PassedOn for the interpreter's general rules.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"

namespace commands {

TypedInputResult ApplyTypedInput(CommandSession& session, CExprParser& calculator, const std::string& token);

}  // namespace commands
