// The CAM command MOVE_UCS_ORIGIN's move: the picked point becomes the origin. Every element,
// the drawing's work rectangle, its background picture, its named views and the view's visible
// rectangle and cursor move by minus the point, as one undo step "New origin point".
#pragma once
#include "drawing/values/PointList.h"
#include "drawing/values/Rettangolo.h"

class CDisegnoCam;

namespace dialogcommands {

inline constexpr const char* kNewOriginPoint = "New origin point";

// What of the view moves with the drawing.
struct ViewPlace {
  CRettangolo* visibleRect = nullptr;
  CPunto2D* cursor = nullptr;
};

// False, nothing changed and no step recorded, when |x| + |y| of pick is below the zero length.
bool MoveOrigin(CDisegnoCam& drawing, const CPunto2D& pick, const ViewPlace& view);

}  // namespace dialogcommands
