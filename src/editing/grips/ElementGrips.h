// The grips a selected element offers: point grips (ends, vertices, corners, definition points),
// handle grips (segment middles, centres, rotation handles) and the two radius grips of an arc.
// A grip's number is its index in its list; every list is rebuilt in one fixed order per type.
#pragma once
#include <cstdint>

#include "drawing/values/PointList.h"

class CCadElement;
class CScalaVideo;

// A grip is a CPunto2D record: x and y in drawing units, flag active or not (an inactive grip is
// neither drawn nor hit). A radius grip keeps its angle on the arc in tag, in milliradians
// truncated towards zero (the drawing turns it back to orient its double arrow).
inline constexpr std::uint8_t kGripInactive = 0;
inline constexpr std::uint8_t kGripActive = 1;
inline constexpr double kGripAngleToTag = 1000.0;

// Polylines, texts along a curve and regions with at least this many segments show handle grips
// on their arc segments only (the options' default).
inline constexpr int kDefaultPolylineHandleLimit = 100;
// The length of a point symbol's direction handle in pixels, and in drawing units without a view.
inline constexpr double kPointHandlePixels = 50.0;
inline constexpr double kPointHandleNoView = 100.0;

namespace editing {
// What the handle grips take from the view and the options.
struct GripView {
  double handleLength = kPointHandleNoView;  // drawing units that kPointHandlePixels span
  bool textRotationHandle = false;           // single-line texts show their rotation handle
  int polylineHandleLimit = kDefaultPolylineHandleLimit;
};
}  // namespace editing
namespace editing {
// The handle length from a view mapping (its x scale); the rest as given.
GripView GripViewFor(const CScalaVideo& mapping, bool textRotationHandle, int polylineHandleLimit);
}  // namespace editing

// Appends the element's point grips (the list emptied first with clear). 0 when the element has
// no curve; 1 otherwise, also for types that add nothing. Dimensions, leaders and leader texts
// list what their payload's grip hook gives; without one they answer 0.
int GetGrips(CCadElement& element, CPointList& grips, bool clear);
// The handle grips, cached in the element's work points: built only while that list is empty, so
// a geometry change (which empties it) must come before asking again. Returns the cache.
const CPointList& GetHandleGrips(CCadElement& element, const editing::GripView& view);
// An arc's two radius grips, at a quarter and three quarters of its sweep from its start. 0
// without a curve, 1 otherwise (other types add nothing).
int GetRadiusGrips(CCadElement& element, CPointList& grips, bool clear);
// Types whose point grips can be picked one by one: line, arc, polyline, spline, region, text
// along a curve and leader.
bool HasVertexGrips(const CCadElement& element);

namespace editing {
// The render context's grip hook: the point grips, for the grip marks of selected elements.
void ListPointGripsForDrawing(CCadElement& element, CPointList& grips);
}  // namespace editing
