// The typed input of the editing commands' states: COPY's Multiple and Enter, MIRROR's Yes/No,
// MOVE's displacement, ROTATE's and SCALE's options, angles, factors and reference lengths.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/interpreter/TypedInput.h"
#include "commands/states/CommandSession.h"

namespace commands::edits {

// The rule of the session's state when it is an editing state (handled true); otherwise handled
// is false and nothing happens.
TypedInputResult ApplyEditingInput(CommandSession& session, CExprParser& calculator, const std::string& token,
                                   bool& handled);

}  // namespace commands::edits
