// Typed input of the command states (see TypedInput.h).
#include "commands/interpreter/TypedInput.h"

#include "commands/states/StateTable.h"

namespace commands {

TypedInputResult ApplyTypedInput(CommandSession& session, CExprParser& calculator, const std::string& token) {
  return StateRowFor(session.stateCode).typed(session, calculator, token);
}

}  // namespace commands
