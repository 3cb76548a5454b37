// Exploding an element into simpler ones: a polyline into lines and arcs, a patterned line into
// its dashes, a region into its loops and hatch lines, a text into the outlines of its characters,
// a block or an external reference into the elements it shows. Curved elements that cannot be
// split further become polylines in place instead.
#pragma once
#include <cstdint>
#include <string>

class CCadElement;
class CVessaCurves;
class CUndoDisegno;

// Pieces go to container and carry the element's fields (copies) or its colour, layer and
// lineweight. Returns 1 when pieces were added: the caller then removes the element (through its
// undo step when it records one). Returns 0 when none were added; arcs, circles, splines,
// ellipses, elliptical arcs and smart shapes have then become polylines in place (their id,
// fields and machining attributes kept), recorded first with undo (a kind 4 or 16 step; null:
// not recorded; countHint: the number of elements the command will record, to size the step).
int Explode(CCadElement& element, CVessaCurves& container, CUndoDisegno* undo, int countHint);

namespace editing {
// Texts (types 13 and 14) as the outlines of their characters, each character of a regular face
// a region with its holes (a letter "O" one region with one hole), of an engraving face its
// strokes as polylines; in the text's colour (also as fill colour) and on its layer. A single-line
// text is laid along a baseline as a curve text first. The outlines come from the platform's font
// service, measured so that the extent of "P" and "p" together is the text height. Returns the
// number of elements added.
int ExplodeTextToOutlines(CCadElement& text, CVessaCurves& container);

// The explode routine the machining passes call (MachiningConversionHooks::explode); the source
// container is not needed: every element knows where its pieces come from.
int ExplodeForMachining(CCadElement& element, CVessaCurves& source, CVessaCurves& target);
}  // namespace editing
