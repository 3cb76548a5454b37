// Cutting one element at positions along its curve into separate pieces: lines into lines, circles
// into arcs, ellipses and elliptical arcs into elliptical arcs on the same ellipse, every other
// curve into polylines taken from its display path. The pieces carry the element's style.
#pragma once

class CCadElement;
class CVessaCurves;
class CParamArrayOrdinato;

// Appends the pieces of element between the sorted positions (segment and parameter on the
// element's curve) to container, each taking the element's layer, colour, linetype, lineweight
// and linetype scale, selected with grips when select is non-zero and deselected otherwise. A
// closed element needs two positions, an open one one; the piece of a closed element that
// crosses its start is one piece. Stretches no longer than the geometric zero make no piece.
// Non-zero when pieces were made. A cut point that cannot be computed on a circle or an ellipse
// ends the cut with 0; the pieces made before it stay. Texts, raster images, attributes, print
// areas, dimensions and block and external references are never cut (0); neither is anything
// whose display curve is not a path.
int BreakAtPoints(CCadElement& element, CVessaCurves& container, const CParamArrayOrdinato& positions, int select);

namespace editing {
// Installs BreakAtPoints as the drawing model's element break (start-up only).
void InstallElementCut();
}  // namespace editing
