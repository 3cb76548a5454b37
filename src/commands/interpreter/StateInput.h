// The typed input of the polygon selection (Undo and its end), of the grid and snap settings
// (SNAP's spacing, aspect, rotation and origin), of the zoom window's height and of AREA's modes
// and its total.
#pragma once
#include <string>
#include <vector>

#include "commands/calculator/ExprParser.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"

namespace commands {

// The typed handlers of these states' rows (registry/ViewStates.h).
TypedInputResult SnapSpacingInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult SnapSpacingXInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult SnapSpacingYInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult SnapRotationInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult SnapOriginInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult PolygonInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult ZoomHeightInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult AreaFirstVertexInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult AreaSelectObjectsInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult AreaNextVertexInput(CommandSession& s, CExprParser& calculator, const std::string& token);

// The area and perimeter of the outline through points, closed on its first point; false for
// fewer than three points or an outline without area.
bool OutlineArea(const std::vector<CPunto2D>& points, double& area, double& perimeter);

}  // namespace commands
