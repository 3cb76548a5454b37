// Machine along vector (the tool centre follows the element, shifted sideways by the allowance)
// and drilling (points at the centre of an element's extents and at its vertices).
#pragma once

class CCadElement;
class CToolpathParam;
class CVessaCurves;
struct VessaCurve;

namespace cam {

// Regions, lines, arcs and polylines with machining attributes; others get no paths.
void GenerateVectorPaths(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);
// The same types and points.
void GenerateDrillingPaths(CCadElement& element, const CToolpathParam& toolpath, CVessaCurves& container);
// Into the element's first list: a point at every segment end of the curve, and at its start
// when it is not closed.
void AddVertexDrillPoints(CCadElement& element, const CToolpathParam& toolpath, const VessaCurve* curve);

}  // namespace cam
