// Object snaps on one element: for the cursor, the point each enabled mode offers on the element
// nearest to it, recorded as a candidate (the cursor as reference, the element's id as sub-kind).
// The modes that need two elements are the drawing-wide search's.
#pragma once
#include <cstdint>

#include "editing/snap/SnapCandidates.h"
#include "kernel/Records.h"

class CCadElement;

namespace editing {
// The inputs of one snap call. aperture is a world distance; from is the last point of the
// command in progress (perpendicular and tangent); deferred makes those two record the nearest
// point with their deferred modes instead.
struct SnapRequest {
  VessaPoint cursor{0.0, 0.0};
  double aperture = 0.0;
  std::uint32_t modes = 0;
  VessaPoint from{0.0, 0.0};
  bool deferred = false;
};
}  // namespace editing

// The running best's start: square world units far beyond any drawing.
inline constexpr double kSnapFarSquared = 1e9;
// A half-width that means no square around the cursor.
inline constexpr double kNoSnapSquare = -1.0;
// What ManhattanGapToCurve answers when the element offers no nearest point.
inline constexpr double kNoCurveGap = 1e4;

double SquaredDistance(const VessaPoint& a, const VessaPoint& b);
// The point becomes the best when strictly nearer to the cursor than best (squared); a half-width
// above 0 first refuses a point whose |dx| or |dy| from the cursor exceeds it.
bool KeepNearerPoint(double halfWidth, const VessaPoint& point, const VessaPoint& cursor, double& best,
                     VessaPoint& bestPoint);
// Whether angle lies strictly inside the arc from start through the signed sweep (radians).
bool AngleWithinArc(double start, double sweep, double angle);
// |dx| + |dy| from the point to its nearest point on the element; kNoCurveGap when there is none.
double ManhattanGapToCurve(CCadElement& element, const VessaPoint& point);
// The Euclidean distance to the nearest point, or kNoCurveGap when there is none.
double DistanceToCurve(CCadElement& element, const VessaPoint& point);

// The whole per-element snap: the cheap gates (display curve, drawn in the last paint, not
// erased, within twice the aperture), the node snap, the pick test within the aperture, then the
// point modes in their fixed order. True when a handler added a candidate (a node candidate
// added before a failed pick test stays in the list, and the call answers false).
bool Snap(CCadElement& element, const editing::SnapRequest& request, CElencoOSnap& list);

// One handler per mode; each adds at most one candidate and answers whether it did.
bool SnapEndPoint(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list);
bool SnapMidPoint(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list);
bool SnapCentre(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list);
bool SnapQuadrant(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list);
bool SnapPerpendicular(CCadElement& element, const editing::SnapRequest& request, CElencoOSnap& list);
bool SnapTangent(CCadElement& element, const editing::SnapRequest& request, CElencoOSnap& list);
// Records with mode (kSnapNearest, or a deferred mode for the perpendicular and tangent snaps).
bool SnapNearest(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list,
                 std::uint32_t mode = kSnapNearest);
bool SnapInsertion(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list);
bool SnapVertex(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list);
bool SnapNode(CCadElement& element, const VessaPoint& cursor, double aperture, CElencoOSnap& list);
