// The status-bar readout of a drawing view's cursor: its coordinates in drawing units and, once a
// click was made in the view, the offset, distance and angle from that click.
#pragma once
#include <string>

#include "drawing/values/PointList.h"

namespace commands::mouse {

// "x = %.4f %s, y = %.4f %s", and with a click "; dx = ..., dy = ..., d = ..., alpha = %.2f°".
std::string ReadoutText(const CPunto2D& cursor, const std::string& unit, bool trackingBase, const CPunto2D& click);

}  // namespace commands::mouse
