// The curve edits of the wing-plan outline editor, without a window: the kind and internal point
// count of an edge curve and the change between kinds, and adding or deleting a control point
// where the user clicked (refusals answered with their message, the curve unchanged).
#pragma once
#include "drawing/element/CadElement.h"

namespace wingui {

// Edge curve kinds as the editor offers them.
inline constexpr int kPolylineCurve = 0;       // a polyline through its vertices
inline constexpr int kSplineCurve = 1;         // a spline through fit points
inline constexpr int kTangentSplineCurve = 2;  // a spline through fit points with end tangents

// Marker user words of the tangent handles (an internal control point carries its grip, 1 up).
inline constexpr int kStartHandle = -1;
inline constexpr int kEndHandle = -2;

// A click adds a point only this near the curve (drawing units)...
inline constexpr double kAddPointDistance = 10.0;
// ...and at least this far inside the curve's extents in x from either end.
inline constexpr double kPointAddedMargin = 5.0;

// kPolylineCurve for a polyline or any element that is not a spline.
int GetCurveKind(const CCadElement& curve);
// Vertices (polyline) or fit points (spline) less the two ends; 0 otherwise.
int GetInternalPointCount(CCadElement& curve);

// Makes the curve of `kind` with `count` internal points; nothing when both are what it has. At
// the same count the existing points are kept (tangents added one third of the length long, or
// dropped); a new count resamples the curve evenly along its length. False when it cannot be done.
bool ChangeCurveKind(CCadElement& curve, int kind, int count);

// Inserts a vertex at p on the curve (null: no curve under the click). Refused with message 64429
// when p lies farther than kAddPointDistance from the curve, within kPointAddedMargin in
// x of either end of its extents, or on an existing vertex.
bool InsertControlPoint(CCadElement* curve, const VessaPoint& p);
// Deletes the internal control point a marker stands for (its user word). Refused with message
// 64430 for a tangent handle, for no marker and when the curve cannot lose the vertex.
bool DeleteControlPoint(CCadElement* curve, int marker);

}  // namespace wingui
