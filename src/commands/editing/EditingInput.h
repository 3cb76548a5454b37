// The typed input of the editing commands' states: COPY's Multiple and Enter, MIRROR's Yes/No,
// MOVE's displacement, ROTATE's and SCALE's options, angles, factors and reference lengths.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/interpreter/TypedInput.h"
#include "commands/states/CommandSession.h"

namespace commands::editing {

// The rule of the session's state when it is an editing state; nullopt-like PassedOn otherwise,
// with handled false.
TypedInputResult ApplyEditingInput(CommandSession& session, CExprParser& calculator, const std::string& token,
                                   bool& handled);

// The readers of typed values: the calculator's value times factor (an empty or refused text
// leaves value as it was and answers false); an angle typed in degrees into radians; an option
// letter (empty keeps index; otherwise the position of the first character in letters).
bool LeggiNumero(CExprParser& calculator, const std::string& text, double& value, double factor = 1.0);
bool LeggiAngolo(CExprParser& calculator, const std::string& text, double& radians);
bool LeggiOpzione(const std::string& text, const std::string& letters, int& index);

}  // namespace commands::editing
