// Closed outlines made into regions, for the CAM import: what a drawing brings as closed
// polylines, circles and rings of touching lines, arcs and polylines is machined as regions,
// whose holes are the outlines nested inside them.
#pragma once

class CVessaCurves;

namespace editing {

struct OutlineRegionsReport {
  int regions = 0;  // regions made
  int holes = 0;    // outlines that became holes of those regions
  int rings = 0;    // rings of touching open elements joined into one outline first
};

// Joins every ring of open lines, arcs and polylines whose ends touch within t (each end meeting
// exactly one other; a branch leaves the elements as they are) into a closed polyline, then makes
// every simple closed polyline and circle that lies inside an even number of others a region, with
// the outlines directly inside it as its holes. The outlines taken in are removed; an outline a
// region refuses stays as it was. Regions already in the container are left alone.
OutlineRegionsReport ClosedOutlinesToRegions(CVessaCurves& container, double t);

}  // namespace editing
