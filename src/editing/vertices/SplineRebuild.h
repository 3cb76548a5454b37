// Rebuilding a spline from an edited list of fit points the way it was made (closed, with end
// tangents, or plain), and putting it back as it was when the kernel refuses the new points: the
// spline setters drop the payload on failure, which would leave a vertex edit half done.
#pragma once

class CCadElement;
class CPointList;

namespace editing {
// True when the spline now runs through points; false, spline as it was, otherwise or when the
// element is no spline.
bool RebuildSplineWith(CCadElement& element, const CPointList& points);
}  // namespace editing
