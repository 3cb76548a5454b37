// Bridges on a region: placed by hand at the contour point nearest a click, moved, picked, laid
// out automatically along a contour, and placed on a toolpath's generated stage-1 paths.
#pragma once
#include <cstdint>

#include "drawing/values/PointList.h"

class CBridge;
class CCadElement;

namespace cam {

// Finds the stage-1 path of the toolpath nearest to the bridge (first path list, layer -id) and
// places the bridge there, never within L/2 of that path's start; unplaced when every path lies
// 1.2 x d or farther. d is allowance + tool radius + 2 x tolerance.
void PlaceOnPath(CBridge& bridge, CCadElement& region, double d, int toolpathId);
// PlaceOnPath for every bridge of the region.
void PlaceAll(CCadElement& region, double d, int toolpathId);

// The values of the "Add bridges to regions..." dialog for one contour.
struct AutoBridgeSettings {
  bool byCount = true;  // the count mode; otherwise the spacing mode
  int count = 4;
  double spacing = 0;  // drawing units
  int minimum = 1;
  int maximum = 1;
  double length = 5.0;     // L
  double thickness = 2.0;  // T
};
// The number of bridges for a contour of that length: the count, or length / spacing truncated,
// raised to the minimum and then lowered to the maximum (so the maximum wins over a larger
// minimum); never more than kMaxBridgesPerContour.
int AutoBridgeCount(const AutoBridgeSettings& settings, double contourLength);
// Lays n bridges at the middles of n equal stretches of the contour (-1 the outer boundary, else
// the hole's number) measured from its start, then drops the region's second and third path
// lists. The bridges added; 0 for an element that is not a region with machining attributes.
int PlaceBridgesOnContour(CCadElement& region, int contourIndex, const AutoBridgeSettings& settings);

// The length of the contour's tool-centre loop for toolpath toolpathId: the toolpath's stage-1
// path of the region nearest the contour's start, when one comes within reach of it; otherwise
// (found false) the contour's own length.
double ToolCentreLoopLength(CCadElement& region, int contourIndex, int toolpathId, double reach, bool& found);

// The bridge at the contour point nearest the click (contour index -1); 0 when none is found or
// the element is not a region with machining attributes.
int AddBridge(CCadElement& region, const CPunto2D& click, double length, double thickness);
// Bridge index moves to the contour point nearest the click and takes that contour's index; its
// placed flag clears. 0 for a bad index or no point.
int MoveBridge(CCadElement& region, const CPunto2D& click, int index);
// CBridgeList::FindNearest on the region's bridges; -1 for other elements.
int FindNearestBridge(CCadElement& region, const CPunto2D& point, double maxDistance, bool select,
                      bool shiftDown = false);

}  // namespace cam
