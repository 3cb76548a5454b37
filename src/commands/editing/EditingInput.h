// The typed input of the editing commands' states: COPY's Multiple and Enter, MIRROR's Yes/No,
// MOVE's displacement, ROTATE's and SCALE's options, angles, factors and reference lengths. Each
// is the typed handler of its state's row (EditingStates.h).
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"

namespace commands::edits {

TypedInputResult CopyBaseInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult CopySecondInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult MirrorKeepInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult MoveBaseInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult MoveDisplacementInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult MoveSecondInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult RotateAngleInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult RotateReferenceInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult ScaleFactorInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult ScaleReferenceInput(CommandSession& s, CExprParser& calculator, const std::string& token);
TypedInputResult ScaleNewLengthInput(CommandSession& s, CExprParser& calculator, const std::string& token);

}  // namespace commands::edits
