// The geometry the tracking snaps share: an open element's curve continued beyond its start or
// end, the working rectangle extended crossings must fall in, the running nearest point, and the
// crossings of two elements and their continuations with the guide data the markers draw.
#pragma once
#include <cstdint>

#include "drawing/values/OwnedCurve.h"
#include "drawing/values/Rettangolo.h"
#include "editing/snap/SnapCandidates.h"
#include "editing/snap/SnapElement.h"

class CCadElement;
class CVessaCurvesBase;

// Which end of an element is continued.
inline constexpr int kStartSide = 0;
inline constexpr int kEndSide = 1;

namespace editing {
// A continuation of an element beyond one end: the curve (lines as infinite carriers, arcs as
// whole circles), whether it is straight or an arc, and the arc's centre.
struct CurveExtension {
  VessaCurvePtr curve;
  std::int32_t kind = kTrackingStraight;
  VessaPoint centre{0.0, 0.0};
  int side = kStartSide;
};
}  // namespace editing

namespace editing {
// The continuation beyond the start (kStartSide) or end: lines, construction lines and rays give
// their own line, an elliptical arc its own curve, every other open element its first or last
// segment (an arc segment as its circle, a straight one as the line along the end tangent). No
// curve for closed elements and points.
CurveExtension GetExtension(CCadElement& element, int side);
// The continuation at the end nearer to point; a tie goes to the end.
CurveExtension ExtendNearerEnd(CCadElement& element, const VessaPoint& point);
// Types that never take part in the tracking snaps: points, block and external references.
bool IsTrackingExcluded(const CCadElement& element);

// The search's working rectangle: the container's extents (joined with extra's when given), grown
// on each side by percent of its width and of its height.
CRettangolo TrackingRectangle(CVessaCurvesBase& container, CCadElement* extra, double percent);
}  // namespace editing

namespace editing {
// The point nearest the cursor so far, by the per-element snaps' rule (KeepNearerPoint without a
// square): a squared distance below the best replaces it, the earlier point keeps a tie.
struct NearestSnapPoint {
  double squared = kSnapFarSquared;
  VessaPoint point{0.0, 0.0};
  bool found = false;
  bool Offer(const VessaPoint& candidate, const VessaPoint& cursor);
};

// The nearest crossing of two elements' continuations and of each element with the other's
// continuation, with the guide data of the best one.
struct TrackingPair {
  CCadElement* first = nullptr;
  const CurveExtension* firstExtension = nullptr;
  CCadElement* second = nullptr;
  const CurveExtension* secondExtension = nullptr;
};
struct TrackingBest {
  NearestSnapPoint nearest;
  SnapTracking tracking;
};
}  // namespace editing
namespace editing {
// Crossings of the two continuations count inside the rectangle (inside the container's own
// extents when either element is an elliptical arc, whose continuation is no line or circle); the
// crossings of an element's own curve with the other continuation count anywhere. reference is
// the point the crossings compete to be nearest to.
void CollectTrackingCrossings(const TrackingPair& pair, const VessaPoint& reference, const CRettangolo& rectangle,
                              const CRettangolo& containerExtents, TrackingBest& best);
}  // namespace editing
