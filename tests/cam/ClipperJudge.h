// An independent judge of generated toolpaths: the polygon-clipping library offsets the same
// outlines (flattened within 0.01 mm) and the tests measure the generated paths against its
// answer. Available only when the library was found at configure time; tests skip otherwise.
#pragma once
#include <vector>

#include "kernel/Records.h"

class CCadElement;

namespace camjudge {

// Whether the library was linked in.
bool Available();

using Polygon = std::vector<VessaPoint>;
using Polygons = std::vector<Polygon>;

// Points along an element's path (or a region's boundary and holes, each its own polygon) no
// farther than step apart, arcs flattened within 0.01 mm.
Polygons Sample(CCadElement& element, double step);
// The outlines offset by d with round joins (positive grows the outer boundary and shrinks the
// holes), by the library.
Polygons Offset(const Polygons& outlines, double d);
// The smallest distance from p to the polygons' edges.
double DistanceToEdges(const VessaPoint& p, const Polygons& polygons);
// Inside by parity over all polygons (holes included).
bool Inside(const VessaPoint& p, const Polygons& polygons);

}  // namespace camjudge
