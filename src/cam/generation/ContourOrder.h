// The order, start points and directions of offset contours: each contour starts next to the
// start of the loop it follows, may be put into nearest-start order, and runs like its own loop.
#pragma once

class CCadElement;
class CVessaCurves;

namespace cam {

// Sorts the closed contours by area (the outer contour last), moves the last contour's start to
// its vertex nearest the region's start when its start lies farther than distance, and for each
// hole moves the start of the contour with the vertex nearest the hole's start there when that
// vertex lies within distance.
void AlignContourStarts(CCadElement& region, CVessaCurves& contours, double distance);
// For a region with more than one hole: from the region's start, each time the contour whose start
// lies nearest the current point (contours without a start are deleted); when that changed the
// order, the contours are refilled in the reverse of the order found.
void OrderContoursNearest(CCadElement& region, CVessaCurves& contours);
// Each contour is reversed when it runs against the loop (outer boundary or hole) its start lies
// nearest: contours are matched to loops by geometry, whatever their number and order.
void OrientContoursLikeLoops(CCadElement& region, CVessaCurves& contours);

}  // namespace cam
