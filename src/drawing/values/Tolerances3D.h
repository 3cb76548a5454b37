// The absolute tolerances of all 3-D work of the wing model, in millimetres (or in the squared
// and cross-product units noted beside each). Every 3-D test names one of these.
#pragma once

#include "kernel/Tolerance.h"

namespace wing3d {

// Two points are equal when their Manhattan distance is below this; also the coplanarity,
// parallel-segment and ray-parallel limit.
inline constexpr double kPointEqual = tolerance::kZeroLength;
// A vector is null when every component is at most this in absolute value; shorter vectors are
// not normalised.
inline constexpr double kNullComponent = 1e-10;
// Slack of the point-on-segment (a cross-product length, mm^2) and barycentric tests.
inline constexpr double kSlack = 1e-9;
// Upper bound of the barycentric and segment-plane parameters: 1 plus the slack.
inline constexpr double kOneWithSlack = 1.000000001;
// A box whose six bounds all lie within this of 0 has not been computed yet.
inline constexpr double kBoxUnset = 0.00001;
// Boxes still intersect when they overlap by at least minus this (they may be this far apart).
inline constexpr double kBoxTouch = 0.0001;
// A box contains a point up to this far beyond each bound (strictly).
inline constexpr double kBoxContainMargin = 0.001;
// Two coordinates of the vertex index that differ by at most this count as equal.
inline constexpr double kVertexKey = 0.00001;
// Points of a chain closer than this (Manhattan) are too close to judge alignment.
inline constexpr double kAlignedMinSpacing = 0.1;

}  // namespace wing3d
