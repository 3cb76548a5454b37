// The dynamic zoom of ZOOM "D": a box that keeps the view's proportions, moved with the cursor
// or resized by its right edge (each click switches), zoomed to by Enter; Esc goes back to the
// view shown before it began.
#pragma once

#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"

class CCadElement;

namespace commands {

class CommandSession;

// The cursor resources of the dynamic zoom: the box moving, the box being resized.
inline constexpr int kZoomBoxMoveCursor = 351;
inline constexpr int kZoomBoxResizeCursor = 350;

namespace zoom {

// The box's world rectangle: width wide around centre, as high as the saved view's proportions
// give (empty when the saved view has no width).
CRettangolo DynamicZoomRect(const CPunto2D& centre, double width, const CRettangolo& savedView);

// "D" in ZoomOptions: keeps the view, zooms to the extents, shrinks the box until it fits and
// asks for the box with the cursor on its centre.
void StartDynamicZoom(CommandSession& session);
// Any typed input (Enter too) in ZoomDynamic or ZoomDynamicResize: zoom to the box and end.
void EndDynamicZoom(CommandSession& session);
// A click: ZoomDynamic starts resizing with the pointer on the box's right edge, ZoomDynamicResize
// moves the box again with the pointer on its centre.
void DynamicZoomClick(CommandSession& session);
// The mouse-move rule of the two states: the box follows the cursor (ZoomDynamic) or its right
// edge does (ZoomDynamicResize); box is drawn as a closed five-vertex polyline. False in other states.
bool FollowDynamicZoom(CommandSession& session, CCadElement& box, const CPunto2D& cursor);

}  // namespace zoom
}  // namespace commands
