// A closer box around a curve for deciding which curves can meet. An offset spline's extents are
// its source's box grown by the distance on every side (many times the curve's own size for a
// short piece offset by millimetres): the box here grows the control box only towards the sides
// its normals can point to.
#pragma once
#include "kernel/Records.h"

// Contains every point of the curve, and lies within its extents. For polynomial splines (all
// weights equal) with an offset, the control box plus the arc the offset vector sweeps while the
// tangent turns within the cone of the control polygon's steps; for every other curve, and when
// that cone is half a turn or wider, the extents.
VessaBox VessaCurveCloseBox(const VessaCurve* curve);
