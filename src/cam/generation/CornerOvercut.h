// Concave corner overcuts: where an offset contour turns sharply, an excursion of the tool centre
// towards the region's corner so that the round tool reaches into it.
#pragma once

class CCadElement;
class CVessaCurves;

namespace cam {

// At each vertex of each contour where the direction changes by kOvercutSmallestTurn or more, the
// outline vertex of the region nearest to one of the two points a from the vertex along its
// bisector is taken; when the outline turns there by kOvercutSmallestTurn or more and both its
// sides pass near the contour vertex, the contour goes from the vertex to the point a from that
// corner towards the vertex and back (only when that point lies tol or more from the vertex). A
// contour without overcuts stays as it was.
void ApplyCornerOvercut(CCadElement& region, CVessaCurves& contours, double a, double tol);

}  // namespace cam
