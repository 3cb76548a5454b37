// The typed input of the command states the lifecycle itself needs: the wait for a selection, the
// ON/OFF switches and the zoom options. Every other state passes its tokens on.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/states/CommandSession.h"

namespace commands {

enum class TypedInputResult { Taken, PassedOn };

TypedInputResult ApplyTypedInput(CommandSession& session, CExprParser& calculator, const std::string& token);

// The smallest zoom factor a typed number gives.
inline constexpr double kSmallestTypedZoomFactor = 0.001;

}  // namespace commands
