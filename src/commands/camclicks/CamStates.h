// The rows of the CAM view's contour and bridge states in the command state table: the typed
// length, thickness and selection of the bridge commands and the clicks of every such state.
#pragma once
#include <array>

#include "commands/bridges/BridgeInput.h"
#include "commands/camclicks/CamClicks.h"
#include "commands/states/StateTable.h"

namespace commands::camclicks {

inline constexpr auto kStateRows = std::to_array<StateRow>({
    {StartPointCurve, TypedPassesOn, ContourStateClick},
    {InvertRotationCurve, TypedPassesOn, ContourStateClick},
    {BridgeAddPoint, bridges::AddPointInput, BridgeAddClick},
    {BridgeLength, bridges::LengthInput, ClickLeavesState},
    {BridgeThickness, bridges::ThicknessInput, ClickLeavesState},
    {BridgeMoveSelect, TypedPassesOn, BridgeMoveSelectClick},
    {BridgeMoveTarget, TypedPassesOn, BridgeMoveTargetClick},
    {BridgeDeleteSelect, TypedPassesOn, BridgeDeleteClick},
    {BridgeParamsSelect, bridges::ParamsSelectInput, BridgeParamsClick},
    {BridgeParamsWindowCorner, TypedPassesOn, BridgeParamsClick},
});

}  // namespace commands::camclicks
