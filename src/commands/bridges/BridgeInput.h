// The typed input of the CAM view's bridge states: the length and thickness of new bridges and
// the selection of bridges whose parameters are to change, with the change itself.
#pragma once
#include <string>

#include "commands/calculator/ExprParser.h"
#include "commands/states/CommandSession.h"
#include "commands/states/StateTable.h"

namespace commands::bridges {

inline constexpr const char* kNoBridgesSelected = "No Bridges selected!";
inline constexpr const char* kBridgesSelected = "%i bridges selected";
inline constexpr const char* kBridgesUpdated = "Updated parameters of %li bridge(s)";
inline constexpr const char* kBridgesUpdatingLabel = "Updating parameters of %li bridge(s)";

// The typed handlers of the bridge states' rows (camclicks/CamStates.h); in a CAD view they pass
// the input on.
TypedInputResult AddPointInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult LengthInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult ThicknessInput(CommandSession& session, CExprParser& calculator, const std::string& token);
TypedInputResult ParamsSelectInput(CommandSession& session, CExprParser& calculator, const std::string& token);

// The bridge defaults and lower limits of the view's drawing unit (cam::BridgeSizesFor).
void SetBridgeSizes(EditValues& values, const cam::BridgeSizes& sizes);

}  // namespace commands::bridges
