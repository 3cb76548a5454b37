// The rows of the interpreter's and the click machine's own states in the command state table:
// the idle state and the windows, the wait for a selection, the switches, ZOOM, SNAP and the
// grid, the polygon selection, ID, DIST, AREA, the CAM origin and STRETCH's last point.
#pragma once
#include <array>

#include "commands/interpreter/StateInput.h"
#include "commands/keywords/KeywordStates.h"
#include "commands/mouse/ClickStateMachine.h"
#include "commands/states/StateTable.h"

namespace commands::registry {

using Click = mouse::ClickStateMachine;

inline constexpr auto kViewStateRows = std::to_array<StateRow>({
    {Idle, TypedPassesOn, Click::IdleClick},
    {ZoomWindowCorner, TypedPassesOn, Click::ZoomWindowCornerClick},
    {SelectionWindowCorner, TypedPassesOn, Click::SelectionWindowCornerClick},
    {PolygonVertices, PolygonInput, Click::PolygonVertexClick},
    {SnapSpacing, SnapSpacingInput, ClickLeavesState},
    {SnapSpacingX, SnapSpacingXInput, ClickLeavesState},
    {SnapSpacingY, SnapSpacingYInput, ClickLeavesState},
    {SnapRotation, SnapRotationInput, ClickLeavesState},
    {SnapOrigin, SnapOriginInput, Click::SnapOriginClick},
    {SwitchOnOff, SwitchInput, ClickLeavesState},
    {ZoomOptions, ZoomInput, Click::ZoomOptionsClick},
    {ZoomCenterPoint, TypedPassesOn, Click::ZoomCenterClick},
    {ZoomHeight, ZoomHeightInput, ClickLeavesState},
    {ZoomDynamic, DynamicZoomInput, Click::DynamicZoomClick},
    {ZoomDynamicResize, DynamicZoomInput, Click::DynamicZoomClick},
    {PendingSelection, PendingSelectionInput, ClickLeavesState},
    {StretchFinalPoint, TypedPassesOn, ClickLeavesState},
    {IdPoint, TypedPassesOn, Click::IdPointClick},
    {DistFirstPoint, TypedPassesOn, Click::DistFirstClick},
    {DistSecondPoint, TypedPassesOn, Click::DistSecondClick},
    {AreaFirstVertex, AreaFirstVertexInput, Click::AreaVertexClick},
    {AreaSelectObjects, AreaSelectObjectsInput, Click::AreaSelectClick},
    {AreaNextVertex, AreaNextVertexInput, Click::AreaVertexClick},
    {UcsOriginPoint, TypedPassesOn, Click::UcsOriginClick},
});

}  // namespace commands::registry
