// A point typed on a view's command line, read against the view: its last point, the unit of its
// drawing and its calculator. A failure while reading is reported as the view's handlers report
// theirs, and the token is refused.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/coordinates/CoordinateEntry.h"
#include "commands/states/CommandSession.h"

namespace commands::coordinates {

// point is the current position on entry (the cursor for a typed point, the origin for a
// displacement) and the point read on exit.
PointReading ReadViewPoint(CommandSession& session, CExprParser& calculator, const std::string& text, CPunto2D& point);

}  // namespace commands::coordinates
