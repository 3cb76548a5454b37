// Points along a stored SPLINE for the release-12 writer, which has no spline entity and writes it
// as a polyline: the rational B-spline of the control points, knots and weights, or, for a spline
// given only by fit points, a smooth curve through them that leaves along the end tangents given.
#pragma once
#include <vector>

#include "dxf/store/DxfRecords.h"
#include "kernel/Tolerance.h"

namespace dxf {

// Segments of the polyline per knot span (per fit-point span for a fit-point spline).
constexpr int kDxfSplineSegmentsPerSpan = 16;
// The most segments a knot span of a control-point spline is cut into to keep a chord tolerance.
constexpr int kDxfSplineMaxSegmentsPerSpan = 4096;
// A tangent is given when any of its components is larger than this in magnitude.
constexpr double kDxfTangentGiven = tolerance::kZeroFactor;

// The points in the file's order (the store's arrays hold the reverse). Missing or unusable
// knots are replaced by a clamped uniform vector, missing or non-positive weights by 1. Empty when
// the spline has neither two control points nor two fit points. With a chord tolerance above 0,
// each knot span of a control-point spline is cut into twice as many segments until the middle
// of every piece lies within it of its chord (at most kDxfSplineMaxSegmentsPerSpan).
std::vector<DxfPoint> DxfSplinePath(const DxfSplineData& spline, double chordTolerance = 0.0);

}  // namespace dxf
