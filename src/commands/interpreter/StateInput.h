// The typed input of the polygon selection (Undo and its end), of the grid and snap settings
// (SNAP's spacing, aspect, rotation and origin), of the zoom window's height and of AREA's modes
// and its total.
#pragma once
#include <string>
#include <vector>

#include "commands/calculator/ExprParser.h"
#include "commands/interpreter/TypedInput.h"
#include "commands/states/CommandSession.h"

namespace commands {

// The rule of the session's state when it is one of these states (handled true).
TypedInputResult ApplySettingInput(CommandSession& session, CExprParser& calculator, const std::string& token,
                                   bool& handled);

// The area and perimeter of the outline through points, closed on its first point; false for
// fewer than three points or an outline without area.
bool OutlineArea(const std::vector<CPunto2D>& points, double& area, double& perimeter);

}  // namespace commands
