// Concave corner overcuts: where an offset contour turns sharply, an excursion of the tool centre
// towards the region's corner so that the round tool reaches into it.
#pragma once

class CCadElement;
class CVessaCurves;

namespace cam {

// At each vertex of each contour where the direction changes by kOvercutSmallestTurn or more and
// a corner of the region's outlines lies on the vertex's bisector, the contour goes from the
// vertex to the point a from that corner towards the vertex and back (only when that point lies
// tol or more from the vertex). A contour without overcuts stays as it was.
void ApplyCornerOvercut(CCadElement& region, CVessaCurves& contours, double a, double tol);

}  // namespace cam
