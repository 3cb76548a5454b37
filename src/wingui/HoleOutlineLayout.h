// The automatic reference holes of every mold the rectangular layout does not serve: spread
// evenly along an outline kept at the distance from the mold's outer or inner edge.
#pragma once
#include <vector>

#include "wingui/HoleLayouts.h"

class CCadElement;

// The outline layout: the path is the largest (by area) result of offsetting the mold outline
// region inward by distance, or the cutting outline (made a region) outward by it; count points
// spread evenly along it, a closed path's start not repeated at its end. False, out empty, when
// the offset leaves nothing (a mold narrower than twice the distance).
bool OutlineHolePoints(CCadElement& moldOutline, CCadElement& cuttingOutline, int distanceReference,
                       double distance, int count, std::vector<PuntoMM>& out);
