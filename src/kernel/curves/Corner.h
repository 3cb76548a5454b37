// Zero-radius corners (curve kind 6): a point that knows the direction the chain arrives in and
// the one it leaves in. Every parameter gives the point; t = 0 carries the entry direction and
// t = 1 the exit direction. Offsetting a corner gives the rounding arc of an offset profile.
#pragma once
#include "kernel/Records.h"

// Record allocation and copy are in Curve.h (VessaCornerNew, VessaCornerCopy).

// out[0] = the point; for m > 0 out[1] is the entry direction at t = 0 and the exit direction at
// t = 1 (each within the base tolerance), orders 2..m zero. False for any other t when m > 0.
bool VessaCornerEvaluate(const VessaCorner& corner, double t, int m, VessaPoint* out);
// Either output may be null; a tangent exists only at t = 0 (entry) and t = 1 (exit).
bool VessaCornerPointTangent(const VessaCorner& corner, double t, VessaPoint* point, VessaPoint* tangent);
// The rounding arc of radius |distance| about the corner point from the offset of the entry
// direction to the offset of the exit direction (positive distance: right of travel), turning
// by the corner's angle. False when a direction is zero.
bool VessaCornerOffsetArc(const VessaCorner& corner, double distance, VessaArcGeom& out);
// VessaCornerOffsetArc into a kind-1 record with its degenerate flag cleared. False when
// |distance| is not above the working tolerance (no meaningful rounding arc).
bool VessaCornerOffset(const VessaCorner& corner, double distance, VessaArc& out);
