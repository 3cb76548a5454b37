// The automatic reference holes of every mold the rectangular layout does not serve: spread
// evenly along an outline kept at the distance from the mold's outer or inner edge.
#pragma once
#include <vector>

#include "wing/mold/HoleLayouts.h"

class CCadElement;

namespace wing {

// The trailing-edge border kept at zero thickness: the mold has no flange along the trailing
// edge, so the holes follow only the stretches of the path that lie over the flange region, and
// keep twice their diameter away from the ends of those stretches.
struct KeptTrailingEdge {
  bool on = false;                      // the keep-zero trailing-edge option
  CCadElement* flangeRegion = nullptr;  // used only when it is a region element
  double holeDiameter = 0.0;            // mm
};

// The outline layout: the path is the largest (by area) result of offsetting the mold outline
// region inward by distance, or the cutting outline (made a region) outward by it; with the
// trailing edge kept and a flange region, the path is cut to the flange (KeptTrailingEdge).
// count points spread evenly along the path, a closed path's start not repeated at its end, an
// open one from end to end. False, out empty, when the offset leaves nothing (a mold narrower
// than twice the distance) or no stretch of the path lies over the flange region.
bool OutlineHolePoints(CCadElement& moldOutline, CCadElement& cuttingOutline, int distanceReference, double distance,
                       int count, std::vector<PointMM>& out, const KeptTrailingEdge& kept = {});

}  // namespace wing
