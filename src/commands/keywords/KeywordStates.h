// The typed input of the keyword commands' own states: the wait for a selection (Enter brings the
// command back), the ON/OFF switches, ZOOM's options and the end of the dynamic zoom. Each is
// the typed handler of its state's row (registry/ViewStates.h).
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"

namespace commands {

TypedInputResult PendingSelectionInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult SwitchInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult ZoomInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult DynamicZoomInput(CommandSession& session, CExprParser& calculator, const std::string& token);

// The smallest zoom factor a typed number gives.
inline constexpr double kSmallestTypedZoomFactor = 0.001;

}  // namespace commands
